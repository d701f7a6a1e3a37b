#pragma once
namespace hs {
/// The component classes of the player's control.
void registerPlayerClasses();
}  // namespace hs
