/*
 * Lets a property sheet stand in for a Configure Form dialog, with one of its pages holding the
 * chooser. AddChooserPage tells the sheet which page that is, and GetChoice and GetPageSettings
 * then read through it at call time, so the page object must still exist when they are called,
 * also after DoModal has returned. Without a chooser page the sheet falls back to the form type's
 * default choice and to no page settings. FindFormChooser gives callers one way to the chooser,
 * whether they hold a single dialog or a sheet.
 */
#include "forms/ui/configure/configure_form_sheet.h"

// ---- CConfigureFormPage ---------------------------------------------------------------

CConfigureFormPage::CConfigureFormPage(UINT dialogId, BOOL creatingNew)
    : CMyPropertyPage(dialogId), m_bCreatingNew(creatingNew)
{
}

// ---- CConfigureFormSheet --------------------------------------------------------------

CConfigureFormSheet::CConfigureFormSheet(CRecordRegister* owner, CFormType* type, CWnd* parent, BOOL creatingNew)
    : CMyPropertySheet(type ? static_cast<const char*>(type->GetWizardTitle(creatingNew)) : "", parent),
      m_pRegister(owner), m_pType(type), m_bCreatingNew(creatingNew)
{
}

void CConfigureFormSheet::AddChooserPage(CConfigureFormPage* page)
{
    m_pChooserPage = page;
    AddPage(page);
}

CFormChoice CConfigureFormSheet::GetChoice() const
{
    if (m_pChooserPage)
        if (const CFormChooser* chooser = m_pChooserPage->GetChooser())
            return chooser->GetChoice();
    return m_pType ? m_pType->m_defaultChoice : CFormChoice();
}

const CFormPageSettings* CConfigureFormSheet::GetPageSettings() const
{
    if (!m_pChooserPage)
        return nullptr;
    // A document form's chooser carries the page settings, so the cast gives null for a text or
    // HTML chooser, and also when the page has no chooser. The pointer returned points into the
    // chooser and is good only as long as its page.
    const auto* document = dynamic_cast<const CDocumentFormChooser*>(m_pChooserPage->GetChooser());
    return document ? &document->m_pageSettings : nullptr;
}

// ---- CConfigureDocumentFormPage -------------------------------------------------------

CConfigureDocumentFormPage::CConfigureDocumentFormPage(CRecordRegister* owner, CFormType* type, const char* formName,
                                                       int styleValue, UINT dialogId, BOOL creatingNew)
    : CFormChooserHost(dialogId, creatingNew), m_chooser(owner, type, formName, styleValue, creatingNew)
{
}

// ---- CConfigureDocumentFormSheet ------------------------------------------------------

CConfigureDocumentFormSheet::CConfigureDocumentFormSheet(CRecordRegister* owner, CFormType* type, CWnd* parent,
                                                         BOOL creatingNew)
    : CConfigureFormSheet(owner, type, parent, creatingNew)
{
}

int GetFormStyleChoice(const CFormChooser& chooser)
{
    return chooser.GetStyleChoice();
}

CFormChooser* FindFormChooser(CFormConfigureDialog* dialog)
{
    if (auto* single = dynamic_cast<CConfigureFormDlg*>(dialog))
        return single->GetChooser();
    // A wizard's sheet keeps the same choice on its chooser page.
    if (auto* sheet = dynamic_cast<CConfigureFormSheet*>(dialog))
        if (CConfigureFormPage* page = sheet->GetChooserPage())
            return page->GetChooser();
    return nullptr;
}
