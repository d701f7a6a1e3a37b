#pragma once
// The main menu's links and counters: a row of buttons, each opening one address in the user's
// browser; the best story score; the review request shown while its counter stands at 2.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/graphics.h"

namespace hs {

class web : public Component {
    HS_COMPONENT(web, Component)
  public:
    /// Link buttons the menu has; operation linkN opens addresses[N].
    static constexpr int kLinks = 26;

    int32_t index = 0;           // the review counter, loaded at start
    Handle<Object> otzv;         // the review request
    Handle<Text> text_rec;       // the best score
    std::vector<std::string> addresses;  // the pages the link buttons open, set in the scene

    static void describe(ClassBuilder<web>& c);
    void start() override;
    void indexplus();
    /// Opens addresses[n] (nothing when the scene gives none); changes no saved state.
    void openLink(int n) const;

  private:
    template <int N>
    void link() { openLink(N); }
    template <int... N>
    static void describeLinks(ClassBuilder<web>& c, std::integer_sequence<int, N...>);
};

/// The promotion panel of a sibling game, shown on every menu start until it is closed once.
class Vorp4Chek : public Component {
    HS_COMPONENT(Vorp4Chek, Component)
  public:
    int32_t chek = 0;
    Handle<Object> vorp4UI;

    static void describe(ClassBuilder<Vorp4Chek>& c);
    void start() override;
    /// Remembers the dismissal; hiding the panel is the close button's own binding.
    void close();
};

}  // namespace hs
