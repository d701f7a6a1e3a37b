// The language chosen at start, the tables' lookups and the labels following a switch live,
// hidden ones included, across scene loads.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "core/saved_keys.h"
#include "localization/localization.h"
#include "localization/text_localization.h"
#include "platform/services/log.h"
#include "platform/services/system_language.h"
#include "platform/store/saved_state.h"
#include "platform/ui/graphics.h"
#include "tests/support/case_name.h"
#include "tests/support/game_world.h"
#include "tests/support/ui_taps.h"

namespace hs::test {
namespace {

// Two small tables of the test's own: "only.en" is missing in Russian, "twice" is in English twice.
void addTestTables() {
    auto en = std::make_unique<TextTable>();
    en->name = "test.en";
    en->entries = {{"hello", "Hello"}, {"twice", "first"}, {"twice", "second"}, {"only.en", "English only"}};
    auto ru = std::make_unique<TextTable>();
    ru->name = "test.ru";
    ru->entries = {{"hello", "Привет"}, {"twice", "первый"}};
    assets::add(TextTable::kAssetType, std::move(en));
    assets::add(TextTable::kAssetType, std::move(ru));
}

const char* kScene = R"({"name": "t", "objects": [
  {"name": "L", "components": [{"class": "Localization", "englishTexts": "test.en", "russianTexts": "test.ru"}]},
  {"name": "Hello", "components": [{"class": "Text", "text": "?"}, {"class": "TextLocalization", "key": "hello"}]},
  {"name": "Hidden", "active": false, "children": [
    {"name": "Rich", "components": [{"class": "Text", "text": "?"}, {"class": "RichLabelLocalization", "key": "hello"}]}]},
  {"name": "Twice", "components": [{"class": "Text"}, {"class": "TextLocalization", "key": "twice"}]},
  {"name": "OnlyEn", "components": [{"class": "Text"}, {"class": "TextLocalization", "key": "only.en"}]}
]})";

class LocalizationWorld : public GameWorld {
  protected:
    LocalizationWorld() {
        addTestTables();
        setCurrentSystemLanguage(&device);
    }
    ~LocalizationWorld() override { setCurrentSystemLanguage(nullptr); }
    const std::string& label(std::string_view path) { return at<Text>(path)->text; }

    FixedLanguage device{"English"};
};

struct StartCase {
    const char* saved;  // nullptr: nothing saved
    const char* device;
    const char* language;
    friend std::ostream& operator<<(std::ostream& o, const StartCase& c) {
        return o << "saved " << (c.saved ? (*c.saved ? c.saved : "empty") : "none") << " device " << c.device;
    }
};

class StartLanguage : public LocalizationWorld, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartLanguage, SavedChoiceElseTheDevice) {
    const StartCase& c = GetParam();
    if (c.saved) store->setString(keys::kLanguage, c.saved);
    device = FixedLanguage(c.device);
    ASSERT_TRUE(load(kScene));
    EXPECT_EQ(Localization::Instance()->Language(), c.language);
    EXPECT_EQ(label("/Hello"), std::string_view(c.language) == "Russian" ? "Привет" : "Hello");
    EXPECT_EQ(label("/Hidden/Rich"), label("/Hello")) << "hidden labels are filled too";
    EXPECT_EQ(store->hasKey(keys::kLanguage), c.saved != nullptr) << "the device's language is not saved";
}

INSTANTIATE_TEST_SUITE_P(Localization, StartLanguage,
                         ::testing::Values(StartCase{nullptr, "Russian", "Russian"},
                                           StartCase{nullptr, "English", "English"},
                                           StartCase{nullptr, "Unknown", "English"},
                                           StartCase{"Russian", "English", "Russian"},
                                           StartCase{"English", "Russian", "English"},
                                           StartCase{"russian", "Russian", "English"},
                                           StartCase{"German", "Russian", "English"},
                                           StartCase{"", "Russian", "English"}),
                         CaseName());

TEST_F(LocalizationWorld, MissingKeyGivesAnEmptyLabelAndNamesTheKeyFirstOfTwinsWins) {
    device = FixedLanguage("Russian");
    log::Capture logged;
    ASSERT_TRUE(load(kScene));
    EXPECT_EQ(label("/Twice"), "первый");
    EXPECT_EQ(label("/OnlyEn"), "");
    EXPECT_TRUE(logged.contains("[ Localization ] Table or key not found ! Key: <only.en>"));

    Localization::Instance()->OnEnglishButtonClick();
    EXPECT_EQ(label("/Twice"), "first");
    EXPECT_EQ(label("/OnlyEn"), "English only");
    EXPECT_EQ(Localization::Keys(), (std::vector<std::string>{"hello", "twice", "twice", "only.en"}));
}

TEST_F(LocalizationWorld, LabelShownLaterTakesTheLanguageOfThatMoment) {
    ASSERT_TRUE(load(kScene));
    Localization::Instance()->setLanguage(Localization::kRussian);  // switched without applying
    EXPECT_EQ(label("/Hidden/Rich"), "Hello");
    obj("/Hidden")->setActive(true);
    EXPECT_EQ(label("/Hidden/Rich"), "Привет");
    EXPECT_FALSE(store->hasKey(keys::kLanguage));
}

struct TimeCase {
    const char* language;
    const char* in;
    const char* out;
    friend std::ostream& operator<<(std::ostream& o, const TimeCase& c) { return o << c.language << " " << c.in; }
};

class LocalTimes : public LocalizationWorld, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(LocalTimes, HoursAndMinutesLettersInRussianOnly) {
    ASSERT_TRUE(load(kScene));
    Localization::Instance()->setLanguage(GetParam().language);
    EXPECT_EQ(Localization::LocalTime(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Localization, LocalTimes,
                         ::testing::Values(TimeCase{"Russian", "2h 15M", "2ч 15м"},
                                           TimeCase{"Russian", "hhMM Hm", "ччмм Hm"},
                                           TimeCase{"English", "2h 15M", "2h 15M"},
                                           TimeCase{"Russian", "", ""}),
                         CaseName());

// The real menu and story: a tap on a language button turns every label, hidden ones included,
// saves the choice, and the next scene opens in it.
TEST_F(LocalizationWorld, LanguageButtonSwitchesTheMenuLiveAndTheStoryFollows) {
    ASSERT_TRUE(loadScene("0"));
    runFrames(2);
    EXPECT_EQ(label("/Canvas/Start/Label"), "Play");
    ASSERT_TRUE(tap(world, "/Canvas/Russian"));
    EXPECT_EQ(label("/Canvas/Start/Label"), "Играть");
    EXPECT_EQ(label("/Canvas/WipeConfirm/Yes/Label"), "Удалить");
    EXPECT_EQ(store->getString(keys::kLanguage), "Russian");
    EXPECT_EQ(store->getInt(keys::kLng), 1);

    ASSERT_TRUE(tap(world, "/Canvas/Start"));
    ASSERT_EQ(world.sceneName(), "story");
    EXPECT_EQ(label("/Pause/Screen/Resume/Label"), "Продолжить");
    std::vector<Localization*> all;
    world.findObjectsOfType(all, true);
    runFrames(1);
    world.findObjectsOfType(all, true);
    EXPECT_EQ(all.size(), 1u) << "the story's own copy gives way to the living one";

    ASSERT_TRUE(loadScene("0"));
    runFrames(1);
    ASSERT_TRUE(tap(world, "/Canvas/English"));
    EXPECT_EQ(label("/Canvas/Start/Label"), "Play");
}

// Every key a scene's labels carry is in both tables.
TEST(LocalizationTables, CoverEveryLabelOfEveryScene) {
    const std::string dir = HS_CONTENT_DIR;
    nlohmann::json build, tables;
    std::ifstream(dir + "/scenes/build.json") >> build;
    std::ifstream(dir + "/assets/texttables.json") >> tables;
    std::set<std::string> en, ru;
    for (const auto& e : tables.at("english").at("entries")) en.insert(e.at("key").get<std::string>());
    for (const auto& e : tables.at("russian").at("entries")) ru.insert(e.at("key").get<std::string>());
    std::vector<std::string> missing;
    int keysSeen = 0;
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& j, const std::string& scene) {
        if (j.is_object()) {
            if (j.contains("class") && j.contains("key") &&
                (j["class"] == "TextLocalization" || j["class"] == "RichLabelLocalization")) {
                const std::string key = j["key"].get<std::string>();
                ++keysSeen;
                if (!en.count(key)) missing.push_back(scene + ": " + key + " (English)");
                if (!ru.count(key)) missing.push_back(scene + ": " + key + " (Russian)");
            }
            for (const auto& [k, v] : j.items()) walk(v, scene);
        } else if (j.is_array()) {
            for (const auto& v : j) walk(v, scene);
        }
    };
    for (const auto& name : build) {
        std::ifstream f(dir + "/scenes/" + name.get<std::string>() + ".json");
        if (!f) continue;  // a scene of the list not built yet
        walk(nlohmann::json::parse(f), name.get<std::string>());
    }
    EXPECT_GT(keysSeen, 10);
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

}  // namespace
}  // namespace hs::test
