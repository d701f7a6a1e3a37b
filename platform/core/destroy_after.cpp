#include "platform/core/destroy_after.h"

namespace hs {

void DestroyAfter::describe(ClassBuilder<DestroyAfter>& c) {
    c.field("seconds", &DestroyAfter::seconds);
}

void DestroyAfter::onEnable() {
    // Disabling the component leaves its routine running: enabled again, the count starts over.
    stopRoutine(run_);
    run_ = startRoutine(lifetime());
}

Routine DestroyAfter::lifetime() {
    co_await waitSeconds(seconds);
    world().destroy(&object());
}

}  // namespace hs
