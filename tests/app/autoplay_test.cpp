// The autoplay player through the real executable: on a fixed seed it wins a whole pass of the
// story's quests, bakes a tray of pies and hands it out, and reaches the end (the note's code
// typed on the bathhouse's keypad), acting through input events alone (its recording replays
// to the same state), and says so by its exit code when it cannot.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/scratch_dir.h"

namespace hs::test {
namespace {

using json = nlohmann::json;

std::string dir() { return hs::testing::scratchDir(); }

int run(const std::string& args, std::string& out) {
    const std::string file = dir() + "/stdout.txt";
    const std::string cmd = std::string("'") + HS_HOMESTEAD_EXE + "' " + args + " >'" + file + "' 2>>'" + dir() +
                            "/stderr.txt'";
    const int status = std::system(cmd.c_str());
    std::ifstream in(file);
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

json readJson(const std::string& path) {
    std::ifstream in(path);
    return in ? json::parse(in) : json();
}

const json* component(const json& dump, const std::string& cls) {
    for (const json& o : dump["objects"])
        for (const json& c : o["components"])
            if (c["class"] == cls) return &c["fields"];
    return nullptr;
}

TEST(Autoplay, wins_a_pass_of_the_seven_quests_bakes_a_tray_and_reaches_the_end_through_input_alone) {
    const std::string rec = dir() + "/run.replay", played = dir() + "/played.json",
                      replayed = dir() + "/replayed.json";
    std::string out;
    ASSERT_EQ(run("--headless --scene story --seed 4 --autoplay --seconds 900 --record '" + rec +
                      "' --dump '" + played + "'",
                  out),
              0)
        << out;
    EXPECT_NE(out.find("7 quests finished (7 in the best life)"), std::string::npos) << out;
    EXPECT_NE(out.find("end@"), std::string::npos) << out;
    EXPECT_NE(out.find("trays of pies paid for: 1"), std::string::npos) << out;
    const json end = readJson(played);
    ASSERT_TRUE(end.is_object());
    const json* gc = component(end, "GameController");
    const json* storyEnd = component(end, "StoryEnd");
    ASSERT_TRUE(gc && storyEnd);
    EXPECT_EQ((*gc)["score"], 7);
    const json* money = component(end, "MoneyController");
    ASSERT_TRUE(money);
    EXPECT_EQ((*money)["money"], 70) << "one tray handed out";
    EXPECT_EQ((*storyEnd)["ended"], true);
    for (const json& o : end["objects"])
        if (o["path"] == "/Doors/Bathhouse/LampGreen") {
            EXPECT_EQ(o["active"], true) << "the bathhouse was opened with the note's code";
        }
    // Everything the player did went in as input: the recording plays back to the same state.
    std::string again;
    ASSERT_EQ(run("--headless --replay '" + rec + "' --dump '" + replayed + "'", again), 0);
    const json diff = json::diff(end, readJson(replayed));
    EXPECT_TRUE(diff.empty()) << diff.dump(1).substr(0, 4000);
}

TEST(Autoplay, fails_when_the_pass_and_the_end_are_not_reached_in_time) {
    std::string out;
    EXPECT_EQ(run("--headless --scene story --seed 20261224 --autoplay --seconds 20", out), 1);
    EXPECT_NE(out.find("NOT reached"), std::string::npos) << out;
}

}  // namespace
}  // namespace hs::test
