#pragma once
// Desktop keys for the inventory bar on the same object: the digit keys 1 to 9 choose the first
// to ninth slot shown, and the wheel steps to the next or previous shown slot from the kind in
// the hand (wrapping round). Choosing clicks the slot's button, as a tap on it would.
#include "interaction/inventory_script.h"
#include "platform/ui/controls.h"

namespace hs {

class InventoryKeys : public Component {
    HS_COMPONENT(InventoryKeys, Component)
  public:
    static void describe(ClassBuilder<InventoryKeys>&) {}
    void update() override;

  private:
    /// The item kind of a slot: its place in the inventory's frames, or -1.
    static int kindOf(const InventoryScript* inv, const Object& slot);
};

}  // namespace hs
