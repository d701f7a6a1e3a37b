#include "platform/services/log.h"

#include <spdlog/spdlog.h>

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
    switch (level) {
        case Level::Debug: spdlog::debug("{}", line); break;
        case Level::Info: spdlog::info("{}", line); break;
        case Level::Warning: spdlog::warn("{}", line); break;
        case Level::Error: spdlog::error("{}", line); break;
    }
}

Capture::Capture() : outer_(g_capture) { g_capture = this; }
Capture::~Capture() { g_capture = outer_; }

bool Capture::contains(std::string_view part) const {
    for (const auto& l : lines_)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace hs::log
