/*
 * Picks the game's data and cache folders at each call by trying an absolute XDG variable, then an
 * absolute HOME, then the folder last given to setPlatformFolder. Nothing is created on disk here.
 */
#include "platform/services/user_folders.h"

#include <cstdlib>

namespace hs::userFolders {

namespace {

std::string gPlatform;

// An absolute value of the variable, else "".
std::string absoluteEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && v[0] == '/' ? std::string(v) : std::string();
}

std::string pick(const char* xdgVar, const char* underHome, const char* inPlatform) {
    if (std::string xdg = absoluteEnv(xdgVar); !xdg.empty()) return xdg + "/homestead";
    if (std::string home = absoluteEnv("HOME"); !home.empty()) return home + underHome;
    if (gPlatform.empty()) return "";
    // Trailing slashes go so that "/app//" gives "/app" for data and "/app/cache" for caches.
    std::string dir = gPlatform;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir + inPlatform;
}

}  // namespace

std::string data() {
    return pick("XDG_DATA_HOME", "/.local/share/homestead", "");
}

std::string cache() {
    return pick("XDG_CACHE_HOME", "/.cache/homestead", "/cache");
}

void setPlatformFolder(std::string folder) {
    gPlatform = std::move(folder);
}

}  // namespace hs::userFolders
