/*
 * Copies the position and rotation of pointTransform to the player once, in start(); if either
 * handle is empty, the player stays put.
 */
#include "quests/teleport_player.h"

namespace hs {

void teleportPlayer::describe(ClassBuilder<teleportPlayer>& c) {
    c.field("player", &teleportPlayer::player).field("pointTransform", &teleportPlayer::pointTransform);
}

void teleportPlayer::start() {
    if (!player || !pointTransform) return;
    player->transform().setPosition(pointTransform->transform().position());
    player->transform().setRotation(pointTransform->transform().rotation());
}

}  // namespace hs
