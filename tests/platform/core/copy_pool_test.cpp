// Copies of pooled templates: a destroyed copy comes back as the next copy, living as a fresh one
// would, and only a copy still in its template's shape is kept.
#include <gtest/gtest.h>

#include "tests/support/probe.h"

namespace hs::test {
namespace {

// Builds a pooled two-level template, with one probe on the root and one on its child, whose
// references point both inside the template and out of it. The raw pointers are borrowed: world
// makes and destroys what they point to.
class CopyPoolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The journal is reached through a free function and not through the world, so entries
        // left by an earlier test would otherwise show up in the exact comparisons below.
        journal().clear();
        outside = world.createObject("outside");
        world.beginBatch();
        tpl = world.createPrototype("tpl");
        inner = world.createPrototype("inner", tpl);
        a = tpl->addComponent<Probe>();
        a->label = "a";
        Probe* b = inner->addComponent<Probe>();
        b->label = "b";
        // Two kinds of reference on purpose: inner and b lie inside the template, so a copy must
        // point at its own counterparts, while outside must stay the same object in each copy.
        a->other = inner;
        a->peer = b;
        a->list = {inner, outside};
        world.endBatch();
        tpl->setPooled(true);
    }
    World world;
    Object* outside = nullptr;
    Object* tpl = nullptr;
    Object* inner = nullptr;
    Probe* a = nullptr;
};

TEST_F(CopyPoolTest, a_destroyed_copy_is_the_next_copy_with_new_components_set_from_the_template) {
    Object* first = world.instantiate(*tpl, Vec3(1, 2, 3), Quat(1, 0, 0, 0));
    world.frame(1.0f / 60);
    Probe* used = first->getComponent<Probe>();
    // Handles taken in the first life. The next copy comes back at the same address, so the raw
    // pointers cannot tell the two lives apart, but these can.
    Handle<Object> oldObject = first;
    Handle<Probe> oldProbe = used;
    // A life's worth of changes: state, described fields, names, tags, a hidden child.
    used->label = "worn";
    // The list now has three entries; finding two of them in the next life shows that the list is
    // replaced and not added to.
    used->list.push_back(outside);
    used->other = outside;
    first->setName("renamed");
    first->setTag("spent");
    first->findChild("inner")->setActive(false);
    first->transform().setLocalScale(Vec3(2.0f));
    // Without at least one update here, the later check that the count is back at zero would prove
    // nothing.
    ASSERT_GT(used->updates, 0);

    world.destroy(first);
    // Destroying takes effect at the end of a frame, so the handles and the finds are checked
    // after this one.
    world.frame(1.0f / 60);
    EXPECT_FALSE(oldObject) << "gone like any destroyed object";
    EXPECT_FALSE(oldProbe);
    EXPECT_EQ(world.findByPath("/renamed"), nullptr);
    EXPECT_EQ(world.findWithTag("spent"), nullptr);

    journal().clear();
    Object* again = world.instantiate(*tpl, Vec3(4, 5, 6), Quat(1, 0, 0, 0));
    EXPECT_EQ(again, first) << "the kept objects";
    // These calls have run by the time instantiate returns. The start entries are missing because
    // they wait for the next frame.
    EXPECT_EQ(journal(), (std::vector<std::string>{"a:awake", "a:enable", "b:awake", "b:enable"}));
    EXPECT_FALSE(oldObject) << "handles from its last life stay empty";
    EXPECT_EQ(again->name(), "tpl(Clone)");
    EXPECT_EQ(again->tag(), "");
    EXPECT_EQ(again->transform().position(), Vec3(4, 5, 6));
    EXPECT_EQ(again->transform().localScale(), Vec3(1.0f));
    Object* againInner = again->findChild("inner");
    ASSERT_NE(againInner, nullptr);
    EXPECT_TRUE(againInner->activeInHierarchy());
    Probe* fresh = again->getComponent<Probe>();
    EXPECT_EQ(fresh->label, "a");
    EXPECT_EQ(fresh->updates, 0) << "undescribed state starts over";
    EXPECT_EQ(fresh->other.get(), againInner);
    EXPECT_EQ(fresh->peer.get(), againInner->getComponent<Probe>());
    ASSERT_EQ(fresh->list.size(), 2u);
    EXPECT_EQ(fresh->list[0].get(), againInner);
    EXPECT_EQ(fresh->list[1].get(), outside);
    EXPECT_EQ(world.findByPath("/tpl(Clone)"), again);
    journal().clear();
    world.frame(1.0f / 60);
    EXPECT_EQ(journal(), (std::vector<std::string>{"a:start", "b:start"}));
    EXPECT_EQ(fresh->updates, 1);
}

TEST_F(CopyPoolTest, copies_made_ahead_never_live_until_taken_and_then_live_as_fresh_ones) {
    Object* plain = world.createPrototype("plain");
    world.makeCopiesAhead(*plain, 2);  // not pooled: nothing to keep them in
    world.makeCopiesAhead(*tpl, 2);
    world.frame(1.0f / 60);
    // The journal was emptied before the template was built, so this also shows that the
    // template's own probes were never woken.
    EXPECT_TRUE(journal().empty()) << "no step of a life for a copy that waits";
    EXPECT_EQ(world.findByPath("/tpl(Clone)"), nullptr);
    // Read after the copies were made ahead, so taking two of them must leave the number as it is.
    const uint64_t made = world.objectsMade();
    Object* first = world.instantiate(*tpl, Vec3(1, 2, 3), Quat(1, 0, 0, 0));
    Object* second = world.instantiate(*tpl, Vec3(4, 5, 6), Quat(1, 0, 0, 0));
    EXPECT_EQ(world.objectsMade(), made);
    // Four entries a copy, and the first copy is through all its steps before the second begins.
    EXPECT_EQ(journal(), (std::vector<std::string>{"a:awake", "a:enable", "b:awake", "b:enable", "a:awake",
                                                   "a:enable", "b:awake", "b:enable"}));
    for (Object* c : {first, second}) {
        Probe* p = c->getComponent<Probe>();
        Object* in = c->findChild("inner");
        ASSERT_NE(in, nullptr);
        EXPECT_EQ(c->name(), "tpl(Clone)");
        EXPECT_EQ(p->label, "a");
        EXPECT_EQ(p->other.get(), in);
        EXPECT_EQ(p->peer.get(), in->getComponent<Probe>());
        ASSERT_EQ(p->list.size(), 2u);
        EXPECT_EQ(p->list[0].get(), in);
        EXPECT_EQ(p->list[1].get(), outside);
    }
    EXPECT_EQ(first->transform().position(), Vec3(1, 2, 3));
    journal().clear();
    world.frame(1.0f / 60);
    EXPECT_EQ(journal(), (std::vector<std::string>{"a:start", "b:start", "a:start", "b:start"}));
    world.instantiate(*tpl, Vec3(0.0f), Quat(1, 0, 0, 0));
    EXPECT_GT(world.objectsMade(), made) << "the pool is empty: a third is made anew";
    world.clearScene();
    EXPECT_EQ(world.objectCount(), 0u);
}

// One way to treat a live copy between its making and its destruction, and whether the world
// should hold on to it afterwards.
struct ShapeCase {
    const char* name;
    bool pooled;
    // A plain function pointer, so a case can use a lambda only if it captures nothing.
    void (*change)(World&, Object& copy);
    bool kept;
};

class CopyShape : public CopyPoolTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(CopyShape, only_a_copy_in_its_templates_shape_is_kept) {
    const ShapeCase& c = GetParam();
    // Overrides what the fixture's set-up chose, before the copy is made.
    tpl->setPooled(c.pooled);
    Object* copy = world.instantiate(*tpl, Vec3(0.0f), Quat(1, 0, 0, 0));
    world.frame(1.0f / 60);
    c.change(world, *copy);
    // Lets a deferred change, such as the destroyed child, finish before the objects are counted.
    world.frame(1.0f / 60);
    const size_t before = world.objectCount();
    world.destroy(copy);
    world.frame(1.0f / 60);
    // A kept copy still counts as objects of the world. One that is not kept takes away what it
    // holds at that moment: two objects for a plain copy, three with an added child, one when the
    // child was moved out. Hence a comparison and no fixed number.
    if (c.kept) EXPECT_EQ(world.objectCount(), before);
    else EXPECT_LT(world.objectCount(), before);
    // Whatever became of the last copy, the next one must have the template's shape: its inner
    // child, no extra one and a single component.
    Object* next = world.instantiate(*tpl, Vec3(0.0f), Quat(1, 0, 0, 0));
    ASSERT_NE(next->findChild("inner"), nullptr);
    EXPECT_EQ(next->findChild("extra"), nullptr);
    EXPECT_EQ(next->components().size(), 1u);
    // A cleared scene takes the template and its kept copies with it.
    world.clearScene();
    EXPECT_EQ(world.objectCount(), 0u);
}

// The last argument turns a case's name into the test's name, so names must be unique and use just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Copies, CopyShape,
    ::testing::Values(
        ShapeCase{"untouched", true, [](World&, Object&) {}, true},
        ShapeCase{"not_pooled", false, [](World&, Object&) {}, false},
        ShapeCase{"a_child_added", true, [](World& w, Object& o) { w.createObject("extra", &o); }, false},
        ShapeCase{"a_child_destroyed", true, [](World& w, Object& o) { w.destroy(o.findChild("inner")); }, false},
        ShapeCase{"a_child_moved_out", true, [](World&, Object& o) { o.findChild("inner")->setParent(nullptr); }, false},
        ShapeCase{"a_component_added", true, [](World&, Object& o) { o.addComponent<Probe>(); }, false}),
    [](const ::testing::TestParamInfo<ShapeCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace hs::test
