// Every setting kept in the registry lives in a process-wide variable. A settings callback
// moves one group of settings between their variables and either the registry (no window)
// or the fields of a settings dialog or page (a window), so each group's keys and defaults
// are written down once. A process-wide flag records that a persisted setting changed since
// the settings were last written; the main frame writes them all at exit when it is set.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/collections/containers.h"

class CWnd;

// (window or page, load flag) -> TRUE when a window field changed a setting.
typedef BOOL (*SettingsCallback)(CWnd* window, BOOL load);

constexpr int kMaxSettingsCallbacks = 43;

// Appends a callback; FALSE (nothing registered) when all slots are taken.
BOOL RegisterSettingsCallback(SettingsCallback callback);
int GetSettingsCallbackCount();
// Load: the callbacks not loaded yet, in registration order, with (no window, TRUE).
// Save: every callback with (no window, FALSE).
void ExchangeAllSettings(BOOL load);
// Forgets every callback; for tests and the end of the run.
void ResetSettingsCallbacks();

// The changed flag.
BOOL AreSettingsChanged();
void SetSettingsChanged(BOOL changed = TRUE);

// Value setters: TRUE when the variable changed; a change of a persisted value sets the
// changed flag.
BOOL SetIntSetting(int* variable, int value, BOOL persisted);
BOOL SetIntSetting(int* variable, INT_PTR value, BOOL persisted);
BOOL SetIntSetting(COLORREF* variable, COLORREF value, BOOL persisted);
BOOL SetStringSetting(CString* variable, const char* value, BOOL persisted);
BOOL SetStringArraySetting(CStringArray* variable, const CStringArray& value, BOOL persisted);
BOOL SetMapSetting(CMapStringToPtr* variable, const CMapStringToPtr& value, BOOL persisted);

// Two name-to-integer maps hold the same pairs.
BOOL CompareStringMaps(const CMapStringToPtr& a, const CMapStringToPtr& b);

// Item codec of string arrays kept in one setting.
typedef CString (*SettingItemCodec)(const char* item);

// Exchange functions. Directions:
//   no field, load:  variable <- registry (the default when missing or unusable)
//   no field, save:  registry <- variable
//   field, load:     field <- variable
//   field, save:     variable <- field through the setter (persisted when a key is given);
//                    a change stores 1 in *changed (never 0).
void ExchangeIntSetting(BOOL* changed, BOOL load, const char* section, const char* key, int defaultValue,
                        int* variable, int* field);
// The number is kept as unsigned decimal text (colours: 0xFF000000 is "4278190080").
void ExchangeIntTextSetting(BOOL* changed, BOOL load, const char* section, const char* key, int defaultValue,
                            int* variable, int* field);
void ExchangeIntTextSetting(BOOL* changed, BOOL load, const char* section, const char* key,
                            COLORREF defaultValue, COLORREF* variable, COLORREF* field);
void ExchangeStringSetting(BOOL* changed, BOOL load, const char* section, const char* key,
                           const char* defaultValue, CString* variable, CString* field);
// Loading reads at most maxItems items, the most the setting holds.
void ExchangeStringArraySetting(BOOL* changed, BOOL load, const char* section, const char* key,
                                const CStringArray* defaultValue, CStringArray* variable, CStringArray* field,
                                int maxItems, SettingItemCodec encoder = nullptr, SettingItemCodec decoder = nullptr);
void ExchangeMapSetting(BOOL* changed, BOOL load, const char* section, const char* key,
                        const CMapStringToPtr* defaultValue, CMapStringToPtr* variable, CMapStringToPtr* field);
