/*
 * Adds presses to a running total, rewrites the label if one is set, and registers the demo
 * components.
 */
#include "game/demo/demo_components.h"

#include "platform/text/number_text.h"

namespace hs {

void ClickCounter::add(int n) {
    count += n;
    if (label) label->text = "Presses: " + intText(count);
}

void registerDemoClasses() {
    registerClass<Spinner>();
    registerClass<Blinker>();
    registerClass<ClickCounter>();
    registerClass<SceneButton>();
}

}  // namespace hs
