/*
 * Checks that the world position, rotation, scale and matrix an object keeps between reads equal,
 * bit for bit, what a fresh walk up its parents gives. Each parameterised case builds a Yard,
 * reads everything so that there are kept values to go stale, applies one Change and compares
 * twice. A separate test does the same for a copied subtree under a new parent. The fresh
 * functions are the reference, so their order of arithmetic matters as much as their formulas.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>
#include <ostream>
#include <string>

#include "platform/core/world.h"
#include "tests/support/case_name.h"

namespace hs::test {
namespace {

// The world values worked out afresh by walking up the parents, as every read once did.
glm::mat4 freshMatrix(const Object& o) {
    const Transform& t = o.transform();
    // A point is scaled first, then turned, then moved.
    const glm::mat4 m = glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                        glm::scale(glm::mat4(1.0f), t.localScale());
    // Grouping runs from the root down, as in (cart * box) * lamp. Another grouping is equal on
    // paper but may round differently in the last bit, which the comparison would report.
    return o.parent() ? freshMatrix(*o.parent()) * m : m;
}
Vec3 freshPosition(const Object& o) {
    const Vec3 p = o.transform().localPosition();
    // Only the parent's matrix is applied, since an object's own rotation and scale do not move
    // its origin. The w of 1 lets the parent's translation count.
    return o.parent() ? Vec3(freshMatrix(*o.parent()) * Vec4(p, 1.0f)) : p;
}
Quat freshRotation(const Object& o) {
    const Quat q = o.transform().localRotation();
    return o.parent() ? freshRotation(*o.parent()) * q : q;
}
Vec3 freshScale(const Object& o) {
    const Vec3 s = o.transform().localScale();
    // Multiplies component by component and ignores rotation: (2, 2, 2) over (1.5, 0.5, 2) gives
    // (3, 1, 4).
    return o.parent() ? freshScale(*o.parent()) * s : s;
}

template <class T>
bool sameBits(const T& a, const T& b) {
    // Stricter than ==, since 0.0 and -0.0 differ here. T should have no padding bytes, because
    // memcmp would compare those too.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// A yard with a cart carrying a box carrying a lamp, and a shed beside it with a shelf.
struct Yard {
    // Comes first because the members below are created in it; each parent likewise stands before
    // its children.
    World world;
    Object* cart = world.createObject("cart");
    Object* box = world.createObject("box", cart);
    Object* lamp = world.createObject("lamp", box);
    Object* shed = world.createObject("shed");
    Object* shelf = world.createObject("shelf", shed);
    Yard() {
        cart->transform().setLocalPosition({3.0f, 0.0f, -2.0f});
        cart->transform().setLocalEulerAngles({0.0f, 33.0f, 0.0f});
        box->transform().setLocalPosition({0.3f, 1.1f, 0.7f});
        box->transform().setLocalEulerAngles({10.0f, -20.0f, 5.0f});
        // An uneven scale below a turned cart makes the lamp's world values depend on the order in
        // which the levels are combined.
        box->transform().setLocalScale({1.5f, 0.5f, 2.0f});
        lamp->transform().setLocalPosition({0.1f, 0.4f, -0.2f});
        shed->transform().setLocalPosition({-7.0f, 0.2f, 4.0f});
        shed->transform().setLocalEulerAngles({0.0f, -71.0f, 3.0f});
        shelf->transform().setLocalPosition({0.5f, 1.6f, 0.0f});
    }
    // The results are thrown away; the reads are made for the values they leave kept in each
    // transform.
    void readAll() const {
        for (const Object* o : {cart, box, lamp, shed, shelf}) {
            (void)o->transform().position();
            (void)o->transform().rotation();
            (void)o->transform().lossyScale();
            (void)o->transform().localToWorld();
        }
    }
};

struct Change {
    const char* what;
    std::function<void(Yard&)> apply;
    // GoogleTest prints a failing case's parameter through this operator, so the report shows the
    // description instead of raw bytes.
    friend std::ostream& operator<<(std::ostream& os, const Change& c) { return os << c.what; }
};

class KeptWorldValues : public ::testing::TestWithParam<Change> {};

TEST_P(KeptWorldValues, match_the_values_worked_out_afresh_to_the_bit_after_the_change) {
    Yard y;
    y.readAll();  // every world value is kept before the change
    GetParam().apply(y);
    for (int pass = 0; pass < 2; ++pass) {  // the first read works them out, the second reuses them
        // All five objects are compared whatever the change touched, so a change that disturbs the
        // other branch of the yard is caught too.
        for (const Object* o : {y.cart, y.box, y.lamp, y.shed, y.shelf}) {
            SCOPED_TRACE(o->name() + (pass ? " (kept)" : ""));
            EXPECT_TRUE(sameBits(o->transform().position(), freshPosition(*o)));
            EXPECT_TRUE(sameBits(o->transform().rotation(), freshRotation(*o)));
            EXPECT_TRUE(sameBits(o->transform().lossyScale(), freshScale(*o)));
            EXPECT_TRUE(sameBits(o->transform().localToWorld(), freshMatrix(*o)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Transforms, KeptWorldValues,
    ::testing::Values(
        Change{"the top parent moved", [](Yard& y) { y.cart->transform().setLocalPosition({9.0f, 1.0f, 2.0f}); }},
        Change{"the top parent turned", [](Yard& y) { y.cart->transform().rotate({0.0f, 90.0f, 0.0f}); }},
        Change{"the middle parent scaled", [](Yard& y) { y.box->transform().setLocalScale({0.25f, 3.0f, 1.0f}); }},
        Change{"the middle parent moved twice without a read between",
               [](Yard& y) {
                   y.box->transform().setLocalPosition({1.0f, 2.0f, 3.0f});
                   // No read has refreshed anything since the first write, yet the result must
                   // follow this second one.
                   y.box->transform().setLocalPosition({-1.0f, 0.0f, 0.5f});
               }},
        Change{"the middle child re-parented keeping its place", [](Yard& y) { y.box->setParent(y.shelf); }},
        Change{"the middle child re-parented keeping its local values",
               [](Yard& y) { y.box->setParent(y.shelf, false); }},
        Change{"the middle child made a root", [](Yard& y) { y.box->setParent(nullptr, false); }},
        Change{"a parent moved after its child was read alone",
               [](Yard& y) {
                   y.cart->transform().setLocalPosition({0.0f, 5.0f, 0.0f});
                   (void)y.box->transform().rotation();  // only some values worked out again
                   // The box is now partly refreshed: its rotation was just read, its position was
                   // not. This turn must still reach all its values and the lamp's.
                   y.cart->transform().setLocalEulerAngles({0.0f, 0.0f, 45.0f});
               }},
        Change{"a child set in world space under a turned parent",
               [](Yard& y) { y.lamp->transform().setPosition({1.0f, 1.0f, 1.0f}); }},
        Change{"a new child made under a kept parent, then the parent moved",
               [](Yard& y) {
                   Object* bulb = y.world.createObject("bulb", y.lamp);
                   bulb->transform().setLocalPosition({0.0f, 0.1f, 0.0f});
                   (void)bulb->transform().position();
                   y.cart->transform().setLocalScale({2.0f, 2.0f, 2.0f});
                   // Compared here because the loop in the test body knows only the yard's own
                   // five objects.
                   EXPECT_TRUE(sameBits(bulb->transform().position(), freshPosition(*bulb)));
               }}),
    [](const ::testing::TestParamInfo<Change>& info) { return caseName(info.param.what); });

TEST(KeptWorldValuesOfACopy, a_template_copy_stands_where_it_was_put_and_follows_its_new_parent) {
    Yard y;
    y.readAll();
    // The box's lamp comes along with the copy. Both originals hold values worked out under the
    // cart, which must not be answered for copies that hang under the shelf.
    Object* copy = y.world.instantiate(*y.box, {1.0f, 2.0f, 3.0f}, quatFromEuler({0.0f, 45.0f, 0.0f}), y.shelf);
    Object* copyLamp = copy->findChild("lamp");
    ASSERT_NE(copyLamp, nullptr);
    (void)copyLamp->transform().position();
    // The shed is two levels above the copy and three above its lamp, whose position was read just
    // before, so the move has to travel all the way down.
    y.shed->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(sameBits(copy->transform().position(), freshPosition(*copy)));
    EXPECT_TRUE(sameBits(copyLamp->transform().position(), freshPosition(*copyLamp)));
    EXPECT_TRUE(sameBits(copyLamp->transform().rotation(), freshRotation(*copyLamp)));
}

}  // namespace
}  // namespace hs::test
