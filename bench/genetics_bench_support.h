// What the genetics benchmarks share: a configuration text made the current one.
#pragma once

#include "genetics/config/genetics_loader.h"
#include "genetics/rules/current_genetics.h"
#include "genetics/rules/genetics_configuration.h"

#include <memory>
#include <string>
#include <vector>

namespace benchsupport {

// The error of reading the text, empty when it is now the current configuration.
inline std::string MakeGeneticsConfigurationCurrent(const std::string& text)
{
    auto configuration = std::make_unique<CGeneticsConfiguration>();
    CStringArray lines;
    SplitGeneticsTextLines(text.data(), text.size(), lines);
    std::vector<int> numbers;
    for (int i = 0; i < lines.GetSize(); ++i)
        numbers.push_back(i + 1);
    const CString parsed = ParseGeneticsConfiguration(*configuration, lines, numbers, FALSE);
    if (!parsed.IsEmpty())
        return parsed.GetString();
    SetCurrentGeneticsConfiguration(configuration.release());
    return std::string();
}

} // namespace benchsupport
