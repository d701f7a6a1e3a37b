// The main menu's page of links, best score, review request and promotion panel, played by taps on the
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
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"
#include "platform/ui/ui_rect.h"
#include "tests/support/game_world.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/ui_taps.h"

namespace hs::test {
namespace {

class MenuLinks : public GameWorld {
  protected:
    // The recording browser stands in for the real one, so a tapped link leaves its address in a
    // list and opens nothing.
    MenuLinks() {
        setCurrentSystemLanguage(&language);
        setCurrentBrowser(&browser);
    }
    // Both services are unregistered while the members they point to still exist, since members
    // are destroyed after this body.
    ~MenuLinks() override {
        setCurrentBrowser(nullptr);
        setCurrentSystemLanguage(nullptr);
    }
    // Also used to come back to the menu within a test. The store is not reset in between, so
    // counters and flags carry over from one opening to the next. A failed ASSERT here leaves this
    // helper, not the calling test.
    void openMenu() {
        ASSERT_TRUE(loadScene("0"));
        runFrames(2);
    }
    // A path that does not exist counts as not shown, so a false result alone does not prove that
    // the object is there.
    bool shown(std::string_view path) const { return obj(path) && obj(path)->activeInHierarchy(); }

    FixedLanguage language{"English"};
    RecordingBrowser browser;
};

TEST_F(MenuLinks, EveryLinkButtonOpensItsOwnAddressAndLeavesTheStoreAlone) {
    store->setInt(keys::kScore, 4);
    // Any value but 2 keeps the review request away, and the flag set below keeps the promotion
    // closed, so neither panel is in the way of the taps.
    store->setInt(keys::kOtz, 5);
    store->setInt(keys::kVorp4, 1);
    openMenu();
    // The snapshot is taken after the menu has opened, so whatever opening it writes is not blamed
    // on the links.
    const auto before = store->items();
    const web* links = at<web>("/Links");
    ASSERT_NE(links, nullptr);
    ASSERT_EQ(links->addresses.size(), static_cast<size_t>(web::kLinks));
    EXPECT_FALSE(shown("/Overlays/MoreGames"));
    ASSERT_TRUE(tap(world, "/Canvas/MoreGames"));
    ASSERT_TRUE(shown("/Overlays/MoreGames")) << "the links have a page of their own";
    // The index ties three things together: the button LinkN, the address at N, and the number of
    // addresses recorded so far. After the tap on Link0 the list must hold exactly one, so a tap
    // that opens two pages or none fails at once.
    for (int i = 0; i < web::kLinks; ++i) {
        const std::string button = std::string("/Overlays/MoreGames/Grid/Link").append(std::to_string(i));
        ASSERT_TRUE(tap(world, button)) << button;
        ASSERT_EQ(browser.urls.size(), static_cast<size_t>(i + 1)) << button;
        EXPECT_EQ(browser.urls.back(), links->addresses[static_cast<size_t>(i)]) << button;
        EXPECT_TRUE(isOpenableUrl(browser.urls.back())) << browser.urls.back();
    }
    // A set drops duplicates, so equal sizes mean that no two buttons share an address.
    EXPECT_EQ(std::set<std::string>(browser.urls.begin(), browser.urls.end()).size(), browser.urls.size())
        << "each button has an address of its own";
    ASSERT_TRUE(tap(world, "/Overlays/MoreGames/Back"));
    EXPECT_FALSE(shown("/Overlays/MoreGames"));
    EXPECT_TRUE(shown("/Canvas/Start"));
    const auto after = store->items();
    ASSERT_EQ(after.size(), before.size());
    // Entries are compared by position, by key and integer value, so the store has to list them in
    // the same order both times.
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].key, before[i].key);
        EXPECT_EQ(after[i].i, before[i].i) << after[i].key;
    }
}

// On a phone (2340 x 1080 at 400 dpi) every button of the menu and of the links' page is big
// enough for a finger, on screen, and clear of the others shown with it.
TEST_F(MenuLinks, OnAPhoneEveryButtonIsFingerSizedOnScreenAndApart) {
    // The screen is set before the menu is opened, so that the layout is made for this size and
    // density.
    world.settings().screenWidth = 2340;
    world.settings().screenHeight = 1080;
    world.settings().screenDpi = 400.0f;
    openMenu();
    auto expectFingerSized = [&](const char* page) {
        std::vector<Button*> buttons;
        world.findObjectsOfType(buttons);
        // Makes sure there is something to measure, because the loop below would pass on an empty
        // list.
        ASSERT_GT(buttons.size(), 4u) << page;
        std::vector<std::pair<std::string, Rect>> rects;
        for (Button* b : buttons) {
            const Rect r = b->object().getComponent<UIRect>()->screenRect();
            const std::string path = b->object().path();
            // The shorter side decides, converted from pixels through inches to millimetres. At
            // 400 dpi, 7 mm is about 110 pixels, and the 5 mm allowed for the promotion's close
            // button is about 79.
            const float mm = std::min(r.size().x, r.size().y) / 400.0f * 25.4f;
            EXPECT_GE(mm, path == "/Canvas/Promo/Close" ? 5.0f : 7.0f) << page << ": " << path;
            EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= 2340 && r.max.y <= 1080) << path;
            // Each button is compared with those before it, which covers every pair once. The
            // comparisons are strict, so buttons that merely touch are accepted: one ending at x =
            // 100 does not overlap one starting there.
            for (const auto& [other, o] : rects)
                EXPECT_FALSE(r.min.x < o.max.x && o.min.x < r.max.x && r.min.y < o.max.y && o.min.y < r.max.y)
                    << page << ": " << path << " and " << other;
            rects.emplace_back(path, r);
        }
    };
    ASSERT_TRUE(shown("/Canvas/Promo"));
    expectFingerSized("menu");
    ASSERT_TRUE(tap(world, "/Canvas/MoreGames"));
    // The page covers the menu: only its own buttons are counted.
    for (const char* hide : {"/Canvas", "/ShopSettings"})
        if (Object* o = world.findByPath(hide)) o->setActive(false);
    expectFingerSized("links");
}

TEST_F(MenuLinks, TheReviewRequestShowsOnlyWhileTheCounterStandsAtTwo) {
    // The store and the world are reused from round to round, so this also shows that a request
    // shown at 2 is gone again at 3.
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
    // The request must be absent with no game begun and with one. Each start adds one to the
    // counter, and the menu has to be opened again for the new value to take effect.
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
    // Opening the menu again shows that the end of the request was saved, not just that its panel
    // was closed.
    openMenu();
    EXPECT_FALSE(shown("/Overlays/Review")) << "counted past 2: never again";
}

TEST_F(MenuLinks, ThePromotionShowsOnEveryStartUntilClosedOnce) {
    openMenu();
    ASSERT_TRUE(shown("/Canvas/Promo"));
    ASSERT_TRUE(tap(world, "/Canvas/Promo/Open"));
    EXPECT_EQ(browser.urls.size(), 1u);
    // The default of -1 tells a key that was never written from one holding 0.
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
    // The opener is a small script that appends its first argument as a line to a file. The
    // unnamed stream is closed at the end of this statement, so the script is complete before it
    // is run.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" << dir << "/opened\"\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    LocalBrowser local(opener);
    log::Capture refusals;  // each refusal is logged; the check is that nothing ran
    setCurrentBrowser(&local);
    // Only the fifth address may pass. The fourth contains https but begins with a dash, so the
    // scheme must be checked at the very start: handed on, it could be read as an option by the
    // opener.
    ASSERT_TRUE(load(R"json({"name": "t", "objects": [{"name": "Links", "components": [{"class": "web",
        "addresses": ["file:///etc/passwd", "javascript:alert(1)", "sms:+100", "-x https://a.example",
                      "https://example.com/ok", "ftp://example.com/f"]}]}]})json"));
    runFrames(1);
    const ClassInfo& info = classInfoOf<web>();
    for (int i = 0; i < 7; ++i) {  // the seventh has no address at all
        // The scene has no buttons, so the operations are looked up by name and called directly.
        // The seventh exists although the list holds six addresses, and calling it must do
        // nothing.
        const OpInfo* op = info.op(std::string("link").append(std::to_string(i)));
        ASSERT_NE(op, nullptr);
        op->call(at<web>("/Links"), OpArg{});
    }
    // Openers run on their own, so the file is read only after they have finished, or a late line
    // could be missed.
    local.waitForOpeners();
    std::ifstream in(dir + "/opened");
    const std::string opened{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Comparing the whole file checks both sides at once: the accepted address arrived unchanged,
    // exactly once, and nothing else was passed on. If no opener ran, the file is absent and the
    // text is empty.
    EXPECT_EQ(opened, "https://example.com/ok\n");
}

}  // namespace
}  // namespace hs::test
