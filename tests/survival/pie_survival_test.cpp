// Pie survival played headless in its own scene: snowmen come at the waypoints as their limit
// grows, pies are picked up by standing by them and thrown at the snowmen, and a catch ends the
// run on the death panel that keeps the best score.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <set>
#include <vector>

#include "characters/ai.h"
#include "characters/ghost.h"
#include "characters/ghost_trig.h"
#include "platform/anim/animator.h"
#include "core/saved_keys.h"
#include "platform/core/destroy_after.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"
#include "platform/ui/ui_rect.h"
#include "platform/world3d/colliders.h"
#include "platform/world3d/nav_agent.h"
#include "survival/add_pirog_surv.h"
#include "survival/death_surv_manager.h"
#include "survival/hp_snowman.h"
#include "survival/pirog_drop.h"
#include "survival/swan_survival.h"
#include "tests/support/case_name.h"
#include "tests/support/game_world.h"
#include "tests/support/ui_taps.h"

namespace hs::test {
namespace {

int framesOf(double seconds) {
    return static_cast<int>(seconds * 60.0 + 0.5);
}

class PieSurvival : public GameWorld {
  protected:
    /// Loads the mode with the chaser limit it starts from (before its first frame).
    void start(int maxCount) {
        const Status s = loadScene("3");
        ASSERT_TRUE(s) << s.message();
        ASSERT_EQ(world.sceneName(), "survival_pie");
        swanSurvival::instance->maxCount = maxCount;
        runFrames(1);
        started = world.time();
    }
    double started = 0.0;  // when the mode's routines began
    std::vector<HP_SNOWMAN*> snowmen() const {
        std::vector<HP_SNOWMAN*> out;
        world.findObjectsOfType(out);
        return out;
    }
    /// Every chaser of the mode, snowmen and the rare ghosts, by the object that came at a
    /// waypoint (a ghost's home stays where it appeared).
    std::vector<const Object*> chasers() const {
        std::vector<const Object*> out;
        for (const HP_SNOWMAN* s : snowmen()) out.push_back(&s->object());
        std::vector<Ghost*> ghosts;
        world.findObjectsOfType(ghosts);
        for (const Ghost* g : ghosts) out.push_back(&g->object());
        return out;
    }
    bool nearWaypoint(Vec3 p) const {
        for (const Handle<Object>& w : swanSurvival::instance->waypoint)
            if (glm::distance(w->transform().position(), p) < 0.5f) return true;
        return false;
    }
    bool shown(const char* path) const { return obj(path)->activeInHierarchy(); }
    std::string text(const char* path) const { return at<Text>(path)->text; }
    void placePlayer(Vec3 p) {
        obj("/Player")->transform().setPosition(p);
        runFrames(1);
    }
    /// A snowman of the mode's own kind, placed by hand and counted as the spawner would.
    HP_SNOWMAN* snowmanAt(Vec3 p) {
        ++swanSurvival::instance->count;
        Object* o = world.instantiate(*swanSurvival::instance->zhura, p, Quat(1, 0, 0, 0));
        return o->getComponent<HP_SNOWMAN>();
    }
    /// A thrown pie falling onto the snowman from just above it.
    Object* pieOnto(const HP_SNOWMAN& s) {
        Object* pie = world.instantiate(*at<PirogDrop>("/Player/CameraTarget")->bullet,
                                        s.object().transform().position() + Vec3(0, 2.5f, 0), Quat(1, 0, 0, 0));
        // Until it has struck (or fallen past), and a frame more.
        const int hpBefore = s.hp;
        for (int i = 0; i < 60 && s.hp == hpBefore; ++i) runFrames(1);
        runFrames(1);
        return pie;
    }
};

struct LimitCase {
    int start;
    friend std::ostream& operator<<(std::ostream& o, const LimitCase& c) { return o << "from " << c.start; }
};

class ChaserLimit : public PieSurvival, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(ChaserLimit, grows_every_ten_seconds_and_snowmen_come_only_at_waypoints_within_it) {
    const int from = GetParam().start;
    start(from);
    // Out of everyone's way, so nobody is caught while we count.
    placePlayer(Vec3(24.0f, 0.0f, -24.0f));
    std::set<const Object*> seen;
    int mostAlive = 0;
    for (int frame = 1; frame < framesOf(36); ++frame) {
        runFrames(1);
        const double t = world.time() - started;
        const int limit = swanSurvival::instance->maxCount;
        ASSERT_EQ(limit, from + static_cast<int>(t / 10.0 + 1e-4)) << "at " << t << " s";
        const std::vector<const Object*> alive = chasers();
        ASSERT_LE(static_cast<int>(alive.size()), limit) << "at " << t << " s";
        mostAlive = std::max(mostAlive, static_cast<int>(alive.size()));
        for (const Object* s : alive)
            if (seen.insert(s).second) {
                EXPECT_TRUE(nearWaypoint(s->transform().position())) << "new chaser at " << t << " s";
            }
        if (from == 0 && t < 10.0) {
            ASSERT_TRUE(alive.empty()) << "none before the limit first grows";
        }
    }
    // The pass at 35 s fills the limit reached at 30 s.
    EXPECT_EQ(mostAlive, from + 3);
    EXPECT_EQ(swanSurvival::instance->count, from + 3);
}

INSTANTIATE_TEST_SUITE_P(Starts, ChaserLimit, ::testing::Values(LimitCase{0}, LimitCase{2}), CaseName());

TEST_F(PieSurvival, a_pie_is_carried_after_six_seconds_beside_it_and_stepping_away_refills_its_ring) {
    start(0);
    const int onGround = swanSurvival::instance->countP;
    ASSERT_GT(onGround, 0);
    EXPECT_FALSE(shown("/Canvas/Hud/Throw")) << "nothing to throw yet";
    EXPECT_FALSE(shown("/Player/CameraTarget/HandPie"));
    std::vector<AddPirogSurv*> pies;
    world.findObjectsOfType(pies);
    ASSERT_FALSE(pies.empty());
    AddPirogSurv* pie = pies.front();
    Object* pieObject = &pie->object();
    const Vec3 spot = pieObject->transform().position();

    // Six seconds beside it: carried.
    placePlayer(spot);
    runFrames(framesOf(5.7));
    EXPECT_EQ(deathSurvManager::instance->pirogCount, 0) << "not quite yet";
    EXPECT_TRUE(pie->uiTimer->activeSelf());
    runFrames(framesOf(0.5));
    EXPECT_EQ(deathSurvManager::instance->pirogCount, 1);
    EXPECT_EQ(text("/Canvas/Hud/Pies"), "1");
    EXPECT_TRUE(shown("/Canvas/Hud/Throw"));
    EXPECT_TRUE(shown("/Player/CameraTarget/HandPie"));
    EXPECT_EQ(swanSurvival::instance->countP, onGround - 1);
    std::vector<AddPirogSurv*> left;
    world.findObjectsOfType(left);
    EXPECT_EQ(std::count(left.begin(), left.end(), pie), 0) << "the pie left the ground";
    (void)pieObject;

    // Four seconds beside another, then away: its ring is full again, less the one step that
    // was already under way, and the pie stays.
    ASSERT_FALSE(left.empty());
    AddPirogSurv* other = left.front();
    const Vec3 otherSpot = other->object().transform().position();
    placePlayer(otherSpot);
    runFrames(framesOf(4));
    EXPECT_LT(other->img_timer->fillAmount(), 0.5f);
    placePlayer(otherSpot + Vec3(0, 0, 6));
    EXPECT_FLOAT_EQ(other->img_timer->fillAmount(), 1.0f);
    EXPECT_FALSE(other->uiTimer->activeSelf());
    runFrames(framesOf(0.5));
    EXPECT_NEAR(other->img_timer->fillAmount(), 1.0f - other->speed, 1e-6f);
    runFrames(framesOf(1));
    EXPECT_NEAR(other->img_timer->fillAmount(), 1.0f - other->speed, 1e-6f) << "and then it stops";
    EXPECT_EQ(deathSurvManager::instance->pirogCount, 1);

    // Thrown by the button; the last one thrown hides the button and the hand pie.
    at<Button>("/Canvas/Hud/Throw")->click();
    runFrames(1);
    EXPECT_EQ(deathSurvManager::instance->pirogCount, 0);
    EXPECT_NE(obj("/pie(Clone)"), nullptr);
    EXPECT_FALSE(shown("/Canvas/Hud/Throw"));
    EXPECT_FALSE(shown("/Player/CameraTarget/HandPie"));
}

TEST_F(PieSurvival, three_pies_kill_a_snowman_which_scores_pays_once_and_is_gone_five_seconds_later) {
    start(0);
    placePlayer(Vec3(24.0f, 0.0f, -24.0f));
    HP_SNOWMAN* s = snowmanAt(Vec3(0.0f, 0.0f, 0.0f));
    Object* man = &s->object();
    man->getComponent<NavMeshAgent>()->speed = 0.0f;  // it stands still to be aimed at
    runFrames(framesOf(3.2));  // past its harmless start, when pies can reach it
    const int countBefore = swanSurvival::instance->count;

    Object* first = pieOnto(*s);

    Object* second = pieOnto(*s);
    EXPECT_EQ(s->hp, 1);
    EXPECT_EQ(obj("/pie(Clone)"), first) << "pies that leave it standing stay";
    (void)second;
    EXPECT_FALSE(man->getComponent<NavMeshAgent>()->isStopped());

    pieOnto(*s);
    EXPECT_LE(s->hp, 0);
    EXPECT_TRUE(man->getComponent<NavMeshAgent>()->isStopped());
    EXPECT_FALSE(man->getComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(s->anim->isPlaying("death"));
    EXPECT_EQ(swanSurvival::instance->schet, 1);
    EXPECT_EQ(deathSurvManager::instance->schet, 1);
    EXPECT_EQ(text("/Canvas/Hud/Score"), "1");
    EXPECT_EQ(swanSurvival::instance->count, countBefore - 1) << "its place is free";
    EXPECT_EQ(store->getInt(keys::kMoney, 0), 5) << "paid and stored at once";

    // Another pie while it lies dying pays nothing more.
    runFrames(30);
    world.instantiate(*at<PirogDrop>("/Player/CameraTarget")->bullet, man->transform().position() + Vec3(0, 2.2f, 0),
                      Quat(1, 0, 0, 0));
    runFrames(30);
    EXPECT_EQ(store->getInt(keys::kMoney, 0), 5);
    EXPECT_EQ(swanSurvival::instance->schet, 1);

    runFrames(framesOf(5.0 - 0.3) - 60);
    std::vector<HP_SNOWMAN*> alive = snowmen();
    EXPECT_EQ(std::count(alive.begin(), alive.end(), s), 1) << "still lying there";
    runFrames(framesOf(0.6));
    alive = snowmen();
    EXPECT_EQ(std::count(alive.begin(), alive.end(), s), 0);
}

TEST_F(PieSurvival, a_new_snowman_is_harmless_for_three_seconds_then_a_catch_shows_the_death_panel) {
    store->setInt(keys::kSurv, 0);
    start(0);
    swanSurvival::instance->schet = 2;
    deathSurvManager::instance->schet = 2;
    const Vec3 p = obj("/Player")->transform().position();
    snowmanAt(p);
    runFrames(framesOf(2.8));
    EXPECT_FALSE(shown("/DeathPanel"));
    EXPECT_TRUE(shown("/Canvas/Hud"));
    runFrames(framesOf(0.5));
    ASSERT_TRUE(shown("/DeathPanel"));
    EXPECT_FALSE(shown("/Canvas/Hud"));
    EXPECT_EQ(text("/DeathPanel/Score"), "2");
    EXPECT_EQ(text("/DeathPanel/Best"), "2");
    EXPECT_EQ(store->getInt(keys::kSurv, 0), 2);

    at<Button>("/DeathPanel/Restart")->click();
    runFrames(1);
    EXPECT_EQ(world.sceneName(), "survival_pie");
    EXPECT_EQ(deathSurvManager::instance->schet, 0) << "a fresh run";
    obj("/DeathPanel")->setActive(true);
    at<Button>("/DeathPanel/Menu")->click();
    runFrames(1);
    EXPECT_EQ(world.sceneName(), "menu");
}

// A fallen snowman and the pies thrown at it are kept and come back as the next ones: the next
// snowman is that one again, as a fresh one would be (all its hit points, harmless for three
// seconds, hunting), and the pie flies and strikes as a fresh one would.
TEST_F(PieSurvival, a_snowman_and_a_pie_made_again_from_fallen_ones_live_as_fresh_ones) {
    start(0);
    placePlayer(Vec3(24.0f, 0.0f, -24.0f));
    HP_SNOWMAN* first = snowmanAt(Vec3(0.0f, 0.0f, 0.0f));
    Object* man = &first->object();
    man->getComponent<NavMeshAgent>()->speed = 0.0f;
    runFrames(framesOf(3.2));
    first->hp = 1;
    Object* pie = pieOnto(*first);
    ASSERT_TRUE(first->dead);
    runFrames(1);

    // The pie that felled it is thrown again.
    deathSurvManager::instance->pirogCount = 1;
    at<PirogDrop>("/Player/CameraTarget")->drop();
    EXPECT_EQ(obj("/pie(Clone)"), pie) << "the same pie, kept";
    auto* body = pie->getComponent<Rigidbody>();
    runFrames(3);
    EXPECT_GT(glm::length(body->velocity()), 5.0f) << "it flies";

    runFrames(framesOf(5.0));
    const std::vector<HP_SNOWMAN*> standing = snowmen();
    ASSERT_EQ(std::count(standing.begin(), standing.end(), first), 0) << "the fallen snowman is gone";
    HP_SNOWMAN* again = snowmanAt(Vec3(-10.0f, 0.0f, 10.0f));
    ASSERT_EQ(&again->object(), man) << "the same snowman, kept";
    EXPECT_EQ(again->hp, swanSurvival::instance->zhura->getComponent<HP_SNOWMAN>()->hp);
    EXPECT_FALSE(again->dead);
    EXPECT_FALSE(man->getComponent<BoxCollider>()->enabled()) << "harmless at first";
    EXPECT_FALSE(man->getComponent<NavMeshAgent>()->isStopped());
    EXPECT_GT(man->getComponent<NavMeshAgent>()->speed, 0.0f);
    EXPECT_TRUE(man->getComponent<AI>()->enabled());
    EXPECT_FALSE(again->anim->isPlaying("death"));

    // Its hunt, with the player a few steps off: it closes in but cannot kill for three seconds.
    placePlayer(Vec3(-10.0f, 0.0f, 17.0f));
    const float away = glm::distance(man->transform().position(), obj("/Player")->transform().position());
    runFrames(framesOf(2.7));
    EXPECT_LT(glm::distance(man->transform().position(), obj("/Player")->transform().position()), away - 3.0f);
    EXPECT_FALSE(shown("/DeathPanel"));

    // The kept pie, its time up, comes back once more and strikes.
    runFrames(framesOf(3.0));
    EXPECT_EQ(obj("/pie(Clone)"), nullptr);
    man->getComponent<NavMeshAgent>()->speed = 0.0f;
    const int hp = again->hp;
    EXPECT_EQ(pieOnto(*again), pie);
    EXPECT_EQ(again->hp, hp - 1);
}

struct BestCase {
    int saved, score, kept;
    friend std::ostream& operator<<(std::ostream& o, const BestCase& c) {
        return o << "saved " << c.saved << " scored " << c.score;
    }
};

class PieBest : public PieSurvival, public ::testing::WithParamInterface<BestCase> {};

TEST_P(PieBest, is_saved_only_when_beaten) {
    const BestCase& c = GetParam();
    store->setInt(keys::kSurv, c.saved);
    start(0);
    deathSurvManager::instance->schet = c.score;
    obj("/DeathPanel")->setActive(true);
    EXPECT_EQ(store->getInt(keys::kSurv, 0), c.kept);
    EXPECT_EQ(text("/DeathPanel/Best"), std::to_string(c.kept));
    EXPECT_EQ(text("/DeathPanel/Score"), std::to_string(c.score));
}

INSTANTIATE_TEST_SUITE_P(Scores, PieBest,
                         ::testing::Values(BestCase{5, 4, 5}, BestCase{5, 5, 5}, BestCase{5, 6, 6}, BestCase{0, 0, 0}),
                         CaseName());

}  // namespace
}  // namespace hs::test

namespace hs::test {
namespace {

size_t treeSize(const Object& o) {
    size_t n = 1;
    for (const Object* c : o.children()) n += treeSize(*c);
    return n;
}

// Ten minutes of a player who walks to a pie, picks it up and throws it as soon as it is carried,
// while every twenty seconds a snowman is brought down: thrown pies go when their time is up and
// fallen snowmen five seconds after their fall, so what remains is what the limits allow. Looked
// at every two minutes: the arena itself neither grows nor shrinks, the copies in play are what
// the limits allow, and the copies kept for reuse do not pile up.
TEST_F(PieSurvival, ten_minutes_of_throwing_leave_only_what_the_limits_allow) {
    start(1);
    const PirogDrop& drop = *at<PirogDrop>("/Player/CameraTarget");
    const int lifetime = static_cast<int>(drop.bullet->getComponent<DestroyAfter>()->seconds);
    struct Tally {
        size_t arena = 0, copies = 0;
    };
    auto tally = [&] {
        Tally t;
        for (const Object* r : world.roots())
            (r->name().ends_with("(Clone)") ? t.copies : t.arena) += treeSize(*r);
        return t;
    };
    const size_t arena = tally().arena;
    const size_t snowman = treeSize(*swanSurvival::instance->zhura);
    size_t firstKept = 0;
    int thrown = 0, felled = 0;
    auto look = [&](int second) {
        SCOPED_TRACE(testing::Message() << "at " << second << " s");
        int inFlight = 0;
        for (const Object* o : world.roots())
            if (o->name() == "pie(Clone)") ++inFlight;
        EXPECT_LE(inFlight, lifetime + 1 + 1) << "thrown pies are gone after their time";
        int standing = 0, lying = 0;
        for (const HP_SNOWMAN* s : snowmen()) (s->hp > 0 ? standing : lying) += 1;
        std::vector<GhostTrig*> ghosts;
        world.findObjectsOfType(ghosts);
        standing += static_cast<int>(ghosts.size());
        EXPECT_LE(lying, 1) << "fallen snowmen are removed";
        EXPECT_EQ(standing, swanSurvival::instance->count) << "every place taken is a snowman standing";
        EXPECT_LE(standing, swanSurvival::instance->maxCount);
        std::vector<AddPirogSurv*> pies;
        world.findObjectsOfType(pies);
        EXPECT_LE(static_cast<int>(pies.size()), swanSurvival::instance->maxCountP);
        EXPECT_EQ(static_cast<int>(pies.size()), swanSurvival::instance->countP);
        const Tally t = tally();
        EXPECT_EQ(t.arena, arena) << "the arena itself";
        // What the world holds beyond the scene: the templates and the copies kept for reuse,
        // which the next snowmen and pies take up again.
        const size_t kept = world.objectCount() - t.arena - t.copies;
        if (firstKept == 0) firstKept = kept;
        EXPECT_LE(kept, firstKept + 2 * snowman) << "kept copies do not pile up";
    };
    for (int second = 1; second <= 600; ++second) {
        // The player here is never caught, so the run goes on for the whole ten minutes.
        for (HP_SNOWMAN* s : snowmen()) s->object().getComponent<AI>()->notDeath = true;
        std::vector<AddPirogSurv*> pies;
        world.findObjectsOfType(pies);
        if (second % 7 == 1 && !pies.empty()) placePlayer(pies.front()->object().transform().position());
        if (deathSurvManager::instance->pirogCount > 0) {
            at<Button>("/Canvas/Hud/Throw")->click();
            ++thrown;
        }
        if (second % 20 == 0) {
            for (HP_SNOWMAN* s : snowmen()) {
                if (s->hp <= 0) continue;
                s->hp = 1;
                world.instantiate(*drop.bullet, s->object().transform().position() + Vec3(0, 1.0f, 0),
                                  Quat(1, 0, 0, 0));
                ++felled;
                break;
            }
        }
        runFrames(60);
        if (second % 120 == 0) look(second);
    }
    ASSERT_GT(thrown, 10);
    ASSERT_GT(felled, 10);
}

}  // namespace
}  // namespace hs::test

namespace hs::test {
namespace {

// A whole pie run by touch alone: the survival screen's button, a walk out to the yard's far
// waypoint to wait there for the snowmen, the catch, the death panel and its menu button.
TEST_F(PieSurvival, a_run_by_touch_from_the_choice_to_the_panel_and_back_to_the_menu) {
    const Status s = loadScene("2");
    ASSERT_TRUE(s) << s.message();
    runFrames(2);
    // A finger's tap on a control, then a frame for what it loads to settle.
    auto tap = [&](const char* path) {
        ASSERT_TRUE(test::tap(world, path)) << path;
        runFrames(1);
    };
    tap("/Canvas/Pies");
    ASSERT_EQ(world.sceneName(), "survival_pie");
    runFrames(2);
    const Rect stick = at<UIRect>("/Canvas/Hud/Controls/MoveStick")->screenRect();
    const Vec2 forward = stick.center() + Vec2(0.0f, stick.size().y * 0.4f);
    world.input().queueTouch(1, TouchPhase::Began, forward);
    for (int i = 0; i < 600 && obj("/Player")->transform().position().z < 17.5f; ++i) runFrames(1);
    world.input().queueTouch(1, TouchPhase::Ended, forward);
    for (int i = 0; i < 600 && !shown("/DeathPanel"); ++i) runFrames(framesOf(1));
    ASSERT_TRUE(shown("/DeathPanel")) << "a snowman came by";
    EXPECT_EQ(text("/DeathPanel/Score"), "0");
    tap("/DeathPanel/Menu");
    EXPECT_EQ(world.sceneName(), "menu");
}

}  // namespace
}  // namespace hs::test

namespace hs::test {
namespace {

// The arena's chasers hunt: a snowman set down across the yard comes for the player on the
// navigation mesh, and the rare chaser, the ghost, flies at them and frightens them into the
// death panel, or falls to one pie and counts as a kill.
class PieHunters : public PieSurvival {
  protected:
    Object* ghostAt(Vec3 p) {
        ++swanSurvival::instance->count;
        return world.instantiate(*swanSurvival::instance->gena, p, Quat(1, 0, 0, 0));
    }
    float playerDistance(const Object& o) const {
        return glm::distance(o.transform().position(), obj("/Player")->transform().position());
    }
};

TEST_F(PieHunters, a_snowman_across_the_yard_comes_for_the_player_and_catches_them) {
    start(0);
    placePlayer(Vec3(20.0f, 0.0f, 20.0f));
    HP_SNOWMAN* s = snowmanAt(Vec3(-20.0f, 0.0f, -20.0f));
    AI* ai = s->object().getComponent<AI>();
    const float away = playerDistance(s->object());
    runFrames(framesOf(1.2));
    EXPECT_FALSE(ai->patrool) << "a reachable player is hunted";
    runFrames(framesOf(4.0));
    EXPECT_LT(playerDistance(s->object()), away - 12.0f) << "it closes in";
    for (int i = 0; i < 30 && !shown("/DeathPanel"); ++i) runFrames(framesOf(1));
    EXPECT_TRUE(shown("/DeathPanel")) << "and runs the player down";
}

TEST_F(PieHunters, the_ghost_flies_at_the_player_takes_the_controls_and_shows_the_panel) {
    store->setInt(keys::kSurv, 0);
    start(0);
    deathSurvManager::instance->schet = 1;
    placePlayer(Vec3(20.0f, 0.0f, 20.0f));
    Object* ghost = ghostAt(Vec3(8.0f, 0.0f, 8.0f));
    ASSERT_NE(ghost, nullptr);
    GhostTrig* body = ghost->findChild("Body")->getComponent<GhostTrig>();
    ASSERT_NE(body, nullptr);
    runFrames(1);
    EXPECT_EQ(body->player.get(), obj("/Canvas/Hud/Controls")) << "the arena's controls, not the player";
    int frames = 0;
    while (frames < framesOf(30) && obj("/Canvas/Hud/Controls")->activeSelf()) {
        runFrames(1);
        ++frames;
    }
    ASSERT_FALSE(obj("/Canvas/Hud/Controls")->activeSelf()) << "the ghost never reached the player";
    EXPECT_TRUE(shown("/Fright/Face"));
    runFrames(framesOf(1.1));
    EXPECT_FALSE(shown("/Fright/Face"));
    EXPECT_FALSE(shown("/DeathPanel"));
    runFrames(framesOf(2.0));
    ASSERT_TRUE(shown("/DeathPanel"));
    EXPECT_EQ(text("/DeathPanel/Score"), "1");
    EXPECT_EQ(store->getInt(keys::kSurv, 0), 1);
    // It keeps looping through the caught player, who is not frightened again over the panel.
    for (int f = 0; f < framesOf(6); ++f) {
        runFrames(1);
        ASSERT_FALSE(shown("/Fright/Face")) << "at frame " << f;
    }
}

TEST_F(PieHunters, one_pie_brings_the_ghost_down_as_a_kill_for_the_panel_only_and_frees_its_place) {
    start(0);
    placePlayer(Vec3(24.0f, 0.0f, -24.0f));
    Object* ghost = ghostAt(Vec3(-20.0f, 0.0f, 20.0f));
    Ghost* home = ghost->getComponent<Ghost>();
    home->attackRadius = 1.0f;  // it keeps circling home while the pie is dropped on it
    runFrames(1);
    Object* body = ghost->findChild("Body");
    const int places = swanSurvival::instance->count;
    world.instantiate(*at<PirogDrop>("/Player/CameraTarget")->bullet, body->transform().position(),
                      Quat(1, 0, 0, 0));
    runFrames(framesOf(1.3));
    EXPECT_TRUE(body->getComponent<Animator>()->isPlaying("rotate"));
    EXPECT_EQ(deathSurvManager::instance->schet, 0) << "not before it has faded";
    runFrames(framesOf(0.4));
    EXPECT_EQ(deathSurvManager::instance->schet, 1);
    EXPECT_EQ(text("/Canvas/Hud/Score"), "1");
    EXPECT_EQ(swanSurvival::instance->schet, 0) << "a ghost counts on the panel's score only";
    EXPECT_EQ(swanSurvival::instance->count, places - 1);
    runFrames(2);
    std::vector<Ghost*> ghosts;
    world.findObjectsOfType(ghosts);
    EXPECT_TRUE(ghosts.empty()) << "its home goes with its body";
    std::vector<GhostTrig*> bodies;
    world.findObjectsOfType(bodies);
    EXPECT_TRUE(bodies.empty());

    // Kept whole, it is the next ghost, flying about its new home as the first did.
    Object* again = ghostAt(Vec3(10.0f, 0.0f, 10.0f));
    EXPECT_EQ(again, ghost);
    Object* newBody = again->findChild("Body");
    ASSERT_NE(newBody, nullptr);
    const Vec3 from = newBody->transform().position();
    runFrames(framesOf(1.0));
    EXPECT_GT(glm::distance(newBody->transform().position(), from), 1.0f);
    EXPECT_LT(glm::distance(newBody->transform().position(), again->transform().position()), 10.0f);
}

}  // namespace
}  // namespace hs::test
