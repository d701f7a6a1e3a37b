#pragma once
namespace hs {
/// The component classes of the characters: chasers, death scenes and area zones.
void registerCharacterClasses();
}  // namespace hs
