/*
 * Builds a world's objects from scene and template JSON in two passes. The first creates objects
 * and components and queues the component entries in pending_; the second, applyFields, sets the
 * fields, since a path may name an object that comes later in the file. Errors inside Loader are
 * thrown as LoadError, and buildScene turns them into a Status and destroys what was built.
 * ContentScenes maps a name or an index to a file and then uses the same functions. Queued entries
 * point into the parsed documents, so these must stay unchanged until the fields are set.
 */
#include "platform/scene/scene_loader.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>

#include "platform/core/binding.h"
#include "platform/scene/assets.h"
#include "platform/scene/json_text.h"

namespace hs {

namespace {

using json = nlohmann::json;
using jsontext::typeName;

/// Thrown inside the loader only; turned into a Status at its edge.
struct LoadError {
    // The complete text for the user, with file and object path, as fail puts it together.
    std::string message;
};

// Objects deeper than this are refused: everything that walks a tree of objects may recurse.
constexpr int kMaxObjectDepth = jsontext::kMaxDepth;

// Work left over from building one component entry. A component that a template sets and an
// instance overrides has two of these, the template's first, so the instance's values are written
// last and win.
struct PendingFields {
    Component* component;
    const json* entry;      // the component's entry (fields besides "class" and "enabled")
    Object* contextRoot;   // "./" paths start here
    std::string file;
    std::string where;     // object path for messages
};

// One Loader serves one scene load: its caches, queue and nesting state start empty and are not
// reset. Whoever catches its errors must still take down the objects in built_.
class Loader {
public:
    Loader(World& w, std::string contentDir) : world_(w), content_(std::move(contentDir)) {}

    void loadScene(const json& doc, const std::string& file) {
        if (!doc.is_object()) fail(file, "", "the file must hold a JSON object");
        for (const auto& [k, v] : doc.items())
            if (k != "name" && k != "objects") fail(file, "", "unknown key \"" + k + "\"");
        if (doc.contains("name") && !doc["name"].is_string()) fail(file, "", "\"name\" must be a string");
        if (!doc.contains("objects") || !doc["objects"].is_array())
            fail(file, "", "expected \"objects\": an array of objects");
        checkSiblingNames(doc["objects"], file, "");
        std::vector<Object*> roots;
        for (const auto& o : doc["objects"]) roots.push_back(buildObject(o, nullptr, nullptr, file, false));
        checkBuiltNames(roots, file, "");
        // Comes last, when the whole tree exists for paths to find.
        applyFields();
    }

    /// Builds a template as prototype objects (for fields that refer to "template:name").
    Object* prototype(const std::string& name, const std::string& fromFile, const std::string& where) {
        // A template gets one prototype per load, however many fields refer to it.
        auto it = prototypes_.find(name);
        if (it != prototypes_.end()) return it->second;
        const json& doc = templateDoc(name, fromFile, where);
        // Marks the template as open, so that a child made from the same template is caught in
        // buildObject instead of recursing without end.
        expanding_.push_back(name);
        Object* root = buildObject(doc, nullptr, nullptr, templateFile(name), true);
        expanding_.pop_back();
        // templateDoc has already checked both pooling keys, so get cannot meet a wrong type. They
        // take effect only here; placing the template in a scene as an instance does not read
        // them.
        if (doc.contains("pooled")) root->setPooled(doc["pooled"].get<bool>());
        if (doc.contains("preload")) preload_.emplace_back(root, doc["preload"].get<int>());
        // The fields of this prototype are still in the queue at this point. If one of them refers
        // to the same template, applyFields finds this root in the map instead of building
        // another.
        prototypes_[name] = root;
        return root;
    }

private:
    // Joins the parts as "file: where: what" and leaves out an empty where. Callers count on it
    // not returning.
    [[noreturn]] static void fail(const std::string& file, const std::string& where, const std::string& what) {
        std::string m = file;
        if (!where.empty()) m += ": " + where;
        m += ": " + what;
        throw LoadError{m};
    }

    std::string templateFile(const std::string& name) const { return content_ + "/templates/" + name + ".json"; }

    // Reads and checks a template file on first use, then answers from templates_. A bad name or
    // an unreadable file is blamed on the file that asked for it, wrong content on the template
    // file itself.
    const json& templateDoc(const std::string& name, const std::string& fromFile, const std::string& where) {
        auto it = templates_.find(name);
        if (it != templates_.end()) return it->second;
        // The name becomes part of a path, so slashes and dots are refused: "../scenes/menu" would
        // lead out of the templates folder.
        if (name.empty() || name.find_first_of("/\\.") != std::string::npos)
            fail(fromFile, where, "bad template name \"" + name + "\"");
        const std::string path = templateFile(name);
        std::string text, why;
        if (!jsontext::readFile(path, text, why))
            fail(fromFile, where, "no template \"" + name + "\" (" + path + ": " + why + ")");
        json doc;
        jsontext::ParseError error;
        if (!jsontext::parse(text, doc, error)) fail(path, "", jsontext::describe(error, text));
        if (!doc.is_object()) fail(path, "", "a template file holds one object");
        checkEntryKeys(doc, path, "", false);
        if (doc.contains("name") && !doc["name"].is_string()) fail(path, "", "\"name\" must be a string");
        if (doc.contains("pooled") && !doc["pooled"].is_boolean())
            fail(path, "", "pooled: expected a bool, got " + typeName(doc["pooled"]));
        if (doc.contains("preload")) {
            const json& n = doc["preload"];
            if (!n.is_number_integer() || n.get<int64_t>() < 0 || n.get<int64_t>() > kMostPreloaded)
                fail(path, "", "preload: expected a whole number from 0 to " + std::to_string(kMostPreloaded));
            // This refuses even a preload of 0 when "pooled" is missing or false.
            if (!doc.value("pooled", false)) fail(path, "", "preload: only a pooled template keeps copies ahead");
        }
        // A std::map keeps its elements in place when others are added, so the returned reference
        // and the queued pointers into the document hold while further templates are read.
        auto& stored = templates_[name] = std::move(doc);
        return stored;
    }

    // Checks the names as the file gives them, before these objects are made. An entry without a
    // name stands under its template's name, so two unnamed instances of "lamp" count as
    // duplicates.
    void checkSiblingNames(const json& arr, const std::string& file, const std::string& parentPath) {
        std::map<std::string, int> seen;
        for (const auto& o : arr) {
            if (!o.is_object()) fail(file, parentPath, "each object must be a JSON object, got " + typeName(o));
            std::string n;
            if (o.contains("name") && o["name"].is_string()) n = o["name"].get<std::string>();
            else if (o.contains("template") && o["template"].is_string()) n = o["template"].get<std::string>();
            else fail(file, parentPath, "an object needs a \"name\" (a string)");
            // The slash separates names in object paths, so it cannot be part of one.
            if (n.empty() || n.find('/') != std::string::npos)
                fail(file, parentPath + "/" + n, "an object name must be non-empty and hold no '/'");
            if (++seen[n] > 1) fail(file, parentPath + "/" + n, "duplicate name among siblings");
        }
    }

    // Names as built: a template may name its object otherwise than the template, and an
    // instance's child of its own template may meet a child of the instance's template.
    template <class Siblings>  // the built roots, or an object's children
    static void checkBuiltNames(const Siblings& siblings, const std::string& file,
                                const std::string& parentPath) {
        std::vector<std::string_view> names;
        names.reserve(siblings.size());
        for (const Object* o : siblings) names.push_back(o->name());
        // Sorting puts equal names side by side: door, lamp, door becomes door, door, lamp, and
        // the pair is found.
        std::sort(names.begin(), names.end());
        const auto dup = std::adjacent_find(names.begin(), names.end());
        if (dup != names.end()) fail(file, parentPath + "/" + std::string(*dup), "duplicate name among siblings");
    }

    // `instance` is true for an entry that places an object and false for the outermost object of
    // a template file, where "template" is refused. `templateRoot` keeps "pooled" and "preload"
    // allowed when buildObject checks that outermost object again as an entry.
    static void checkEntryKeys(const json& entry, const std::string& file, const std::string& where,
                               bool instance, bool templateRoot = false) {
        static const char* kKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                      "keepOnLoad", "components", "children", "template"};
        for (const auto& [k, v] : entry.items()) {
            bool known = false;
            for (const char* key : kKeys) known |= k == key;
            // Copies made in play are kept for reuse: a template file says so of its own object.
            known |= (k == "pooled" || k == "preload") && (!instance || templateRoot);
            if (!known) fail(file, where, "unknown key \"" + k + "\"");
            if (k == "template" && !instance) fail(file, where, "a template cannot itself be an instance (\"template\")");
        }
    }

    static float floatOf(const json& v, const std::string& file, const std::string& where, const std::string& what) {
        float f = 0.0f;
        // A JSON number can still fail: 1e39 is beyond a float's range, and the message then shows
        // the value instead of its type.
        if (!jsontext::toFloat(v, f))
            fail(file, where, what + ": expected " + (v.is_number() ? "a number within float range, got " + v.dump()
                                                                      : "a number, got " + typeName(v)));
        return f;
    }

    static Vec3 vec3Of(const json& v, const std::string& file, const std::string& where, const char* key) {
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
            fail(file, where, std::string(key) + ": expected [x, y, z] numbers, got " + typeName(v));
        return {floatOf(v[0], file, where, key), floatOf(v[1], file, where, key), floatOf(v[2], file, where, key)};
    }

    // Builds one object (and its subtree); `overrides` is the scene entry of a template instance.
    Object* buildObject(const json& entry, Object* parent, Object* contextRoot, const std::string& file,
                        bool prototype) {
        const std::string parentPath = parent ? pathOf(parent) : "";
        // Read without complaint, because messages need it before it is settled; an instance may
        // leave it out and take a name from its template below.
        std::string name = entry.contains("name") && entry["name"].is_string() ? entry["name"].get<std::string>() : "";
        // Just the root of a prototype, which has no parent, may carry the pooling keys; its
        // children may not.
        checkEntryKeys(entry, file, parentPath + "/" + name, true, prototype && !parent);
        const json* base = nullptr;
        std::string baseFile, t;
        if (entry.contains("template")) {
            if (!entry["template"].is_string()) fail(file, parentPath + "/" + name, "\"template\" must be a string");
            t = entry["template"].get<std::string>();
            const std::string at = parentPath + "/" + (name.empty() ? t : name);
            // expanding_ holds the templates open around this object. With a and then b open,
            // asking for a again reports "a -> b -> a"; if a is the innermost one, the shorter
            // message is used.
            const auto again = std::find(expanding_.begin(), expanding_.end(), t);
            if (again != expanding_.end()) {
                if (again + 1 == expanding_.end()) fail(file, at, "template \"" + t + "\" includes itself");
                std::string chain;
                for (auto it = again; it != expanding_.end(); ++it) chain += *it + " -> ";
                fail(file, at, "templates include each other: " + chain + t);
            }
            base = &templateDoc(t, file, at);
            baseFile = templateFile(t);
            // The name inside the template is preferred to the template's file name; templateDoc
            // has checked that it is a string.
            if (name.empty()) name = base->value("name", t);
        }
        if (name.empty()) fail(file, parentPath, "an object needs a \"name\"");
        const std::string where = parentPath + "/" + name;

        Object* o = prototype ? world_.createPrototype(name, parent) : world_.createObject(name, parent);
        // Recorded before the steps that can still fail, so that buildScene can take down a
        // half-built object too.
        built_.push_back(o);
        // "./" paths start at the nearest enclosing instance, or at the root object when there is
        // none. An instance is the start for its own entry as well, so "./lamp" there means a lamp
        // inside the instance.
        Object* ctx = (base || !contextRoot) ? o : contextRoot;
        if (base) {
            // The template's content goes in first and the instance's entry after it, so keys
            // given in the entry replace the template's and keys left out keep them. Errors name
            // the template's file in this step and the entry's own file in the next.
            expanding_.push_back(t);
            applyObjectProps(*base, o, baseFile, where);
            buildComponentsAndChildren(*base, o, o, baseFile, prototype);
            // Closed before the entry is read, so a child that the entry adds may come from the
            // same template: that nesting is written out in the file and ends with it.
            expanding_.pop_back();
        }
        applyObjectProps(entry, o, file, where);
        buildComponentsAndChildren(entry, o, base ? o : ctx, file, prototype, base != nullptr);
        return o;
    }

    // A key left out leaves the object as it is, which is what lets this run twice on an instance,
    // first with the template and then with the entry.
    void applyObjectProps(const json& entry, Object* o, const std::string& file, const std::string& where) {
        if (entry.contains("tag")) {
            if (!entry["tag"].is_string()) fail(file, where, "tag: expected a string, got " + typeName(entry["tag"]));
            o->setTag(entry["tag"].get<std::string>());
        }
        if (entry.contains("layer")) {
            int32_t layer = -1;
            if (!jsontext::toInt32(entry["layer"], layer) || layer < 0 || layer > 31)
                fail(file, where, "layer: expected an integer from 0 to 31");
            o->setLayer(layer);
        }
        if (entry.contains("active")) {
            if (!entry["active"].is_boolean()) fail(file, where, "active: expected a bool, got " + typeName(entry["active"]));
            o->setActive(entry["active"].get<bool>());
        }
        if (entry.contains("keepOnLoad")) {
            if (!entry["keepOnLoad"].is_boolean()) fail(file, where, "keepOnLoad: expected a bool");
            o->setKeepOnLoad(entry["keepOnLoad"].get<bool>());
        }
        if (entry.contains("position")) o->transform().setLocalPosition(vec3Of(entry["position"], file, where, "position"));
        if (entry.contains("rotation"))
            o->transform().setLocalEulerAngles(vec3Of(entry["rotation"], file, where, "rotation"));
        if (entry.contains("scale")) o->transform().setLocalScale(vec3Of(entry["scale"], file, where, "scale"));
    }

    // Adds what the entry lists to an object that already exists. With mergeIntoTemplate,
    // components and children made by the template are looked up first and changed in place.
    void buildComponentsAndChildren(const json& entry, Object* o, Object* ctx, const std::string& file,
                                    bool prototype, bool mergeIntoTemplate = false) {
        const std::string where = pathOf(o);
        // The template and the entry of one instance are built one after the other, so they count
        // as one level. One file alone cannot get this deep, since an object and its "children"
        // array take two levels of JSON; templates placed inside templates can.
        if (++nesting_ > kMaxObjectDepth)
            fail(file, where, "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        // Lowers the count again on return or exception, so that siblings start from the same
        // depth.
        struct Leave {
            int& n;
            ~Leave() { --n; }
        } leave{nesting_};
        if (entry.contains("components")) {
            const json& comps = entry["components"];
            if (!comps.is_array()) fail(file, where, "components: expected an array");
            for (const auto& c : comps) {
                if (!c.is_object() || !c.contains("class") || !c["class"].is_string())
                    fail(file, where, "each component needs a \"class\" (a string)");
                const std::string cls = c["class"].get<std::string>();
                const ClassInfo* info = classes::find(cls);
                if (!info) fail(file, where, "unknown class \"" + cls + "\"");
                if (!info->create) fail(file, where, "class \"" + cls + "\" is abstract");
                // When merging, the entry changes the component the template made instead of
                // adding a second. A component whose class is not exactly the named one is not
                // taken, and a new one is added.
                Component* comp = mergeIntoTemplate ? o->getComponent(*info) : nullptr;
                if (comp && &comp->classInfo() != info) comp = nullptr;
                if (!comp) comp = o->addComponent(*info);
                if (c.contains("enabled")) {
                    if (!c["enabled"].is_boolean()) fail(file, where, cls + ".enabled: expected a bool");
                    comp->setEnabled(c["enabled"].get<bool>());
                }
                for (const auto& [k, v] : c.items()) {
                    if (k == "class" || k == "enabled") continue;
                    // Checked while building, so that applyFields can use the field it looks up
                    // without a test.
                    if (!info->field(k)) fail(file, where, cls + "." + k + ": unknown field");
                }
                // Queued instead of set, as the objects its paths name may not be built yet.
                pending_.push_back({comp, &c, ctx, file, where});
            }
        }
        if (entry.contains("children")) {
            const json& ch = entry["children"];
            if (!ch.is_array()) fail(file, where, "children: expected an array");
            // Catches repeats within this array; the check after the loop covers these children
            // together with those the template made.
            checkSiblingNames(ch, file, where);
            for (const auto& c : ch) {
                // An instance may override a child of its template by naming it.
                Object* existing = nullptr;
                // A child entry with its own "template" is not an override. It makes a new object,
                // and the check after the loop refuses it if the template already has a child of
                // that name.
                if (mergeIntoTemplate && c.contains("name") && c["name"].is_string() && !c.contains("template"))
                    existing = o->findChild(c["name"].get<std::string>());
                if (existing) {
                    checkEntryKeys(c, file, where + "/" + existing->name(), true);
                    applyObjectProps(c, existing, file, where + "/" + existing->name());
                    // Merging goes on below this child with the same "./" start, so an override
                    // can reach down through several levels by naming each child on the way.
                    buildComponentsAndChildren(c, existing, ctx, file, prototype, true);
                } else {
                    buildObject(c, o, ctx, file, prototype);
                }
            }
            checkBuiltNames(o->children(), file, where);
        }
    }

    std::string pathOf(const Object* o) const { return o->path(); }

    // Runs while fields are applied, so the scene's objects are all there to be found. A path that
    // finds nothing is an error and does not become an empty reference.
    Object* resolvePath(const std::string& p, const PendingFields& pf, const std::string& field) {
        // 9 is the length of "template:". This call may build a prototype and so add to pending_.
        if (p.rfind("template:", 0) == 0) return prototype(p.substr(9), pf.file, pf.where);
        Object* found = nullptr;
        if (p.rfind("./", 0) == 0 || p == ".") {
            found = p == "." ? pf.contextRoot : pf.contextRoot->findChild(p.substr(2));
        } else if (!p.empty() && p[0] == '/') {
            found = world_.findByPath(p);
        } else {
            fail(pf.file, pf.where, field + ": a reference is \"/scene/path\", \"./path\" or \"template:name\", got \"" + p + "\"");
        }
        if (!found) fail(pf.file, pf.where, field + ": refers to nothing (\"" + p + "\")");
        return found;
    }

    // Checks v against kind and writes it to dst, which must point to the C++ type that kind
    // stands for. For an array element, kind is the element's own, while type is still the array
    // field's and supplies the number range, class or asset type.
    void setValue(FieldKind kind, const FieldType& type, void* dst, const json& v, const PendingFields& pf,
                  const std::string& field) {
        // expect does not return, because fail throws; the writes after these checks rely on that.
        auto expect = [&](const char* what) {
            fail(pf.file, pf.where, field + ": expected " + std::string(what) + ", got " + typeName(v));
        };
        switch (kind) {
            case FieldKind::Bool:
                if (!v.is_boolean()) expect("a bool");
                *static_cast<bool*>(dst) = v.get<bool>();
                break;
            case FieldKind::Int: {
                int32_t i = 0;
                // Kept apart from the range checks for the sake of the message: 2.0 is refused as
                // the wrong type, 3000000000 as not fitting 32 bits.
                if (!v.is_number_integer()) expect("an integer");
                if (!jsontext::toInt32(v, i)) fail(pf.file, pf.where, field + ": expected a 32-bit integer, got " + v.dump());
                if (i < type.minInt || i > type.maxInt)
                    fail(pf.file, pf.where, field + ": expected an integer from " + std::to_string(type.minInt) + " to " +
                                                 std::to_string(type.maxInt) + ", got " + v.dump());
                *static_cast<int32_t*>(dst) = i;
                break;
            }
            case FieldKind::Float:
                if (!v.is_number()) expect("a number");
                *static_cast<float*>(dst) = floatOf(v, pf.file, pf.where, field);
                break;
            case FieldKind::String:
                if (!v.is_string()) expect("a string");
                *static_cast<std::string*>(dst) = v.get<std::string>();
                break;
            case FieldKind::Vec2:
                if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) expect("[x, y]");
                *static_cast<Vec2*>(dst) = Vec2(floatOf(v[0], pf.file, pf.where, field), floatOf(v[1], pf.file, pf.where, field));
                break;
            case FieldKind::Vec3:
                if (!v.is_array() || v.size() != 3) expect("[x, y, z]");
                for (const auto& e : v)
                    if (!e.is_number()) expect("[x, y, z]");
                *static_cast<Vec3*>(dst) = Vec3(floatOf(v[0], pf.file, pf.where, field), floatOf(v[1], pf.file, pf.where, field),
                                                floatOf(v[2], pf.file, pf.where, field));
                break;
            case FieldKind::Color: {
                if (!v.is_array() || v.size() < 3 || v.size() > 4) expect("[r, g, b] or [r, g, b, a]");
                for (const auto& e : v)
                    if (!e.is_number()) expect("[r, g, b, a] numbers");
                // A missing fourth number reads as 1, so [1, 0, 0] becomes (1, 0, 0, 1).
                auto channel = [&](size_t i) { return i < v.size() ? floatOf(v[i], pf.file, pf.where, field) : 1.0f; };
                Color c{channel(0), channel(1), channel(2), channel(3)};
                *static_cast<Color*>(dst) = c;
                break;
            }
            case FieldKind::ObjectRef:
                // null clears the reference, which lets an instance undo one set by its template.
                if (v.is_null()) {
                    static_cast<Handle<Object>*>(dst)->reset();
                    break;
                }
                if (!v.is_string()) expect("an object path or null");
                *static_cast<Handle<Object>*>(dst) = resolvePath(v.get<std::string>(), pf, field);
                break;
            case FieldKind::ComponentRef: {
                if (v.is_null()) {
                    static_cast<Handle<Component>*>(dst)->reset();
                    break;
                }
                if (!v.is_string()) expect("an object path or null");
                Object* o = resolvePath(v.get<std::string>(), pf, field);
                // The path names an object; the component is then picked by the class the field
                // asks for, and an object without one is refused.
                const ClassInfo& want = type.refClass();
                Component* c = o->getComponent(want);
                if (!c) fail(pf.file, pf.where, field + ": \"" + v.get<std::string>() + "\" has no " + want.name);
                *static_cast<Handle<Component>*>(dst) = Handle<Component>(c);
                break;
            }
            case FieldKind::AssetRef: {
                if (v.is_null()) {
                    static_cast<AssetRef<Asset>*>(dst)->ptr = nullptr;
                    break;
                }
                if (!v.is_string()) expect("an asset name or null");
                // The lookup uses the field's own asset type, which is what makes the write
                // through AssetRef<Asset> below fit the field.
                const Asset* a = assets::find(type.assetType, v.get<std::string>());
                if (!a) {
                    const Status st = assets::status(type.assetType, v.get<std::string>());
                    fail(pf.file, pf.where, field + ": no " + type.assetType + " named \"" + v.get<std::string>() + "\"" +
                                                 (st ? "" : " (" + st.message() + ")"));
                }
                static_cast<AssetRef<Asset>*>(dst)->ptr = a;
                break;
            }
            case FieldKind::Binding: setBinding(*static_cast<Binding*>(dst), v, pf, field); break;
            case FieldKind::Array: break;
        }
    }

    // Finds the target, its component class and the operation before b is changed. The argument is
    // handled last, since the operation decides what kind it takes.
    void setBinding(Binding& b, const json& v, const PendingFields& pf, const std::string& field) {
        if (!v.is_object() || !v.contains("target") || !v.contains("class") || !v.contains("op"))
            fail(pf.file, pf.where, field + ": expected {\"target\", \"class\", \"op\"[, \"arg\"]}");
        for (const auto& [k, x] : v.items())
            if (k != "target" && k != "class" && k != "op" && k != "arg")
                fail(pf.file, pf.where, field + ": unknown key \"" + k + "\"");
        if (!v["target"].is_string() || !v["class"].is_string() || !v["op"].is_string())
            fail(pf.file, pf.where, field + ": target, class and op are strings");
        Object* target = resolvePath(v["target"].get<std::string>(), pf, field);
        const std::string cls = v["class"].get<std::string>();
        const ClassInfo* info = classes::find(cls);
        if (!info) fail(pf.file, pf.where, field + ": unknown class \"" + cls + "\"");
        if (!target->getComponent(*info))
            fail(pf.file, pf.where, field + ": \"" + v["target"].get<std::string>() + "\" has no " + cls);
        const std::string opName = v["op"].get<std::string>();
        const OpInfo* op = info->op(opName);
        if (!op) fail(pf.file, pf.where, field + ": " + cls + " has no operation \"" + opName + "\"");
        b.target = target;
        b.className = cls;
        b.op = opName;
        // Reset so that an argument or flag from a template's binding does not survive in the
        // instance's.
        b.arg = OpArg{};
        b.dynamic = false;
        if (!v.contains("arg")) {
            // With "arg" left out, the binding is marked dynamic if the operation takes an
            // argument, and stays plain if it takes none.
            b.dynamic = op->arg != OpArg::Kind::None;
            return;
        }
        if (op->arg == OpArg::Kind::None) fail(pf.file, pf.where, field + ": " + cls + "." + opName + " takes no argument");
        std::string problem;
        if (!jsontext::toOpArg(v["arg"], op->arg, false, b.arg, problem))
            fail(pf.file, pf.where, field + ": " + cls + "." + opName + " " + problem);
        // toOpArg leaves an object's path in b.arg.s, and the object itself is filled in here. A
        // null argument has no path to resolve and skips this step.
        if (op->arg == OpArg::Kind::Object && v["arg"].is_string()) b.arg.o = resolvePath(b.arg.s, pf, field);
    }

    void applyFields() {
        // Prototypes built while resolving add more pending entries: index, do not iterate.
        for (size_t i = 0; i < pending_.size(); ++i) {
            // A copy, since building a prototype can add to pending_ and move its elements while
            // this entry is in use.
            PendingFields pf = pending_[i];
            Component* comp = pf.component;
            const ClassInfo& info = comp->classInfo();
            for (const auto& [k, v] : pf.entry->items()) {
                if (k == "class" || k == "enabled") continue;
                // Not null: buildComponentsAndChildren has refused unknown fields, looking them up
                // in this same class.
                const FieldInfo* f = info.field(k);
                const std::string fname = info.name + "." + k;
                void* dst = f->ptr(comp);
                if (f->type.kind == FieldKind::Array) {
                    if (!v.is_array())
                        fail(pf.file, pf.where, fname + ": expected an array, got " + typeName(v));
                    // The array takes the file's length, so an instance's list replaces its
                    // template's instead of adding to it: 2 entries over 5 leave 2.
                    f->arrayResize(dst, v.size());
                    for (size_t e = 0; e < v.size(); ++e)
                        setValue(f->type.elem, f->type, f->arrayAt(dst, e), v[e], pf, fname + "[" + std::to_string(e) + "]");
                } else {
                    setValue(f->type.kind, f->type, dst, v, pf, fname);
                }
            }
        }
        // A loop of its own, so that it starts when the last field of the last component is set. A
        // component with two queued entries, one from a template and one from an instance, is
        // called twice.
        for (const PendingFields& pf : pending_) pf.component->onValidate();
    }

public:
    // Scene objects and prototypes in the order they were created, parents before their children.
    std::vector<Object*> built_;
    // Pooled templates with copies to make ahead once the scene is built, in the order met.
    std::vector<std::pair<Object*, int>> preload_;

private:
    World& world_;
    std::string content_;
    // Parsed template files by name; both instances and prototypes are built from them.
    std::map<std::string, json> templates_;
    std::map<std::string, Object*> prototypes_;
    static constexpr int kMostPreloaded = 64;
    std::vector<PendingFields> pending_;
    std::vector<std::string> expanding_;  // the templates being built, outermost first
    // How many calls of buildComponentsAndChildren are open at the moment.
    int nesting_ = 0;
};

}  // namespace

namespace {

// Builds the scene into the world inside a batch; a refused scene, or any scene in a dry run, is
// taken down again before the batch ends, so no creation step of it ever runs.
Status buildScene(World& world, std::string_view text, const std::string& file, bool dryRun) {
    json doc;
    jsontext::ParseError error;
    if (!jsontext::parse(text, doc, error)) return Status::error(file + ": " + jsontext::describe(error, text));
    // Declared after doc and used while doc is alive, because its queue holds pointers into doc.
    Loader loader(world, assets::contentDir());
    Status result;
    world.beginBatch();
    try {
        loader.loadScene(doc, file);
    } catch (const LoadError& e) {
        result = Status::error(e.message);
    } catch (const std::exception& e) {
        // Library errors are caught too, since an exception leaving from here would skip endBatch.
        result = Status::error(file + ": " + e.what());
    }
    if (!result || dryRun) {
        // Goes from the newest to the oldest and destroys only those without a parent. Prototypes
        // are in the list too, so a refused scene does not leave them behind.
        for (auto it = loader.built_.rbegin(); it != loader.built_.rend(); ++it)
            if ((*it)->parent() == nullptr) world.destroy(*it);
        world.endBatch();
        world.clearPendingDestroys();
        return result;
    }
    // loadScene has refused a name that is not a string, so value cannot fail on its type.
    std::string name = doc.value("name", std::string());
    // The file's name is taken only while the world has none, which is why ContentScenes::load
    // clears it first. The index stays as the caller set it.
    if (!name.empty() && world.sceneName().empty()) world.setSceneIdentity(name, world.sceneIndex());
    world.endBatch();
    // Copies are made after the batch has ended, for an accepted scene only, and before sceneBuilt
    // is called.
    for (const auto& [tpl, count] : loader.preload_) world.makeCopiesAhead(*tpl, count);
    world.sceneBuilt();
    return Status::ok();
}

}  // namespace

Status loadSceneText(World& world, std::string_view text, const std::string& file) {
    return buildScene(world, text, file, false);
}

Status checkSceneText(std::string_view text, const std::string& file) {
    // A world of its own, so that paths resolve only inside the checked scene.
    World* previous = World::currentOrNull();
    Status s;
    {
        // The inner scope ends this world before the previous one is made current again.
        World scratch;
        s = buildScene(scratch, text, file, true);
    }
    if (previous) previous->makeCurrent();
    return s;
}

namespace {
bool readScene(const std::string& path, std::string& text, Status& status) {
    std::string why;
    if (jsontext::readFile(path, text, why)) return true;
    status = Status::error(path + ": cannot read the scene file (" + why + ")");
    return false;
}
}  // namespace

Status loadSceneFile(World& world, const std::string& path) {
    std::string text;
    if (Status s; !readScene(path, text, s)) return s;
    return loadSceneText(world, text, path);
}

// A failure does not throw: it leaves build_ empty and the reason in status_, which check and load
// add to their own message when a scene is not found.
ContentScenes::ContentScenes(std::string contentDir) : dir_(std::move(contentDir)) {
    const std::string path = dir_ + "/scenes/build.json";
    std::string text, why;
    if (!jsontext::readFile(path, text, why)) {
        status_ = Status::error(path + ": cannot read the build list (" + why + ")");
        return;
    }
    json j;
    jsontext::ParseError error;
    if (!jsontext::parse(text, j, error)) {
        status_ = Status::error(path + ": " + jsontext::describe(error, text));
        return;
    }
    // The array test comes first, so all_of sees only array elements. An empty array passes and
    // gives an empty list.
    const bool names = j.is_array() && std::all_of(j.begin(), j.end(), [](const json& e) { return e.is_string(); });
    if (!names) {
        status_ = Status::error(path + ": expected an array of scene names");
        return;
    }
    for (const auto& e : j) build_.push_back(e.get<std::string>());
}

// Gives the file path for an index or a name, or "" when there is none. Text that is a number from
// end to end counts as an index, so "2" is the third scene in the list while "2b" is a name.
// `index` receives -1 for a scene outside the list, and is left untouched when the number is out
// of range or the name is refused.
std::string ContentScenes::fileOf(std::string_view nameOrIndex, int* index) const {
    int idx = -1;
    std::string name(nameOrIndex);
    auto [p, ec] = std::from_chars(nameOrIndex.data(), nameOrIndex.data() + nameOrIndex.size(), idx);
    if (ec == std::errc() && p == nameOrIndex.data() + nameOrIndex.size()) {
        if (idx < 0 || idx >= static_cast<int>(build_.size())) return "";
        name = build_[static_cast<size_t>(idx)];
    } else {
        // from_chars may have stored leading digits, such as 2 for "2b", so idx is cleared before
        // the search.
        idx = -1;
        for (size_t i = 0; i < build_.size(); ++i)
            if (build_[i] == name) idx = static_cast<int>(i);
        if (name.empty() || name.find_first_of("/\\") != std::string::npos || name[0] == '.') return "";
    }
    if (index) *index = idx;
    // A scene in the list gets its path even when the file is missing, and reading it then gives
    // the error.
    std::string file = dir_ + "/scenes/" + name + ".json";
    // Scenes outside the build list (tools, tests) load by name only when their file exists.
    if (idx < 0 && !std::filesystem::exists(file)) return "";
    return file;
}

// Needs no world from the caller: checkSceneText builds the scene in one of its own and takes it
// down there.
Status ContentScenes::check(std::string_view nameOrIndex) {
    const std::string file = fileOf(nameOrIndex);
    if (file.empty())
        return Status::error(dir_ + "/scenes/build.json: no scene \"" + std::string(nameOrIndex) + "\" in the build list" +
                             (status_ ? "" : " (" + status_.message() + ")"));
    std::string text;
    if (Status s; !readScene(file, text, s)) return s;
    return checkSceneText(text, file);
}

Status ContentScenes::load(World& world, std::string_view nameOrIndex) {
    int idx = -1;
    const std::string file = fileOf(nameOrIndex, &idx);
    if (file.empty())
        return Status::error(dir_ + "/scenes/build.json: no scene \"" + std::string(nameOrIndex) + "\" in the build list" +
                             (status_ ? "" : " (" + status_.message() + ")"));
    // Clearing the name lets buildScene take the one in the file; with the old name left in place
    // it would keep that. If loading fails, the world is left with an empty name and this index.
    world.setSceneIdentity("", idx);
    Status s = loadSceneFile(world, file);
    if (s && world.sceneName().empty()) {
        // Used when the file gives no name of its own. The 6 stands for the slash and the five
        // characters of ".json": content/scenes/menu.json has 24 characters with its last slash at
        // 14, and 24 - 14 - 6 = 4 leaves "menu".
        const size_t slash = file.find_last_of('/');
        world.setSceneIdentity(file.substr(slash + 1, file.size() - slash - 6), idx);
    }
    return s;
}

}  // namespace hs
