#include "exchange/import/marrowin/marrowin_options.h"

#include "core/text/compact_list.h"
#include "core/text/value_text.h"
#include "values/locale/locale_settings.h"

namespace {

constexpr int kFirstFieldId = 1;
constexpr int kLastFieldId = 480;

BOOL ReadFieldId(const CString& text, int* id)
{
    int value = 0;
    if (!TextToInt32(text, &value) || value < kFirstFieldId || value > kLastFieldId)
        return FALSE;
    *id = value;
    return TRUE;
}

} // namespace

void CImportMarrowinOptions::Reset()
{
    CImportOptions::Reset();
    m_bImportContacts = 1;
    m_bImportNotes = 1;
    m_bCountryInAddress = 0;
    m_strDefaultCountry = GetCountryTermFromLocale();
    // User1, User2, User3, User4, User5 of the contacts.
    const int contactFields[5] = {2, 3, 4, 376, 377};
    for (int i = 0; i < 5; ++i)
        m_contactUserFields[i] = contactFields[i];
    m_nTagField = kMarrowinIgnoreField;
    m_nUserLetterField = 376; // User4
    m_nUserDateField = 378;   // UserDate1
    for (int i = 0; i < 3; ++i)
        m_userFields[i] = 2 + i; // User1 to User3
    m_bMergeGeneFields = 1;
    m_nMergedGeneField = 377; // User5
    for (int& id : m_geneFields)
        id = kMarrowinIgnoreField;
}

void CImportMarrowinOptions::Copy(const CImportOptions& other)
{
    CImportOptions::Copy(other);
    const auto* own = dynamic_cast<const CImportMarrowinOptions*>(&other);
    if (!own || own == this)
        return;
    m_bImportContacts = own->m_bImportContacts;
    m_bImportNotes = own->m_bImportNotes;
    m_bCountryInAddress = own->m_bCountryInAddress;
    m_strDefaultCountry = own->m_strDefaultCountry;
    for (int i = 0; i < 5; ++i)
        m_contactUserFields[i] = own->m_contactUserFields[i];
    m_nTagField = own->m_nTagField;
    m_nUserLetterField = own->m_nUserLetterField;
    m_nUserDateField = own->m_nUserDateField;
    for (int i = 0; i < 3; ++i)
        m_userFields[i] = own->m_userFields[i];
    m_bMergeGeneFields = own->m_bMergeGeneFields;
    m_nMergedGeneField = own->m_nMergedGeneField;
    for (int i = 0; i < 4; ++i)
        m_geneFields[i] = own->m_geneFields[i];
}

CString CImportMarrowinOptions::ToString() const
{
    CStringArray list;
    list.Add("c");
    list.Add(CImportOptions::ToString());
    list.Add(TriStateLetter(m_bImportContacts));
    list.Add(TriStateLetter(m_bCountryInAddress));
    list.Add(m_strDefaultCountry);
    list.Add(TriStateLetter(m_bImportNotes));
    for (int id : m_contactUserFields)
        list.Add(IntToTextPadded(id, 0));
    list.Add(IntToTextPadded(m_nTagField, 0));
    list.Add(IntToTextPadded(m_nUserLetterField, 0));
    list.Add(IntToTextPadded(m_nUserDateField, 0));
    for (int id : m_userFields)
        list.Add(IntToTextPadded(id, 0));
    list.Add(TriStateLetter(m_bMergeGeneFields));
    list.Add(IntToTextPadded(m_nMergedGeneField, 0));
    for (int id : m_geneFields)
        list.Add(IntToTextPadded(id, 0));
    return EncodeStringList(list);
}

BOOL CImportMarrowinOptions::FromString(const char* text)
{
    Reset();
    CStringArray list;
    if (!text || !DecodeStringList(text, list, 24) || list.GetSize() == 0)
        return FALSE;
    const int count = int(list.GetSize());
    const bool a = list[0] == "a" && count == 5;
    const bool b = list[0] == "b" && count == 6;
    const bool c = list[0] == "c" && count == 23;
    if (!a && !b && !c)
        return FALSE;
    // Read into a copy, so that a damaged item anywhere leaves every option at its default.
    CImportMarrowinOptions read;
    BOOL ok = read.CImportOptions::FromString(list[1]) && TextToTriState(list[2], &read.m_bImportContacts) &&
        TextToTriState(list[3], &read.m_bCountryInAddress);
    if (ok)
        read.m_strDefaultCountry = list[4];
    if (ok && (b || c))
        ok = TextToTriState(list[5], &read.m_bImportNotes);
    if (ok && c) {
        int item = 6;
        for (int& id : read.m_contactUserFields)
            ok = ok && ReadFieldId(list[item++], &id);
        ok = ok && ReadFieldId(list[item++], &read.m_nTagField);
        ok = ok && ReadFieldId(list[item++], &read.m_nUserLetterField);
        ok = ok && ReadFieldId(list[item++], &read.m_nUserDateField);
        for (int& id : read.m_userFields)
            ok = ok && ReadFieldId(list[item++], &id);
        ok = ok && TextToTriState(list[item++], &read.m_bMergeGeneFields);
        ok = ok && ReadFieldId(list[item++], &read.m_nMergedGeneField);
        for (int& id : read.m_geneFields)
            ok = ok && ReadFieldId(list[item++], &id);
    }
    if (!ok)
        return FALSE;
    Copy(read);
    return TRUE;
}
