/*
 * Resolves a binding afresh on each call, from target object to component to operation, so no
 * pointer is kept that could go stale between calls, then passes either the fixed argument or the
 * control's own value after conversion.
 */
#include "platform/core/binding.h"

#include "platform/core/object.h"

namespace hs {

bool Binding::invoke(const OpArg* value) const {
    Object* o = target.get();
    if (!o) return false;
    const ClassInfo* cls = classes::find(className);
    if (!cls) return false;
    Component* c = o->getComponent(*cls);
    if (!c) return false;
    const OpInfo* info = c->classInfo().op(op);
    if (!info) return false;
    if (!dynamic || !value) {
        info->call(c, arg);
        return true;
    }
    // A control's own value goes to the operation in the type it takes.
    OpArg v = *value;
    // The cast drops the fraction: a slider at 2.9 reaches an int operation as 2.
    if (info->arg == OpArg::Kind::Int && v.kind == OpArg::Kind::Float) v.i = static_cast<int32_t>(v.f);
    if (info->arg == OpArg::Kind::Float && v.kind == OpArg::Kind::Int) v.f = static_cast<float>(v.i);
    if (info->arg == OpArg::Kind::Bool) v.b = v.kind == OpArg::Kind::Float ? v.f != 0.0f : (v.kind == OpArg::Kind::Int ? v.i != 0 : v.b);
    v.kind = info->arg;
    info->call(c, v);
    return true;
}

}  // namespace hs
