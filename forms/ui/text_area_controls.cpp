/*
 * Connects the nine text areas of a box with their edits, justification lists and style choosers,
 * for whichever page holds the block. The id tables, the control arrays and the arrays of
 * CBoxTextAreas share one index, the area code, so one loop exchanges them all. The owning page
 * calls DoDataExchange from its own exchange and may call Enable at any time.
 */
#include "forms/ui/text_area_controls.h"

#include "controls/combo_functions.h"
#include "controls/control_ddx.h"
#include "core/desktop/ddx_helpers.h"
#include "core/process/services.h"
#include "forms/ui/box_property_sheet.h"
#include "platform/dialogs/ddx.h"

const char* JustificationItems()
{
    // Both spellings list the items in the same order, so a stored justification number means the
    // same in either.
    return vl::services::AmericanEnglish() ? "Left Justified,Center Justified,Right Justified"
                                           : "Left Justified,Centre Justified,Right Justified";
}

void ExchangeTextStyleName(CDataExchange* pDX, CObject* database, int comboId, int buttonId, CDocItemChooser& chooser,
                           CString& name)
{
    CNamedItemList* list = GetContextItemList(database);
    // The list's own chooser is used only when its callback is installed. Otherwise the plain
    // chooser below is attached, which accepts names it does not know.
    if (list && list->m_callbacks.attachChooser) {
        list->AttachChooser(pDX, comboId, buttonId, chooser, name, database, 0, 0);
        return;
    }
    // Empty maps for a context without an item list. Being static, they exist beyond this call.
    static CNamedStringMap noSettings;
    static CNamedPictureMap noPictures;
    chooser.Attach(nullptr, CStringArray(), pDX, comboId, buttonId, name, "Text Style", nullptr, nullptr, nullptr,
                   list ? list->m_settings : noSettings, list ? list->m_pictures : noPictures, nullptr, database, 0,
                   ITEMCHOOSER_ACCEPT_UNKNOWN | ITEMCHOOSER_PLAIN);
}

CTextAreaControls::CTextAreaControls()
{
    for (int area = 0; area < kTextAreaCount; ++area) {
        m_edits[area].m_nLargeTextTemplate = IDD_LARGE_TEXT_EDITOR;
        m_justifications[area].m_bKeepRecords = 1;
    }
}

void CTextAreaControls::DoDataExchange(CObject* database, CDataExchange* pDX, CBoxTextAreas& areas)
{
    for (int area = 0; area < kTextAreaCount; ++area) {
        DDX_Control(pDX, kAreaTextIds[area], m_edits[area]);
        DDX_RightTrimmedText(pDX, kAreaTextIds[area], areas.m_strTexts[area], 0, 32767);
        DDX_ControlDlgFont(pDX, kAreaJustificationIds[area], m_justifications[area]);
        DDX_ComboChoice(0, kMaxJustification, pDX, kAreaJustificationIds[area], areas.m_nJustifications[area],
                        JustificationItems(), kJustificationIcons);
        ExchangeTextStyleName(pDX, database, kAreaStyleIds[area], kAreaStyleButtonIds[area], m_styles[area],
                              areas.m_strStyleNames[area]);
    }
    // The labels and notes are optional: one that the template lacks is skipped. The controls of
    // the nine areas are bound without such a test, so a template must contain them.
    for (int i = 0; i < 6; ++i)
        if (pDX->m_pDlgWnd && pDX->m_pDlgWnd->GetDlgItem(kAreaStaticIds[i]))
            DDX_Control(pDX, kAreaStaticIds[i], m_statics[i]);
}

void CTextAreaControls::Enable(BOOL enabled)
{
    // The window tests allow a call before the first exchange has bound the controls, and skip
    // labels that the template does not have.
    for (int area = 0; area < kTextAreaCount; ++area) {
        if (m_edits[area].GetSafeHwnd())
            m_edits[area].EnableWindow(enabled);
        if (m_justifications[area].GetSafeHwnd())
            m_justifications[area].EnableWindow(enabled);
        m_styles[area].Enable(enabled);
    }
    for (CStatic& label : m_statics)
        if (label.GetSafeHwnd())
            label.EnableWindow(enabled);
}
