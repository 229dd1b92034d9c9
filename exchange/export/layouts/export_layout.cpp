/*
 * Reads a text export layout from its stored settings string, compares and edits layouts, and
 * works out which delimiter and quotation characters one calls for. Construction and loading both
 * start from the reset state, so whatever an older stored form leaves out has its value from
 * there. Editing works on a second layout held by the dialog, and its values are taken over only
 * on OK.
 */
#include "exchange/export/layouts/export_layout.h"

#include "core/text/compact_list.h"
#include "core/text/string_helpers.h"
#include "core/text/value_text.h"
#include "exchange/export/layouts/export_layout_dlg.h"
#include "reports/layouts/report_layout_list.h"
#include "values/terms_service.h"

IMPLEMENT_DYNCREATE(CExportLayout, CNamedItem)

namespace {

// Two flags that both mean yes may hold different numbers. Reduced to truth values, 1 and 2
// compare as equal, while 0 and 2 do not.
BOOL Truth(int value)
{
    return value != 0;
}

} // namespace

const CString& ExportLayoutKindName()
{
    static const CString name = "Export Layout";
    return name;
}

const CString& ExportLayoutDescription()
{
    // The terms are expanded once, at the first call; later calls return the same text.
    static const CString text = ExpandedTerms(
        "An 'export layout' describes a file format for use when exporting to text files. You can control the format "
        "of the file and say what data is included.\r\n\r\nEach record type can have many text file export layouts "
        "associated with it.\r\n\r\nTo ~customise~ the text file export layouts, select the Configure menu, then "
        "Advanced, and then Text File Export Layouts....");
    return text;
}

CExportLayout::CExportLayout()
{
    CExportLayout::Reset();
}

CConfigItemBase* CExportLayout::Clone() const
{
    auto* copy = new CExportLayout;
    copy->m_settings = m_settings;
    return copy;
}

BOOL CExportLayout::IsEqual(const CConfigItemBase* other) const
{
    // The cast gives null for a null pointer as well as for an item of another class, so both
    // count as unequal.
    const auto* layout = dynamic_cast<const CExportLayout*>(other);
    if (!layout)
        return FALSE;
    const ExportLayoutSettings& a = m_settings;
    const ExportLayoutSettings& b = layout->m_settings;
    // The "other" characters are compared even when the kind does not use them: two tab delimited
    // layouts that differ only in otherDelimiter are unequal.
    return layout->m_nPicture == m_nPicture && a.delimiterKind == b.delimiterKind && a.quoteKind == b.quoteKind &&
        a.outputFields == b.outputFields && a.otherDelimiter == b.otherDelimiter &&
        a.otherQuote == b.otherQuote && a.exportString == b.exportString &&
        Truth(a.includeHeadings) == Truth(b.includeHeadings) && Truth(a.useExportString) == Truth(b.useExportString) &&
        Truth(a.removeDiacritics) == Truth(b.removeDiacritics);
}

void CExportLayout::Reset()
{
    m_nPicture = kItemIndex;
    m_settings = ExportLayoutSettings();
}

BOOL CExportLayout::SetFromSettingsString(const char* text)
{
    // Resetting first supplies the values that the shorter forms do not store. A failure further
    // down does not undo what was already read, so after FALSE the layout can hold a mixture of
    // stored and reset values.
    Reset();
    CStringArray elements;
    if (!DecodeStringList(text ? text : "", elements, 11) || elements.GetSize() == 0)
        return FALSE;
    const CString& form = elements[0];
    const int count = int(elements.GetSize());
    // The form letter and the number of elements must agree: "c" with 9 elements is read, "c" with
    // 10 is refused.
    const char letter = (form == "a" && count == 6)   ? 'a'
                        : (form == "b" && count == 7) ? 'b'
                        : (form == "c" && count == 9) ? 'c'
                        : (form == "d" && count == 10) ? 'd'
                                                        : 0;
    if (!letter)
        return FALSE;
    ExportLayoutSettings& s = m_settings;
    s.otherDelimiter = elements[1];
    s.otherQuote = elements[2];
    if (!DecodeStringList(elements[3], s.outputFields, kMaxColumns))
        return FALSE;
    static const char* const kDelimiters[] = {"t", "c", "o"};
    static const char* const kQuotes[] = {"n", "s", "d", "o"};
    int delimiter = -1, quote = -1;
    // The position in the table becomes the stored kind, so the order of the letters must match
    // the numbering of the kinds: "t" gives 0, "c" 1 and "o" 2. An unknown letter leaves -1 and
    // fails the load.
    for (int i = 0; i < 3; ++i)
        if (elements[4] == kDelimiters[i])
            delimiter = i;
    if (delimiter < 0)
        return FALSE;
    s.delimiterKind = delimiter;
    for (int i = 0; i < 4; ++i)
        if (elements[5] == kQuotes[i])
            quote = i;
    if (quote < 0)
        return FALSE;
    s.quoteKind = quote;
    // Each later form adds elements at the end, so the letters can be compared by order. A "c"
    // list reads elements 6 to 8 here and keeps the reset value of removeDiacritics.
    if (letter >= 'b' && !TextToTriState(elements[6], &s.includeHeadings))
        return FALSE;
    if (letter >= 'c') {
        if (!TextToTriState(elements[7], &s.useExportString))
            return FALSE;
        s.exportString = elements[8];
    }
    if (letter == 'd' && !TextToTriState(elements[9], &s.removeDiacritics))
        return FALSE;
    return TRUE;
}

char CExportLayout::GetDelimiterChar() const
{
    switch (m_settings.delimiterKind) {
    case ExportLayoutSettings::kDelimiterTab:
        return '\t';
    case ExportLayoutSettings::kDelimiterOther:
        // Only a stored string can leave the character out: a comma stands in for it.
        return m_settings.otherDelimiter.IsEmpty() ? ',' : m_settings.otherDelimiter[0];
    default:
        return ',';
    }
}

char CExportLayout::GetQuoteChar() const
{
    switch (m_settings.quoteKind) {
    case ExportLayoutSettings::kQuoteNone:
        return 0;
    case 1:
        return '\'';
    case 3:
        // Without a character, "other" means no quotation at all, whereas the delimiter falls back
        // to a comma because columns need a separator.
        return m_settings.otherQuote.IsEmpty() ? 0 : m_settings.otherQuote[0];
    // Kind 2 has no case of its own and ends here, together with any number outside the known
    // kinds.
    default:
        return '"';
    }
}

BOOL CExportLayout::EditProperties(CWnd* parent, const char* caption, BOOL, CObject* context, DWORD_PTR)
{
    CExportLayoutDlg dialog(context, parent);
    // The settings and the item number are handed over one by one, and back the same way after OK;
    // Cancel leaves this layout untouched.
    dialog.m_layout.m_settings = m_settings;
    dialog.m_layout.m_nPicture = m_nPicture;
    if (caption && *caption)
        dialog.SetDialogCaption(caption);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    m_settings = dialog.m_layout.m_settings;
    m_nPicture = dialog.m_layout.m_nPicture;
    return TRUE;
}

BOOL LoadExportLayoutByName(CExportLayout& layout, const CMapStringToString& settings, const char* name)
{
    return LoadNamedItem(layout, settings, name);
}
