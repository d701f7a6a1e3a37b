/*
 * Opens web addresses by handing them to an external opener program. An address is checked first,
 * then passed to a spawned child whose process id is kept in running_. Finished children are
 * collected at the next openUrl or at destruction, and waitForOpeners blocks until they have all
 * ended.
 */
#include "platform/services/browser.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/services/log.h"

extern char** environ;

namespace hs {
namespace {

Browser* g_current = nullptr;

// Only `s` is folded to lower case, so `prefix` must already be lower case.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Control characters are shown as \xNN so that a hostile address cannot forge log lines.
std::string printable(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f)
            out += fmt::format("\\x{:02x}", u);
        else
            out += c;
    }
    return out;
}

}  // namespace

bool isOpenableUrl(std::string_view url) {
    size_t rest;
    if (startsWithNoCase(url, "https://"))
        rest = 8;
    else if (startsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    if (url.size() == rest || url[rest] == '/') return false;  // no host
    for (const char c : url) {
        // Without the unsigned cast, UTF-8 bytes could be negative where char is signed and count
        // as control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return false;
    }
    return true;
}

LocalBrowser::~LocalBrowser() {
    reapFinished();
}

bool LocalBrowser::openUrl(std::string_view url) {
    reapFinished();
    if (!isOpenableUrl(url)) {
        log::warn(
            "browser: refused to open '{}': only http:// and https:// addresses without "
            "control characters are opened",
            printable(url));
        return false;
    }
    // A string_view need not end in a null character, which argv entries require, hence the copy.
    const std::string address(url);
    // The address is one argument of the opener: no shell ever sees it.
    char* argv[] = {program_.data(), const_cast<char*>(address.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program_.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (rc != 0) {
        log::error("browser: cannot start {} for '{}' ({})", program_, url, std::strerror(rc));
        return false;
    }
    running_.push_back(pid);
    return true;
}

void LocalBrowser::reapFinished() {
    // The opener returns quickly once the browser has it; reaping later keeps the frame from
    // waiting on it and leaves no zombies behind.
    for (size_t i = 0; i < running_.size();) {
        // Zero means still running; a process id or an error both drop the entry.
        if (waitpid(running_[i], nullptr, WNOHANG) != 0) {
            // The last entry fills the gap and i stays put, so the moved one is checked next: [A,
            // B, C] with A finished becomes [C, B].
            running_[i] = running_.back();
            running_.pop_back();
        } else {
            ++i;
        }
    }
}

void LocalBrowser::waitForOpeners() {
    // A signal can interrupt the wait, so EINTR retries; other errors move on to the next child.
    for (const pid_t pid : running_)
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    running_.clear();
}

Browser& browser() {
    if (g_current) return *g_current;
    static LocalBrowser local;
    return local;
}

void setCurrentBrowser(Browser* b) {
    g_current = b;
}

}  // namespace hs
