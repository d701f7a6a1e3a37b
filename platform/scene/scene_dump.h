#pragma once
// The state of every object and every described component field, as JSON, for headless runs,
// tests and tools.
#include <string>

#include "platform/core/world.h"

namespace hs {

/// {"scene", "frames", "time", "objects": [{"path", "activeSelf", "active", "tag", "layer",
/// "position", "components": [{"class", "enabled", "fields": {...}}]}]} in scene order.
std::string dumpWorld(const World& world);

}  // namespace hs
