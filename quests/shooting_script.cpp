/*
 * Turns a held button into evenly spaced shots. The pointer handlers only set pressShootButton;
 * update() polls it every frame together with pistol and shoot. Each shot clears shoot and a
 * routine sets it again after the interval, so that flag alone paces the fire. ammo starts at 0
 * and is only counted down here, so it has to be filled before a shot can be fired.
 */
#include "quests/shooting_script.h"

#include "characters/random_death.h"
#include "platform/world3d/colliders.h"
#include "quests/quest_text.h"

namespace hs {

void ShootingScript::describe(ClassBuilder<ShootingScript>& c) {
    c.field("bullet", &ShootingScript::bullet)
        .field("point", &ShootingScript::point)
        .field("ligh", &ShootingScript::ligh)
        .field("pistol", &ShootingScript::pistol)
        .field("SpeedAim", &ShootingScript::SpeedAim)
        .field("anim_player", &ShootingScript::anim_player)
        .field("scorostrlenost", &ShootingScript::scorostrlenost)
        .field("aud", &ShootingScript::aud)
        .field("fire_sound", &ShootingScript::fire_sound)
        .field("shoot", &ShootingScript::shoot)
        .field("pressShootButton", &ShootingScript::pressShootButton)
        .field("ammo", &ShootingScript::ammo)
        .field("ammo_text", &ShootingScript::ammo_text)
        .op("onPointerDownRaceButton", &ShootingScript::onPointerDownRaceButton)
        .op("onPointerUpRaceButton", &ShootingScript::onPointerUpRaceButton)
        .op("starttimer", &ShootingScript::starttimer)
        .routine("startDelay", &ShootingScript::startDelay)
        .routine("fireInterval", &ShootingScript::fireInterval)
        .routine("flash", &ShootingScript::flash);
}

void ShootingScript::start() {
    // Overrides the field's initial true, so no shot is possible until startDelay() has waited its
    // second.
    shoot = false;
    startRoutine(startDelay());
}

void ShootingScript::starttimer() {
    startRoutine(startDelay());
}

Routine ShootingScript::startDelay() {
    co_await waitSeconds(1.0f);
    shoot = true;
}

Routine ShootingScript::fireInterval() {
    co_await waitSeconds(scorostrlenost);
    shoot = true;
}

// The light stays on for 0.1 s with the pistol out, 0.15 s if the pistol was put away during that
// wait, and 0.05 s if it was already away when the routine began.
Routine ShootingScript::flash() {
    if (pistol) {
        co_await waitSeconds(0.1f);
        if (!pistol) co_await waitSeconds(0.05f);
    } else {
        co_await waitSeconds(0.05f);
    }
    quest::setShown(ligh, false);
}

void ShootingScript::update() {
    if (!pistol || !pressShootButton || !shoot) return;
    if (ammo <= 0) {
        // An empty pistol: death scene 0, every frame the button stays held.
        if (randomDeath::instance) randomDeath::instance->deathStart(Vec2(0.0f, 0.0f));
        return;
    }
    // Cleared in the same frame as the shot, so the following frames return early until
    // fireInterval() sets it again; with scorostrlenost at 0.5 a held button gives about two shots
    // a second.
    shoot = false;
    startRoutine(fireInterval());
    if (anim_player) anim_player->play("shooting");
    fire();
    quest::setShown(ligh, true);
    startRoutine(flash());
    if (aud) {
        aud->clip = fire_sound;
        aud->play();
    }
    // Taken off after firing, so the last round still flies: ammo goes from 1 to 0, and the empty
    // branch is reached only once the interval has passed with the button still held.
    --ammo;
    quest::showInt(ammo_text, ammo);
}

void ShootingScript::fire() {
    if (!bullet || !point) return;
    const Transform& muzzle = point->transform();
    Object* shot = world().instantiate(*bullet, muzzle.position(), muzzle.rotation());
    if (auto* body = shot->getComponent<Rigidbody>())
        body->addForce(muzzle.forward() * static_cast<float>(SpeedAim));
}

void ShootMobile::describe(ClassBuilder<ShootMobile>& c) {
    c.field("sht", &ShootMobile::sht)
        .op("onPointerDownRaceButton", &ShootMobile::onPointerDownRaceButton)
        .op("onPointerUpRaceButton", &ShootMobile::onPointerUpRaceButton);
}

}  // namespace hs
