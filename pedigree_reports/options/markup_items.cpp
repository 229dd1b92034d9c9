/*
 * Expands option markup in a single left-to-right pass, taking null as empty and copying an
 * unpaired % unchanged.
 */
#include "pedigree_reports/options/markup_items.h"

std::string FillFieldPrefix(const char* markup, const std::string& prefix)
{
    std::string out;
    for (const char* p = markup ? markup : ""; *p; ++p) {
        if (p[0] == '%' && (p[1] == 's' || p[1] == '%')) {
            out += p[1] == 's' ? prefix : std::string("%");
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}
