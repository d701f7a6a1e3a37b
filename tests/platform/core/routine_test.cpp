/*
 * Steps a World frame by frame and checks when coroutine routines resume, what ends them and how
 * much memory they hold. Components start the routines, the world's frames resume them, and the
 * recorded steps show how far each one got. An object's active state decides whether its routines
 * live; a component's enabled flag does not. Counts of live routines, queued waits and coroutine
 * frames are checked as well, because a leak would not show in the steps.
 */
#include <gtest/gtest.h>

#include "tests/support/probe.h"

namespace hs::test {
namespace {

// Records when each step of its routines ran (frame numbers).
class Stepper : public Component {
    HS_COMPONENT(Stepper, Component)
public:
    std::vector<std::string> steps;
    float wait = 1.0f;
    Handle<Object> hideOnStep;

    Routine waiter() {
        note("begin");
        co_await waitSeconds(wait);
        note("after wait");
        co_await nextFrame();
        note("after frame");
    }
    Routine hidesItself() {
        note("begin");
        co_await waitSeconds(0.5f);
        // Ends this routine while its own body is still running. The body carries on to the next
        // co_await, so the note below is recorded and the last one is not.
        object().setActive(false);
        note("still running until it suspends");
        co_await nextFrame();
        note("never");
    }
    Routine named(const char* label) {
        co_await waitSeconds(1.0f);
        note(label);
    }
    // Stamps the text with the current frame, so "after wait" noted in frame 61 is stored as
    // "after wait@61".
    void note(const std::string& what) {
        steps.push_back(what + "@" + std::to_string(world().frameCount()));
    }
};

class Routines : public ::testing::Test {
protected:
    // The journal outlives the fixture, so ticks left by an earlier test would spoil the count of
    // "probe:tick" below.
    void SetUp() override { journal().clear(); }
    // Must stay declared before obj and s: members are initialised in this order, and both are
    // made from the world.
    World world;
    Object* obj = world.createObject("o");
    Stepper* s = obj->addComponent<Stepper>();
};

TEST_F(Routines, a_routine_runs_at_once_up_to_its_first_wait_and_resumes_at_the_deadline) {
    world.frame(1.0f / 60);  // frame 1
    s->startRoutine(s->waiter());
    EXPECT_EQ(s->steps, (std::vector<std::string>{"begin@1"}));
    // 60 frames of 1/60 s later the second is over.
    world.runFrames(59);
    // Frame 60 is only 59/60 s after the start in frame 1, so the wait is one frame short.
    EXPECT_EQ(s->steps.size(), 1u);
    world.frame(1.0f / 60);
    world.frame(1.0f / 60);
    EXPECT_EQ(s->steps, (std::vector<std::string>{"begin@1", "after wait@61", "after frame@62"}));
}

TEST_F(Routines, a_wait_of_zero_or_less_still_takes_one_frame) {
    for (float w : {0.0f, -1.0f}) {
        s->steps.clear();
        s->wait = w;
        const auto f = world.frameCount();
        s->startRoutine(s->waiter());
        EXPECT_EQ(s->steps.size(), 1u);
        world.frame(1.0f / 60);
        ASSERT_EQ(s->steps.size(), 2u) << w;
        EXPECT_EQ(s->steps[1], "after wait@" + std::to_string(f + 1));
        // Lets the waiter take its last step and finish. Otherwise its "after frame" would land
        // among the steps of the next pass.
        world.frame(1.0f / 60);
    }
}

TEST_F(Routines, hiding_the_object_ends_its_routines_and_showing_it_does_not_bring_them_back) {
    s->startRoutine(s->waiter());
    world.runFrames(30);
    obj->setActive(false);
    // 90 frames outlast the 60-frame wait, both while hidden and again once shown, so a wait that
    // was merely paused would be caught too.
    world.runFrames(90);
    obj->setActive(true);
    world.runFrames(90);
    EXPECT_EQ(s->steps.size(), 1u);
    EXPECT_EQ(world.routines().liveCount(), 0u);
}

// Starts a long wait each time its object is shown (the way a countdown panel does).
class LongWaiter : public Component {
    HS_COMPONENT(LongWaiter, Component)
public:
    int finished = 0;
    void onEnable() override { startRoutine(waitLong()); }
    Routine waitLong() {
        co_await waitSeconds(1000.0f);
        ++finished;
    }
};

TEST_F(Routines, hiding_and_showing_over_and_over_keeps_the_wait_queue_bounded) {
    LongWaiter* w = obj->addComponent<LongWaiter>();
    Object* other = world.createObject("other");
    LongWaiter* keeps = other->addComponent<LongWaiter>();  // a wait that must survive the reclaim
    world.frame(1.0f / 60);
    size_t most = 0;
    for (int frame = 0; frame < 300; ++frame) {
        for (int i = 0; i < 100; ++i) {  // inside a frame and between frames alike
            obj->setActive(false);
            obj->setActive(true);
        }
        world.frame(1.0f / 60);
        most = std::max(most, world.routines().queuedWaitCount());
    }
    // One wait for each of the two LongWaiters: the latest on obj and the only one on other.
    EXPECT_EQ(world.routines().liveCount(), 2u);
    EXPECT_LT(most, 300u);  // 30,000 cycles: without reclaiming, one entry each
    world.runSeconds(1010.0f, 0.25f);
    EXPECT_EQ(w->finished, 1);
    EXPECT_EQ(keeps->finished, 1);
    EXPECT_EQ(world.routines().queuedWaitCount(), 0u);
}

TEST_F(Routines, a_routine_that_hides_its_own_object_stops_at_its_next_wait) {
    s->startRoutine(s->hidesItself());
    world.runFrames(60);
    ASSERT_EQ(s->steps.size(), 2u);
    // The first 31 characters are the whole note without its "@frame" ending.
    EXPECT_EQ(s->steps[1].substr(0, 31), "still running until it suspends");
    EXPECT_EQ(world.routines().liveCount(), 0u);
}

TEST_F(Routines, starting_a_routine_on_an_inactive_object_does_nothing) {
    obj->setActive(false);
    // Calling waiter() already creates the coroutine, before startRoutine can turn it down. The
    // frame count below shows that the refused one was released.
    s->startRoutine(s->waiter());
    EXPECT_TRUE(s->steps.empty());
    EXPECT_EQ(world.routines().liveCount(), 0u);
    EXPECT_EQ(detail::routineFramesInUse(), 0u);
}

TEST_F(Routines, disabling_only_the_component_does_not_stop_its_routines) {
    s->startRoutine(s->waiter());
    s->setEnabled(false);
    // The steps fall in frames 0, 60 and 61, so 62 frames cover all three.
    world.runFrames(62);
    EXPECT_EQ(s->steps.size(), 3u);
}

TEST_F(Routines, destroying_the_object_ends_its_routines) {
    s->startRoutine(s->waiter());
    world.destroy(obj);
    world.runFrames(120);
    EXPECT_EQ(world.routines().liveCount(), 0u);
    EXPECT_EQ(detail::routineFramesInUse(), 0u);
}

TEST_F(Routines, equal_deadlines_resume_in_start_order) {
    s->startRoutine(s->named("first"));
    s->startRoutine(s->named("second"));
    s->startRoutine(s->named("third"));
    world.runFrames(61);
    EXPECT_EQ(s->steps, (std::vector<std::string>{"first@60", "second@60", "third@60"}));
}

TEST_F(Routines, time_scale_zero_freezes_routines_and_resuming_continues_them) {
    s->startRoutine(s->waiter());
    world.runFrames(30);
    world.setTimeScale(0.0f);
    world.runFrames(600);
    EXPECT_EQ(s->steps.size(), 1u);
    world.setTimeScale(1.0f);
    // The 600 frozen frames add no game time: 30 + 29 = 59 frames count towards the wait.
    world.runFrames(29);
    EXPECT_EQ(s->steps.size(), 1u);
    world.frame(1.0f / 60);  // the 60th frame of game time
    EXPECT_EQ(s->steps.size(), 2u);
}

TEST_F(Routines, a_routine_that_restarts_itself_forever_holds_constant_memory) {
    Probe* p = obj->addComponent<Probe>();
    world.frame(1.0f / 60);
    p->startRoutine("ticker");
    world.runSeconds(5.0f);
    // The baseline is taken after five seconds of ticking, so memory set aside at the start does
    // not count as growth.
    const size_t frames = detail::routineFramesInUse();
    const size_t pooled = detail::routineFramesPooled();
    world.runSeconds(100.0f);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "probe:tick"), 105);
    EXPECT_EQ(detail::routineFramesInUse(), frames);
    EXPECT_EQ(detail::routineFramesPooled(), pooled);
    EXPECT_EQ(world.routines().liveCount(), 1u);
}

TEST_F(Routines, routines_are_launched_by_name_and_unknown_names_are_refused) {
    Probe* p = obj->addComponent<Probe>();
    EXPECT_TRUE(p->startRoutine("ticker"));
    EXPECT_FALSE(p->startRoutine("no such routine"));
    EXPECT_EQ(world.routines().liveCount(), 1u);
}

}  // namespace
}  // namespace hs::test
