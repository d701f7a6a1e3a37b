#pragma once
// The user's own folders for what the game writes: the saved state (data) and what it can
// build again (caches). The XDG base directories where the platform has them, else under
// $HOME, else the folder the platform gives the app (a phone's: SDL's per-user preference
// folder, which the window sets).
#include <string>

namespace hs::userFolders {

/// `$XDG_DATA_HOME/homestead`, else `$HOME/.local/share/homestead`, else the platform's folder;
/// empty when there is none of them. Relative XDG or HOME values are ignored.
std::string data();
/// `$XDG_CACHE_HOME/homestead`, else `$HOME/.cache/homestead`, else `cache` in the platform's
/// folder; empty when there is none of them.
std::string cache();
/// The app's own folder where there are no XDG folders and no home (empty: none).
void setPlatformFolder(std::string folder);

}  // namespace hs::userFolders
