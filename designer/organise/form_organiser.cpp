#include "designer/organise/form_organiser.h"

#include "database/document/database_doc.h"
#include "database/document/doc_settings.h"
#include "database/document/register_parts.h"
#include "designer/organise/organise_forms_dlg.h"
#include "designer/views/form_display_view.h"
#include "forms/types/form_base.h"
#include "lists/items/doc_item_list.h"
#include "platform/windows/msgloop.h"
#include "records/common/record_forms_organiser.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"
#include "values/terms_service.h"

namespace {

const char kNewDocumentFormHint[] =
    "To make further ~customisations~ to this form, use the Design Mode feature:\r\n\r\n"
    "1. Select Design Mode from the Form menu.\r\n"
    "2. Point the mouse at the part of the form you want to ~customise~.\r\n"
    "3. Double-click the mouse. A window opens from which you can make changes to this part of the form.\r\n"
    "4. Repeat steps 2 and 3 as necessary.\r\n"
    "5. When finished, select Design Mode again from the Form menu.\r\n\r\n"
    "NOTES:\r\n"
    "1. If this is a 'merge' form, you should first open the Form Properties window (available through the Form "
    "menu) and then select the name of the PDF file that contains the form layout. When doing this you should "
    "also:\r\n"
    "- (a) switch to the 'Default-Landscape' printer layout if the PDF file is landscape oriented;\r\n"
    "- (b) set the alignment to North-West;\r\n"
    "- (c) turn OFF the 'Stretch' option;\r\n"
    "- (d) turn ON the 'Bleed' option\r\n"
    "2. If this is not a 'merge' form, but you would like to use a 'watermark' image as a background to the form, "
    "you do this by selecting Form Properties (also on the Form menu) and entering the image filename.";

const char kNewTextFormHint[] =
    "To make further ~customisations~ to this form, select Form Properties from the Form menu.";

CDocSettings* SettingsOf(CRecordRegister& reg)
{
    auto* doc = dynamic_cast<CDatabaseDoc*>(reg.m_pDocument);
    return doc ? doc->GetSettings() : nullptr;
}

void RunOrganiser(CWnd* parent, CRecordRegister* reg, BOOL newFormOnly)
{
    // Owned by the main window, over which it is centred, rather than by the list.
    CWnd* owner = AfxGetMainWnd();
    if (!owner || !owner->GetSafeHwnd())
        owner = parent;
    if (newFormOnly)
        NewRegisterForm(owner, reg);
    else
        OrganiseRegisterForms(owner, reg);
}

} // namespace

void LoadOrganiseFormsLists(CRecordRegister& reg, COrganiseFormsDlg& dialog)
{
    for (int kind = 0; kind < kFormKindCount; ++kind) {
        CRecordTypeItemList& list = CRegisterItemLists::Of(reg).GetFormsList(kind);
        // A forms list fills itself from the record type's built-in forms when first used.
        if (auto* forms = dynamic_cast<CFormList*>(&list))
            forms->Refresh();
        CopySettingsMap(dialog.m_definitions[kind], list.m_settings);
        CopyPictureMap(dialog.m_icons[kind], list.m_pictures);
    }
    dialog.m_nInitialKind = 0;
    dialog.m_strInitialName.Empty();
    if (CDocSettings* settings = SettingsOf(reg)) {
        const int position = int(reg.m_nIndex);
        dialog.m_nInitialKind = settings->GetDataView(position);
        dialog.m_strInitialName = settings->GetFormName(position, dialog.m_nInitialKind);
    }
}

BOOL StoreOrganisedForms(CRecordRegister& reg, COrganiseFormsDlg& dialog)
{
    BOOL changed = FALSE;
    for (int kind = 0; kind < kFormKindCount; ++kind) {
        CRecordTypeItemList& list = CRegisterItemLists::Of(reg).GetFormsList(kind);
        CNamedStringMap definitions;
        CopySettingsMap(definitions, dialog.m_definitions[kind]);
        CStringArray unchanged;
        POSITION pos = definitions.GetStartPosition();
        while (pos) {
            CString name, text;
            definitions.GetNextAssoc(pos, name, text);
            if (!text.IsEmpty() && text == GetBuiltInFormText(&reg, kind, name))
                unchanged.Add(name);
        }
        // A built-in form whose text is still the built-in one is kept as the marker.
        for (int i = 0; i < unchanged.GetSize(); ++i)
            definitions.SetAt(unchanged[i], "");
        if (!SameSettingsMaps(definitions, list.m_settings)) {
            CopySettingsMap(list.m_settings, definitions);
            changed = TRUE;
        }
        if (!SamePictureMaps(dialog.m_icons[kind], list.m_pictures)) {
            CopyPictureMap(list.m_pictures, dialog.m_icons[kind]);
            changed = TRUE;
        }
    }
    if (changed)
        MarkListOwnerModified(&reg);
    return changed;
}

void ShowRegisterForm(CRecordRegister& reg, int kind, const char* name)
{
    if (kind < 0 || kind >= kFormKindCount)
        return;
    if (CDocSettings* settings = SettingsOf(reg)) {
        const int position = int(reg.m_nIndex);
        settings->SetFormName(position, kind, name ? name : "");
        settings->SetDataView(position, kind);
    }
}

void OrganiseRegisterForms(CWnd* parent, CRecordRegister* reg)
{
    if (!reg)
        return;
    COrganiseFormsDlg dialog(reg, parent);
    LoadOrganiseFormsLists(*reg, dialog);
    if (dialog.DoModal() != IDOK)
        return;
    StoreOrganisedForms(*reg, dialog);
    ShowFormInPane(*reg, dialog.m_nResultKind, dialog.m_strResultName);
}

void NewRegisterForm(CWnd* parent, CRecordRegister* reg)
{
    if (!reg)
        return;
    COrganiseFormsDlg dialog(reg, parent);
    LoadOrganiseFormsLists(*reg, dialog);
    int kind = 0;
    CString name;
    if (!dialog.RunNewFormWizard(parent, kind, name))
        return;
    // Written back as they stand: a form just made is never a built-in one.
    for (int k = 0; k < kFormKindCount; ++k) {
        CRecordTypeItemList& list = CRegisterItemLists::Of(*reg).GetFormsList(k);
        CopySettingsMap(list.m_settings, dialog.m_definitions[k]);
        CopyPictureMap(list.m_pictures, dialog.m_icons[k]);
    }
    MarkListOwnerModified(reg);
    ShowFormInPane(*reg, kind, name);
    if (kind == 0)
        InfoBox("DesignModePrompt", 0, "%s", ExpandedTerms(kNewDocumentFormHint).GetString());
    else if (kind == 1)
        InfoBox("TextFormPropertiesPrompt", 0, "%s", ExpandedTerms(kNewTextFormHint).GetString());
}

void InstallFormOrganiser()
{
    InstallRecordFormOrganiser(&RunOrganiser);
}
