#include "characters/ghost.h"

#include <algorithm>

#include "core/player_tags.h"
#include "platform/math/random.h"

namespace hs {

namespace {

/// Normalised linear interpolation of rotations, the short way round.
Quat nlerp(Quat from, Quat to, float t) {
    if (glm::dot(from, to) < 0.0f) to = -to;
    return glm::normalize(Quat(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t,
                               from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t));
}

}  // namespace

void Ghost::describe(ClassBuilder<Ghost>& c) {
    c.field("ghostSpeed", &Ghost::ghostSpeed)
        .field("rotationSpeed", &Ghost::rotationSpeed)
        .field("flyingRadius", &Ghost::flyingRadius)
        .field("attackRadius", &Ghost::attackRadius)
        .field("nextPointTime", &Ghost::nextPointTime)
        .field("ghost", &Ghost::ghost)
        .field("timer", &Ghost::timer)
        .field("ghostPoint", &Ghost::ghostPoint)
        .field("direction", &Ghost::direction)
        .field("randomPoint", &Ghost::randomPoint)
        .field("player", &Ghost::player)
        .op("NextRandomPoint", &Ghost::NextRandomPoint);
}

void Ghost::awake() {
    // A ghost made from a template brings its aim point along; one set in a scene makes its own.
    if (!ghostPoint) {
        Object* target = world().createObject("Target");
        target->setParent(&object(), true);
        ghostPoint = target;
    }
    player = world().findWithTag(kPlayer1Tag);
}

void Ghost::update() {
    if (!ghost) {
        // The survival ghost's body is destroyed by the pie that kills it; its empty home would
        // otherwise stay behind for the rest of the run.
        if (hadBody_) world().destroy(&object());
        return;
    }
    hadBody_ = true;
    if (!ghostPoint) return;
    const float dt = world().deltaTime();
    // Measured from home, not from the body: a body that has flown off still turns back.
    if (player && glm::distance(transform().position(), player->transform().position()) <= attackRadius) {
        ghostPoint->transform().setPosition(player->transform().position());
    } else if (timer <= 0.0f) {
        NextRandomPoint();
        timer = rng().range(nextPointTime.x, nextPointTime.y);
    } else {
        timer -= dt;
    }

    Transform& body = ghost->transform();
    const Vec3 to = ghostPoint->transform().position() - body.position();
    const float length = glm::length(to);
    direction = length > 0.00001f ? to / length : Vec3(0.0f);
    lookRotation = length > 0.00001f ? glm::quatLookAtLH(direction, kUp) : Quat(1.0f, 0.0f, 0.0f, 0.0f);
    body.setRotation(nlerp(body.rotation(), lookRotation, std::clamp(rotationSpeed * dt, 0.0f, 1.0f)));
    body.setPosition(body.position() + body.forward() * (ghostSpeed * dt));
}

void Ghost::NextRandomPoint() {
    // Drawn in a cube; points outside the sphere are pulled onto it, not drawn again.
    Vec3 p(rng().range(-flyingRadius, flyingRadius), rng().range(-flyingRadius, flyingRadius),
           rng().range(-flyingRadius, flyingRadius));
    const float length = glm::length(p);
    if (length > flyingRadius) p *= flyingRadius / length;
    randomPoint = p;
    if (ghostPoint) ghostPoint->transform().setLocalPosition(p);
}

}  // namespace hs
