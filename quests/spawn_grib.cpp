/*
 * Fills the level once at start: every object tagged kPointTag gets one draw, which places at most
 * one item at its position.
 */
#include "quests/spawn_grib.h"

#include "platform/math/random.h"

namespace hs {

void spawnGrib::describe(ClassBuilder<spawnGrib>& c) {
    c.field("potatoes", &spawnGrib::potatoes).field("sosiski", &spawnGrib::sosiski).field("waypoints", &spawnGrib::waypoints);
}

void spawnGrib::start() {
    std::vector<Object*> found;
    world().findAllWithTag(kPointTag, found);
    waypoints.clear();
    for (Object* o : found) waypoints.emplace_back(o);
    for (const Handle<Object>& p : waypoints) {
        // The draw runs from 0 to 9: 0 to 3 places potatoes, 5 to 7 sosiski, and 4, 8 or 9 leaves
        // the point empty.
        const int r = rng().range(0, 10);
        const Vec3 at = p->transform().position();
        if (r <= 3) {
            if (potatoes) world().instantiate(*potatoes, at, Quat(1.0f, 0.0f, 0.0f, 0.0f));
        } else if (r >= 5 && r <= 7) {
            if (sosiski) world().instantiate(*sosiski, at, transform().rotation());
        }
    }
}

}  // namespace hs
