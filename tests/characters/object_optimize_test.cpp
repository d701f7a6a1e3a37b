/*
 * Checks a zone that swaps the outside objects for the inside ones while the player is in it, and
 * that sets the terrain's tree distance to 0 inside and to 150 on leaving. The tests call the
 * trigger helpers directly instead of moving the player into the zone. Results are read back from
 * the scene through active() and from the shared terrain.
 */
#include <gtest/gtest.h>

#include "tests/characters/death_scene_fixture.h"
#include "tests/support/game_triggers.h"

namespace hs::test {
namespace {

TEST_F(DeathSceneTest, finds_the_scenes_terrain_at_start) {
    EXPECT_EQ(zone->_terrain.get(), terrain);
}

TEST_F(DeathSceneTest, staying_inside_shows_the_inside_and_hides_the_outside) {
    stayTrigger(*zone, *body);
    EXPECT_FALSE(active("/Yard"));
    EXPECT_TRUE(active("/Kitchen"));
    EXPECT_TRUE(active("/Cellar"));
    EXPECT_EQ(terrain->treeDistance, 0.0f);
}

TEST_F(DeathSceneTest, the_zone_keeps_its_inside_state_while_the_player_stays) {
    stayTrigger(*zone, *body);
    obj("/Yard")->setActive(true);  // something else showed it
    // The second stay has to hide the yard again, so the zone must apply its state on later stays
    // and not just on the first.
    stayTrigger(*zone, *body);
    EXPECT_FALSE(active("/Yard"));
}

TEST_F(DeathSceneTest, leaving_restores_the_outside) {
    enterTrigger(*zone, *body);
    stayTrigger(*zone, *body);
    exitTrigger(*zone, *body);
    EXPECT_TRUE(active("/Yard"));
    EXPECT_FALSE(active("/Kitchen"));
    EXPECT_FALSE(active("/Cellar"));
    EXPECT_EQ(terrain->treeDistance, 150.0f);
}

TEST_F(DeathSceneTest, the_zone_answers_player1_only) {
    stayTrigger(*zone, *player);
    EXPECT_TRUE(active("/Yard"));
    EXPECT_FALSE(active("/Kitchen"));
    // Body goes in first, so that the exit sent with the other collider has an inside state it
    // could wrongly undo.
    stayTrigger(*zone, *body);
    exitTrigger(*zone, *player);
    EXPECT_FALSE(active("/Yard")) << "leaving with the other collider changes nothing";
}

TEST_F(DeathSceneTest, a_zone_without_its_terrain_flag_leaves_the_trees_alone) {
    auto* plain = at<ObjectOptimize>("/PlainZone");
    stayTrigger(*plain, *body);
    EXPECT_FALSE(active("/Yard"));
    // 77 is neither 0 nor 150, so a write of either value by this zone would show.
    EXPECT_EQ(terrain->treeDistance, 77.0f);
    exitTrigger(*plain, *body);
    EXPECT_TRUE(active("/Yard"));
    EXPECT_EQ(terrain->treeDistance, 77.0f);
    plain->trigDeath();
    EXPECT_EQ(terrain->treeDistance, 77.0f);
}

}  // namespace
}  // namespace hs::test
