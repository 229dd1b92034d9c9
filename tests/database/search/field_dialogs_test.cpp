// The field dialogs opened from their templates with a kind's controls embedded, and driven
// headless to OK and to Cancel. The kind here is the tests' own: a number condition and a
// number replacement, each with an editor on a template of the usual shape.
#include "core/text/value_text.h"
#include "database/search/field_search_dialogs.h"
#include "platform/dialogs/ddx.h"
#include "platform/resources/resources.h"
#include "platform/testing/testing_dialogs.h"
#include "store/fields/field_table.h"
#include "store/fields/field_values.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "store/roles/field_editors.h"
#include "store/roles/field_match.h"
#include "store/roles/field_match_dialogs.h"
#include "store/roles/field_replace.h"
#include "store/roles/field_sort_key.h"
#include "ui/messages/message_functions.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using vl::testing::Click;
using vl::testing::GetText;
using vl::testing::SetText;

namespace {

// The tests lean on how NumberTable flags these three: kNumber may be left without a value, kOther
// is required, and kHidden must stay out of the field lists.
enum : int { kNumber = 393, kOther = 394, kHidden = 395 };
// The ids tie three places together: the editors return them from GetTemplateId, SetUp registers
// the template bytes under them, and the host dialog loads the controls to embed by them. They are
// cast to WORD there, so they must fit in 16 bits.
constexpr UINT kNumberMatchTemplate = 9901;
constexpr UINT kNumberReplaceTemplate = 9902;
// Once embedded, these controls are looked up by id in the host dialog, so the ids must differ
// from those of the host's own controls.
constexpr int IDC_NUMBER = 9910;
constexpr int IDC_CONDITION_NUMBER = 9911;
constexpr int IDC_REPLACEMENT_NUMBER = 9912;

// ---- The tests' kind ----------------------------------------------------------------------

class CNumberMatch : public CFieldMatch {
public:
    explicit CNumberMatch(int fieldId = 0) : CFieldMatch(fieldId) { }
    CFieldMatch* Clone() const override { return new CNumberMatch(*this); }
    // An unset value turns into the "no value" condition. The number is copied in either case, but
    // it counts only in kModeSpecific.
    void SetFromValue(const CFieldValue& value) override
    {
        m_nMode = value.IsSet() ? kModeSpecific : kModeNoValue;
        m_nNumber = int(value.GetValueWord());
    }
    // Defined after the editor class: the editor holds a CNumberMatch by value, so this class has
    // to be complete first.
    CFieldMatchEditor* CreateEditor(CRecordRegister* reg) override;
    int m_nNumber = 0;
};

// Edits a private copy of the condition. LoadMatch copies the caller's match in, DoDataExchange
// moves the number between the copy and the edit control, and SaveMatch copies it out, so typing
// alone does not reach the caller's match.
class CNumberMatchEditor : public CFieldMatchEditor {
public:
    // The base works on the derived kind's object through m_pWorking. It is set in the body, when
    // m_match has been constructed; the pointer refers into this very object, so a member-wise
    // copy of an editor would still point at the first one.
    explicit CNumberMatchEditor(CRecordRegister* reg) : CFieldMatchEditor(reg) { m_pWorking = &m_match; }
    void LoadMatch(const CFieldMatch& match) override
    {
        CFieldMatchEditor::LoadMatch(match);
        // The base takes care of its own share, and the kind adds just its number. The cast is
        // unchecked and holds because CNumberMatch::CreateEditor makes this editor for a
        // CNumberMatch.
        m_match.m_nNumber = static_cast<const CNumberMatch&>(match).m_nNumber;
    }
    void SaveMatch(CFieldMatch& match) const override
    {
        CFieldMatchEditor::SaveMatch(match);
        static_cast<CNumberMatch&>(match).m_nNumber = m_match.m_nNumber;
    }
    // Three cases. Loading (m_bSaveAndValidate FALSE) writes the number to the control whatever
    // validate says. Saving with validate goes through DDX_Text, which refuses a text that is no
    // number. Saving without validate reads the text by hand and raises no message.
    void DoDataExchange(CDataExchange* pDX, BOOL validate) override
    {
        if (!pDX->m_bSaveAndValidate || validate) {
            DDX_Text(pDX, IDC_NUMBER, m_match.m_nNumber);
            return;
        }
        // Without validate nothing is refused: the condition is not in use, and a text
        // that is no number is left as it is.
        CString text;
        pDX->m_pDlgWnd->GetDlgItemText(IDC_NUMBER, text);
        // The text is parsed into a local, so a failed parse cannot disturb the stored number:
        // with 5 stored and "many" typed, TextToInt32 fails and 5 stays.
        int number = 0;
        if (TextToInt32(text, &number))
            m_match.m_nNumber = number;
    }
    UINT GetTemplateId() const override { return kNumberMatchTemplate; }
    CNumberMatch m_match;
};

CFieldMatchEditor* CNumberMatch::CreateEditor(CRecordRegister* reg)
{
    return new CNumberMatchEditor(reg);
}

// A rule has two halves: m_nMode with m_nNumber says which records are found, and m_nReplacement
// is the number to put in.
class CNumberReplace : public CFieldReplace {
public:
    using CFieldReplace::CFieldReplace;
    CFieldReplace* Clone() const override { return new CNumberReplace(*this); }
    void SetFromValue(const CFieldValue& value) override
    {
        // Fills the condition half; m_nReplacement keeps what it had, which is 0 in a new rule.
        m_nMode = value.IsSet() ? kModeSpecific : kModeNoValue;
        m_nNumber = int(value.GetValueWord());
    }
    CFieldReplaceEditor* CreateEditor(CRecordRegister* reg, int fieldId) override;
    // The tests build rules through the dialog and do not apply them to records, so this leaves
    // the value alone and reports no change.
    BOOL ApplyToValue(CFieldValue&, StateChange&) const override { return FALSE; }
    int m_nNumber = 0;
    int m_nReplacement = 0;
};

class CNumberReplaceEditor : public CFieldReplaceEditor {
public:
    CNumberReplaceEditor(CRecordRegister* reg, BOOL allowsNoValue) : CFieldReplaceEditor(reg, allowsNoValue)
    {
        // As in the match editor, the base reaches the working copy through this pointer, and it
        // may be set once m_replace has been constructed.
        m_pWorking = &m_replace;
    }
    void LoadReplace(const CFieldReplace& replace) override
    {
        CFieldReplaceEditor::LoadReplace(replace);
        // Both numbers are copied by hand next to the base's share. A new member of CNumberReplace
        // that the dialog should show needs its own line here.
        m_replace.m_nNumber = static_cast<const CNumberReplace&>(replace).m_nNumber;
        m_replace.m_nReplacement = static_cast<const CNumberReplace&>(replace).m_nReplacement;
    }
    // The halves are checked separately, because one may be in use while the other is not. Loading
    // fills both edits. When saving, a half whose flag is FALSE is not read at all, so a bad text
    // there raises no message and its stored number stays; the match editor, in contrast, still
    // tries to read an unused number.
    void DoDataExchange(CDataExchange* pDX, BOOL validateCondition, BOOL validateReplacement) override
    {
        if (!pDX->m_bSaveAndValidate || validateCondition)
            DDX_Text(pDX, IDC_CONDITION_NUMBER, m_replace.m_nNumber);
        if (!pDX->m_bSaveAndValidate || validateReplacement)
            DDX_Text(pDX, IDC_REPLACEMENT_NUMBER, m_replace.m_nReplacement);
    }
    UINT GetTemplateId() const override { return kNumberReplaceTemplate; }
    CNumberReplace m_replace;
};

CFieldReplaceEditor* CNumberReplace::CreateEditor(CRecordRegister* reg, int fieldId)
{
    // A field the record type requires may not be left without a value.
    const BOOL required = reg && reg->m_pFieldTable && reg->m_pFieldTable->m_requiredFields.Contains(fieldId);
    // The editor wants the opposite flag, whether no value is allowed. For kOther the result is
    // FALSE and the "not set" choices are greyed. Without a register or a field table nothing
    // counts as required, so the choices are offered.
    return new CNumberReplaceEditor(reg, !required);
}

// The prototype values of the tests' fields make the kind's conditions and rules.
class CNumberValue : public CIntFieldValue {
public:
    explicit CNumberValue(int fieldId) : CIntFieldValue(fieldId) { }
    CFieldValue* Clone() const override { return new CNumberValue(*this); }
    // Makes a fresh condition for Find, owned by the caller. Its number starts at 0, whatever this
    // value holds, which is why a field visited for the first time shows "0".
    CFieldMatch* CreateMatch(int fieldId, CRecordRegister*, BOOL) const override
    {
        auto* match = new CNumberMatch(fieldId);
        // Set here so that a fresh condition starts on "Specific condition", with the number's
        // edit enabled.
        match->m_nMode = kModeSpecific;
        return match;
    }
    CFieldReplace* CreateReplace(int fieldId, CRecordRegister*, int) const override
    {
        auto* replace = new CNumberReplace(fieldId);
        // Unlike CreateMatch, the rule starts from this value: a set one gives kModeSpecific with
        // its number, an unset one gives kModeNoValue.
        replace->SetFromValue(*this);
        return replace;
    }
};

// ---- Templates of the kind ----------------------------------------------------------------

VlDialogItem Item(const char* cls, const char* text, DWORD id, short x, short y, short cx, short cy, DWORD style)
{
    VlDialogItem item;
    item.className = cls;
    item.text = text;
    // The id is a DWORD, so the label that passes -1 carries 0xFFFFFFFF, the usual id of a control
    // nobody looks up.
    item.id = id;
    item.x = x, item.y = y, item.cx = cx, item.cy = cy;
    // The child and visible bits are added for every item, so the lists below name just what sets
    // a control apart.
    item.style = WS_CHILD | WS_VISIBLE | style;
    return item;
}

std::vector<BYTE> MatchTemplate()
{
    VlDialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
    t.cx = 220, t.cy = 110;
    t.caption = "Field Match";
    t.pointSize = 8;
    t.typeface = "MS Sans Serif";
    // The order matters. WS_GROUP on the first radio button opens the group and WS_GROUP on the
    // "Equal to:" label closes it, so the three automatic radio buttons clear one another. The
    // '%s' in the prompt is replaced by the field's name when the dialog opens.
    t.items = {
        Item("Static", "Please enter the match condition for the '%s' field.", IDC_MATCH_PROMPT, 7, 7, 206, 10, 0),
        Item("Button", "Specific condition:", IDC_MATCH_SPECIFIC, 14, 22, 100, 10,
             WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON),
        Item("Button", "Any value", IDC_MATCH_ANY, 14, 58, 100, 10, BS_AUTORADIOBUTTON),
        Item("Button", "No value", IDC_MATCH_NONE, 14, 70, 100, 10, BS_AUTORADIOBUTTON),
        Item("Button", "", IDC_MATCH_GROUP, 7, 18, 206, 68, BS_GROUPBOX),
        Item("Static", "Equal to:", 9913, 24, 37, 40, 8, WS_GROUP),
        Item("Edit", "", IDC_NUMBER, 70, 35, 60, 12, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL),
        Item("Button", "OK", IDOK, 53, 90, 50, 14, WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON),
        Item("Button", "Cancel", IDCANCEL, 108, 90, 50, 14, WS_TABSTOP),
        Item("Button", "&Help", ID_HELP, 163, 90, 50, 14, WS_TABSTOP),
    };
    return VlBuildDialogTemplate(t);
}

std::vector<BYTE> ReplaceTemplate()
{
    VlDialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
    t.cx = 270, t.cy = 150;
    t.caption = "Field Replace";
    t.pointSize = 8;
    t.typeface = "MS Sans Serif";
    // Two separate radio groups: the condition's three buttons and the replacement's two. The
    // WS_GROUP on the condition's edit ends the first group; without it and the one on "this
    // value:", choosing a replacement would clear the chosen condition.
    t.items = {
        Item("Static", "3. Find records where the %s field currently:", IDC_REPLACE_PROMPT, 7, 7, 256, 10, 0),
        Item("Button", "is set to:", IDC_REPLACE_SPECIFIC, 14, 20, 80, 10, WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON),
        Item("Button", "is set to any number", IDC_REPLACE_ANY, 14, 32, 120, 10, BS_AUTORADIOBUTTON),
        Item("Button", "is not set", IDC_REPLACE_NONE, 14, 44, 120, 10, BS_AUTORADIOBUTTON),
        Item("Edit", "", IDC_CONDITION_NUMBER, 100, 19, 60, 12, WS_GROUP | WS_TABSTOP | WS_BORDER),
        Item("Static", "...and then replace that field with:", -1, 7, 62, 256, 10, 0),
        Item("Button", "this value:", IDC_REPLACE_WITH_VALUE, 14, 76, 80, 10,
             WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON),
        Item("Button", "no value - mark as not set", IDC_REPLACE_WITH_NO_VALUE, 14, 88, 160, 10, BS_AUTORADIOBUTTON),
        Item("Edit", "", IDC_REPLACEMENT_NUMBER, 100, 75, 60, 12, WS_GROUP | WS_TABSTOP | WS_BORDER),
        Item("Button", "OK", IDOK, 103, 130, 50, 14, WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON),
        Item("Button", "Cancel", IDCANCEL, 158, 130, 50, 14, WS_TABSTOP),
        Item("Button", "&Help", ID_HELP, 213, 130, 50, 14, WS_TABSTOP),
    };
    return VlBuildDialogTemplate(t);
}

// ---- The record type and its register -----------------------------------------------------

const CFieldTable& NumberTable();

class CNumberRecord : public CRecord {
    // Gives the class the runtime class that the field table stores, through which a record can be
    // created without naming its type. That needs a default constructor.
    DECLARE_DYNCREATE(CNumberRecord)
public:
    // Class and table refer to each other, hence the forward declaration of NumberTable above.
    CNumberRecord() { m_pFieldTable = &NumberTable(); }
};
IMPLEMENT_DYNCREATE(CNumberRecord, CRecord)

const CFieldTable& NumberTable()
{
    // Built on the first call and kept until the process ends, so records and registers can hold
    // its address without owning it.
    static CFieldTable* table = [] {
        auto* t = new CFieldTable;
        t->m_pRecordClass = RUNTIME_CLASS(CNumberRecord);
        t->m_strTypeKey = "Number";
        t->m_byRecordType = 0xE5;
        t->m_byCurrentLayout = 1;
        // The text packs several names, parted by newlines. The dialogs under test list the second
        // field as "Other", not by its first name "Other Number", and the expected strings below
        // depend on that.
        t->AddIntField(kNumber, kFieldFlagSortable | kFieldFlagSearchable, "Number\nNumber\nNo\nNumber\n8");
        t->AddIntField(kOther, kFieldFlagSearchable | kFieldFlagRequired, "Other Number\nOther\nOth\nOther\n8");
        t->AddIntField(kHidden, kFieldFlagSearchable | kFieldFlagHidden, "Hidden\nHidden\nHd\nHidden\n8");
        // Comes after the last field is added and before anyone else sees the table.
        t->CompleteFieldTable();
        return t;
    }();
    return *table;
}

// Global because the message box hook is a plain function with no place for a context pointer.
// SetUp empties it, so a test sees just its own messages.
std::vector<std::string> g_boxes;

// Stands in for the message box: it notes the text and answers OK at once, so a headless run does
// not wait for a user. A null text is noted as an empty one.
int CaptureBox(const char* text, const char*, UINT, UINT, UINT, UINT, const char*)
{
    g_boxes.push_back(text ? text : "");
    return IDOK;
}

class FieldDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The templates are built first because the table entries below point into these vectors.
        // Neither the vectors nor m_table may be resized while the table is registered.
        m_match = MatchTemplate();
        m_replace = ReplaceTemplate();
        m_table = {{nullptr, 5, nullptr, WORD(kNumberMatchTemplate), 0x0409, m_match.data(), m_match.size()},
                   {nullptr, 5, nullptr, WORD(kNumberReplaceTemplate), 0x0409, m_replace.data(), m_replace.size()}};
        VlRegisterResourceTable(m_table.data(), m_table.size());
        // AddRegister runs as an argument, so the register is already in the set, and its place
        // there known, when Attach begins.
        m_reg.Attach(&m_doc, &NumberTable(), m_doc.AddRegister(&m_reg));
        for (int id : {kNumber, kOther, kHidden}) {
            // A reference to the pointer inside the prototype record, so the plain value is
            // deleted and a CNumberValue put in the same slot. This is what makes the dialogs
            // create CNumberMatch and CNumberReplace for these fields.
            CObject*& slot = m_reg.m_pPrototype->m_values.ElementAt(m_reg.m_pPrototype->GetFieldSlot(id));
            delete slot;
            slot = new CNumberValue(id);
        }
        g_boxes.clear();
        m_previousProc = SetPromptMessageBoxProc(CaptureBox);
    }
    void TearDown() override
    {
        // The hook is process-wide, so the earlier one is put back for the tests that follow.
        SetPromptMessageBoxProc(m_previousProc);
        // Unregistered by the same address it was registered with, while the fixture's vectors
        // still exist; they are destroyed after TearDown.
        VlUnregisterResourceTable(m_table.data());
        m_reg.Reset();
    }

    std::vector<BYTE> m_match, m_replace;
    std::vector<VlResourceEntry> m_table;
    // Declared before m_reg and so destroyed after it, since the register was attached to this
    // set.
    CRegisterSet m_doc;
    CRecordRegister m_reg;
    PromptMessageBoxProc m_previousProc = nullptr;
};

// A control that does not exist counts as not enabled.
BOOL IsEnabled(CWnd* dialog, int id)
{
    CWnd* control = dialog->GetDlgItem(id);
    return control && control->IsWindowEnabled();
}

BOOL IsChecked(CWnd* dialog, int id)
{
    CWnd* control = dialog->GetDlgItem(id);
    return control && static_cast<CButton*>(control)->GetCheck() == BST_CHECKED;
}

// ---- Field Comparison ---------------------------------------------------------------------

TEST_F(FieldDialogsTest, FieldComparisonShowsTheKeysDirectionAndCancelKeepsIt)
{
    CFieldSortKey key(kNumber);
    key.SetAscending(FALSE);
    std::string prompt;
    VlDialogScript script;
    // The step is queued now and runs when the modal dialog opens inside EditOptions. It must end
    // the dialog itself, or the call would not return.
    script.OnDialog([&](CDialog* d) {
        // Copied into a string outside the step, because the dialog and its controls are gone once
        // EditOptions returns.
        prompt = GetText(d, IDC_SORT_DIRECTION_PROMPT).GetString();
        EXPECT_TRUE(IsChecked(d, IDC_SORT_DESCENDING));
        EXPECT_FALSE(IsChecked(d, IDC_SORT_ASCENDING));
        Click(d, IDC_SORT_ASCENDING);
        Click(d, IDCANCEL);
    });
    EXPECT_FALSE(key.EditOptions(&m_reg, nullptr));
    // Confirms that the step really ran; otherwise the checks inside it would have been skipped
    // without notice.
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(prompt, "Do you wish to sort the 'Number' field into ascending or descending order?");
    EXPECT_FALSE(key.IsAscending());
}

TEST_F(FieldDialogsTest, FieldComparisonSetsTheChosenDirectionOnOk)
{
    CFieldSortKey key(kNumber);
    key.SetAscending(FALSE);
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        Click(d, IDC_SORT_ASCENDING);
        Click(d, IDOK);
    });
    EXPECT_TRUE(key.EditOptions(&m_reg, nullptr));
    EXPECT_TRUE(key.IsAscending());

    // With the key attached, the dialog itself reads and sets the direction.
    CSortDirectionDlg dialog(&m_reg, kNumber, kFieldComparisonTemplate, nullptr);
    dialog.m_pKey = &key;
    // The same script takes a further step for the second dialog, the first having been used up by
    // EditOptions.
    script.OnDialog([&](CDialog* d) {
        EXPECT_TRUE(IsChecked(d, IDC_SORT_ASCENDING));
        Click(d, IDC_SORT_DESCENDING);
        Click(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(key.IsAscending());
}

// ---- Field Match --------------------------------------------------------------------------

TEST_F(FieldDialogsTest, FieldMatchEmbedsTheKindsControlsAndStoresTheConditionOnOk)
{
    CNumberMatch match(kNumber);
    match.m_nMode = kModeSpecific;
    match.m_nNumber = 5;
    std::string prompt, shown;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        prompt = GetText(d, IDC_MATCH_PROMPT).GetString();
        shown = GetText(d, IDC_NUMBER).GetString();
        EXPECT_TRUE(IsChecked(d, IDC_MATCH_SPECIFIC));
        EXPECT_TRUE(IsEnabled(d, IDC_NUMBER));
        SetText(d, IDC_NUMBER, "9");
        Click(d, IDOK);
    });
    EXPECT_TRUE(match.Edit(&m_reg, nullptr));
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(prompt, "Please enter the match condition for the 'Number' field.");
    EXPECT_EQ(shown, "5");
    // 5 was shown and 9 is stored: the number went from the match to the editor's copy and the
    // control, and back again on OK.
    EXPECT_EQ(match.m_nNumber, 9);
    EXPECT_EQ(match.m_nMode, kModeSpecific);
}

TEST_F(FieldDialogsTest, FieldMatchCancelLeavesTheConditionAlone)
{
    CNumberMatch match(kNumber);
    match.m_nMode = kModeSpecific;
    match.m_nNumber = 5;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        // Both the number and the mode are changed before Cancel, so the two checks below show
        // that neither leaks out of the editor.
        SetText(d, IDC_NUMBER, "9");
        Click(d, IDC_MATCH_NONE);
        Click(d, IDCANCEL);
    });
    EXPECT_FALSE(match.Edit(&m_reg, nullptr));
    EXPECT_EQ(match.m_nNumber, 5);
    EXPECT_EQ(match.m_nMode, kModeSpecific);
}

TEST_F(FieldDialogsTest, FieldMatchAnyValueDisablesTheKindsControlsAndLeavesThemUnchecked)
{
    CNumberMatch match(kNumber);
    match.m_nMode = kModeSpecific;
    match.m_nNumber = 5;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        Click(d, IDC_MATCH_ANY);
        EXPECT_FALSE(IsEnabled(d, IDC_NUMBER));
        // The "Equal to:" label of the kind's template is greyed together with its edit.
        EXPECT_FALSE(IsEnabled(d, 9913));
        Click(d, IDC_MATCH_SPECIFIC);
        EXPECT_TRUE(IsEnabled(d, IDC_NUMBER));
        Click(d, IDC_MATCH_ANY);
        // Not a number, but the condition is not in use: OK is not refused.
        SetText(d, IDC_NUMBER, "many");
        Click(d, IDOK);
    });
    EXPECT_TRUE(match.Edit(&m_reg, nullptr));
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(match.m_nMode, kModeAnyValue);
    // On "Any value" the editor saves without validation, "many" does not parse, and the 5 loaded
    // at the start is stored again.
    EXPECT_EQ(match.m_nNumber, 5);
}

// ---- Find ---------------------------------------------------------------------------------

TEST_F(FieldDialogsTest, FindStartsOnTheFirstSearchableFieldWithItsKindsControls)
{
    CFieldSearchDlg dialog(kFindTemplate, nullptr);
    dialog.m_pRegister = &m_reg;
    std::vector<std::string> fields;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CWnd* combo = d->GetDlgItem(IDC_SEARCH_FIELD);
        for (int i = 0; i < int(combo->SendMessage(CB_GETCOUNT)); ++i) {
            CString text;
            static_cast<CComboBox*>(combo)->GetLBText(i, text);
            fields.push_back(text.GetString());
        }
        // The kind's edit sits in the editor area, its own prompt and buttons left out.
        CWnd* edit = d->GetDlgItem(IDC_NUMBER);
        ASSERT_NE(edit, nullptr);
        CRect area, box;
        d->GetDlgItem(IDC_SEARCH_EDITOR_AREA)->GetWindowRect(&area);
        edit->GetWindowRect(&box);
        // GetWindowRect gives both rectangles in screen coordinates, so they can be compared
        // directly.
        EXPECT_TRUE(area.PtInRect(box.TopLeft()));
        EXPECT_EQ(d->GetDlgItem(IDC_MATCH_PROMPT), nullptr);
        SetText(d, IDC_NUMBER, "12");
        Click(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    // The hidden field is never offered.
    EXPECT_EQ(fields, (std::vector<std::string>{"Number", "Other"}));
    // Taking the condition hands it over to the caller, hence the unique_ptr.
    std::unique_ptr<CFieldMatch> condition(dialog.TakeCondition());
    auto* number = dynamic_cast<CNumberMatch*>(condition.get());
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->m_nFieldId, kNumber);
    EXPECT_EQ(number->m_nNumber, 12);
    EXPECT_EQ(number->m_nMode, kModeSpecific);
}

TEST_F(FieldDialogsTest, FindKeepsWhatWasEnteredForAFieldVisitedBefore)
{
    CFieldSearchDlg dialog(kFindTemplate, nullptr);
    dialog.m_pRegister = &m_reg;
    std::string back;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        SetText(d, IDC_NUMBER, "31");
        CWnd* combo = d->GetDlgItem(IDC_SEARCH_FIELD);
        // CB_SETCURSEL does not make the combo box notify its parent, so the CBN_SELCHANGE a
        // user's choice would cause is sent by hand.
        auto choose = [&](int index) {
            combo->SendMessage(CB_SETCURSEL, WPARAM(index));
            d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SEARCH_FIELD, CBN_SELCHANGE), LPARAM(combo->m_hWnd));
        };
        choose(1);
        // The second field gets a condition of its own, starting at 0; the 31 typed for the first
        // one neither carries over nor is lost.
        EXPECT_EQ(GetText(d, IDC_NUMBER), "0");
        choose(0);
        back = GetText(d, IDC_NUMBER).GetString();
        Click(d, IDC_MATCH_NONE);
        EXPECT_FALSE(IsEnabled(d, IDC_NUMBER));
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(back, "31");
}

// ---- Find + Replace -----------------------------------------------------------------------

TEST_F(FieldDialogsTest, FindReplaceEmbedsTheKindsWholeReplacePartAndGivesTheRuleOnOk)
{
    CFieldReplaceDlg dialog(kFindReplaceTemplate, nullptr);
    dialog.m_pRegister = &m_reg;
    std::string prompt;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        prompt = GetText(d, IDC_REPLACE_PROMPT).GetString();
        // Here the placeholder is gone once the kind's part is in, while Find keeps its editor
        // area.
        EXPECT_EQ(d->GetDlgItem(IDC_REPLACE_EDITOR_AREA), nullptr);
        EXPECT_TRUE(IsEnabled(d, IDC_REPLACE_NONE));
        Click(d, IDC_REPLACE_ANY);
        Click(d, IDC_REPLACE_WITH_VALUE);
        SetText(d, IDC_REPLACEMENT_NUMBER, "4");
        Click(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(prompt, "3. Find records where the Number field currently:");
    std::unique_ptr<CFieldReplace> replace(dialog.TakeReplace());
    auto* number = dynamic_cast<CNumberReplace*>(replace.get());
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->m_nFieldId, kNumber);
    EXPECT_EQ(number->m_nMode, kModeAnyValue);
    EXPECT_EQ(number->m_bClear, 0);
    EXPECT_EQ(number->m_nReplacement, 4);
}

TEST_F(FieldDialogsTest, FindReplaceRefusesNoValueForNoValue)
{
    CFieldReplaceDlg dialog(kFindReplaceTemplate, nullptr);
    dialog.m_pRegister = &m_reg;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        // Finding records without a value and then marking them as not set would change nothing,
        // so the dialog answers OK with a message and stays open.
        Click(d, IDC_REPLACE_NONE);
        Click(d, IDC_REPLACE_WITH_NO_VALUE);
        Click(d, IDOK);
        // Still open after the message.
        EXPECT_TRUE(d->IsWindowVisible());
        // The refused OK left the modal loop running, so the step has to close the dialog.
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(g_boxes, (std::vector<std::string>{"Please specify a replacement value."}));
}

TEST_F(FieldDialogsTest, FindReplaceOffersNoValueOnlyForAFieldThatMayBeLeftWithout)
{
    CFieldReplaceDlg dialog(kFindReplaceTemplate, nullptr);
    dialog.m_pRegister = &m_reg;
    std::string prompt;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CWnd* combo = d->GetDlgItem(IDC_REPLACE_FIELD);
        // Entry 1 is "Other", the required field, since "Number" sorts before it.
        combo->SendMessage(CB_SETCURSEL, 1);
        d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_REPLACE_FIELD, CBN_SELCHANGE), LPARAM(combo->m_hWnd));
        prompt = GetText(d, IDC_REPLACE_PROMPT).GetString();
        EXPECT_FALSE(IsEnabled(d, IDC_REPLACE_NONE));
        EXPECT_FALSE(IsEnabled(d, IDC_REPLACE_WITH_NO_VALUE));
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(prompt, "3. Find records where the Other field currently:");
}

TEST_F(FieldDialogsTest, FindReplaceNeverOpensOnAGreyedNotSetChoiceAndSortsItsFields)
{
    // The rule of a required field that is not set: the dialog shows "is set to:" instead.
    CFieldReplaceDlg dialog(kFindReplaceTemplate, nullptr);
    dialog.m_pRegister = &m_reg;
    auto* preset = new CNumberReplace(kOther);
    preset->m_nMode = kModeNoValue;
    // The test does not delete the preset: it belongs to the dialog from here on.
    dialog.SetReplace(preset);
    std::vector<std::string> names;
    BOOL sortedByTheBox = FALSE;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        EXPECT_FALSE(IsEnabled(d, IDC_REPLACE_NONE));
        EXPECT_FALSE(IsChecked(d, IDC_REPLACE_NONE)) << "a greyed choice is chosen";
        EXPECT_TRUE(IsChecked(d, IDC_REPLACE_SPECIFIC));
        CWnd* combo = d->GetDlgItem(IDC_REPLACE_FIELD);
        sortedByTheBox = (combo->GetStyle() & CBS_SORT) != 0;
        for (int i = 0; i < int(combo->SendMessage(CB_GETCOUNT)); ++i) {
            // CB_GETLBTEXT is given no buffer size, so the array must hold the longest field name
            // and its terminating zero.
            char text[64] = {};
            combo->SendMessage(CB_GETLBTEXT, WPARAM(i), LPARAM(text));
            names.push_back(text);
        }
        // Back to a field that may be left without a value, "is not set" can be chosen again;
        // then to the required one, the choice moves off it.
        combo->SendMessage(CB_SETCURSEL, WPARAM(std::find(names.begin(), names.end(), "Number") - names.begin()));
        d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_REPLACE_FIELD, CBN_SELCHANGE), LPARAM(combo->m_hWnd));
        EXPECT_TRUE(IsEnabled(d, IDC_REPLACE_NONE));
        Click(d, IDC_REPLACE_NONE);
        // The entry is found by name, as its position in a sorted box depends on the other names.
        // "is not set" is chosen at this moment, so the switch to the required field has to move
        // the choice to "is set to:".
        combo->SendMessage(CB_SETCURSEL, WPARAM(std::find(names.begin(), names.end(), "Other") - names.begin()));
        d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_REPLACE_FIELD, CBN_SELCHANGE), LPARAM(combo->m_hWnd));
        EXPECT_FALSE(IsChecked(d, IDC_REPLACE_NONE));
        EXPECT_TRUE(IsChecked(d, IDC_REPLACE_SPECIFIC));
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_TRUE(sortedByTheBox) << "the field list is not sorted";
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

} // namespace
