#include "game/demo/demo_components.h"

#include <string>

namespace hs {

void ClickCounter::add(int n) {
    count += n;
    if (label) label->text = "Presses: " + std::to_string(count);
}

void registerDemoClasses() {
    registerClass<Spinner>();
    registerClass<Blinker>();
    registerClass<ClickCounter>();
    registerClass<SceneButton>();
}

}  // namespace hs
