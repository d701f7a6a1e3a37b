#pragma once
// Copies of pooled templates. A template marked pooled keeps the copies destroyed in play and
// hands them out again at the next copy: the same objects, with new components whose described
// fields are set from the template, so the next copy lives exactly as a fresh one would (created,
// enabled, started) without a single allocation once the pool holds as many copies as were ever
// out at once.
#include <utility>
#include <vector>

#include "platform/core/field_values.h"
#include "platform/core/handle.h"

namespace hs {

class Object;

/// Kept on the root of a copy of a pooled template for as long as the copy's objects live.
struct CopyRecord {
    Handle<Object> source;  // the template; empty once it is gone, and the copy is then freed
    CloneMap map;           // the template's objects and components -> the copy's
    std::vector<std::pair<const Object*, Object*>> objects;  // template object, copy: in copy order
};

/// On a pooled template: the roots of its destroyed copies, waiting to be copies again.
struct CopyPool {
    std::vector<Object*> waiting;
};

}  // namespace hs
