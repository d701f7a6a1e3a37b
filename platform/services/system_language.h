#pragma once
// The language of the device, as a whole English language name ("Russian", "English").
#include <string>
#include <string_view>
#include <utility>

namespace hs {

class SystemLanguage {
  public:
    virtual ~SystemLanguage() = default;
    /// "Russian", "English", or "Unknown" for any other or no language.
    virtual std::string name() const = 0;
};

/// Reads the environment: the first non-empty of LC_ALL, LC_MESSAGES, LANG and LANGUAGE.
class EnvironmentLanguage final : public SystemLanguage {
  public:
    std::string name() const override;
};

/// Always answers the name it was given; for tests.
class FixedLanguage final : public SystemLanguage {
  public:
    explicit FixedLanguage(std::string name) : name_(std::move(name)) {}
    std::string name() const override { return name_; }

  private:
    std::string name_;
};

/// The language name of a locale value such as "ru_RU.UTF-8" or a LANGUAGE list "en_GB:ru".
std::string languageNameOfLocale(std::string_view locale);

/// The current source: the one set last, else an EnvironmentLanguage.
SystemLanguage& systemLanguage();
/// Makes `language` the current source (not owned); nullptr goes back to the environment.
void setCurrentSystemLanguage(SystemLanguage* language);
/// Shorthand for systemLanguage().name().
inline std::string systemLanguageName() {
    return systemLanguage().name();
}

}  // namespace hs
