/*
 * Runs the real executable without a window and judges it by its exit status, its JSON dump and
 * its error text. A test writes an input script to a temporary path, starts the program through
 * the shell, waits for it to end and then looks objects up in the dump by their path. The runs of
 * one process share a single stderr file that each run overwrites, so messages must be read before
 * the next run starts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace hs::test {
namespace {

using json = nlohmann::json;

std::string tempPath(const std::string& name) {
    // The process id keeps test processes running side by side apart, while the same name gives
    // the same path again within one process; that is how a test reopens the stderr file run()
    // wrote.
    return std::string(HS_BINARY_DIR) + "/test-" + name + "-" + std::to_string(::getpid());
}

// Returns the raw status from std::system, not the exit code, so callers compare it with 0 alone.
int run(const std::string& args) {
    const std::string cmd = std::string(HS_HOMESTEAD_EXE) + " --headless " + args + " 2>" + tempPath("stderr");
    return std::system(cmd.c_str());
}

json readJson(const std::string& path) {
    std::ifstream in(path);
    return json::parse(in);
}

// The result points into the dump, which must outlive it; an unknown path gives null.
const json* findObject(const json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

TEST(Headless, a_script_presses_a_button_and_the_dump_shows_the_result) {
    const std::string script = tempPath("script.jsonl");
    const std::string dump = tempPath("dump.json");
    // The unnamed stream closes at the end of this statement, so the script is complete on disk
    // before the program reads it.
    std::ofstream(script) << "# two presses and a direct call\n"
                          << R"({"t": 0.1, "pointer": "click", "target": "/Canvas/Press"})" << "\n"
                          << R"({"t": 0.5, "pointer": "click", "target": "/Canvas/Press"})" << "\n"
                          << R"({"t": 1.0, "call": "/Canvas/Counter", "class": "ClickCounter", "op": "add", "arg": 10})" << "\n";
    ASSERT_EQ(run("--scene example --seconds 2 --input " + script + " --dump " + dump), 0);
    const json d = readJson(dump);
    EXPECT_EQ(d["scene"], "example");
    EXPECT_EQ(d["frames"], 120);
    const json* counter = findObject(d, "/Canvas/Counter");
    ASSERT_NE(counter, nullptr);
    // Two clicks add 1 each and the direct call adds 10, hence 12. The indexes follow the order of
    // the components in the dump.
    EXPECT_EQ((*counter)["components"][1]["fields"]["text"], "Presses: 12");
    EXPECT_EQ((*counter)["components"][2]["fields"]["label"], "/Canvas/Counter");
    // The blinker hid and showed the lamp every half second: four blinks in two seconds (the
    // first wait starts at the first frame, so the fourth lands just after 2 s).
    const json* blink = findObject(d, "/Blink");
    EXPECT_EQ((*blink)["components"][0]["fields"]["blinks"], 3);
}

TEST(Headless, a_bad_scene_or_script_fails_with_a_message) {
    EXPECT_NE(run("--scene no_such_scene --frames 1"), 0);
    const std::string script = tempPath("bad.jsonl");
    std::ofstream(script) << R"({"t": 0, "key": "NotAKey"})" << "\n";
    EXPECT_NE(run("--scene example --frames 1 --input " + script), 0);
    std::ifstream err(tempPath("stderr"));
    std::stringstream ss;
    ss << err.rdbuf();
    EXPECT_NE(ss.str().find("line 1: unknown key \"NotAKey\""), std::string::npos) << ss.str();
}

}  // namespace
}  // namespace hs::test
