/*
 * Gives the document's lists of printing-related items their built-in entries, callbacks and
 * organiser through two tables indexed by kind. Start-up code fills the tables; a list copies its
 * callbacks and editor factory from them when it is constructed, but looks up the defaults
 * provider and the protected names at each call. Steps must therefore be installed before the
 * lists are made, while a provider only has to be there before FillDefaults runs.
 */
#include "database/document/document_lists.h"

#include "database/document/database_doc.h"

IMPLEMENT_DYNAMIC(CKindedDocItemList, CDocItemList)
IMPLEMENT_DYNAMIC(CLabelSheetTypeList, CKindedDocItemList)
IMPLEMENT_DYNAMIC(CPrinterPaperConfigList, CKindedDocItemList)
IMPLEMENT_DYNAMIC(CTextStyleList, CKindedDocItemList)

namespace {

// Both tables are sized by Count, so Count has to stay the last enumerator. Static storage starts
// them out null, which reads as "nothing installed".
DocItemDefaultsProc g_defaults[int(DocItemListKind::Count)] = {};
DocItemKindSteps g_steps[int(DocItemListKind::Count)] = {};

} // namespace

DocItemDefaultsProc SetDocItemDefaults(DocItemListKind kind, DocItemDefaultsProc proc)
{
    const int k = int(kind);
    // Count itself is refused too: with three kinds, 0 to 2 pass and 3 does not. The null returned
    // then looks the same as "no provider before".
    if (k < 0 || k >= int(DocItemListKind::Count))
        return nullptr;
    const DocItemDefaultsProc previous = g_defaults[k];
    g_defaults[k] = proc;
    return previous;
}

void SetDocItemKindSteps(DocItemListKind kind, const DocItemKindSteps& steps)
{
    const int k = int(kind);
    if (k >= 0 && k < int(DocItemListKind::Count))
        g_steps[k] = steps;
}

BOOL HasDocItemDefaults(DocItemListKind kind)
{
    const int k = int(kind);
    return k >= 0 && k < int(DocItemListKind::Count) && g_defaults[k] != nullptr;
}

CKindedDocItemList::CKindedDocItemList(DocItemListKind kind, UINT hashSize) : CDocItemList(hashSize), m_kind(kind)
{
    // Copied by value: a later SetDocItemKindSteps does not reach the callbacks of a list that
    // already exists.
    m_callbacks = g_steps[int(kind)].callbacks;
    m_pfnCreateEditor = g_steps[int(kind)].createEditor;
}

void CKindedDocItemList::FillDefaults(CObject* context)
{
    // Without a provider the list is left as it is. A context that is not a CDatabaseDoc reaches
    // the provider as a null owner.
    if (const DocItemDefaultsProc proc = g_defaults[int(m_kind)])
        proc(*this, dynamic_cast<CDatabaseDoc*>(context));
}

void CKindedDocItemList::GetReadOnlyItemNames(CStringArray& names) const
{
    CDocItemList::GetReadOnlyItemNames(names);
    if (const auto proc = g_steps[int(m_kind)].readOnlyNames) {
        // The step fills an array of its own, so the base's names survive even if it clears what
        // it is given.
        CStringArray own;
        proc(own);
        names.Append(own);
    }
}

CLabelSheetTypeList::CLabelSheetTypeList() : CKindedDocItemList(DocItemListKind::LabelSheetTypes, 103)
{
    m_strKindName = "Label Sheet Type";
    m_strPluralName = "Label Sheet Types";
    m_strListDescription =
        "A 'label sheet type' describes the layout of a sheet of labels - number of labels, width & height, etc. "
        "Vellory knows the layout of many standard label sheets, including many Avery formats.\r\n\r\nThis list of "
        "standard layouts may be ~customised~ by selecting Label Sheet Types... from the Configure menu.";
}

CPrinterPaperConfigList::CPrinterPaperConfigList() : CKindedDocItemList(DocItemListKind::PrinterPaperConfigs, 103)
{
    m_strKindName = "Printer/Paper Configuration";
    m_strPluralName = "Printer/Paper Configurations";
    m_strListDescription =
        "A 'printer/paper configuration' describes a collection of printer settings: the name of a printer connected "
        "to your computer, its printer settings (paper size, tray, etc.), print margins, and paper orientation "
        "(portrait or landscape).\r\n\r\nThis list of standard configurations may be ~customised~ by selecting "
        "Printer/Paper Configurations... from the Configure menu.";
}

void CPrinterPaperConfigList::GetReadOnlyItemNames(CStringArray& names) const
{
    // Replaces the array's contents and calls neither the base nor the installed readOnlyNames
    // step, so a name protected there has no effect on this list.
    names.RemoveAll();
    for (const char* name : {"Default-Portrait", "Default-Landscape", "Default-Labels", "Default-Envelope"})
        names.Add(name);
}

CTextStyleList::CTextStyleList() : CKindedDocItemList(DocItemListKind::TextStyles, 1009)
{
    m_strKindName = "Text Style";
    m_strPluralName = "Text Styles";
    m_strListDescription =
        "A text style is simply a description of a typeface (font), and formatting characteristics such as "
        "~colour~, bold, italic etc.\r\n\r\nVellory uses many predefined text styles in various places, but you "
        "can ~customise~ these by selecting Text Styles... from the Configure menu.";
}
