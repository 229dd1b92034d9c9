/*
 * Connects the record lists' print and save commands to the dialogs and files that output one
 * record. InstallDocumentFormPrinting registers the entry points. The two list commands let
 * PickFormOfAnyKind settle on a form, then branch on its kind: document forms (0) go to a print or
 * bitmap export dialog, text forms (1) to their own print dialog, and saved text or HTML forms (1
 * or 2) to WriteFormFileForRecord. The register is taken from the index, and a null index or
 * register ends a command without a message. Nothing is kept here between calls; the form printed
 * last is read from the document's settings each time.
 */
#include "forms/printing/record_form_printing.h"

#include "controls/recent_list.h"
#include "database/document/database_doc.h"
#include "database/document/doc_settings.h"
#include "forms/printing/form_bitmap_export_dlg.h"
#include "forms/printing/print_form_dlg.h"
#include "forms/printing/text/print_text_form_dlg.h"
#include "forms/types/form_base.h"
#include "controls/item_select_dlg.h"
#include "core/files/text_files.h"
#include "forms/types/form_lists.h"
#include "forms/types/html/html_form.h"
#include "forms/types/text/text_form.h"
#include "forms/types/text/text_form_expansion.h"
#include "platform/dialogs/commondlg.h"
#include "records/common/record_output.h"
#include "records/common/record_scope.h"
#include "store/indexes/record_index.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"

#include <algorithm>
#include <vector>

namespace {

// The form the user printed last for the register's record type; empty when none.
CString LastPrintedFormName(CRecordRegister* reg)
{
    // The cast gives null for a register whose document is not a CDatabaseDoc, and the function
    // then ends in the empty string like one with no print history.
    auto* doc = dynamic_cast<CDatabaseDoc*>(reg->m_pDocument);
    if (CDocSettings* settings = doc ? doc->GetSettings() : nullptr)
        if (CRecentList* recent = settings->GetDocFormPrintList(int(reg->m_nIndex)))
            if (recent->GetCount() > 0)
                return recent->GetAt(0);
    return CString();
}

} // namespace

CString ChooseFormToSave(CRecordRegister* reg)
{
    CString name;
    if (!reg)
        return name;
    // Kind 0 asks for the document forms. Refresh has to run before the lookups below, or a list
    // not yet filled would look empty.
    CFormList* list = GetRegisterFormList(*reg, 0, TRUE);
    if (!list)
        return name;
    // The list fills itself from the record type's built-in forms the first time.
    list->Refresh();
    CString text;
    // The remembered name counts only while the list still holds it, so a form removed since it
    // was printed is not offered.
    name = LastPrintedFormName(reg);
    if (!name.IsEmpty() && list->m_settings.Lookup(name, text))
        return name;
    // Else the first form as the print dialog's sorted list shows them.
    name.Empty();
    // The map has no order, so one pass keeps the smallest key, ignoring case: with "invoice",
    // "Address" and "card" the name goes from "invoice" to "Address" and stays there. The name had
    // to be emptied first, as a remembered name no longer in the list would otherwise compete with
    // the keys and could win.
    for (POSITION pos = list->m_settings.GetStartPosition(); pos;) {
        CString key;
        list->m_settings.GetNextAssoc(pos, key, text);
        if (name.IsEmpty() || key.CompareNoCase(name) < 0)
            name = key;
    }
    return name;
}

void PrintDocumentFormFromList(CWnd* parent, CRecordIndex* index, LONG current)
{
    CRecordRegister* reg = index ? index->m_pRegister : nullptr;
    if (!reg)
        return;
    // The form printed last comes first; without one the dialog starts on the first form
    // of its list.
    CPrintFormDlg dialog(IDD_PRINT_CHOSEN_FORM, reg, parent, LastPrintedFormName(reg), "", index, current,
                         CRecordScope::kCurrent);
    dialog.DoModal();
}

BOOL PrintNamedDocumentForm(CWnd* parent, CRecordIndex* index, LONG current, CString& formName)
{
    CRecordRegister* reg = index ? index->m_pRegister : nullptr;
    if (!reg)
        return FALSE;
    CPrintFormDlg dialog(IDD_PRINT_CHOSEN_FORM, reg, parent, formName, "", index, current, CRecordScope::kCurrent);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    // Written only after IDOK, so a cancelled dialog leaves the caller's name as it was.
    formName = dialog.m_strFormName;
    return TRUE;
}

namespace {

void SaveNamedDocumentForm(CWnd* parent, CRecordIndex* index, LONG current, const CString& name)
{
    CRecordRegister* reg = index ? index->m_pRegister : nullptr;
    if (!reg)
        return;
    const CString text = LookUpDocumentFormText(reg, name);
    // An empty definition counts as an unknown form. An empty name from ChooseFormToSave is not
    // stopped earlier; it goes through the same lookup.
    if (text.IsEmpty()) {
        ErrorBox(nullptr, 0, "Invalid form name '%s'", name.GetString());
        return;
    }
    CFormBitmapExportDlg dialog(reg, parent, name, text, index, current, CRecordScope::kCurrent);
    dialog.DoModal();
}

} // namespace

void SaveDocumentFormFromList(CWnd* parent, CRecordIndex* index, LONG current)
{
    CRecordRegister* reg = index ? index->m_pRegister : nullptr;
    if (!reg)
        return;
    SaveNamedDocumentForm(parent, index, current, ChooseFormToSave(reg));
}

BOOL WriteFormFileForRecord(CRecordRegister* reg, int kind, const char* definition, LONG n, const char* path,
                            CString* error)
{
    CStringArray lines;
    // Each kind has its own form class and expansion, but both branches fill the same lines, so
    // one write at the end serves both. Nothing is written until the definition has been read and
    // expanded.
    if (kind == 1) {
        CTextForm form;
        if (!form.SetFromSettingsString(definition)) {
            if (error)
                *error = "The form's definition cannot be read.";
            return FALSE;
        }
        CString title;
        CStringArray body;
        ExpandTextForm(form, reg, n, title, body);
        // A printed title adds two lines: "Card" over a body of three lines gives five, while an
        // empty title gives just the three.
        if (!title.IsEmpty()) {
            lines.Add(title);
            lines.Add("");
        }
        lines.Append(body);
    } else {
        CHtmlForm form;
        // Any kind other than 1 arrives here. The kind is tested first, so an unsupported one
        // fails with the same message without its definition being parsed.
        if (kind != CHtmlForm::kFormKind || !form.SetFromSettingsString(definition)) {
            if (error)
                *error = "The form's definition cannot be read.";
            return FALSE;
        }
        ExpandHtmlForm(form, reg, n, lines);
    }
    // A local string takes the reason, since the caller may pass a null error pointer.
    CString failure;
    if (!WriteTextFileLines(lines, path, 0, &failure)) {
        if (error)
            *error = failure;
        return FALSE;
    }
    return TRUE;
}

namespace {

// The kind goes with the name because forms of different kinds can share a name, and later lookups
// need both.
struct FormChoice {
    int kind = 0;
    CString name;
};

// The forms a list command offers for a record: the document form the command would take
// (the one printed last), then the forms of the kinds 0 to lastKind, each kind sorted by
// name (with ownOnly, only the forms the list holds with a definition: the record type's
// captioned forms and the user's own, not the bare template names). The user picks one
// when there is more than that one document form, which alone needs no picking; chosen
// then holds the form, a document form included.
enum class FormPick { Document, Chosen, Cancelled };
FormPick PickFormOfAnyKind(CWnd* parent, CRecordRegister* reg, int lastKind, BOOL ownOnly, const char* caption,
                           const char* prompt, FormChoice& chosen)
{
    std::vector<FormChoice> choices;
    const CString document = ChooseFormToSave(reg);
    // The document form goes in first and skips the ownOnly test below, so it is offered even when
    // it is not a saved form.
    if (!document.IsEmpty())
        choices.push_back({0, document});
    for (int kind = 0; kind <= lastKind; ++kind) {
        CFormList* list = GetRegisterFormList(*reg, kind, TRUE);
        if (!list)
            continue;
        list->Refresh();
        CStringArray names;
        CString text;
        for (POSITION pos = list->m_settings.GetStartPosition(); pos;) {
            CString key;
            list->m_settings.GetNextAssoc(pos, key, text);
            // Already at the head of the choices, so it must not be listed twice.
            if (kind == 0 && key == document)
                continue;
            if (!ownOnly || IsSavedForm(reg, kind, key))
                names.Add(key);
        }
        std::sort(names.GetData(), names.GetData() + names.GetSize(),
                  [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
        for (int i = 0; i < names.GetSize(); ++i)
            choices.push_back({kind, names[i]});
    }
    // Set before the early return, so the caller has a choice even when no dialog is shown. With
    // no forms at all the outcome is still Document, with an empty name.
    chosen = FormChoice{0, document};
    // A single document form is taken without asking, but a single text form still opens the
    // dialog, because its kind is not 0.
    if (choices.empty() || (choices.size() == 1 && choices[0].kind == 0))
        return FormPick::Document;
    CSingleItemSelectDlg select(IDD_SELECT_ONE_ITEM, parent);
    select.SetDialogCaption(caption);
    select.m_strPrompt = prompt;
    select.m_bPlain = TRUE;
    // The items are added in the order of the choices, since the position of the picked text is
    // used below as an index into them. The suffix tells apart forms of different kinds with the
    // same name.
    for (const FormChoice& choice : choices)
        select.m_saItems.Add(choice.kind == 0   ? choice.name
                             : choice.kind == 1 ? choice.name + " (text form)"
                                                : choice.name + " (HTML form)");
    if (select.DoModal() != IDOK || select.m_strChoice.IsEmpty())
        return FormPick::Cancelled;
    for (int i = 0; i < select.m_saItems.GetSize(); ++i)
        if (select.m_saItems[i] == select.m_strChoice) {
            chosen = choices[std::size_t(i)];
            return chosen.kind == 0 ? FormPick::Document : FormPick::Chosen;
        }
    return FormPick::Cancelled;
}

} // namespace

void PrintFormFromList(CWnd* parent, CRecordIndex* index, LONG current)
{
    CRecordRegister* reg = index ? index->m_pRegister : nullptr;
    if (!reg)
        return;
    FormChoice choice;
    // Kinds stop at 1, so HTML forms are not offered for printing, and ownOnly leaves out the bare
    // template names.
    switch (PickFormOfAnyKind(parent, reg, 1, TRUE, "Print Form", "Choose the form to print:", choice)) {
    case FormPick::Document: {
        // The print dialog starts on the document form chosen; its own list still offers
        // every other.
        CPrintFormDlg dialog(IDD_PRINT_CHOSEN_FORM, reg, parent, choice.name, "", index, current,
                             CRecordScope::kCurrent);
        dialog.DoModal();
        return;
    }
    // Only a text form can arrive here: the picker was limited to kinds 0 and 1, and it reports
    // kind 0 as Document.
    case FormPick::Chosen:
        PrintTextFormFromList(parent, index, current, choice.name);
        return;
    case FormPick::Cancelled:
        return;
    }
}

void SaveFormFromList(CWnd* parent, CRecordIndex* index, LONG current)
{
    CRecordRegister* reg = index ? index->m_pRegister : nullptr;
    if (!reg)
        return;
    FormChoice choice;
    const FormPick pick =
        PickFormOfAnyKind(parent, reg, 2, FALSE, "Save Form As", "Choose the form to save for the selected record:", choice);
    if (pick == FormPick::Document)
        SaveNamedDocumentForm(parent, index, current, choice.name);
    // This also ends the Document case, whose export dialog has already run above.
    if (pick != FormPick::Chosen)
        return;
    CFormList* list = GetRegisterFormList(*reg, choice.kind, TRUE);
    CString definition;
    // The picker hands back only kind and name, so the definition is fetched here, before the user
    // is asked for a file.
    if (!list || !list->m_settings.Lookup(choice.name, definition)) {
        ErrorBox(nullptr, 0, "Invalid form name '%s'", choice.name.GetString());
        return;
    }
    const bool html = choice.kind == 2;
    // The suggested file follows the form's name: text form "Card" gives "Card.txt", HTML form
    // "Card" gives "Card.html". An existing file is overwritten only after the user confirms.
    CFileDialog save(FALSE, html ? "html" : "txt", choice.name + (html ? ".html" : ".txt"),
                     OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     html ? "HTML Files (*.html)|*.html;*.htm|All Files (*.*)|*.*||"
                          : "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||",
                     parent);
    if (save.DoModal() != IDOK)
        return;
    CString error;
    if (!WriteFormFileForRecord(reg, choice.kind, definition, current, save.GetPathName(), &error))
        ErrorBox(nullptr, 0, "%s", error.GetString());
}

void InstallDocumentFormPrinting()
{
    // The installed functions must keep the signatures these callbacks expect; the named printer
    // differs in returning a BOOL and taking the form name by reference.
    InstallRecordFormPrinter(&PrintFormFromList);
    InstallRecordFormSaver(&SaveFormFromList);
    InstallNamedRecordFormPrinter(&PrintNamedDocumentForm);
}
