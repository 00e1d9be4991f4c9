#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <type_traits>

// Names the cases of a parameterised suite, as the last argument of
// INSTANTIATE_TEST_SUITE_P: each case by its text field `name`, or by the one
// given (CaseName<&Spoil::Name>()). What a test name may not hold becomes
// '_', so a case may be named in words.
//
// A type of its own rather than a lambda: the macro's function names its
// parameter `info`, and a lambda's parameter of that name would shadow it.
template <auto kField = nullptr>
struct CaseName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& test) const
    {
        std::string name;
        if constexpr (std::is_null_pointer_v<decltype(kField)>)
            name = test.param.name;
        else
            name = test.param.*kField;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    }
};
