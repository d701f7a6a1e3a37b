#pragma once
// The shooting range's pistol: while the fire button is held it fires one physical bullet every
// fire interval from the muzzle; eight bullets a quest, and a trigger pulled on an empty pistol
// starts a death scene instead.
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/ui/graphics.h"

namespace hs {

class ShootingScript : public Component {
    HS_COMPONENT(ShootingScript, Component)
  public:
    Handle<Object> bullet;  // template: a rigid body, a collider, tagged "bullet"
    Handle<Object> point;   // the muzzle
    Handle<Object> ligh;    // the muzzle flash
    bool pistol = false;
    int32_t SpeedAim = 10;
    Handle<Animator> anim_player;
    float scorostrlenost = 0.0f;
    Handle<AudioSource> aud;
    AssetRef<AudioClip> fire_sound;
    bool shoot = true;
    bool pressShootButton = false;
    int32_t ammo = 0;
    Handle<Text> ammo_text;
    static inline Handle<ShootingScript> instance;

    static void describe(ClassBuilder<ShootingScript>& c);
    void awake() override { instance = this; }
    void start() override;
    void update() override;

    void onPointerDownRaceButton() { pressShootButton = true; }
    void onPointerUpRaceButton() { pressShootButton = false; }
    /// Shooting is allowed again a second later.
    void starttimer();

    Routine startDelay();
    Routine fireInterval();
    Routine flash();

  private:
    void fire();
};

/// The on-screen fire button: holding it holds the pistol's trigger.
class ShootMobile : public Component {
    HS_COMPONENT(ShootMobile, Component)
  public:
    Handle<ShootingScript> sht;
    static inline Handle<ShootMobile> instance;

    static void describe(ClassBuilder<ShootMobile>& c);
    void awake() override { instance = this; }
    bool handlesPointer() const override { return true; }
    void onPointerDown(const PointerEvent&) override { onPointerDownRaceButton(); }
    void onPointerUp(const PointerEvent&) override { onPointerUpRaceButton(); }
    void onDisable() override { onPointerUpRaceButton(); }

    void onPointerDownRaceButton() {
        if (sht) sht->pressShootButton = true;
    }
    void onPointerUpRaceButton() {
        if (sht) sht->pressShootButton = false;
    }
};

}  // namespace hs
