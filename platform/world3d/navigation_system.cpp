/*
 * Keeps a crowd simulation and the agent components in step. rebuild() turns the scene's colliders
 * into a mesh, makes the crowd over it and lets the waiting agents in through join(), which stores
 * the slot and generation that tie a component to its crowd entry. Agents enabled while there is
 * no crowd wait in waiting_. Later requests look that entry up with idOf() and do nothing, or give
 * a neutral answer, when it is gone. After each update, changed settings go into the crowd, the
 * crowd steps, and the resulting positions and headings go back to the transforms.
 */
#include "platform/world3d/navigation_system.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/navigation/nav_geometry.h"
#include "platform/navigation/nav_mesh_cache.h"
#include "platform/scene/assets.h"
#include "platform/services/log.h"
#include "platform/world3d/colliders.h"

namespace hs {

namespace {

NavAgentParams paramsOf(const NavMeshAgent& a) {
    NavAgentParams p;
    p.radius = a.radius;
    p.height = a.height;
    p.speed = a.speed;
    p.acceleration = a.acceleration;
    p.angularSpeed = a.angularSpeed;
    p.stoppingDistance = a.stoppingDistance;
    return p;
}

// The versions of an object's transform and of those above it: the same while none of them changes
// (a version only grows, and a move to another parent changes the object's own).
uint64_t placementVersion(const Object& o) {
    // Since versions only grow, changes in the sum cannot cancel out: 3 + 5 becomes 3 + 6 when a
    // parent moves, never 8 again.
    uint64_t v = 0;
    for (const Object* p = &o; p; p = p->parent()) v += p->transform().version();
    return v;
}

// Compared exactly, so even the smallest edit to a field counts as a change.
bool sameParams(const NavAgentParams& a, const NavAgentParams& b) {
    return a.radius == b.radius && a.height == b.height && a.speed == b.speed && a.acceleration == b.acceleration &&
           a.angularSpeed == b.angularSpeed && a.stoppingDistance == b.stoppingDistance;
}

// Appends a shape's triangles in world space. Kinds other than boxes and triangle meshes add
// nothing.
void addShape(NavGeometry& g, const Shape& s, const Transform& t) {
    const glm::mat4 m = t.localToWorld();
    auto world = [&](Vec3 p) { return Vec3(m * Vec4(p + s.center, 1.0f)); };
    // Indices count from the shape's first vertex, so they are shifted by the vertices already
    // there. For a box added after another box, base is 8 and its corner 5 becomes index 13.
    const uint32_t base = static_cast<uint32_t>(g.positions.size());
    if (s.kind == ShapeKind::Box) {
        const Vec3 h = s.halfExtents;
        // The bits of i choose the sign on x, y and z: i = 5 sets bits 0 and 2, giving +x, -y, +z.
        // The face table relies on this order.
        for (int i = 0; i < 8; ++i)
            g.positions.push_back(world(Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z)));
        // Faces outward, counter-clockwise seen from outside.
        const uint32_t f[] = {0, 1, 5, 0, 5, 4, 2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2,
                              1, 3, 7, 1, 7, 5, 0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6};
        for (uint32_t i : f) g.indices.push_back(base + i);
    } else if (s.kind == ShapeKind::TriangleMesh) {
        // Subtracting the centre cancels the one world() adds, so mesh vertices are transformed
        // exactly as stored.
        for (Vec3 p : s.positions) g.positions.push_back(world(p - s.center));
        for (uint32_t i : s.indices) g.indices.push_back(base + i);
    }
}

}  // namespace

NavigationSystem::NavigationSystem(World& world) : world_(world) {
    world.setNavigation(this);
    agents_.reserve(64);
}

NavigationSystem::~NavigationSystem() {
    // Another system may have been installed since, and its registration must stay.
    if (world_.navigation() == this) world_.setNavigation(nullptr);
}

Status NavigationSystem::rebuild(World& w, const std::string& cachePath) {
    // The crowd's ids end with it, so its agents lose their slots and queue for the next crowd.
    for (NavMeshAgent* a : agents_) {
        a->agentSlot = -1;
        waiting_.emplace_back(a);
    }
    agents_.clear();
    // The crowd was made over mesh_, so it goes before mesh_ is built again.
    crowd_.reset();
    const NavMeshSurface* surface = w.findObjectOfType<NavMeshSurface>();
    // A scene without a surface is not an error: no crowd is made and agents keep waiting.
    if (!surface) return Status::ok();
    NavGeometry g;
    for (Component* c : w.componentsOf(classInfoOf<Collider>())) {
        auto* col = static_cast<Collider*>(c);
        if (!col->isActiveAndEnabled() || col->isTrigger || componentCast<CharacterController>(col)) continue;
        if (surface->ignores(col->object().layer())) continue;
        // Bodies that physics moves are left out of the static mesh; kinematic ones stay in.
        if (const Rigidbody* rb = col->object().getComponent<Rigidbody>(); rb && !rb->isKinematic) continue;
        // Only boxes and mesh colliders shape the mesh. Box sizes are full lengths, hence the half
        // for the half extents.
        if (auto* b = componentCast<BoxCollider>(col)) addShape(g, Shape::box(b->size * 0.5f, b->center), col->transform());
        else if (auto* m = componentCast<MeshCollider>(col)) addShape(g, meshColliderShape(*m), col->transform());
    }
    NavMeshBuildSettings s;
    s.agentRadius = surface->agentRadius;
    s.agentHeight = surface->agentHeight;
    s.agentMaxClimb = surface->agentClimb;
    s.agentMaxSlope = surface->agentSlope;
    Status st = cachePath.empty() ? mesh_.build(g, s) : mesh_.buildOrLoad(g, s, cachePath);
    // On failure crowd_ stays null, so mesh() returns nullptr and the agents remain in waiting_.
    if (!st) {
        log::error("navigation mesh of scene \"{}\": {}", w.sceneName(), st.message());
        return st;
    }
    crowd_ = std::make_unique<NavCrowd>(mesh_, 128);
    auto waiting = std::move(waiting_);
    waiting_.clear();
    // Agents destroyed or disabled while waiting are dropped here; a disabled one comes back
    // through agentEnabled().
    for (auto& h : waiting)
        if (NavMeshAgent* a = h.get(); a && a->isActiveAndEnabled()) join(*a);
    return Status::ok();
}

void NavigationSystem::sceneUnloading(World&) {
    waiting_.clear();
}

void NavigationSystem::sceneLoaded(World& w) {
    const std::filesystem::path cache = navCacheFile(w.sceneName(), assets::contentDir());
    if (!cache.empty()) {
        std::error_code ec;  // a folder that cannot be made shows as a cache that cannot be written
        std::filesystem::create_directories(cache.parent_path(), ec);
    }
    // An empty cache path makes rebuild() build the mesh directly, without reading or writing a
    // file.
    rebuild(w, cache.string());
}

// Returns an empty id unless the crowd exists and still holds this slot and generation, so callers
// need only test the id before using crowd_.
NavAgentId NavigationSystem::idOf(const NavMeshAgent& a) const {
    NavAgentId id;
    id.slot = a.agentSlot;
    id.generation = a.agentGeneration;
    return crowd_ && id && crowd_->contains(id) ? id : NavAgentId{};
}

// Needs crowd_ to exist. An agent the crowd refuses gets no slot and is not listed in agents_.
void NavigationSystem::join(NavMeshAgent& a) {
    const NavAgentId id = crowd_->add(a.transform().position(), paramsOf(a), a.transform().eulerAngles().y);
    if (!id) return;
    a.agentSlot = id.slot;
    a.agentGeneration = id.generation;
    agents_.push_back(&a);
    // Forces the first afterUpdate() with time passing to write both position and rotation.
    a.placed_ = false;
    // Replays what was asked of the component before it had a crowd entry.
    if (a.hasDestination_) crowd_->setDestination(id, a.destination_);
    if (a.stopped_) crowd_->setStopped(id, true);
}

void NavigationSystem::agentEnabled(NavMeshAgent& a) {
    // Already in the crowd; joining again would give it a second entry.
    if (idOf(a)) return;
    if (!crowd_) {
        waiting_.emplace_back(&a);
        return;
    }
    join(a);
}

void NavigationSystem::agentDisabled(NavMeshAgent& a) {
    // Removal comes before the slot is reset, because idOf() needs the slot to find the entry.
    if (NavAgentId id = idOf(a)) crowd_->remove(id);
    a.agentSlot = -1;
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &a), agents_.end());
}

bool NavigationSystem::setDestination(NavMeshAgent& a, Vec3 target) {
    NavAgentId id = idOf(a);
    return id && crowd_->setDestination(id, target);
}

void NavigationSystem::setStopped(NavMeshAgent& a, bool stopped) {
    if (NavAgentId id = idOf(a)) crowd_->setStopped(id, stopped);
}

Vec3 NavigationSystem::velocity(const NavMeshAgent& a) {
    NavAgentId id = idOf(a);
    return id ? crowd_->velocity(id) : Vec3(0.0f);
}

void NavigationSystem::setVelocity(NavMeshAgent& a, Vec3 v) {
    if (NavAgentId id = idOf(a)) crowd_->setVelocity(id, v);
}

bool NavigationSystem::warp(NavMeshAgent& a, Vec3 p) {
    NavAgentId id = idOf(a);
    if (!id || !crowd_->warp(id, p)) return false;
    // The object takes the position the crowd settled on, which need not equal p.
    a.transform().setPosition(crowd_->position(id));
    return true;
}

float NavigationSystem::remainingDistance(const NavMeshAgent& a) {
    NavAgentId id = idOf(a);
    return id ? crowd_->remainingDistance(id) : 0.0f;
}

bool NavigationSystem::hasPath(const NavMeshAgent& a) {
    NavAgentId id = idOf(a);
    return id && crowd_->hasPath(id);
}

PathStatus NavigationSystem::calculatePath(const NavMeshAgent& a, Vec3 target) {
    NavAgentId id = idOf(a);
    if (!id) return PathStatus::Invalid;
    // path_ is a reused buffer; only the status leaves this method.
    switch (crowd_->calculatePath(id, target, path_)) {
        case NavPathStatus::Complete: return PathStatus::Complete;
        case NavPathStatus::Partial: return PathStatus::Partial;
        case NavPathStatus::Invalid: break;
    }
    return PathStatus::Invalid;
}

void NavigationSystem::afterUpdate(World&, float dt) {
    if (!crowd_) return;
    // Game code writes speeds and the like straight into the component.
    for (NavMeshAgent* a : agents_) {
        const NavAgentId id = idOf(*a);
        if (!id) continue;
        const NavAgentParams p = paramsOf(*a);
        if (!sameParams(p, crowd_->params(id))) crowd_->setParams(id, p);
    }
    crowd_->update(dt);
    // With time stopped the crowd still receives new settings and a zero step, but no transform is
    // written, so objects moved by hand stay where they were put.
    if (dt <= 0.0f) return;
    for (NavMeshAgent* a : agents_) {
        const NavAgentId id = idOf(*a);
        if (!id) continue;
        Transform& t = a->transform();
        const Vec3 at = crowd_->position(id);
        const float yaw = crowd_->yaw(id);
        // An agent standing where it was placed, with nothing moved on or above it since, stays;
        // one walking on without turning keeps the rotation it was given.
        const bool untouched = a->placed_ && placementVersion(a->object()) == a->placedVersion_;
        if (untouched && at == a->placedAt_ && yaw == a->placedYaw_) continue;
        t.setPosition(at);
        // If something else moved the object or a parent, the rotation is rewritten from yaw
        // alone, which removes any pitch or roll.
        if (!untouched || yaw != a->placedYaw_) t.setRotation(quatFromEuler(Vec3(0.0f, yaw, 0.0f)));
        a->placed_ = true;
        a->placedAt_ = at;
        a->placedYaw_ = yaw;
        // Read after the writes above, so the system's own changes do not look like outside
        // movement next frame.
        a->placedVersion_ = placementVersion(a->object());
    }
}

}  // namespace hs
