#include "platform/core/component.h"

#include "platform/core/object.h"
#include "platform/core/world.h"

namespace hs {

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && created_ && !destroying_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!created_ || !object_->activeInHierarchy()) return;
    if (on) world().enableComponent(this);
    else world().disableComponent(this);
}

RoutineId Component::startRoutine(Routine r) {
    if (destroying_ || !object_->activeInHierarchy()) return {};  // the frame is freed with r
    World& w = world();
    return w.routines().start(this, std::move(r), w.time(), w.frameCount());
}

bool Component::startRoutine(std::string_view name) {
    const RoutineInfo* info = classInfo().routine(name);
    if (!info) return false;
    if (destroying_ || !object_->activeInHierarchy()) return true;
    startRoutine(info->make(this));
    return true;
}

void Component::stopRoutine(RoutineId id) { world().routines().stop(id); }

void Component::stopAllRoutines() { world().routines().stopOwnedBy(this); }

}  // namespace hs
