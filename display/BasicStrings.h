#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace drowsel {

// BASIC's LTRIM$(RTRIM$(text)): the text without the blanks around it.
inline std::string_view withoutSurroundingBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// BASIC's UCASE$: letters a to z in upper case, every other byte as it is.
inline std::string upperCased(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

} // namespace drowsel
