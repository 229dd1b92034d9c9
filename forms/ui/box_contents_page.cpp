/*
 * Edits a text box's contents on a page that holds its own copy of the box text. The text box adds
 * the page to its property sheet with that copy filled in, the exchange moves the copy to and from
 * the controls, and applying the sheet writes it back to the box only where it differs.
 */
#include "forms/ui/box_contents_page.h"

#include "controls/combo_functions.h"
#include "controls/control_ddx.h"
#include "core/desktop/ddx_helpers.h"
#include "core/process/services.h"
#include "forms/boxes/text_box.h"
#include "forms/ui/text_area_controls.h"
#include "platform/dialogs/ddx.h"

IMPLEMENT_DYNAMIC(CBoxContentsPage, CBoxPropertyPage)

const char* PositionItems()
{
    // Both lists must keep the same order, since the chosen index becomes the position code.
    return vl::services::AmericanEnglish() ? "Center,North,South,East,West,North-East,North-West,South-East,South-West"
                                           : "Centre,North,South,East,West,North-East,North-West,South-East,South-West";
}

CBoxContentsPage::CBoxContentsPage(CObject* context) : CBoxPropertyPage(context, IDD_BOX_CONTENTS)
{
    m_textEdit.m_nLargeTextTemplate = IDD_LARGE_TEXT_EDITOR;
}

// The flags are set before the base call, because that is where the first exchange fills the
// lists.
BOOL CBoxContentsPage::OnInitDialog()
{
    // Both lists show the icons of their items.
    m_justification.m_bKeepRecords = 1;
    m_position.m_bKeepRecords = 1;
    return CBoxPropertyPage::OnInitDialog();
}

void CBoxContentsPage::DoDataExchange(CDataExchange* pDX)
{
    CBoxPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CONTENTS_TEXT, m_textEdit);
    DDX_RightTrimmedText(pDX, IDC_CONTENTS_TEXT, m_text.m_strText, 0, 32767);
    DDX_ControlDlgFont(pDX, IDC_CONTENTS_JUSTIFICATION, m_justification);
    DDX_ComboChoice(0, 2, pDX, IDC_CONTENTS_JUSTIFICATION, m_text.m_nJustification, JustificationItems(),
                    kJustificationIcons);
    DDX_ControlDlgFont(pDX, IDC_CONTENTS_POSITION, m_position);
    DDX_ComboChoice(0, kMaxTextPosition, pDX, IDC_CONTENTS_POSITION, m_text.m_nPosition, PositionItems(),
                    kPositionIcons);
    ExchangeTextStyleName(pDX, m_pContext, IDC_CONTENTS_STYLE, IDC_CONTENTS_STYLE_BUTTON, m_style,
                          m_text.m_strStyleName);
    // A stored third state stays as it was while the box stays ticked.
    int sideways = m_text.m_nSideways ? 1 : 0;
    DDX_Check(pDX, IDC_CONTENTS_SIDEWAYS, sideways);
    // With 2 stored and the box ticked, sideways is 1 and both negations are equal, so 2 stays;
    // unticking gives 0, which is stored.
    if (pDX->m_bSaveAndValidate && !sideways != !m_text.m_nSideways)
        m_text.m_nSideways = sideways;
}

// ---- The text box's half of its property sheet -----------------------------------------

void CTextBox::AddPropertyPages(CFormBoxPropertiesSheet* sheet)
{
    CTextAreaBox::AddPropertyPages(sheet);
    if (!sheet)
        return;
    auto* page = new CBoxContentsPage(sheet->m_pContext);
    page->m_text.CopyFrom(m_text);
    sheet->AddPage(page);
}

BOOL CTextBox::ApplyPropertyPages(CFormBoxPropertiesSheet* sheet)
{
    // The base result is kept, so a change on another page is still reported when the contents are
    // equal.
    BOOL changed = CTextAreaBox::ApplyPropertyPages(sheet);
    for (int i = 0; sheet && i < sheet->GetPageCount(); ++i)
        if (auto* page = dynamic_cast<CBoxContentsPage*>(sheet->GetPage(i)))
            if (!page->m_text.IsEqual(m_text)) {
                m_text.CopyFrom(page->m_text);
                changed = TRUE;
            }
    return changed;
}
