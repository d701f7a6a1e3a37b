/*
 * Keeps a table of functions that take a vector, keyed by class and operation name, and sends
 * stick values through it. sendVec2 resolves each binding's target and component on every call,
 * then looks up the function; without one it falls back to a plain invoke. parseVec2 separately
 * reads such a vector from text.
 */
#include "player/vector_ops.h"

#include <charconv>
#include <cstring>

namespace hs {

namespace {
struct Vec2Op {
    const ClassInfo* cls;
    const char* name;
    Vec2OpFn fn;
};

std::vector<Vec2Op>& table() {
    static std::vector<Vec2Op> ops;
    return ops;
}

Vec2OpFn find(const ClassInfo& cls, std::string_view name) {
    // The first match wins, so when a base and a subclass share a name, the order of registration
    // decides.
    for (const Vec2Op& op : table())
        if (cls.isA(*op.cls) && name == op.name) return op.fn;
    return nullptr;
}

bool number(std::string_view& text, float& out) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == ',')) ++i;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    // std::from_chars does not accept a leading plus sign.
    if (first < last && *first == '+') ++first;
    const auto [end, ec] = std::from_chars(first, last, out);
    if (ec != std::errc()) return false;
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    return true;
}
}  // namespace

void addVec2Op(const ClassInfo& cls, const char* name, Vec2OpFn fn) {
    for (Vec2Op& op : table())
        if (op.cls == &cls && std::strcmp(op.name, name) == 0) {
            // Registering the same class and name again replaces the function, so the table gains
            // no duplicates.
            op.fn = fn;
            return;
        }
    // Only the name's pointer is kept, so the string must outlive the table; a literal does.
    table().push_back({&cls, name, fn});
}

void sendVec2(const std::vector<Binding>& event, Vec2 v) {
    for (const Binding& b : event) {
        Object* o = b.target.get();
        const ClassInfo* cls = o ? classes::find(b.className) : nullptr;
        Component* c = cls ? o->getComponent(*cls) : nullptr;
        if (!c) continue;
        if (Vec2OpFn fn = find(c->classInfo(), b.op))
            fn(*c, v);
        else
            b.invoke();
    }
}

bool parseVec2(std::string_view text, Vec2& out) {
    Vec2 v;
    if (!number(text, v.x) || !number(text, v.y)) return false;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    // Text left after the second number rejects the whole, so "1 2 3" fails and `out` stays
    // untouched.
    if (!text.empty()) return false;
    out = v;
    return true;
}

}  // namespace hs
