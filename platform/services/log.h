#pragma once
// The engine's debug log: levelled lines, never shown to the player. Tests can capture them.
#include <spdlog/fmt/fmt.h>

#include <string>
#include <string_view>
#include <vector>

namespace hs::log {

enum class Level { Debug, Info, Warning, Error };

void write(Level level, std::string_view line);

template <class... A>
void debug(fmt::format_string<A...> f, A&&... a) { write(Level::Debug, fmt::format(f, std::forward<A>(a)...)); }
template <class... A>
void info(fmt::format_string<A...> f, A&&... a) { write(Level::Info, fmt::format(f, std::forward<A>(a)...)); }
template <class... A>
void warn(fmt::format_string<A...> f, A&&... a) { write(Level::Warning, fmt::format(f, std::forward<A>(a)...)); }
template <class... A>
void error(fmt::format_string<A...> f, A&&... a) { write(Level::Error, fmt::format(f, std::forward<A>(a)...)); }

/// Keeps every line written while it lives (innermost capture wins), for tests.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view part) const;

private:
    friend void write(Level, std::string_view);
    std::vector<std::string> lines_;
    Capture* outer_ = nullptr;
};

/// Lines below this level are dropped (default Info; HS_LOG=debug turns on debug lines).
void setLevel(Level level);

}  // namespace hs::log
