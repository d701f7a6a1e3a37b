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
    if (dynamic && value) info->call(c, *value);
    else info->call(c, arg);
    return true;
}

}  // namespace hs
