// The main menu's link row, best score, review request and promotion panel, played by taps on the
// real menu scene; and the link buttons' addresses going only to the browser service.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "core/saved_keys.h"
#include "menus/web.h"
#include "platform/services/browser.h"
#include "platform/services/log.h"
#include "platform/services/system_language.h"
#include "platform/ui/graphics.h"
#include "tests/support/game_world.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/ui_taps.h"

namespace hs::test {
namespace {

class MenuLinks : public GameWorld {
  protected:
    MenuLinks() {
        setCurrentSystemLanguage(&language);
        setCurrentBrowser(&browser);
    }
    ~MenuLinks() override {
        setCurrentBrowser(nullptr);
        setCurrentSystemLanguage(nullptr);
    }
    void openMenu() {
        ASSERT_TRUE(loadScene("0"));
        runFrames(2);
    }
    bool shown(std::string_view path) const { return obj(path) && obj(path)->activeInHierarchy(); }

    FixedLanguage language{"English"};
    RecordingBrowser browser;
};

TEST_F(MenuLinks, EveryLinkButtonOpensItsOwnAddressAndLeavesTheStoreAlone) {
    store->setInt(keys::kScore, 4);
    store->setInt(keys::kOtz, 5);
    store->setInt(keys::kVorp4, 1);
    openMenu();
    const auto before = store->items();
    const web* links = at<web>("/Links");
    ASSERT_NE(links, nullptr);
    ASSERT_EQ(links->addresses.size(), static_cast<size_t>(web::kLinks));
    for (int i = 0; i < web::kLinks; ++i) {
        const std::string button = std::string("/Canvas/LinkRow/Link").append(std::to_string(i));
        ASSERT_TRUE(tap(world, button)) << button;
        ASSERT_EQ(browser.urls.size(), static_cast<size_t>(i + 1)) << button;
        EXPECT_EQ(browser.urls.back(), links->addresses[static_cast<size_t>(i)]) << button;
        EXPECT_TRUE(isOpenableUrl(browser.urls.back())) << browser.urls.back();
    }
    EXPECT_EQ(std::set<std::string>(browser.urls.begin(), browser.urls.end()).size(), browser.urls.size())
        << "each button has an address of its own";
    const auto after = store->items();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].key, before[i].key);
        EXPECT_EQ(after[i].i, before[i].i) << after[i].key;
    }
}

TEST_F(MenuLinks, TheReviewRequestShowsOnlyWhileTheCounterStandsAtTwo) {
    for (const int counter : {0, 1, 2, 3, 7}) {
        store->setInt(keys::kOtz, counter);
        openMenu();
        EXPECT_EQ(shown("/Overlays/Review"), counter == 2) << "counter " << counter;
        EXPECT_EQ(at<web>("/Links")->index, counter);
    }
}

TEST_F(MenuLinks, StartingGamesBringsTheRequestWhoseReviewButtonOpensTheStoreAndEndsIt) {
    store->setInt(keys::kScore, 6);
    openMenu();
    EXPECT_EQ(at<Text>("/Canvas/BestScore/Value")->text, "6");
    for (int game = 0; game < 2; ++game) {
        EXPECT_FALSE(shown("/Overlays/Review"));
        ASSERT_TRUE(tap(world, "/Canvas/Start"));
        ASSERT_EQ(world.sceneName(), "story");
        openMenu();
    }
    EXPECT_EQ(store->getInt(keys::kOtz), 2);
    ASSERT_TRUE(shown("/Overlays/Review")) << "two games begun: the request shows";
    ASSERT_TRUE(tap(world, "/Overlays/Review/Rate"));
    EXPECT_FALSE(shown("/Overlays/Review"));
    ASSERT_EQ(browser.urls.size(), 1u);
    EXPECT_NE(browser.urls[0].find("rate"), std::string::npos) << browser.urls[0];
    openMenu();
    EXPECT_FALSE(shown("/Overlays/Review")) << "counted past 2: never again";
}

TEST_F(MenuLinks, ThePromotionShowsOnEveryStartUntilClosedOnce) {
    openMenu();
    ASSERT_TRUE(shown("/Canvas/Promo"));
    ASSERT_TRUE(tap(world, "/Canvas/Promo/Open"));
    EXPECT_EQ(browser.urls.size(), 1u);
    EXPECT_EQ(store->getInt(keys::kVorp4, -1), -1) << "opening is not dismissing";
    openMenu();
    ASSERT_TRUE(shown("/Canvas/Promo"));
    ASSERT_TRUE(tap(world, "/Canvas/Promo/Close"));
    EXPECT_FALSE(shown("/Canvas/Promo"));
    EXPECT_EQ(store->getInt(keys::kVorp4), 1);
    openMenu();
    EXPECT_FALSE(shown("/Canvas/Promo"));
}

// The whole way from a link button to the desktop's opener: anything but http and https starts
// nothing at all.
TEST_F(MenuLinks, OnlyHttpAndHttpsAddressesReachTheOpener) {
    const std::string dir = hs::testing::scratchDir();
    const std::string opener = dir + "/opener";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" << dir << "/opened\"\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    LocalBrowser local(opener);
    log::Capture refusals;  // each refusal is logged; the check is that nothing ran
    setCurrentBrowser(&local);
    ASSERT_TRUE(load(R"json({"name": "t", "objects": [{"name": "Links", "components": [{"class": "web",
        "addresses": ["file:///etc/passwd", "javascript:alert(1)", "sms:+100", "-x https://a.example",
                      "https://example.com/ok", "ftp://example.com/f"]}]}]})json"));
    runFrames(1);
    const ClassInfo& info = classInfoOf<web>();
    for (int i = 0; i < 7; ++i) {  // the seventh has no address at all
        const OpInfo* op = info.op(std::string("link").append(std::to_string(i)));
        ASSERT_NE(op, nullptr);
        op->call(at<web>("/Links"), OpArg{});
    }
    local.waitForOpeners();
    std::ifstream in(dir + "/opened");
    const std::string opened{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(opened, "https://example.com/ok\n");
}

}  // namespace
}  // namespace hs::test
