// The choices that belong to one database file but are not stored in it: per register
// the active index, the detail page and forms shown, the options last used for exports,
// reports, text form printing and text imports, the form designer's zoom, the recently
// printed forms, the remembered position in every index, and the database-wide choice of
// inconsistency checks. They live in the registry under "\DocSettings\" and a key named
// after the database's file name (lower case), so the same database finds them again.
//
// The file name becomes one opaque key component: "%", "\", "/", control characters and a
// leading "." are written as "%" and two hex digits, so no path separator and no ".."
// ever reaches the registry path.
#pragma once

#include "controls/recent_list.h"
#include "platform/base/cstring.h"
#include "platform/base/object.h"
#include "platform/collections/containers.h"

#include <vector>

class CRegistryKey;

// Index positions: "<register>_<index name>" to a record number; keys compare byte for byte.
class CIndexPositionMap : public CVlStringKeyMap<DWORD, DWORD> {
public:
    CIndexPositionMap() : CVlStringKeyMap(10) { }
};

class CDocSettings : public CObject {
    DECLARE_DYNAMIC(CDocSettings)
public:
    static constexpr int kFormKinds = 3;
    static constexpr DWORD kNoRecord = 0x100000;
    // Zoom of a register with no entry, and the value a growing list fills in.
    static constexpr int kDefaultZoom = 20;
    static constexpr int kFillZoom = 18;
    // The most registers a document has (the main database has nine): the per-register
    // lists are read up to this many entries.
    static constexpr int kMaxRegisters = 9;
    // The most index positions kept, a few hundred indexes per register; positions beyond
    // are forgotten when the settings are read.
    static constexpr int kMaxIndexPositions = 4096;

    CDocSettings();
    ~CDocSettings() override;
    CDocSettings(const CDocSettings&) = delete;
    CDocSettings& operator=(const CDocSettings&) = delete;

    // Empties every member.
    virtual void Reset();
    // Loads (loading TRUE) or saves every value through the open key.
    virtual void Exchange(CRegistryKey& key, BOOL loading);
    // Opens the settings key of the database at path (created when absent) and runs
    // Exchange on it. A null or empty path or file name, or a key that does not open,
    // does nothing.
    void LoadSave(const char* path, BOOL loading);

    // "\DocSettings\" and the encoded, lower-case file name of path; empty when the path
    // has no file name.
    static CString GetSettingsKeyName(const char* path);

    // --- Per register (position = the register's position in its document).
    CString GetIndexName(int position) const;
    void SetIndexName(int position, const char* name);
    // 0, 1 or 2; a stored value outside that range gives 0.
    int GetDataView(int position) const;
    void SetDataView(int position, int page);
    CString GetFormName(int position, int kind) const;
    void SetFormName(int position, int kind, const char* name);
    CString GetFormSavedAs(int position, int kind) const;
    void SetFormSavedAs(int position, int kind, const char* name);
    CString GetExportData(int position) const;
    void SetExportData(int position, const char* text);
    CString GetReportData(int position) const;
    void SetReportData(int position, const char* text);
    CString GetTextFormPrintData(int position) const;
    void SetTextFormPrintData(int position, const char* text);
    CString GetImportTextData(int position) const;
    void SetImportTextData(int position, const char* text);
    int GetZoom(int position) const;
    void SetZoom(int position, int zoom);
    // The list of the position, grown with empty recent lists when needed; null for a
    // negative position.
    CRecentList* GetDocFormPrintList(int position);
    void SetDocFormPrintList(int position, const CRecentList& list);
    CRecentList* GetTextFormPrintList(int position);
    void SetTextFormPrintList(int position, const CRecentList& list);

    // The record last current in an index: 0x100000 when none was stored. Only record
    // numbers 0 to 0xFFFFF (and 0x100000) are ever kept.
    DWORD GetIndexPosition(int position, const char* indexName) const;
    void SetIndexPosition(int position, const char* indexName, DWORD record);

    // The exchange steps: loading an absent value (or one that does not decode) gives
    // the default; saving writes the member.
    static void ExchangeInt(CRegistryKey& key, BOOL loading, const char* name, int& value, int defaultValue);
    static void ExchangeDword(CRegistryKey& key, BOOL loading, const char* name, DWORD& value, DWORD defaultValue);
    static void ExchangeString(CRegistryKey& key, BOOL loading, const char* name, CString& value,
                               const char* defaultValue);
    // Loading reads at most maxItems entries (the first ones of a longer list).
    static void ExchangeStringList(CRegistryKey& key, BOOL loading, const char* name, CStringArray& list,
                                   int maxItems);
    static void ExchangeIntList(CRegistryKey& key, BOOL loading, const char* name, CUIntArray& list, int maxItems);
    // Loading answers FALSE, the list left empty, for an absent value or one that does
    // not decode.
    static BOOL ExchangeRecentList(CRegistryKey& key, BOOL loading, const char* name, CRecentList& list);
    // A date as yyyymmdd, 0 for none; an absent value gives the default.
    static void ExchangeDate(CRegistryKey& key, BOOL loading, const char* name, int& year, int& month, int& day,
                             int defaultYear, int defaultMonth, int defaultDay);

    CStringArray m_indexNames;
    CUIntArray m_dataViews;
    CStringArray m_formNames[kFormKinds];
    CStringArray m_savedAsNames[kFormKinds];
    CStringArray m_exportData;
    CStringArray m_reportData;
    CStringArray m_textFormPrintData;
    CStringArray m_importTextData;
    CUIntArray m_zooms;
    CIndexPositionMap m_indexPositions;
    std::vector<CRecentList> m_docFormPrintLists;
    std::vector<CRecentList> m_textFormPrintLists;
    DWORD m_dwInconsistencyChecks = 0;

private:
    static CString ListText(const CStringArray& list, int position);
    static void SetListText(CStringArray& list, int position, const char* text);
    static CString PositionKey(int position, const char* indexName);
    void ExchangeRecentLists(CRegistryKey& key, BOOL loading, const char* format, std::vector<CRecentList>& lists);
    void ExchangeIndexPositions(CRegistryKey& key, BOOL loading);
};

// The zoom positions of the form designer's older table translated to the current one.
int TranslateOldZoom(int oldZoom);
