// The story and the menu through the real executable: headless runs with dumps.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace hs::test {
namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

// Each test starts the program as a separate process, so the only ways in are the arguments, an
// input script and a store file, and the only ways out are the dump and the exit status. Process
// id and test name go into the directory's name, which keeps tests running side by side out of
// each other's files.
class StoryHeadless : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("homestead-story-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    // Runs after a failed assertion as well, so the dump and the stderr text are gone by the time
    // a failure is read; run() therefore puts stderr into its message.
    void TearDown() override { fs::remove_all(dir); }

    /// Runs the executable headless with the arguments and reads its dump.
    json run(const std::string& args) {
        const std::string dump = (dir / "dump.json").string();
        // The paths are in single quotes for the shell, while args go in as they are, so a caller
        // has to quote the paths it passes.
        const std::string cmd = std::string("'") + HS_HOMESTEAD_EXE + "' --headless " + args +
                                " --dump '" + dump + "' 2>'" + (dir / "stderr.txt").string() + "'";
        const int status = std::system(cmd.c_str());
        // Not an ASSERT, because those can only be used in functions that return void. After a
        // failure the run goes on and gives back whatever dump there is, or a null value if the
        // file cannot be opened.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd << "\n" << stderrText();
        std::ifstream in(dump);
        if (!in) return json();
        return json::parse(in);
    }
    std::string stderrText() const {
        std::ifstream in(dir / "stderr.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The pointer leads into d itself, so d must be kept in a variable for as long as the result
    // is used. An unknown path gives null.
    static const json* object(const json& d, const std::string& path) {
        for (const json& o : d["objects"])
            if (o["path"] == path) return &o;
        return nullptr;
    }
    // Null can mean either that the object is missing or that it has no component of that class.
    // With several of one class, the first is returned.
    static const json* fields(const json& d, const std::string& path, const std::string& cls) {
        const json* o = object(d, path);
        if (!o) return nullptr;
        for (const json& c : (*o)["components"])
            if (c["class"] == cls) return &c["fields"];
        return nullptr;
    }

    fs::path dir;
};

TEST_F(StoryHeadless, the_story_after_40_5_seconds_from_an_empty_store) {
    const json d = run("--scene 1 --seconds 40.5");
    ASSERT_TRUE(d.is_object());
    EXPECT_EQ(d["scene"], "story");
    const json* bar = fields(d, "/Canvas/Hud/Aggression/Bar", "Image");
    const json* gc = fields(d, "/Game", "GameController");
    ASSERT_TRUE(bar && gc);
    float expected = 0.0f;
    // Forty runs, one a second, of 0.4 * 0.015 = 0.006 each, about 0.24 in all. They are summed
    // one by one because a single multiplication could round to a different float, and the
    // comparison is exact. The extra half second keeps the end of the run away from the fortieth
    // tick.
    for (int i = 0; i < 40; ++i) expected += 0.4f * 0.015f;
    // The dump writes the float's shortest form, which reads back as the same float.
    EXPECT_EQ(static_cast<float>((*bar)["fillAmount"].get<double>()), expected);
    EXPECT_EQ((*gc)["isAgressive"], false);
    EXPECT_EQ((*object(d, "/Canvas/Hud/RewardButton"))["activeSelf"], false);
}

TEST_F(StoryHeadless, the_finished_game_is_kept_in_the_store_file) {
    const std::string store = (dir / "store.sqlite").string();
    // The stream is a temporary that closes at the end of this statement, so the script is
    // complete on disk before the program starts.
    std::ofstream(dir / "finish.jsonl")
        << R"({"t": 5.5, "call": "/Game", "class": "timerGame", "op": "finishGame"})"
        << "\n";
    const json d = run("--scene story --seconds 6 --store '" + store + "' --input '" +
                       (dir / "finish.jsonl").string() + "'");
    const json* clock = fields(d, "/Game", "timerGame");
    ASSERT_TRUE(clock);
    EXPECT_EQ((*clock)["stop"], true);
    EXPECT_EQ((*object(d, "/Canvas/Result/Record"))["active"], true);

    // A second run reads the record of the first from the same file.
    const json again = run("--scene story --seconds 0.1 --store '" + store + "'");
    const json* clock2 = fields(again, "/Game", "timerGame");
    ASSERT_TRUE(clock2);
    EXPECT_EQ((*clock2)["recmin"], 0);
    EXPECT_EQ((*clock2)["recsec"], 5);
}

TEST_F(StoryHeadless, a_script_starts_a_death_scene_from_its_index_range) {
    // [7, 7] draws 7 alone; the pair comes in as the operation's argument, as a binding's would.
    std::ofstream(dir / "death.jsonl")
        << R"({"t": 0.5, "call": "/Game", "class": "randomDeath", "op": "deathStart", "arg": [7, 7]})"
        << "\n";
    const json d = run("--scene 1 --seconds 1 --input '" + (dir / "death.jsonl").string() + "'");
    // Goes through the eight scenes, so a second one shown by mistake would fail as surely as the
    // wrong one.
    for (int i = 0; i < 8; ++i) {
        const std::string path = "/Deaths/Death" + std::to_string(i);
        ASSERT_TRUE(object(d, path)) << path;
        EXPECT_EQ((*object(d, path))["active"], i == 7) << path;
    }
    EXPECT_EQ((*object(d, "/Canvas/Hud"))["active"], false);
}

// The bathhouse opened as its code does it, then from the start along the east fence and in at
// the bathhouse door, on the keys alone.
constexpr const char* kWalkIntoTheBathhouse = R"({"t": 0.1, "call": "/Doors/Bathhouse/Keypad", "class": "KeypadInteractive", "op": "keyComplete"}
{"t": 0.2, "key": "D", "down": true}
{"t": 8.7, "key": "D", "down": false}
{"t": 8.8, "key": "W", "down": true}
{"t": 21.5, "key": "W", "down": false}
{"t": 21.6, "key": "A", "down": true}
{"t": 24.6, "key": "A", "down": false}
)";

TEST_F(StoryHeadless, walking_into_the_open_bathhouse_ends_the_run_and_the_panel_leads_on) {
    const std::string script = (dir / "gate.jsonl").string();
    // S goes down at 40 s, long after the last walking key is released at 24.6 s, and is never let
    // go. With the run over it has 30 seconds in which to move the player, and must not.
    std::ofstream(script) << kWalkIntoTheBathhouse << R"({"t": 40, "key": "S", "down": true})" << "\n";
    const json d = run("--scene 1 --seconds 70 --input '" + script + "'");
    const json* end = fields(d, "/EndTrigger", "StoryEnd");
    const json* clock = fields(d, "/Game", "timerGame");
    ASSERT_TRUE(end && clock);
    // The other checks mean nothing if the walk missed the door, so a change to the yard or the
    // walking speed that breaks the scripted route stops here.
    ASSERT_EQ((*end)["ended"], true) << "the walk reached the bathhouse";
    const json* player = object(d, "/Player");
    EXPECT_LT((*player)["position"][0].get<double>(), 22.5) << "inside";
    EXPECT_NEAR((*player)["position"][2].get<double>(), 20.8, 0.3) << "held S moved nobody";
    EXPECT_EQ((*object(d, "/Canvas/Hud"))["active"], false);
    for (const char* shown : {"/Canvas/Result/Current", "/Canvas/Result/Record",
                              "/Canvas/Result/Menu", "/Canvas/Result/NewGame"})
        EXPECT_EQ((*object(d, shown))["active"], true) << shown;
    // The clock stood at the bathhouse, some 24 s in, and the bar with it: running on to 70 s
    // they would show 1:10 and a bar above 0.4.
    EXPECT_EQ((*clock)["minutes"], 0);
    EXPECT_LT((*clock)["second"].get<int>(), 40);
    const std::string sec = (*fields(d, "/Canvas/Result/Current/Seconds", "Text"))["text"];
    // std::to_string writes no leading zero, so this comparison relies on the walk taking at least
    // ten seconds; it takes about 24.
    EXPECT_EQ(sec, std::to_string((*clock)["second"].get<int>()));
    EXPECT_EQ((*fields(d, "/Canvas/Result/Current/Minutes", "Text"))["text"], "00");
    // No earlier record exists in this run, so the time just made is also the record and both rows
    // agree.
    EXPECT_EQ((*fields(d, "/Canvas/Result/Record/Seconds", "Text"))["text"], sec);
    EXPECT_LT((*fields(d, "/Canvas/Hud/Aggression/Bar", "Image"))["fillAmount"].get<double>(),
              40 * 0.4 * 0.015);
    // No difficulty was saved, so the label shown is the middle one of 0 to 4.
    EXPECT_EQ((*object(d, "/Canvas/Result/Difficulty2"))["active"], true);

    for (const auto& [button, scene] : {std::pair{"/Canvas/Result/Menu", "menu"},
                                        std::pair{"/Canvas/Result/NewGame", "story"}}) {
        SCOPED_TRACE(button);
        // Rewrites the same script file for each button. The raw string stops inside the target's
        // quotes, and the button's path and the closing quote follow it.
        std::ofstream(script) << kWalkIntoTheBathhouse << R"({"t": 40, "pointer": "click", "target": ")"
                              << button << "\"}\n";
        // The click comes at 40 s, which leaves 3.5 s for the scene it opens. A new story's clock
        // then reads 3, where one carried over would show the time of the finished run.
        const json after = run("--scene 1 --seconds 43.5 --input '" + script + "'");
        EXPECT_EQ(after["scene"], scene);
        if (after["scene"] != "story") continue;
        EXPECT_EQ((*fields(after, "/EndTrigger", "StoryEnd"))["ended"], false) << "a new run";
        EXPECT_EQ((*object(after, "/Canvas/Hud"))["active"], true);
        EXPECT_EQ((*fields(after, "/Game", "timerGame"))["second"], 3);
    }
}

// Scene 0 is the menu and 1 the story. The click falls at 0.2 s, leaving 0.8 s for the change to
// show in the dump.
TEST_F(StoryHeadless, the_menus_play_button_opens_the_story) {
    std::ofstream(dir / "play.jsonl")
        << R"({"t": 0.2, "pointer": "click", "target": "/Canvas/Start"})"
        << "\n";
    const json d = run("--scene 0 --seconds 1 --input '" + (dir / "play.jsonl").string() + "'");
    EXPECT_EQ(d["scene"], "story");
}

}  // namespace
}  // namespace hs::test
