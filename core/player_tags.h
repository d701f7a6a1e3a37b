#pragma once
// The player carries two colliders on two objects; every trigger of the game tests exactly one of
// these tags.
#include <string_view>

namespace hs {

inline constexpr std::string_view kPlayerTag = "Player";
inline constexpr std::string_view kPlayer1Tag = "Player1";
/// The survival arenas' on-screen controls, which a ghost's catch takes away from the player.
inline constexpr std::string_view kContTag = "cont";

}  // namespace hs
