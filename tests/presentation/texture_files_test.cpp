// The surface textures kept in content/textures/: one picture for every entry of the texture
// table, square at the table's size, repeating without a seam, and small enough to ship.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/scene/assets.h"

namespace hs {
namespace {

namespace fs = std::filesystem;

struct Image {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    int at(int x, int y, int k) const { return px[(static_cast<size_t>(y) * w + x) * 3 + k]; }
};

// The mean colour difference between columns (or rows) a and b.
double lineDifference(const Image& im, int a, int b, bool columns) {
    const int n = columns ? im.h : im.w;
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k)
            sum += std::abs(columns ? im.at(a, i, k) - im.at(b, i, k) : im.at(i, a, k) - im.at(i, b, k));
    return sum / (3.0 * n);
}

TEST(TextureFiles, every_table_entry_has_a_seamless_square_picture_of_its_size) {
    const fs::path content = assets::contentDir();
    std::ifstream in(content / "assets" / "textures.json");
    ASSERT_TRUE(in);
    const nlohmann::json table = nlohmann::json::parse(in);
    ASSERT_GE(table.size(), 8u);
    for (const auto& [name, entry] : table.items()) {
        SCOPED_TRACE(name);
        const Texture* t = assets::find<Texture>(name);
        ASSERT_NE(t, nullptr) << assets::tableStatus("texture").message();
        EXPECT_GT(t->metresPerTile, 0.0f);
        Image im;
        int n = 0;
        unsigned char* px = stbi_load((content / t->file).string().c_str(), &im.w, &im.h, &n, 3);
        ASSERT_NE(px, nullptr) << t->file << ": " << stbi_failure_reason();
        im.px.assign(px, px + static_cast<size_t>(im.w) * im.h * 3);
        stbi_image_free(px);
        EXPECT_EQ(im.w, entry.value("size", 128));
        EXPECT_EQ(im.h, im.w);
        // Where the picture meets its next copy, neighbours differ no more than inside it.
        double inside = 0.0;
        for (int i = 1; i < im.w; ++i)
            inside = std::max(inside, std::max(lineDifference(im, i - 1, i, true), lineDifference(im, i - 1, i, false)));
        EXPECT_LE(lineDifference(im, im.w - 1, 0, true), inside * 1.05 + 1.0) << "a seam between left and right";
        EXPECT_LE(lineDifference(im, im.h - 1, 0, false), inside * 1.05 + 1.0) << "a seam between bottom and top";
    }
}

TEST(TextureFiles, the_folder_stays_small) {
    uintmax_t bytes = 0;
    for (const auto& f : fs::directory_iterator(fs::path(assets::contentDir()) / "textures")) bytes += f.file_size();
    EXPECT_LT(bytes, 3u << 20);
}

}  // namespace
}  // namespace hs
