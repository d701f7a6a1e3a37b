// Recording and replaying: a run recorded windowed (under the offscreen driver) or headless plays
// back headless to the same dump; the last minute of input is kept in memory for bug reports; a
// damaged replay file is refused with its line.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "game/register_game.h"
#include "platform/input/input_recorder.h"
#include "platform/input/replay.h"
#include "tests/support/case_name.h"
#include "tests/support/scratch_dir.h"

namespace hs::test {
namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

// Walking, looking round on the look panel, a quest started by call and a press on the pause
// button of the HUD (a pointer event), all of which a recording must keep.
constexpr const char* kScript = R"({"t": 0.1, "key": "W", "down": true}
{"t": 0.6, "touch": 2, "phase": "began", "x": 900, "y": 360}
{"t": 0.7, "touch": 2, "phase": "moved", "x": 980, "y": 390}
{"t": 0.8, "touch": 2, "phase": "ended", "x": 980, "y": 390}
{"t": 1.0, "call": "/QuestManager", "class": "QuestManager", "op": "startQuest", "arg": false}
{"t": 1.2, "key": "D", "down": true}
{"t": 1.4, "mouse": "look", "dx": 40, "dy": -10}
{"t": 1.5, "mouse": "wheel", "steps": 1}
{"t": 2.0, "key": "D", "down": false}
{"t": 2.6, "key": "W", "down": false}
)";

std::string dir() { return hs::testing::scratchDir(); }

int run(const std::string& args, const std::string& env = "") {
    const std::string cmd = env + " '" + HS_HOMESTEAD_EXE + "' " + args + " 2>>'" + dir() + "/stderr.txt'";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

json readJson(const std::string& path) {
    std::ifstream in(path);
    return in ? json::parse(in) : json();
}

void expectSameDump(const std::string& recorded, const std::string& replayed) {
    const json a = readJson(recorded), b = readJson(replayed);
    ASSERT_TRUE(a.is_object() && b.is_object());
    const json diff = json::diff(a, b);
    EXPECT_TRUE(diff.empty()) << diff.dump(1).substr(0, 4000);
}

TEST(Replay, a_recorded_run_replays_headless_to_the_same_dump) {
    const std::string d = dir();
    std::ofstream(d + "/script.jsonl") << kScript;
    // A store with a played game in it: its contents at the start belong to the recording.
    const std::string store = d + "/store.sqlite";
    std::ofstream(d + "/finish.jsonl") << R"({"t": 0.2, "call": "/Game", "class": "timerGame", "op": "finishGame"})" << "\n";
    ASSERT_EQ(run("--headless --scene story --seconds 0.5 --store '" + store + "' --input '" + d + "/finish.jsonl'"), 0);

    struct Case {
        const char* name;
        std::string args, env;
    } cases[] = {
        // The window's frames run on measured time steps, which the recording keeps. Under the
        // sanitizers the windowed run is not checked for leaks: Mesa keeps allocations past exit.
        {"windowed", "--scene story --seed 11 --seconds 3", "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\""},
        {"headless", "--headless --scene story --seed 12 --seconds 3", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!HS_HOMESTEAD_HAS_WINDOW && c.env != "") continue;  // a build without the window
        const std::string rec = d + "/" + c.name + ".replay", end = d + "/" + c.name + "-end.json",
                          again = d + "/" + c.name + "-replayed.json";
        fs::copy_file(store, d + "/" + c.name + ".sqlite", fs::copy_options::overwrite_existing);
        ASSERT_EQ(run(c.args + " --store '" + d + "/" + c.name + ".sqlite' --input '" + d + "/script.jsonl' --record '" +
                          rec + "' --dump '" + end + "'",
                      c.env),
                  0);
        std::ifstream in(rec);
        std::string header;
        std::getline(in, header);
        EXPECT_NE(header.find("\"store\":[["), std::string::npos) << header;
        // The captured mouse's look movement and the wheel are kept as input, not as script lines.
        const std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(rest.find("{\"look\":[40,-10]}"), std::string::npos);
        EXPECT_NE(rest.find("{\"wheel\":1}"), std::string::npos);
        ASSERT_EQ(run("--headless --replay '" + rec + "' --dump '" + again + "'"), 0);
        expectSameDump(end, again);
    }
}

TEST(Replay, the_ring_keeps_the_last_minute_of_input_and_reads_back) {
    registerAllClasses();
    InputRecorder rec(5, "story", nullptr);
    // 90 s at 60 frames a second, a key pressed each second: the oldest half minute is dropped.
    for (int f = 0; f < 90 * 60; ++f) {
        if (f % 60 == 0) rec.key(Key::W, (f / 60) % 2 == 0);
        if (f == 89 * 60) rec.touch(4, TouchPhase::Began, Vec2(10.0f, 20.5f));
        rec.endFrame(1.0f / 60.0f);
    }
    const std::string path = dir() + "/ring.replay";
    ASSERT_TRUE(rec.writeRing(path));
    Replay r;
    ASSERT_TRUE(readReplay(path, r)) << readReplay(path, r).message();
    EXPECT_TRUE(r.partial);
    EXPECT_EQ(r.seed, 5u);
    EXPECT_EQ(r.scene, "story");
    EXPECT_EQ(r.frames.size(), 3600u);
    ASSERT_EQ(r.events.size(), 61u);  // the key at each of the last 60 seconds and the touch
    EXPECT_EQ(r.events.back().kind, ReplayEvent::Kind::Touch);
    EXPECT_EQ(r.events.back().pos, Vec2(10.0f, 20.5f));
    // A minute-old ring written from a signal handler is the same file.
    const std::string fromSignal = dir() + "/ring-signal.replay";
    ASSERT_TRUE(rec.writeRingFromSignal(fromSignal.c_str()));
    std::ifstream a(path), b(fromSignal);
    std::stringstream sa, sb;
    sa << a.rdbuf();
    sb << b.rdbuf();
    EXPECT_EQ(sa.str(), sb.str());
}

struct BadReplay {
    const char* name;
    std::string text;
    std::string message;
};
std::ostream& operator<<(std::ostream& os, const BadReplay& c) { return os << c.name; }

class DamagedReplay : public ::testing::TestWithParam<BadReplay> {};

constexpr const char* kHeader = R"({"replay":1,"seed":1,"scene":"story","store":[],"partial":false})";

TEST_P(DamagedReplay, is_refused_with_its_line) {
    registerAllClasses();
    Replay r;
    const Status s = parseReplay(GetParam().text, "x.replay", r);
    ASSERT_FALSE(s);
    EXPECT_NE(s.message().find(GetParam().message), std::string::npos) << s.message();
    EXPECT_TRUE(r.frames.empty() && r.events.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Replay, DamagedReplay,
    ::testing::Values(
        BadReplay{"empty", "", "not a replay"},
        BadReplay{"not json", "{", "x.replay: line 1"},
        BadReplay{"no seed", R"({"replay":1,"scene":"story","store":[],"partial":false})", "line 1: \"seed\" is missing"},
        BadReplay{"bad store type", R"({"replay":1,"seed":1,"scene":"s","store":[["k","blob",1]],"partial":false})", "int, float or string"},
        BadReplay{"unknown key", std::string(kHeader) + "\n{\"key\":\"Nope\",\"down\":true}", "line 2: unknown key"},
        BadReplay{"negative time step", std::string(kHeader) + "\n{\"dt\":-1}", "line 2: \"dt\""},
        BadReplay{"huge time step", std::string(kHeader) + "\n{\"dt\":1e300}", "line 2: \"dt\""},
        BadReplay{"bad phase", std::string(kHeader) + "\n{\"touch\":1,\"phase\":\"x\",\"x\":0,\"y\":0}", "\"phase\""},
        BadReplay{"mouse button 3", std::string(kHeader) + "\n{\"button\":3,\"down\":true}", "\"button\""},
        BadReplay{"zero screen", std::string(kHeader) + "\n{\"screen\":[0,10]}", "\"screen\""},
        BadReplay{"bad script line", std::string(kHeader) + "\n{\"script\":{\"t\":0,\"call\":\"/G\",\"class\":\"Nope\",\"op\":\"x\"}}", "line 2: a script line"},
        BadReplay{"unknown line", std::string(kHeader) + "\n{\"what\":1}", "expected one of"}),
    [](const ::testing::TestParamInfo<BadReplay>& i) { return caseName(i.param.name); });

}  // namespace
}  // namespace hs::test
