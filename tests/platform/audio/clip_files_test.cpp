// The clip table and the synthesised files agree: every clip has its WAV, in the one format the
// game ships (22050 Hz, mono, 16-bit PCM), exactly as long as the table says, so the engine's
// timing of a clip (its playing flag) matches what is heard.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace hs {
namespace {
namespace fs = std::filesystem;

uint32_t byteAt(const std::string& b, size_t at) { return static_cast<unsigned char>(b[at]); }
uint32_t le16(const std::string& b, size_t at) { return byteAt(b, at) | byteAt(b, at + 1) << 8; }
uint32_t le32(const std::string& b, size_t at) { return le16(b, at) | le16(b, at + 2) << 16; }

TEST(ClipFiles, every_clip_of_the_table_is_a_wav_of_the_shipped_format_and_its_length) {
    const fs::path content(HS_CONTENT_DIR);
    std::ifstream in(content / "assets" / "clips.json");
    ASSERT_TRUE(in);
    const nlohmann::json clips = nlohmann::json::parse(in);
    ASSERT_GT(clips.size(), 40u);
    for (const auto& [name, clip] : clips.items()) {
        SCOPED_TRACE(name);
        const fs::path file = content / clip.at("file").get<std::string>();
        std::ifstream f(file, std::ios::binary);
        ASSERT_TRUE(f) << file;
        const std::string b{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
        ASSERT_GE(b.size(), 44u);
        EXPECT_EQ(b.substr(0, 4), "RIFF");
        EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(le16(b, 20), 1u);      // PCM
        EXPECT_EQ(le16(b, 22), 1u);      // mono
        EXPECT_EQ(le32(b, 24), 22050u);  // samples a second
        EXPECT_EQ(le16(b, 34), 16u);     // bits a sample
        EXPECT_EQ(b.substr(36, 4), "data");
        const double seconds = le32(b, 40) / 2.0 / 22050.0;
        EXPECT_NEAR(seconds, clip.at("length").get<double>(), 1.0 / 22050.0);
        EXPECT_EQ(b.size(), 44u + le32(b, 40));
        if (!clip.value("loop", false)) {
            EXPECT_LE(seconds, 3.0) << "only loops are long";
        }
    }
}

TEST(ClipFiles, the_sound_folder_stays_small) {
    uintmax_t bytes = 0;
    for (const auto& e : fs::directory_iterator(fs::path(HS_CONTENT_DIR) / "audio")) bytes += e.file_size();
    EXPECT_LT(bytes, 4u * 1024u * 1024u);
}

}  // namespace
}  // namespace hs
