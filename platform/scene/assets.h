#pragma once
// Assets that components refer to by name: sound clips, sprites, animation controllers,
// materials, textures and models. They are text data under content/ (tables in content/assets/,
// one file a model in content/models/), loaded once and kept for the process.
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

/// A tiling picture made by the texture tool (content/textures/NAME.png), repeating every
/// `metresPerTile` metres of a surface, so a long wall shows more planks, not longer ones.
struct Texture : Asset {
    static constexpr const char* kAssetType = "texture";
    std::string file;  // relative to content/
    float metresPerTile = 1.0f;
};

/// One coloured (and optionally textured) piece of a model, in the model's space (metres).
struct ModelPart {
    std::string name;
    const Texture* texture = nullptr;  // nullptr: the colour alone
    Color color;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;       // one per position, or none (flat shading)
    std::vector<Vec2> uvs;           // one per position in metres, or none
    std::vector<int32_t> triangles;  // index triples, wound like the primitives
};

/// A model of several parts from content/models/NAME.json, drawn by a mesh renderer of shape
/// "model". Its parts' positions are scaled by the renderer's size and moved by its center.
struct Model : Asset {
    static constexpr const char* kAssetType = "model";
    std::vector<ModelPart> parts;
    float radius = 0.0f;  // of the sphere around the model's origin that holds every part
};

/// One language's fixed texts: key and text pairs in table order (the first of equal keys wins).
struct TextTable : Asset {
    static constexpr const char* kAssetType = "texttable";
    struct Entry {
        std::string key;
        std::string value;
    };
    std::vector<Entry> entries;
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
/// Why there is no asset of the kind by that name: the problem of its own file (models) or of
/// its kind's table; ok when there is nothing to say.
Status status(std::string_view kind, std::string_view name);
template <class T>
const T* find(std::string_view name) {
    return static_cast<const T*>(find(T::kAssetType, name));
}
/// Tests register assets of their own.
void add(std::string_view kind, std::unique_ptr<Asset> asset);
}  // namespace assets

}  // namespace hs
