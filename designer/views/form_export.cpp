// Export Form. The file is an ordinary database of the program, written by the database
// document's own save, so the name rules, the progress window and the safe replacement of
// an existing file are the save's; importing it is the configuration import.
#include "designer/views/form_export.h"

#include "controls/file_choosers.h"
#include "core/files/file_types.h"
#include "store/fields/field_table.h"
#include "forms/types/form_base.h"
#include "forms/types/form_lists.h"
#include "platform/windows/msgloop.h"
#include "shell/main_database_doc.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"
#include "values/terms_service.h"

namespace {

const char kExportFormQuestion[] =
    "The 'Export Form' feature is used to export the layout of a form by creating a small database file containing "
    "the displayed form, with no other data. This can then be imported into another database.\n\nThe purpose of "
    "this feature is to make it easy for you to export and transfer (or email) a form layout to somebody else who "
    "has ~AppName~, so they may then import the form into their database.\n\nDo you want to continue?";

// The whole definition of the form of that name: the stored text, or for a built-in form
// never changed (stored as an empty text) the built-in definition, from the record type's
// forms as the list knows them.
CString FullFormDefinition(CRecordRegister& reg, int kind, const CString& name)
{
    CFormList* list = GetRegisterFormList(reg, kind, TRUE);
    CString text;
    if (list && list->Lookup(name, text) && !text.IsEmpty())
        return text;
    LONG category = -1;
    if (list && list->GetBuiltInFormByName(0, name, category, text) && !text.IsEmpty())
        return text;
    const CRecordTypeForms* forms =
        list && list->m_pRecordForms ? list->m_pRecordForms : static_cast<const CRecordTypeForms*>(reg.m_pFieldTable);
    return forms ? forms->GetBuiltInFormDefinition(kind, name) : CString();
}

} // namespace

BOOL WriteFormExportFile(const char* path, int typeIndex, int kind, const char* name, const char* definition,
                         LONG icon)
{
    if (!path || !*path || typeIndex < 0 || typeIndex >= kRegisterCount || kind < 0 || kind > 2)
        return FALSE;
    // A database of its own, in memory only: nine empty registers and default settings,
    // never shown, never opened as the user's database.
    CMainDatabaseDoc doc;
    doc.SetSourceMode(TRUE);
    doc.CDatabaseDoc::OnNewDocument();
    CFormList* list = GetRegisterFormList(doc.GetMainRegister(typeIndex), kind, TRUE);
    if (!list) {
        ErrorBox(nullptr, 0, "%s", "This record type keeps no forms of this kind.");
        return FALSE;
    }
    list->SetAt(name ? name : "", definition ? definition : "", icon);
    return doc.OnSaveDocument(path);
}

void ExportDisplayedForm(CRecordRegister& reg, int kind, const char* name)
{
    if (!AskYesNo(nullptr, 0, "%s", ExpandedTerms(kExportFormQuestion).GetString()))
        return;
    const CString formName(name ? name : "");
    // A built-in form the user never changed is stored with an empty text: it goes out with
    // its full built-in definition.
    const CString definition = FullFormDefinition(reg, kind, formName);
    CFormList* list = GetRegisterFormList(reg, kind, TRUE);
    const LONG icon = list ? list->GetPicture(formName) : -1;

    CFileDialogEx dialog(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, AfxGetMainWnd());
    dialog.SetTitle("Export Form");
    dialog.SetOkText("Export");
    dialog.SetFileTypes(FILETYPE_DATABASE);
    if (dialog.DoModal() != IDOK)
        return;
    WriteFormExportFile(dialog.GetChosenPath(), int(reg.m_nIndex), kind, formName, definition, icon);
}
