// Rich-text runs: styles nest and close, tags never show, what is not a tag stays text.
#include "presentation/rich_text.h"

#include <gtest/gtest.h>

#include <string>

namespace hs {
namespace {

// Joins the slices the runs point at, which gives the text as shown. Runs hold offsets into the
// source, tags included, so `s` must be the string that was parsed: in "a<b>b" the second run is 4
// to 5.
std::string textOf(std::string_view s, const std::vector<TextRun>& runs) {
    std::string out;
    for (const auto& r : runs) out += std::string(s.substr(r.begin, r.end - r.begin));
    return out;
}

TEST(RichText, tags_split_the_text_into_styled_runs_and_vanish) {
    const std::string s = "a<b>b<i>c</i></b><color=#ff000080>d</color><size=20>e</size>f";
    std::vector<TextRun> runs;
    parseRichText(s, true, runs);
    EXPECT_EQ(textOf(s, runs), "abcdef");
    // Each letter has a style different from its neighbour's, so six letters make six runs.
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_FALSE(runs[0].bold);
    EXPECT_TRUE(runs[1].bold);
    EXPECT_FALSE(runs[1].italic);
    EXPECT_TRUE(runs[2].bold && runs[2].italic);
    EXPECT_TRUE(runs[3].hasColor);
    EXPECT_FLOAT_EQ(runs[3].color.r, 1.0f);
    EXPECT_FLOAT_EQ(runs[3].color.g, 0.0f);
    // The last two of eight hex digits are the alpha: 80 is 128 of 255.
    EXPECT_NEAR(runs[3].color.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(runs[4].size, 20.0f);
    // After every tag has closed nothing lingers; a size of 0 means that no size tag applies.
    EXPECT_FALSE(runs[5].hasColor || runs[5].bold || runs[5].size != 0.0f);
}

TEST(RichText, colours_nest_and_take_names_quotes_and_short_forms) {
    const std::string s = "<color=red>r<color=\"#00f\">b</color>r</color>";
    std::vector<TextRun> runs;
    parseRichText(s, true, runs);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_FLOAT_EQ(runs[0].color.r, 1.0f);
    // The short form doubles each digit, so #00f is 0000ff. Closing it brings back the outer red
    // in the third run.
    EXPECT_FLOAT_EQ(runs[1].color.b, 1.0f);
    EXPECT_FLOAT_EQ(runs[1].color.r, 0.0f);
    EXPECT_FLOAT_EQ(runs[2].color.r, 1.0f);
}

TEST(RichText, what_is_not_a_known_tag_stays_text) {
    struct Case {
        const char* in;
        const char* shown;
    };
    // Unknown tags, bad values and an unfinished tag keep all their characters. The last case has
    // multi-byte letters around a real tag, so offsets have to count bytes.
    for (const Case& c :
         {Case{"a < b", "a < b"}, Case{"<u>x</u>", "<u>x</u>"},
          Case{"<color=nope>x", "<color=nope>x"}, Case{"<size=abc>x", "<size=abc>x"},
          Case{"x<b", "x<b"}, Case{"Привет, <b>мир</b>!", "Привет, мир!"}}) {
        std::vector<TextRun> runs;
        parseRichText(c.in, true, runs);
        EXPECT_EQ(textOf(c.in, runs), c.shown) << c.in;
    }
}

TEST(RichText, relative_sizes_are_factors_of_the_label_size) {
    const std::string s = "<size=50%>a<size=50%>b</size></size><size=30><size=200%>c</size></size>";
    std::vector<TextRun> runs;
    parseRichText(s, true, runs);
    ASSERT_EQ(runs.size(), 3u);
    // A negative size is a factor of the label's size: 50% gives -0.5, and 50% within it -0.25.
    // Inside an absolute size the result is absolute, so 200% of 30 is 60.
    EXPECT_FLOAT_EQ(runs[0].size, -0.5f);
    EXPECT_FLOAT_EQ(runs[1].size, -0.25f);
    EXPECT_FLOAT_EQ(runs[2].size, 60.0f);
}

TEST(RichText, plain_text_is_one_run_with_its_tags_as_characters) {
    const std::string s = "<b>x</b>";
    std::vector<TextRun> runs;
    parseRichText(s, false, runs);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(textOf(s, runs), s);
    // The vector still holds the run from the parse before, so this also shows that parsing clears
    // old runs.
    parseRichText("", true, runs);
    EXPECT_TRUE(runs.empty());
}

}  // namespace
}  // namespace hs
