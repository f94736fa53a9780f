#pragma once
// Names parameterised cases after themselves: a case's `name` field when it has one, otherwise
// its printed value, reduced to letters, digits and underscores. Without it a case is known by
// its index, and ctest would name it after a dump of its bytes, which changes from build to build.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace testsupport {

inline std::string TestNameOf(const std::string& text) {
    std::string out;
    bool gap = false;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            if (gap && !out.empty()) out += '_';
            out += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return out.empty() ? "_" : out;
}

struct CaseName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        if constexpr (requires { info.param.name; }) {
            return TestNameOf(std::string(info.param.name));
        } else {
            return TestNameOf(::testing::PrintToString(info.param));
        }
    }
};

}  // namespace testsupport
