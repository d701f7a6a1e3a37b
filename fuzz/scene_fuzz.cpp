// Fuzzing the scene loader: any bytes as a scene file, with the game's classes and the content
// folder's templates and assets. A scene that loads also runs one frame.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/register_game.h"
#include "platform/core/world.h"
#include "platform/scene/assets.h"
#include "platform/scene/scene_loader.h"
#include "platform/services/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hs::registerAllClasses();
    hs::assets::setContentDir(HS_CONTENT_DIR);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hs::log::Capture quiet;
    hs::World world;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (hs::loadSceneText(world, text, "fuzz.json")) world.frame(1.0f / 60.0f);
    return 0;
}
