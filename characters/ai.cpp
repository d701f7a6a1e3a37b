#include "characters/ai.h"

namespace hs {

void AI::describe(ClassBuilder<AI>& c) {
    c.field("nav", &AI::nav);
}

void AI::start() {
    nav = object().getComponent<NavMeshAgent>();
}

}  // namespace hs
