// The game's models as the content folder keeps them: each is what its recipe makes today, each
// loads through the engine, and every triangle faces the way its normals say (a wrongly wound
// solid shows its inside once back faces are culled).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "characters/ai.h"
#include "platform/anim/part_motion.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/assets.h"
#include "tests/support/game_world.h"

namespace hs {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> modelNames() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(fs::path(HS_CONTENT_DIR) / "models"))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Models, the_kept_files_are_what_the_recipes_make) {
    // The kept files are made on the development machines; another processor's maths library
    // rounds the recipes' sines and cosines differently in the last digits written.
    if (std::getenv("HS_EMULATOR")) GTEST_SKIP() << "under " << std::getenv("HS_EMULATOR");
    const std::string cmd = std::string(HS_MAKE_MODELS_EXE) + " --check " + HS_CONTENT_DIR;
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "run: cmake --build <dir> --target models";
}

TEST(Models, every_model_loads_and_its_triangles_face_outwards) {
    assets::setContentDir(HS_CONTENT_DIR);
    const auto names = modelNames();
    ASSERT_GT(names.size(), 40u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const Model* m = assets::find<Model>(name);
        ASSERT_NE(m, nullptr) << assets::status("model", name).message();
        EXPECT_GT(m->radius, 0.0f);
        for (const ModelPart& p : m->parts) {
            if (p.normals.empty()) continue;  // flat shaded: nothing says which side is out
            int inward = 0, faces = 0;
            for (size_t t = 0; t + 2 < p.triangles.size(); t += 3) {
                const Vec3 a = p.positions[p.triangles[t]], b = p.positions[p.triangles[t + 1]],
                           c = p.positions[p.triangles[t + 2]];
                const Vec3 n = glm::cross(b - a, c - a);
                if (glm::length(n) < 1e-8f) continue;  // too small to be seen either way
                const Vec3 smooth = p.normals[p.triangles[t]] + p.normals[p.triangles[t + 1]] +
                                    p.normals[p.triangles[t + 2]];
                ++faces;
                if (glm::dot(n, smooth) <= 0.0f) ++inward;
            }
            EXPECT_GT(faces, 0) << p.name;
            EXPECT_EQ(inward, 0) << p.name << ": " << inward << " of " << faces << " triangles face in";
        }
    }
}

}  // namespace
}  // namespace hs

namespace hs {
namespace {

// The household in the gallery scene: each character a figure of several parts under one
// animator, so the chasers can be told apart and their limbs can move.
class Household : public test::GameWorld {};

TEST_F(Household, every_character_is_a_figure_of_moving_parts_under_one_animator) {
    const Status s = loadScene("gallery");
    ASSERT_TRUE(s) << s.message();
    for (const char* name : {"Zhurik", "Gena", "Petrovich", "Tamara", "Ded"}) {
        SCOPED_TRACE(name);
        const Object* root = obj(std::string("/Household/") + name);
        ASSERT_NE(root, nullptr);
        ASSERT_NE(root->getComponent<Animator>(), nullptr);
        for (const char* part : {"Body/Torso", "Body/Torso/Head", "Body/Torso/ArmL", "Body/Torso/ArmR",
                                 "Body/LegL", "Body/LegR"}) {
            const Object* o = obj(std::string("/Household/") + name + "/" + part);
            ASSERT_NE(o, nullptr) << part;
            const auto* r = o->getComponent<MeshRenderer>();
            ASSERT_NE(r, nullptr) << part;
            EXPECT_NE(r->model.get(), nullptr) << part;
        }
        EXPECT_NE(obj(std::string("/Household/") + name + "/Body")->getComponent<PartMotion>(), nullptr)
            << "the body falls when knocked down";
    }
}

TEST_F(Household, the_gallery_shows_every_model_of_the_content_folder) {
    ASSERT_TRUE(loadScene("gallery"));
    std::set<std::string> shown;
    for (Component* c : world.componentsOf(classInfoOf<MeshRenderer>()))
        if (const Model* m = static_cast<MeshRenderer*>(c)->model.get()) shown.insert(m->name);
    for (const std::string& name : modelNames()) EXPECT_TRUE(shown.count(name)) << name;
}

TEST_F(Household, the_story_chaser_wears_zhuriks_figure_and_runs_with_it) {
    ASSERT_TRUE(loadScene("story"));
    Animator* look = obj("/Chasers/Zhurik/Look")->getComponent<Animator>();
    ASSERT_NE(look, nullptr);
    // Played by hand here: his own controller would ask for its states every frame.
    obj("/Chasers/Zhurik")->getComponent<AI>()->setEnabled(false);
    Transform& arm = obj("/Chasers/Zhurik/Look/Body/Torso/ArmL")->transform();
    const Quat rest = arm.localRotation();
    look->play("running");
    runFrames(20);
    EXPECT_NE(arm.localRotation(), rest);
    look->play("kick");
    runFrames(90);
    const Vec3 up = obj("/Chasers/Zhurik/Look/Body")->transform().rotation() * kUp;
    EXPECT_LT(std::fabs(up.y), 0.05f) << "knocked down, he lies";
}

}  // namespace
}  // namespace hs
