/*
 * Probes append "label:what" entries to one list, so a test can check the order of calls across
 * several objects by giving each its own label. Updates are only counted, which keeps the journal
 * free of an entry per frame.
 */
#pragma once
// A component that writes every lifecycle call into a shared journal, for lifecycle tests.
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace hs::test {

// Returned by reference, so a test can clear it; until then it keeps entries from probes already
// destroyed.
std::vector<std::string>& journal();

class Probe : public Component {
    HS_COMPONENT(Probe, Component)
public:
    std::string label = "probe";
    int updates = 0;
    int fixedUpdates = 0;
    Handle<Object> other;
    Handle<Probe> peer;
    std::vector<Handle<Object>> list;

    // Ties names to the fields, operations and routine; the two counters are left out and are read
    // directly.
    static void describe(ClassBuilder<Probe>& c) {
        c.field("label", &Probe::label)
            .field("other", &Probe::other)
            .field("peer", &Probe::peer)
            .field("list", &Probe::list)
            .op("mark", &Probe::mark)
            .op("markWith", &Probe::markWith)
            .op("aim", &Probe::aim)
            .routine("ticker", &Probe::ticker);
    }

    void awake() override { log("awake"); }
    void onEnable() override { log("enable"); }
    void start() override { log("start"); }
    void update() override { ++updates; }
    void fixedUpdate() override { ++fixedUpdates; }
    void onDisable() override { log("disable"); }
    void onDestroy() override { log("destroy"); }

    void mark() { log("mark"); }
    void markWith(int v) { log("mark " + std::to_string(v)); }
    // The casts cut toward zero: (1.9, -0.5) is logged as "aim 1 0".
    void aim(Vec2 v) { log("aim " + std::to_string(static_cast<int>(v.x)) + " " + std::to_string(static_cast<int>(v.y))); }
    /// Logs once a second, forever, each run starting the next.
    Routine ticker() {
        co_await waitSeconds(1.0f);
        log("tick");
        startRoutine(ticker());
    }

    void log(const std::string& what) { journal().push_back(label + ":" + what); }
};

}  // namespace hs::test
