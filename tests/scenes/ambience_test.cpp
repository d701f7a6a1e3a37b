// The yard's birds and wind and the music sound from the start of a scene and never run out.
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "tests/support/game_world.h"

namespace hs::test {
namespace {

class Ambience : public GameWorld {};

TEST_F(Ambience, the_story_and_the_menu_play_their_loops_from_the_start_and_keep_playing) {
    struct Case {
        const char* scene;
        std::vector<const char*> sources;
    };
    const Case cases[] = {
        {"story", {"/Ambience/Birds", "/Ambience/Wind", "/Ambience/Music"}},
        {"menu", {"/Music"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        const Status s = loadScene(c.scene);
        ASSERT_TRUE(s) << s.message();
        runFrames(2);
        for (const char* path : c.sources) {
            const AudioSource* src = at<AudioSource>(path);
            ASSERT_NE(src, nullptr) << path;
            ASSERT_TRUE(src->clip) << path;
            EXPECT_TRUE(src->isPlaying()) << path;
            EXPECT_LE(src->volume, 0.5f) << path << " sits under the game's own sounds";
        }
        // Past the longest loop's length: a clip that does not loop would have ended.
        world.runSeconds(30.0f, 0.25f);
        for (const char* path : c.sources) EXPECT_TRUE(at<AudioSource>(path)->isPlaying()) << path;
    }
}

}  // namespace
}  // namespace hs::test
