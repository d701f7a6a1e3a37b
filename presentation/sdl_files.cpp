#include "presentation/sdl_files.h"

#include <SDL2/SDL.h>

#include "platform/scene/file_access.h"
#include "platform/services/user_folders.h"

namespace hs {

bool readWithSdl(const std::string& path, std::string& out) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    // Sizes are known for files and for a package's entries; read in blocks when one is not.
    const Sint64 size = SDL_RWsize(rw);
    std::string text;
    if (size > 0) text.reserve(static_cast<size_t>(size));
    char block[16384];
    for (;;) {
        const size_t n = SDL_RWread(rw, block, 1, sizeof block);
        if (n == 0) break;
        text.append(block, n);
    }
    // A short read that is no end of file shows as fewer bytes than the size said.
    const bool whole = size < 0 || static_cast<Sint64>(text.size()) == size;
    SDL_RWclose(rw);
    if (!whole) return false;
    out = std::move(text);
    return true;
}

void useSdlFiles() {
    files::setReader(&readWithSdl);
    if (char* pref = SDL_GetPrefPath("", "homestead")) {
        userFolders::setPlatformFolder(pref);
        SDL_free(pref);
    }
}

}  // namespace hs
