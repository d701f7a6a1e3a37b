#pragma once
// Grass painting: every patch of the lawn tagged "grasscolor" turns black at the quest's start and
// white where the paint brush (tag "brush") touches it; 56 painted patches win the quest.
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/graphics.h"

namespace hs {

class GrassManager : public Component {
    HS_COMPONENT(GrassManager, Component)
  public:
    static constexpr int kTarget = 56;

    int32_t grassCount = 0;
    Handle<Text> text_count;
    std::vector<Handle<Object>> grassobj;
    static inline Handle<GrassManager> instance;

    static void describe(ClassBuilder<GrassManager>& c);
    void awake() override { instance = this; }
    /// Patches hidden at this moment are never part of the quest.
    void start() override;

    void grassAdd();
    void questStart();
    void cleanQuest();
};

class GrassTrigColor : public Component {
    HS_COMPONENT(GrassTrigColor, Component)
  public:
    static void describe(ClassBuilder<GrassTrigColor>&) {}
    void onTriggerEnter(Collider& other) override;
};

}  // namespace hs
