#pragma once
// The window's way to files: content read through SDL's file layer (SDL_RWops), which on a
// phone reads from inside the app package as well, and SDL's per-user preference folder for the
// saved state and caches where the platform has no XDG folders and no home.
#include <string>

namespace hs {

/// Installs both for the rest of the process (call before the saved state's path is asked for).
void useSdlFiles();

/// Reads a file whole through SDL_RWops; false when SDL cannot open or read it.
bool readWithSdl(const std::string& path, std::string& out);

}  // namespace hs
