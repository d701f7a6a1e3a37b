/*
 * Reads a whole file into memory and has stb_image decode it to four channels, passing on the
 * reason when either step fails.
 */
#include "presentation/picture_file.h"

#include <stb_image.h>

#include <climits>

#include "platform/scene/file_access.h"

namespace hs {

unsigned char* loadPicture(const std::string& path, int& width, int& height, std::string& why) {
    std::string bytes;
    if (!files::readWhole(path, bytes, why)) return nullptr;
    // stb_image takes the length as an int, so a larger size would not survive the cast.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        why = "too large";
        return nullptr;
    }
    int channels = 0;
    unsigned char* px = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &width, &height,
                                              &channels, 4);
    if (!px) why = stbi_failure_reason();
    return px;
}

}  // namespace hs
