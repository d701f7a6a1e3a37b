#include "platform/services/log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace hs::log {
namespace {
Capture* g_capture = nullptr;
Level g_level = [] {
    const char* env = std::getenv("HS_LOG");
    return env && std::strcmp(env, "debug") == 0 ? Level::Debug : Level::Info;
}();
}  // namespace

void setLevel(Level level) { g_level = level; }

void write(Level level, std::string_view line) {
    if (g_capture) {
        g_capture->lines_.emplace_back(line);
        return;
    }
    if (level < g_level) return;
    // Standard error only, one line per message: a message with line breaks in it is still one
    // line, so a reader can count messages by lines and tell them apart from the game's output.
    static constexpr const char* kNames[] = {"debug", "info", "warning", "error"};
    std::string out;
    out.reserve(line.size() + 12);
    out += '[';
    out += kNames[static_cast<int>(level)];
    out += "] ";
    for (char ch : line) out += (ch == '\n' || ch == '\r') ? ' ' : ch;
    out += '\n';
    std::fwrite(out.data(), 1, out.size(), stderr);
}

Capture::Capture() : outer_(g_capture) { g_capture = this; }
Capture::~Capture() { g_capture = outer_; }

bool Capture::contains(std::string_view part) const {
    for (const auto& l : lines_)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace hs::log
