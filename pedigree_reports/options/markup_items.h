// Shared steps of the markup generators: filling an option's field prefix, and putting the
// items of the style's per-option settings first.
#pragma once

#include "values/styles/display_style.h"

#include <string>
#include <vector>

// The markup with every "%s" filled by the prefix and every "%%" read as "%", in one scan
// so that nothing the prefix brings is read again.
std::string FillFieldPrefix(const char* markup, const std::string& prefix);

// The items in the order of the style's setting list (for each setting that reads, the
// first item of its option not moved yet), then the rest in their order. Items carry the
// option's bit as `bit`.
template <typename Item> std::vector<Item> OrderBySettings(const std::vector<Item>& items, const DisplayStyle& style)
{
    std::vector<Item> ordered;
    std::vector<bool> moved(items.size(), false);
    DisplayStyleOptionSetting setting;
    for (int i = 0; i < style.m_fields.GetSize(); ++i) {
        if (!setting.FromText(style.m_fields[i]))
            continue;
        for (std::size_t k = 0; k < items.size(); ++k) {
            if (!moved[k] && items[k].bit == setting.m_option) {
                moved[k] = true;
                ordered.push_back(items[k]);
                break;
            }
        }
    }
    for (std::size_t k = 0; k < items.size(); ++k)
        if (!moved[k])
            ordered.push_back(items[k]);
    return ordered;
}
