#pragma once
// Pieces of the screen that follow the language: a pair of objects of which the one for the
// current language is shown (pictures with words on them), and the two language buttons.
#include "platform/core/world.h"

namespace hs {

class slLocalze : public Component {
    HS_COMPONENT(slLocalze, Component)
  public:
    Handle<Object> obj1;  // shown in Russian
    Handle<Object> obj2;  // shown otherwise

    static void describe(ClassBuilder<slLocalze>& c);
    void update() override;
};

class EnglishButton : public Component {
    HS_COMPONENT(EnglishButton, Component)
  public:
    static void describe(ClassBuilder<EnglishButton>& c);
    void OnButtonClick();
};

class RussianButton : public Component {
    HS_COMPONENT(RussianButton, Component)
  public:
    static void describe(ClassBuilder<RussianButton>& c);
    void OnButtonClick();
};

}  // namespace hs
