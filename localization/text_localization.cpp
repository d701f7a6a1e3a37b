/*
 * Puts looked-up texts into the widgets on a component's own object. On each enable a label finds
 * its Text and assigns the text of its key; a drop-down does the same for a list of keys.
 */
#include "localization/text_localization.h"

#include "localization/localization.h"
#include "platform/ui/controls.h"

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

namespace hs {

void DropdownLocalization::describe(ClassBuilder<DropdownLocalization>& c) {
    c.field("keys", &DropdownLocalization::keys);
}

void DropdownLocalization::Apply() {
    Dropdown* list = object().getComponent<Dropdown>();
    if (!list) return;
    // Sized to the keys first, so entry i belongs to keys[i]; with three keys a longer list is cut
    // to three.
    list->options.resize(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) list->options[i].assign(Localization::Find(keys[i]));
}

}  // namespace hs
