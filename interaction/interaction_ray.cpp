#include "interaction/interaction_ray.h"

#include <algorithm>

namespace hs {

namespace {

Vec3 closestOnSegment(Vec3 a, Vec3 b, Vec3 p) {
    const Vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

// The point of a round shape (a sphere about a segment) nearest to p.
Vec3 closestOnRound(Vec3 a, Vec3 b, float radius, Vec3 p) {
    const Vec3 c = closestOnSegment(a, b, p);
    const Vec3 d = p - c;
    const float len = glm::length(d);
    return len <= radius ? p : c + d * (radius / len);
}

// The point of a collider's shape nearest to a world point (the point itself inside it). Meshes
// count as their box; a character's capsule as its hit.
bool closestPoint(const Collider& c, Vec3 p, Vec3& out) {
    const Transform& t = c.transform();
    const Vec3 s = glm::abs(t.lossyScale());
    if (const auto* b = dynamic_cast<const BoxCollider*>(&c)) {
        const Vec3 half = b->size * 0.5f;
        out = t.transformPoint(glm::clamp(t.inverseTransformPoint(p), b->center - half, b->center + half));
        return true;
    }
    if (const auto* m = dynamic_cast<const MeshCollider*>(&c)) {
        const Vec3 half = m->size * 0.5f;
        out = t.transformPoint(glm::clamp(t.inverseTransformPoint(p), m->center - half, m->center + half));
        return true;
    }
    if (const auto* sp = dynamic_cast<const SphereCollider*>(&c)) {
        const Vec3 centre = t.transformPoint(sp->center);
        out = closestOnRound(centre, centre, sp->radius * std::max({s.x, s.y, s.z}), p);
        return true;
    }
    if (const auto* cap = dynamic_cast<const CapsuleCollider*>(&c)) {
        const float r = cap->radius * std::max(s.x, s.z);
        const float half = std::max(0.0f, cap->height * 0.5f * s.y - r);
        const Vec3 centre = t.transformPoint(cap->center);
        const Vec3 axis = t.up() * half;
        out = closestOnRound(centre - axis, centre + axis, r, p);
        return true;
    }
    return false;
}

}  // namespace

void InteractionRay::describe(ClassBuilder<InteractionRay>& c) {
    c.field("maxDistance", &InteractionRay::maxDistance)
        .field("interactionButton", &InteractionRay::interactionButton)
        .field("interactiveObj", &InteractionRay::interactiveObj)
        .field("hasHit", &InteractionRay::hasHit)
        .field("lastInteractive", &InteractionRay::lastInteractive)
        .op("OnInteractionButtonClick", &InteractionRay::OnInteractionButtonClick)
        .op("UnselectLast", &InteractionRay::UnselectLast);
}

void InteractionRay::update() {
    const Transform& t = transform();
    hasHit = physics::raycast(t.position(), t.forward(), hit);
    // Looking into open sky keeps whatever was selected.
    if (!hasHit) return;

    // An object already acted on and going at the end of this frame (a pick-up) is not selected
    // again, so the button does not flash back for that one frame.
    Object* target = hit.object();
    if (reach(t.position()) < maxDistance && target && !target->pendingDestroy() &&
        target->compareTag(kInteractiveTag)) {
        if (auto* it = target->getComponent<Interactive>()) {
            lastInteractive = it;
            it->Outlined(true);
            if (interactionButton) interactionButton->setActive(true);
            return;
        }
    }

    // The per-class index already holds every Interactive in scene order, so this search costs
    // one pass and, once the list has grown to the scene's size, no allocation; it is made again
    // only when objects or components came, went or were switched on or off since it was made.
    if (const uint64_t v = world().activityVersion(); v != listedAt_) {
        listedAt_ = v;
        interactiveObj.clear();
        for (Component* c : world().componentsOf(classInfoOf<Interactive>()))
            if (c->object().activeInHierarchy())
                interactiveObj.emplace_back(static_cast<Interactive*>(c));
    }
    UnselectLast();
}

float InteractionRay::reach(Vec3 eye) const {
    Vec3 nearest;
    if (!hit.collider || !closestPoint(*hit.collider, eye, nearest)) return hit.distance;
    return std::min(hit.distance, glm::length(nearest - eye));
}

void InteractionRay::OnInteractionButtonClick() {
    if (Interactive* it = lastInteractive.get()) it->Interact();
    UnselectLast();
}

void InteractionRay::UnselectLast() {
    if (interactionButton) interactionButton->setActive(false);
    Interactive* last = lastInteractive.get();
    if (!last) return;
    last->Outlined(false);
    lastInteractive.reset();
    // Moving the view straight from one interactive object to its neighbour leaves the first
    // outlined: clear every object the last search found.
    for (const Handle<Interactive>& h : interactiveObj) {
        Interactive* entry = h.get();
        if (!entry) continue;
        if (auto* first = entry->object().getComponent<Interactive>()) first->Outlined(false);
    }
}

}  // namespace hs
