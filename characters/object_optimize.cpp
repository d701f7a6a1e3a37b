/*
 * Switches two sets of objects and the terrain's tree distance between an inside and an outside
 * state. Neither state is remembered: inside() and trigDeath() write all their values afresh, so
 * repeated calls end in the same result.
 */
#include "characters/object_optimize.h"

#include "core/player_tags.h"
#include "platform/world3d/colliders.h"

namespace hs {

void ObjectOptimize::describe(ClassBuilder<ObjectOptimize>& c) {
    c.field("objFalse", &ObjectOptimize::objFalse)
        .field("objTrue", &ObjectOptimize::objTrue)
        .field("bterr", &ObjectOptimize::bterr)
        .field("_terrain", &ObjectOptimize::_terrain)
        .op("trigDeath", &ObjectOptimize::trigDeath);
}

void ObjectOptimize::start() {
    _terrain = world().findObjectOfType<Terrain>();
}

void ObjectOptimize::onTriggerStay(Collider& other) {
    // Every physics step while inside: the zone's objects may have been switched by others.
    if (other.object().compareTag(kPlayer1Tag)) inside();
}

void ObjectOptimize::onTriggerExit(Collider& other) {
    if (other.object().compareTag(kPlayer1Tag)) trigDeath();
}

void ObjectOptimize::inside() {
    for (const Handle<Object>& o : objFalse)
        if (o) o->setActive(false);
    for (const Handle<Object>& o : objTrue)
        if (o) o->setActive(true);
    // Without bterr, or with no terrain found in start(), the tree distance is left alone.
    if (bterr && _terrain) _terrain->treeDistance = 0.0f;
}

void ObjectOptimize::trigDeath() {
    for (const Handle<Object>& o : objFalse)
        if (o) o->setActive(true);
    for (const Handle<Object>& o : objTrue)
        if (o) o->setActive(false);
    // Goes back to the fixed kTreesOutside, not to the distance the terrain had before the player
    // came in.
    if (bterr && _terrain) _terrain->treeDistance = kTreesOutside;
}

}  // namespace hs
