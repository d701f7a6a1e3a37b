#pragma once
namespace hs {
/// The interaction classes: the look ray, interactive objects and their outlines, the hand
/// inventory, pick-ups and the throw.
void registerInteractionClasses();
}  // namespace hs
