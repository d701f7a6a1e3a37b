// Damaged scenes, templates and input scripts given to the real executable: every one ends the run
// with exit code 1 and one message naming the file, the place and what is wrong; none ends with
// a signal or a hang.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// POSIX leaves the declaration of this variable to the program. It is handed to posix_spawn below,
// so the executable runs with the same environment as the test.
extern char** environ;

namespace hs::test {
namespace {

namespace fs = std::filesystem;

// File contents that stand for something other than text.
constexpr const char* kFolder = "<folder>";
// place() recognises these markers by their address, not by their characters, so a row has to use
// the constant itself; the same text spelled out in a row may be taken for ordinary file contents.
constexpr const char* kFifo = "<fifo>";
// Unlike a null script, this still puts --input on the command line, but no file is written at
// that path.
constexpr const char* kMissing = "<missing>";

// One damaged input and the message it must produce. Rows use designated initialisers, which have
// to follow the order of the fields here and may leave out those with a default. The pointers own
// nothing, so a text put together at run time needs a string that lives as long as the table. The
// name is also the case's folder and its test name, so it must be unique and made of letters,
// digits and underscores.
struct BadRun {
    const char* name;
    // The contents of that file, not a path to it, or one of the markers above.
    const char* scene;            // scenes/case.json
    // Null means that no script is written and --input is not passed at all.
    const char* script = nullptr;  // script.jsonl, given with --input
    // A fault inside a template is reported against the template's own file, so those rows name it
    // here even though the scene is what was loaded.
    const char* file = "scenes/case.json";  // the file the message names, in the case's folder
    const char* message = "";     // after "<file>: "; '*' matches any run of characters
    // Replaced by the row that damages the build list itself.
    const char* build = nullptr;  // scenes/build.json (default: ["case"])
    // The build list row passes "0" instead, which is looked up in the list and so brings the
    // damaged list into play.
    const char* sceneArg = "case";
};

// Gives an empty string for a file that cannot be opened. It also runs while the constants below
// are being initialised, before any test starts.
std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A scene for the scripts: a counter with an integer and a plain operation, a slider, the
// on-screen controls (a pair and a bool) and an element that is hidden.
const std::string kControls = readAll(HS_TEST_CONTENT_DIR "/scenes/controls.json");
// Points into kControls, which is const and so keeps its buffer. The order of definition matters:
// kControls has to be filled before this pointer is taken, and this pointer before kCases copies
// it.
const char* const kUi = kControls.c_str();

// Wraps a leaf in the given number of objects: nested(2) is x holding x holding leaf. Each level
// opens an object and an array, so the JSON is 2 * levels + 1 deep. It is built with loops, so a
// depth of ten thousand costs the test no stack.
std::string nested(int levels) {
    std::string s;
    for (int i = 0; i < levels; ++i) s += R"({"name": "x", "children": [)";
    s += R"({"name": "leaf"})";
    for (int i = 0; i < levels; ++i) s += "]}";
    return s;
}

// Three templates of 100 levels each, the last level of one being an instance of the next:
// each file is well within the nesting limit, the objects together are not.
std::string deepTemplate(int index) {
    std::string s;
    // A hundred objects with their arrays make 200 JSON levels, and the innermost object is the
    // 201st, under the limit of 256. Counted as objects across the chain, deep1 fills levels 1 to
    // 100, deep2 101 to 200 and deep3 201 to 300, so the limit is crossed inside deep3, the file
    // the row expects to be named.
    for (int i = 0; i < 100; ++i) s += R"({"name": "d", "children": [)";
    // Index 1 leads to deep2 and index 2 to deep3, whose innermost object is a plain one. The
    // chain therefore ends without a cycle, and depth is the one thing wrong with it.
    s += index < 3 ? R"({"template": "deep)" + std::to_string(index + 1) + "\"}" : std::string(R"({"name": "end"})");
    for (int i = 0; i < 100; ++i) s += "]}";
    return s;
}

// The templates written into the folder of every case, whether its scene uses them or not. The
// damaged ones must therefore stay unnoticed until something refers to them, or the other cases
// would get a message they do not expect.
const std::vector<std::pair<std::string, std::string>>& templates() {
    // Built once, on the first call, and kept until the process ends, so the returned reference
    // stays valid for each case.
    static const std::vector<std::pair<std::string, std::string>> t = {
        {"self", R"({"name": "Self", "children": [{"template": "self"}]})"},
        {"ping", R"({"name": "Ping", "children": [{"template": "pong"}]})"},
        {"pong", R"({"name": "Pong", "children": [{"name": "Deeper", "children": [{"template": "ping"}]}]})"},
        {"box", R"({"name": "Box", "children": [{"name": "Lid"}]})"},
        {"lid", R"({"name": "Lid"})"},
        {"named_b", R"({"name": "B"})"},
        {"huge", R"({"name": "Huge", "position": [1e400, 0, 0]})"},
        {"broken", R"({"name": "Broken", )"},
        {"odd_key", R"({"name": "Odd", "colour": [1, 0, 0]})"},
        {"instance", R"({"name": "Instance", "template": "box"})"},
        {"deep1", deepTemplate(1)},
        {"deep2", deepTemplate(2)},
        {"deep3", deepTemplate(3)},
    };
    return t;
}

// The outer object and array add two levels to the 20001 from nested(), 20003 in all. A reader
// that recursed without a bound could run out of stack here, which the test would see as a signal.
const std::string kDeepScene = R"({"objects": [)" + nested(10000) + "]}";
// The brackets are balanced, so this is well-formed JSON. Five levels lead to the field and 300
// more follow, 305 in all. Text.text takes a string, yet the expected message is about nesting, so
// the depth has to be noticed before the type of the field.
const std::string kDeepField = R"({"objects": [{"name": "A", "components": [{"class": "Text", "text": )" +
                               std::string(300, '[') + std::string(300, ']') + "}]}]}";
// The object and its 300 arrays make 301 levels on one script line. The call itself names an
// existing object, class and operation, and again the depth has to be reported ahead of the wrong
// argument type.
const std::string kDeepLine = R"({"t": 0, "call": "/Canvas/Counter", "class": "ClickCounter", "op": "add", "arg": )" +
                              std::string(300, '[') + std::string(300, ']') + "}\n";

const BadRun kCases[] = {
    // Scenes.
    {.name = "not_json", .scene = R"({"objects": [)", .message = "not valid JSON at line 1 (*"},
    {.name = "no_objects", .scene = R"({"name": "x"})", .message = "expected \"objects\": an array of objects"},
    {.name = "unknown_top_key", .scene = R"({"objects": [], "extra": 1})", .message = "unknown key \"extra\""},
    {.name = "unknown_class", .scene = R"({"objects": [{"name": "A", "components": [{"class": "Nope"}]}]})",
     .message = "/A: unknown class \"Nope\""},
    {.name = "unknown_field",
     .scene = R"({"objects": [{"name": "A", "components": [{"class": "Canvas", "sortingOrdr": 1}]}]})",
     .message = "/A: Canvas.sortingOrdr: unknown field"},
    {.name = "wrong_type", .scene = R"({"objects": [{"name": "A", "components": [{"class": "Text", "text": 5}]}]})",
     .message = "/A: Text.text: expected a string, got an integer"},
    {.name = "string_for_an_integer",
     .scene = R"({"objects": [{"name": "A", "components": [{"class": "Canvas", "sortingOrder": "1"}]}]})",
     .message = "/A: Canvas.sortingOrder: expected an integer, got a string"},
    {.name = "reference_to_nothing",
     .scene = R"({"objects": [{"name": "A", "components": [{"class": "ClickCounter", "label": "/Ghost"}]}]})",
     .message = "/A: ClickCounter.label: refers to nothing (\"/Ghost\")"},
    {.name = "component_reference_without_the_component",
     .scene = R"({"objects": [{"name": "A", "components": [{"class": "ClickCounter", "label": "/B"}]}, {"name": "B"}]})",
     .message = "/A: ClickCounter.label: \"/B\" has no Text"},
    {.name = "duplicate_name", .scene = R"({"objects": [{"name": "A"}, {"name": "A"}]})",
     .message = "/A: duplicate name among siblings"},
    {.name = "duplicate_child_name",
     .scene = R"({"objects": [{"name": "A", "children": [{"name": "c"}, {"name": "c"}]}]})",
     .message = "/A/c: duplicate name among siblings"},
    {.name = "layer_out_of_range", .scene = R"({"objects": [{"name": "A", "layer": 40}]})",
     .message = "/A: layer: expected an integer from 0 to 31"},
    {.name = "layer_of_uint64_max", .scene = R"({"objects": [{"name": "A", "layer": 18446744073709551615}]})",
     .message = "/A: layer: expected an integer from 0 to 31"},
    {.name = "position_of_two", .scene = R"({"objects": [{"name": "A", "position": [1, 2]}]})",
     .message = "/A: position: expected [x, y, z] numbers, got an array"},
    {.name = "binding_to_a_missing_operation",
     .scene = R"({"objects": [{"name": "C", "components": [{"class": "Text"}, {"class": "ClickCounter"}]},
         {"name": "B", "components": [{"class": "Button", "onClick": [{"target": "/C", "class": "ClickCounter", "op": "nope"}]}]}]})",
     .message = "/B: Button.onClick[0]: ClickCounter has no operation \"nope\""},
    {.name = "binding_pair_of_one",
     .scene = R"({"objects": [{"name": "C", "components": [{"class": "UICanvasControllerInput"}]},
         {"name": "B", "components": [{"class": "Button", "onClick": [{"target": "/C", "class": "UICanvasControllerInput", "op": "VirtualMoveInput", "arg": [1]}]}]}]})",
     .message = "/B: Button.onClick[0]: UICanvasControllerInput.VirtualMoveInput takes [x, y], got an array"},
    {.name = "binding_argument_of_the_wrong_type",
     .scene = R"({"objects": [{"name": "C", "components": [{"class": "ClickCounter"}]},
         {"name": "B", "components": [{"class": "Button", "onClick": [{"target": "/C", "class": "ClickCounter", "op": "add", "arg": "x"}]}]}]})",
     .message = "/B: Button.onClick[0]: ClickCounter.add takes an integer, got a string"},
    {.name = "unknown_asset", .scene = R"({"objects": [{"name": "A", "components": [{"class": "Image", "sprite": "no-such-sprite"}]}]})",
     .message = "/A: Image.sprite: no sprite named \"no-such-sprite\""},
    {.name = "missing_template", .scene = R"({"objects": [{"template": "no_such_template"}]})",
     .message = "/no_such_template: no template \"no_such_template\" (*/templates/no_such_template.json: no such file)"},
    {.name = "template_name_that_leaves_the_folder", .scene = R"({"objects": [{"name": "A", "template": "../scenes/case"}]})",
     .message = "/A: bad template name \"../scenes/case\""},
    {.name = "scene_is_a_folder", .scene = kFolder, .message = "cannot read the scene file (a folder, not a file)"},
    {.name = "scene_is_a_pipe", .scene = kFifo, .message = "cannot read the scene file (not a regular file)"},
    {.name = "build_list_not_json", .scene = R"({"objects": []})", .file = "scenes/build.json",
     .message = "no scene \"0\" in the build list (*/scenes/build.json: not valid JSON at line 1 (*", .build = "[\"case\"", .sceneArg = "0"},
    // Layer pairs: the matrix has 32 rows.
    {.name = "ignored_layer_pairs_far_out",
     .scene = R"({"objects": [{"name": "P", "components": [{"class": "PhysicsSettings", "ignoredLayerPairs": [99, -1, 1000000, 5]}]}]})",
     .message = "/P: PhysicsSettings.ignoredLayerPairs[0]: expected an integer from 0 to 31, got 99"},
    {.name = "ignored_layer_pair_just_out",
     .scene = R"({"objects": [{"name": "P", "components": [{"class": "PhysicsSettings", "ignoredLayerPairs": [31, 1, 40, 1]}]}]})",
     .message = "/P: PhysicsSettings.ignoredLayerPairs[2]: expected an integer from 0 to 31, got 40"},
    {.name = "ignored_layer_pair_negative",
     .scene = R"({"objects": [{"name": "P", "components": [{"class": "PhysicsSettings", "ignoredLayerPairs": [0, -1]}]}]})",
     .message = "/P: PhysicsSettings.ignoredLayerPairs[1]: expected an integer from 0 to 31, got -1"},
    // Numbers beyond their field's type.
    {.name = "number_beyond_a_double", .scene = "{\"objects\": [\n{\"name\": \"A\", \"position\": [1e400, 0, 0]}]}",
     .message = "a number too large at line 2 (1e400)"},
    {.name = "uint64_max_into_an_int_field",
     .scene = R"({"objects": [{"name": "A", "components": [{"class": "Canvas", "sortingOrder": 18446744073709551615}]}]})",
     .message = "/A: Canvas.sortingOrder: expected a 32-bit integer, got 18446744073709551615"},
    {.name = "int64_into_an_int_field",
     .scene = R"({"objects": [{"name": "A", "components": [{"class": "Canvas", "sortingOrder": -3000000000}]}]})",
     .message = "/A: Canvas.sortingOrder: expected a 32-bit integer, got -3000000000"},
    {.name = "float_field_beyond_a_float",
     .scene = R"({"objects": [{"name": "A", "components": [{"class": "Light", "intensity": 1e39}]}]})",
     .message = "/A: Light.intensity: expected a number within float range, got 1e+39"},
    {.name = "color_channel_beyond_a_float",
     .scene = R"({"objects": [{"name": "A", "components": [{"class": "Light", "color": [1, 1, -1e39]}]}]})",
     .message = "/A: Light.color: expected a number within float range, got -1e+39"},
    {.name = "position_beyond_a_float", .scene = R"({"objects": [{"name": "A", "position": [0, 3.5e38, 0]}]})",
     .message = "/A: position: expected a number within float range, got 3.5e+38"},
    {.name = "binding_argument_beyond_an_int",
     .scene = R"({"objects": [{"name": "C", "components": [{"class": "ClickCounter"}]},
         {"name": "B", "components": [{"class": "Button", "onClick": [{"target": "/C", "class": "ClickCounter", "op": "add", "arg": 1000000000000}]}]}]})",
     .message = "/B: Button.onClick[0]: ClickCounter.add takes a 32-bit integer, got 1000000000000"},
    {.name = "binding_argument_beyond_a_float",
     .scene = R"({"objects": [{"name": "S", "components": [{"class": "UIRect"}, {"class": "Slider"}]},
         {"name": "B", "components": [{"class": "Button", "onClick": [{"target": "/S", "class": "Slider", "op": "setValue", "arg": 1e39}]}]}]})",
     .message = "/B: Button.onClick[0]: Slider.setValue takes a number within float range, got 1e+39"},
    // Nesting.
    {.name = "ten_thousand_levels_of_children", .scene = kDeepScene.c_str(),
     .message = "nesting deeper than 256 levels at line 1"},
    {.name = "deep_field_value", .scene = kDeepField.c_str(), .message = "nesting deeper than 256 levels at line 1"},
    {.name = "objects_deeper_than_the_limit_through_templates", .scene = R"({"objects": [{"template": "deep1"}]})",
     .file = "templates/deep3.json", .message = "/d/*/d: objects nest deeper than 256 levels"},
    // Templates.
    {.name = "template_that_includes_itself", .scene = R"({"objects": [{"template": "self"}]})",
     .file = "templates/self.json", .message = "/Self/self: template \"self\" includes itself"},
    {.name = "templates_that_include_each_other", .scene = R"({"objects": [{"name": "Top", "template": "ping"}]})",
     .file = "templates/pong.json", .message = "/Top/Pong/Deeper/ping: templates include each other: ping -> pong -> ping"},
    {.name = "template_cycle_reached_through_a_prototype",
     .scene = R"({"objects": [{"name": "A", "components": [{"class": "ClickCounter", "label": "template:self"}]}]})",
     .file = "templates/self.json", .message = "/Self/self: template \"self\" includes itself"},
    {.name = "template_number_beyond_a_double", .scene = R"({"objects": [{"template": "huge"}]})",
     .file = "templates/huge.json", .message = "a number too large at line 1 (1e400)"},
    {.name = "template_not_json", .scene = R"({"objects": [{"template": "broken"}]})", .file = "templates/broken.json",
     .message = "not valid JSON at line 1 (*"},
    {.name = "template_with_an_unknown_key", .scene = R"({"objects": [{"template": "odd_key"}]})",
     .file = "templates/odd_key.json", .message = "unknown key \"colour\""},
    {.name = "template_that_is_an_instance", .scene = R"({"objects": [{"template": "instance"}]})",
     .file = "templates/instance.json", .message = "a template cannot itself be an instance (\"template\")"},
    {.name = "instance_child_of_its_own_template_doubles_a_name",
     .scene = R"({"objects": [{"template": "box", "children": [{"name": "Lid", "template": "lid"}]}]})",
     .message = "/Box/Lid: duplicate name among siblings"},
    {.name = "template_named_like_a_sibling", .scene = R"({"objects": [{"template": "named_b"}, {"name": "B"}]})",
     .message = "/B: duplicate name among siblings"},
    {.name = "override_of_a_template_child_with_an_unknown_key",
     .scene = R"({"objects": [{"template": "box", "children": [{"name": "Lid", "colour": 1}]}]})",
     .message = "/Box/Lid: unknown key \"colour\""},
    // Scripts: what is checked when the script is read.
    {.name = "script_not_json", .scene = kUi, .script = "{\"t\": 0,\n", .file = "script.jsonl",
     .message = "line 1: not valid JSON (*"},
    {.name = "script_number_beyond_a_double", .scene = kUi, .script = "# first\n{\"t\": 1e400, \"key\": \"W\"}\n",
     .file = "script.jsonl", .message = "line 2: a number too large (1e400)"},
    {.name = "script_line_too_deep", .scene = kUi, .script = kDeepLine.c_str(), .file = "script.jsonl",
     .message = "line 1: nesting deeper than 256 levels"},
    {.name = "script_without_time", .scene = kUi, .script = R"({"key": "W"})", .file = "script.jsonl",
     .message = "line 1: \"t\" (seconds, 0 or more) is missing"},
    {.name = "script_negative_time", .scene = kUi, .script = R"({"t": -1, "key": "W"})", .file = "script.jsonl",
     .message = "line 1: \"t\" (seconds, 0 or more) is missing"},
    {.name = "script_not_an_object", .scene = kUi, .script = "[1]", .file = "script.jsonl",
     .message = "line 1: expected a JSON object"},
    {.name = "script_no_event", .scene = kUi, .script = R"({"t": 0})", .file = "script.jsonl",
     .message = "line 1: expected one of \"key\", \"touch\", \"mouse\", \"pointer\", \"call\""},
    {.name = "script_unknown_key_name", .scene = kUi, .script = R"({"t": 0, "key": "NotAKey"})", .file = "script.jsonl",
     .message = "line 1: unknown key \"NotAKey\""},
    {.name = "script_key_of_the_wrong_type", .scene = kUi, .script = R"({"t": 0, "key": 5})", .file = "script.jsonl",
     .message = "line 1: \"key\" is a string, got an integer"},
    {.name = "script_down_of_the_wrong_type", .scene = kUi, .script = R"({"t": 0, "key": "W", "down": "yes"})",
     .file = "script.jsonl", .message = "line 1: \"down\" is a bool, got a string"},
    {.name = "script_misspelt_field", .scene = kUi, .script = R"({"t": 0, "key": "W", "dwon": false})",
     .file = "script.jsonl", .message = "line 1: unknown key \"dwon\""},
    {.name = "script_bad_phase", .scene = kUi, .script = R"({"t": 0, "touch": 0, "phase": "up"})", .file = "script.jsonl",
     .message = "line 1: \"phase\" is began, moved, stationary, ended or canceled"},
    {.name = "script_finger_of_the_wrong_type", .scene = kUi, .script = R"({"t": 0, "touch": "a", "phase": "began"})",
     .file = "script.jsonl", .message = "line 1: \"touch\" is an integer, got a string"},
    {.name = "script_position_beyond_a_float", .scene = kUi,
     .script = R"({"t": 0, "touch": 0, "phase": "began", "x": 1e39})", .file = "script.jsonl",
     .message = "line 1: \"x\" is a number within float range, got 1e+39"},
    {.name = "script_mouse_button_out_of_range", .scene = kUi, .script = R"({"t": 0, "mouse": "down", "button": 7})",
     .file = "script.jsonl", .message = "line 1: \"button\" is an integer from 0 to 2, got 7"},
    {.name = "script_pointer_without_target", .scene = kUi, .script = R"({"t": 0, "pointer": "click"})",
     .file = "script.jsonl", .message = "line 1: a pointer event needs a \"target\" object path"},
    {.name = "script_call_without_class", .scene = kUi, .script = R"({"t": 0, "call": "/A"})", .file = "script.jsonl",
     .message = "line 1: a call needs \"class\" and \"op\""},
    {.name = "script_target_that_is_no_path", .scene = kUi,
     .script = R"({"t": 0, "call": "Canvas", "class": "ClickCounter", "op": "press"})", .file = "script.jsonl",
     .message = "line 1: \"call\" is an object path (\"/Canvas/Start\"), got \"Canvas\""},
    {.name = "script_unknown_class", .scene = kUi, .script = R"({"t": 0, "call": "/Canvas", "class": "Nope", "op": "x"})",
     .file = "script.jsonl", .message = "line 1: unknown class \"Nope\""},
    {.name = "script_unknown_operation", .scene = kUi,
     .script = R"({"t": 0, "call": "/Canvas/Counter", "class": "ClickCounter", "op": "nope"})", .file = "script.jsonl",
     .message = "line 1: ClickCounter has no operation \"nope\""},
    {.name = "script_string_to_an_int_operation", .scene = kUi,
     .script = R"({"t": 0, "call": "/Canvas/Counter", "class": "ClickCounter", "op": "add", "arg": "x"})",
     .file = "script.jsonl", .message = "line 1: ClickCounter.add takes an integer, got a string"},
    {.name = "script_pair_to_an_int_operation", .scene = kUi,
     .script = R"({"t": 0, "call": "/Canvas/Counter", "class": "ClickCounter", "op": "add", "arg": [1, 2]})",
     .file = "script.jsonl", .message = "line 1: ClickCounter.add takes an integer, got an array"},
    {.name = "script_bool_to_an_int_operation", .scene = kUi,
     .script = R"({"t": 0, "call": "/Canvas/Counter", "class": "ClickCounter", "op": "add", "arg": true})",
     .file = "script.jsonl", .message = "line 1: ClickCounter.add takes an integer, got a bool"},
    {.name = "script_fraction_to_an_int_operation", .scene = kUi,
     .script = R"({"t": 0, "call": "/Canvas/Counter", "class": "ClickCounter", "op": "add", "arg": 2.5})",
     .file = "script.jsonl", .message = "line 1: ClickCounter.add takes an integer, got a number"},
    {.name = "script_int_argument_beyond_an_int", .scene = kUi,
     .script = R"({"t": 0, "call": "/Canvas/Counter", "class": "ClickCounter", "op": "add", "arg": 1e12})",
     .file = "script.jsonl", .message = "line 1: ClickCounter.add takes a 32-bit integer, got 1000000000000.0"},
    {.name = "script_missing_argument", .scene = kUi,
     .script = R"({"t": 0, "call": "/Canvas/Counter", "class": "ClickCounter", "op": "add"})", .file = "script.jsonl",
     .message = "line 1: ClickCounter.add takes an integer (\"arg\" is missing)"},
    {.name = "script_argument_to_an_operation_without_one", .scene = kUi,
     .script = R"({"t": 0, "call": "/Canvas/Counter", "class": "ClickCounter", "op": "press", "arg": 1})",
     .file = "script.jsonl", .message = "line 1: ClickCounter.press takes no argument"},
    {.name = "script_float_argument_beyond_a_float", .scene = kUi,
     .script = R"({"t": 0, "call": "/Canvas/Slider", "class": "Slider", "op": "setValue", "arg": 1e39})",
     .file = "script.jsonl", .message = "line 1: Slider.setValue takes a number within float range, got 1e+39"},
    {.name = "script_number_to_a_pair_operation", .scene = kUi,
     .script = R"({"t": 0, "call": "/Canvas/Controls", "class": "UICanvasControllerInput", "op": "VirtualMoveInput", "arg": 3})",
     .file = "script.jsonl", .message = "line 1: UICanvasControllerInput.VirtualMoveInput takes [x, y], got an integer"},
    {.name = "script_number_to_a_bool_operation", .scene = kUi,
     .script = R"({"t": 0, "call": "/Canvas/Controls", "class": "UICanvasControllerInput", "op": "VirtualJumpInput", "arg": 1})",
     .file = "script.jsonl", .message = "line 1: UICanvasControllerInput.VirtualJumpInput takes a bool, got an integer"},
    {.name = "script_is_a_folder", .scene = kUi, .script = kFolder, .file = "script.jsonl",
     .message = "cannot read the input script (a folder, not a file)"},
    {.name = "script_is_a_pipe", .scene = kUi, .script = kFifo, .file = "script.jsonl",
     .message = "cannot read the input script (not a regular file)"},
    {.name = "script_is_missing", .scene = kUi, .script = kMissing, .file = "script.jsonl",
     .message = "cannot read the input script (no such file)"},
    // Scripts: what is checked when the line fires.
    {.name = "script_call_on_nothing", .scene = kUi,
     .script = R"({"t": 0.1, "call": "/Ghost", "class": "ClickCounter", "op": "press"})", .file = "script.jsonl",
     .message = "line 1: no object \"/Ghost\""},
    {.name = "script_call_on_an_object_without_the_class", .scene = kUi,
     .script = R"({"t": 0, "call": "/Canvas", "class": "ClickCounter", "op": "press"})", .file = "script.jsonl",
     .message = "line 1: \"/Canvas\" has no ClickCounter"},
    {.name = "script_click_on_nothing", .scene = kUi,
     .script = "{\"t\": 0, \"pointer\": \"click\", \"target\": \"/Canvas/Press\"}\n"
               "{\"t\": 0.2, \"call\": \"/Canvas/Counter\", \"class\": \"ClickCounter\", \"op\": \"add\", \"arg\": 2.0}\n"
               "{\"t\": 0.3, \"pointer\": \"click\", \"target\": \"/Canvas/Gone\"}\n",
     .file = "script.jsonl", .message = "line 3: no active element \"/Canvas/Gone\""},
    {.name = "script_press_on_a_hidden_element", .scene = kUi,
     .script = R"({"t": 0, "pointer": "down", "target": "/Canvas/Hidden"})", .file = "script.jsonl",
     .message = "line 1: no active element \"/Canvas/Hidden\""},
};

// An output stream does not create folders, so the parent comes first. The unnamed stream closes
// at the end of its statement, which leaves the file complete before the executable is started.
void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// Writes a file, or makes the folder or pipe the text stands for.
void place(const fs::path& path, const char* text) {
    // Done for the markers too, so with kMissing the folder is there and just the file is absent.
    fs::create_directories(path.parent_path());
    // These comparisons are between pointers, which is why the markers work as constants and not
    // as texts.
    if (text == kFolder) fs::create_directories(path);
    else if (text == kFifo) ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    else if (text != kMissing) write(path, text);
}

// '*' in the pattern matches any run of characters.
bool matches(std::string_view text, std::string_view pattern) {
    // Handles the first star and leaves any later ones to the recursion, so the depth of the calls
    // is at most the number of stars plus one.
    const size_t star = pattern.find('*');
    // Without a star the whole text has to be equal, which ties the pattern to the end of the
    // message.
    if (star == std::string_view::npos) return text == pattern;
    // A text shorter than the part before the star gives a shorter piece and fails here. Past this
    // line the text holds at least star characters, so the substr calls below stay in range.
    if (text.substr(0, star) != pattern.substr(0, star)) return false;
    const std::string_view rest = pattern.substr(star + 1);
    for (size_t i = star; i <= text.size(); ++i)
        if (matches(text.substr(i), rest)) return true;
    return false;
}

class MalformedInput : public ::testing::TestWithParam<BadRun> {};

// Builds a content folder of its own for the case, runs the executable on it and waits, then
// checks in turn how the process ended, that exactly one line of standard error names the folder,
// and that this line fits the row's pattern.
TEST_P(MalformedInput, ends_the_run_with_exit_code_1_and_one_message) {
    const BadRun& c = GetParam();
    const fs::path dir = fs::path(HS_BINARY_DIR) / "malformed" / c.name;
    // Cleared before the run and not after it, so the folder remains for a look at a failed case.
    // Leftovers would do harm: an old pipe makes mkfifo fail, and an old script would stand where
    // kMissing wants nothing.
    fs::remove_all(dir);
    write(dir / "scenes/build.json", c.build ? c.build : "[\"case\"]");
    place(dir / "scenes/case.json", c.scene);
    // The key is the name a scene uses in "template", and the file has to carry the same name for
    // the lookup to find it.
    for (const auto& [name, text] : templates()) write(dir / "templates" / (name + ".json"), text);
    const std::string script = (dir / "script.jsonl").string();
    if (c.script) place(script, c.script);

    // The frame limit ends the run even if the damage goes unnoticed, and that run then fails on
    // its exit code. It has to leave time for the script lines that fail when they fire, the
    // latest of them at 0.3 s; 30 frames at 60 a second are 0.5 s.
    std::vector<std::string> args = {HS_HOMESTEAD_EXE, "--headless", "--content", dir.string(),
                                     "--scene", c.sceneArg, "--frames", "30"};
    if (c.script) args.insert(args.end(), {"--input", script});
    // posix_spawn takes an array of writable char pointers closed by a null. They point into the
    // strings of args, so args must be complete before this loop: a later insert could move the
    // strings and leave the pointers dangling.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string out = (dir / "stdout").string(), err = (dir / "stderr").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input is empty, so the program cannot sit waiting for a terminal. The three
    // redirections happen in the child alone; the test keeps its own streams.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // Started directly and not through a shell, for two reasons: the arguments need no quoting,
    // and a crash arrives as a signal in the status, where a shell would turn it into an ordinary
    // exit code. The call returns the error number itself, so 0 means the process was started.
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // Blocks until the child ends, which also means that its stderr file is complete when it is
    // read below. A program that hung on a pipe would keep the test at this line.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);

    const std::string errors = readAll(err);
    // Comes before the exit code because WEXITSTATUS has a meaning only for a process that exited
    // by itself.
    ASSERT_FALSE(WIFSIGNALED(status)) << "signal " << WTERMSIG(status) << "\n" << errors;
    EXPECT_EQ(WEXITSTATUS(status), 1) << errors;
    // One message: one line names the case's files, and it says what the case expects.
    std::vector<std::string> naming;
    // Lines that do not mention the case's folder are left out of the count, so other output on
    // standard error does not fail a case; the same fault reported twice does.
    std::istringstream lines(errors);
    for (std::string line; std::getline(lines, line);)
        if (line.find(dir.string()) != std::string::npos) naming.push_back(line);
    // An ASSERT, since naming[0] is read below and an empty list has no such element.
    ASSERT_EQ(naming.size(), 1u) << errors;
    // For unknown_top_key this is the folder followed by scenes/case.json: unknown key "extra".
    const std::string want = (dir / c.file).string() + ": " + c.message;
    // Whatever the line has before the file name is skipped. find gives the first occurrence,
    // which matters for the build list row: its message names build.json a second time inside the
    // brackets, and the match has to start at the outer one.
    const size_t at = naming[0].find((dir / c.file).string() + ": ");
    ASSERT_NE(at, std::string::npos) << naming[0];
    // From the file name on, the line has to fit the pattern completely, so extra words at its end
    // fail the case unless the row closes with '*'.
    EXPECT_TRUE(matches(std::string_view(naming[0]).substr(at), want)) << naming[0] << "\nwanted: " << want;
}

// Naming the tests after the rows instead of their index lets one case be picked with a filter,
// and keeps the names of the others unchanged when a row is inserted.
INSTANTIATE_TEST_SUITE_P(Table, MalformedInput, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BadRun>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace hs::test
