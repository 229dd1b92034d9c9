/*
 * Keeps the list of settings callbacks and the changed flag, and supplies the setters and exchange
 * functions that callbacks are built from. A pass over all settings calls the callbacks without a
 * window, which leads the exchange functions to the registry. With a field they copy between field
 * and variable instead, and a save then goes through a setter that compares first and raises the
 * flag only for a real change of a persisted value. The callback list and the flag are plain
 * globals without locking.
 */
#include "ui/preferences/settings_exchange.h"

#include "core/storage/profile_storage.h"
#include "core/text/string_helpers.h"
#include "platform/files/registry.h"
#include "platform/windows/winapp.h"

namespace {
// Slots below g_nCallbacks are in use, and those below g_nLoaded have already had their load pass.
SettingsCallback g_callbacks[kMaxSettingsCallbacks];
int g_nCallbacks = 0;
int g_nLoaded = 0;
BOOL g_bSettingsChanged = FALSE;

// Ends a setter that has changed its variable. The answer is TRUE for unpersisted values too; only
// the flag depends on persisted.
BOOL Changed(BOOL persisted)
{
    if (persisted)
        g_bSettingsChanged = TRUE;
    return TRUE;
}

// Only ever stores TRUE, so one variable can collect the result of many exchanges. The caller may
// pass null if it does not need the answer.
void Report(BOOL* changed, BOOL didChange)
{
    if (didChange && changed)
        *changed = TRUE;
}
} // namespace

BOOL RegisterSettingsCallback(SettingsCallback callback)
{
    // A null callback is refused as well, so the passes can call the slots without a check.
    // Duplicates are accepted, and a callback registered twice has two slots.
    if (!callback || g_nCallbacks >= kMaxSettingsCallbacks)
        return FALSE;
    g_callbacks[g_nCallbacks++] = callback;
    return TRUE;
}

int GetSettingsCallbackCount() { return g_nCallbacks; }

void ExchangeAllSettings(BOOL load)
{
    if (load) {
        // A callback registered after a load pass is loaded by the next one; none twice.
        int registered = g_nCallbacks;
        // With five callbacks loaded and a sixth registered since, this calls index 5 alone. The
        // count is taken beforehand, so a callback registered during the pass waits for the next
        // one.
        for (int i = g_nLoaded; i < registered; ++i)
            g_callbacks[i](nullptr, TRUE);
        g_nLoaded = registered;
    } else {
        // One write of the settings file for all of them.
        VlRegistryBatch batch;
        for (int i = 0; i < g_nCallbacks; ++i)
            g_callbacks[i](nullptr, FALSE);
    }
}

void ResetSettingsCallbacks()
{
    // Setting both counts to zero is enough, as later registrations overwrite the slots. The
    // changed flag is not touched.
    g_nCallbacks = 0;
    g_nLoaded = 0;
}

BOOL AreSettingsChanged() { return g_bSettingsChanged; }
void SetSettingsChanged(BOOL changed) { g_bSettingsChanged = changed ? TRUE : FALSE; }

BOOL SetIntSetting(int* variable, int value, BOOL persisted)
{
    if (*variable == value)
        return FALSE;
    *variable = value;
    return Changed(persisted);
}

BOOL SetIntSetting(int* variable, INT_PTR value, BOOL persisted)
{
    // The value is narrowed to int before the comparison, so on 64-bit builds the upper half takes
    // no part in it.
    return SetIntSetting(variable, static_cast<int>(value), persisted);
}

BOOL SetIntSetting(COLORREF* variable, COLORREF value, BOOL persisted)
{
    if (*variable == value)
        return FALSE;
    *variable = value;
    return Changed(persisted);
}

BOOL SetStringSetting(CString* variable, const char* value, BOOL persisted)
{
    // Null counts as the empty string, so setting null on an empty variable is no change.
    if (!value)
        value = "";
    if (*variable == value)
        return FALSE;
    *variable = value;
    return Changed(persisted);
}

BOOL SetStringArraySetting(CStringArray* variable, const CStringArray& value, BOOL persisted)
{
    // An array set to itself leaves here, before the copy could have the same object as source and
    // target.
    if (variable == &value || !(*variable != value))
        return FALSE;
    CopyStringArray(*variable, value);
    return Changed(persisted);
}

// Keys are unique within a map, so equal counts plus a match in b for each pair of a prove
// equality without a second pass. For {x:1, y:2} and {x:1, z:2} the counts agree, but the lookup
// of y fails.
BOOL CompareStringMaps(const CMapStringToPtr& a, const CMapStringToPtr& b)
{
    if (a.GetCount() != b.GetCount())
        return FALSE;
    POSITION pos = a.GetStartPosition();
    while (pos) {
        CString key;
        void* value = nullptr;
        a.GetNextAssoc(pos, key, value);
        void* other = nullptr;
        if (!b.Lookup(key, other) || other != value)
            return FALSE;
    }
    return TRUE;
}

BOOL SetMapSetting(CMapStringToPtr* variable, const CMapStringToPtr& value, BOOL persisted)
{
    if (variable == &value || CompareStringMaps(*variable, value))
        return FALSE;
    CopyStringToPtrMap(*variable, value);
    return Changed(persisted);
}

void ExchangeIntSetting(BOOL* changed, BOOL load, const char* section, const char* key, int defaultValue,
                        int* variable, int* field)
{
    // The field side returns before the registry is reached, which is why a null key is acceptable
    // here: it marks a setting that is not persisted.
    if (field) {
        if (load)
            *field = *variable;
        else
            Report(changed, SetIntSetting(variable, *field, key != nullptr));
        return;
    }
    CWinApp* app = AfxGetApp();
    // Without an application object, loading gives the default and saving does nothing.
    if (load)
        *variable = app ? static_cast<int>(app->GetProfileInt(section, key, defaultValue)) : defaultValue;
    else if (app)
        app->WriteProfileInt(section, key, *variable);
}

void ExchangeIntTextSetting(BOOL* changed, BOOL load, const char* section, const char* key, int defaultValue,
                            int* variable, int* field)
{
    if (field) {
        if (load)
            *field = *variable;
        else
            Report(changed, SetIntSetting(variable, *field, key != nullptr));
        return;
    }
    // The casts keep negative numbers intact: -1 is written as "4294967295" and becomes -1 again
    // when read.
    if (load)
        *variable = static_cast<int>(GetProfileUIntText(section, key, static_cast<UINT>(defaultValue)));
    else
        WriteProfileUIntText(section, key, static_cast<UINT>(*variable));
}

void ExchangeIntTextSetting(BOOL* changed, BOOL load, const char* section, const char* key,
                            COLORREF defaultValue, COLORREF* variable, COLORREF* field)
{
    if (field) {
        if (load)
            *field = *variable;
        else
            Report(changed, SetIntSetting(variable, *field, key != nullptr));
        return;
    }
    if (load)
        *variable = GetProfileUIntText(section, key, defaultValue);
    else
        WriteProfileUIntText(section, key, *variable);
}

void ExchangeStringSetting(BOOL* changed, BOOL load, const char* section, const char* key,
                           const char* defaultValue, CString* variable, CString* field)
{
    if (field) {
        if (load)
            *field = *variable;
        else
            Report(changed, SetStringSetting(variable, *field, key != nullptr));
        return;
    }
    CWinApp* app = AfxGetApp();
    if (load)
        *variable = app ? app->GetProfileString(section, key, defaultValue ? defaultValue : "")
                        : CString(defaultValue ? defaultValue : "");
    else if (app)
        app->WriteProfileString(section, key, *variable);
}

void ExchangeStringArraySetting(BOOL* changed, BOOL load, const char* section, const char* key,
                                const CStringArray* defaultValue, CStringArray* variable, CStringArray* field,
                                int maxItems, SettingItemCodec encoder, SettingItemCodec decoder)
{
    // The codecs play no part here: variable and field both hold decoded items, and only the
    // registry holds encoded ones.
    if (field) {
        if (load)
            CopyStringArray(*field, *variable);
        else
            Report(changed, SetStringArraySetting(variable, *field, key != nullptr));
        return;
    }
    if (load) {
        CStringArray stored;
        // A missing value must give the default untouched by the decoder, so read without
        // one and tell the two apart by a marker default.
        CStringArray marker;
        marker.Add("\x01");
        GetProfileStringList(section, key, &marker, stored, maxItems);
        // A single item equal to the marker means that nothing was stored. The variable then takes
        // the default, or is emptied if the default is null.
        if (stored.GetSize() == 1 && stored[0] == "\x01") {
            if (defaultValue)
                CopyStringArray(*variable, *defaultValue);
            else
                variable->RemoveAll();
            return;
        }
        // Decoding works on the local list, so the variable receives finished items. Without a
        // decoder the items are taken as stored.
        if (decoder)
            for (INT_PTR i = 0; i < stored.GetSize(); ++i)
                stored[i] = decoder(stored[i]);
        CopyStringArray(*variable, stored);
    } else {
        if (!encoder) {
            WriteProfileStringList(section, key, *variable);
            return;
        }
        // The encoded items go into a separate list because the variable must stay readable for
        // the running program.
        CStringArray encoded;
        for (INT_PTR i = 0; i < variable->GetSize(); ++i)
            encoded.Add(encoder(variable->GetAt(i)));
        WriteProfileStringList(section, key, encoded);
    }
}

void ExchangeMapSetting(BOOL* changed, BOOL load, const char* section, const char* key,
                        const CMapStringToPtr* defaultValue, CMapStringToPtr* variable, CMapStringToPtr* field)
{
    if (field) {
        if (load)
            CopyStringToPtrMap(*field, *variable);
        else
            Report(changed, SetMapSetting(variable, *field, key != nullptr));
        return;
    }
    if (load)
        GetProfileIntMap(section, key, defaultValue, *variable);
    else
        WriteProfileIntMap(section, key, *variable);
}
