// The kitchen corner of the story's house played as a person plays it: walk in, look at the
// bowl, the table and the oven, press the interaction key, tap the filling and stop buttons.
#include <gtest/gtest.h>

#include "core/money_controller.h"
#include "interaction/inventory_script.h"
#include "interaction/lepka.h"
#include "interaction/pechka.h"
#include "interaction/potato_interact.h"
#include "interaction/testo_mes.h"
#include "interaction/tray_connect.h"
#include "platform/ui/ui_rect.h"
#include "tests/support/case_name.h"
#include "tests/quests/story_quests.h"

namespace hs::test {
namespace {

constexpr Vec3 kDoor(0.0f, 0.0f, 6.5f);
constexpr Vec3 kAtBowl(3.8f, 0.0f, 7.4f);
constexpr Vec3 kAtTable(3.8f, 0.0f, 9.4f);
constexpr Vec3 kAtOven(2.5f, 0.0f, 13.2f);
constexpr Vec3 kAtBucket(4.0f, 0.0f, 11.2f);
constexpr float kEast = 90.0f;

class StoryKitchen : public StoryQuests {
  protected:
    void SetUp() override {
        startWith(0);
        // Nobody hunts the cook here: the chase has tests of its own.
        obj("/Chasers")->setActive(false);
        inv = InventoryScript::instance.get();
        ASSERT_NE(inv, nullptr);
        placeAt(Vec3(0.0f, 0.0f, 2.0f));
    }
    void give(int kind, int n) {
        inv->counts[kind] = n;
        inv->connectInventory();
    }
    /// Walks to a spot in the kitchen and looks east at what stands there.
    void goTo(Vec3 spot) {
        if (player().z < 5.0f) {
            ASSERT_TRUE(walkTo(kDoor, 0.4f));
        }
        ASSERT_TRUE(walkTo(spot, 0.2f));
        turnTo(kEast);
        runFrames(3);
    }
    /// The interaction key, then a little past the frame that handles it.
    void interact() {
        ASSERT_TRUE(shown("/Canvas/Hud/Interact")) << "nothing selected";
        press(Key::E);
        runFrames(2);
    }
    /// Runs until the table is selectable again, for at most a few seconds.
    void awaitButton() {
        for (int f = 0; f < 180 && !shown("/Canvas/Hud/Interact"); ++f) runFrames(1);
    }
    void tap(const char* path) {
        const Vec2 p = at<UIRect>(path)->screenRect().center();
        world.input().queueTouch(3, TouchPhase::Began, p);
        runFrames(1);
        world.input().queueTouch(3, TouchPhase::Ended, p);
        runFrames(2);
    }
    float fill(const char* path) const { return at<Image>(path)->fillAmount(); }

    InventoryScript* inv = nullptr;
};

TEST_F(StoryKitchen, a_batch_becomes_twelve_baked_sausage_pies_and_pays_for_the_tray) {
    give(0, 1);
    give(8, 1);
    give(6, 13);
    const int moneyBefore = MoneyController::instance->money;

    goTo(kAtBowl);
    interact();  // the press that starts kneading takes the materials and kneads nothing
    EXPECT_TRUE(shown("/Canvas/Hud/Kitchen/Knead"));
    EXPECT_EQ(inv->counts[0], 0);
    EXPECT_EQ(inv->counts[8], 0);
    EXPECT_EQ(inv->currentIndex, InventoryScript::kEmptyHand);
    EXPECT_FLOAT_EQ(fill("/Canvas/Hud/Kitchen/Knead/Bar"), 0.0f);

    for (int k = 1; k <= 10; ++k) {
        awaitButton();
        interact();
        // A second press straight away falls inside the cool-down.
        if (k < 10) {
            interact();
            EXPECT_NEAR(fill("/Canvas/Hud/Kitchen/Knead/Bar"), 0.1f * k, 1e-5f) << k;
        }
        runFrames(50);
    }
    EXPECT_FALSE(shown("/Canvas/Hud/Kitchen/Knead"));
    EXPECT_TRUE(Lepka::instance->testoTrue);
    EXPECT_TRUE(shown("/Canvas/Hud/Kitchen/Dough"));
    EXPECT_FLOAT_EQ(fill("/Canvas/Hud/Kitchen/Dough/Bar"), 1.0f);
    interact();  // the made dough waits at the bowl until the table has used it
    EXPECT_TRUE(shown("/Canvas/Hud/Kitchen/DoughReady"));

    goTo(kAtTable);
    interact();
    ASSERT_TRUE(shown("/Canvas/Hud/Kitchen/Fillings"));
    EXPECT_EQ(at<Text>("/Canvas/Hud/Kitchen/Fillings/Sausage/Count")->text, "13");
    EXPECT_FALSE(at<Button>("/Canvas/Hud/Kitchen/Fillings/Potato")->interactable);
    tap("/Canvas/Hud/Kitchen/Fillings/Sausage");
    EXPECT_FALSE(shown("/Canvas/Hud/Kitchen/Fillings"));
    EXPECT_EQ(Lepka::instance->fillIndex, 1);

    for (int pie = 1; pie <= 12; ++pie) {
        awaitButton();
        interact();
        EXPECT_EQ(shown("/Kitchen/StopZone"), pie >= 3) << pie;
        runFrames(70);
        EXPECT_EQ(Lepka::instance->pirogCount, pie);
        EXPECT_TRUE(shown("/Kitchen/Table/Tray/Pie" + std::to_string(pie - 1)));
    }
    // Twelve float twelfths leave a crumb above nothing; the threshold empties the table.
    EXPECT_NEAR(fill("/Canvas/Hud/Kitchen/Dough/Bar"), 0.0f, 1e-6f);
    EXPECT_FALSE(Lepka::instance->testoTrue);
    EXPECT_FALSE(TestoMes::instance->testoFinish) << "the bowl is ready for a new batch";
    EXPECT_EQ(inv->counts[6], 1);
    EXPECT_FALSE(shown("/Canvas/Hud/Kitchen/Dough"));

    awaitButton();
    interact();  // a thirteenth pie: no dough left
    EXPECT_TRUE(shown("/Canvas/Hud/Kitchen/NoDough"));
    EXPECT_EQ(Lepka::instance->pirogCount, 12);
    EXPECT_EQ(inv->counts[6], 1);

    ASSERT_TRUE(shown("/Canvas/Hud/Kitchen/Stop")) << "standing by the table from the third pie on";
    tap("/Canvas/Hud/Kitchen/Stop");
    EXPECT_TRUE(shown("/Player/CameraTarget/Hands/HandTray"));
    EXPECT_TRUE(shown("/Player/CameraTarget/Hands/HandTray/Pie11"));
    EXPECT_TRUE(shown("/Player/CameraTarget/Hands/HandTray/Sausage11"));
    EXPECT_FALSE(shown("/Canvas/Hud/Inventory"));
    EXPECT_FALSE(shown("/Kitchen/Table/Tray"));

    goTo(kAtOven);
    interact();
    EXPECT_FALSE(shown("/Player/CameraTarget/Hands/HandTray"));
    EXPECT_TRUE(shown("/Canvas/Hud/Inventory"));
    EXPECT_TRUE(shown("/Kitchen/Oven/Fire"));
    EXPECT_TRUE(shown("/Kitchen/Oven/OvenTray/Pie11"));
    EXPECT_TRUE(shown("/Canvas/Hud/Kitchen/Bake"));
    runFrames(60 * 5);
    EXPECT_NEAR(fill("/Canvas/Hud/Kitchen/Bake/Bar"), 0.5f, 1e-5f);
    interact();  // still baking: only the hint
    EXPECT_TRUE(shown("/Canvas/Hud/Kitchen/OvenEmpty"));
    EXPECT_EQ(inv->counts[2], 0);
    runFrames(60 * 5 + 10);
    EXPECT_TRUE(shown("/Canvas/Hud/Kitchen/PiesReady"));
    awaitButton();
    interact();

    EXPECT_EQ(inv->counts[2], 12);
    EXPECT_EQ(inv->counts[1] + inv->counts[3], 0);
    EXPECT_EQ(MoneyController::instance->money, moneyBefore + MoneyController::kTrayPay);
    EXPECT_EQ(store->getInt("money", -1), moneyBefore + MoneyController::kTrayPay);
    EXPECT_FALSE(shown("/Canvas/Hud/Kitchen/Bake"));
    EXPECT_FALSE(shown("/Canvas/Hud/Kitchen/PiesReady"));
    EXPECT_TRUE(shown("/Kitchen/Table/Tray"));
    EXPECT_FALSE(Lepka::instance->fillingSelected);
}

TEST_F(StoryKitchen, the_bucket_peels_one_potato_at_a_time_in_a_second_and_a_half) {
    give(4, 2);
    goTo(kAtBucket);
    interact();
    EXPECT_EQ(inv->counts[4], 1);
    EXPECT_FALSE(at<PotatoInteract>("/Kitchen/PotatoBucket")->iscan);
    interact();  // still peeling: nothing happens
    EXPECT_EQ(inv->counts[4], 1);
    EXPECT_EQ(inv->counts[5], 0);
    runFrames(70);
    EXPECT_EQ(inv->counts[5], 0) << "not yet a second and a half";
    runFrames(20);
    EXPECT_EQ(inv->counts[5], 1);
    EXPECT_EQ(at<Text>("/Canvas/Hud/Inventory/Slot5/Count")->text, "1");
    interact();
    runFrames(100);
    EXPECT_EQ(inv->counts[4], 0);
    EXPECT_EQ(inv->counts[5], 2);
}

// A press that cannot go on shows that station's hint for three seconds and takes nothing.
struct Refusal {
    const char* name;
    Vec3 spot;
    int material, flour;  // counts of kinds 0 and 8 in the bag
    std::vector<const char*> hints;
    friend std::ostream& operator<<(std::ostream& o, const Refusal& r) { return o << r.name; }
};

class StoryKitchenRefusal : public StoryKitchen, public ::testing::WithParamInterface<Refusal> {};

TEST_P(StoryKitchenRefusal, shows_its_hint_for_three_seconds_and_takes_nothing) {
    const Refusal& r = GetParam();
    give(0, r.material);
    give(8, r.flour);
    give(5, 2);
    give(4, 0);
    goTo(r.spot);
    const std::vector<int32_t> before = inv->counts;
    interact();
    const char* all[] = {"NoMaterial", "NoFlour", "DoughReady", "NoDough", "OvenEmpty", "NoPotato"};
    for (const char* h : all) {
        const bool want = std::find_if(r.hints.begin(), r.hints.end(), [&](const char* x) {
                              return std::string_view(x) == h;
                          }) != r.hints.end();
        EXPECT_EQ(shown(std::string("/Canvas/Hud/Kitchen/") + h), want) << h;
    }
    EXPECT_EQ(inv->counts, before);
    EXPECT_FALSE(TestoMes::instance->zamesStart);
    EXPECT_FALSE(shown("/Canvas/Hud/Kitchen/Knead"));
    EXPECT_FALSE(shown("/Canvas/Hud/Kitchen/Fillings"));
    EXPECT_FALSE(shown("/Canvas/Hud/Kitchen/Bake"));
    runFrames(60 * 2);
    for (const char* h : r.hints) EXPECT_TRUE(shown(std::string("/Canvas/Hud/Kitchen/") + h)) << h;
    runFrames(60 * 1 + 10);
    for (const char* h : all) EXPECT_FALSE(shown(std::string("/Canvas/Hud/Kitchen/") + h)) << h;
}

INSTANTIATE_TEST_SUITE_P(
    Stations, StoryKitchenRefusal,
    ::testing::Values(Refusal{"bowl with an empty bag", kAtBowl, 0, 0, {"NoMaterial", "NoFlour"}},
                      Refusal{"bowl without flour", kAtBowl, 1, 0, {"NoFlour"}},
                      Refusal{"bowl without the other material", kAtBowl, 0, 1, {"NoMaterial"}},
                      Refusal{"table without dough", kAtTable, 1, 1, {"NoDough"}},
                      Refusal{"oven without a tray", kAtOven, 1, 1, {"OvenEmpty"}},
                      Refusal{"bucket without potatoes", kAtBucket, 1, 1, {"NoPotato"}}),
    CaseName());

}  // namespace
}  // namespace hs::test

namespace hs::test {
namespace {

// Stations set up with none of their scene references: every press and every routine does
// nothing, quietly.
class BareKitchen : public GameWorld {};

TEST_F(BareKitchen, stations_without_their_references_do_nothing_and_say_nothing) {
    const Status s = load(R"({"objects": [
        {"name": "Bowl", "components": [{"class": "TestoMes"}]},
        {"name": "Table", "components": [{"class": "Lepka", "testoTrue": true, "fillingSelected": true}]},
        {"name": "Oven", "components": [{"class": "Pechka"}]},
        {"name": "Tray", "components": [{"class": "trayConnect"}]},
        {"name": "Plate", "components": [{"class": "TarelkaInteract"}]}]})");
    ASSERT_TRUE(s) << s.message();
    runFrames(1);
    ::testing::internal::CaptureStderr();
    at<TestoMes>("/Bowl")->Interact();
    at<Lepka>("/Table")->Interact();
    at<Lepka>("/Table")->selectFilling(1);
    at<Lepka>("/Table")->stopLepka();
    at<Pechka>("/Oven")->Interact();
    at<Pechka>("/Oven")->givePirog();
    at<trayConnect>("/Tray")->connectPirog(12);
    at<TarelkaInteract>("/Plate")->Interact();
    runFrames(60 * 4);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(at<TestoMes>("/Bowl")->zamesStart);
    EXPECT_EQ(at<Lepka>("/Table")->pirogCount, 0);
}

}  // namespace
}  // namespace hs::test
