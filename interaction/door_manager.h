#pragma once
// A door that opens once every key of the level has been collected: the player's body walking in
// with the key counter complete swaps the shut door for the open one and takes the hint away.
// Until then nothing happens, and the test is made again on every entry.
#include "platform/core/world.h"

namespace hs {

class DoorManager : public Component {
    HS_COMPONENT(DoorManager, Component)
  public:
    Handle<Object> door1;        // the shut door
    Handle<Object> doorOpen;     // the open door
    Handle<Object> HINTtrigger;  // the trigger that shows the hint
    Handle<Object> HINT;

    static void describe(ClassBuilder<DoorManager>& c);
    void onTriggerEnter(Collider& other) override;
};

}  // namespace hs
