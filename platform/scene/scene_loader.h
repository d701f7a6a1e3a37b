#pragma once
// Scenes and object templates are JSON files under content/. Loading checks the whole file against
// the class descriptions and either builds all of it or refuses with one message naming the
// file, the object path, the field and what was expected; no input file, however damaged,
// crashes the loader.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/status.h"
#include "platform/core/world.h"

namespace hs {

/// Builds a scene from JSON text into the world (creation steps run at the end, all at once).
/// `file` names the source in messages.
Status loadSceneText(World& world, std::string_view text, const std::string& file);
Status loadSceneFile(World& world, const std::string& path);
/// Checks scene text as loading would, in a scratch world that runs no creation step.
Status checkSceneText(std::string_view text, const std::string& file);

/// The build list (content/scenes/build.json) and loading by index or by name.
class ContentScenes : public SceneSource {
public:
    /// Reads the build list from the content folder.
    explicit ContentScenes(std::string contentDir);
    Status load(World& world, std::string_view nameOrIndex) override;
    Status check(std::string_view nameOrIndex) override;
    const std::vector<std::string>& buildList() const { return build_; }
    const Status& status() const { return status_; }
    /// The file of a scene by index or name, or "" when it is not in the build list and no
    /// file of that name exists.
    std::string fileOf(std::string_view nameOrIndex, int* index = nullptr) const;

private:
    std::string dir_;
    std::vector<std::string> build_;
    Status status_;
};

}  // namespace hs
