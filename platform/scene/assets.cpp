/*
 * Loads named assets on demand and owns them until the content folder changes. A lookup goes
 * through table, which reads the kind's JSON table on first use and builds its entries; models are
 * then read one file at a time by findModel. Failures are stored beside the assets, so a bad file
 * is read once and its reason stays available through status and tableStatus. All of this lives in
 * unguarded process-wide maps, so calls from several threads need outside locking.
 */
#include "platform/scene/assets.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/scene/json_text.h"
#include "platform/scene/model_file.h"
#include "platform/services/log.h"

namespace hs {

// Returns the first state of that name, or nullptr. The pointer goes into the states vector and is
// valid only while that vector is unchanged.
const AnimState* AnimController::state(std::string_view n) const {
    for (const auto& s : states)
        if (s.name == n) return &s;
    return nullptr;
}

namespace assets {
namespace {

using json = nlohmann::json;

struct Table {
    bool loaded = false;
    Status status;
    // Assets are held by pointer, so their addresses stay put as the map grows. The std::less<>
    // comparator allows lookups by string_view without building a string.
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> items;
    std::map<std::string, Status, std::less<>> fileProblems;  // kinds kept one file an asset
};

std::string& dir() {
    // A static inside a function is created on first call, so it is ready even when other static
    // initialisers ask for it.
    static std::string d = HS_CONTENT_DIR;
    return d;
}

std::map<std::string, Table, std::less<>>& tables() {
    static std::map<std::string, Table, std::less<>> t;
    return t;
}

Color readColor(const json& j) {
    Color c;
    // Anything but an array of three or more entries leaves the default colour; a missing fourth
    // entry means an alpha of 1.
    if (j.is_array() && j.size() >= 3) {
        c.r = j[0].get<float>();
        c.g = j[1].get<float>();
        c.b = j[2].get<float>();
        c.a = j.size() > 3 ? j[3].get<float>() : 1.0f;
    }
    return c;
}

// Builds one asset of a kind from its JSON entry; throws json errors on a bad shape.
std::unique_ptr<Asset> build(std::string_view kind, const std::string& name, const json& j) {
    // Keys read with at() are required and throw when missing; those read with value() fall back
    // to a default. An unknown kind gives nullptr.
    std::unique_ptr<Asset> a;
    if (kind == AudioClip::kAssetType) {
        auto c = std::make_unique<AudioClip>();
        c->file = j.value("file", std::string());
        c->length = j.at("length").get<float>();
        a = std::move(c);
    } else if (kind == Sprite::kAssetType) {
        auto s = std::make_unique<Sprite>();
        s->file = j.value("file", std::string());
        if (j.contains("color")) s->color = readColor(j["color"]);
        a = std::move(s);
    } else if (kind == Material::kAssetType) {
        auto m = std::make_unique<Material>();
        if (j.contains("color")) m->color = readColor(j["color"]);
        m->shader = j.value("shader", std::string("lit"));
        m->width = j.value("width", 0.0f);
        a = std::move(m);
    } else if (kind == Texture::kAssetType) {
        // The table's other keys are the texture tool's recipe.
        auto t = std::make_unique<Texture>();
        t->file = j.value("file", "textures/" + name + ".png");
        t->metresPerTile = j.at("metresPerTile").get<float>();
        // Written as a negation so that NaN, which fails every comparison, is refused along with
        // zero and negatives.
        if (!(t->metresPerTile > 0.0f) || !std::isfinite(t->metresPerTile))
            throw std::runtime_error("metresPerTile: expected a positive number");
        a = std::move(t);
    } else if (kind == AnimController::kAssetType) {
        auto c = std::make_unique<AnimController>();
        for (const auto& s : j.at("states")) {
            AnimState st;
            st.name = s.at("name").get<std::string>();
            st.length = s.value("length", 1.0f);
            st.loop = s.value("loop", false);
            st.next = s.value("next", std::string());
            if (s.contains("events"))
                for (const auto& e : s["events"]) st.events.push_back({e.at("time").get<float>(), e.at("op").get<std::string>()});
            c->states.push_back(std::move(st));
        }
        // Without a "default" key the first listed state is used, or no name when there are no
        // states.
        c->defaultState = j.value("default", c->states.empty() ? std::string() : c->states.front().name);
        a = std::move(c);
    } else if (kind == TextTable::kAssetType) {
        auto t = std::make_unique<TextTable>();
        for (const auto& e : j.at("entries"))
            t->entries.push_back({e.at("key").get<std::string>(), e.at("value").get<std::string>()});
        a = std::move(t);
    } else {
        return nullptr;
    }
    a->name = name;
    return a;
}

Table& table(std::string_view kind) {
    auto& t = tables();
    auto it = t.find(kind);
    if (it == t.end()) it = t.emplace(std::string(kind), Table{}).first;
    Table& tab = it->second;
    if (tab.loaded) return tab;
    // Set before reading, so a missing or damaged table is not tried again until setContentDir
    // clears the tables.
    tab.loaded = true;
    // The kind plus "s" names the file: "clip" is read from assets/clips.json.
    const std::string path = dir() + "/assets/" + std::string(kind) + "s.json";
    if (!std::filesystem::exists(path)) return tab;  // no table: no assets of that kind
    try {
        std::string text, why;
        if (!jsontext::readFile(path, text, why)) throw std::runtime_error(why);
        json j;
        jsontext::ParseError error;
        if (!jsontext::parse(text, j, error)) throw std::runtime_error(jsontext::describe(error, text));
        if (!j.is_object()) throw std::runtime_error("expected an object of named entries");
        for (const auto& [name, entry] : j.items()) {
            try {
                auto a = build(kind, name, entry);
                if (a) tab.items[name] = std::move(a);
            } catch (const std::exception& e) {
                // Rethrown with the entry's name, so the logged message says which one is at
                // fault.
                throw std::runtime_error("entry \"" + name + "\": " + e.what());
            }
        }
    } catch (const std::exception& e) {
        // One bad entry discards the whole table, including entries already built.
        tab.items.clear();
        tab.status = Status::error(path + ": " + e.what());
        log::error("{}", tab.status.message());
    }
    return tab;
}

}  // namespace

// Destroys all loaded and added assets, so pointers obtained from find earlier must not be used
// after this call.
void setContentDir(std::string d) {
    dir() = std::move(d);
    tables().clear();
}
const std::string& contentDir() { return dir(); }

namespace {

// Models are files of their own, read the first time a name is asked for.
const Asset* findModel(Table& t, std::string_view name) {
    // Loaded models come first, so one registered through add is found without touching a file.
    if (auto it = t.items.find(name); it != t.items.end()) return it->second.get();
    if (t.fileProblems.count(name)) return nullptr;
    const std::string n(name);
    Status s;
    std::unique_ptr<Model> m;
    // The name becomes part of a path, so separators and dots are refused: "tree" reads
    // models/tree.json, while "a/b" is never opened.
    if (n.empty() || n.find_first_of("/\\.") != std::string::npos)
        s = Status::error("bad model name \"" + n + "\"");
    else
        m = readModelFile(dir() + "/models/" + n + ".json", s);
    if (!m) {
        // The failure is kept under the name, so later lookups return at once and status can
        // explain it.
        t.fileProblems.emplace(n, s);
        return nullptr;
    }
    m->name = n;
    return t.items.emplace(n, std::move(m)).first->second.get();
}

}  // namespace

// The table keeps ownership of the returned asset.
const Asset* find(std::string_view kind, std::string_view name) {
    Table& t = table(kind);
    if (kind == Model::kAssetType) return findModel(t, name);
    auto it = t.items.find(name);
    return it == t.items.end() ? nullptr : it->second.get();
}

Status tableStatus(std::string_view kind) { return table(kind).status; }

Status status(std::string_view kind, std::string_view name) {
    Table& t = table(kind);
    // Only findModel records file problems, so a model's own reason appears here after find has
    // been tried for it.
    if (auto it = t.fileProblems.find(name); it != t.fileProblems.end()) return it->second;
    return t.status;
}

void add(std::string_view kind, std::unique_ptr<Asset> asset) {
    // Fetching the table first makes it load now, so a later load cannot overwrite the added
    // asset. The asset must not be null, and its type must match the kind because the typed find
    // casts without checking. An asset already under that name is destroyed.
    Table& t = table(kind);
    std::string n = asset->name;
    t.items[n] = std::move(asset);
}

}  // namespace assets
}  // namespace hs
