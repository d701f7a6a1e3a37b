// Sound from the world's audio sources through SDL2_mixer (on SDL's dummy driver here): a play
// starts the clip, playing again restarts it, stopping or hiding the source silences it, volume
// and the global volume set the level, pitch plays a resampled copy.
#include <SDL2/SDL_mixer.h>

#include "display_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/assets.h"

namespace hs {
namespace {

using testing::DisplayTest;

class Sound : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        if (!front_) return;
        if (!front_->audio().isOpen()) GTEST_SKIP() << "no audio, not even the dummy driver";
        clip_ = assets::find<AudioClip>("click");
        ASSERT_NE(clip_, nullptr);
        // A long stand-in of the same file, so the clip is still sounding when looked at.
        longClip_ = *clip_;
        longClip_.length = 10.0f;
        src_ = world_.createObject("Speaker")->addComponent<AudioSource>();
        src_->clip = AssetRef<AudioClip>{&longClip_};
        src_->loop = true;  // the file is short: looping keeps it sounding
    }
    void TearDown() override { audio::setGlobalVolume(1.0f); }
    void frame() {
        world_.frame(1.0f / 60.0f);
        front_->updateAudio(world_);
    }
    AudioOutput& out() { return front_->audio(); }
    const AudioClip* clip_ = nullptr;
    AudioClip longClip_;
    AudioSource* src_ = nullptr;
};

TEST_F(Sound, a_play_sounds_until_the_source_stops_or_is_hidden) {
    frame();
    EXPECT_EQ(out().channelOf(*src_), -1);
    src_->play();
    frame();
    const int ch = out().channelOf(*src_);
    ASSERT_GE(ch, 0);
    EXPECT_EQ(Mix_Playing(ch), 1);
    src_->stop();
    frame();
    EXPECT_EQ(out().channelOf(*src_), -1);
    EXPECT_EQ(Mix_Playing(ch), 0);
    src_->play();
    frame();
    const int again = out().channelOf(*src_);
    ASSERT_GE(again, 0);
    src_->object().setActive(false);
    frame();
    EXPECT_EQ(Mix_Playing(again), 0);
}

TEST_F(Sound, volume_times_the_global_volume_sets_the_channel_level) {
    src_->volume = 0.5f;
    src_->play();
    frame();
    const int ch = out().channelOf(*src_);
    ASSERT_GE(ch, 0);
    EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME / 2);
    audio::setGlobalVolume(0.0f);  // the pause screen mutes everything
    frame();
    EXPECT_EQ(Mix_Volume(ch, -1), 0);
    audio::setGlobalVolume(1.0f);
    src_->volume = 1.0f;
    frame();
    EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME);
}

TEST_F(Sound, a_higher_pitch_plays_a_shorter_copy_of_the_clip) {
    src_->play();
    frame();
    const int normal = out().channelOf(*src_);
    ASSERT_GE(normal, 0);
    const Uint32 length = Mix_GetChunk(normal)->alen;
    src_->stop();
    frame();
    src_->pitch = 2.0f;
    src_->play();
    frame();
    const int high = out().channelOf(*src_);
    ASSERT_GE(high, 0);
    EXPECT_NEAR(static_cast<double>(Mix_GetChunk(high)->alen), length / 2.0, length * 0.01);
}

TEST_F(Sound, playing_again_restarts_the_clip_on_one_channel) {
    src_->play();
    frame();
    src_->play();
    frame();
    EXPECT_EQ(out().playingChannels(), 1);
}

}  // namespace
}  // namespace hs
