/*
 * Fills the menu's score label, shows two panels according to saved counters, and turns numbered
 * link operations into browser calls. The start methods read the saved values; indexplus and close
 * write them back without touching a panel, so a new value takes effect at a later start.
 */
#include "menus/web.h"

#include <string>
#include <utility>

#include "core/saved_keys.h"
#include "platform/services/browser.h"
#include "platform/store/saved_state.h"
#include "quests/quest_text.h"

namespace hs {
// Registers one operation per N, link0 to link25: an operation without an argument needs its
// number fixed at compile time.
template <int... N>
void web::describeLinks(ClassBuilder<web>& c, std::integer_sequence<int, N...>) {
    // The description keeps its own copy of each name.
    (c.op(std::string("link").append(std::to_string(N)).c_str(), &web::link<N>), ...);
}

void web::describe(ClassBuilder<web>& c) {
    c.field("index", &web::index)
        .field("otzv", &web::otzv)
        .field("text_rec", &web::text_rec)
        .field("addresses", &web::addresses)
        .op("indexplus", &web::indexplus);
    describeLinks(c, std::make_integer_sequence<int, kLinks>{});
}

void web::start() {
    quest::showInt(text_rec, prefs().getInt(keys::kScore, 0));
    index = prefs().getInt(keys::kOtz, 0);
    // Exactly 2: once the counter has gone on to 3 the request stays hidden.
    if (index == 2) quest::setShown(otzv, true);
}

void web::indexplus() {
    index += 1;
    prefs().setInt(keys::kOtz, index);
}

void web::openLink(int n) const {
    if (n < 0 || static_cast<size_t>(n) >= addresses.size()) return;
    // The browser service opens http and https addresses only, and never through a shell.
    browser().openUrl(addresses[static_cast<size_t>(n)]);
}

void Vorp4Chek::describe(ClassBuilder<Vorp4Chek>& c) {
    c.field("chek", &Vorp4Chek::chek).field("vorp4UI", &Vorp4Chek::vorp4UI).op("close", &Vorp4Chek::close);
}

void Vorp4Chek::start() {
    chek = prefs().getInt(keys::kVorp4, 0);
    if (chek == 0) quest::setShown(vorp4UI, true);
}

void Vorp4Chek::close() {
    prefs().setInt(keys::kVorp4, 1);
}

}  // namespace hs
