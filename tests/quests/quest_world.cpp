/*
 * Builds JSON scene text for quest tests and holds the fixture steps that load it. questScene
 * returns a whole document, which start() hands to load(), while programObjects returns only the
 * inner part of an object list, for a caller to place among objects of its own. Both leave a gap
 * at the end of the quest manager's fields, where the caller's extra JSON text is inserted as it
 * is, without a check. start() has to run before enterOfferedTrigger(), which asks the live quest
 * manager which quest is on offer.
 */
#include "tests/quests/quest_world.h"

#include "core/saved_keys.h"
#include "tests/support/game_triggers.h"

namespace hs::test {

std::string questScene(const std::string& manager) {
    // Components name other objects by path, so renaming an object means changing each path that
    // mentions it. The lists quests, waypoints and triggersMiss run in parallel, with the quest
    // number as the index: quest 3 is /Quests/Q3, /Marks/M3 and /Starts/S3. The text breaks off
    // inside the quest manager's component, after a field with no comma behind it, so that more
    // fields can follow.
    std::string s = R"({"objects": [
    {"name": "Game", "components": [
        {"class": "GameController", "barAgressive": "/Bar", "text_score": "/Score"},
        {"class": "randomDeath", "death": ["/D0", "/D1", "/D2", "/D3", "/D4", "/D5", "/D6", "/D7"]}]},
    {"name": "Bar", "components": [{"class": "Image", "fillAmount": 0.9}]},
    {"name": "Score", "components": [{"class": "Text", "text": "0"}]},
    {"name": "D0", "active": false}, {"name": "D1", "active": false},
    {"name": "D2", "active": false}, {"name": "D3", "active": false},
    {"name": "D4", "active": false}, {"name": "D5", "active": false},
    {"name": "D6", "active": false}, {"name": "D7", "active": false},
    {"name": "Player", "tag": "Player", "components": [
        {"class": "CharacterController"}, {"class": "ControlInputs"},
        {"class": "FirstPersonController"}],
     "children": [
        {"name": "Body", "tag": "Player1", "components": [{"class": "CapsuleCollider", "isTrigger": true}]},
        {"name": "Mop", "active": false}, {"name": "Brush", "active": false},
        {"name": "Scrub", "active": false}]},
    {"name": "Controller"},
    {"name": "Win", "components": [{"class": "Animator"}]},
    {"name": "Lawn", "components": [{"class": "GrassManager"}], "children": [
        {"name": "G0", "tag": "grasscolor", "components": [
            {"class": "BoxCollider", "isTrigger": true, "enabled": false}, {"class": "MeshRenderer"}]},
        {"name": "G1", "tag": "grasscolor", "components": [
            {"class": "BoxCollider", "isTrigger": true, "enabled": false}, {"class": "MeshRenderer"}]}]},
    {"name": "Range", "components": [{"class": "SchetKills"}], "children": [
        {"name": "T0", "components": [{"class": "Animator"}, {"class": "BoxCollider", "isTrigger": true, "enabled": false}]},
        {"name": "T1", "components": [{"class": "Animator"}, {"class": "BoxCollider", "isTrigger": true, "enabled": false}]}]},
    {"name": "Spots", "children": [
        {"name": "F0", "active": false, "components": [{"class": "BoxCollider", "isTrigger": true, "enabled": false}]},
        {"name": "F1", "active": false, "components": [{"class": "BoxCollider", "isTrigger": true, "enabled": false}]},
        {"name": "W0", "active": false, "components": [{"class": "BoxCollider", "isTrigger": true, "enabled": false}]}]},
    {"name": "WaitPoints", "children": [
        {"name": "P0", "position": [10, 0, 0]}, {"name": "P1", "position": [20, 0, 0]},
        {"name": "P2", "position": [30, 0, 0]}]},
    {"name": "Quests", "children": [
        {"name": "Q0", "active": false, "components": [{"class": "Quest1Poly"},
            {"class": "TimerMiss", "minutesBegin": 1, "secondsBegin": 0}]},
        {"name": "Q1", "active": false, "components": [{"class": "randomQuestClick"}]},
        {"name": "Q2", "active": false, "components": [{"class": "TimerMiss", "minutesBegin": 1}]},
        {"name": "Q3", "active": false, "components": [{"class": "timerWin", "time": 5}]},
        {"name": "Q4", "active": false, "components": [{"class": "TimerMiss", "minutesBegin": 1}]},
        {"name": "Q5", "active": false, "components": [
            {"class": "ShootingScript", "pistol": true, "ammo_text": "/Quests/Q5/Ammo"}],
         "children": [{"name": "Ammo", "components": [{"class": "Text"}]}]},
        {"name": "Q6", "active": false, "components": [{"class": "kolesaSchet"},
            {"class": "TimerMiss", "minutesBegin": 1}]}]},
    {"name": "Marks", "children": [
        {"name": "M0", "active": false}, {"name": "M1", "active": false}, {"name": "M2", "active": false},
        {"name": "M3", "active": false}, {"name": "M4", "active": false}, {"name": "M5", "active": false},
        {"name": "M6", "active": false}]},
    {"name": "Starts", "children": [
        {"name": "S0", "active": false, "components": [{"class": "BoxCollider", "isTrigger": true}, {"class": "QuestTriggerStart", "iscontroller": true}]},
        {"name": "S1", "active": false, "components": [{"class": "BoxCollider", "isTrigger": true}, {"class": "QuestTriggerStart"}]},
        {"name": "S2", "active": false, "components": [{"class": "BoxCollider", "isTrigger": true}, {"class": "QuestTriggerStart", "iscontroller": true}]},
        {"name": "S3", "active": false, "components": [{"class": "BoxCollider", "isTrigger": true}, {"class": "QuestTriggerStart", "iscontroller": true},
            {"class": "triggerPosRand", "trig": "/Starts/S3", "waypoint": ["/WaitPoints/P0", "/WaitPoints/P1", "/WaitPoints/P2"]}]},
        {"name": "S4", "active": false, "components": [{"class": "BoxCollider", "isTrigger": true}, {"class": "QuestTriggerStart", "iscontroller": true}]},
        {"name": "S5", "active": false, "components": [{"class": "BoxCollider", "isTrigger": true}, {"class": "QuestTriggerStart", "iscontroller": true}]},
        {"name": "S6", "active": false, "components": [{"class": "BoxCollider", "isTrigger": true}, {"class": "QuestTriggerStart", "iscontroller": true}]}]},
    {"name": "Manager", "components": [{"class": "QuestManager",
        "quests": ["/Quests/Q0", "/Quests/Q1", "/Quests/Q2", "/Quests/Q3", "/Quests/Q4", "/Quests/Q5", "/Quests/Q6"],
        "waypoints": ["/Marks/M0", "/Marks/M1", "/Marks/M2", "/Marks/M3", "/Marks/M4", "/Marks/M5", "/Marks/M6"],
        "triggersMiss": ["/Starts/S0", "/Starts/S1", "/Starts/S2", "/Starts/S3", "/Starts/S4", "/Starts/S5", "/Starts/S6"],
        "playerController": "/Controller", "animWin": "/Win",
        "shvabra": "/Player/Mop", "gryaz": ["/Spots/F0", "/Spots/F1"],
        "brush": "/Player/Brush", "shetka": "/Player/Scrub", "gryazgov": ["/Spots/W0"],
        "misheny": ["/Range/T0", "/Range/T1"],
        "timeq1": "/Quests/Q0", "timeq3": "/Quests/Q2", "timeq5": "/Quests/Q4", "timeq6": "/Quests/Q6",
        "timeQ4": "/Quests/Q3", "quest2Script": "/Quests/Q1", "randtrig": "/Starts/S3")";
    // The comma is added only when a field follows it, because JSON allows no trailing comma. With
    // "questProgram": [3] the text runs on as "randtrig": "/Starts/S3", "questProgram": [3], and
    // with an empty string the component simply ends at randtrig.
    if (!manager.empty()) s += ", " + manager;
    // Closes, in order, the component, the component list, the Manager object, the object list and
    // the document. Manager therefore has to stay the last object of the scene.
    s += "}]}\n]}";
    return s;
}

// The result has no brackets around it and no comma at either end, so the caller supplies both.
// questPath goes between quotes unescaped, and `quest` should lie in 0 to 6, since no other value
// matches a slot of the quest list.
std::string programObjects(int quest, const std::string& questPath, const std::string& manager) {
    std::string quests;
    // The list keeps seven slots so that a quest's number stays its index, with null for the
    // quests the scene lacks. Quest 5 at "/Quest" gives null, null, null, null, null, "/Quest",
    // null.
    for (int i = 0; i < 7; ++i) quests += std::string(i ? ", " : "") + (i == quest ? "\"" + questPath + "\"" : "null");
    // The program written near the end also has seven entries, the wanted quest and then 0 to 5.
    // For quest 5 it reads [5, 0, 1, 2, 3, 4, 5], so the first entry decides what is played and
    // the rest fill up the list.
    return R"(
    {"name": "Game", "components": [
        {"class": "GameController", "barAgressive": "/Bar", "text_score": "/Score"},
        {"class": "randomDeath", "death": ["/D0", "/D1", "/D2", "/D3", "/D4", "/D5", "/D6", "/D7"]}]},
    {"name": "Bar", "components": [{"class": "Image", "fillAmount": 0.9}]},
    {"name": "Score", "components": [{"class": "Text", "text": "0"}]},
    {"name": "D0", "active": false}, {"name": "D1", "active": false},
    {"name": "D2", "active": false}, {"name": "D3", "active": false},
    {"name": "D4", "active": false}, {"name": "D5", "active": false},
    {"name": "D6", "active": false}, {"name": "D7", "active": false},
    {"name": "Manager", "components": [{"class": "QuestManager", "quests": [)" + quests +
           R"(], "questProgram": [)" + std::to_string(quest) + R"(, 0, 1, 2, 3, 4, 5])" +
           (manager.empty() ? "" : ", " + manager) + "}]}";
}

// A failed ASSERT leaves only this function, not the test that called it. After a failed load no
// frame is run, and the test's own next lines still execute.
void QuestWorld::start(const std::string& manager) {
    // Difficulty 2: the countdowns keep their begin values.
    store->setInt(keys::kSl, 2);
    // The difficulty is stored before the load, so whatever reads it while the scene loads or
    // starts already finds 2.
    const Status s = load(questScene(manager));
    ASSERT_TRUE(s) << s.message();
    runFrames(1);
}

// Calls the trigger's enter event with the player's body collider instead of moving the player, so
// no walking or physics is needed to start a quest.
void QuestWorld::enterOfferedTrigger() {
    // `rand` is the number of the offered quest, not its place in the program, so it indexes
    // triggersMiss directly. With the program [3, 0, ...] the first offer has rand 3 and the
    // trigger is /Starts/S3.
    Object* trigger = qm().triggersMiss[static_cast<size_t>(qm().rand)].get();
    // An inactive trigger means that the quest is not on offer, and entering it would test a state
    // the player cannot reach. The check also stops a null pointer from being dereferenced on the
    // next line.
    ASSERT_TRUE(trigger && trigger->activeInHierarchy());
    enterTrigger(*trigger->getComponent<QuestTriggerStart>(), playerBody());
}

}  // namespace hs::test
