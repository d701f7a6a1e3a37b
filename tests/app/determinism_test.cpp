// The same seed, scene, store and input give the same state: one scripted story run (walking,
// looking round with a finger on the look panel, starting the offered quest) three times through
// the real executable, the dumps compared field for field.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace hs::test {
namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

// A walk with the keys, a look round by dragging on the look panel (the right of the screen),
// the offered quest started, and more walking while the quest and the folk about run.
constexpr const char* kStoryScript = R"({"t": 0.2, "key": "W", "down": true}
{"t": 1.5, "touch": 3, "phase": "began", "x": 900, "y": 360}
{"t": 1.6, "touch": 3, "phase": "moved", "x": 960, "y": 380}
{"t": 1.7, "touch": 3, "phase": "moved", "x": 1040, "y": 370}
{"t": 1.8, "touch": 3, "phase": "ended", "x": 1040, "y": 370}
{"t": 2.5, "key": "W", "down": false}
{"t": 2.6, "key": "A", "down": true}
{"t": 3.4, "key": "A", "down": false}
{"t": 3.5, "call": "/QuestManager", "class": "QuestManager", "op": "startQuest", "arg": false}
{"t": 4.0, "key": "W", "down": true}
{"t": 7.0, "key": "W", "down": false}
)";

fs::path scratch() {
    fs::path d = fs::temp_directory_path() / ("homestead-determinism-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
}

json runOnce(const fs::path& dir, int n) {
    const fs::path dump = dir / ("dump" + std::to_string(n) + ".json");
    const std::string cmd = std::string("'") + HS_HOMESTEAD_EXE +
                            "' --headless --scene story --seed 20261224 --seconds 9 --input '" +
                            (dir / "script.jsonl").string() + "' --dump '" + dump.string() + "' 2>'" +
                            (dir / "stderr.txt").string() + "'";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::ifstream in(dump);
    if (!in) return json();
    return json::parse(in);
}

TEST(Determinism, three_runs_of_one_scripted_story_give_the_same_dump) {
    const fs::path dir = scratch();
    std::ofstream(dir / "script.jsonl") << kStoryScript;
    const json first = runOnce(dir, 0);
    ASSERT_TRUE(first.is_object());
    ASSERT_EQ(first["scene"], "story");
    // The script reached the game: the player walked off the start and the quest runs.
    for (const json& o : first["objects"]) {
        if (o["path"] == "/Player") {
            EXPECT_GT(std::abs(o["position"][0].get<double>()), 1.0);
        }
        if (o["path"] != "/Game") continue;
        for (const json& c : o["components"]) {
            if (c["class"] == "GameController") {
                EXPECT_EQ(c["fields"]["questProcess"], true);
            }
        }
    }
    for (int n = 1; n < 3; ++n) {
        const json again = runOnce(dir, n);
        // The patch from one dump to the other names every field that differs.
        const json diff = json::diff(first, again);
        EXPECT_TRUE(diff.empty()) << "run " << n << " differs:\n" << diff.dump(1).substr(0, 4000);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace hs::test
