#include "platform/navigation/nav_crowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <type_traits>
#include <cmath>
#include <limits>

#include "platform/core/assert.h"
#include "platform/navigation/nav_crowd_steering.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_builder.h"
#include "platform/services/log.h"

namespace hs {
namespace {

// Detour's corridors hold at most this many polygons (dtCrowd's own limit).
constexpr int kCorridorPolys = 256;
// The crowd eases into the end of a path and never quite gets there: this close counts as there.
constexpr float kArrivalEpsilon = 0.05f;
// A destination that moved less than this since its path was searched slides the path's end
// along the mesh instead of searching again, so setting a walking target every frame stays cheap.
constexpr float kSlideDistance = 1.0f;
// Degrees by which the facing may trail the way an agent walks.
constexpr float kFacingSlack = 0.01f;

bool pending(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

Vec3 vec(const float* p) {
    return Vec3{p[0], p[1], p[2]};
}

float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
}

}  // namespace

struct NavCrowd::Slot {
    uint32_t generation = 1;
    bool used = false;
    bool enabled = true;
    int crowdIndex = -1;
    NavAgentParams params;
    Vec3 position{0.0f};
    float yaw = 0.0f;
    bool hasDestination = false;
    Vec3 destination{0.0f};
    Vec3 asked{0.0f};  // the point given for it, before it was put on the mesh
    NavPolyRef destinationRef = 0;
    Vec3 searchedFor{0.0f};  // the destination the current path was searched for
    bool deferred = false;   // a new destination waits for the search in progress to end
    bool stopped = false;
    bool arrived = false;
    float crowdSpeed = -1.0f;  // the speed the crowd was last given
    unsigned char flags = 0;   // the step flags asked for, before each step trims them
    bool resting = false;      // the last step left it at rest
    bool parked = false;       // sitting out of the steps while resting
    bool stirred = false;      // given something to do since the last step
};

struct NavCrowd::Scratch {
    dtPolyRef path[kCorridorPolys];
    float corners[kCorridorPolys * 3];
    unsigned char cornerFlags[kCorridorPolys];
    dtPolyRef cornerRefs[kCorridorPolys];
};

NavCrowd::NavCrowd(NavMesh& mesh, int maxAgents, float maxAgentRadius, int startRoom)
    : mesh_(&mesh),
      maxAgentRadius_(maxAgentRadius),
      crowd_(nullptr, dtFreeCrowd),
      scratch_(std::make_unique<Scratch>()) {
    HS_ASSERT(maxAgents > 0, "a crowd needs room for an agent");
    slots_.resize(static_cast<size_t>(maxAgents));
    freeSlots_.reserve(static_cast<size_t>(maxAgents));
    movers_.reserve(static_cast<size_t>(maxAgents));
    for (int i = maxAgents - 1; i >= 0; --i) freeSlots_.push_back(i);
    room_ = std::clamp(startRoom, 1, maxAgents);
    crowd_ = makeCrowd(room_);
}

NavCrowd::CrowdPtr NavCrowd::makeCrowd(int room) const {
    CrowdPtr crowd(dtAllocCrowd(), dtFreeCrowd);
    if (!crowd || !mesh_->detourMesh() || !crowd->init(room, maxAgentRadius_, mesh_->detourMesh()))
        return CrowdPtr(nullptr, dtFreeCrowd);
    crowd->getEditableFilter(0)->setIncludeFlags(nav_detail::kWalkableFlag);
    dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
    avoid.velBias = nav_detail::kAvoidanceVelocityBias;
    avoid.adaptiveDivs = nav_detail::kAvoidanceDivisions;
    avoid.adaptiveRings = nav_detail::kAvoidanceRings;
    avoid.adaptiveDepth = nav_detail::kAvoidanceDepth;
    crowd->setObstacleAvoidanceParams(0, &avoid);
    return crowd;
}

// Moves every agent of the full crowd to the same place in one with twice the room. Detour steps
// and pushes agents in the order of their places and neighbours name each other by them, so the
// agents walk on exactly as they would have. A search still waiting for its turn is asked anew.
bool NavCrowd::grow() {
    const int room = std::min(room_ * 2, static_cast<int>(slots_.size()));
    if (room <= room_) return false;
    CrowdPtr bigger = makeCrowd(room);
    if (!bigger) return false;
    for (int i = 0; i < room_; ++i) {
        const dtCrowdAgent& from = *crowd_->getAgent(i);
        HS_ASSERT(from.active, "a crowd grows only when every place is held");
        const int at = bigger->addAgent(from.npos, &from.params);
        HS_ASSERT(at == i, "an agent keeps its place in the grown crowd");
        dtCrowdAgent& to = *bigger->getEditableAgent(at);
        to.corridor.reset(from.corridor.getFirstPoly(), from.corridor.getPos());
        to.corridor.setCorridor(from.corridor.getTarget(), from.corridor.getPath(),
                                from.corridor.getPathCount());
        // The walls found round it, as found: Detour forbids copying them, though they are
        // plain numbers and no pointers.
        static_assert(std::is_standard_layout_v<dtLocalBoundary>);
        std::memcpy(static_cast<void*>(&to.boundary), &from.boundary, sizeof(dtLocalBoundary));
        to.state = from.state;
        to.partial = from.partial;
        to.topologyOptTime = from.topologyOptTime;
        std::copy(std::begin(from.neis), std::end(from.neis), std::begin(to.neis));
        to.nneis = from.nneis;
        to.desiredSpeed = from.desiredSpeed;
        dtVcopy(to.npos, from.npos);
        dtVcopy(to.disp, from.disp);
        dtVcopy(to.dvel, from.dvel);
        dtVcopy(to.nvel, from.nvel);
        dtVcopy(to.vel, from.vel);
        to.params = from.params;
        std::copy(std::begin(from.cornerVerts), std::end(from.cornerVerts), std::begin(to.cornerVerts));
        std::copy(std::begin(from.cornerFlags), std::end(from.cornerFlags), std::begin(to.cornerFlags));
        std::copy(std::begin(from.cornerPolys), std::end(from.cornerPolys), std::begin(to.cornerPolys));
        to.ncorners = from.ncorners;
        to.targetState = from.targetState;
        to.targetRef = from.targetRef;
        dtVcopy(to.targetPos, from.targetPos);
        to.targetPathqRef = from.targetPathqRef;
        to.targetReplan = from.targetReplan;
        to.targetReplanTime = from.targetReplanTime;
        // The old crowd's queue of searches goes with it.
        if (from.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
            from.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH)
            bigger->requestMoveTarget(at, from.targetRef, from.targetPos);
    }
    crowd_ = std::move(bigger);
    room_ = room;
    return true;
}

NavCrowd::~NavCrowd() = default;

NavCrowd::Slot& NavCrowd::slot(NavAgentId id) {
    HS_ASSERT(contains(id), "navigation agent id does not refer to an agent of this crowd");
    return slots_[static_cast<size_t>(id.slot)];
}

const NavCrowd::Slot& NavCrowd::slot(NavAgentId id) const {
    HS_ASSERT(contains(id), "navigation agent id does not refer to an agent of this crowd");
    return slots_[static_cast<size_t>(id.slot)];
}

// The slots up to the last in use, so that a crowd made roomy costs only what it holds.
std::span<NavCrowd::Slot> NavCrowd::used() {
    return {slots_.data(), usedEnd_};
}
std::span<const NavCrowd::Slot> NavCrowd::used() const {
    return {slots_.data(), usedEnd_};
}

bool NavCrowd::contains(NavAgentId id) const {
    if (id.slot < 0 || static_cast<size_t>(id.slot) >= slots_.size()) return false;
    const Slot& s = slots_[static_cast<size_t>(id.slot)];
    return s.used && s.generation == id.generation;
}

int NavCrowd::agentCount() const {
    return count_;
}

NavAgentId NavCrowd::add(Vec3 position, const NavAgentParams& params, float yawDegrees) {
    if (!crowd_ || freeSlots_.empty()) return {};
    if (params.radius > maxAgentRadius_) {
        log::warn("navigation agent radius {} is above the crowd's limit of {}", params.radius,
                  maxAgentRadius_);
        return {};
    }
    Vec3 onMesh;
    if (!mesh_->nearestPoint(position, onMesh)) return {};
    const int32_t index = freeSlots_.back();
    Slot& s = slots_[static_cast<size_t>(index)];
    const uint32_t generation = s.generation;
    s = Slot{};
    s.generation = generation;
    s.params = params;
    s.position = onMesh;
    s.yaw = wrapDegrees(yawDegrees);
    if (!join(s)) return {};
    s.used = true;
    freeSlots_.pop_back();
    ++count_;
    usedEnd_ = std::max(usedEnd_, static_cast<size_t>(index) + 1);
    return NavAgentId{index, generation};
}

void NavCrowd::remove(NavAgentId id) {
    Slot& s = slot(id);
    if (s.crowdIndex >= 0) crowd_->removeAgent(s.crowdIndex);
    s.crowdIndex = -1;
    s.used = false;
    s.resting = false;
    s.parked = false;
    ++s.generation;
    freeSlots_.push_back(id.slot);
    --count_;
    while (usedEnd_ > 0 && !slots_[usedEnd_ - 1].used) --usedEnd_;
}

bool NavCrowd::join(Slot& s) {
    Vec3 onMesh;
    if (!mesh_->nearestPoint(s.position, onMesh)) return false;
    s.position = onMesh;
    s.crowdSpeed = -1.0f;
    s.arrived = false;
    s.deferred = false;
    s.resting = false;
    s.parked = false;
    dtCrowdAgentParams p{};
    p.radius = s.params.radius;
    p.height = s.params.height;
    s.crowdIndex = crowd_->addAgent(&s.position.x, &p);
    if (s.crowdIndex < 0 && grow()) s.crowdIndex = crowd_->addAgent(&s.position.x, &p);
    if (s.crowdIndex < 0) return false;
    applyParams(s);
    if (s.hasDestination) request(s);
    return true;
}

void NavCrowd::applyParams(Slot& s) {
    if (s.crowdIndex < 0) return;
    const float speed = (s.stopped || s.arrived) ? 0.0f : std::max(s.params.speed, 0.0f);
    dtCrowdAgentParams p{};
    p.radius = s.params.radius;
    p.height = s.params.height;
    p.maxAcceleration = std::max(s.params.acceleration, 0.0f);
    p.maxSpeed = speed;
    p.collisionQueryRange = s.params.radius * nav_detail::kCollisionRangeInRadii;
    p.pathOptimizationRange = s.params.radius * nav_detail::kPathOptimizationRangeInRadii;
    p.separationWeight = nav_detail::kSeparationWeight;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_SEPARATION;
    // Avoidance samples velocities up to the speed; with none to sample it has nothing to say.
    if (speed > 0.0f) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    s.crowdSpeed = speed;
    // Settings written again unchanged (a stop held every frame, say) leave a resting agent be.
    const dtCrowdAgentParams& now = crowd_->getAgent(s.crowdIndex)->params;
    if (p.updateFlags == s.flags && p.radius == now.radius && p.height == now.height &&
        p.maxAcceleration == now.maxAcceleration && p.maxSpeed == now.maxSpeed &&
        p.collisionQueryRange == now.collisionQueryRange &&
        p.pathOptimizationRange == now.pathOptimizationRange &&
        p.separationWeight == now.separationWeight)
        return;
    wake(s);
    s.flags = p.updateFlags;
    crowd_->updateAgentParameters(s.crowdIndex, &p);
}

void NavCrowd::wake(Slot& s) {
    s.stirred = true;
    s.resting = false;
    if (!s.parked) return;
    s.parked = false;
    nav_detail::comeBack(*crowd_->getEditableAgent(s.crowdIndex));
}

void NavCrowd::prepareStep() {
    gatherMovers();
    for (Slot& s : used()) {
        if (!s.used || s.crowdIndex < 0) continue;
        dtCrowdAgent* ag = crowd_->getEditableAgent(s.crowdIndex);
        if (s.parked) {
            if (!moverNear(*ag)) continue;
            wake(s);
            addMover(*ag);  // woken, it counts as moving for the rest
        }
        ag->params.updateFlags = nav_detail::stepFlags(*ag, s.flags);
    }
}

void NavCrowd::gatherMovers() {
    movers_.clear();
    for (const Slot& o : used())
        if (o.used && o.crowdIndex >= 0 && !o.resting) addMover(*crowd_->getAgent(o.crowdIndex));
}

void NavCrowd::addMover(const dtCrowdAgent& ag) {
    movers_.emplace_back(ag.npos[0], ag.npos[2]);
}

bool NavCrowd::moverNear(const dtCrowdAgent& ag) const {
    for (const Vec2& m : movers_)
        if (nav_detail::withinReach(ag, m.x, m.y)) return true;
    return false;
}

void NavCrowd::update(float dt) {
    if (!crowd_ || !(dt > 0.0f)) return;
    prepareStep();
    crowd_->update(dt, nullptr);
    for (Slot& s : used()) {
        if (!s.used || s.crowdIndex < 0 || s.parked) continue;
        const dtCrowdAgent* ag = crowd_->getAgent(s.crowdIndex);
        const Vec3 before = s.position;
        s.position = vec(ag->npos);
        s.stirred = false;
        if (s.deferred && !pending(ag->targetState)) retarget(s);
        updateArrival(s, nav_detail::isZero(ag->vel) && s.position == before);
        turn(s, dt);
        s.resting = !s.stirred && !s.deferred && nav_detail::atRest(*ag, &before.x);
    }
    // Resting agents with no moving one within reach sit out until one comes near.
    gatherMovers();
    for (Slot& s : used()) {
        if (!s.used || s.crowdIndex < 0 || !s.resting || s.parked) continue;
        dtCrowdAgent* ag = crowd_->getEditableAgent(s.crowdIndex);
        if (moverNear(*ag)) continue;
        s.parked = true;
        nav_detail::sitOut(*ag);
    }
}

void NavCrowd::updateArrival(Slot& s, bool halted) {
    const dtCrowdAgent* ag = crowd_->getAgent(s.crowdIndex);
    if (s.hasDestination && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
        // The crowd's few steering corners reach the end of the path once it is near.
        float left = std::numeric_limits<float>::infinity();
        if (ag->ncorners == 0) {
            left = dtVdist(ag->npos, ag->corridor.getTarget());
        } else if (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) {
            left = dtVdist(ag->npos, ag->cornerVerts);
            for (int i = 1; i < ag->ncorners; ++i)
                left += dtVdist(&ag->cornerVerts[(i - 1) * 3], &ag->cornerVerts[i * 3]);
        }
        const float stop = std::max(s.params.stoppingDistance, kArrivalEpsilon);
        // Slowing into the end, the crowd can drop an agent's last speck of speed short of it
        // and leave it there for good: halted within a radius of the end, it is there too.
        const bool stalled = halted && !s.stopped && s.crowdSpeed > 0.0f &&
                             left <= std::max(s.params.radius, stop);
        // Once there, only a push well past the stopping distance sets it walking again.
        if (!s.arrived && (left <= stop || stalled))
            s.arrived = true;
        else if (s.arrived && left > stop + std::max(s.params.radius, kArrivalEpsilon))
            s.arrived = false;
    } else if (!s.hasDestination) {
        s.arrived = false;
    }
    const float speed = (s.stopped || s.arrived) ? 0.0f : std::max(s.params.speed, 0.0f);
    if (speed != s.crowdSpeed) applyParams(s);
}

void NavCrowd::turn(Slot& s, float dt) {
    const float* v = crowd_->getAgent(s.crowdIndex)->vel;
    if (v[0] * v[0] + v[2] * v[2] < 1e-6f) return;
    const float target = glm::degrees(std::atan2(v[0], v[2]));
    float delta = wrapDegrees(target - s.yaw);
    if (delta > 180.0f) delta -= 360.0f;
    // Walking straight on, the heading still wavers in its last bits from step to step; a facing
    // kept within a hundredth of a degree of it is left as it is, so it need not be set anew.
    if (std::abs(delta) < kFacingSlack) return;
    const float step = std::max(s.params.angularSpeed, 0.0f) * dt;
    s.yaw = wrapDegrees(s.yaw + std::clamp(delta, -step, step));
}

void NavCrowd::setEnabled(NavAgentId id, bool enabled) {
    Slot& s = slot(id);
    if (s.enabled == enabled) return;
    s.enabled = enabled;
    if (!enabled) {
        if (s.crowdIndex >= 0) {
            s.position = vec(crowd_->getAgent(s.crowdIndex)->npos);
            crowd_->removeAgent(s.crowdIndex);
        }
        s.crowdIndex = -1;
        s.arrived = false;
        s.deferred = false;
        s.resting = false;
        s.parked = false;
        return;
    }
    if (!join(s)) log::warn("navigation agent cannot rejoin the mesh at its position");
}

bool NavCrowd::enabled(NavAgentId id) const {
    return slot(id).enabled;
}

bool NavCrowd::setDestination(NavAgentId id, Vec3 target) {
    Slot& s = slot(id);
    // The very point again (a waypoint set every frame, say) needs no search of the mesh.
    if (s.hasDestination && target == s.asked) return true;
    NavPolyRef ref;
    Vec3 onMesh;
    if (!mesh_->nearestPoly(target, ref, onMesh)) return false;
    // Setting the same point again (every frame, say) must not restart the search.
    const bool same =
        s.hasDestination && ref == s.destinationRef && glm::distance(onMesh, s.destination) < 1e-4f;
    s.hasDestination = true;
    s.asked = target;
    s.destination = onMesh;
    s.destinationRef = ref;
    if (same) return true;
    // Whether it is already there is settled after the next step, from the new path.
    s.arrived = false;
    if (s.crowdIndex >= 0) retarget(s);
    return true;
}

void NavCrowd::retarget(Slot& s) {
    wake(s);
    s.deferred = false;
    dtCrowdAgent* ag = crowd_->getEditableAgent(s.crowdIndex);
    if (pending(ag->targetState)) {
        if (ag->targetRef == s.destinationRef) {
            // The search already heads for this polygon; it ends at whatever point is set now.
            dtVcopy(ag->targetPos, &s.destination.x);
        } else {
            s.deferred = true;
        }
        return;
    }
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
        ag->corridor.getLastPoly() == ag->targetRef &&
        glm::distance(s.destination, s.searchedFor) < kSlideDistance && slideTarget(s))
        return;
    request(s);
}

void NavCrowd::request(Slot& s) {
    crowd_->requestMoveTarget(s.crowdIndex, s.destinationRef, &s.destination.x);
    s.searchedFor = s.destination;
    s.deferred = false;
}

bool NavCrowd::slideTarget(Slot& s) {
    dtCrowdAgent* ag = crowd_->getEditableAgent(s.crowdIndex);
    dtPathCorridor& corridor = ag->corridor;
    if (!corridor.moveTargetPosition(&s.destination.x, mesh_->detourQuery(), mesh_->detourFilter()))
        return false;
    const float* end = corridor.getTarget();
    const float dx = end[0] - s.destination.x, dz = end[2] - s.destination.z;
    if (corridor.getLastPoly() != s.destinationRef || dx * dx + dz * dz > 1e-6f) return false;
    // The slide keeps the old end's height; set the end exactly on the destination.
    const int n = corridor.getPathCount();
    std::copy(corridor.getPath(), corridor.getPath() + n, scratch_->path);
    corridor.setCorridor(&s.destination.x, scratch_->path, n);
    ag->targetRef = s.destinationRef;
    dtVcopy(ag->targetPos, &s.destination.x);
    return true;
}

Vec3 NavCrowd::destination(NavAgentId id) const {
    return slot(id).destination;
}

void NavCrowd::resetPath(NavAgentId id) {
    Slot& s = slot(id);
    s.hasDestination = false;
    s.deferred = false;
    s.arrived = false;
    if (s.crowdIndex >= 0) {
        wake(s);
        crowd_->resetMoveTarget(s.crowdIndex);
        applyParams(s);
    }
}

bool NavCrowd::hasPath(NavAgentId id) const {
    const Slot& s = slot(id);
    if (!s.hasDestination || s.crowdIndex < 0) return false;
    const unsigned char state = crowd_->getAgent(s.crowdIndex)->targetState;
    return state == DT_CROWDAGENT_TARGET_VALID || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavCrowd::pathPending(NavAgentId id) const {
    const Slot& s = slot(id);
    if (!s.hasDestination || s.crowdIndex < 0) return false;
    return s.deferred || pending(crowd_->getAgent(s.crowdIndex)->targetState);
}

NavPathStatus NavCrowd::pathStatus(NavAgentId id) const {
    const Slot& s = slot(id);
    if (!s.hasDestination || s.crowdIndex < 0) return NavPathStatus::Invalid;
    const dtCrowdAgent* ag = crowd_->getAgent(s.crowdIndex);
    if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED ||
        ag->targetState == DT_CROWDAGENT_TARGET_NONE)
        return NavPathStatus::Invalid;
    return ag->corridor.getLastPoly() == ag->targetRef ? NavPathStatus::Complete
                                                       : NavPathStatus::Partial;
}

float NavCrowd::remainingDistance(NavAgentId id) const {
    const Slot& s = slot(id);
    if (!s.hasDestination || s.crowdIndex < 0) return 0.0f;
    const dtCrowdAgent* ag = crowd_->getAgent(s.crowdIndex);
    if (!hasPath(id)) return std::numeric_limits<float>::infinity();
    const dtPathCorridor& c = ag->corridor;
    Scratch& m = *scratch_;
    int count = 0;
    const dtStatus st = mesh_->detourQuery()->findStraightPath(
        c.getPos(), c.getTarget(), c.getPath(), c.getPathCount(), m.corners, m.cornerFlags,
        m.cornerRefs, &count, kCorridorPolys);
    if (dtStatusFailed(st) || count == 0) return std::numeric_limits<float>::infinity();
    float sum = 0.0f;
    for (int i = 1; i < count; ++i) sum += dtVdist(&m.corners[(i - 1) * 3], &m.corners[i * 3]);
    return sum;
}

bool NavCrowd::arrived(NavAgentId id) const {
    return slot(id).arrived;
}

NavPathStatus NavCrowd::calculatePath(NavAgentId id, Vec3 target, NavPath& out) const {
    return mesh_->findPath(position(id), target, out);
}

void NavCrowd::setStopped(NavAgentId id, bool stopped) {
    Slot& s = slot(id);
    s.stopped = stopped;
    applyParams(s);
}

bool NavCrowd::stopped(NavAgentId id) const {
    return slot(id).stopped;
}

Vec3 NavCrowd::velocity(NavAgentId id) const {
    const Slot& s = slot(id);
    if (s.crowdIndex < 0) return Vec3{0.0f};
    return vec(crowd_->getAgent(s.crowdIndex)->vel);
}

void NavCrowd::setVelocity(NavAgentId id, Vec3 velocity) {
    Slot& s = slot(id);
    if (s.crowdIndex < 0) return;
    dtCrowdAgent* ag = crowd_->getEditableAgent(s.crowdIndex);
    // Halting an agent at rest (every frame, say) changes nothing.
    if (velocity == Vec3{0.0f} && nav_detail::isZero(ag->vel) && nav_detail::isZero(ag->nvel) &&
        nav_detail::isZero(ag->dvel))
        return;
    wake(s);
    dtVcopy(ag->vel, &velocity.x);
    if (velocity == Vec3{0.0f}) {
        dtVset(ag->nvel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
    }
}

bool NavCrowd::warp(NavAgentId id, Vec3 position) {
    Slot& s = slot(id);
    Vec3 onMesh;
    if (!mesh_->nearestPoint(position, onMesh)) return false;
    s.position = onMesh;
    if (s.crowdIndex < 0) return true;
    crowd_->removeAgent(s.crowdIndex);
    s.crowdIndex = -1;
    return join(s);
}

Vec3 NavCrowd::position(NavAgentId id) const {
    const Slot& s = slot(id);
    return s.crowdIndex >= 0 ? vec(crowd_->getAgent(s.crowdIndex)->npos) : s.position;
}

float NavCrowd::yaw(NavAgentId id) const {
    return slot(id).yaw;
}
void NavCrowd::setYaw(NavAgentId id, float degrees) {
    slot(id).yaw = wrapDegrees(degrees);
}

const NavAgentParams& NavCrowd::params(NavAgentId id) const {
    return slot(id).params;
}

void NavCrowd::setParams(NavAgentId id, const NavAgentParams& params) {
    Slot& s = slot(id);
    s.params = params;
    if (params.radius > maxAgentRadius_) {
        log::warn("navigation agent radius {} is above the crowd's limit of {}; using {}",
                  params.radius, maxAgentRadius_, maxAgentRadius_);
        s.params.radius = maxAgentRadius_;
    }
    applyParams(s);
}

void NavCrowd::setSpeed(NavAgentId id, float speed) {
    Slot& s = slot(id);
    s.params.speed = speed;
    applyParams(s);
}

void NavCrowd::setAcceleration(NavAgentId id, float acceleration) {
    Slot& s = slot(id);
    s.params.acceleration = acceleration;
    applyParams(s);
}

void NavCrowd::setAngularSpeed(NavAgentId id, float degreesPerSecond) {
    slot(id).params.angularSpeed = degreesPerSecond;
}

void NavCrowd::setStoppingDistance(NavAgentId id, float distance) {
    slot(id).params.stoppingDistance = distance;
}

}  // namespace hs
