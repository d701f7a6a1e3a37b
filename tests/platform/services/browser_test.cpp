/*
 * Checks which addresses may be opened and how they reach the program that opens them. The fixture
 * replaces that program with a shell script that writes down what it was given, so the tests see
 * the real process start without a browser. Openers run as separate processes, so waitForOpeners
 * has to come before the script's output is read.
 */
#include "platform/services/browser.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/services/log.h"

namespace hs {
namespace {
namespace fs = std::filesystem;

TEST(Browser, only_http_and_https_addresses_without_control_characters_are_openable) {
    // The address must begin with the scheme, in either case, and a host must follow it; a leading
    // space or option is refused. The last row gives its length, 20 characters plus a NUL and an
    // x, because a plain literal would end at the NUL and pass as a valid address.
    const std::pair<std::string, bool> cases[] = {
        {"https://example.org/review?id=1&lang=ru", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/A", true},
        {"https://example.org/a b;$(reboot)'\"", true},  // odd but harmless: it is one argument
        {"", false},
        {"https://", false},
        {"http:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"ftp://example.org", false},
        {"javascript:alert(1)", false},
        {" https://example.org", false},
        {"--help https://example.org", false},
        {"https://example.org/\n--x", false},
        {"https://example.org/\t", false},
        {"https://example.org/\x7f", false},
        {std::string("https://example.org/\0x", 22), false},
    };
    for (const auto& [url, ok] : cases) EXPECT_EQ(isOpenableUrl(url), ok) << url;
}

class LocalBrowserTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "hs_browser_XXXXXX";
        // mkdtemp writes the unique name over the X characters, so it needs the string's own
        // buffer.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // Stands in for xdg-open: writes its argument count and first argument.
        opener_ = dir_ + "/opener";
        std::ofstream(opener_) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" << dir_
                               << "/out\"\n";
        // The script needs the execute permission to be started as a program.
        fs::permissions(opener_, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Gives an empty string if the script never ran.
    std::string output() const {
        std::ifstream in(dir_ + "/out");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::string dir_;
    std::string opener_;
};

TEST_F(LocalBrowserTest, the_address_reaches_the_opener_as_one_untouched_argument) {
    LocalBrowser b(opener_);
    // Spaces, quotes, $( ), & and | would split the address or run a command if a shell read it;
    // the script must report one argument.
    const std::string url = "https://example.org/a b;$(touch pwned)&x='1'|y";
    log::Capture capture;
    EXPECT_TRUE(b.openUrl(url));
    b.waitForOpeners();
    EXPECT_EQ(output(), "1|" + url);
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(LocalBrowserTest, a_refused_address_starts_nothing_and_says_why_once) {
    LocalBrowser b(opener_);
    log::Capture capture;
    EXPECT_FALSE(b.openUrl("file:///etc/passwd"));
    EXPECT_FALSE(b.openUrl("https://example.org/\nfake log line"));
    b.waitForOpeners();
    // The wait above makes this meaningful: no opener can still be about to write the file.
    EXPECT_FALSE(fs::exists(dir_ + "/out"));
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_NE(capture.lines()[0].find("refused to open 'file:///etc/passwd'"), std::string::npos);
    // The control character is shown escaped, so it cannot start a line of its own.
    EXPECT_NE(capture.lines()[1].find("example.org/\\x0afake"), std::string::npos)
        << capture.lines()[1];
}

TEST_F(LocalBrowserTest, a_missing_opener_gives_false_and_a_log_line) {
    // qemu-user starts a program as a fork and an exec: a failed exec is never reported back.
    if (std::getenv("HS_EMULATOR")) GTEST_SKIP() << "under " << std::getenv("HS_EMULATOR");
    LocalBrowser b(dir_ + "/no-such-opener");
    log::Capture capture;
    EXPECT_FALSE(b.openUrl("https://example.org"));
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].find("no-such-opener"), std::string::npos);
}

TEST(Browser, the_current_browser_is_the_one_set_last) {
    RecordingBrowser recording;
    // The recorder notes the address even when it answers false.
    recording.accept = false;
    setCurrentBrowser(&recording);
    EXPECT_FALSE(browser().openUrl("https://example.org/1"));
    EXPECT_EQ(recording.urls, std::vector<std::string>{"https://example.org/1"});
    // Clears the pointer while the recorder still exists; browser() then falls back to another
    // one.
    setCurrentBrowser(nullptr);
    EXPECT_NE(&browser(), &recording);
}

}  // namespace
}  // namespace hs
