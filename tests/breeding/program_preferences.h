// The preferences as a started program has them before the user changes any: the breeding
// tests read the inbreeding depth, the precision and the calculation method from them, so a
// test of the default depth sees the program's default depth, not an unset variable. Every
// value is put back when the test ends.
#pragma once

#include "ui/preferences/preferences.h"

#include <vector>

namespace breedingtest {

class ProgramPreferences {
public:
    ProgramPreferences()
    {
        int count = 0;
        const PreferenceInfo* table = GetPreferenceTable(&count);
        for (int i = 0; i < count; ++i) {
            Saved s;
            s.info = &table[i];
            switch (table[i].type) {
            case PrefType::Flag:
            case PrefType::Integer:
                s.number = *static_cast<int*>(table[i].variable);
                break;
            case PrefType::Colour:
                s.number = LONG(*static_cast<COLORREF*>(table[i].variable));
                break;
            case PrefType::Text:
            case PrefType::Format:
                s.text = *static_cast<CString*>(table[i].variable);
                break;
            }
            m_saved.push_back(s);
        }
        ResetPreferencesToDefaults();
    }
    ~ProgramPreferences()
    {
        for (const Saved& s : m_saved) {
            switch (s.info->type) {
            case PrefType::Flag:
            case PrefType::Integer:
                *static_cast<int*>(s.info->variable) = int(s.number);
                break;
            case PrefType::Colour:
                *static_cast<COLORREF*>(s.info->variable) = COLORREF(s.number);
                break;
            case PrefType::Text:
            case PrefType::Format:
                *static_cast<CString*>(s.info->variable) = s.text;
                break;
            }
        }
    }
    ProgramPreferences(const ProgramPreferences&) = delete;
    ProgramPreferences& operator=(const ProgramPreferences&) = delete;

private:
    struct Saved {
        const PreferenceInfo* info = nullptr;
        LONG number = 0;
        CString text;
    };
    std::vector<Saved> m_saved;
};

} // namespace breedingtest
