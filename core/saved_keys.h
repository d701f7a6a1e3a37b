#pragma once
// Every key of the saved-state store, named in this one place. A reader still passes its own
// default: readers of the same key disagree on purpose (with no difficulty stored, the game
// controller plays difficulty 2 while the quest timer counts as difficulty 0).
#include <cstddef>
#include <string_view>

namespace hs::keys {

/// A key made of a prefix and a number ("recmin" + 2 is "recmin2"), held inline so that building
/// one never allocates.
class NumberedKey {
  public:
    NumberedKey(std::string_view prefix, int number);
    std::string_view view() const { return {buf_, len_}; }
    operator std::string_view() const { return view(); }

  private:
    char buf_[48];
    size_t len_ = 0;
};

// Game core
inline constexpr std::string_view kSl = "sl";                // int: difficulty 0..4
inline constexpr std::string_view kRoseQuest = "roseQuest";  // int: roses handed over this game
inline constexpr std::string_view kScore = "score";          // int: best quest count of a game
inline constexpr std::string_view kRecmin = "recmin";        // + d, int: minutes of the best time
inline constexpr std::string_view kRecsec = "recsec";        // + d, int: seconds of the best time
inline constexpr std::string_view kSlzh = "slzh";            // + d, int: 1 once finished at d
inline constexpr std::string_view kMoney = "money";          // int

// Shop
inline constexpr std::string_view kSkin = "skin";        // int: worn skin
inline constexpr std::string_view kSkinBuy = "skinBuy";  // + i, int: 1 once skin i is bought

// Survival records
inline constexpr std::string_view kSurv = "surv";    // int: pie survival
inline constexpr std::string_view kSurv1 = "surv1";  // int: buddy survival

// Menus and settings
inline constexpr std::string_view kOtz = "otz";          // int: review prompts counted
inline constexpr std::string_view kQuality = "quality";  // int
inline constexpr std::string_view kSens0 = "sens0";      // float: touch-panel look sensitivity
inline constexpr std::string_view kSens1 = "sens1";      // float: look-stick sensitivity
inline constexpr std::string_view kVorp4 = "vorp4";      // int: cross-promotion closed
inline constexpr std::string_view kFps = "fps";          // int: frame-rate cap chosen in the options
inline constexpr std::string_view kFlash = "flash";      // int: 1 with the flashlight on
inline constexpr std::string_view kButtons = "buttons";  // int: 1 with the on-screen buttons shown

// Staged events and endings
inline constexpr std::string_view kZhazhda = "zhazhda";  // float: thirst
inline constexpr std::string_view kEnd0 = "end0";        // int: bad ending shown
inline constexpr std::string_view kEnd1 = "end1";        // int: good ending shown

// Localization
inline constexpr std::string_view kLanguage = "Language";  // string: "Russian" or "English"
inline constexpr std::string_view kLng = "lng";            // int: a language chosen by button

inline NumberedKey recmin(int difficulty) {
    return {kRecmin, difficulty};
}
inline NumberedKey recsec(int difficulty) {
    return {kRecsec, difficulty};
}
inline NumberedKey slzh(int difficulty) {
    return {kSlzh, difficulty};
}
inline NumberedKey skinBuy(int skin) {
    return {kSkinBuy, skin};
}

// The clock's record prefixes as a new component has them: they match nothing that the
// achievements screen reads, so a scene must set "recmin" and "recsec".
inline constexpr std::string_view kRecminUnsetPrefix = "recminKeys";
inline constexpr std::string_view kRecsecUnsetPrefix = "recsecKeys";

}  // namespace hs::keys
