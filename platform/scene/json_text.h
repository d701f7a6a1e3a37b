#pragma once
// The engine's JSON text files (scenes, templates, the build list, asset tables, input scripts):
// read, parsed and their numbers taken the same guarded way everywhere, so that no file, however
// deep, large or damaged, can abort the game or overflow its stack.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/core/class_info.h"

namespace hs::jsontext {

using json = nlohmann::json;

/// Deeper nesting than any real file needs; deeper files are refused before anything is built.
inline constexpr int kMaxDepth = 256;

struct ParseError {
    size_t byte = 0;      // where in the text
    std::string problem;  // "not valid JSON", "a number too large", "nesting deeper than 256 levels"
    std::string detail;   // the parser's own words or the offending text; may be empty
};

/// Parses a whole JSON text; never throws.
bool parse(std::string_view text, json& out, ParseError& error);
/// "<problem> at line N (<detail>)", as file messages read.
std::string describe(const ParseError& error, std::string_view text);

/// Reads a regular file whole. Anything else (a directory, a device, a pipe) is refused without
/// being opened: `error` says why.
bool readFile(const std::string& path, std::string& out, std::string& error);

/// "a bool", "an integer", "a string" ... for messages.
std::string typeName(const json& v);

/// A number a float holds: finite and within float range.
bool toFloat(const json& v, float& out);
/// An integer within 32 bits; with `integralFloats`, a float with an integer value too (exactly).
bool toInt32(const json& v, int32_t& out, bool integralFloats = false);

/// How an operation's argument of this kind is named in messages ("an integer", "[x, y]").
const char* opArgName(OpArg::Kind kind);
/// Takes `v` as an operation argument of `kind`; an Object argument keeps its path in `out.s`
/// (null: empty). On a mismatch returns false with "takes <kind>, got <what>" in `problem`.
bool toOpArg(const json& v, OpArg::Kind kind, bool integralFloats, OpArg& out, std::string& problem);

}  // namespace hs::jsontext
