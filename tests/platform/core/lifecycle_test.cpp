#include <gtest/gtest.h>

#include "tests/support/probe.h"

namespace hs::test {
namespace {

struct Killer : Component {
    HS_COMPONENT(Killer, Component)
public:
    Handle<Object> victim;
    bool sawVictimAfterDestroy = false;
    void update() override {
        if (!victim) return;
        world().destroy(victim.get());
        sawVictimAfterDestroy = static_cast<bool>(victim);
    }
};

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { journal().clear(); }
    Probe* probe(Object* o, const char* label) {
        auto* p = o->addComponent<Probe>();
        p->label = label;
        return p;
    }
    World world;
};

TEST_F(Lifecycle, a_batch_runs_every_creation_step_in_scene_order_before_any_start) {
    world.beginBatch();
    Object* a = world.createObject("a");
    Object* b = world.createObject("b", a);
    Object* c = world.createObject("c");
    probe(a, "a");
    probe(b, "b");
    probe(c, "c");
    world.endBatch();
    EXPECT_EQ(journal(), (std::vector<std::string>{"a:awake", "a:enable", "b:awake", "b:enable", "c:awake", "c:enable"}));
    journal().clear();
    world.frame(1.0f / 60);
    EXPECT_EQ(journal(), (std::vector<std::string>{"a:start", "b:start", "c:start"}));
}

TEST_F(Lifecycle, activating_creates_inside_the_call_and_starts_at_the_next_frame) {
    Object* panel = world.createObject("panel");
    panel->setActive(false);
    Probe* p = probe(panel, "p");
    world.frame(1.0f / 60);
    EXPECT_TRUE(journal().empty());
    panel->setActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"p:awake", "p:enable"}));
    EXPECT_EQ(p->updates, 0);
    world.frame(1.0f / 60);
    EXPECT_EQ(journal().back(), "p:start");
    EXPECT_EQ(p->updates, 1);
}

TEST_F(Lifecycle, a_disabled_component_gets_no_calls_and_starts_when_enabled) {
    Object* o = world.createObject("o");
    Probe* p = probe(o, "p");
    p->setEnabled(false);
    world.runFrames(3);
    EXPECT_EQ(p->updates, 0);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "p:start"), 0);
    p->setEnabled(true);
    world.frame(1.0f / 60);
    EXPECT_EQ(p->updates, 1);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "p:start"), 1);
}

TEST_F(Lifecycle, hiding_a_parent_disables_its_children_and_showing_it_enables_them_again) {
    Object* root = world.createObject("root");
    Object* child = world.createObject("child", root);
    probe(child, "c");
    world.frame(1.0f / 60);
    journal().clear();
    root->setActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    root->setActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"c:disable", "c:enable"}));
}

TEST_F(Lifecycle, destroy_is_deferred_to_the_end_of_the_frame_and_empties_handles) {
    Object* victim = world.createObject("victim");
    Object* child = world.createObject("child", victim);
    Probe* p = probe(child, "c");
    Handle<Object> hv(victim);
    Handle<Probe> hp(p);
    Object* k = world.createObject("killer");
    k->addComponent<Killer>()->victim = hv;
    world.frame(1.0f / 60);
    EXPECT_TRUE(k->getComponent<Killer>()->sawVictimAfterDestroy);
    EXPECT_FALSE(hv);
    EXPECT_FALSE(hp);
    EXPECT_EQ(journal().back(), "c:destroy");
    EXPECT_EQ(world.findByPath("/victim"), nullptr);
}

TEST_F(Lifecycle, template_copies_remap_inner_references_and_keep_outer_ones) {
    Object* outside = world.createObject("outside");
    world.beginBatch();
    Object* tpl = world.createObject("tpl");
    Object* inner = world.createObject("inner", tpl);
    Probe* a = probe(tpl, "a");
    Probe* b = probe(inner, "b");
    a->other = inner;
    a->peer = b;
    a->list = {inner, outside};
    b->other = outside;
    world.endBatch();
    journal().clear();
    Object* copy = world.instantiate(*tpl, Vec3(1, 2, 3), Quat(1, 0, 0, 0));
    EXPECT_EQ(journal(), (std::vector<std::string>{"a:awake", "a:enable", "b:awake", "b:enable"}));
    Probe* ca = copy->getComponent<Probe>();
    Object* cinner = copy->findChild("inner");
    ASSERT_NE(cinner, nullptr);
    EXPECT_EQ(copy->name(), "tpl(Clone)");
    EXPECT_EQ(ca->other.get(), cinner);
    EXPECT_EQ(ca->peer.get(), cinner->getComponent<Probe>());
    EXPECT_EQ(ca->list[0].get(), cinner);
    EXPECT_EQ(ca->list[1].get(), outside);
    EXPECT_EQ(cinner->getComponent<Probe>()->other.get(), outside);
    EXPECT_EQ(copy->transform().position(), Vec3(1, 2, 3));
}

TEST_F(Lifecycle, finds_return_active_objects_in_scene_order_unless_asked_for_inactive_ones) {
    Object* a = world.createObject("a");
    Object* b = world.createObject("b");
    Object* c = world.createObject("c");
    a->setTag("Player");
    c->setTag("Player");
    b->setTag("Player");
    probe(a, "a");
    probe(b, "b");
    a->setActive(false);
    std::vector<Object*> found;
    world.findAllWithTag("Player", found);
    EXPECT_EQ(found, (std::vector<Object*>{b, c}));
    world.findAllWithTag("Player", found, true);
    EXPECT_EQ(found, (std::vector<Object*>{a, b, c}));
    EXPECT_EQ(world.findWithTag("Player"), b);
    EXPECT_EQ(world.findObjectOfType<Probe>()->label, "b");
    EXPECT_EQ(world.findObjectOfType<Probe>(true)->label, "a");
}

}  // namespace
}  // namespace hs::test
