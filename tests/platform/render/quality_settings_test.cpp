// Quality levels: six named levels, the level clamped to them, anti-aliasing held back until
// expensive changes are applied, shadows from all but the cheapest.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/quality_settings.h"

namespace hs {
namespace {

// The quality settings are static and outlive each test, so every test here has to hand them back
// at the starting level.
class QualityLevels : public ::testing::Test {
  protected:
    // Passing true matters: without it the anti-aliasing of the last test would stay in force
    // behind the restored level.
    void TearDown() override { QualitySettings::setQualityLevel(3, true); }
};

TEST_F(QualityLevels, six_levels_from_very_low_to_ultra_starting_at_high) {
    ASSERT_EQ(QualitySettings::levelCount(), 6);
    const char* names[] = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(std::string(QualitySettings::levels()[i].name), names[i]);
    // Holds in whatever order the tests run, because the fixture puts level 3 back after each one.
    EXPECT_EQ(QualitySettings::qualityLevel(), 3);
    // Finer levels never draw with less.
    for (int i = 1; i < 6; ++i) {
        // Neighbouring levels may be equal; only a drop from one level to the next fails.
        EXPECT_GE(QualitySettings::levels()[i].antiAliasing,
                  QualitySettings::levels()[i - 1].antiAliasing);
        EXPECT_GE(QualitySettings::levels()[i].drawDistanceFactor,
                  QualitySettings::levels()[i - 1].drawDistanceFactor);
        EXPECT_GE(QualitySettings::levels()[i].shadowMapSize, QualitySettings::levels()[i - 1].shadowMapSize);
    }
    // Shadows from the second level on, never at the cheapest.
    EXPECT_EQ(QualitySettings::levels()[0].shadowMapSize, 0);
    EXPECT_GT(QualitySettings::levels()[1].shadowMapSize, 0);
}

TEST_F(QualityLevels, a_level_outside_the_list_is_clamped_to_its_ends) {
    const struct {
        int asked, kept;
    } cases[] = {{0, 0}, {2, 2}, {5, 5}, {6, 5}, {40, 5}, {-1, 0}, {-7, 0}};
    for (const auto& c : cases) {
        QualitySettings::setQualityLevel(c.asked);
        EXPECT_EQ(QualitySettings::qualityLevel(), c.kept) << "asked " << c.asked;
        // The call above leaves out the second argument, and anti-aliasing still follows the
        // level, so expensive changes are applied by default.
        EXPECT_EQ(QualitySettings::antiAliasing(), QualitySettings::levels()[c.kept].antiAliasing);
    }
}

TEST_F(QualityLevels, anti_aliasing_waits_for_a_change_that_applies_expensive_ones) {
    // Starts from the top with everything applied, so the value held back below is a known one.
    QualitySettings::setQualityLevel(5, true);
    const int ultra = QualitySettings::antiAliasing();
    QualitySettings::setQualityLevel(0, false);
    EXPECT_EQ(QualitySettings::qualityLevel(), 0);
    // The level and the draw distance change at once; only anti-aliasing keeps the value of level
    // 5.
    EXPECT_EQ(QualitySettings::antiAliasing(), ultra);
    EXPECT_FLOAT_EQ(QualitySettings::drawDistanceFactor(),
                    QualitySettings::levels()[0].drawDistanceFactor);
    // The level is already 0, so a setter that returned early on an unchanged level would leave
    // the old anti-aliasing in force.
    QualitySettings::setQualityLevel(0, true);
    EXPECT_EQ(QualitySettings::antiAliasing(), 0);
}

}  // namespace
}  // namespace hs
