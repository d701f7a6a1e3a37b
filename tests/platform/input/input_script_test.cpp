/*
 * Checks how lines of JSON become timed events and how those events reach a World's input.
 * parseInputScript fills the script, applyDueEvents passes on what is due, and beginFrame then
 * starts the frame in which the movement can be read. Classes are registered before parsing,
 * because a call's argument takes its kind from the operation it names.
 */
#include "platform/input/input_script.h"

#include <gtest/gtest.h>

#include "game/register_game.h"
#include "platform/core/world.h"

namespace hs::test {
namespace {

TEST(InputScript, events_are_sorted_by_time_and_arguments_take_the_operations_kind) {
    registerAllClasses();
    InputScript s;
    const Status st = parseInputScript(
        "{\"t\": 2, \"key\": \"W\"}\n\n# a comment\n"
        "{\"t\": 1, \"touch\": 0, \"phase\": \"began\", \"x\": 5, \"y\": 6}\n"
        "{\"t\": 3, \"call\": \"/Canvas\", \"class\": \"UICanvasControllerInput\", \"op\": \"VirtualMoveInput\", \"arg\": [0, 1]}\n"
        "{\"t\": 3, \"call\": \"/Counter\", \"class\": \"ClickCounter\", \"op\": \"add\", \"arg\": 4.0}\n"
        "{\"t\": 3, \"call\": \"/Slider\", \"class\": \"Slider\", \"op\": \"setValue\", \"arg\": 1}\n",
        "s.jsonl", s);
    ASSERT_TRUE(st) << st.message();
    ASSERT_EQ(s.events.size(), 5u);
    EXPECT_EQ(s.events[0].type, ScriptEvent::Type::Touch);
    EXPECT_EQ(s.events[0].line, 4);
    EXPECT_EQ(s.events[0].pos, Vec2(5, 6));
    EXPECT_EQ(s.events[1].key, Key::W);
    // The line gives only the key, which is read as a press.
    EXPECT_TRUE(s.events[1].down);
    // Equal times keep the order of their lines.
    EXPECT_EQ(s.events[2].arg.kind, OpArg::Kind::Vec2);
    EXPECT_EQ(s.events[2].arg.v, Vec2(0, 1));
    // An integer-valued number goes to an int operation exactly; an integer to a float one.
    EXPECT_EQ(s.events[3].arg.kind, OpArg::Kind::Int);
    EXPECT_EQ(s.events[3].arg.i, 4);
    EXPECT_EQ(s.events[4].arg.kind, OpArg::Kind::Float);
    EXPECT_EQ(s.events[4].arg.f, 1.0f);
}

TEST(InputScript, mouse_look_and_wheel_lines_reach_the_input_as_movement_and_steps) {
    registerAllClasses();
    InputScript s;
    Status st = parseInputScript(
        "{\"t\": 0, \"mouse\": \"look\", \"dx\": 12, \"dy\": -3}\n"
        "{\"t\": 0, \"mouse\": \"look\", \"dx\": 1}\n"
        "{\"t\": 0, \"mouse\": \"wheel\", \"steps\": -2}\n",
        "s.jsonl", s);
    ASSERT_TRUE(st) << st.message();
    World w;
    size_t next = 0;
    ASSERT_TRUE(applyDueEvents(w, s, next, 0.0));
    w.input().beginFrame();
    // Both look lines add up: 12 + 1 across, and -3 + 0 because the second line has no "dy".
    EXPECT_EQ(w.input().lookDelta(), Vec2(13, -3));
    EXPECT_EQ(w.input().wheel(), -2.0f);
    // Nothing was applied since the last frame, so both readings fall back to zero.
    w.input().beginFrame();
    EXPECT_EQ(w.input().lookDelta(), Vec2(0, 0)) << "movement belongs to one frame";
    EXPECT_EQ(w.input().wheel(), 0.0f);

    // A look line with "x" in place of "dx" is refused.
    st = parseInputScript("{\"t\": 0, \"mouse\": \"look\", \"x\": 5}\n", "bad.jsonl", s);
    EXPECT_FALSE(st);
    st = parseInputScript("{\"t\": 0, \"mouse\": \"spin\"}\n", "bad.jsonl", s);
    EXPECT_EQ(st.message(), "bad.jsonl: line 1: \"mouse\" is move, down, up, look or wheel");
}

}  // namespace
}  // namespace hs::test
