/*
 * Turns the JSON text of a model into a checked Model, or into one error message and no model.
 * parseModel walks the parts in order and hands each to readPart, which takes its number arrays
 * through numbers and checks that they agree with one another. These helpers report trouble by
 * throwing Bad; parseModel catches it and puts the path and the part in front. The radius is
 * worked out last, from parts that have passed the checks.
 */
#include "platform/scene/model_file.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "platform/scene/file_access.h"

namespace hs {

namespace {

using json = nlohmann::json;

// Carries the reason alone, without file or part; the catch in parseModel adds those.
struct Bad : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads an array whose length must divide by group: with group 3, 12 numbers pass and 10 are
// refused. A key left out gives an empty vector unless required, so an empty array and a missing
// one look the same to the caller.
std::vector<float> numbers(const json& part, const char* key, size_t group, bool required) {
    std::vector<float> out;
    if (!part.contains(key)) {
        if (required) throw Bad(std::string("no \"") + key + "\"");
        return out;
    }
    const json& a = part[key];
    if (!a.is_array()) throw Bad(std::string(key) + ": expected an array of numbers");
    if (a.size() % group != 0)
        throw Bad(std::string(key) + ": " + std::to_string(a.size()) + " numbers, not a multiple of " +
                  std::to_string(group));
    out.reserve(a.size());
    for (const json& v : a) {
        if (!v.is_number() || !std::isfinite(v.get<double>()))
            throw Bad(std::string(key) + ": expected finite numbers");
        out.push_back(v.get<float>());
    }
    return out;
}

ModelPart readPart(const json& p) {
    if (!p.is_object()) throw Bad("expected an object");
    // A misspelt key is refused here, so "normal" for "normals" cannot pass as normals left out.
    for (const auto& [k, v] : p.items())
        if (k != "name" && k != "texture" && k != "color" && k != "positions" && k != "normals" &&
            k != "uvs" && k != "triangles")
            throw Bad("unknown key \"" + k + "\"");
    ModelPart part;
    if (p.contains("name")) {
        if (!p["name"].is_string()) throw Bad("name: expected a string");
        part.name = p["name"].get<std::string>();
    }
    if (p.contains("texture")) {
        if (!p["texture"].is_string()) throw Bad("texture: expected a texture name");
        const std::string t = p["texture"].get<std::string>();
        if (!t.empty()) {
            part.texture = assets::find<Texture>(t);
            if (!part.texture) {
                // The table's own status joins the message when it is an error, to tell a wrong
                // name from trouble with the table.
                const Status st = assets::tableStatus(Texture::kAssetType);
                throw Bad("texture: no texture named \"" + t + "\"" + (st ? "" : " (" + st.message() + ")"));
            }
        }
    }
    if (p.contains("color")) {
        // Group 1 lets any length through; the count is checked next, and a missing fourth number
        // becomes 1.
        const std::vector<float> c = numbers(p, "color", 1, true);
        if (c.size() != 3 && c.size() != 4) throw Bad("color: expected [r, g, b] or [r, g, b, a]");
        part.color = Color{c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.0f};
    }
    const std::vector<float> pos = numbers(p, "positions", 3, true);
    const std::vector<float> nor = numbers(p, "normals", 3, false);
    const std::vector<float> uv = numbers(p, "uvs", 2, false);
    const size_t n = pos.size() / 3;
    if (n == 0) throw Bad("positions: none");
    if (!nor.empty() && nor.size() / 3 != n)
        throw Bad("normals: " + std::to_string(nor.size() / 3) + " for " + std::to_string(n) + " positions");
    if (!uv.empty() && uv.size() / 2 != n)
        throw Bad("uvs: " + std::to_string(uv.size() / 2) + " for " + std::to_string(n) + " positions");
    for (size_t i = 0; i < n; ++i) part.positions.emplace_back(pos[3 * i], pos[3 * i + 1], pos[3 * i + 2]);
    // This loop and the next run over their own array's length, so normals or uvs left out add
    // nothing.
    for (size_t i = 0; i * 3 < nor.size(); ++i) part.normals.emplace_back(nor[3 * i], nor[3 * i + 1], nor[3 * i + 2]);
    for (size_t i = 0; i * 2 < uv.size(); ++i) part.uvs.emplace_back(uv[2 * i], uv[2 * i + 1]);
    if (!p.contains("triangles") || !p["triangles"].is_array()) throw Bad("triangles: expected an array of indices");
    const json& tris = p["triangles"];
    if (tris.empty() || tris.size() % 3 != 0)
        throw Bad("triangles: " + std::to_string(tris.size()) + " indices, not a positive multiple of 3");
    part.triangles.reserve(tris.size());
    for (const json& t : tris) {
        // Indices count positions, not numbers: 12 numbers make 4 positions, so 0 to 3 are
        // accepted. An index written as 1.0 is a float to the parser and is refused.
        if (!t.is_number_integer() || t.get<int64_t>() < 0 || t.get<int64_t>() >= static_cast<int64_t>(n))
            throw Bad("triangles: " + t.dump() + " is not the index of one of the " + std::to_string(n) +
                      " positions");
        part.triangles.push_back(static_cast<int32_t>(t.get<int64_t>()));
    }
    return part;
}

}  // namespace

std::unique_ptr<Model> parseModel(const std::string& text, const std::string& path, Status& status) {
    json j;
    try {
        j = json::parse(text);
    } catch (const json::exception& e) {
        status = Status::error(path + ": not valid JSON (" + e.what() + ")");
        return nullptr;
    }
    auto model = std::make_unique<Model>();
    // Stays empty until the first part is reached, so errors about the whole document name the
    // file alone.
    std::string where;
    try {
        if (!j.is_object() || !j.contains("parts") || !j["parts"].is_array() || j["parts"].empty())
            throw Bad("expected {\"parts\": [...]} with at least one part");
        for (const auto& [k, v] : j.items())
            if (k != "parts") throw Bad("unknown key \"" + k + "\"");
        size_t i = 0;
        for (const json& p : j["parts"]) {
            where = "part " + std::to_string(i++);
            // Added before readPart runs, so that its exception can name the part, as in: part 0
            // "roof": positions: none. A name that is not a string is left for readPart to report.
            if (p.is_object() && p.contains("name") && p["name"].is_string())
                where += " \"" + p["name"].get<std::string>() + "\"";
            where += ": ";
            model->parts.push_back(readPart(p));
        }
    } catch (const std::exception& e) {
        status = Status::error(path + ": " + where + e.what());
        return nullptr;
    }
    // The radius is measured from the model's origin, not from the middle of its points: a
    // farthest point at (3, 4, 0) gives 5.
    for (const ModelPart& part : model->parts)
        for (const Vec3& p : part.positions) model->radius = std::max(model->radius, glm::length(p));
    status = Status::ok();
    return model;
}

std::unique_ptr<Model> readModelFile(const std::string& path, Status& status) {
    std::string text, why;
    if (!files::readWhole(path, text, why)) {
        status = Status::error(path + ": cannot open the model file");
        return nullptr;
    }
    return parseModel(text, path, status);
}

}  // namespace hs
