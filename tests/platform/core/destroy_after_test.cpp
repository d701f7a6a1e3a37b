#include "platform/core/destroy_after.h"

#include <gtest/gtest.h>

namespace hs::test {
namespace {

struct LifetimeCase {
    const char* name;
    bool hide;      // at frame 30 the object is hidden (else only the component is disabled) ...
    int backAt;     // ... and switched on again before this frame (0: left alone)
    int goneAfter;  // the frame at whose end the object is gone
};

// A lifetime of one second (60 frames) runs from the latest time the component was switched on.
TEST(DestroyAfter, removes_its_object_its_seconds_after_it_was_last_switched_on) {
    const LifetimeCase cases[] = {
        {"left alone", false, 0, 60},
        {"hidden and shown again", true, 48, 47 + 60},
        {"disabled and enabled again", false, 48, 47 + 60},
    };
    for (const LifetimeCase& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        Handle<Object> o = world.createObject("shell");
        o->setActive(false);  // as a scene or a template copy does: its fields set, then shown
        o->addComponent<DestroyAfter>()->seconds = 1.0f;
        o->setActive(true);
        auto* life = o->getComponent<DestroyAfter>();
        auto switchTo = [&](bool on) { c.hide ? o->setActive(on) : life->setEnabled(on); };
        for (int f = 1; f < c.goneAfter; ++f) {
            if (c.backAt && f == 30) switchTo(false);
            if (c.backAt && f == c.backAt) switchTo(true);
            world.frame(1.0f / 60.0f);
            ASSERT_TRUE(o) << "gone early, after frame " << f;
        }
        world.frame(1.0f / 60.0f);
        EXPECT_FALSE(o);
    }
}

}  // namespace
}  // namespace hs::test
