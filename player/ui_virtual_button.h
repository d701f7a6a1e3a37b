#pragma once
// An on-screen hold button: its output event gets true when a pointer goes down on it and false
// when it comes up (jump, sprint).
#include <vector>

#include "platform/core/binding.h"
#include "platform/core/world.h"
#include "platform/ui/pointer_event.h"

namespace hs {

class UIVirtualButton : public Component {
    HS_COMPONENT(UIVirtualButton, Component)
  public:
    std::vector<Binding> buttonStateOutputEvent;  // takes the state as a bool

    static void describe(ClassBuilder<UIVirtualButton>& c);

    bool handlesPointer() const override { return true; }
    void onPointerDown(const PointerEvent&) override { send(true); }
    void onPointerUp(const PointerEvent&) override { send(false); }

  private:
    void send(bool state);
};

}  // namespace hs
