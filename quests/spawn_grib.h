#pragma once
// At the start, every spawn point in the level draws what it holds: a potato (four in ten), a
// sausage (three in ten) or nothing.
#include <vector>

#include "platform/core/world.h"

namespace hs {

class spawnGrib : public Component {
    HS_COMPONENT(spawnGrib, Component)
  public:
    static constexpr const char* kPointTag = "spawnPoint";

    Handle<Object> potatoes;
    Handle<Object> sosiski;
    std::vector<Handle<Object>> waypoints;

    static void describe(ClassBuilder<spawnGrib>& c);
    void start() override;
};

}  // namespace hs
