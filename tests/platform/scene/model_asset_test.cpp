// Model files: read by name from the content folder's models/, checked whole, and refused with
// one message naming the file, the part and what is wrong; scenes that name a missing or
// damaged model are refused with that message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/mesh_renderer.h"
#include "platform/scene/assets.h"
#include "platform/scene/model_file.h"
#include "tests/support/engine_fixture.h"

namespace hs::test {
namespace {

// Checks model loading at three depths: through assets::find by name, through parseModel on JSON
// text held in memory, and through a whole scene whose renderer names a model. Refused texts come
// from a table in which each row becomes a test of its own, while kTri gives the accepted models
// built here a valid triangle. The scene tests write their models into a temporary folder and
// point assets at it, so the usual content folder has to be put back when each one ends.
TEST(ModelAsset, the_example_model_loads_by_name_with_its_parts) {
    const Model* m = assets::find<Model>("signpost");
    ASSERT_NE(m, nullptr) << assets::status("model", "signpost").message();
    ASSERT_EQ(m->parts.size(), 2u);
    EXPECT_EQ(m->parts[0].name, "post");
    EXPECT_EQ(m->parts[0].texture, nullptr);
    // Indices, three to a triangle: 36 / 3 = 12 triangles.
    EXPECT_EQ(m->parts[0].triangles.size(), 36u);
    EXPECT_TRUE(m->parts[0].uvs.empty());
    EXPECT_GT(m->radius, 1.2f);  // the post's top corners
    EXPECT_EQ(assets::find<Model>("signpost"), m) << "read once";
}

struct BadModel {
    // Becomes the end of the gtest name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    const char* text;
    const char* message;  // after "<path>: "
};

class ModelFileRefuses : public ::testing::TestWithParam<BadModel> {};

TEST_P(ModelFileRefuses, with_one_message_naming_the_file_and_the_problem) {
    Status s;
    EXPECT_EQ(parseModel(GetParam().text, "models/x.json", s), nullptr);
    // A null result and a failed Status must come together; checking both catches a refusal
    // without a reason.
    ASSERT_FALSE(s);
    const std::string want = std::string("models/x.json: ") + GetParam().message;
    // Only the start is compared, so a row may stop before the changeable tail: "not valid JSON ("
    // leaves out the JSON reader's own words.
    EXPECT_EQ(s.message().substr(0, want.size()), want);
}

// Two fields without their braces, so a caller can put more fields of the same part in front. The
// corners lie 0, 1 and 1 from the origin.
constexpr const char* kTri = R"("positions": [0,0,0, 1,0,0, 0,1,0], "triangles": [0, 2, 1])";

// A part is named by its index, followed by its quoted name if it has one: part 0 or part 0
// "roof". Indices count from zero, so with 3 positions the highest valid one is 2 and the row with
// 3 is just past the end. "colour" is refused as a key where "color" is known.
const BadModel kBadModels[] = {
    {"not_json", "{\"parts\": [", "not valid JSON ("},
    {"no_parts", R"({"parts": []})", "expected {\"parts\": [...]} with at least one part"},
    {"unknown_top_key", R"({"parts": [{"positions": [0,0,0], "triangles": [0,0,0]}], "scale": 2})",
     "unknown key \"scale\""},
    {"unknown_part_key", R"({"parts": [{"name": "a", "colour": [1,1,1], )" "\"positions\": [0,0,0], \"triangles\": [0,0,0]}]}",
     "part 0 \"a\": unknown key \"colour\""},
    {"positions_not_triples", R"({"parts": [{"positions": [0,0,0,1], "triangles": [0,0,0]}]})",
     "part 0: positions: 4 numbers, not a multiple of 3"},
    {"index_past_the_positions", R"({"parts": [{"name": "roof", "positions": [0,0,0, 1,0,0, 0,1,0], "triangles": [0, 1, 3]}]})",
     "part 0 \"roof\": triangles: 3 is not the index of one of the 3 positions"},
    {"negative_index", R"({"parts": [{"positions": [0,0,0, 1,0,0, 0,1,0], "triangles": [0, -1, 2]}]})",
     "part 0: triangles: -1 is not the index"},
    {"triangles_not_triples", R"({"parts": [{"positions": [0,0,0, 1,0,0, 0,1,0], "triangles": [0, 1]}]})",
     "part 0: triangles: 2 indices, not a positive multiple of 3"},
    {"too_few_normals", R"({"parts": [{"normals": [0,1,0], )" "\"positions\": [0,0,0, 1,0,0, 0,1,0], \"triangles\": [0, 2, 1]}]}",
     "part 0: normals: 1 for 3 positions"},
    {"uvs_not_pairs", R"({"parts": [{"uvs": [0,0,1], )" "\"positions\": [0,0,0, 1,0,0, 0,1,0], \"triangles\": [0, 2, 1]}]}",
     "part 0: uvs: 3 numbers, not a multiple of 2"},
    {"text_for_a_number", R"({"parts": [{"positions": [0,"0",0], "triangles": [0,0,0]}]})",
     "part 0: positions: expected finite numbers"},
    {"unknown_texture", R"({"parts": [{"texture": "no-such-texture", )" "\"positions\": [0,0,0, 1,0,0, 0,1,0], \"triangles\": [0, 2, 1]}]}",
     "part 0: texture: no texture named \"no-such-texture\""},
    {"bad_colour", R"({"parts": [{"color": [1, 0], )" "\"positions\": [0,0,0, 1,0,0, 0,1,0], \"triangles\": [0, 2, 1]}]}",
     "part 0: color: expected [r, g, b] or [r, g, b, a]"},
};

INSTANTIATE_TEST_SUITE_P(Table, ModelFileRefuses, ::testing::ValuesIn(kBadModels),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ModelFile, optional_fields_take_their_defaults_and_uvs_pair_up) {
    Status s;
    // Six uv numbers make three pairs, one for each position of kTri: (0,0), (2,0) and (0,3).
    auto m = parseModel(std::string(R"({"parts": [{"uvs": [0,0, 2,0, 0,3], )") + kTri + "}]}", "m.json", s);
    ASSERT_NE(m, nullptr) << s.message();
    const ModelPart& p = m->parts[0];
    EXPECT_EQ(p.name, "");
    EXPECT_EQ(p.texture, nullptr);
    EXPECT_EQ(p.color, Color{});
    EXPECT_TRUE(p.normals.empty());
    ASSERT_EQ(p.uvs.size(), 3u);
    EXPECT_EQ(p.uvs[2], Vec2(0, 3));
    // The radius is measured from the model's origin: the farthest corner is 1 away, while from
    // the middle of the triangle's bounding box it would be about 0.71.
    EXPECT_FLOAT_EQ(m->radius, 1.0f);
}

// A content folder of its own with one good and one damaged model.
class SceneWithModels : public EngineTest {
  protected:
    void SetUp() override {
        // One folder a test: ctest runs them side by side.
        dir_ = std::filesystem::path(::testing::TempDir()) /
               (std::string("models_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "models");
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before anything reads it.
        std::ofstream(dir_ / "models" / "good.json") << R"({"parts": [{)" << kTri << "}]}";
        // Well-formed JSON with a bad index, 9 for a single position, so the refusal comes from
        // the model check and not from the JSON reader.
        std::ofstream(dir_ / "models" / "broken.json") << R"({"parts": [{"positions": [0,0,0], "triangles": [0, 0, 9]}]})";
        assets::setContentDir(dir_.string());
    }
    void TearDown() override {
        // The content folder is global to the process, so it is switched back before the temporary
        // one disappears.
        assets::setContentDir(HS_CONTENT_DIR);
        std::filesystem::remove_all(dir_);
    }
    // The model name is pasted in without escaping, so it must hold no quotes or backslashes.
    std::string sceneNaming(const char* model) {
        return std::string(R"({"objects": [{"name": "A", "components": [{"class": "MeshRenderer", "shape": "model", "model": ")") +
               model + "\"}]}]}";
    }
    std::filesystem::path dir_;
};

TEST_F(SceneWithModels, a_renderer_takes_a_model_by_name) {
    const Status s = load(sceneNaming("good"));
    ASSERT_TRUE(s) << s.message();
    const auto* r = world.findByPath("/A")->getComponent<MeshRenderer>();
    ASSERT_TRUE(r->model);
    EXPECT_EQ(r->model->name, "good");
    // The kind comes from the scene's "shape" field, the model itself from its "model" field.
    EXPECT_EQ(r->shapeKind(), PrimitiveShape::Model);
}

TEST_F(SceneWithModels, a_missing_or_damaged_model_refuses_the_scene_naming_its_file) {
    // Messages carry the full path of the model file, so the expected text is built from this
    // test's own folder.
    const std::string models = (dir_ / "models").string();
    struct Case {
        const char* model;
        std::string message;
    } cases[] = {
        {"absent", "test.json: /A: MeshRenderer.model: no model named \"absent\" (" + models +
                       "/absent.json: cannot open the model file)"},
        {"broken", "test.json: /A: MeshRenderer.model: no model named \"broken\" (" + models +
                       "/broken.json: part 0: triangles: 9 is not the index of one of the 1 positions)"},
        {"../scenes/menu", "test.json: /A: MeshRenderer.model: no model named \"../scenes/menu\" (bad model name \"../scenes/menu\")"},
    };
    // The cases can share one world because each refusal must leave it empty; object A may not
    // stay behind without its model.
    for (const Case& c : cases) {
        const Status s = load(sceneNaming(c.model));
        ASSERT_FALSE(s) << c.model;
        EXPECT_EQ(s.message(), c.message);
        EXPECT_EQ(world.objectCount(), 0u) << c.model;
    }
}

}  // namespace
}  // namespace hs::test
