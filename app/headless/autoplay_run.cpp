/*
 * Picks a bot for the loaded scene, runs it for the given simulated time and turns its result into
 * a printed summary and an exit code. Both bots step the world through the runFrame lambda, which
 * passes the frame to the soak meter when there is one and brackets it with the input recorder's
 * calls. The story's goal and the meter's growth verdict decide the code.
 */
#include "app/headless/autoplay_run.h"

#include <chrono>
#include <cstdio>
#include <optional>

#include "app/headless/soak_meter.h"
#include "app/headless/story_bot.h"
#include "platform/input/input_recorder.h"
#include "quests/quest_manager.h"

namespace hs {

namespace {
constexpr double kDefaultSeconds = 3600.0;  // the story's goal is reached well within this
}

int runAutoplay(World& world, const RunOptions& opt, InputRecorder* recorder) {
    const bool soak = opt.soakPeriod > 0.0;
    // Zero seconds is kept as a real limit; a negative value takes the default hour.
    const double seconds = opt.seconds >= 0 ? opt.seconds : kDefaultSeconds;
    const bool story = world.findObjectOfType<QuestManager>(true) != nullptr;
    std::optional<SoakMeter> meter;
    if (soak) meter.emplace(story ? "story" : world.sceneName().c_str(), opt.soakPeriod, opt.frameTime);
    // The screen size goes to the recorder before the frame and endFrame after it, the same order
    // the runner's own loop uses.
    auto runFrame = [&](World& w, float dt) {
        if (recorder) recorder->screen(w.settings().screenWidth, w.settings().screenHeight);
        if (meter) meter->frame(w, dt);
        else w.frame(dt);
        if (recorder) recorder->endFrame(dt);
    };
    const auto wall0 = std::chrono::steady_clock::now();
    int code = 0;
    double simulated = 0.0;
    if (story) {
        StoryBot bot(world, opt.frameTime, runFrame);
        const StoryBotReport r = bot.play(seconds, soak);
        simulated = r.simulatedSeconds;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        std::printf("autoplay: %d quests finished (%d in the best life), trays of pies paid for: %d, %d deaths, %d ends, %d restarts when stuck; "
                    "%s; %.1f s simulated in %.1f s of wall time\n",
                    r.questsFinished, r.bestLife, r.traysPaid, r.deaths, r.ends, r.restarts,
                    r.goalReached ? "a whole pass of the quests and the end reached"
                                  : "the pass of the quests and the end NOT reached",
                    simulated, wall);
        if (!soak) {
            std::printf("autoplay: won in order:");
            // A negative quest number is the story bot's mark for reaching the end, printed as end
            // with its time in seconds.
            for (const StoryBotReport::Finish& f : r.finishes)
                if (f.quest < 0) std::printf(" end@%.0fs", f.at);
                else std::printf(" %d@%.0fs", f.quest, f.at);
            std::printf("\n");
        }
        // A soak is judged by growth alone, so missing the goal does not fail it.
        if (!soak && !r.goalReached) code = 1;
    } else {
        SurvivalBot bot(world, opt.frameTime, runFrame);
        const int deaths = bot.play(seconds);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        std::printf("autoplay: %s: %d deaths; %.1f s simulated in %.1f s of wall time\n", world.sceneName().c_str(),
                    deaths, seconds, wall);
    }
    if (meter && meter->grew()) {
        std::fprintf(stderr, "soak: the object count or resident memory grew more than 5 %% after the first period\n");
        code = 1;
    }
    std::fflush(stdout);
    return code;
}

}  // namespace hs
