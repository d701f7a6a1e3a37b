#pragma once
// A whole number shown on a survival screen, written into the text's own buffer.
#include "platform/ui/graphics.h"

namespace hs {

void showNumber(Text* text, int value);

}  // namespace hs
