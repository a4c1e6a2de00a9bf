#pragma once
// Names of parameterised test cases made from file names: GoogleTest takes letters, digits and
// underscores only.

#include <cctype>
#include <string>

inline std::string testNameOf(std::string name)
{
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}
