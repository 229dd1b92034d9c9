/*
 * Puts a form letter and the base's string at the head of a settings list, and on reading tries
 * the accepted forms in turn until letter and item count both match.
 */
#include "merge/sources/source_strings.h"

#include "core/text/compact_list.h"

#include <algorithm>

CStringArray BeginSourceList(const char* letter, const CMergeDataSourceBase& source)
{
    CStringArray list;
    list.Add(letter);
    // The qualified call skips overrides, so a derived source building its string here does not
    // re-enter itself.
    list.Add(source.CMergeDataSourceBase::GetSettingsString());
    return list;
}

BOOL ReadSourceList(CMergeDataSourceBase& source, const char* text, CStringArray& list,
                    std::initializer_list<std::pair<const char*, int>> forms, CString* letter)
{
    int most = 0;
    for (const auto& form : forms)
        most = std::max(most, form.second);
    if (!DecodeStringList(text, list, most + 1))
        return FALSE;
    for (const auto& form : forms)
        if (list.GetSize() == form.second && list[0] == form.first) {
            if (letter)
                *letter = form.first;
            return source.CMergeDataSourceBase::SetFromSettingsString(list[1]);
        }
    return FALSE;
}
