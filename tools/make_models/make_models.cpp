// make_models: builds the game's models (buildings, props, trees, pick-ups, the household) from
// the recipes in this folder and writes each as content/models/NAME.json. The files are kept in
// the repository; the output is the same on every run, so a changed file is a changed recipe.
//
//   make_models [content-folder]           writes the files
//   make_models --check [content-folder]   exit code 1 when a kept file differs from its recipe
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/make_models/model_file.h"
#include "tools/make_models/recipes.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    bool check = false;
    std::string content = "content";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--check") check = true;
        else content = a;
    }
    const fs::path dir = fs::path(content) / "models";
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::vector<models::Recipe> all;
    for (auto list : {models::buildingRecipes, models::natureRecipes, models::itemRecipes,
                      models::doorRecipes, models::characterRecipes}) {
        const auto part = list();
        all.insert(all.end(), part.begin(), part.end());
    }
    int stale = 0;
    for (const models::Recipe& r : all) {
        models::ModelBuilder b;
        r.build(b);
        const std::string text = models::modelJson(b);
        const fs::path file = dir / (std::string(r.name) + ".json");
        if (check) {
            std::ifstream in(file, std::ios::binary);
            std::stringstream kept;
            kept << in.rdbuf();
            if (!in || kept.str() != text) {
                std::fprintf(stderr, "%s: differs from its recipe (run make_models)\n", file.c_str());
                ++stale;
            }
            continue;
        }
        std::ofstream out(file, std::ios::binary);
        out << text;
        if (!out) {
            std::fprintf(stderr, "%s: cannot write\n", file.c_str());
            return 1;
        }
        std::printf("%-28s %2zu parts %6zu triangles %7zu bytes\n", r.name, b.parts().size(),
                    b.triangleCount(), text.size());
    }
    return stale ? 1 : 0;
}
