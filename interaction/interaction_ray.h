#pragma once
// The player's look ray, on the camera object: every frame the nearest thing in the line of sight
// is selected when it is an interactive object within reach, which shows its outline and the
// interaction button; pressing the button acts on it. Reach is measured from the eye to the
// nearest point of the object looked at, not to where the ray meets it, so a pick-up on the
// ground is in reach when the player stands by it, not only when looking straight down at it.
#include <vector>

#include "interaction/interactive.h"
#include "platform/core/world.h"
#include "platform/world3d/colliders.h"

namespace hs {

class InteractionRay : public Component {
    HS_COMPONENT(InteractionRay, Component)
  public:
    static constexpr const char* kInteractiveTag = "Interactive";

    float maxDistance = 2.0f;
    Handle<Object> interactionButton;
    std::vector<Handle<Interactive>> interactiveObj;
    bool hasHit = false;
    RaycastHit hit;
    Handle<Interactive> lastInteractive;
    static inline Handle<InteractionRay> instance;

    static void describe(ClassBuilder<InteractionRay>& c);
    void awake() override { instance = this; }
    /// The selection step.
    void update() override;

    /// Acts on the selected object, then clears the selection.
    void OnInteractionButtonClick();
    /// How far the object of the last hit is from the eye: to its nearest point.
    float reach(Vec3 eye) const;
    /// Hides the button and removes the selected object's highlight, and those of every
    /// interactive object found by the last search.
    void UnselectLast();

  private:
    uint64_t listedAt_ = UINT64_MAX;  // the world's activity version when interactiveObj was made
};

}  // namespace hs
