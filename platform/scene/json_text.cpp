/*
 * Parses JSON text under a nesting limit and converts single values into the engine's types, with
 * failures described in words for the user. parse feeds the library's event parser into
 * DepthLimitedBuilder, which builds the tree and records the first problem; describe then turns
 * the stored byte offset into a line number. toOpArg relies on the narrower conversions below it
 * in scope, toFloat and toInt32, which refuse a value rather than clamp it.
 */
#include "platform/scene/json_text.h"

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/scene/file_access.h"

namespace hs::jsontext {

namespace {

// The library's own tree builder, with every container counted on the way in: a file nested
// deeper than kMaxDepth stops the parse before the tree below that depth exists.
class DepthLimitedBuilder {
public:
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    // The false stops the tree builder from throwing on parse errors; they are recorded in
    // parse_error instead. The root must outlive this object, which fills it in place.
    explicit DepthLimitedBuilder(json& root) : dom_(root, false) {}

    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) { return dom_.number_float(v, s); }
    bool string(string_t& v) { return dom_.string(v); }
    bool binary(binary_t& v) { return dom_.binary(v); }
    bool key(string_t& v) { return dom_.key(v); }
    // The depth is checked first, so a container over the limit is never created; returning false
    // makes the parser stop.
    bool start_object(std::size_t n) { return enter() && dom_.start_object(n); }
    bool start_array(std::size_t n) { return enter() && dom_.start_array(n); }
    bool end_object() {
        --depth_;
        return dom_.end_object();
    }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& ex) {
        failed_ = true;
        // The library counts the characters read so far, so one less is the index of the last one
        // read; 0 stays 0 to avoid wrapping round.
        error_.byte = position > 0 ? position - 1 : 0;
        if (ex.id == 406) {  // a number beyond a double's range
            error_.problem = "a number too large";
            error_.detail = token;
        } else {
            error_.problem = "not valid JSON";
            error_.detail = ex.what();
        }
        return false;
    }

    bool tooDeep() const { return tooDeep_; }
    bool failed() const { return failed_; }
    const ParseError& error() const { return error_; }

private:
    bool enter() {
        // A depth equal to kMaxDepth is still accepted; the next level down is refused.
        if (++depth_ <= kMaxDepth) return true;
        tooDeep_ = true;
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    int depth_ = 0;
    bool tooDeep_ = false;
    bool failed_ = false;
    ParseError error_;
};

// Where the nesting first goes past kMaxDepth (only looked for once a parse has stopped there).
size_t depthExceededAt(std::string_view text) {
    // Repeats the count on the raw text, because the container events carry no position. Brackets
    // inside strings must not count, hence the inString flag.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so the quote in \" does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

}  // namespace

bool parse(std::string_view text, json& out, ParseError& error) {
    // Built in a local and moved out at the end, so a failed parse leaves out as it was.
    json root;
    DepthLimitedBuilder builder(root);
    bool ok = false;
    try {
        ok = json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const json::exception& e) {
        error = {0, "not valid JSON", e.what()};
        return false;
    }
    // Checked before the general failure: a stop for depth also makes sax_parse return false, but
    // without a call to parse_error.
    if (builder.tooDeep()) {
        error = {depthExceededAt(text), "nesting deeper than " + std::to_string(kMaxDepth) + " levels", ""};
        return false;
    }
    if (!ok || builder.failed()) {
        error = builder.failed() ? builder.error() : ParseError{0, "not valid JSON", ""};
        return false;
    }
    out = std::move(root);
    return true;
}

std::string describe(const ParseError& error, std::string_view text) {
    size_t line = 1;
    for (size_t i = 0; i < error.byte && i < text.size(); ++i)
        if (text[i] == '\n') ++line;
    std::string m = error.problem + " at line " + std::to_string(line);
    if (!error.detail.empty()) m += " (" + error.detail + ")";
    return m;
}

bool readFile(const std::string& path, std::string& out, std::string& error) {
    return files::readWhole(path, out, error);
}

std::string typeName(const json& v) {
    switch (v.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a bool";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "an integer";
        case json::value_t::number_float: return "a number";
        case json::value_t::string: return "a string";
        case json::value_t::array: return "an array";
        case json::value_t::object: return "an object";
        default: return "something else";
    }
}

bool toFloat(const json& v, float& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // The range is checked before the cast, since converting a double beyond float's range is
    // undefined: 1e39 is refused and out stays untouched. Integers are accepted as well.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) return false;
    out = static_cast<float>(d);
    return true;
}

bool toInt32(const json& v, int32_t& out, bool integralFloats) {
    // Unsigned comes first because is_number_integer is true for unsigned values too, and a huge
    // one read as signed could turn negative and pass the range test.
    if (v.is_number_unsigned()) {
        const auto u = v.get<json::number_unsigned_t>();
        if (u > static_cast<json::number_unsigned_t>(INT32_MAX)) return false;
        out = static_cast<int32_t>(u);
        return true;
    }
    if (v.is_number_integer()) {
        const auto i = v.get<json::number_integer_t>();
        if (i < INT32_MIN || i > INT32_MAX) return false;
        out = static_cast<int32_t>(i);
        return true;
    }
    if (integralFloats && v.is_number_float()) {
        const double d = v.get<double>();
        // The range test precedes the cast and, being negated, refuses NaN. 3.0 gives 3, while 3.5
        // is refused.
        if (!(d >= INT32_MIN && d <= INT32_MAX) || std::trunc(d) != d) return false;
        out = static_cast<int32_t>(d);
        return true;
    }
    return false;
}

const char* opArgName(OpArg::Kind kind) {
    switch (kind) {
        case OpArg::Kind::None: return "no argument";
        case OpArg::Kind::Bool: return "a bool";
        case OpArg::Kind::Int: return "an integer";
        case OpArg::Kind::Float: return "a number";
        case OpArg::Kind::String: return "a string";
        case OpArg::Kind::Vec2: return "[x, y]";
        case OpArg::Kind::Object: return "an object path";
    }
    return "?";
}

bool toOpArg(const json& v, OpArg::Kind kind, bool integralFloats, OpArg& out, std::string& problem) {
    // Starts from a fresh argument, so nothing from an earlier use of out is left in the members
    // this kind does not set.
    out = OpArg{};
    out.kind = kind;
    bool ok = false;
    std::string got = typeName(v);
    switch (kind) {
        // ok stays false, so a value given where none is taken is refused, even null.
        case OpArg::Kind::None: break;
        case OpArg::Kind::Bool:
            ok = v.is_boolean();
            if (ok) out.b = v.get<bool>();
            break;
        case OpArg::Kind::Int:
            ok = toInt32(v, out.i, integralFloats);
            // Separates a whole number that does not fit from a wrong type: 3000000000 is reported
            // with its value, while a string falls through to the general message at the end.
            if (!ok && (v.is_number_integer() || (integralFloats && v.is_number_float() &&
                                                  std::trunc(v.get<double>()) == v.get<double>()))) {
                problem = std::string("takes a 32-bit integer, got ") + v.dump();
                return false;
            }
            // The integer is mirrored as a float, so f is filled for this kind too; large values
            // may be rounded.
            out.f = static_cast<float>(out.i);
            break;
        case OpArg::Kind::Float:
            ok = toFloat(v, out.f);
            if (!ok && v.is_number()) {
                problem = "takes a number within float range, got " + v.dump();
                return false;
            }
            break;
        case OpArg::Kind::String:
            ok = v.is_string();
            if (ok) out.s = v.get<std::string>();
            break;
        case OpArg::Kind::Vec2: {
            float x = 0.0f, y = 0.0f;
            // The size is tested before the elements are read, and the && chain stops at the first
            // failure, so a short array is never indexed.
            ok = v.is_array() && v.size() == 2 && toFloat(v[0], x) && toFloat(v[1], y);
            out.v = Vec2(x, y);
            break;
        }
        case OpArg::Kind::Object:
            // null is accepted as an object reference and leaves s at its default.
            ok = v.is_string() || v.is_null();
            if (v.is_string()) out.s = v.get<std::string>();
            break;
    }
    if (!ok) problem = std::string("takes ") + opArgName(kind) + ", got " + got;
    return ok;
}

}  // namespace hs::jsontext
