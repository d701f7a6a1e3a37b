#include "localization/text_localization.h"

#include "localization/localization.h"

namespace hs {

void TextLocalization::describe(ClassBuilder<TextLocalization>& c) {
    c.field("text", &TextLocalization::text).field("key", &TextLocalization::key);
}

void TextLocalization::awake() {
    if (!text) text = object().getComponent<Text>();
}

void TextLocalization::onEnable() {
    text = object().getComponent<Text>();
    Apply(Localization::Find(key));
}

void TextLocalization::Apply(std::string_view value) {
    if (!text) text = object().getComponent<Text>();
    if (text) text->text.assign(value);
}

}  // namespace hs
