#pragma once
namespace hs {
/// The game core's component classes: controller, clock and its triggers, money.
void registerCoreClasses();
}  // namespace hs
