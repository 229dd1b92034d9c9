#include "database/document/doc_settings.h"

#include "core/storage/registry_key.h"
#include "core/text/compact_list.h"
#include "core/text/value_text.h"
#include "values/text/char_case.h"

IMPLEMENT_DYNAMIC(CDocSettings, CObject)

namespace {

const char* const kFormNameValues[CDocSettings::kFormKinds] = {"Form_0", "Form_1", "Form_2"};
const char* const kSavedAsValues[CDocSettings::kFormKinds] = {"FormSavedAs_0", "FormSavedAs_1", "FormSavedAs_2"};

// A character that may not appear as itself in the key component.
bool NeedsEscape(unsigned char c, bool first)
{
    return c < 0x20 || c == 0x7F || c == '%' || c == '\\' || c == '/' || (first && c == '.');
}

bool ValidKind(int kind)
{
    return kind >= 0 && kind < CDocSettings::kFormKinds;
}

} // namespace

int TranslateOldZoom(int oldZoom)
{
    static const int kNew[] = {0, 1, 5, 6, 8, 10, 12, 14, 15, 16, 17, 18, 19, 20};
    if (oldZoom < 0 || oldZoom >= int(sizeof(kNew) / sizeof(kNew[0])))
        return 18;
    return kNew[oldZoom];
}

CDocSettings::CDocSettings() = default;

CDocSettings::~CDocSettings() = default;

void CDocSettings::Reset()
{
    m_indexNames.RemoveAll();
    m_dataViews.RemoveAll();
    for (int k = 0; k < kFormKinds; ++k) {
        m_formNames[k].RemoveAll();
        m_savedAsNames[k].RemoveAll();
    }
    m_exportData.RemoveAll();
    m_reportData.RemoveAll();
    m_textFormPrintData.RemoveAll();
    m_importTextData.RemoveAll();
    m_zooms.RemoveAll();
    m_indexPositions.RemoveAll();
    m_docFormPrintLists.clear();
    m_textFormPrintLists.clear();
    m_dwInconsistencyChecks = 0;
}

CString CDocSettings::GetSettingsKeyName(const char* path)
{
    if (!path || !*path)
        return CString();
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == '/')
            name = p + 1;
    if (!*name)
        return CString();
    // Registry key names ignore case, accented capitals included: "Élevage.vdb" and
    // "élevage.vdb" name the same settings.
    const CString lower = VlLowerText(name);
    static const char kHex[] = "0123456789ABCDEF";
    std::string component;
    for (int i = 0; i < lower.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(lower[i]);
        if (NeedsEscape(c, i == 0)) {
            component += '%';
            component += kHex[c >> 4];
            component += kHex[c & 15];
        } else {
            component += char(c);
        }
    }
    CString key("\\DocSettings\\");
    key += component.c_str();
    return key;
}

void CDocSettings::LoadSave(const char* path, BOOL loading)
{
    const CString keyName = GetSettingsKeyName(path);
    if (keyName.IsEmpty())
        return;
    CRegistryKey key;
    if (!key.Open(keyName, FALSE, KEY_READ | KEY_WRITE))
        return;
    Exchange(key, loading);
    key.Close();
}

void CDocSettings::Exchange(CRegistryKey& key, BOOL loading)
{
    int schema = 1;
    ExchangeInt(key, loading, "Schema", schema, 0);
    ExchangeStringList(key, loading, "Indexes", m_indexNames, kMaxRegisters);
    ExchangeIntList(key, loading, "DataViews", m_dataViews, kMaxRegisters);
    for (int k = 0; k < kFormKinds; ++k) {
        ExchangeStringList(key, loading, kFormNameValues[k], m_formNames[k], kMaxRegisters);
        ExchangeStringList(key, loading, kSavedAsValues[k], m_savedAsNames[k], kMaxRegisters);
    }
    ExchangeStringList(key, loading, "ExportData", m_exportData, kMaxRegisters);
    ExchangeStringList(key, loading, "ReportData", m_reportData, kMaxRegisters);
    ExchangeStringList(key, loading, "TextFormPrintData", m_textFormPrintData, kMaxRegisters);
    ExchangeStringList(key, loading, "ImportTextData", m_importTextData, kMaxRegisters);
    ExchangeIntList(key, loading, "Zooms", m_zooms, kMaxRegisters);
    if (loading && schema < 1)
        for (int i = 0; i < m_zooms.GetSize(); ++i)
            m_zooms[i] = UINT(TranslateOldZoom(int(m_zooms[i])));
    ExchangeRecentLists(key, loading, "MRUDocFormPrint_", m_docFormPrintLists);
    ExchangeRecentLists(key, loading, "MRUTextFormPrint_", m_textFormPrintLists);
    ExchangeIndexPositions(key, loading);
    ExchangeDword(key, loading, "InconsistencyChecks", m_dwInconsistencyChecks, 0);
}

void CDocSettings::ExchangeRecentLists(CRegistryKey& key, BOOL loading, const char* prefix,
                                       std::vector<CRecentList>& lists)
{
    if (!loading) {
        for (std::size_t n = 0; n < lists.size(); ++n) {
            CString name(prefix);
            name += IntToText(int(n));
            ExchangeRecentList(key, FALSE, name, lists[n]);
        }
        return;
    }
    lists.clear();
    // The first number that is absent or does not decode ends the lists; the registry
    // cannot hold more values than it has, so this ends.
    for (int n = 0;; ++n) {
        CString name(prefix);
        name += IntToText(n);
        CRecentList list;
        if (!ExchangeRecentList(key, TRUE, name, list))
            break;
        lists.push_back(list);
    }
}

void CDocSettings::ExchangeIndexPositions(CRegistryKey& key, BOOL loading)
{
    CStringArray pairs;
    if (!loading) {
        CString name;
        DWORD record = 0;
        for (POSITION pos = m_indexPositions.GetStartPosition(); pos;) {
            m_indexPositions.GetNextAssoc(pos, name, record);
            pairs.Add(name);
            pairs.Add(UIntToText(record));
        }
        ExchangeStringList(key, FALSE, "IndexPositions", pairs, 2 * kMaxIndexPositions);
        return;
    }
    // Key and value alternate: an even maximum keeps whole pairs.
    ExchangeStringList(key, TRUE, "IndexPositions", pairs, 2 * kMaxIndexPositions);
    m_indexPositions.RemoveAll();
    if (pairs.GetSize() % 2 != 0)
        return;
    for (int i = 0; i + 1 < pairs.GetSize(); i += 2) {
        int record = 0;
        // A position that is no record number would send the list to a record that
        // cannot exist: such a pair is passed over like one that does not read.
        if (!TextToInt32(pairs[i + 1], &record) || record < 0 || DWORD(record) > kNoRecord)
            continue;
        m_indexPositions.SetAt(pairs[i], DWORD(record));
    }
}

// --- Exchange steps.

void CDocSettings::ExchangeInt(CRegistryKey& key, BOOL loading, const char* name, int& value, int defaultValue)
{
    DWORD word = DWORD(value);
    ExchangeDword(key, loading, name, word, DWORD(defaultValue));
    value = int(word);
}

void CDocSettings::ExchangeDword(CRegistryKey& key, BOOL loading, const char* name, DWORD& value, DWORD defaultValue)
{
    if (!loading) {
        key.SetDword(name, value);
        return;
    }
    DWORD stored = 0;
    value = key.QueryDword(name, stored) ? stored : defaultValue;
}

void CDocSettings::ExchangeString(CRegistryKey& key, BOOL loading, const char* name, CString& value,
                                  const char* defaultValue)
{
    if (!loading) {
        key.SetString(name, value);
        return;
    }
    CString stored;
    value = key.QueryString(name, stored) ? stored : CString(defaultValue ? defaultValue : "");
}

void CDocSettings::ExchangeStringList(CRegistryKey& key, BOOL loading, const char* name, CStringArray& list,
                                      int maxItems)
{
    if (!loading) {
        key.SetString(name, EncodeStringList(list));
        return;
    }
    CString text;
    list.RemoveAll();
    if (!key.QueryString(name, text) || !DecodeStringList(text, list, maxItems))
        list.RemoveAll();
}

void CDocSettings::ExchangeIntList(CRegistryKey& key, BOOL loading, const char* name, CUIntArray& list, int maxItems)
{
    if (!loading) {
        key.SetString(name, EncodeIntList(list));
        return;
    }
    CString text;
    list.RemoveAll();
    if (!key.QueryString(name, text) || !DecodeIntList(text, list, maxItems))
        list.RemoveAll();
}

BOOL CDocSettings::ExchangeRecentList(CRegistryKey& key, BOOL loading, const char* name, CRecentList& list)
{
    if (!loading) {
        CString text;
        list.ToText(text);
        key.SetString(name, text);
        return TRUE;
    }
    CString text;
    if (key.QueryString(name, text) && list.FromText(text))
        return TRUE;
    list.m_items.RemoveAll();
    return FALSE;
}

void CDocSettings::ExchangeDate(CRegistryKey& key, BOOL loading, const char* name, int& year, int& month, int& day,
                                int defaultYear, int defaultMonth, int defaultDay)
{
    if (!loading) {
        const DWORD packed = year ? DWORD(year * 10000 + month * 100 + day) : 0;
        key.SetDword(name, packed);
        return;
    }
    DWORD packed = 0;
    if (!key.QueryDword(name, packed)) {
        year = defaultYear;
        month = defaultMonth;
        day = defaultDay;
        return;
    }
    year = int(packed / 10000);
    month = int(packed / 100 % 100);
    day = int(packed % 100);
}

// --- Per-register accessors.

CString CDocSettings::ListText(const CStringArray& list, int position)
{
    return position >= 0 && position < list.GetSize() ? list[position] : CString();
}

void CDocSettings::SetListText(CStringArray& list, int position, const char* text)
{
    if (position < 0)
        return;
    while (list.GetSize() <= position)
        list.Add(CString());
    list[position] = text ? text : "";
}

CString CDocSettings::GetIndexName(int position) const
{
    return ListText(m_indexNames, position);
}

void CDocSettings::SetIndexName(int position, const char* name)
{
    SetListText(m_indexNames, position, name);
}

int CDocSettings::GetDataView(int position) const
{
    if (position < 0 || position >= m_dataViews.GetSize())
        return 0;
    const UINT page = m_dataViews[position];
    return page <= 2 ? int(page) : 0;
}

void CDocSettings::SetDataView(int position, int page)
{
    if (position < 0)
        return;
    while (m_dataViews.GetSize() <= position)
        m_dataViews.Add(0);
    m_dataViews[position] = UINT(page);
}

CString CDocSettings::GetFormName(int position, int kind) const
{
    return ValidKind(kind) ? ListText(m_formNames[kind], position) : CString();
}

void CDocSettings::SetFormName(int position, int kind, const char* name)
{
    if (ValidKind(kind))
        SetListText(m_formNames[kind], position, name);
}

CString CDocSettings::GetFormSavedAs(int position, int kind) const
{
    return ValidKind(kind) ? ListText(m_savedAsNames[kind], position) : CString();
}

void CDocSettings::SetFormSavedAs(int position, int kind, const char* name)
{
    if (ValidKind(kind))
        SetListText(m_savedAsNames[kind], position, name);
}

CString CDocSettings::GetExportData(int position) const
{
    return ListText(m_exportData, position);
}

void CDocSettings::SetExportData(int position, const char* text)
{
    SetListText(m_exportData, position, text);
}

CString CDocSettings::GetReportData(int position) const
{
    return ListText(m_reportData, position);
}

void CDocSettings::SetReportData(int position, const char* text)
{
    SetListText(m_reportData, position, text);
}

CString CDocSettings::GetTextFormPrintData(int position) const
{
    return ListText(m_textFormPrintData, position);
}

void CDocSettings::SetTextFormPrintData(int position, const char* text)
{
    SetListText(m_textFormPrintData, position, text);
}

CString CDocSettings::GetImportTextData(int position) const
{
    return ListText(m_importTextData, position);
}

void CDocSettings::SetImportTextData(int position, const char* text)
{
    SetListText(m_importTextData, position, text);
}

int CDocSettings::GetZoom(int position) const
{
    if (position < 0 || position >= m_zooms.GetSize())
        return kDefaultZoom;
    return int(m_zooms[position]);
}

void CDocSettings::SetZoom(int position, int zoom)
{
    if (position < 0)
        return;
    while (m_zooms.GetSize() <= position)
        m_zooms.Add(UINT(kFillZoom));
    m_zooms[position] = UINT(zoom);
}

CRecentList* CDocSettings::GetDocFormPrintList(int position)
{
    if (position < 0)
        return nullptr;
    if (m_docFormPrintLists.size() <= std::size_t(position))
        m_docFormPrintLists.resize(std::size_t(position) + 1);
    return &m_docFormPrintLists[std::size_t(position)];
}

void CDocSettings::SetDocFormPrintList(int position, const CRecentList& list)
{
    if (CRecentList* entry = GetDocFormPrintList(position))
        *entry = list;
}

CRecentList* CDocSettings::GetTextFormPrintList(int position)
{
    if (position < 0)
        return nullptr;
    if (m_textFormPrintLists.size() <= std::size_t(position))
        m_textFormPrintLists.resize(std::size_t(position) + 1);
    return &m_textFormPrintLists[std::size_t(position)];
}

void CDocSettings::SetTextFormPrintList(int position, const CRecentList& list)
{
    if (CRecentList* entry = GetTextFormPrintList(position))
        *entry = list;
}

CString CDocSettings::PositionKey(int position, const char* indexName)
{
    CString key = IntToText(position);
    key += "_";
    key += indexName ? indexName : "";
    return key;
}

DWORD CDocSettings::GetIndexPosition(int position, const char* indexName) const
{
    DWORD record = kNoRecord;
    if (!m_indexPositions.Lookup(PositionKey(position, indexName), record) || record > kNoRecord)
        return kNoRecord;
    return record;
}

void CDocSettings::SetIndexPosition(int position, const char* indexName, DWORD record)
{
    m_indexPositions.SetAt(PositionKey(position, indexName), record > kNoRecord ? kNoRecord : record);
}
