#include "platform/world3d/physics_system.h"

#include <algorithm>

#include "platform/render/primitive_mesh.h"

namespace hs {

namespace {

// A change anywhere up the chain shows in the sum of the transform versions.
uint64_t chainVersion(const Object& o) {
    uint64_t v = 0;
    for (const Object* x = &o; x; x = x->parent()) v += x->transform().version() + 1;
    return v;
}

}  // namespace

Shape meshColliderShape(const MeshCollider& m) {
    // The same triangles the renderer draws for the shape, so what is seen is what is hit.
    PrimitiveShape kind = primitiveShapeFromName(m.shape);
    // Colliders stay primitives: a mesh or model shape collides as its box.
    if (kind == PrimitiveShape::Mesh || kind == PrimitiveShape::Model || kind == PrimitiveShape::Unknown)
        kind = PrimitiveShape::Box;
    MeshData data;
    buildPrimitiveMesh(kind, data);
    for (Vec3& p : data.positions) p *= m.size;
    Shape s = Shape::mesh(std::move(data.positions), std::move(data.indices));
    s.center = m.center;
    return s;
}

PhysicsSystem::PhysicsSystem(World& world) : world_(world), physics_(std::make_unique<PhysicsWorld>()) {
    live_.reserve(512);
    bodies_.reserve(64);
    overlapBuffer_.reserve(64);
    world.setPhysics(this);
}

PhysicsSystem::~PhysicsSystem() {
    if (world_.physics() == this) world_.setPhysics(nullptr);
}

void PhysicsSystem::applySettings(const PhysicsSettings& s) {
    physics_->setGravity(s.gravity);
    physics_->setQueriesHitTriggers(s.queriesHitTriggers);
    LayerMatrix m;
    // Scene files are checked when loaded; a pair set by code outside 0..31 is left out.
    auto layer = [](int32_t l) { return l >= 0 && l < kLayerCount; };
    for (size_t i = 0; i + 1 < s.ignoredLayerPairs.size(); i += 2) {
        const int32_t a = s.ignoredLayerPairs[i], b = s.ignoredLayerPairs[i + 1];
        if (layer(a) && layer(b)) m.set(a, b, false);
    }
    physics_->setLayerMatrix(m);
}

void PhysicsSystem::sceneLoaded(World& w) {
    if (auto* s = w.findObjectOfType<PhysicsSettings>()) applySettings(*s);
}

Collider* PhysicsSystem::colliderOf(ColliderId id) const {
    return id ? static_cast<Collider*>(physics_->userIfAlive(id)) : nullptr;
}

void PhysicsSystem::colliderEnabled(Collider& c) {
    if (c.physicsId) return;
    Object& o = c.object();
    const Transform& t = o.transform();
    if (auto* cc = componentCast<CharacterController>(&c)) {
        CharacterSettings cs;
        cs.radius = cc->radius;
        cs.height = cc->height;
        cs.center = cc->center;
        cs.stepOffset = cc->stepOffset;
        cs.slopeLimit = cc->slopeLimit;
        cs.skinWidth = cc->skinWidth;
        cs.layer = o.layer();
        cs.user = &c;
        auto mover = std::make_unique<CharacterMover>(*physics_, cs, t.position());
        c.physicsId = mover->collider();
        size_t slot = 0;
        while (slot < movers_.size() && movers_[slot]) ++slot;
        if (slot == movers_.size()) movers_.emplace_back();
        movers_[slot] = std::move(mover);
        cc->moverId = static_cast<uint32_t>(slot + 1);
    } else {
        ColliderDesc d;
        if (auto* b = componentCast<BoxCollider>(&c)) d.shape = Shape::box(b->size * 0.5f, c.center);
        else if (auto* s = componentCast<SphereCollider>(&c)) d.shape = Shape::sphere(s->radius, c.center);
        else if (auto* k = componentCast<CapsuleCollider>(&c)) d.shape = Shape::capsule(k->radius, k->height, c.center);
        else if (auto* m = componentCast<MeshCollider>(&c)) d.shape = meshColliderShape(*m);
        else return;
        d.trigger = c.isTrigger;
        d.material = PhysicsMaterial{c.friction, c.rollingFriction, c.restitution};
        d.layer = o.layer();
        d.user = &c;
        d.position = t.position();
        d.rotation = t.rotation();
        d.scale = t.lossyScale();
        // Static until its object first moves; from then on it counts as moving for triggers.
        // A move while the collider was off counts too.
        if (c.syncedVersion != 0 && c.syncedVersion != chainVersion(o)) c.movedByHand = true;
        d.motion = c.movedByHand ? Motion::Kinematic : Motion::Static;
        Rigidbody* rb = o.getComponent<Rigidbody>();
        // The body may come later in the object's list: its creation has not run yet.
        if (rb && rb->enabled() && !rb->isKinematic && !componentCast<MeshCollider>(&c)) {
            d.motion = Motion::Dynamic;
            d.body.mass = rb->mass;
            d.body.useGravity = rb->useGravity;
            d.body.velocity = rb->pendingVelocity;
        }
        c.physicsId = physics_->createCollider(std::move(d));
        if (rb && d.motion == Motion::Dynamic && rb->pendingForce != Vec3(0.0f)) {
            physics_->addForce(c.physicsId, rb->pendingForce);
            rb->pendingForce = Vec3(0.0f);
        }
    }
    c.syncedVersion = chainVersion(o);
    o.countColliders(1);
    c.liveSlot = static_cast<uint32_t>(live_.size());
    live_.push_back(&c);
    if (physics_->motion(c.physicsId) == Motion::Dynamic) bodies_.push_back(&c);
}

void PhysicsSystem::colliderDisabled(Collider& c) {
    if (!c.physicsId) return;
    if (auto* cc = componentCast<CharacterController>(&c); cc && cc->moverId) {
        movers_[cc->moverId - 1].reset();  // removes its capsule
        cc->moverId = 0;
    } else {
        physics_->destroyCollider(c.physicsId);
    }
    c.physicsId = ColliderId{};
    c.object().countColliders(-1);
    // The last one takes its place: clearing a scene of many colliders stays linear.
    Collider* last = live_.back();
    live_[c.liveSlot] = last;
    last->liveSlot = c.liveSlot;
    live_.pop_back();
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &c), bodies_.end());
}

void PhysicsSystem::colliderLayerChanged(Collider& c) {
    if (c.physicsId) physics_->setLayer(c.physicsId, c.object().layer());
}

CharacterMover* PhysicsSystem::moverOf(const CharacterController& cc) const {
    return cc.moverId ? movers_[cc.moverId - 1].get() : nullptr;
}

Collider* PhysicsSystem::bodyCollider(const Rigidbody& rb) const {
    Collider* c = rb.object().getComponent<Collider>();
    return c && c->physicsId && physics_->motion(c->physicsId) == Motion::Dynamic ? c : nullptr;
}

Vec3 PhysicsSystem::bodyVelocity(const Rigidbody& rb) {
    if (Collider* c = bodyCollider(rb)) return physics_->velocity(c->physicsId);
    return rb.pendingVelocity;
}

void PhysicsSystem::setBodyVelocity(Rigidbody& rb, Vec3 v) {
    if (Collider* c = bodyCollider(rb)) physics_->setVelocity(c->physicsId, v);
    else rb.pendingVelocity = v;
}

void PhysicsSystem::addBodyForce(Rigidbody& rb, Vec3 force, ForceMode mode) {
    // Other modes expressed as the default one: velocity change = force × step / mass.
    const float step = world_.fixedDeltaTime();
    const float mass = rb.mass > 0.0f ? rb.mass : 1.0f;
    switch (mode) {
        case ForceMode::Force: break;
        case ForceMode::Impulse: force /= step; break;
        case ForceMode::VelocityChange: force *= mass / step; break;
        case ForceMode::Acceleration: force *= mass; break;
    }
    if (Collider* c = bodyCollider(rb)) physics_->addForce(c->physicsId, force);
    else rb.pendingForce += force;
}

void PhysicsSystem::moveCharacter(CharacterController& cc, Vec3 displacement) {
    CharacterMover* m = moverOf(cc);
    if (!m) return;
    Transform& t = cc.transform();
    if (t.position() != m->position()) m->setPosition(t.position());  // teleported by game code
    m->move(displacement, world_.deltaTime());
    // Left alone when the mover stayed put, so that what hangs below the object is not moved.
    if (m->position() != t.position()) t.setPosition(m->position());
    cc.syncedVersion = chainVersion(cc.object());
    cc.velocity_ = m->velocity();
    cc.grounded_ = m->isGrounded();
    cc.resting_ = m->isResting();
}

void PhysicsSystem::syncCollider(Collider& c) {
    const uint64_t v = chainVersion(c.object());
    if (v == c.syncedVersion) return;
    c.syncedVersion = v;
    const Transform& t = c.transform();
    if (auto* cc = componentCast<CharacterController>(&c)) {
        if (CharacterMover* m = moverOf(*cc)) m->setPosition(t.position());
        return;
    }
    if (physics_->motion(c.physicsId) == Motion::Static) {
        physics_->setMotion(c.physicsId, Motion::Kinematic);
        c.movedByHand = true;
    }
    physics_->setTransform(c.physicsId, t.position(), t.rotation());
    physics_->setScale(c.physicsId, t.lossyScale());
}

void PhysicsSystem::syncSubtree(Object& o) {
    // Colliders of inactive objects are out of the world; they catch up when enabled.
    if (o.collidersBelow() == 0 || !o.activeInHierarchy()) return;
    // The count below an object takes in its own colliders: an object that only carries
    // others' (a character's root above its parts) has its components passed over.
    uint32_t own = o.collidersBelow();
    for (const Object* ch : o.children()) own -= ch->collidersBelow();
    if (own != 0) {
        const auto& comps = o.components();
        for (size_t i = 0; i < comps.size(); ++i)
            if (auto* c = componentCast<Collider>(comps[i].get()); c && c->physicsId) syncCollider(*c);
    }
    for (Object* ch : o.children()) syncSubtree(*ch);
}

void PhysicsSystem::syncMoved() {
    // Only what moved is looked at: the objects whose transforms changed and what hangs below
    // them (once, from the highest moved one).
    const std::vector<Object*>& moved = world_.movedObjects();
    for (size_t i = 0; i < moved.size(); ++i) {
        Object* o = moved[i];
        if (o->collidersBelow() == 0) continue;
        bool below = false;
        for (const Object* p = o->parent(); p && !below; p = p->parent()) below = p->transform().moved();
        if (!below) syncSubtree(*o);
    }
    world_.clearMoved();
}

void PhysicsSystem::writeBackBodies() {
    for (Collider* c : bodies_) {
        Transform& t = c->transform();
        t.setPosition(physics_->position(c->physicsId));
        t.setRotation(physics_->rotation(c->physicsId));
        c->syncedVersion = chainVersion(c->object());
    }
}

namespace {
// Whether any handler ran (and so may have changed what is alive).
bool tell(Object& target, Collider& other, TriggerPhase phase) {
    if (!target.triggerHandlers() || !target.activeInHierarchy()) return false;
    const uint8_t bit = phase == TriggerPhase::Enter ? kTriggerEnter
                        : phase == TriggerPhase::Stay ? kTriggerStay
                                                      : kTriggerExit;
    const auto& comps = target.components();
    bool told = false;
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* k = comps[i].get();
        // Classes that leave this message alone would do nothing with it.
        if (!(k->triggerHandlers() & bit) || !k->isActiveAndEnabled()) continue;
        told = true;
        switch (phase) {
            case TriggerPhase::Enter: k->onTriggerEnter(other); break;
            case TriggerPhase::Stay: k->onTriggerStay(other); break;
            case TriggerPhase::Leave: k->onTriggerExit(other); break;
        }
    }
    return told;
}
}  // namespace

void PhysicsSystem::deliverTriggers() {
    for (const TriggerEvent& e : physics_->triggerEvents()) {
        // A handler may have switched off either side since the step.
        Collider* trig = colliderOf(e.trigger);
        Collider* other = colliderOf(e.other);
        if (!trig || !other) continue;
        if (tell(trig->object(), *other, e.phase) && (!colliderOf(e.trigger) || !colliderOf(e.other)))
            continue;
        tell(other->object(), *trig, e.phase);
    }
}

void PhysicsSystem::physicsStep(World&, float dt) {
    syncMoved();
    physics_->step(dt);
    writeBackBodies();
    deliverTriggers();
}

bool PhysicsSystem::raycast(Vec3 origin, Vec3 dir, RaycastHit& hit, float maxDistance, uint32_t mask) {
    auto h = physics_->raycast(origin, dir, maxDistance, mask);
    if (!h) return false;
    Collider* c = colliderOf(h->collider);
    if (!c) return false;
    hit.distance = h->distance;
    hit.point = h->point;
    hit.normal = h->normal;
    hit.collider = c;
    return true;
}

int PhysicsSystem::overlapSphere(Vec3 center, float r, std::vector<Collider*>& out, uint32_t mask) {
    out.clear();
    physics_->overlapSphere(center, r, mask, overlapBuffer_);
    for (ColliderId id : overlapBuffer_)
        if (Collider* c = colliderOf(id)) out.push_back(c);
    return static_cast<int>(out.size());
}

}  // namespace hs
