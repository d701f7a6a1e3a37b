#pragma once
namespace hs {
/// Registers every component class of the engine and of the game, subsystem by subsystem.
void registerAllClasses();
}  // namespace hs
