#pragma once
// Assets that components refer to by name: sound clips, sprites, animation controllers,
// materials. They are text data under content/assets/, loaded once and kept for the process.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/status.h"
#include "platform/math/types.h"

namespace hs {

struct Asset {
    virtual ~Asset() = default;
    std::string name;
};

/// A field holding an asset by name (nullptr when none is set).
template <class T>
struct AssetRef {
    using Target = T;
    const T* ptr = nullptr;
    const T* get() const { return ptr; }
    const T* operator->() const { return ptr; }
    explicit operator bool() const { return ptr != nullptr; }
    bool operator==(const AssetRef&) const = default;
};

/// A short sound with a known length, so that headless runs keep the same timing.
struct AudioClip : Asset {
    static constexpr const char* kAssetType = "clip";
    std::string file;  // relative to content/
    float length = 0.0f;
};

/// A picture for the user interface; drawn from its file, or as a flat colour when it has none.
struct Sprite : Asset {
    static constexpr const char* kAssetType = "sprite";
    std::string file;
    Color color;
};

struct AnimEvent {
    float time = 0.0f;
    std::string op;  // an operation or routine of a component on the animator's object
};

struct AnimState {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::string next;  // state entered when a non-looping state ends ("" stays on its last pose)
    std::vector<AnimEvent> events;
};

/// States of an animation state machine and its parameters' names.
struct AnimController : Asset {
    static constexpr const char* kAssetType = "animation";
    std::vector<AnimState> states;
    std::string defaultState;
    const AnimState* state(std::string_view n) const;
};

/// A material by resource path ("Materials/OutlineFill").
struct Material : Asset {
    static constexpr const char* kAssetType = "material";
    Color color;
    std::string shader;
    float width = 0.0f;  // outline width, for outline materials
};

namespace assets {
/// Sets the content folder (the default is the source tree's content/).
void setContentDir(std::string dir);
const std::string& contentDir();
/// An asset of the kind by name; nullptr when there is none. Loading a damaged table logs one
/// message naming the file and gives no assets of that kind.
const Asset* find(std::string_view kind, std::string_view name);
/// The message of the last failed table load of the kind (empty when it loaded).
Status tableStatus(std::string_view kind);
template <class T>
const T* find(std::string_view name) {
    return static_cast<const T*>(find(T::kAssetType, name));
}
/// Tests register assets of their own.
void add(std::string_view kind, std::unique_ptr<Asset> asset);
}  // namespace assets

}  // namespace hs
