#pragma once
namespace hs {
/// The engine's own component classes (user interface, animation, audio, physics, navigation).
void registerPlatformClasses();
}  // namespace hs
