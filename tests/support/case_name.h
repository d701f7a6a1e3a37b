#pragma once
// Readable names for the cases of a parameterised table: the case as its operator<< writes it,
// made into a name the test runner accepts ("bar 0.5, y before 1.5" -> "bar_0_5_y_before_1_5").
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <string_view>

namespace hs::test {

/// Letters and digits stay; a minus before a digit reads "minus", a plus "plus"; every other run
/// of characters becomes one underscore.
inline std::string caseName(std::string_view text) {
    std::string name;
    auto gap = [&name] {
        if (!name.empty() && name.back() != '_') name += '_';
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool digitNext = i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]));
        if (std::isalnum(c)) {
            name += static_cast<char>(c);
        } else if (c == '-' && digitNext) {
            gap();
            name += "minus_";
        } else if (c == '+') {
            gap();
            name += "plus_";
        } else {
            gap();
        }
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name.empty() ? "case" : name;
}

/// The table's name generator: INSTANTIATE_TEST_SUITE_P(T, Suite, Values(...), CaseName()).
struct CaseName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        std::ostringstream s;
        s << info.param;
        return caseName(s.str());
    }
};

}  // namespace hs::test
