// homestead: the game. Windowed by default; --headless runs a scene without a window.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "app/headless/runner.h"
#include "platform/store/saved_state.h"

#ifdef HS_HAVE_WINDOW
#include "presentation/sdl_files.h"
#include "presentation/window_app.h"
#endif

// Parses every option into locals and opt, then hands over to one runner, whose result becomes the
// exit code. Headless is decided first; options that need it are then refused with 1 before a
// window is made.
int main(int argc, char** argv) {
    CLI::App app{"homestead: a day of chores on a village homestead"};
    hs::RunOptions opt;
    bool headless = false;
    std::string screenshot;
    long screenshotFrames = 60;
    bool fullscreen = false;
    std::string size;
    float dpi = 0.0f;
    bool gles = false;
    app.add_flag("--headless", headless, "run without a window on a fixed frame time");
    app.add_option("--scene", opt.scene, "scene to start: build index or name")->capture_default_str();
    app.add_option("--seconds", opt.seconds, "headless: seconds of game time to run");
    app.add_option("--frames", opt.frames, "headless: frames to run (instead of --seconds)");
    // The callback runs during parsing only when --seed is given, so seedSet tells a given seed
    // from the default, even when both have the same value.
    app.add_option("--seed", opt.seed, "seed of the engine's random source")->each([&](const std::string&) { opt.seedSet = true; });
    app.add_option("--store", opt.store, "saved-state file (default: the user's data folder; headless: in memory)");
    app.add_option("--input", opt.input, "script of timed input events and calls (JSON lines)");
    app.add_option("--dump", opt.dump, "write every object and field as JSON at the end");
    app.add_option("--content", opt.contentDir, "content folder (default: the one built with)");
    app.add_flag("--ads", opt.ads, "headless: the local advertising stand-in shows its placeholders, as windowed play does");
    app.add_option("--record", opt.record, "write every input event and time step to a replay file");
    app.add_option("--replay", opt.replay, "headless: play a replay file back (its seed, scene and store)");
    app.add_flag("--autoplay", opt.autoplay,
                 "headless: the autoplay player plays (the story until a whole pass of its quests and the end)");
    app.add_option("--soak", opt.soakPeriod,
                   "headless, with --autoplay: play on after each death or end, printing the object count, "
                   "routines, memory and frame times every this many simulated seconds; fails when they grow")
        ->check(CLI::PositiveNumber);
    app.add_option("--screenshot", screenshot, "windowed: render and write the last frame as PNG, then quit");
    app.add_option("--screenshot-frames", screenshotFrames, "frames to render before the screenshot");
    app.add_flag("--fullscreen", fullscreen, "start fullscreen");
    app.add_option("--size", size, "windowed: window size in pixels, WIDTHxHEIGHT (default 1280x720)")
        ->check([](const std::string& v) {
            // All three conversions must succeed: "2340x1080" gives 3, while "2340x" gives 2 and
            // is refused. An empty string tells CLI11 the value is accepted; any other text is the
            // error shown.
            int w = 0, h = 0;
            char x = 0;
            return std::sscanf(v.c_str(), "%d%c%d", &w, &x, &h) == 3 && (x == 'x' || x == 'X') && w > 0 && h > 0
                       ? std::string()
                       : std::string("expected WIDTHxHEIGHT, such as 2340x1080");
        });
    // 0 is outside the range, so it can reach the window only as the untouched default, when no
    // density was given.
    app.add_option("--dpi", dpi, "windowed: lay the HUD out for a screen of this many dots per inch")
        ->check(CLI::Range(20.0f, 2000.0f));
    app.add_flag("--gles", gles, "windowed: draw through OpenGL ES 3.0, as on a phone (the default there)");
    // This macro returns from main on a bad option and also after --help, so the code below sees
    // only values that passed the checks.
    CLI11_PARSE(app, argc, argv);

    if (headless) return hs::runHeadless(opt);
    if (opt.autoplay && !headless) {
        std::fprintf(stderr, "--autoplay plays headless: add --headless\n");
        return 1;
    }
    if (!opt.replay.empty()) {
        std::fprintf(stderr, "--replay plays back headless: add --headless\n");
        return 1;
    }
#ifdef HS_HAVE_WINDOW
    // Content through SDL's file layer, and its per-user folder where there is no XDG or home.
    hs::useSdlFiles();
    hs::WindowOptions w;
    w.headless = opt;
    // Filled in for the window only: with --headless an empty store goes through as it is and the
    // state stays in memory. The default path is asked for after useSdlFiles(), since the folder
    // may come from SDL.
    if (w.headless.store.empty()) w.headless.store = hs::SavedState::defaultPath();
    w.screenshot = screenshot;
    w.screenshotFrames = screenshotFrames;
    w.fullscreen = fullscreen;
    // Without --size the width and height that WindowOptions starts with stay. The scan needs no
    // test of its own because the option's check has already accepted the same string with the
    // same format.
    if (!size.empty()) {
        char x = 0;
        std::sscanf(size.c_str(), "%d%c%d", &w.width, &x, &w.height);
    }
    w.dpi = dpi;
    w.gles = gles;
    return hs::runWindowed(w);
#else
    (void)screenshotFrames;
    (void)fullscreen;
    (void)dpi;
    (void)gles;
    std::fprintf(stderr, "this build has no window; use --headless\n");
    return 1;
#endif
}
