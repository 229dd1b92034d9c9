// The lines of a generated text, split at CR LF as the program writes them, every line
// kept with its trailing blanks.
#pragma once

#include "platform/base/cstring.h"

#include <string>
#include <vector>

namespace pedtest {

inline std::vector<std::string> CrLfLines(const CString& text)
{
    std::vector<std::string> lines;
    const std::string all = text.GetString();
    std::size_t start = 0;
    while (true) {
        const std::size_t end = all.find("\r\n", start);
        lines.push_back(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 2;
    }
    return lines;
}

} // namespace pedtest
