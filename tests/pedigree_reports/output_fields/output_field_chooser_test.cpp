// The Customise Field dialog and the output field chooser, headless: the radios and what
// they enable, the length refusals, the lists loaded from stored fields (and the stored
// fields the record type does not offer, which are kept), Add with and without the
// dialog, Remove, Up and Down, Edit and double-clicks, and the empty-list refusal.
#include "pedigree_reports/output_fields/adorned_output_field_dlg.h"
#include "pedigree_reports/output_fields/output_field_chooser.h"

#include "animals/animal_record.h"
#include "controls/item_boxes.h"
#include "core/text/compact_list.h"
#include "database/document/database_doc.h"
#include "database/document/global_fields.h"
#include "forms/model/global_merge_fields.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/dialog.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "store/registers/record_register.h"
#include "tests/pedigree_reports/scoped_vocabulary.h"
#include "ui/messages/message_box_dlg.h"
#include "ui/messages/message_functions.h"

#include "core/process/services.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace vl::testing;

namespace {

using Texts = std::vector<std::string>;

CString Field(const char* name, const char* label = "", const char* output = "",
              std::initializer_list<const char*> options = {})
{
    CAdornedOutputField field;
    field.m_strFieldName = name;
    for (const char* option : options)
        field.m_options.Add(option);
    field.m_strLabel = label;
    field.m_strOutputString = output;
    return field.GetSettingsString();
}

Texts ListTexts(CListBox& box)
{
    Texts texts;
    for (int i = 0; i < box.GetCount(); ++i) {
        CString text;
        box.GetText(i, text);
        texts.emplace_back(text.GetString());
    }
    return texts;
}

bool Has(const Texts& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Answers the next message box and keeps its text.
void AnswerBox(VlDialogScript& script, std::vector<std::string>& texts)
{
    script.OnDialog([&texts](CDialog* d) {
        auto* box = dynamic_cast<CMyMessageBoxDlg*>(d);
        ASSERT_NE(box, nullptr);
        texts.push_back(box->m_strText.GetString());
        box->EndDialog(IDOK);
    });
}

VlDialogItem Item(const char* text, int id, int classOrdinal, DWORD style, short x, short y, short cx, short cy)
{
    VlDialogItem item;
    item.text = text;
    item.id = DWORD(id);
    item.classOrdinal = classOrdinal;
    item.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | style;
    item.x = x, item.y = y, item.cx = cx, item.cy = cy;
    return item;
}

// A layout dialog of the tests' own with the chooser's controls: one or two chosen lists,
// with or without Up, Down and Edit.
class CHostDlg : public CMyDialog {
public:
    CHostDlg(CRecordRegister* reg, bool twoLists, bool edit, bool upDown) : CMyDialog(0u, nullptr)
    {
        VlDialogTemplate t;
        t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
        t.cx = 400, t.cy = 220;
        t.caption = "Layout";
        const DWORD list = LBS_NOTIFY | WS_VSCROLL | WS_BORDER;
        t.items = {Item("", COutputFieldChooser::IDC_AVAILABLE, 0x83, list | LBS_SORT, 5, 5, 120, 150),
                   Item("Add", COutputFieldChooser::IDC_ADD, 0x80, 0, 130, 5, 50, 14),
                   Item("Remove", COutputFieldChooser::IDC_REMOVE, 0x80, 0, 130, 25, 50, 14),
                   Item("", COutputFieldChooser::IDC_CHOSEN, 0x83, list, 185, 5, 100, 70),
                   Item("OK", IDOK, 0x80, BS_DEFPUSHBUTTON, 300, 200, 40, 14),
                   Item("Cancel", IDCANCEL, 0x80, 0, 345, 200, 40, 14)};
        if (upDown) {
            t.items.push_back(Item("Up", COutputFieldChooser::IDC_UP, 0x80, 0, 290, 5, 40, 14));
            t.items.push_back(Item("Down", COutputFieldChooser::IDC_DOWN, 0x80, 0, 290, 25, 40, 14));
        }
        if (edit)
            t.items.push_back(Item("Edit", COutputFieldChooser::IDC_EDIT, 0x80, 0, 290, 45, 40, 14));
        if (twoLists) {
            t.items.push_back(Item("", COutputFieldChooser::IDC_CHOSEN2, 0x83, list, 185, 85, 100, 70));
            t.items.push_back(Item("Add 2", COutputFieldChooser::IDC_ADD2, 0x80, 0, 130, 85, 50, 14));
            t.items.push_back(Item("Remove 2", COutputFieldChooser::IDC_REMOVE2, 0x80, 0, 130, 105, 50, 14));
            if (edit)
                t.items.push_back(Item("Edit 2", COutputFieldChooser::IDC_EDIT2, 0x80, 0, 290, 85, 40, 14));
        }
        m_template = VlBuildDialogTemplate(t);
        m_fields.m_pRegister = reg;
        m_fields.m_pFieldClass = RUNTIME_CLASS(CAdornedOutputField);
        m_fields.m_bTwoLists = twoLists;
        if (twoLists) {
            m_fields.m_strFirstListName = "output field";
            m_fields.m_strSecondListName = "group field";
        }
    }
    INT_PTR Run() { return InitModalIndirect(m_template) ? DoModal() : -1; }
    BOOL OnInitDialog() override
    {
        m_fields.Attach(this);
        const BOOL result = CMyDialog::OnInitDialog();
        m_fields.LinkButtons(this);
        return result;
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        CMyDialog::DoDataExchange(pDX);
        m_fields.DoDataExchange(pDX, TRUE);
    }
    // Selects the entry of the list with that text; FALSE when there is none.
    bool Select(CItemListBox& box, const char* text)
    {
        const int at = box.FindStringExact(-1, text);
        if (at < 0)
            return false;
        box.SetCurSel(at);
        box.m_links.UpdateLinkedButtons();
        return true;
    }
    CItemListBox& Available() { return m_fields.m_chooser.m_lstAvailable; }
    CItemListBox& Chosen() { return m_fields.m_chooser.m_lstChosen; }
    CItemListBox& Chosen2() { return m_fields.m_chooser.m_lstChosen2; }

    std::vector<BYTE> m_template;
    COutputFieldChooser m_fields;
};

class OutputFieldDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        m_vocabulary = std::make_unique<ScopedDefaultVocabulary>();
        static const bool registered = [] {
            RegisterAnimalKind();
            return true;
        }();
        (void)registered;
        // The length checks of the dialogs speak through the program's message boxes; the
        // hooks are put back afterwards so that later tests meet the process as it was.
        m_previousHooks = vl::services::SetMessageHooks({});
        vl::services::SetMessageHooks(m_previousHooks);
        InstallMessageFunctions();
        m_reg.Attach(&m_doc, &GetAnimalFieldTable(), m_doc.AddRegister(&m_reg));
    }
    void TearDown() override
    {
        vl::services::SetMessageHooks(m_previousHooks);
        m_reg.Reset();
        m_vocabulary.reset();
    }
    // Runs the Customise Field dialog on the field with the step, and tells whether OK
    // was the end.
    bool Customise(CAdornedOutputField& field, std::function<void(CDialog*)> step)
    {
        VlDialogScript script;
        script.OnDialog(std::move(step));
        const BOOL ok = field.EditProperties(m_reg, nullptr, 0);
        EXPECT_TRUE(script.Errors().empty());
        return ok != FALSE;
    }

    std::unique_ptr<ScopedDefaultVocabulary> m_vocabulary;
    vl::services::MessageHooks m_previousHooks = {};
    CDatabaseDoc m_doc;
    CRecordRegister m_reg;
};

bool Enabled(CWnd* d, int id)
{
    return d->GetDlgItem(id)->IsWindowEnabled() != FALSE;
}

// ---- the Customise Field dialog --------------------------------------------------------------

TEST_F(OutputFieldDialogsTest, AFieldWithALabelOpensOnTheCustomLabel)
{
    CAdornedOutputField field;
    field.m_strFieldName = "DateOfBirth";
    field.m_strLabel = "Born";
    field.m_strOutputString = "unused";
    ASSERT_TRUE(Customise(field, [](CDialog* d) {
        EXPECT_EQ(d->IsDlgButtonChecked(IDC_FIELD_CUSTOM_LABEL), 1u);
        EXPECT_EQ(d->IsDlgButtonChecked(IDC_FIELD_DEFAULT_LABEL), 0u);
        EXPECT_EQ(GetText(d, IDC_FIELD_DEFAULT_LABEL), CString("Use default label: \"Date Of Birth\""));
        EXPECT_TRUE(Enabled(d, IDC_FIELD_LABEL));
        EXPECT_EQ(GetText(d, IDC_FIELD_LABEL), CString("Born"));
        // A field reference has no output string: the box and its caption are disabled.
        EXPECT_FALSE(Enabled(d, IDC_FIELD_OUTPUT_STRING));
        EXPECT_FALSE(d->GetDlgItem(IDC_FIELD_OUTPUT_STRING)->GetWindow(GW_HWNDPREV)->IsWindowEnabled());
        EXPECT_EQ(GetText(d, IDC_FIELD_OUTPUT_STRING), CString(""));
        // A label typed with blanks round it is kept without them.
        SetText(d, IDC_FIELD_LABEL, "  Date born  ");
        Click(d, IDOK);
    }));
    EXPECT_STREQ(field.m_strLabel, "Date born");
    EXPECT_STREQ(field.m_strOutputString, "unused");
    EXPECT_STREQ(field.GetHeading(m_reg), "Date born");
}

TEST_F(OutputFieldDialogsTest, ACustomTextOpensOnTheDefaultLabelWithItsOutputString)
{
    CAdornedOutputField field;
    field.m_strOutputString = "Born <DateOfBirth>";
    ASSERT_TRUE(Customise(field, [](CDialog* d) {
        EXPECT_EQ(d->IsDlgButtonChecked(IDC_FIELD_DEFAULT_LABEL), 1u);
        EXPECT_EQ(GetText(d, IDC_FIELD_DEFAULT_LABEL), CString("Use default label: \"Custom\""));
        EXPECT_FALSE(Enabled(d, IDC_FIELD_LABEL));
        EXPECT_TRUE(Enabled(d, IDC_FIELD_OUTPUT_STRING));
        EXPECT_EQ(GetText(d, IDC_FIELD_OUTPUT_STRING), CString("Born <DateOfBirth>"));
        // Choosing the custom label enables its box, and back again disables it.
        Click(d, IDC_FIELD_CUSTOM_LABEL);
        EXPECT_TRUE(Enabled(d, IDC_FIELD_LABEL));
        Click(d, IDC_FIELD_DEFAULT_LABEL);
        EXPECT_FALSE(Enabled(d, IDC_FIELD_LABEL));
        Click(d, IDOK);
    }));
    EXPECT_STREQ(field.m_strOutputString, "Born <DateOfBirth>");
    EXPECT_STREQ(field.m_strLabel, "");
}

// The default label empties the label, whatever the disabled box still shows.
TEST_F(OutputFieldDialogsTest, TheDefaultLabelEmptiesTheLabel)
{
    CAdornedOutputField field;
    field.m_strFieldName = "DateOfBirth";
    field.m_strLabel = "Born";
    ASSERT_TRUE(Customise(field, [](CDialog* d) {
        Click(d, IDC_FIELD_DEFAULT_LABEL);
        EXPECT_FALSE(Enabled(d, IDC_FIELD_LABEL));
        EXPECT_EQ(GetText(d, IDC_FIELD_LABEL), CString("Born"));
        Click(d, IDOK);
    }));
    EXPECT_STREQ(field.m_strLabel, "");
    EXPECT_STREQ(field.GetHeading(m_reg), "Date Of Birth");
}

// Blanks only, in the custom label or in a custom text's output string, are refused with
// the length message and the dialog stays open; Cancel then leaves the field as it was.
TEST_F(OutputFieldDialogsTest, BlankLabelsAndOutputStringsAreRefused)
{
    struct Case {
        const char* what;
        const char* fieldName;
        int box;
    } const cases[] = {{"a blank custom label", "DateOfBirth", IDC_FIELD_LABEL},
                       {"a blank output string", "", IDC_FIELD_OUTPUT_STRING}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAdornedOutputField field;
        field.m_strFieldName = c.fieldName;
        field.m_strLabel = "Born";
        field.m_strOutputString = "Text";
        const CString before = field.GetSettingsString();
        std::vector<std::string> said;
        bool stayedOpen = false;
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            SetText(d, c.box, "    ");
            Click(d, IDOK);
            stayedOpen = d->GetSafeHwnd() && d->IsWindowVisible();
            Click(d, IDCANCEL);
        });
        AnswerBox(script, said);
        EXPECT_FALSE(field.EditProperties(m_reg, nullptr, 0));
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(stayedOpen);
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0].rfind("Please enter between 1 and 32767 characters.", 0), 0u) << said[0];
        EXPECT_STREQ(field.GetSettingsString(), before);
    }
}

// ---- the chooser -----------------------------------------------------------------------------

// Stored fields: the same field twice, a field with options, a name the record type does
// not have and a text that does not read are all kept and written back as they were; a
// field placed in the list is no longer offered, one with options leaves the plain field
// offered.
TEST_F(OutputFieldDialogsTest, StoredFieldsTheChooserCannotOfferAreKept)
{
    CHostDlg dlg(&m_reg, false, true, true);
    const CStringArray* stored = &dlg.m_fields.m_firstSettings;
    for (const CString& s : {Field("Name"), Field("Name", "Again"), Field("DateOfBirth", "", "", {"o1"}),
                             Field("NoSuchField"), CString("not a field")})
        dlg.m_fields.m_firstSettings.Add(s);
    const CStringArray before = [&] {
        CStringArray copy;
        copy.Copy(*stored);
        return copy;
    }();
    Texts chosen, available;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        chosen = ListTexts(dlg.Chosen());
        available = ListTexts(dlg.Available());
        Click(d, IDOK);
    });
    ASSERT_EQ(dlg.Run(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(chosen, (Texts{"Name", "Name ('Again') <Name>", "Date Of Birth <DateOfBirth,o1>", "Custom <NoSuchField>"}));
    EXPECT_FALSE(Has(available, "Name"));
    EXPECT_TRUE(Has(available, "Date Of Birth"));
    EXPECT_TRUE(Has(available, "Custom")); // the entry that adds a custom text
    ASSERT_EQ(stored->GetSize(), before.GetSize());
    for (int i = 0; i < before.GetSize(); ++i)
        EXPECT_STREQ((*stored)[i], before[i]) << i;
}

// Add opens the Customise Field dialog on a copy: "Custom" with OK adds a custom text and
// stays available; with Cancel nothing moves. A field given the label "Born", removed and
// added again opens with no label.
TEST_F(OutputFieldDialogsTest, AddingCustomisesAndRemovingForgetsTheLabel)
{
    CHostDlg dlg(&m_reg, false, true, true);
    dlg.m_fields.m_firstSettings.Add(Field("Name"));
    Texts afterCustom, afterCancel, afterBorn, afterRemove, availableAfterCustomRemoved;
    CString customOutput, secondLabel = "unset";
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        ASSERT_TRUE(dlg.Select(dlg.Available(), "Custom"));
        Click(d, COutputFieldChooser::IDC_ADD); // customised below: OK
        afterCustom = ListTexts(dlg.Chosen());
        ASSERT_TRUE(dlg.Select(dlg.Available(), "Custom"));
        Click(d, COutputFieldChooser::IDC_ADD); // cancelled below
        afterCancel = ListTexts(dlg.Chosen());
        ASSERT_TRUE(dlg.Select(dlg.Available(), "Date Of Birth"));
        Click(d, COutputFieldChooser::IDC_ADD); // labelled "Born"
        afterBorn = ListTexts(dlg.Chosen());
        ASSERT_TRUE(dlg.Select(dlg.Chosen(), "Date Of Birth ('Born')"));
        Click(d, COutputFieldChooser::IDC_REMOVE);
        afterRemove = ListTexts(dlg.Chosen());
        ASSERT_TRUE(dlg.Select(dlg.Available(), "Date Of Birth"));
        Click(d, COutputFieldChooser::IDC_ADD); // opens with no label: cancelled
        // A custom text removed is gone: it does not join the available fields.
        ASSERT_TRUE(dlg.Select(dlg.Chosen(), "Custom"));
        Click(d, COutputFieldChooser::IDC_REMOVE);
        availableAfterCustomRemoved = ListTexts(dlg.Available());
        Click(d, IDOK);
    });
    script.OnDialog([&](CDialog* d) {
        customOutput = GetText(d, IDC_FIELD_OUTPUT_STRING);
        Click(d, IDOK);
    });
    script.OnDialog([](CDialog* d) { Click(d, IDCANCEL); });
    script.OnDialog([](CDialog* d) {
        Click(d, IDC_FIELD_CUSTOM_LABEL);
        SetText(d, IDC_FIELD_LABEL, "Born");
        Click(d, IDOK);
    });
    script.OnDialog([&](CDialog* d) {
        secondLabel = GetText(d, IDC_FIELD_LABEL);
        EXPECT_EQ(d->IsDlgButtonChecked(IDC_FIELD_DEFAULT_LABEL), 1u);
        Click(d, IDCANCEL);
    });
    ASSERT_EQ(dlg.Run(), IDOK);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_STREQ(customOutput, "ENTER CUSTOM FIELD TEXT");
    EXPECT_EQ(afterCustom, (Texts{"Name", "Custom"}));
    EXPECT_EQ(afterCancel, (Texts{"Name", "Custom"}));
    EXPECT_EQ(afterBorn, (Texts{"Name", "Custom", "Date Of Birth ('Born')"}));
    EXPECT_EQ(afterRemove, (Texts{"Name", "Custom"}));
    EXPECT_STREQ(secondLabel, "");
    EXPECT_EQ(std::count(availableAfterCustomRemoved.begin(), availableAfterCustomRemoved.end(), "Custom"), 1);
    ASSERT_EQ(dlg.m_fields.m_firstSettings.GetSize(), 1);
    EXPECT_STREQ(dlg.m_fields.m_firstSettings[0], Field("Name"));
}

// Up and Down reorder the chosen list, and the order is what is stored.
TEST_F(OutputFieldDialogsTest, UpAndDownReorderTheStoredList)
{
    CHostDlg dlg(&m_reg, false, true, true);
    for (const char* name : {"Name", "DateOfBirth", "Sex"})
        dlg.m_fields.m_firstSettings.Add(Field(name));
    Texts shown;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        shown = ListTexts(dlg.Chosen());
        ASSERT_TRUE(dlg.Select(dlg.Chosen(), "Sex"));
        Click(d, COutputFieldChooser::IDC_UP);
        Click(d, COutputFieldChooser::IDC_UP);
        ASSERT_TRUE(dlg.Select(dlg.Chosen(), "Date Of Birth"));
        Click(d, COutputFieldChooser::IDC_DOWN);
        Click(d, IDOK);
    });
    ASSERT_EQ(dlg.Run(), IDOK);
    EXPECT_EQ(shown, (Texts{"Name", "Date Of Birth", "Sex"}));
    ASSERT_EQ(dlg.m_fields.m_firstSettings.GetSize(), 3);
    EXPECT_STREQ(dlg.m_fields.m_firstSettings[0], Field("Sex"));
    EXPECT_STREQ(dlg.m_fields.m_firstSettings[1], Field("Name"));
    EXPECT_STREQ(dlg.m_fields.m_firstSettings[2], Field("DateOfBirth"));
}

// A double-click in a chosen list edits the entry when the list has an Edit button, and
// otherwise moves it back to the available fields (unedited, with Add not asking either).
TEST_F(OutputFieldDialogsTest, DoubleClickEditsOnlyWithAnEditButton)
{
    for (bool edit : {true, false}) {
        SCOPED_TRACE(edit ? "with Edit" : "without Edit");
        CHostDlg dlg(&m_reg, false, edit, false);
        dlg.m_fields.m_firstSettings.Add(Field("Name"));
        Texts chosen, available;
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            ASSERT_TRUE(dlg.Select(dlg.Chosen(), "Name"));
            dlg.Chosen().m_links.OnDoubleClick();
            chosen = ListTexts(dlg.Chosen());
            available = ListTexts(dlg.Available());
            Click(d, IDCANCEL);
        });
        if (edit)
            script.OnDialog([](CDialog* d) {
                Click(d, IDC_FIELD_CUSTOM_LABEL);
                SetText(d, IDC_FIELD_LABEL, "Call name");
                Click(d, IDOK);
            });
        dlg.Run();
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(script.Errors().empty());
        if (edit) {
            EXPECT_EQ(chosen, (Texts{"Name ('Call name')"}));
            EXPECT_FALSE(Has(available, "Name"));
            EXPECT_TRUE(Has(available, "Custom"));
        } else {
            EXPECT_EQ(chosen, Texts{});
            EXPECT_TRUE(Has(available, "Name"));
            EXPECT_FALSE(Has(available, "Custom")); // no custom texts without the dialog
        }
    }
}

// OK with no output field is refused by name and the dialog stays open; no group field is
// accepted.
TEST_F(OutputFieldDialogsTest, AnEmptyFirstListIsRefusedAndAnEmptySecondAccepted)
{
    CHostDlg dlg(&m_reg, true, true, true);
    dlg.m_fields.m_secondSettings.Add(Field("Sex"));
    std::vector<std::string> said;
    bool stayedOpen = false;
    Texts groups;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        groups = ListTexts(dlg.Chosen2());
        Click(d, IDOK); // refused: no output field
        stayedOpen = d->IsWindowVisible() != FALSE;
        ASSERT_TRUE(dlg.Select(dlg.Available(), "Name"));
        Click(d, COutputFieldChooser::IDC_ADD);
        ASSERT_TRUE(dlg.Select(dlg.Chosen2(), "Sex"));
        Click(d, COutputFieldChooser::IDC_REMOVE2);
        Click(d, IDOK);
    });
    AnswerBox(script, said);
    script.OnDialog([](CDialog* d) { Click(d, IDOK); }); // Name, as it is
    ASSERT_EQ(dlg.Run(), IDOK);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(groups, (Texts{"Sex"}));
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].rfind("You must set up at least one field in the output field list", 0), 0u) << said[0];
    ASSERT_EQ(dlg.m_fields.m_firstSettings.GetSize(), 1);
    EXPECT_STREQ(dlg.m_fields.m_firstSettings[0], Field("Name"));
    EXPECT_EQ(dlg.m_fields.m_secondSettings.GetSize(), 0);
}

// What a custom text reaches among the "$" fields: the program's own (the time here) and
// nothing else, whatever name it asks for.
TEST_F(OutputFieldDialogsTest, ACustomTextReachesOnlyTheProgramsOwnGlobalFields)
{
    const GlobalMergeFieldProc previous = SetGlobalMergeFieldProc(&EvaluateGlobalMergeField);
    CAdornedOutputField field;
    field.m_strOutputString = "[<$Password>][<$RegistrationName>][<$Preference,Logo>][<$Time>]";
    CString out;
    m_reg.ExpandRecordTemplate(out, CRecord::kNoRecord, field.GetOutputTemplate(), nullptr, nullptr, 0);
    SetGlobalMergeFieldProc(previous);
    EXPECT_EQ(std::string(out).rfind("[][][][", 0), 0u) << out.GetString();
    EXPECT_GT(out.GetLength(), int(std::string("[][][][]").size())) << out.GetString();
}

} // namespace
