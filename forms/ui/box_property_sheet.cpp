#include "forms/ui/box_property_sheet.h"

#include "database/document/database_doc.h"
#include "database/document/document_lists.h"
#include "forms/model/form_box.h"
#include "forms/ui/box_border_page.h"
#include "forms/ui/box_general_page.h"
#include "lists/items/named_item_list.h"
#include "store/registers/record_register.h"

IMPLEMENT_DYNAMIC(CFormBoxPropertiesSheet, CMyPropertySheet)
IMPLEMENT_DYNAMIC(CBoxPropertyPage, CMyPropertyPage)

CFormBoxPropertiesSheet::CFormBoxPropertiesSheet(CObject* form, CObject* context, CObject* extra, CWnd* parent,
                                                 const CStringArray& names, const CArray<int, int>& ids)
    : CMyPropertySheet("", parent), m_pForm(form), m_pContext(context), m_pExtra(extra)
{
    m_bOwnPages = TRUE;
    m_boxNames.Copy(names);
    m_boxIds.Copy(ids);
}

CFormBoxPropertiesSheet::~CFormBoxPropertiesSheet() = default;

INT_PTR CFormBoxPropertiesSheet::DoModal()
{
    if (!m_scratchForm.SetFromSettingsString(m_strDefinition))
        return 3;
    return CMyPropertySheet::DoModal();
}

BOOL CFormBoxPropertiesSheet::OnInitDialog()
{
    const BOOL result = CMyPropertySheet::OnInitDialog();
    UpdateCaption();
    return result;
}

CString CFormBoxPropertiesSheet::FormatCaption() const
{
    // The format is the box kind's own text; the name goes in by substitution, so that a
    // "%" in a name is shown as it is.
    CString caption;
    const CString& format = m_strCaptionFormat;
    bool filled = false;
    for (int i = 0; i < format.GetLength(); ++i) {
        if (format[i] == '%' && i + 1 < format.GetLength()) {
            if (format[i + 1] == '%') {
                caption += '%';
                ++i;
                continue;
            }
            if (format[i + 1] == 's' && !filled) {
                caption += m_strBoxName;
                filled = true;
                ++i;
                continue;
            }
        }
        caption += format[i];
    }
    return caption;
}

void CFormBoxPropertiesSheet::UpdateCaption()
{
    SetSheetCaptionFmt(this, "%s", FormatCaption().GetString());
}

CNamedItemList* GetContextItemList(CObject* context)
{
    if (auto* doc = DYNAMIC_DOWNCAST(CDatabaseDoc, context))
        return &doc->GetTextStyles();
    return nullptr;
}

CBoxPropertyPage::CBoxPropertyPage(CObject* context, UINT templateId) : CMyPropertyPage(templateId), m_pContext(context)
{
}

CFormBoxPropertiesSheet* CBoxPropertyPage::GetBoxSheet() const
{
    return dynamic_cast<CFormBoxPropertiesSheet*>(m_pSheet);
}

// ---- The property sheet half of the box base ------------------------------------------

void CFormBox::AddPropertyPages(CFormBoxPropertiesSheet* sheet)
{
    if (!sheet)
        return;
    auto* general = new CBoxGeneralPage(sheet->m_pContext, &sheet->m_boxNames, &sheet->m_boxIds);
    general->m_props.Copy(m_props);
    sheet->AddPage(general);
    if (HasFrame()) {
        auto* border = new CBoxBorderPage(sheet->m_pContext);
        border->m_props.Copy(m_props);
        sheet->AddPage(border);
    }
}

BOOL CFormBox::ApplyPropertyPages(CFormBoxPropertiesSheet* sheet)
{
    if (!sheet)
        return FALSE;
    BOOL changed = FALSE;
    // The General page's copy still holds the frame style the sheet opened with: the Border
    // page's style goes in after it.
    for (int i = 0; i < sheet->GetPageCount(); ++i)
        if (auto* general = dynamic_cast<CBoxGeneralPage*>(sheet->GetPage(i)))
            if (!general->m_props.IsEqual(m_props)) {
                m_props.Copy(general->m_props);
                changed = TRUE;
            }
    if (HasFrame())
        for (int i = 0; i < sheet->GetPageCount(); ++i)
            if (auto* border = dynamic_cast<CBoxBorderPage*>(sheet->GetPage(i)))
                if (!border->m_props.m_frame.IsEqual(m_props.m_frame)) {
                    m_props.m_frame = border->m_props.m_frame;
                    changed = TRUE;
                }
    return changed;
}

BOOL CFormBox::ShowProperties(CObject* form, CObject* context, CObject* extra, CWnd* parent, const char* text,
                              const char* definition, const CStringArray& names, const CArray<int, int>& ids)
{
    return RunPropertiesSheet(form, context, extra, parent, text, definition, names, ids, nullptr, 0x100000);
}

BOOL CFormBox::EditProperties(CDocumentForm* form, CRecordRegister* reg, DWORD record, CWnd* parent,
                              const char* formName, const char* definition, const CStringArray& names,
                              const CArray<int, int>& ids)
{
    auto* doc = reg ? dynamic_cast<CDatabaseDoc*>(reg->m_pDocument) : nullptr;
    return RunPropertiesSheet(form, doc, nullptr, parent, formName, definition, names, ids, reg, record);
}

BOOL CFormBox::RunPropertiesSheet(CObject* form, CObject* context, CObject* extra, CWnd* parent, const char* text,
                                  const char* definition, const CStringArray& names, const CArray<int, int>& ids,
                                  CRecordRegister* reg, DWORD record)
{
    CFormBoxPropertiesSheet sheet(form, context, extra, parent, names, ids);
    sheet.m_pRegister = reg;
    sheet.m_nRecord = record;
    sheet.m_strCaptionFormat = GetPropertiesCaption();
    sheet.m_strBoxName = m_props.m_strName;
    sheet.m_strCallerText = text ? text : "";
    sheet.m_strDefinition = definition ? definition : "";
    AddPropertyPages(&sheet);
    for (int i = 0; i < sheet.GetPageCount(); ++i)
        if (auto* page = dynamic_cast<CBoxPropertyPage*>(sheet.GetPage(i)))
            page->m_pBox = this;
    // The sheet opens on the kind's first own page; a box with no pages of its own opens
    // on General (a page that is not there leaves the first page chosen).
    sheet.SetActivePage(HasFrame() ? 2 : 1);

    // Pages may edit the context's list at once (its organiser saves what it changes even
    // when the sheet is cancelled afterwards): compare it with a copy.
    CNamedItemList* list = GetContextItemList(context);
    CNamedStringMap settingsBefore;
    CNamedPictureMap picturesBefore;
    if (list) {
        CopySettingsMap(settingsBefore, list->m_settings);
        CopyPictureMap(picturesBefore, list->m_pictures);
    }
    const INT_PTR result = sheet.DoModal();
    const BOOL listChanged = list &&
        (!SameSettingsMaps(settingsBefore, list->m_settings) || !SamePictureMaps(picturesBefore, list->m_pictures));
    if (result == IDOK && ApplyPropertyPages(&sheet))
        return TRUE;
    return listChanged;
}
