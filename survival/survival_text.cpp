/*
 * Formats an integer in a stack buffer; a null text is skipped.
 */
#include "survival/survival_text.h"

#include "platform/text/number_text.h"

namespace hs {

void showNumber(Text* text, int value) {
    if (!text) return;
    char buf[kIntTextMax];
    text->text.assign(buf, intText(value, buf, sizeof buf));
}

}  // namespace hs
