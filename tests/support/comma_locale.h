// Runs a test as on a German desktop: the GUI engine started with a numeric locale whose
// decimal point is "," (the engine hands the environment's locale to the C library, so
// printf would then write 2.5 as "2,5" and strtod read "1.5" as 1). An installed German or
// French locale is used when there is one; otherwise one is made with localedef in the
// test's own temporary folder. Everything is restored when the object goes.
#pragma once

#include <string>

class CommaDecimalLocale {
public:
    CommaDecimalLocale();
    ~CommaDecimalLocale();
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    // Whether the C library's decimal point is now ",".
    bool Active() const { return m_active; }
    // The locale in use, or why none could be had.
    const std::string& Description() const { return m_description; }

private:
    struct SavedVariable {
        const char* name;
        bool set;
        std::string value;
    };
    bool m_active = false;
    std::string m_description;
    std::string m_savedLocale;
    SavedVariable m_saved[4] = {{"LC_ALL", false, {}}, {"LC_NUMERIC", false, {}}, {"LANG", false, {}},
                                {"LOCPATH", false, {}}};
};
