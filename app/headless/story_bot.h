#pragma once
// The autoplay player of the story: it plays as a person would, through input events only (the
// W/S keys to walk, the mouse dragged over the look panel to turn, taps on the on-screen buttons),
// and looks at the scene only to decide where to go. It follows the offered quest's waypoint
// along a navigation-mesh path, walks into the start, plays the quest (wipes the spots, paints
// the patches, hits the targets, taps the bar, runs the checkpoints, waits), goes on to the next,
// keeps clear of a hunting chaser on the way, and after a whole pass of the program walks to the
// end. A death or the end is followed by the death screen's or the result panel's button.
// Objects are found by class, tag and name, never by where they stand.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/navigation/nav_path.h"

namespace hs {

class QuestManager;

struct StoryBotReport {
    int questsFinished = 0;  // over every life
    int deaths = 0;
    int ends = 0;       // times the end was reached
    int restarts = 0;   // lives started again from the pause screen, stuck
    int bestLife = 0;   // most quests finished in one life
    bool goalReached = false;  // a whole pass of the program and then the end, in one life
    int traysPaid = 0;         // trays of pies baked and handed out
    double simulatedSeconds = 0.0;
    struct Finish {
        int quest;
        double at;  // simulated seconds since the bot began
    };
    std::vector<Finish> finishes;  // every quest won, in order (the end as quest -1)
};

class StoryBot {
  public:
    /// Runs one frame of `dt`; the soak measures frames through it. Default: `world.frame(dt)`.
    using FrameRunner = std::function<void(World&, float dt)>;

    StoryBot(World& world, float frameTime, FrameRunner runner = {});

    /// Plays the scene loaded in the world for at most `seconds` of game time. Stops at the goal
    /// (a pass of the program and the end in one life) unless `keepPlaying`, in which case it
    /// starts again after every death and end until the time is up.
    StoryBotReport play(double seconds, bool keepPlaying);

  private:
    // One frame; false once the life is over (death, end, new scene) or the time is up.
    bool tick();
    bool ticks(int n);
    bool lifeGoesOn() const;
    bool dead() const;
    bool ended() const;
    bool timeUp() const { return elapsed_ >= limit_; }

    Vec3 player() const;
    float yaw() const;
    void hold(Key k, bool down);
    bool tap(Object* control);
    // Drags over the look panel towards `degrees` (from +Z towards +X); four frames.
    bool turnBy(float degrees);
    bool turnTo(float degrees, int attempts = 3);
    bool face(Vec3 p, int attempts = 3);
    /// Walks along a navigation-mesh path until within `near` of `p`, re-planning when held up.
    /// False if the life ended or `seconds` passed; `until` ends the walk early when it holds.
    bool walkTo(Vec3 p, float near, float seconds, const std::function<bool()>& until = {});
    void plan(Vec3 to);
    bool stepBack();
    bool keepClear();

    void playLife();
    bool startOffered();
    bool playQuest(int quest);
    bool wipe(int quest);
    bool scrub();
    bool paint();
    bool shoot();
    bool tapBar();
    bool runCheckpoints();
    bool waitOut();
    bool walkToEnd();
    // One step of a tray of pies, taken after a quest is won while the household is calm: a
    // pick-up of the dough's materials or the potatoes, or the kneading, or the peeling, shaping,
    // baking and handing out. True when the step was done.
    bool kitchenStep();
    bool pickUp(const std::vector<int>& kinds);  // the nearest of these kinds
    // Walks beside a station or pick-up and looks at it until the look ray selects it.
    bool reach(Object& thing, Vec3 lookAt, const Vec3* standAt = nullptr);
    bool interactWith(Object& thing, Vec3 lookAt, const Vec3* standAt = nullptr);
    bool tapInteract();
    bool aimAt(Vec3 p);
    bool levelView();  // looks straight ahead again, after looking down at a pick-up
    void afterLife();
    void restartFromPause();

    int score() const;
    bool questRunning() const;
    // During a chore between quests: the bar has risen close to the hunt, time to go back to
    // the quests (a chore's walks and presses stop then).
    bool restless() const;

    World& world_;
    float dt_;
    FrameRunner runner_;
    double elapsed_ = 0.0;
    double limit_ = 0.0;
    bool keepPlaying_ = false;
    float yawGain_ = 1.0f;  // degrees of turn per pixel of drag, learned as it turns
    bool paidThisLife_ = false;
    bool chores_ = false;  // a chore between quests is under way
    float pitchGain_ = 1.0f;  // degrees of pitch per pixel of vertical drag, learned as it looks
    std::string code_;        // the lock's code, once read off the day's note
    bool doorwayKnown_ = false;
    Vec3 doorway_{0.0f};  // the middle of the end's doorway, where its closed leaf stood
    const QuestManager* life_ = nullptr;  // the quest manager of this life's scene
    NavPath path_;
    std::vector<Vec3> corners_;
    size_t corner_ = 0;
    StoryBotReport report_;
    std::vector<Object*> found_;
};

/// A small player for the survival yards: it walks to the nearest buddy or pie on the ground,
/// stands by a pie to pick it up, throws a held pie at a snowman that comes close (or else runs
/// from it) and starts again from the death panel. For the soak.
class SurvivalBot {
  public:
    SurvivalBot(World& world, float frameTime, StoryBot::FrameRunner runner = {});
    /// Plays for `seconds` of game time; returns the deaths.
    int play(double seconds);

  private:
    World& world_;
    float dt_;
    StoryBot::FrameRunner runner_;
    NavPath path_;
    float yawGain_ = 1.0f;  // degrees of turn per pixel of drag, learned as it turns
};

}  // namespace hs
