#pragma once
// A label that shows the current language's text for its key: filled whenever it is enabled, and
// by the localization object for every label of a scene, hidden ones included.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/graphics.h"

namespace hs {

class TextLocalization : public Component {
    HS_COMPONENT(TextLocalization, Component)
  public:
    Handle<Text> text;  // the label on this object
    std::string key;

    static void describe(ClassBuilder<TextLocalization>& c);
    void awake() override;
    void onEnable() override;
    const std::string& Key() const { return key; }
    void setKey(std::string k) { key = std::move(k); }
    void Apply(std::string_view value);
};

/// The same for a label that shows markup (colours, sizes).
class RichLabelLocalization : public TextLocalization {
    HS_COMPONENT(RichLabelLocalization, TextLocalization)
  public:
    static void describe(ClassBuilder<RichLabelLocalization>&) {}
};

}  // namespace hs

namespace hs {

class Dropdown;

/// The entries of a drop-down list in the current language, one key per entry.
class DropdownLocalization : public Component {
    HS_COMPONENT(DropdownLocalization, Component)
  public:
    std::vector<std::string> keys;

    static void describe(ClassBuilder<DropdownLocalization>& c);
    void onEnable() override { Apply(); }
    void Apply();
};

}  // namespace hs
