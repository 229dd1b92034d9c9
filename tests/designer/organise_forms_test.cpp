// The Organise Forms dialog driven as a user would, over a record type with a built-in
// document form and a built-in text form, both named Pedigree, a form of the user's own
// of each of the document and text kinds and an HTML form; and the New Form and Organise
// Forms commands as the record lists reach them, writing back to the register's lists.
#include "database/document/database_doc.h"
#include "database/document/doc_settings.h"
#include "database/document/register_parts.h"
#include "designer/organise/form_organiser.h"
#include "designer/organise/organise_forms_dlg.h"
#include "designer/wizard/new_form_wizard.h"
#include "forms/model/document_form.h"
#include "forms/printing/print_form_dlg.h"
#include "forms/types/document_form_type.h"
#include "forms/types/form_lists.h"
#include "forms/types/text/text_form.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/transfer/dragdrop.h"
#include "platform/windows/app.h"
#include "records/common/record_forms_organiser.h"
#include "records/common/record_scope.h"
#include "store/fields/field_table.h"
#include "tests/forms/printing/printing_fixture.h"
#include "tests/store/support/test_record_type.h"
#include "ui/commands/menu_ex.h"
#include "ui/dialogs/input_text_dlg.h"
#include "ui/messages/message_functions.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace vl::testing;

namespace {

struct Box {
    std::string text;
    std::string key;
};
std::vector<Box> g_boxes;

int CaptureBox(const char* text, const char*, UINT, UINT, UINT, UINT, const char* key)
{
    g_boxes.push_back({text ? text : "", key ? key : ""});
    return IDOK;
}

// How the form's own property steps were called, and what they answer.
struct EditCall {
    std::string caption;
    BOOL isNew;
    CObject* context;
    DWORD_PTR extra;
};
std::vector<EditCall> g_editCalls;
BOOL g_editAnswer = TRUE;

// A document form whose property steps are the tests' own: a new form gets the printer
// "Made new" and icon 7, an edited one the printer "Edited" and icon 9.
class CEditableTestForm : public CDocumentForm {
public:
    BOOL EditProperties(CWnd*, const char* caption, BOOL isNew, CObject* context, DWORD_PTR extra) override
    {
        g_editCalls.push_back({caption ? caption : "", isNew, context, extra});
        if (!g_editAnswer)
            return FALSE;
        m_pageSettings.m_strPrinterConfig = isNew ? "Made new" : "Edited";
        m_nPicture = isNew ? 7 : 9;
        return TRUE;
    }
};

class CEditableFormList : public CDocumentFormList {
public:
    CEditableFormList() : CDocumentFormList(1) { }
    CFormBase* CreateForm() const override
    {
        auto* form = new CEditableTestForm;
        form->ResetForm();
        return form;
    }
};

std::unique_ptr<CRecordTypeItemList> MakeTestFormList(int kind, int listFlag, CRecordTypeItemList* templates)
{
    if (kind == 0 && listFlag) {
        auto list = std::make_unique<CEditableFormList>();
        list->m_pTemplates = dynamic_cast<CFormList*>(templates);
        return list;
    }
    return MakeRegisterFormList(kind, listFlag, templates);
}

CString DocumentText(const char* printer)
{
    CDocumentForm form;
    form.m_pageSettings.m_strPrinterConfig = printer;
    return form.GetSettingsString();
}

CString TextFormText(const char* title)
{
    CTextForm form;
    form.m_settings.m_strTitle = title;
    return form.GetSettingsString();
}

class CSettingsDoc : public CDatabaseDoc {
public:
    CSettingsDoc() { m_pSettings = std::make_unique<CDocSettings>(); }
};

// One input dialog as the user met it and the name typed into it.
struct Asked {
    std::string caption;
    std::string prompt;
    std::string initial;
};

class OrganiseFormsTest : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        VlEnsureGuiEngine();
        m_previousBox = SetPromptMessageBoxProc(CaptureBox);
        g_boxes.clear();
        g_editCalls.clear();
        g_editAnswer = TRUE;
        m_previousFactory = SetFormListFactory(MakeTestFormList);
        reg.Attach(&doc, &testtype::Table(), doc.AddRegister(&reg));
        doc.GetPrinterPaperConfigs().SetAt("PDF A4", PdfA4().GetSettingsString(), 53);
        // The record type's built-in forms: a document and a text form named Pedigree.
        names.Add("Pedigree");
        definitions.Add(DocumentText("PDF A4"));
        categories.Add(41);
        keys.Add(0);
        lookups.Add("Pedigree");
        flags.Add(0);
        names.Add("Pedigree");
        definitions.Add(TextFormText("Built-in pedigree"));
        categories.Add(103);
        keys.Add(1);
        lookups.Add("Pedigree");
        flags.Add(0);
        forms.SetBuiltInFormTemplates(&names, &definitions, &categories, &keys, &lookups, &flags);
        for (int kind = 0; kind < 2; ++kind) {
            GetRegisterFormList(reg, kind, TRUE)->m_pRecordForms = &forms;
            GetRegisterFormList(reg, kind, FALSE)->m_pRecordForms = &forms;
            // Filled with the built-in forms before the user's own are added.
            GetRegisterFormList(reg, kind, TRUE)->Refresh();
        }
        FormsList(0).SetAt("alder card", DocumentText("PDF A4"), 5);
        FormsList(1).SetAt("Zebra", TextFormText("Zebra"), 6);
        FormsList(2).SetAt("Pedigree", "<p>pedigree</p>", -1);
        Settings().SetDataView(Position(), 1);
        Settings().SetFormName(Position(), 1, "Pedigree");
        doc.SetModifiedFlag(FALSE);
    }
    void TearDown() override
    {
        InstallRecordFormOrganiser(nullptr);
        reg.Reset();
        SetFormListFactory(m_previousFactory);
        SetPromptMessageBoxProc(m_previousBox);
        PrintingTest::TearDown();
    }
    CRecordTypeItemList& FormsList(int kind)
    {
        return CRegisterItemLists::Of(reg).GetList(CRegisterItemLists::FirstDocuments + kind);
    }
    CDocSettings& Settings() { return *doc.GetSettings(); }
    int Position() const { return int(reg.m_nIndex); }
    std::string Stored(int kind, const char* name)
    {
        CString text;
        return FormsList(kind).Lookup(name, text) ? std::string(text.GetString()) : std::string("(none)");
    }

    static std::vector<std::string> Listed(COrganiseFormsDlg& dlg)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < dlg.m_list.GetCount(); ++i)
            texts.push_back(dlg.m_list.GetText(i).GetString());
        return texts;
    }
    static std::string Selected(COrganiseFormsDlg& dlg)
    {
        const int at = dlg.m_list.GetCurSel();
        return at < 0 ? std::string("(none)") : std::string(dlg.m_list.GetText(at).GetString());
    }
    static void Select(COrganiseFormsDlg& dlg, const char* text)
    {
        for (int i = 0; i < dlg.m_list.GetCount(); ++i)
            if (dlg.m_list.GetText(i) == text) {
                dlg.m_list.SetCurSel(i);
                dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ORGANISE_FORMS_LIST, LBN_SELCHANGE),
                                LPARAM(dlg.m_list.m_hWnd));
                return;
            }
        ADD_FAILURE() << "no entry " << text;
    }
    static BOOL Enabled(CDialog* d, int id) { return d->GetDlgItem(id)->IsWindowEnabled(); }
    // The next input dialog: what it showed, then the name typed and OK (or Cancel for a
    // null name).
    void Answer(VlDialogScript& script, const char* name)
    {
        script.OnDialog([this, name](CDialog* d) {
            CString caption;
            d->GetWindowText(caption);
            asked.push_back({caption.GetString(), GetText(d, IDC_INPUT_PROMPT).GetString(),
                             GetText(d, IDC_INPUT_EDIT).GetString()});
            if (!name) {
                Click(d, IDCANCEL);
                return;
            }
            SetText(d, IDC_INPUT_EDIT, name);
            Click(d, IDOK);
        });
    }
    // A script step for the organiser: acts on it and closes it.
    static std::function<void(CDialog*)> On(std::function<void(COrganiseFormsDlg&)> step)
    {
        return [step](CDialog* d) {
            auto* dlg = dynamic_cast<COrganiseFormsDlg*>(d);
            if (!dlg) {
                ADD_FAILURE() << "another dialog than the organiser";
                d->EndDialog(IDCANCEL);
                return;
            }
            step(*dlg);
        };
    }

    testtype::ScopedTestServices services;
    FormListFactory m_previousFactory = nullptr;
    PromptMessageBoxProc m_previousBox = nullptr;
    CSettingsDoc doc;
    CRecordRegister reg;
    CRecordTypeForms forms;
    CStringArray names, definitions, lookups;
    CDWordArray categories, keys, flags;
    std::vector<Asked> asked;
};

// Every kind in one list sorted without regard to case, text and HTML forms marked, the
// record type's current form selected, and a built-in form carrying its whole text.
TEST_F(OrganiseFormsTest, ListsEveryKindSortedAndSelectsTheCurrentForm)
{
    COrganiseFormsDlg dlg(&reg, nullptr);
    LoadOrganiseFormsLists(reg, dlg);
    VlDialogScript script;
    std::vector<std::string> listed;
    std::string selected, pedigreeText, caption;
    BOOL propertiesOnHtml = TRUE, deleteEnabled = FALSE;
    script.OnDialog(On([&](COrganiseFormsDlg& d) {
        listed = Listed(d);
        selected = Selected(d);
        CString text;
        d.GetWindowText(text);
        caption = text.GetString();
        if (COrganiseFormsItem* item = d.FindItemByName("Pedigree"))
            pedigreeText = item->m_strText.GetString();
        deleteEnabled = Enabled(&d, IDC_ORGANISE_FORMS_DELETE);
        Select(d, "Pedigree [html]");
        propertiesOnHtml = Enabled(&d, IDC_ORGANISE_FORMS_PROPERTIES);
        Click(&d, IDCANCEL);
    }));
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(
        listed,
        (std::vector<std::string>{"alder card", "Pedigree", "Pedigree [html]", "Pedigree [text]", "Zebra [text]"}));
    EXPECT_EQ(selected, "Pedigree [text]");
    EXPECT_EQ(caption, "~Organise~ Forms") << "terms are expanded on the way to the screen";
    EXPECT_EQ(pedigreeText, DocumentText("PDF A4").GetString());
    EXPECT_TRUE(deleteEnabled);
    EXPECT_FALSE(propertiesOnHtml) << "HTML forms have no properties here";
    // Nothing reached the register.
    EXPECT_EQ(Stored(0, "Pedigree"), "");
    EXPECT_FALSE(doc.IsModified());
}

// Duplicate proposes "Copy of" and the name, refuses a name any form of any kind has
// (exactly) and proposes the same again; the copy has the kind, text and icon of its source.
TEST_F(OrganiseFormsTest, DuplicateRefusesANameInUseOfAnyKindAndCopiesTheForm)
{
    VlDialogScript script;
    std::vector<std::string> listed;
    std::string selected;
    LONG icon = 0;
    int kind = -1;
    CString text;
    script.OnDialog(On([&](COrganiseFormsDlg& dlg) {
        Select(dlg, "alder card");
        Click(&dlg, IDC_ORGANISE_FORMS_DUPLICATE);
        listed = Listed(dlg);
        selected = Selected(dlg);
        if (COrganiseFormsItem* copy = dlg.FindItemByName("Birch card")) {
            icon = copy->m_nIcon;
            kind = copy->m_nKind;
            text = copy->m_strText;
        }
        Click(&dlg, IDOK);
    }));
    Answer(script, "Zebra");
    Answer(script, "Birch card");
    OrganiseRegisterForms(nullptr, &reg);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Errors().empty());
    ASSERT_EQ(asked.size(), 2u);
    for (const Asked& a : asked) {
        EXPECT_EQ(a.caption, "Duplicate Form");
        EXPECT_EQ(a.prompt, "Enter a name for the new form:");
        EXPECT_EQ(a.initial, "Copy of alder card");
    }
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].text, "There is already a form with the name 'Zebra'.\n\nPlease choose a different name.");
    EXPECT_EQ(listed,
              (std::vector<std::string>{"alder card", "Birch card", "Pedigree", "Pedigree [html]", "Pedigree [text]",
                                        "Zebra [text]"}));
    EXPECT_EQ(selected, "Birch card");
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(icon, 5);
    EXPECT_STREQ(text, DocumentText("PDF A4"));
    // OK wrote the copy to the document forms and marked the database changed.
    EXPECT_EQ(Stored(0, "Birch card"), DocumentText("PDF A4").GetString());
    EXPECT_EQ(FormsList(0).GetPicture("Birch card"), 5);
    EXPECT_EQ(Stored(1, "Birch card"), "(none)");
    EXPECT_TRUE(doc.IsModified());
    // The form selected at OK became the record type's current document form.
    EXPECT_EQ(Settings().GetDataView(Position()), 0);
    EXPECT_EQ(Settings().GetFormName(Position(), 0), "Birch card");
}

// Rename proposes the old name, after a refusal the name last typed; a change of letter
// case alone is allowed, and the renamed form is listed again in order.
TEST_F(OrganiseFormsTest, RenameRefusesANameInUseAndAllowsAChangeOfCase)
{
    VlDialogScript script;
    std::vector<std::string> afterCase, afterSame;
    script.OnDialog(On([&](COrganiseFormsDlg& dlg) {
        Select(dlg, "alder card");
        Click(&dlg, IDC_ORGANISE_FORMS_RENAME);
        afterCase = Listed(dlg);
        Select(dlg, "Zebra [text]");
        Click(&dlg, IDC_ORGANISE_FORMS_RENAME);
        afterSame = Listed(dlg);
        Click(&dlg, IDOK);
    }));
    Answer(script, "Pedigree");
    Answer(script, "Alder Card");
    Answer(script, "Zebra");
    OrganiseRegisterForms(nullptr, &reg);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Errors().empty());
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].caption, "Rename Form");
    EXPECT_EQ(asked[0].prompt, "Enter the new name for the form currently named 'alder card':");
    EXPECT_EQ(asked[0].initial, "alder card");
    EXPECT_EQ(asked[1].initial, "Pedigree") << "the name last typed";
    EXPECT_EQ(asked[2].initial, "Zebra");
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].text, "There is already a form with the name 'Pedigree'.\n\nPlease choose a different name.");
    EXPECT_EQ(
        afterCase,
        (std::vector<std::string>{"Alder Card", "Pedigree", "Pedigree [html]", "Pedigree [text]", "Zebra [text]"}));
    EXPECT_EQ(afterSame, afterCase);
    EXPECT_EQ(Stored(0, "alder card"), "(none)");
    EXPECT_EQ(Stored(0, "Alder Card"), DocumentText("PDF A4").GetString());
    EXPECT_EQ(FormsList(0).GetPicture("Alder Card"), 5);
    EXPECT_EQ(Stored(1, "Zebra"), TextFormText("Zebra").GetString());
    EXPECT_TRUE(doc.IsModified());
}

// Delete takes the entry without a question and selects the one now at its place, or the
// new last one; the last form left cannot be deleted.
TEST_F(OrganiseFormsTest, DeleteSelectsTheNextEntryAndKeepsTheLastForm)
{
    VlDialogScript script;
    std::vector<std::string> selections;
    BOOL lastDeletable = TRUE;
    script.OnDialog(On([&](COrganiseFormsDlg& dlg) {
        Select(dlg, "Zebra [text]");
        Click(&dlg, IDC_ORGANISE_FORMS_DELETE);
        selections.push_back(Selected(dlg));
        Select(dlg, "alder card");
        Click(&dlg, IDC_ORGANISE_FORMS_DELETE);
        selections.push_back(Selected(dlg));
        Click(&dlg, IDC_ORGANISE_FORMS_DELETE);
        Click(&dlg, IDC_ORGANISE_FORMS_DELETE);
        selections.push_back(Selected(dlg));
        lastDeletable = Enabled(&dlg, IDC_ORGANISE_FORMS_DELETE);
        Click(&dlg, IDC_ORGANISE_FORMS_DELETE);
        selections.push_back(Selected(dlg));
        Click(&dlg, IDOK);
    }));
    OrganiseRegisterForms(nullptr, &reg);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_TRUE(g_boxes.empty()) << "deleting asks nothing";
    EXPECT_EQ(selections,
              (std::vector<std::string>{"Pedigree [text]", "Pedigree", "Pedigree [text]", "Pedigree [text]"}));
    EXPECT_FALSE(lastDeletable);
    EXPECT_EQ(FormsList(0).GetCount(), 0);
    EXPECT_EQ(FormsList(2).GetCount(), 0);
    EXPECT_EQ(Stored(1, "Pedigree"), "") << "the built-in form stays the marker";
    EXPECT_EQ(FormsList(1).GetCount(), 1);
    EXPECT_TRUE(doc.IsModified());
}

// Preview Menu shows the Display menu the list as it stands will give: the forms of every
// kind grouped by " - ", and after a delete without the deleted form.
TEST_F(OrganiseFormsTest, PreviewMenuFollowsTheList)
{
    FormsList(0).SetAt("Cards - Large", DocumentText("PDF A4"), -1);
    FormsList(0).SetAt("Cards - Small", DocumentText("PDF A4"), -1);
    auto shape = [](const CMenuEx& menu) {
        std::string out;
        for (std::size_t i = 0; i < menu.m_items.size(); ++i) {
            out += i ? ", " : "";
            out += menu.m_items[i]->m_strText.GetString();
            if (menu.m_items[i]->m_nFlags & MF_POPUP)
                for (const CMenuExItem* sub : menu.GetSubMenu(int(i))->m_items)
                    out += std::string(" / ") + sub->m_strText.GetString();
        }
        return out;
    };
    VlDialogScript script;
    std::string before, after;
    BOOL enabled = FALSE;
    int kept = -1;
    script.OnDialog(On([&](COrganiseFormsDlg& dlg) {
        enabled = Enabled(&dlg, IDC_ORGANISE_FORMS_PREVIEW);
        CPopupMenuEx first;
        dlg.BuildPreviewMenu(first);
        before = shape(first);
        Select(dlg, "Cards - Small");
        Click(&dlg, IDC_ORGANISE_FORMS_DELETE);
        CPopupMenuEx second;
        dlg.BuildPreviewMenu(second);
        after = shape(second);
        kept = dlg.m_previewMenu.GetItemCount();
        Click(&dlg, IDCANCEL);
    }));
    OrganiseRegisterForms(nullptr, &reg);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(enabled);
    EXPECT_EQ(before, "alder card, Cards / Large / Small, Pedigree, Pedigree, Pedigree, Zebra");
    EXPECT_EQ(after, "alder card, Cards / Large, Pedigree, Pedigree, Pedigree, Zebra");
    EXPECT_EQ(kept, 6);
}

// Cancel leaves the lists and the database alone whatever was done; OK without a change
// leaves the database unmodified but still makes the selected form current; a built-in
// form whose stored text equals its built-in one is stored as the marker again.
TEST_F(OrganiseFormsTest, CancelAndUnchangedOkLeaveTheDatabaseUnmodified)
{
    {
        COrganiseFormsDlg dlg(&reg, nullptr);
        VlDialogScript script;
        script.OnDialog([&](CDialog*) {
            Select(dlg, "alder card");
            Click(&dlg, IDC_ORGANISE_FORMS_DELETE);
            Click(&dlg, IDCANCEL);
        });
        LoadOrganiseFormsLists(reg, dlg);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(Stored(0, "alder card"), DocumentText("PDF A4").GetString());
        EXPECT_FALSE(doc.IsModified());
    }
    {
        COrganiseFormsDlg dlg(&reg, nullptr);
        VlDialogScript script;
        script.OnDialog([&](CDialog*) {
            Select(dlg, "Pedigree");
            Click(&dlg, IDOK);
        });
        LoadOrganiseFormsLists(reg, dlg);
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_FALSE(StoreOrganisedForms(reg, dlg));
        ShowRegisterForm(reg, dlg.m_nResultKind, dlg.m_strResultName);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(Stored(0, "Pedigree"), "") << "an unchanged built-in form stays the marker";
        EXPECT_EQ(Settings().GetDataView(Position()), 0);
        EXPECT_EQ(Settings().GetFormName(Position(), 0), "Pedigree");
    }
    // A copy of the built-in text stored under the built-in name goes back to the marker.
    FormsList(0).SetAt("Pedigree", DocumentText("PDF A4"), 41);
    COrganiseFormsDlg dlg(&reg, nullptr);
    VlDialogScript script;
    script.OnDialog([&](CDialog*) { Click(&dlg, IDOK); });
    LoadOrganiseFormsLists(reg, dlg);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(StoreOrganisedForms(reg, dlg));
    EXPECT_EQ(Stored(0, "Pedigree"), "");
    EXPECT_TRUE(doc.IsModified());
}

// Properties edits a loaded copy of the selected form through the form's own steps (not
// as new, as a form rather than a template) and keeps its text and icon; a double click
// does the same; Cancel in the form's steps changes nothing.
TEST_F(OrganiseFormsTest, PropertiesEditsTheSelectedFormThroughItsOwnSteps)
{
    VlDialogScript script;
    CString cancelled, edited;
    LONG icon = 0;
    script.OnDialog(On([&](COrganiseFormsDlg& dlg) {
        Select(dlg, "alder card");
        g_editAnswer = FALSE;
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ORGANISE_FORMS_LIST, LBN_DBLCLK), LPARAM(dlg.m_list.m_hWnd));
        cancelled = dlg.GetSelectedItem()->m_strText;
        g_editAnswer = TRUE;
        Click(&dlg, IDC_ORGANISE_FORMS_PROPERTIES);
        edited = dlg.GetSelectedItem()->m_strText;
        icon = dlg.GetSelectedItem()->m_nIcon;
        Click(&dlg, IDOK);
    }));
    OrganiseRegisterForms(nullptr, &reg);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Errors().empty());
    ASSERT_EQ(g_editCalls.size(), 2u);
    for (const EditCall& call : g_editCalls) {
        EXPECT_EQ(call.caption, "Form Properties");
        EXPECT_FALSE(call.isNew);
        EXPECT_EQ(call.context, &reg);
        EXPECT_EQ(call.extra, 1u);
    }
    EXPECT_STREQ(cancelled, DocumentText("PDF A4"));
    EXPECT_STREQ(edited, DocumentText("Edited"));
    EXPECT_EQ(icon, 9);
    EXPECT_EQ(Stored(0, "alder card"), DocumentText("Edited").GetString());
    EXPECT_EQ(FormsList(0).GetPicture("alder card"), 9);
    EXPECT_TRUE(doc.IsModified());
}

// A Configure Form dialog that is never shown: it answers OK with the layout it was made
// for (the type's default) on the paper "Chosen paper", and notes how it was made.
struct ConfigureCall {
    std::string formName;
    int formSet;
    BOOL forForm;
};
std::vector<ConfigureCall> g_configureCalls;

class CAnsweringConfigureDlg : public CFormConfigureDialog {
public:
    explicit CAnsweringConfigureDlg(const char* layout) : m_layout(layout)
    {
        m_settings.m_strPrinterConfig = "Chosen paper";
    }
    INT_PTR DoModal() override { return IDOK; }
    CFormChoice GetChoice() const override { return CFormChoice(m_layout, -1); }
    const CFormPageSettings* GetPageSettings() const override { return &m_settings; }
    CString m_layout;
    CFormPageSettings m_settings;
};

// A document form type with one built-in form, "Card", and a Configure Form dialog that
// answers by itself.
class CCardType : public CDocumentFormType {
public:
    CCardType()
    {
        m_strTypeName = "Cage Card";
        m_nCategory = 3;
        AddBuiltInForm("Card", DocumentText("PDF A4"), -1, 1, 1);
    }
    CFormConfigureDialog* CreateConfigureDialog(CRecordRegister*, const char* formName, int formSet, CWnd*,
                                                BOOL forForm) override
    {
        g_configureCalls.push_back({formName ? formName : "", formSet, forForm});
        return new CAnsweringConfigureDlg(formName);
    }
};

// The wizard's two pages as the user meets them.
void Press(CNewFormWizardSheet& sheet, UINT id)
{
    VlPumpPendingMessages();
    sheet.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    VlPumpPendingMessages();
}

void ChooseRadio(CWnd* page, int id)
{
    for (int other : {IDC_NEW_FORM_DOCUMENT, IDC_NEW_FORM_TEXT, IDC_NEW_FORM_HTML, IDC_NEW_FORM_FROM_TYPE,
                      IDC_NEW_FORM_FROM_TEMPLATE})
        if (CWnd* button = page->GetDlgItem(other))
            if (other != id &&
                (id == IDC_NEW_FORM_FROM_TYPE || id == IDC_NEW_FORM_FROM_TEMPLATE) ==
                    (other == IDC_NEW_FORM_FROM_TYPE || other == IDC_NEW_FORM_FROM_TEMPLATE))
                button->SendMessage(BM_SETCHECK, BST_UNCHECKED);
    page->GetDlgItem(id)->SendMessage(BM_SETCHECK, BST_CHECKED);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(page->GetDlgItem(id)->m_hWnd));
}

CNewFormWizardSheet* AsWizard(CDialog* d)
{
    auto* sheet = dynamic_cast<CNewFormWizardSheet*>(d);
    if (!sheet) {
        ADD_FAILURE() << "another dialog than the New Form wizard";
        d->EndDialog(IDCANCEL);
    }
    return sheet;
}

std::string ActivePage(CNewFormWizardSheet& sheet)
{
    VlPumpPendingMessages();
    CPropertyPage* page = sheet.GetActivePage();
    return page == &sheet.m_kindPage ? "kind" : page == &sheet.m_sourcePage ? "source" : "other";
}

std::string FinishText(CNewFormWizardSheet& sheet)
{
    VlPumpPendingMessages();
    CWnd* finish = sheet.GetDlgItem(ID_WIZFINISH);
    CString text;
    if (finish)
        finish->GetWindowText(text);
    return text.GetString();
}

std::vector<std::string> ListedTypes(CNewFormWizardSheet& sheet)
{
    std::vector<std::string> texts;
    for (int i = 0; i < sheet.m_sourcePage.m_types.GetCount(); ++i) {
        CString text;
        sheet.m_sourcePage.m_types.GetText(i, text);
        texts.emplace_back(text.GetString());
    }
    return texts;
}

// The names a user types on the first page: refused for a character outside the set and for
// a name any form of the record type has (a text form's name too, while a document form is
// being made); the name kept is trimmed. Then a new form of the chosen type: its Configure
// Form dialog is asked for the type's default layout as a form, and the form starts as that
// layout on the paper chosen there, listed, selected and followed by the Design Mode hint.
TEST_F(OrganiseFormsTest, NewRunsTheWizardAndMakesAFormOfTheChosenType)
{
    g_configureCalls.clear();
    CFieldTable table;
    table.AddFormSetToCategory(new CCardType);
    table.AddFormSetToCategory(new CCustomTextFormType("<Name>"));
    const CFieldTable* previous = reg.m_pFieldTable;
    reg.m_pFieldTable = &table;
    VlDialogScript script;
    std::vector<std::string> pages, afterMade, types;
    std::string selected, finishText, kindName;
    BOOL htmlOffered = TRUE;
    script.OnDialog(On([&](COrganiseFormsDlg& dlg) {
        Click(&dlg, IDC_ORGANISE_FORMS_NEW);
        afterMade = Listed(dlg);
        selected = Selected(dlg);
        Click(&dlg, IDOK);
    }));
    script.OnDialog([&](CDialog* d) {
        CNewFormWizardSheet* sheet = AsWizard(d);
        if (!sheet)
            return;
        pages.push_back(ActivePage(*sheet));
        htmlOffered = sheet->m_kindPage.GetDlgItem(IDC_NEW_FORM_HTML)->IsWindowEnabled();
        for (const char* typed : {"Zebra", "A:B", "   "}) {
            SetText(&sheet->m_kindPage, IDC_NEW_FORM_NAME, typed);
            Press(*sheet, ID_WIZNEXT);
            pages.push_back(ActivePage(*sheet));
        }
        SetText(&sheet->m_kindPage, IDC_NEW_FORM_NAME, "  Kennel Card  ");
        Press(*sheet, ID_WIZNEXT);
        pages.push_back(ActivePage(*sheet));
        types = ListedTypes(*sheet);
        finishText = FinishText(*sheet);
        Press(*sheet, ID_WIZFINISH);
    });
    // The blank name.
    script.AnswerMessageBox(IDOK, "Please enter between 1 and 255 characters.");
    OrganiseRegisterForms(nullptr, &reg);
    reg.m_pFieldTable = previous;
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(pages, (std::vector<std::string>{"kind", "kind", "kind", "kind", "source"}));
    EXPECT_FALSE(htmlOffered);
    EXPECT_EQ(types, (std::vector<std::string>{"Cage Card"}));
    EXPECT_EQ(finishText, "Continue");
    ASSERT_EQ(g_boxes.size(), 3u);
    EXPECT_EQ(g_boxes[0].text, "There is already a form with this name. Please choose a different name.");
    EXPECT_EQ(g_boxes[1].text, "You may not use the : character here. ");
    EXPECT_EQ(g_boxes[2].key, "DesignModePrompt");
    ASSERT_EQ(g_configureCalls.size(), 1u);
    EXPECT_EQ(g_configureCalls[0].formName, "Card");
    EXPECT_EQ(g_configureCalls[0].formSet, -1);
    EXPECT_TRUE(g_configureCalls[0].forForm);
    EXPECT_EQ(afterMade,
              (std::vector<std::string>{"alder card", "Kennel Card", "Pedigree", "Pedigree [html]", "Pedigree [text]",
                                        "Zebra [text]"}));
    EXPECT_EQ(selected, "Kennel Card");
    EXPECT_EQ(Stored(0, "Kennel Card"), DocumentText("Chosen paper").GetString());
    EXPECT_EQ(FormsList(0).GetPicture("Kennel Card"), 3);
    EXPECT_TRUE(doc.IsModified());
}

// The name is measured after its blanks are trimmed: 255 letters typed between blanks make a
// form of that whole name, and 256 letters are refused with the length the name may have.
TEST_F(OrganiseFormsTest, NewMeasuresTheNameAfterTrimmingIt)
{
    CFieldTable table;
    table.AddFormSetToCategory(new CCardType);
    const CFieldTable* previous = reg.m_pFieldTable;
    reg.m_pFieldTable = &table;
    const std::string longest(255, 'x');
    const std::string tooLong(256, 'x');
    VlDialogScript script;
    std::vector<std::string> pages;
    std::string kept;
    script.OnDialog(On([&](COrganiseFormsDlg& dlg) {
        Click(&dlg, IDC_ORGANISE_FORMS_NEW);
        Click(&dlg, IDOK);
    }));
    script.OnDialog([&](CDialog* d) {
        CNewFormWizardSheet* sheet = AsWizard(d);
        if (!sheet)
            return;
        TypeInto(&sheet->m_kindPage, IDC_NEW_FORM_NAME, tooLong.c_str());
        Press(*sheet, ID_WIZNEXT);
        pages.push_back(ActivePage(*sheet));
        TypeInto(&sheet->m_kindPage, IDC_NEW_FORM_NAME, ("  " + longest + " ").c_str());
        Press(*sheet, ID_WIZNEXT);
        pages.push_back(ActivePage(*sheet));
        kept = sheet->m_strName.GetString();
        Press(*sheet, ID_WIZFINISH);
    });
    script.AnswerMessageBox(IDOK, "Please enter between 1 and 255 characters.");
    OrganiseRegisterForms(nullptr, &reg);
    reg.m_pFieldTable = previous;
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(pages, (std::vector<std::string>{"kind", "source"}));
    EXPECT_EQ(kept, longest);
    EXPECT_EQ(Stored(0, longest.c_str()), DocumentText("Chosen paper").GetString());
}

// The name may be dropped onto its box, as text is onto the program's other edits.
TEST_F(OrganiseFormsTest, NewTakesANameDroppedOntoItsBox)
{
    CFieldTable table;
    table.AddFormSetToCategory(new CCardType);
    const CFieldTable* previous = reg.m_pFieldTable;
    reg.m_pFieldTable = &table;
    VlDialogScript script;
    std::string shown, page;
    script.OnDialog(On([&](COrganiseFormsDlg& dlg) {
        Click(&dlg, IDC_ORGANISE_FORMS_NEW);
        Click(&dlg, IDOK);
    }));
    script.OnDialog([&](CDialog* d) {
        CNewFormWizardSheet* sheet = AsWizard(d);
        if (!sheet)
            return;
        VlFormatData data;
        const char dropped[] = "Kennel Card";
        data[CF_TEXT].assign(dropped, dropped + sizeof dropped);
        VlDropDataFromDesktop(sheet->m_kindPage.GetDlgItem(IDC_NEW_FORM_NAME), data, CPoint(5, 5),
                              DROPEFFECT_COPY | DROPEFFECT_MOVE);
        shown = GetText(&sheet->m_kindPage, IDC_NEW_FORM_NAME).GetString();
        if (shown.empty()) {
            Press(*sheet, IDCANCEL);
            return;
        }
        Press(*sheet, ID_WIZNEXT);
        page = ActivePage(*sheet);
        Press(*sheet, ID_WIZFINISH);
    });
    OrganiseRegisterForms(nullptr, &reg);
    reg.m_pFieldTable = previous;
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(shown, "Kennel Card");
    EXPECT_EQ(page, "source");
    EXPECT_EQ(Stored(0, "Kennel Card"), DocumentText("Chosen paper").GetString());
}

// Copying a template: the second page offers the record type's templates of the kind; a
// template the user never changed is copied as its built-in definition, and the finish
// button says "Finish". Without a template chosen the page says so and stays.
TEST_F(OrganiseFormsTest, NewCopiesAChosenTemplate)
{
    CFieldTable table;
    table.AddFormSetToCategory(new CCardType);
    const CFieldTable* previous = reg.m_pFieldTable;
    reg.m_pFieldTable = &table;
    VlDialogScript script;
    std::string finishText, pageAfterRefusal;
    BOOL copyOffered = FALSE;
    script.OnDialog(On([&](COrganiseFormsDlg& dlg) {
        Click(&dlg, IDC_ORGANISE_FORMS_NEW);
        Click(&dlg, IDOK);
    }));
    script.OnDialog([&](CDialog* d) {
        CNewFormWizardSheet* sheet = AsWizard(d);
        if (!sheet)
            return;
        SetText(&sheet->m_kindPage, IDC_NEW_FORM_NAME, "From template");
        Press(*sheet, ID_WIZNEXT);
        CNewFormSourcePage& page = sheet->m_sourcePage;
        copyOffered = page.GetDlgItem(IDC_NEW_FORM_FROM_TEMPLATE)->IsWindowEnabled();
        ChooseRadio(&page, IDC_NEW_FORM_FROM_TEMPLATE);
        finishText = FinishText(*sheet);
        // Nothing chosen in the tree yet.
        page.m_templates.SelectItem(nullptr);
        Press(*sheet, ID_WIZFINISH);
        pageAfterRefusal = ActivePage(*sheet);
        page.m_templates.SelectItem(page.m_templates.GetRootItem());
        Press(*sheet, ID_WIZFINISH);
    });
    OrganiseRegisterForms(nullptr, &reg);
    reg.m_pFieldTable = previous;
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_TRUE(copyOffered);
    EXPECT_EQ(finishText, "Finish");
    EXPECT_EQ(pageAfterRefusal, "source");
    ASSERT_GE(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].text, "Please select a form template.");
    EXPECT_EQ(Stored(0, "From template"), DocumentText("PDF A4").GetString());
}

// Templates named "Group - Name" are listed under their group, as the Configure Form
// dialogs list layouts: the tree opens on the groups, a template is chosen by its leaf and
// copied under its whole name, and a group alone is no choice.
TEST_F(OrganiseFormsTest, NewListsTemplatesUnderTheirGroups)
{
    CFieldTable table;
    table.AddFormSetToCategory(new CCardType);
    const CFieldTable* previous = reg.m_pFieldTable;
    reg.m_pFieldTable = &table;
    CFormList* templates = GetRegisterFormList(reg, 0, FALSE);
    templates->SetAt("Litters - Birth Notice", DocumentText("Birth notice"), -1);
    templates->SetAt("Litters - Register", DocumentText("Register"), -1);
    VlDialogScript script;
    std::vector<std::string> roots, litters;
    std::string pageAfterGroup;
    script.OnDialog(On([&](COrganiseFormsDlg& dlg) {
        Click(&dlg, IDC_ORGANISE_FORMS_NEW);
        Click(&dlg, IDOK);
    }));
    script.OnDialog([&](CDialog* d) {
        CNewFormWizardSheet* sheet = AsWizard(d);
        if (!sheet)
            return;
        SetText(&sheet->m_kindPage, IDC_NEW_FORM_NAME, "Notice");
        Press(*sheet, ID_WIZNEXT);
        CNewFormSourcePage& page = sheet->m_sourcePage;
        ChooseRadio(&page, IDC_NEW_FORM_FROM_TEMPLATE);
        CTreeCtrl& tree = page.m_templates;
        HTREEITEM group = nullptr;
        for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetNextSiblingItem(item)) {
            roots.push_back(tree.GetItemText(item).GetString());
            if (tree.GetItemText(item) == "Litters")
                group = item;
        }
        if (!group) {
            ADD_FAILURE() << "no group Litters";
            sheet->EndDialog(IDCANCEL);
            return;
        }
        HTREEITEM notice = nullptr;
        for (HTREEITEM item = tree.GetChildItem(group); item; item = tree.GetNextSiblingItem(item)) {
            litters.push_back(tree.GetItemText(item).GetString());
            if (tree.GetItemText(item) == "Birth Notice")
                notice = item;
        }
        tree.SelectItem(group);
        Press(*sheet, ID_WIZFINISH);
        pageAfterGroup = ActivePage(*sheet);
        if (!notice) {
            ADD_FAILURE() << "no template Birth Notice";
            sheet->EndDialog(IDCANCEL);
            return;
        }
        tree.SelectItem(notice);
        Press(*sheet, ID_WIZFINISH);
    });
    OrganiseRegisterForms(nullptr, &reg);
    reg.m_pFieldTable = previous;
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(roots, (std::vector<std::string>{"Litters", "Pedigree"}));
    EXPECT_EQ(litters, (std::vector<std::string>{"Birth Notice", "Register"}));
    EXPECT_EQ(pageAfterGroup, "source");
    ASSERT_GE(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].text, "Please select a form template.");
    EXPECT_EQ(Stored(0, "Notice"), DocumentText("Birth notice").GetString());
}

// With no templates of the kind the copy is not offered and a new form is; the wizard opens
// on an offered kind when the one it is given is not; a double click on a form type
// finishes with that type.
TEST_F(OrganiseFormsTest, NewOffersOnlyWhatTheRecordTypeHas)
{
    // The built-in text template is one no list offers here.
    keys[1] = 9;
    CFieldTable table;
    table.AddFormSetToCategory(new CCustomTextFormType("<Name>"));
    const CFieldTable* previous = reg.m_pFieldTable;
    reg.m_pFieldTable = &table;
    VlDialogScript script;
    int kindShown = -1;
    BOOL copyOffered = TRUE, createChecked = FALSE, documentOffered = TRUE;
    std::string finishText;
    script.OnDialog(On([&](COrganiseFormsDlg& dlg) {
        Click(&dlg, IDC_ORGANISE_FORMS_NEW);
        Click(&dlg, IDOK);
    }));
    script.OnDialog([&](CDialog* d) {
        CNewFormWizardSheet* sheet = AsWizard(d);
        if (!sheet)
            return;
        kindShown = sheet->m_nKind;
        documentOffered = sheet->m_kindPage.GetDlgItem(IDC_NEW_FORM_DOCUMENT)->IsWindowEnabled();
        SetText(&sheet->m_kindPage, IDC_NEW_FORM_NAME, "Sales list");
        Press(*sheet, ID_WIZNEXT);
        CNewFormSourcePage& page = sheet->m_sourcePage;
        copyOffered = page.GetDlgItem(IDC_NEW_FORM_FROM_TEMPLATE)->IsWindowEnabled();
        createChecked = page.GetDlgItem(IDC_NEW_FORM_FROM_TYPE)->SendMessage(BM_GETCHECK) == BST_CHECKED;
        finishText = FinishText(*sheet);
        page.m_types.SetCurSel(0);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_NEW_FORM_TYPES, LBN_DBLCLK), LPARAM(page.m_types.m_hWnd));
        VlPumpPendingMessages();
    });
    OrganiseRegisterForms(nullptr, &reg);
    reg.m_pFieldTable = previous;
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(kindShown, 1);
    EXPECT_FALSE(documentOffered);
    EXPECT_FALSE(copyOffered);
    EXPECT_TRUE(createChecked);
    EXPECT_EQ(finishText, "Continue");
    CString stored;
    ASSERT_TRUE(FormsList(1).Lookup("Sales list", stored));
    CTextForm made;
    ASSERT_TRUE(made.SetFromSettingsString(stored));
    EXPECT_EQ(std::string(made.m_settings.m_strTitle), "<Name>");
    EXPECT_EQ(FormsList(1).GetPicture("Sales list"), CCustomTextFormType::kCategory);
    ASSERT_FALSE(g_boxes.empty());
    EXPECT_EQ(g_boxes.back().key, "TextFormPropertiesPrompt");
}

// The characters a form's name may hold.
TEST(NewFormNames, TheNamedItemCharacters)
{
    struct Case {
        const char* name;
        char bad;
    } cases[] = {
        {"Pedigrees - My Custom Layout", 0},
        {"A:B", ':'},
        {"100% & (2) #1 @home/away, 'x';+$*", 0},
        {"Tab\there", '\t'},
        {"Caf\xE9", '\xE9'},
        {"a\"b", '"'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstInvalidFormNameChar(c.name), c.bad) << c.name;
}

// The record lists' New Form reaches the organiser start-up installs and makes the form
// without showing the dialog: the lists are written back as they stand (a copy of a
// built-in text is not turned into the marker), the form becomes current, and the hint of
// the command follows.
TEST_F(OrganiseFormsTest, NewFormCommandWritesTheListsBackAsTheyStand)
{
    InstallFormOrganiser();
    ASSERT_TRUE(HasRecordFormOrganiser());
    CFieldTable table;
    table.AddFormSetToCategory(new CCardType);
    const CFieldTable* previous = reg.m_pFieldTable;
    reg.m_pFieldTable = &table;
    FormsList(0).SetAt("Pedigree", DocumentText("PDF A4"), 41);
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CNewFormWizardSheet* sheet = AsWizard(d);
        if (!sheet)
            return;
        SetText(&sheet->m_kindPage, IDC_NEW_FORM_NAME, "Kennel Card");
        Press(*sheet, ID_WIZNEXT);
        Press(*sheet, ID_WIZFINISH);
    });
    OrganiseRecordForms(nullptr, &reg, TRUE);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(Stored(0, "Kennel Card"), DocumentText("Chosen paper").GetString());
    EXPECT_EQ(Stored(0, "Pedigree"), DocumentText("PDF A4").GetString());
    EXPECT_EQ(Stored(1, "Pedigree"), "");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(Settings().GetDataView(Position()), 0);
    EXPECT_EQ(Settings().GetFormName(Position(), 0), "Kennel Card");
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].key, "DesignModePrompt");
    EXPECT_EQ(g_boxes[0].text.rfind("To make further customisations to this form, use the Design Mode feature:", 0), 0u)
        << g_boxes[0].text;

    // Cancelled, it changes nothing.
    doc.SetModifiedFlag(FALSE);
    g_boxes.clear();
    VlDialogScript cancelled;
    cancelled.OnDialog([&](CDialog* d) { Press(*AsWizard(d), IDCANCEL); });
    OrganiseRecordForms(nullptr, &reg, TRUE);
    reg.m_pFieldTable = previous;
    EXPECT_TRUE(cancelled.Done());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(g_boxes.empty());
}

// The form list's entries: a name with the empty marker is held, a name in other letter
// case is not, and setting a name again replaces its text and icon.
TEST_F(OrganiseFormsTest, FormListEntriesByExactName)
{
    CFormList* list = GetRegisterFormList(reg, 0, TRUE);
    list->SetFormName("Built in", "", 41);
    EXPECT_TRUE(list->HoldsFormName("Built in"));
    EXPECT_FALSE(list->HoldsFormName("built in"));
    const int count = list->GetCount();
    list->SetFormName("Built in", "text", 7);
    EXPECT_EQ(list->GetCount(), count);
    EXPECT_EQ(Stored(0, "Built in"), "text");
    EXPECT_EQ(list->GetPicture("Built in"), 7);
}

// Organise Forms through the same hook shows the dialog over the register's forms; a form
// made there is one the print dialog offers.
TEST_F(OrganiseFormsTest, OrganiseFormsCommandShowsTheDialogAndThePrintDialogOffersItsForms)
{
    InstallFormOrganiser();
    VlDialogScript script;
    std::string caption;
    script.OnDialog([&](CDialog* d) {
        auto* dlg = dynamic_cast<COrganiseFormsDlg*>(d);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->m_pRegister, &reg);
        Select(*dlg, "alder card");
        Click(dlg, IDC_ORGANISE_FORMS_DUPLICATE);
        Click(dlg, IDOK);
    });
    Answer(script, "Birch card");
    OrganiseRecordForms(nullptr, &reg, FALSE);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(Stored(0, "Birch card"), DocumentText("PDF A4").GetString());
    EXPECT_EQ(Settings().GetFormName(Position(), 0), "Birch card");

    CPrintFormDlg print(IDD_PRINT_CHOSEN_FORM, &reg, nullptr, "Birch card", "", nullptr, -1, CRecordScope::kCurrent);
    std::vector<std::string> offered;
    VlDialogScript printing;
    printing.OnDialog([&](CDialog* d) {
        CWnd* combo = d->GetDlgItem(IDC_PRINT_FORM_CHOICE);
        for (int i = 0; i < int(combo->SendMessage(CB_GETCOUNT)); ++i) {
            char text[256] = {};
            combo->SendMessage(CB_GETLBTEXT, WPARAM(i), LPARAM(text));
            offered.push_back(text);
        }
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(print.DoModal(), IDCANCEL);
    EXPECT_TRUE(printing.Errors().empty());
    EXPECT_NE(std::find(offered.begin(), offered.end(), "Birch card"), offered.end());
    EXPECT_NE(std::find(offered.begin(), offered.end(), "alder card"), offered.end());
    EXPECT_STREQ(print.m_strFormText, DocumentText("PDF A4"));
}

} // namespace
