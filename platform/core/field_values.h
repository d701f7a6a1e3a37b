#pragma once
// Operations on described field values: copying between components (template copies).
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/class_info.h"

namespace hs {

class Object;
class Component;

/// Where each object and component of a copied subtree went.
struct CloneMap {
    std::unordered_map<const Object*, Object*> objects;
    std::unordered_map<const Component*, Component*> components;
    /// The same pairs in the order they were copied (scene order), for walking them.
    std::vector<std::pair<const Component*, Component*>> componentOrder;
};

/// Copies every described field from src to dst (same class); references into the copied subtree
/// are pointed at the copy, references to anything else are kept.
void copyFields(const Component& src, Component& dst, const CloneMap& map);

/// Hands the storage of every described array and string of `from` to `to` (same class), emptied,
/// so that a component made anew in another's place keeps what the other's lists had grown to.
void moveFieldStorage(Component& from, Component& to);

}  // namespace hs
