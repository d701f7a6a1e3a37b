#pragma once
// A scene's binding of a control's event to a component operation by name, with a fixed argument
// where the operation takes one.
#include <string>

#include "platform/core/class_info.h"
#include "platform/core/handle.h"

namespace hs {

class Object;

struct Binding {
    Handle<Object> target;
    std::string className;
    std::string op;
    OpArg arg;             // the fixed argument (kind None: none given)
    bool dynamic = false;  // the control passes its own value (a slider's, a drop-down's)

    /// Calls the operation on the target's component of the class; false when the target, the
    /// component or the operation is gone (nothing is called then).
    bool invoke(const OpArg* value = nullptr) const;
};

}  // namespace hs
