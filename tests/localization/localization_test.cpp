// The language chosen at start, the tables' lookups and the labels following a switch live,
// hidden ones included, across scene loads.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "core/saved_keys.h"
#include "localization/localization.h"
#include "localization/text_localization.h"
#include "menus/display_toggles.h"
#include "platform/services/log.h"
#include "platform/services/system_language.h"
#include "platform/store/saved_state.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"
#include "tests/support/case_name.h"
#include "tests/support/game_world.h"
#include "tests/support/ui_taps.h"

namespace hs::test {
namespace {

// Two small tables of the test's own: "only.en" is missing in Russian, "twice" is in English twice.
void addTestTables() {
    // Both tables are filled before they are handed over, because after std::move the local
    // pointers must not be used to reach them.
    auto en = std::make_unique<TextTable>();
    en->name = "test.en";
    // The twins carry different values so that a lookup shows which one it took: "first" is
    // expected, and "second" would mean the later entry had won.
    en->entries = {{"hello", "Hello"}, {"twice", "first"}, {"twice", "second"}, {"only.en", "English only"}};
    auto ru = std::make_unique<TextTable>();
    ru->name = "test.ru";
    ru->entries = {{"hello", "Привет"}, {"twice", "первый"}};
    assets::add(TextTable::kAssetType, std::move(en));
    assets::add(TextTable::kAssetType, std::move(ru));
}

// The labels that start as "?" show whether they were filled at all. Rich sits under an inactive
// parent, so it covers a label that is not on show when the scene loads. The table names must
// match those given in addTestTables.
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
    // This runs before the test body, so the tables and the device language are in place before a
    // scene is loaded. The language is registered by address: a test can assign a new value to the
    // member afterwards without registering it again.
    LocalizationWorld() {
        addTestTables();
        setCurrentSystemLanguage(&device);
    }
    // The destructor body runs before the members are destroyed, so the registered pointer is
    // cleared while the member it points to still exists.
    ~LocalizationWorld() override { setCurrentSystemLanguage(nullptr); }
    // Returns a reference to the component's own text, so it must not be kept across a scene load
    // that may destroy the label.
    const std::string& label(std::string_view path) { return at<Text>(path)->text; }

    FixedLanguage device{"English"};
};

struct StartCase {
    const char* saved;  // nullptr: nothing saved
    const char* device;
    const char* language;
    friend std::ostream& operator<<(std::ostream& o, const StartCase& c) {
        // The null test comes first because the inner one reads the first character. A null
        // pointer prints as "none" and an empty string as "empty", which keeps the two cases apart
        // in test output.
        return o << "saved " << (c.saved ? (*c.saved ? c.saved : "empty") : "none") << " device " << c.device;
    }
};

class StartLanguage : public LocalizationWorld, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartLanguage, SavedChoiceElseTheDevice) {
    const StartCase& c = GetParam();
    // A null case leaves the key absent, while "" really writes an empty value. Both this and the
    // device language must be set before the load, since the language is chosen during it.
    if (c.saved) store->setString(keys::kLanguage, c.saved);
    device = FixedLanguage(c.device);
    ASSERT_TRUE(load(kScene));
    EXPECT_EQ(Localization::Instance()->Language(), c.language);
    EXPECT_EQ(label("/Hello"), std::string_view(c.language) == "Russian" ? "Привет" : "Hello");
    EXPECT_EQ(label("/Hidden/Rich"), label("/Hello")) << "hidden labels are filled too";
    // Holds for the empty string too: the key was written by the test and must still be there
    // after the load.
    EXPECT_EQ(store->hasKey(keys::kLanguage), c.saved != nullptr) << "the device's language is not saved";
}

// The last three rows tell an unusable saved value from a missing one. With a Russian device,
// nothing saved gives Russian, but "russian", "German" or "" gives English: once the key exists
// the device is not asked, and the match is case-sensitive.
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
    // The capture has to exist before the load, because the missing key is reported while the
    // labels are being filled.
    log::Capture logged;
    ASSERT_TRUE(load(kScene));
    EXPECT_EQ(label("/Twice"), "первый");
    // A key missing from the current table gives an empty label. It neither falls back to the
    // English entry nor leaves the old text in place.
    EXPECT_EQ(label("/OnlyEn"), "");
    EXPECT_TRUE(logged.contains("[ Localization ] Table or key not found ! Key: <only.en>"));

    // No scene is loaded and no frame is run after this call, so the new texts below must come
    // from the call itself.
    Localization::Instance()->OnEnglishButtonClick();
    EXPECT_EQ(label("/Twice"), "first");
    EXPECT_EQ(label("/OnlyEn"), "English only");
    // The key list keeps table order and does not merge twins, so "twice" appears two times
    // although a lookup reaches just the first.
    EXPECT_EQ(Localization::Keys(), (std::vector<std::string>{"hello", "twice", "twice", "only.en"}));
}

TEST_F(LocalizationWorld, LabelShownLaterTakesTheLanguageOfThatMoment) {
    ASSERT_TRUE(load(kScene));
    Localization::Instance()->setLanguage(Localization::kRussian);  // switched without applying
    // The hidden label was filled in English during the load, and changing the language alone does
    // not touch it. Activating its parent below is what makes it look its key up again.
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
    // The language is set directly, so the device's "English" has no influence on the result.
    Localization::Instance()->setLanguage(GetParam().language);
    EXPECT_EQ(Localization::LocalTime(GetParam().in), GetParam().out);
}

// The replacement works letter by letter and depends on case: h becomes ч and M becomes м wherever
// they stand, while H and m are left alone. So "hhMM Hm" turns into "ччмм Hm".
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
    // The choice is stored twice, as a name and as a number. A change to one of these keys has to
    // keep the other in step.
    EXPECT_EQ(store->getInt(keys::kLng), 1);

    ASSERT_TRUE(tap(world, "/Canvas/Start"));
    ASSERT_EQ(world.sceneName(), "story");
    EXPECT_EQ(label("/Pause/Screen/Resume/Label"), "Продолжить");
    std::vector<Localization*> all;
    world.findObjectsOfType(all, true);
    // A frame passes before the count so that the story's copy has time to go. The second lookup
    // must replace what the first one put in the vector, or the size could not be one.
    runFrames(1);
    world.findObjectsOfType(all, true);
    EXPECT_EQ(all.size(), 1u) << "the story's own copy gives way to the living one";

    // Goes back the other way as well, from a saved Russian to English, so the switch is shown not
    // to work in one direction only.
    ASSERT_TRUE(loadScene("0"));
    runFrames(1);
    ASSERT_TRUE(tap(world, "/Canvas/English"));
    EXPECT_EQ(label("/Canvas/Start/Label"), "Play");
}

// Every scene of the build list and every template, built by the loader as the game builds them:
// each label that shows words carries a key, each key (and each key the code sets) is in both
// tables, and so are the entries of every localized drop-down list.
class LocalizationCoverage : public GameWorld {
  protected:
    // Unlike LocalizationWorld, this fixture adds no tables of its own, so the labels are filled
    // from the game's content.
    LocalizationCoverage() { setCurrentSystemLanguage(&device); }
    ~LocalizationCoverage() override { setCurrentSystemLanguage(nullptr); }
    FixedLanguage device{"English"};
};

/// Latin or Cyrillic letters; digits and signs (a clock's colon, a close button's cross) are
/// the same in both languages.
bool hasWords(std::string_view text) {
    // The language buttons name their languages in their own letters on purpose.
    if (text == "RU" || text == "EN") return false;
    // Russian letters take two bytes in UTF-8 and the first is 0xD0 or 0xD1, so testing for those
    // bytes is enough. The unsigned type matters: a negative char passed to std::isalpha is
    // undefined behaviour. "12:30" has no match and returns false.
    for (unsigned char ch : text)
        if (std::isalpha(ch) || ch == 0xD0 || ch == 0xD1) return true;
    return false;
}

TEST_F(LocalizationCoverage, BothTablesCoverEveryLabelOfEverySceneAndTemplate) {
    const std::string dir = HS_CONTENT_DIR;
    nlohmann::json build, tables;
    // The JSON library throws when the input cannot be parsed, so an absent or broken file fails
    // the test instead of leaving an empty list that passes.
    std::ifstream(dir + "/scenes/build.json") >> build;
    std::ifstream(dir + "/assets/texttables.json") >> tables;
    std::map<std::string, std::set<std::string>> table;
    std::vector<std::string> problems;
    // A key written twice is a trap: only the first of the twins is ever shown.
    for (const char* lang : {"english", "russian"})
        for (const auto& e : tables.at(lang).at("entries"))
            if (!table[lang].insert(e.at("key").get<std::string>()).second)
                problems.push_back(std::string("key \"").append(e.at("key").get<std::string>()).append("\" is twice in the ").append(lang).append(" table"));

    int keysSeen = 0;
    // Counts each use of a key, not each distinct key, and looks in both tables, so a key absent
    // from both adds two problems.
    auto need = [&](const std::string& where, const std::string& key) {
        ++keysSeen;
        for (const char* lang : {"english", "russian"})
            if (!table[lang].count(key)) problems.push_back(where + ": key \"" + key + "\" is not in the " + lang + " table");
    };
    auto check = [&](const std::string& source) {
        for (Component* c : world.componentsOf(classInfoOf<Text>())) {
            const Object& o = c->object();
            const std::string where = source + " " + o.path();
            // A key takes precedence: the text of a label that has one is not examined, since it
            // is replaced by the lookup.
            if (const auto* l = o.getComponent<TextLocalization>()) need(where, l->key);
            else if (hasWords(static_cast<Text*>(c)->text))
                problems.push_back(where + ": fixed text \"" + static_cast<Text*>(c)->text + "\" has no key");
        }
        for (Component* c : world.componentsOf(classInfoOf<Dropdown>())) {
            const Object& o = c->object();
            const std::string where = source + " " + o.path();
            if (const auto* l = o.getComponent<DropdownLocalization>()) {
                for (const auto& key : l->keys) need(where, key);
                // Keys belong to entries by position, so a differing count would leave an entry
                // without a translation or a key without an entry.
                if (l->keys.size() != static_cast<Dropdown*>(c)->options.size()) problems.push_back(where + ": not one key per entry");
            } else {
                for (const auto& option : static_cast<Dropdown*>(c)->options)
                    if (hasWords(option)) problems.push_back(where + ": fixed entry \"" + option + "\" has no key");
            }
        }
    };
    for (const auto& name : build) {
        const Status s = loadScene(name.get<std::string>());
        ASSERT_TRUE(s) << s.message();
        check(name.get<std::string>());
        // The world is emptied after each check so that the next one does not meet this scene's
        // labels again and report them under the wrong name.
        world.clearScene(true);
    }
    for (const auto& f : std::filesystem::directory_iterator(dir + "/templates")) {
        const std::string t = f.path().stem().string();
        // A template is not a scene, so it is wrapped in a scene of one object. The file name
        // without its extension serves as the template's name.
        const Status s = load(R"({"name": "t", "objects": [{"name": "x", "template": ")" + t + R"("}]})");
        ASSERT_TRUE(s) << s.message();
        check("template " + t);
        world.clearScene(true);
    }
    // These keys are set from code, so the walk through scenes and templates need not meet them. A
    // new key of that kind has to be added here by hand.
    for (const char* key : {kSwitchOnKey, kSwitchOffKey}) need("the options' switches", key);
    // Guards against an empty success: had the walks found no labels, there would be no problems
    // to report either.
    EXPECT_GT(keysSeen, 100);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

// A switch of the language reaches every label of a real scene at once, hidden ones and the
// drop-down's entries included, and holds in the next scene and after a restart.
TEST_F(LocalizationCoverage, SwitchingTheLanguageTurnsEveryLabelOfTheSceneAndStays) {
    nlohmann::json tables;
    std::ifstream(std::string(HS_CONTENT_DIR) + "/assets/texttables.json") >> tables;
    std::map<std::string, std::string> russian;
    // emplace ignores a key that is already in the map, so the first of two twins is kept, just as
    // in the game's own lookup.
    for (const auto& e : tables.at("russian").at("entries"))
        russian.emplace(e.at("key").get<std::string>(), e.at("value").get<std::string>());
    // A failed ASSERT inside the lambda leaves the lambda only, and the test goes on to the next
    // scene. The trace adds the stage to each failure message.
    auto allRussian = [&](const char* when) {
        SCOPED_TRACE(when);
        int checked = 0;
        for (Component* c : world.componentsOf(classInfoOf<TextLocalization>())) {
            auto* l = static_cast<TextLocalization*>(c);
            const Text* label = c->object().getComponent<Text>();
            ASSERT_TRUE(label) << c->object().path();
            // For a key that is not in the map, operator[] yields an empty string, which equals
            // the label of a missing key. Such gaps are therefore left to the coverage test above.
            EXPECT_EQ(label->text, russian[l->key]) << c->object().path();
            ++checked;
        }
        EXPECT_GT(checked, 10);
    };
    ASSERT_TRUE(loadScene("0"));
    runFrames(2);
    ASSERT_TRUE(tap(world, "/Canvas/Russian"));
    allRussian("the menu, switched live");
    EXPECT_EQ(at<Dropdown>("/Canvas/Difficulty")->options.at(2), russian["menu.difficulty.2"]);

    // Checked as each scene opens, before anything of it has run.
    ASSERT_TRUE(loadScene("story"));
    allRussian("the story opened next");
    ASSERT_TRUE(loadScene("survival_pie"));
    allRussian("pie survival");

    world.clearScene(true);  // the game started again
    // The device still says English, so Russian labels here can come only from the saved choice.
    ASSERT_TRUE(loadScene("story"));
    allRussian("the story after a restart");
    EXPECT_EQ(at<Text>("/Quests/Q3/Hud/Panel/Title")->text, "Продержись здесь немного") << "a hidden quest panel";
}

}  // namespace
}  // namespace hs::test
