// The settings callback of the preferences: every key of the table in preferences.h with
// its default, between the variables and either the registry (no window) or one preference
// page's fields.
#pragma once

#include "platform/base/types.h"
#include "ui/preferences/preferences.h"

class CWnd;

// What a preference page offers the exchange: which group it edits and, by key, its member
// field of the key's type (int*, COLORREF* or CString*; null for a key the page lacks).
class CPreferencePageFields {
public:
    virtual ~CPreferencePageFields() = default;
    virtual PrefPage GetPreferencePage() const = 0;
    virtual void* GetPreferenceField(const char* key) = 0;
};

// TRUE when a page field changed a preference. A window that is not a preference page
// exchanges nothing; the registry-only keys move only without a window.
BOOL ExchangePreferences(CWnd* window, BOOL load);

// Connects the locale and program-folder defaults of the preferences to the value layer.
void InstallPreferenceDefaultSources(const char* programFolder);
