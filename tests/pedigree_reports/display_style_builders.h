// Display styles built in a line for the pedigree tests: chosen options and option settings
// (position, label, always shown) as the style chooser writes them.
#pragma once

#include "values/styles/display_style.h"

#include <initializer_list>
#include <string>

namespace pedtest {

inline DisplayStyle StyleWith(std::initializer_list<int> bits)
{
    DisplayStyle style;
    for (int bit : bits)
        style.SetOption(bit);
    return style;
}

inline void AddSetting(DisplayStyle& style, int bit, int position, const char* label, bool always)
{
    DisplayStyleOptionSetting setting;
    setting.m_option = bit;
    setting.m_position = position;
    if (label) {
        setting.m_text = label;
        setting.m_switch1 = 1;
    }
    setting.m_switch2 = always ? 1 : 0;
    style.m_fields.Add(setting.ToText());
}

inline std::string S(const CString& text) { return text.GetString(); }

} // namespace pedtest
