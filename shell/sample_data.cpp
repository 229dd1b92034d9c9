#include "shell/sample_data.h"

#include "core/text/value_text.h"
#include "values/terms_service.h"

void AddSampleValues(CNamedStringMap& map, const SampleValue* pairs, int count)
{
    for (int i = 0; i < count; ++i) {
        CString value;
        ExpandTerms(pairs[i].value ? pairs[i].value : "", value, nullptr, nullptr, '!', '!', nullptr);
        map.SetAt(pairs[i].key, value);
    }
}

void AddSampleYears(CNamedStringMap& map, int currentYear)
{
    for (int back = 1; back <= 4; ++back)
        map.SetAt(CString("Y") + IntToText(back), IntToTextPadded(currentYear - back, 4));
}

CString SampleEntriesNote(const CStringArray& addedNames)
{
    const int n = static_cast<int>(addedNames.GetSize());
    if (n == 0)
        return CString();
    CString text = "NOTE: ~AppName~ just added the following ";
    text += n == 1 ? "~breed~/~animaltitle~" : "~breeds~/~animaltitles~";
    text += " to the standard ~breed~/~animaltitle~ lists - purely for the purpose of the sample data:\n\n";
    for (int i = 0; i < n; ++i)
        text += addedNames[i] + "\n";
    text += "\nOnce you're finished with the sample data you can remove ";
    text += n == 1 ? "this entry" : "these entries";
    text += " if you like - use the Configure menu.";
    CString expanded;
    ExpandTerms(text, expanded);
    return expanded;
}
