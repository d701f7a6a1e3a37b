#include "platform/services/system_language.h"

#include <cstdlib>

namespace hs {
namespace {

SystemLanguage* g_current = nullptr;

struct Known {
    std::string_view code;
    const char* name;
};
// Only the languages the game has text for need their own names.
constexpr Known kKnown[] = {{"ru", "Russian"}, {"en", "English"}};

}  // namespace

std::string languageNameOfLocale(std::string_view locale) {
    // A LANGUAGE list names its preferred language first.
    locale = locale.substr(0, locale.find(':'));
    // The language code runs up to the territory, codeset or modifier.
    const std::string_view code = locale.substr(0, locale.find_first_of("_.@-"));
    for (const Known& k : kKnown)
        if (code.size() == k.code.size() && (code[0] | 0x20) == k.code[0] &&
            (code[1] | 0x20) == k.code[1])
            return k.name;
    return "Unknown";
}

std::string EnvironmentLanguage::name() const {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
        const char* value = std::getenv(var);
        if (value && *value) return languageNameOfLocale(value);
    }
    return "Unknown";
}

SystemLanguage& systemLanguage() {
    if (g_current) return *g_current;
    static EnvironmentLanguage environment;
    return environment;
}

void setCurrentSystemLanguage(SystemLanguage* language) {
    g_current = language;
}

}  // namespace hs
