#pragma once
// Small trigger volumes that show or hide scene objects (hints, doors, pick-ups) as the player
// walks in or out. Each tests exactly one of the player's two tags: "Player1" is the body's
// collider, "Player" the mover's.
#include <vector>

#include "platform/core/world.h"

namespace hs {

/// Shows its object while the player's body is inside.
class HintTrigger : public Component {
    HS_COMPONENT(HintTrigger, Component)
  public:
    Handle<Object> obj;

    static void describe(ClassBuilder<HintTrigger>& c);
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

/// Shows every entry when the player walks in; leaving changes nothing.
class otcr : public Component {
    HS_COMPONENT(otcr, Component)
  public:
    std::vector<Handle<Object>> obj;

    static void describe(ClassBuilder<otcr>& c);
    void onTriggerEnter(Collider& other) override;
};

/// Shows its object while the player is inside.
class otcr11 : public Component {
    HS_COMPONENT(otcr11, Component)
  public:
    Handle<Object> obj;

    static void describe(ClassBuilder<otcr11>& c);
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

/// The first time the player's body walks in, shows one list and hides the other; never again.
class otcrPlayer : public Component {
    HS_COMPONENT(otcrPlayer, Component)
  public:
    std::vector<Handle<Object>> otcr;
    std::vector<Handle<Object>> podbor;
    bool ACTIVE = false;

    static void describe(ClassBuilder<otcrPlayer>& c);
    void onTriggerEnter(Collider& other) override;
};

/// Shows its object while the player's body is inside.
class otcrPlayer11 : public Component {
    HS_COMPONENT(otcrPlayer11, Component)
  public:
    Handle<Object> obj;

    static void describe(ClassBuilder<otcrPlayer11>& c);
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

/// Hides every entry when the player walks in (a pick-up gone from where it lay).
class podbor : public Component {
    HS_COMPONENT(podbor, Component)
  public:
    std::vector<Handle<Object>> obj;

    static void describe(ClassBuilder<podbor>& c);
    void onTriggerEnter(Collider& other) override;
};

}  // namespace hs
