/*
 * Pins down when the world calls a component and in what order: awake and enable inside the call
 * that brings it to life, start and update in a frame, destroy at a frame's end. Probes write
 * their steps to a shared journal and count their updates, and the tests compare both after
 * driving the world frame by frame. Small helper components act from inside the update loop, where
 * the timing of a change matters, or record the order of updates. The journal and the recorded
 * order outlive a single world, so they are cleared before a stretch that is compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>

#include "tests/support/probe.h"

namespace hs::test {
namespace {

// Destroys its victim from inside an update and looks at the handle straight afterwards, which
// shows whether the object outlives the call. On later frames the handle is empty and the update
// returns at once.
struct Killer : Component {
    HS_COMPONENT(Killer, Component)
public:
    Handle<Object> victim;
    bool sawVictimAfterDestroy = false;
    void update() override {
        if (!victim) return;
        world().destroy(victim.get());
        sawVictimAfterDestroy = static_cast<bool>(victim);
    }
};

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { journal().clear(); }
    // The label is set after addComponent has returned. Tests that compare awake entries by label
    // therefore add their probes inside a batch or to an inactive object, so that the label is
    // there when awake runs.
    Probe* probe(Object* o, const char* label) {
        auto* p = o->addComponent<Probe>();
        p->label = label;
        return p;
    }
    World world;
};

TEST_F(Lifecycle, a_batch_runs_every_creation_step_in_scene_order_before_any_start) {
    world.beginBatch();
    Object* a = world.createObject("a");
    Object* b = world.createObject("b", a);
    Object* c = world.createObject("c");
    probe(a, "a");
    probe(b, "b");
    probe(c, "c");
    world.endBatch();
    // Awake and enable come as a pair for each component before the next one's turn, and the child
    // b comes before the later root c.
    EXPECT_EQ(journal(), (std::vector<std::string>{"a:awake", "a:enable", "b:awake", "b:enable", "c:awake", "c:enable"}));
    journal().clear();
    world.frame(1.0f / 60);
    EXPECT_EQ(journal(), (std::vector<std::string>{"a:start", "b:start", "c:start"}));
}

TEST_F(Lifecycle, activating_creates_inside_the_call_and_starts_at_the_next_frame) {
    Object* panel = world.createObject("panel");
    panel->setActive(false);
    Probe* p = probe(panel, "p");
    // A frame with the object inactive must leave no trace, not even an awake.
    world.frame(1.0f / 60);
    EXPECT_TRUE(journal().empty());
    panel->setActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"p:awake", "p:enable"}));
    EXPECT_EQ(p->updates, 0);
    world.frame(1.0f / 60);
    // Updates leave no entry in the journal, so start is the last one even though the first update
    // has run in the same frame.
    EXPECT_EQ(journal().back(), "p:start");
    EXPECT_EQ(p->updates, 1);
}

TEST_F(Lifecycle, a_disabled_component_gets_no_calls_and_starts_when_enabled) {
    Object* o = world.createObject("o");
    Probe* p = probe(o, "p");
    p->setEnabled(false);
    world.runFrames(3);
    EXPECT_EQ(p->updates, 0);
    // Counts the start entries alone, as other steps of the probe may be in the journal too.
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "p:start"), 0);
    p->setEnabled(true);
    world.frame(1.0f / 60);
    EXPECT_EQ(p->updates, 1);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "p:start"), 1);
}

TEST_F(Lifecycle, hiding_a_parent_disables_its_children_and_showing_it_enables_them_again) {
    Object* root = world.createObject("root");
    Object* child = world.createObject("child", root);
    probe(child, "c");
    // Gets the start out of the way, so that what follows shows hiding and showing alone.
    world.frame(1.0f / 60);
    journal().clear();
    root->setActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag is untouched by its parent; only the combined state changes, which is
    // why showing the parent is enough to bring it back.
    EXPECT_TRUE(child->activeSelf());
    root->setActive(true);
    // No second awake or start: those belong to the first time a component comes to life.
    EXPECT_EQ(journal(), (std::vector<std::string>{"c:disable", "c:enable"}));
}

TEST_F(Lifecycle, destroy_is_deferred_to_the_end_of_the_frame_and_empties_handles) {
    Object* victim = world.createObject("victim");
    Object* child = world.createObject("child", victim);
    Probe* p = probe(child, "c");
    Handle<Object> hv(victim);
    Handle<Probe> hp(p);
    // Made after the victim, which is still whole when the killer's update runs in that frame.
    Object* k = world.createObject("killer");
    k->addComponent<Killer>()->victim = hv;
    world.frame(1.0f / 60);
    EXPECT_TRUE(k->getComponent<Killer>()->sawVictimAfterDestroy);
    EXPECT_FALSE(hv);
    // The child's component goes with the destroyed parent, so a handle to it empties as well.
    EXPECT_FALSE(hp);
    EXPECT_EQ(journal().back(), "c:destroy");
    EXPECT_EQ(world.findByPath("/victim"), nullptr);
}

TEST_F(Lifecycle, template_copies_remap_inner_references_and_keep_outer_ones) {
    Object* outside = world.createObject("outside");
    world.beginBatch();
    Object* tpl = world.createObject("tpl");
    Object* inner = world.createObject("inner", tpl);
    Probe* a = probe(tpl, "a");
    Probe* b = probe(inner, "b");
    a->other = inner;
    a->peer = b;
    a->list = {inner, outside};
    b->other = outside;
    world.endBatch();
    // This template is an ordinary live object, so its own awake and enable calls are in the
    // journal and have to go before the copy's are compared.
    journal().clear();
    Object* copy = world.instantiate(*tpl, Vec3(1, 2, 3), Quat(1, 0, 0, 0));
    EXPECT_EQ(journal(), (std::vector<std::string>{"a:awake", "a:enable", "b:awake", "b:enable"}));
    Probe* ca = copy->getComponent<Probe>();
    Object* cinner = copy->findChild("inner");
    ASSERT_NE(cinner, nullptr);
    EXPECT_EQ(copy->name(), "tpl(Clone)");
    EXPECT_EQ(ca->other.get(), cinner);
    EXPECT_EQ(ca->peer.get(), cinner->getComponent<Probe>());
    EXPECT_EQ(ca->list[0].get(), cinner);
    EXPECT_EQ(ca->list[1].get(), outside);
    // A reference out of the template is kept for the inner object's component too, not just for
    // the root's.
    EXPECT_EQ(cinner->getComponent<Probe>()->other.get(), outside);
    EXPECT_EQ(copy->transform().position(), Vec3(1, 2, 3));
}

TEST_F(Lifecycle, finds_return_active_objects_in_scene_order_unless_asked_for_inactive_ones) {
    Object* a = world.createObject("a");
    Object* b = world.createObject("b");
    Object* c = world.createObject("c");
    a->setTag("Player");
    // Tagged in the order a, c, b, so a result of b before c shows that finds follow the scene and
    // not the order of tagging.
    c->setTag("Player");
    b->setTag("Player");
    probe(a, "a");
    probe(b, "b");
    a->setActive(false);
    std::vector<Object*> found;
    world.findAllWithTag("Player", found);
    EXPECT_EQ(found, (std::vector<Object*>{b, c}));
    // The list still holds b and c from the first call; ending with three entries shows that a
    // find replaces what was in it.
    world.findAllWithTag("Player", found, true);
    EXPECT_EQ(found, (std::vector<Object*>{a, b, c}));
    EXPECT_EQ(world.findWithTag("Player"), b);
    EXPECT_EQ(world.findObjectOfType<Probe>()->label, "b");
    EXPECT_EQ(world.findObjectOfType<Probe>(true)->label, "a");
}


TEST_F(Lifecycle, a_component_hidden_or_disabled_before_its_start_starts_once_when_it_runs_again) {
    Object* hidden = world.createObject("hidden");
    Object* toggled = world.createObject("toggled");
    probe(hidden, "h");
    Probe* t = probe(toggled, "t");
    // Both are switched off before their first frame, one through its object and one through the
    // component, so neither start has run yet.
    hidden->setActive(false);
    t->setEnabled(false);
    world.runFrames(5);
    auto starts = [](const char* who) { return std::count(journal().begin(), journal().end(), std::string(who) + ":start"); };
    EXPECT_EQ(starts("h") + starts("t"), 0);
    // Switching on and off repeatedly before a frame must not add up to several starts.
    for (int i = 0; i < 3; ++i) {
        t->setEnabled(true);
        t->setEnabled(false);
    }
    t->setEnabled(true);
    hidden->setActive(true);
    EXPECT_EQ(starts("h") + starts("t"), 0);  // never inside the call
    world.frame(1.0f / 60);
    world.frame(1.0f / 60);
    EXPECT_EQ(starts("h"), 1);
    EXPECT_EQ(starts("t"), 1);
    // Two frames have passed since it was enabled, and the first of them brought both the start
    // and an update.
    EXPECT_EQ(t->updates, 2);
}

// Writes its number into a shared list each frame, so a test sees the update order.
std::vector<int>& updateOrder() {
    // Lives as long as the program, so it has to be cleared just before the frame whose order is
    // wanted.
    static std::vector<int> order;
    return order;
}
struct Numbered : Component {
    HS_COMPONENT(Numbered, Component)
public:
    int n = 0;
    void update() override { updateOrder().push_back(n); }
};

TEST_F(Lifecycle, many_destroys_and_spawns_keep_scene_order_in_every_list_and_in_the_update_order) {
    Object* holder = world.createObject("holder");
    std::vector<Object*> live;  // in creation order
    int next = 0;
    auto spawn = [&] {
        // Odd numbers go under the holder and even ones become roots. The update order must still
        // run through the numbers in turn, across both lists.
        Object* o = world.createObject(std::to_string(next), next % 2 ? holder : nullptr);
        o->addComponent<Numbered>()->n = next++;
        o->setTag("t");
        live.push_back(o);
    };
    for (int i = 0; i < 300; ++i) spawn();
    // A fixed seed makes each run destroy the same objects.
    uint32_t pick = 7;
    // Enough rounds that most of the first objects go and every list is squeezed at least once.
    for (int round = 0; round < 14; ++round) {
        SCOPED_TRACE(round);
        for (int k = 0; k < 20; ++k) {
            pick = pick * 1103515245u + 12345u;
            // The low bits of such a generator repeat quickly, so they are shifted away. The first
            // step wraps to 3429651764, which gives 13397077 after the shift and index 277 of 300.
            const size_t at = (pick >> 8) % live.size();
            world.destroy(live[at]);
            // Taken out at once, because the object stays in the world until the end of the frame
            // and must not be picked a second time.
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(at));
        }
        for (int k = 0; k < 5; ++k) spawn();
        // Finishes the pending destroys and starts the newly spawned objects; the next frame, with
        // the list cleared in between, then records a settled order.
        world.frame(1.0f / 60);
        updateOrder().clear();
        world.frame(1.0f / 60);

        std::vector<int> expected, roots, children, tagged, typed;
        for (Object* o : live) expected.push_back(o->getComponent<Numbered>()->n);
        auto number = [](Object* o) { return o->getComponent<Numbered>()->n; };
        for (Object* o : world.roots())
            if (o != holder) roots.push_back(number(o));
        for (Object* o : holder->children()) children.push_back(number(o));
        std::vector<Object*> found;
        world.findAllWithTag("t", found);
        for (Object* o : found) tagged.push_back(number(o));
        for (Component* c : world.componentsOf(classInfoOf<Numbered>())) typed.push_back(static_cast<Numbered*>(c)->n);
        std::vector<int> merged;
        // Merging needs both inputs sorted, which is checked on their own further down. The result
        // must be the whole creation order, with nothing lost or listed twice.
        std::merge(roots.begin(), roots.end(), children.begin(), children.end(), std::back_inserter(merged));
        EXPECT_EQ(updateOrder(), expected);
        EXPECT_EQ(merged, expected);
        EXPECT_TRUE(std::is_sorted(roots.begin(), roots.end()));
        EXPECT_TRUE(std::is_sorted(children.begin(), children.end()));
        // The size the list reports must agree with the number of children met when walking it.
        EXPECT_EQ(holder->children().size(), children.size());
        EXPECT_EQ(tagged, expected);
        EXPECT_EQ(typed, expected);
        // The extra one is the holder, which is never destroyed.
        EXPECT_EQ(world.objectCount(), live.size() + 1);  // destroyed objects are freed
    }
    // Each round takes away 20 and adds 5, so 14 rounds bring 300 down to 90.
    EXPECT_LT(live.size(), 120u);
}

// Changes another object's state from its own update, once, in a chosen frame.
struct Meddler : Component {
    HS_COMPONENT(Meddler, Component)
public:
    std::function<void()> act;
    void update() override {
        // The action is swapped out for an empty one before it is called, so it runs a single time
        // even though update comes back each frame.
        if (act) std::exchange(act, nullptr)();
    }
};

TEST_F(Lifecycle, a_change_made_during_the_update_loop_decides_whether_a_later_component_runs_that_frame) {
    struct Case {
        const char* name;
        // The cases share one signature, so each can reach whichever of the target, its probe and
        // the two parents it needs.
        std::function<void(Object* target, Probe* p, Object* parent, Object* hiddenParent)> before;
        std::function<void(Object* target, Probe* p, Object* parent, Object* hiddenParent)> during;
        bool runsThatFrame;
        bool runsNextFrame;
    };
    auto none = [](Object*, Probe*, Object*, Object*) {};
    const Case cases[] = {
        {"disabled", none, [](Object*, Probe* p, Object*, Object*) { p->setEnabled(false); }, false, false},
        {"its object hidden", none, [](Object* t, Probe*, Object*, Object*) { t->setActive(false); }, false, false},
        {"its parent hidden", none, [](Object*, Probe*, Object* par, Object*) { par->setActive(false); }, false, false},
        {"moved under a hidden parent", none,
         [](Object* t, Probe*, Object*, Object* hid) { t->setParent(hid); }, false, false},
        {"enabled again", [](Object*, Probe* p, Object*, Object*) { p->setEnabled(false); },
         [](Object*, Probe* p, Object*, Object*) { p->setEnabled(true); }, true, true},
        {"shown again", [](Object* t, Probe*, Object*, Object*) { t->setActive(false); },
         [](Object* t, Probe*, Object*, Object*) { t->setActive(true); }, true, true},
        {"moved out from under a hidden parent", [](Object* t, Probe*, Object*, Object* hid) { t->setParent(hid); },
         [](Object* t, Probe*, Object*, Object*) { t->setParent(nullptr); }, true, true},
        {"disabled and enabled again", none,
         [](Object*, Probe* p, Object*, Object*) {
             // Off and on within one update must leave the probe with exactly one update that
             // frame, neither skipped nor doubled.
             p->setEnabled(false);
             p->setEnabled(true);
         },
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        // Made before the target, so its update comes first and the change lands while the probe's
        // turn is still ahead.
        Meddler* m = w.createObject("meddler")->addComponent<Meddler>();
        Object* parent = w.createObject("parent");
        Object* hidden = w.createObject("hidden");
        hidden->setActive(false);
        Object* target = w.createObject("target", parent);
        Probe* p = target->addComponent<Probe>();
        w.runFrames(2);
        c.before(target, p, parent, hidden);
        // Lets the preparation settle, so the count taken next is the starting point for the two
        // measured frames.
        w.frame(1.0f / 60);
        const int before = p->updates;
        m->act = [&] { c.during(target, p, parent, hidden); };
        w.frame(1.0f / 60);
        EXPECT_EQ(p->updates - before, c.runsThatFrame ? 1 : 0);
        w.frame(1.0f / 60);
        // Counts both frames together: a probe that is disabled stays at 0, one enabled again has
        // 1 after the first frame and 2 here.
        EXPECT_EQ(p->updates - before, (c.runsThatFrame ? 1 : 0) + (c.runsNextFrame ? 1 : 0));
    }
}

}  // namespace
}  // namespace hs::test
