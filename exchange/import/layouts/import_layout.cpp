#include "exchange/import/layouts/import_layout.h"

#include "core/text/compact_list.h"
#include "core/text/string_helpers.h"
#include "core/text/value_text.h"
#include "exchange/import/fields/import_field.h"
#include "exchange/import/fields/import_values.h"
#include "exchange/import/layouts/import_layout_dlg.h"
#include "exchange/import/routines/import_routines.h"
#include "store/fields/field_id_list.h"
#include "store/fields/field_table.h"
#include "reports/layouts/report_layout_list.h"
#include "store/registers/record_register.h"
#include "values/terms_service.h"

#include <memory>

IMPLEMENT_DYNCREATE(CImportLayout, CNamedItem)

namespace {

BOOL Truth(int value)
{
    return value != 0;
}

} // namespace

const CString& ImportLayoutKindName()
{
    static const CString name = "Import Layout";
    return name;
}

const CString& ImportLayoutDescription()
{
    static const CString text = ExpandedTerms(
        "A text file 'import layout' describes a format for the lines of a text file for importation into "
        "~AppName~. You can control the format of the file and say what data is included.\r\n\r\nEach record type "
        "can have many text file import layouts associated with it.\r\n\r\nTo ~customise~ the import layouts, select "
        "the Configure menu, then Advanced, and then Text File Import Layouts.");
    return text;
}

CImportLayout::CImportLayout()
{
    CImportLayout::Reset();
}

CConfigItemBase* CImportLayout::Clone() const
{
    auto* copy = new CImportLayout;
    copy->m_nPicture = m_nPicture;
    copy->CopyFrom(*this);
    return copy;
}

void CImportLayout::CopyFrom(const CImportLayout& other)
{
    if (&other == this)
        return;
    m_nDelimited = other.m_nDelimited;
    m_nDelimiterKind = other.m_nDelimiterKind;
    m_strOtherDelimiter = other.m_strOtherDelimiter;
    m_nQuoteKind = other.m_nQuoteKind;
    m_strOtherQuote = other.m_strOtherQuote;
    m_importFields.Copy(other.m_importFields);
    m_nIgnoreHeader = other.m_nIgnoreHeader;
    m_nEncoding = other.m_nEncoding;
}

BOOL CImportLayout::IsEqual(const CConfigItemBase* other) const
{
    const auto* layout = dynamic_cast<const CImportLayout*>(other);
    return layout && layout->m_nPicture == m_nPicture && Truth(layout->m_nDelimited) == Truth(m_nDelimited) &&
        layout->m_nDelimiterKind == m_nDelimiterKind && layout->m_strOtherDelimiter == m_strOtherDelimiter &&
        layout->m_nQuoteKind == m_nQuoteKind && layout->m_strOtherQuote == m_strOtherQuote &&
        layout->m_importFields == m_importFields && Truth(layout->m_nIgnoreHeader) == Truth(m_nIgnoreHeader) &&
        layout->m_nEncoding == m_nEncoding;
}

void CImportLayout::Reset()
{
    m_nPicture = kItemIndex;
    m_nDelimited = 1;
    m_nDelimiterKind = kDelimiterComma;
    m_strOtherDelimiter.Empty();
    m_nQuoteKind = kQuoteNone;
    m_strOtherQuote.Empty();
    m_importFields.RemoveAll();
    m_nIgnoreHeader = 1;
    m_nEncoding = 0;
}

CString CImportLayout::GetSettingsString() const
{
    CStringArray elements;
    elements.Add("c");
    elements.Add(TriStateLetter(m_nDelimited));
    elements.Add(IntToText(m_nDelimiterKind));
    elements.Add(m_strOtherDelimiter);
    elements.Add(IntToText(m_nQuoteKind));
    elements.Add(m_strOtherQuote);
    elements.Add(EncodeStringList(m_importFields));
    elements.Add(TriStateLetter(m_nIgnoreHeader));
    elements.Add(IntToText(m_nEncoding));
    return EncodeStringList(elements);
}

BOOL CImportLayout::SetFromSettingsString(const char* text)
{
    Reset();
    CStringArray elements;
    // One more than the longest form, so that a longer text shows.
    if (!DecodeStringList(text ? text : "", elements, 10) || elements.GetSize() == 0)
        return FALSE;
    const BOOL formC = elements[0] == "c" && elements.GetSize() == 9;
    const BOOL formB = (elements[0] == "b" && elements.GetSize() == 8) || formC;
    const BOOL formA = elements[0] == "a" && elements.GetSize() == 7;
    if (!formA && !formB)
        return FALSE;
    if (!TextToTriState(elements[1], &m_nDelimited) || !TextToInt32(elements[2], &m_nDelimiterKind))
        return FALSE;
    m_strOtherDelimiter = elements[3];
    if (!TextToInt32(elements[4], &m_nQuoteKind))
        return FALSE;
    m_strOtherQuote = elements[5];
    if (!DecodeStringList(elements[6], m_importFields, kMaxFields))
        return FALSE;
    if (formB && !TextToTriState(elements[7], &m_nIgnoreHeader))
        return FALSE;
    if (formC && !TextToInt32(elements[8], &m_nEncoding))
        return FALSE;
    return TRUE;
}

char CImportLayout::GetDelimiterChar() const
{
    switch (m_nDelimiterKind) {
    case kDelimiterTab:
        return '\t';
    case kDelimiterOther:
        // The dialog insists on one character; a stored layout without one reads commas.
        return m_strOtherDelimiter.IsEmpty() ? ',' : m_strOtherDelimiter[0];
    default:
        return ',';
    }
}

char CImportLayout::GetQuoteChar() const
{
    switch (m_nQuoteKind) {
    case kQuoteNone:
        return 0;
    case kQuoteSingle:
        return '\'';
    case kQuoteOther:
        return m_strOtherQuote.IsEmpty() ? 0 : m_strOtherQuote[0];
    default:
        return '"';
    }
}

BOOL CImportLayout::EditProperties(CWnd* parent, const char* caption, BOOL, CObject* context, DWORD_PTR)
{
    CImportLayoutDlg dialog(context, parent);
    dialog.m_layout.CopyFrom(*this);
    dialog.m_layout.m_nPicture = m_nPicture;
    if (caption)
        dialog.SetDialogCaption(caption);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    CopyFrom(dialog.m_layout);
    return TRUE;
}

CImportField* CreateImportField(const char* settings, CRecordRegister* reg, const CFieldIdList& importable)
{
    auto field = std::make_unique<CImportField>();
    field->Reset();
    if (!field->FromString(settings, reg))
        return nullptr;
    if (field->m_nTarget == kIgnoreFieldId) {
        field->SetConverter(new CIgnoreFieldValue);
        return field.release();
    }
    if (!importable.Contains(field->m_nTarget))
        return nullptr;
    if (CRecordRegister* linked = GetImportLinkedRegister(reg, field->m_nTarget)) {
        // Through a link only the linked type's own fields are taken, never its links.
        const CFieldTable* table = linked->m_pFieldTable;
        if (!table || table->GetFieldKind(field->m_nLinkField) == FieldKindLink)
            return nullptr;
        CFieldIdList linkedIds;
        GetImportableFieldIds(linkedIds, *table);
        if (!linkedIds.Contains(field->m_nLinkField))
            return nullptr;
    }
    if (!field->MakeConverter(reg))
        return nullptr;
    return field.release();
}

BOOL LoadImportLayoutByName(CImportLayout& layout, const CMapStringToString& settings, const char* name)
{
    return LoadNamedItem(layout, settings, name);
}
