#pragma once
// How the window paces and smooths its frames. Fixed values for now; an options screen may set
// them later.
namespace hs {

struct DisplaySettings {
    int targetFrameRate = 60;  // frames per second the loop waits for; 0 or less runs unpaced
    bool vSync = true;         // wait for the display's refresh when swapping
    int msaaSamples = 4;       // multisampling of the window; 0 turns it off
};

}  // namespace hs
