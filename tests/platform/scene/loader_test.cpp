/*
 * Turns scene text into a live world and checks both outcomes: the objects, fields and references
 * that must come out of good text, and the single message and empty world that must come out of
 * bad text. Most tests load a JSON literal, look objects up by path and read the fields of a Probe
 * component, which also writes button calls to a shared journal. Tests with templates switch the
 * process-wide content folder to the test content and must switch it back before their first
 * assertion that can end the test. Later tests would otherwise look for their files in the wrong
 * folder.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/scene/scene_dump.h"
#include "platform/ui/controls.h"
#include "tests/support/case_name.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/probe.h"

namespace hs::test {
namespace {

class Loader : public EngineTest {
protected:
    // Classes are found by the name in the text, so Probe has to be registered before any test
    // loads; otherwise each scene here would fail as an unknown class.
    Loader() { registerClass<Probe>(); }
};

TEST_F(Loader, builds_objects_components_fields_and_references) {
    // A refers to /B/C, which comes later in the text, so references can only be resolved once the
    // objects exist.
    const Status s = load(R"({"name": "t", "objects": [
        {"name": "A", "tag": "Player", "layer": 3, "position": [1, 2, 3],
         "components": [{"class": "Probe", "label": "a", "other": "/B/C", "peer": "/B/C", "list": ["/B", null]}]},
        {"name": "B", "active": false, "children": [
            {"name": "C", "components": [{"class": "Probe", "label": "c"}]}]}
    ]})");
    ASSERT_TRUE(s) << s.message();
    Object* a = world.findByPath("/A");
    Object* c = world.findByPath("/B/C");
    ASSERT_TRUE(a && c);
    auto* p = a->getComponent<Probe>();
    EXPECT_EQ(a->tag(), "Player");
    EXPECT_EQ(a->layer(), 3);
    EXPECT_EQ(a->transform().position(), Vec3(1, 2, 3));
    EXPECT_EQ(p->label, "a");
    EXPECT_EQ(p->other.get(), c);
    // The same path fills two kinds of field: "other" takes the object, "peer" the Probe on it.
    EXPECT_EQ(p->peer.get(), c->getComponent<Probe>());
    ASSERT_EQ(p->list.size(), 2u);
    EXPECT_EQ(p->list[0].get(), world.findByPath("/B"));
    // A null in a list keeps its place as an empty reference, so the positions of the other
    // entries do not shift.
    EXPECT_FALSE(p->list[1]);
    // C says nothing about being active itself; it is off because its parent B is.
    EXPECT_FALSE(c->activeInHierarchy());
}

TEST_F(Loader, binds_a_button_to_an_operation_with_a_fixed_argument) {
    // The journal is shared between tests, so entries left by an earlier one are removed first.
    journal().clear();
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "P", "components": [{"class": "Probe", "label": "p"}]},
        {"name": "Btn", "components": [{"class": "Button",
            "onClick": [{"target": "/P", "class": "Probe", "op": "markWith", "arg": 7},
                        {"target": "/P", "class": "Probe", "op": "aim", "arg": [3, -4]},
                        {"target": "/P", "class": "Probe", "op": "mark"}]}]}
    ]})"));
    world.findByPath("/Btn")->getComponent<Button>()->click();
    // Read from the end: the bindings ran in the order listed, markWith, aim, mark. The argument
    // arrives as an integer for 7 and as a pair for [3, -4], and mark runs without one.
    EXPECT_EQ(journal().back(), "p:mark");
    EXPECT_EQ(journal()[journal().size() - 2], "p:aim 3 -4");
    EXPECT_EQ(journal()[journal().size() - 3], "p:mark 7");
}

// One damaged scene with the message it must give. A message that ends in an opening bracket is
// only the start of the expected text. Printing a row gives its short label instead of the whole
// JSON.
struct BadFile {
    const char* what;
    const char* text;
    const char* message;
    friend std::ostream& operator<<(std::ostream& o, const BadFile& f) { return o << f.what; }
};

// Loader already derives from the gtest base class, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class LoaderRefuses : public Loader, public ::testing::WithParamInterface<BadFile> {};

TEST_P(LoaderRefuses, a_bad_file_with_one_message_and_builds_nothing) {
    const BadFile& b = GetParam();
    // The name passed here opens each expected message, which is how an author finds the file at
    // fault.
    const Status s = load(b.text, "bad.json");
    ASSERT_FALSE(s) << b.what;
    // Messages that end in details from the system (parser text, file paths) are compared up to them.
    const std::string want = b.message;
    if (want.back() == '(') EXPECT_EQ(s.message().substr(0, want.size()), want) << b.what;
    else EXPECT_EQ(s.message(), want) << b.what;
    // A load is all or nothing: even when the fault is in the last object, the ones before it must
    // not remain.
    EXPECT_EQ(world.objectCount(), 0u) << b.what;
    EXPECT_TRUE(world.roots().empty());
    world.runFrames(2);  // nothing half-built comes to life
    EXPECT_EQ(world.objectCount(), 0u);
}

// Each row holds one fault, so its message can have only one cause. Faults in an object give its
// path, then the component and field, and for a binding its position counted from 0, as in
// onClick[0]. The misspelt "lable" is the fault of its row. The keys "pooled" and "preload" belong
// to template files, so on an object of a scene they are unknown.
const BadFile kBadFiles[] = {
    {"not json", "{\"objects\": [", "bad.json: not valid JSON at line 1 (" /* prefix checked below */},
    {"no objects", R"({"name": "x"})", "bad.json: expected \"objects\": an array of objects"},
    {"unknown top key", R"({"objects": [], "extra": 1})", "bad.json: unknown key \"extra\""},
    {"unknown class", R"({"objects": [{"name": "A", "components": [{"class": "Nope"}]}]})",
     "bad.json: /A: unknown class \"Nope\""},
    {"unknown field", R"({"objects": [{"name": "A", "components": [{"class": "Probe", "lable": "x"}]}]})",
     "bad.json: /A: Probe.lable: unknown field"},
    {"wrong type", R"({"objects": [{"name": "A", "components": [{"class": "Probe", "label": 5}]}]})",
     "bad.json: /A: Probe.label: expected a string, got an integer"},
    {"int for float ok, string for int not",
     R"({"objects": [{"name": "A", "components": [{"class": "Canvas", "sortingOrder": "1"}]}]})",
     "bad.json: /A: Canvas.sortingOrder: expected an integer, got a string"},
    {"reference to nothing",
     R"({"objects": [{"name": "A", "components": [{"class": "Probe", "other": "/Ghost"}]}]})",
     "bad.json: /A: Probe.other: refers to nothing (\"/Ghost\")"},
    {"component reference to an object without it",
     R"({"objects": [{"name": "A", "components": [{"class": "Probe", "peer": "/B"}]}, {"name": "B"}]})",
     "bad.json: /A: Probe.peer: \"/B\" has no Probe"},
    {"duplicate name", R"({"objects": [{"name": "A"}, {"name": "A"}]})",
     "bad.json: /A: duplicate name among siblings"},
    {"duplicate child name", R"({"objects": [{"name": "A", "children": [{"name": "c"}, {"name": "c"}]}]})",
     "bad.json: /A/c: duplicate name among siblings"},
    {"layer out of range", R"({"objects": [{"name": "A", "layer": 40}]})",
     "bad.json: /A: layer: expected an integer from 0 to 31"},
    {"bad position", R"({"objects": [{"name": "A", "position": [1, 2]}]})",
     "bad.json: /A: position: expected [x, y, z] numbers, got an array"},
    {"binding to a missing operation",
     R"({"objects": [{"name": "P", "components": [{"class": "Probe"}]},
         {"name": "B", "components": [{"class": "Button", "onClick": [{"target": "/P", "class": "Probe", "op": "nope"}]}]}]})",
     "bad.json: /B: Button.onClick[0]: Probe has no operation \"nope\""},
    {"vector argument that is no pair",
     R"({"objects": [{"name": "P", "components": [{"class": "Probe"}]},
         {"name": "B", "components": [{"class": "Button", "onClick": [{"target": "/P", "class": "Probe", "op": "aim", "arg": [1]}]}]}]})",
     "bad.json: /B: Button.onClick[0]: Probe.aim takes [x, y], got an array"},
    {"binding argument of the wrong type",
     R"({"objects": [{"name": "P", "components": [{"class": "Probe"}]},
         {"name": "B", "components": [{"class": "Button", "onClick": [{"target": "/P", "class": "Probe", "op": "markWith", "arg": "x"}]}]}]})",
     "bad.json: /B: Button.onClick[0]: Probe.markWith takes an integer, got a string"},
    {"unknown asset", R"({"objects": [{"name": "A", "components": [{"class": "Image", "sprite": "no-such-sprite"}]}]})",
     "bad.json: /A: Image.sprite: no sprite named \"no-such-sprite\""},
    {"missing template", R"({"objects": [{"template": "no_such_template"}]})",
     "bad.json: /no_such_template: no template \"no_such_template\" ("},
    {"pooled said of a scene's object", R"({"objects": [{"name": "A", "pooled": true}]})",
     "bad.json: /A: unknown key \"pooled\""},
    {"copies ahead said of a scene's object", R"({"objects": [{"name": "A", "preload": 2}]})",
     "bad.json: /A: unknown key \"preload\""},
    {"template name that leaves the folder", R"({"objects": [{"name": "A", "template": "../scenes/menu"}]})",
     "bad.json: /A: bad template name \"../scenes/menu\""},
};

INSTANTIATE_TEST_SUITE_P(Table, LoaderRefuses, ::testing::ValuesIn(kBadFiles), CaseName());

TEST_F(Loader, survives_every_truncation_of_a_real_scene) {
    // No input, however damaged, crashes the loader or leaves objects behind.
    const std::string text = R"({"name": "t", "objects": [{"name": "A", "tag": "x", "components": [
        {"class": "Probe", "label": "a", "other": "/B", "list": ["/B"]},
        {"class": "Image", "fillAmount": 2.5, "color": [255, 0, 0, 1]}]},
        {"name": "B", "children": [{"name": "C"}]}]})";
    // Runs from the empty text to the text without its last brace. Each cut leaves the outermost
    // object open, so none of them may load.
    for (size_t n = 0; n < text.size(); ++n) {
        // A new world for each cut, so the count below can only come from this piece of text.
        World w;
        const Status s = loadSceneText(w, text.substr(0, n), "cut.json");
        EXPECT_FALSE(s) << n;
        EXPECT_EQ(w.objectCount(), 0u) << n;
    }
    World w;
    ASSERT_TRUE(loadSceneText(w, text, "whole.json"));
    // The scene asks for 2.5 and gets 1: loading goes through the same limit as the running game.
    EXPECT_EQ(w.findByPath("/A")->getComponent<Image>()->fillAmount(), 1.0f);  // clamped when loaded
}

TEST_F(Loader, template_instances_take_overrides_and_remap_their_references) {
    assets::setContentDir(HS_TEST_CONTENT_DIR);
    const Status s = load(R"({"objects": [
        {"template": "probe_pair", "name": "One", "position": [1, 0, 0]},
        {"template": "probe_pair", "name": "Two", "position": [2, 0, 0],
         "components": [{"class": "Probe", "label": "two"}],
         "children": [{"name": "Inner", "components": [{"class": "Probe", "label": "inner two"}]}]}
    ]})");
    // Put back before the assertion below, which would leave the test at once on a failed load.
    assets::setContentDir(HS_CONTENT_DIR);
    ASSERT_TRUE(s) << s.message();
    Object* one = world.findByPath("/One");
    Object* two = world.findByPath("/Two");
    // One gives no label and keeps the template's; Two replaces it.
    EXPECT_EQ(one->getComponent<Probe>()->label, "pair");
    EXPECT_EQ(two->getComponent<Probe>()->label, "two");
    // Inside the template the reference names its own Inner. Each instance must point to its own
    // child, or a change made through Two would reach into One.
    EXPECT_EQ(one->getComponent<Probe>()->other.get(), world.findByPath("/One/Inner"));
    EXPECT_EQ(two->getComponent<Probe>()->other.get(), world.findByPath("/Two/Inner"));
    EXPECT_EQ(world.findByPath("/Two/Inner")->getComponent<Probe>()->label, "inner two");
    // The component listed for Two changes the Probe that came with the template and does not add
    // a second one.
    EXPECT_EQ(two->components().size(), 1u);
    EXPECT_EQ(two->transform().position(), Vec3(2, 0, 0));
}

TEST_F(Loader, a_template_reference_gives_a_prototype_to_copy) {
    assets::setContentDir(HS_TEST_CONTENT_DIR);
    const Status s = load(R"({"objects": [
        {"name": "Spawner", "components": [{"class": "Probe", "other": "template:probe_pair"}]}]})");
    assets::setContentDir(HS_CONTENT_DIR);
    ASSERT_TRUE(s) << s.message();
    // The reference leads to an object kept outside the scene, as a pattern for instantiate and
    // not as something that runs.
    Object* proto = world.findByPath("/Spawner")->getComponent<Probe>()->other.get();
    ASSERT_NE(proto, nullptr);
    EXPECT_TRUE(proto->isPrototype());
    EXPECT_FALSE(proto->activeInHierarchy());
    // The label tells them apart: "probe" is the default on the Spawner, while the prototype's
    // Probe says "pair".
    EXPECT_EQ(world.findObjectOfType<Probe>(true)->label, "probe");  // prototypes are not found
    Object* copy = world.instantiate(*proto, Vec3(0, 0, 5), Quat(1, 0, 0, 0));
    EXPECT_TRUE(copy->activeInHierarchy());
    // Copying remaps references as loading does: the copy points to its own Inner and not to the
    // prototype's.
    EXPECT_EQ(copy->getComponent<Probe>()->other.get(), copy->findChild("Inner"));
}

TEST_F(Loader, a_template_file_says_whether_its_copies_are_kept_for_reuse) {
    assets::setContentDir(HS_TEST_CONTENT_DIR);
    const Status s = load(R"({"objects": [
        {"name": "Spawner", "components": [{"class": "Probe", "other": "template:probe_kept"}]},
        {"name": "Other", "components": [{"class": "Probe", "other": "template:probe_pair"}]}]})");
    // Gives false when the object or its reference is missing. It runs before the load's status is
    // asserted, so it must not dereference what a failed load left out.
    auto pooled = [&](const char* path) {
        const Object* o = world.findByPath(path);
        return o && o->getComponent<Probe>()->other && o->getComponent<Probe>()->other->pooled();
    };
    // Read before the second load goes into the same world, so the answers do not depend on what
    // that load does to it.
    const bool kept = pooled("/Spawner"), other = pooled("/Other");
    const Status bad = load(R"({"objects": [{"name": "S", "components": [{"class": "Probe", "other": "template:probe_pooled_badly"}]}]})");
    assets::setContentDir(HS_CONTENT_DIR);
    ASSERT_TRUE(s) << s.message();
    EXPECT_TRUE(kept);
    EXPECT_FALSE(other);
    ASSERT_FALSE(bad);
    // The message names the template's file, where the mistake is, and not the scene that refers
    // to it. Only a part is searched for, because text around it may vary.
    EXPECT_NE(bad.message().find("probe_pooled_badly.json: pooled: expected a bool, got a string"), std::string::npos)
        << bad.message();
}

TEST_F(Loader, a_pooled_template_can_have_copies_made_as_the_scene_loads) {
    assets::setContentDir(HS_TEST_CONTENT_DIR);
    const Status s = load(R"({"objects": [
        {"name": "Spawner", "components": [{"class": "Probe", "other": "template:probe_ahead"}]}]})");
    // Null after a failed load, because there would be no Spawner to look at; the assertions wait
    // until the content folder is back.
    Object* tpl = s ? world.findByPath("/Spawner")->getComponent<Probe>()->other.get() : nullptr;
    std::vector<std::pair<std::string, std::string>> refused;
    for (const char* name : {"probe_ahead_unpooled", "probe_ahead_too_many"}) {
        const Status bad = load(std::string(R"({"objects": [{"name": "S", "components": [{"class": "Probe", "other": "template:)")
                                    .append(name).append(R"("}]}]})"));
        // A load that wrongly succeeds is recorded as "loaded", which matches neither expected
        // message and so shows up in the failure text.
        refused.emplace_back(name, bad ? std::string("loaded") : bad.message());
    }
    assets::setContentDir(HS_CONTENT_DIR);
    for (const auto& [name, message] : refused) {
        // Copies ahead need a pooled template to be kept in, and their number has a limit; each of
        // the two files breaks one of these rules.
        const std::string expected = std::string(name) + (name == "probe_ahead_unpooled"
            ? ".json: preload: only a pooled template keeps copies ahead"
            : ".json: preload: expected a whole number from 0 to 64");
        EXPECT_NE(message.find(expected), std::string::npos) << message;
    }
    ASSERT_TRUE(s) << s.message();
    ASSERT_NE(tpl, nullptr);
    EXPECT_EQ(world.findByPath("/Ahead(Clone)"), nullptr) << "waiting, out of the scene";
    // Counts objects created, not objects in use, so handing out a waiting copy must leave it
    // unchanged.
    const uint64_t made = world.objectsMade();
    Object* first = world.instantiate(*tpl, Vec3(1, 0, 0), Quat(1, 0, 0, 0));
    Object* second = world.instantiate(*tpl, Vec3(2, 0, 0), Quat(1, 0, 0, 0));
    EXPECT_EQ(world.objectsMade(), made) << "both copies were made with the scene";
    EXPECT_NE(first, second);
    for (Object* c : {first, second}) {
        // A waiting copy is out of the scene, so taking it has to switch it on, with the
        // template's fields and children in place.
        EXPECT_TRUE(c->activeInHierarchy());
        EXPECT_EQ(c->getComponent<Probe>()->label, "ahead");
        EXPECT_NE(c->findChild("Inner"), nullptr);
    }
    world.instantiate(*tpl, Vec3(3, 0, 0), Quat(1, 0, 0, 0));
    // Two objects for one copy, the root and its child Inner. Both waiting copies are in use by
    // now, so none is left to hand out.
    EXPECT_EQ(world.objectsMade(), made + 2) << "the third is made anew";
}

TEST_F(Loader, the_dump_lists_every_object_and_field_with_references_as_paths) {
    ASSERT_TRUE(load(R"({"name": "d", "objects": [
        {"name": "A", "components": [{"class": "Probe", "label": "a", "other": "/A/B"}],
         "children": [{"name": "B", "active": false}]}]})"));
    // Three frames give the counter in the dump a value that a world which never ran could not
    // show.
    world.runFrames(3);
    const std::string d = dumpWorld(world);
    // Searches for single entries instead of comparing the whole dump, so a new field elsewhere
    // does not break the test. The inactive B must be listed too, and an unset reference is
    // written as null rather than left out.
    EXPECT_NE(d.find("\"path\": \"/A/B\""), std::string::npos);
    EXPECT_NE(d.find("\"other\": \"/A/B\""), std::string::npos);
    EXPECT_NE(d.find("\"peer\": null"), std::string::npos);
    EXPECT_NE(d.find("\"frames\": 3"), std::string::npos);
    EXPECT_NE(d.find("\"activeSelf\": false"), std::string::npos);
}

}  // namespace
}  // namespace hs::test
