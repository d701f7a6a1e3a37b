#pragma once
// Opening a web address in the user's browser.
#include <sys/types.h>
#include <string>
#include <string_view>

#include <utility>
#include <vector>

namespace hs {

class Browser {
  public:
    virtual ~Browser() = default;
    /// Asks for `url` to be shown; false when it was refused or could not be handed over.
    virtual bool openUrl(std::string_view url) = 0;
};

/// Whether `url` is an http:// or https:// address with a host part and no control characters.
bool isOpenableUrl(std::string_view url);

/// Hands the address to the desktop's opener (xdg-open) as one argument, never through a shell.
class LocalBrowser final : public Browser {
  public:
    /// `program` is looked up in PATH unless it holds a slash; tests pass a script of their own.
    explicit LocalBrowser(std::string program = "xdg-open") : program_(std::move(program)) {}
    ~LocalBrowser() override;
    LocalBrowser(const LocalBrowser&) = delete;
    LocalBrowser& operator=(const LocalBrowser&) = delete;

    bool openUrl(std::string_view url) override;
    /// Waits for every opener started so far to finish; for tests and shutdown.
    void waitForOpeners();

  private:
    void reapFinished();

    std::string program_;
    std::vector<pid_t> running_;
};

/// Keeps every address it is asked to open; for tests.
class RecordingBrowser final : public Browser {
  public:
    bool openUrl(std::string_view url) override {
        urls.emplace_back(url);
        return accept;
    }

    std::vector<std::string> urls;
    bool accept = true;  // what openUrl answers
};

/// The current browser: the one set last, else a process-wide LocalBrowser.
Browser& browser();
/// Makes `b` the current browser (not owned); nullptr goes back to the local one.
void setCurrentBrowser(Browser* b);

}  // namespace hs
