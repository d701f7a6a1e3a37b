/*
 * Checks how the system language is worked out from locale variables and how a fixed one can take
 * its place. Parsing a single value is checked apart from choosing the variable that supplies it.
 * ScopedEnv restores the variables afterwards, so the machine's own locale neither affects the
 * results nor gets lost.
 */
#include "platform/services/system_language.h"

#include <gtest/gtest.h>

#include "tests/platform/services/scoped_env.h"

namespace hs {
namespace {

TEST(SystemLanguage, a_locale_value_gives_the_whole_language_name) {
    // The code before the first _, ., @ or : is compared whole and without regard to case. "RU_ru"
    // is Russian, but "rue_UA" is not, and ":ru" has an empty code.
    const std::pair<const char*, const char*> cases[] = {
        {"ru_RU.UTF-8", "Russian"}, {"ru", "Russian"},      {"RU_ru", "Russian"},
        {"ru@latin", "Russian"},    {"ru:en", "Russian"},   {"en_US.UTF-8", "English"},
        {"en_GB:ru", "English"},    {"en", "English"},      {"de_DE.UTF-8", "Unknown"},
        {"C", "Unknown"},           {"C.UTF-8", "Unknown"}, {"POSIX", "Unknown"},
        {"rue_UA", "Unknown"},      {"", "Unknown"},        {":ru", "Unknown"},
    };
    for (const auto& [locale, name] : cases)
        EXPECT_EQ(languageNameOfLocale(locale), name) << locale;
}

TEST(SystemLanguage, the_first_non_empty_locale_variable_decides) {
    test::ScopedEnv all("LC_ALL"), messages("LC_MESSAGES"), lang("LANG"), language("LANGUAGE");
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* language;
        const char* name;
    };
    // The order is LC_ALL, LC_MESSAGES, LANG, LANGUAGE. An empty value is passed over like an
    // unset one, but "C" counts as a value: it decides and gives Unknown, although LC_MESSAGES
    // asks for Russian.
    const Case cases[] = {
        {"en_US.UTF-8", "ru_RU.UTF-8", "ru_RU.UTF-8", "ru", "English"},
        {"", "ru_RU.UTF-8", "en_US.UTF-8", "en", "Russian"},
        {nullptr, nullptr, "ru_UA.UTF-8", "en", "Russian"},
        {nullptr, nullptr, nullptr, "ru:en", "Russian"},
        {"C", "ru_RU.UTF-8", nullptr, nullptr, "Unknown"},
        {nullptr, nullptr, nullptr, nullptr, "Unknown"},
    };
    // Made once, before the variables are set, so name() has to read the environment at each call.
    EnvironmentLanguage env;
    for (const Case& c : cases) {
        all.set(c.all);
        messages.set(c.messages);
        lang.set(c.lang);
        language.set(c.language);
        EXPECT_EQ(env.name(), c.name)
            << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

TEST(SystemLanguage, a_test_can_put_its_own_language_in_place_of_the_environment) {
    test::ScopedEnv all("LC_ALL");
    all.set("en_US.UTF-8");
    FixedLanguage russian("Russian");
    setCurrentSystemLanguage(&russian);
    EXPECT_EQ(systemLanguageName(), "Russian");
    // Back to the environment, where LC_ALL was set above to make the answer certain.
    setCurrentSystemLanguage(nullptr);
    EXPECT_EQ(systemLanguageName(), "English");
}

}  // namespace
}  // namespace hs
