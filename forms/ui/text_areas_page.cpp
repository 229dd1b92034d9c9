/*
 * Puts the nine text areas of a multipart text box on a property page. AddPropertyPages fills the
 * page's m_settings from the box, the page's exchange moves them to and from the shared block of
 * controls, and ApplyPropertyPages copies them back if they differ.
 */
#include "forms/ui/text_areas_page.h"

#include "forms/boxes/multipart_text_box.h"

IMPLEMENT_DYNAMIC(CTextAreasPage, CBoxPropertyPage)

CTextAreasPage::CTextAreasPage(CObject* context) : CBoxPropertyPage(context, IDD_TEXT_AREAS_PAGE)
{
}

void CTextAreasPage::DoDataExchange(CDataExchange* pDX)
{
    CBoxPropertyPage::DoDataExchange(pDX);
    // The sheet's context serves as the database from which the style choosers take their text
    // styles.
    m_areas.DoDataExchange(m_pContext, pDX, m_settings.m_areas);
}

// ---- The multipart text box's half of its property sheet --------------------------------

void CMultipartTextBox::AddPropertyPages(CFormBoxPropertiesSheet* sheet)
{
    CTextAreaBox::AddPropertyPages(sheet);
    if (!sheet)
        return;
    auto* page = new CTextAreasPage(sheet->m_pContext);
    page->m_settings.m_areas.Copy(m_settings.m_areas);
    sheet->AddPage(page);
}

BOOL CMultipartTextBox::ApplyPropertyPages(CFormBoxPropertiesSheet* sheet)
{
    BOOL changed = CTextAreaBox::ApplyPropertyPages(sheet);
    // Equal areas are not copied, so closing an unedited page does not report a change.
    for (int i = 0; sheet && i < sheet->GetPageCount(); ++i)
        if (auto* page = dynamic_cast<CTextAreasPage*>(sheet->GetPage(i)))
            if (!page->m_settings.m_areas.IsEqual(m_settings.m_areas)) {
                m_settings.m_areas.Copy(page->m_settings.m_areas);
                changed = TRUE;
            }
    return changed;
}
