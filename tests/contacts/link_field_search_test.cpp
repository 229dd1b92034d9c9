// Searching the sample database on a link field: the condition is on a field of the linked
// animal or contact, chosen in the link field's own part of the Field Match and Find dialogs.
#include "animals/animal_record.h"
#include "animals/animal_samples.h"
#include "contacts/contact_record.h"
#include "database/search/field_search_dialogs.h"
#include "database/document/register_parts.h"
#include "platform/controls/combobox.h"
#include "platform/testing/testing_dialogs.h"
#include "store/kinds/link/link_field_roles.h"
#include "store/kinds/link/link_match_editor.h"
#include "store/kinds/link/link_sort_dialog.h"
#include "store/kinds/date/date_field_roles.h"
#include "store/kinds/text/text_field_roles.h"
#include "records/listview/link_replace_editor.h"
#include "store/indexes/record_index.h"
#include "store/kinds/text/text_editor_controls.h"
#include "store/records/field_ref.h"
#include "store/records/record.h"
#include "store/roles/field_match_dialogs.h"
#include "tests/shell/app_fixture.h"

#include <memory>
#include <set>
#include <string>

using vl::testing::Click;
using vl::testing::GetText;
using vl::testing::SetText;

namespace {

class LinkFieldSearch : public apptest::StartedApp {
protected:
    void SetUp() override
    {
        StartedApp::SetUp();
        InstallRegisterPartsPersistence();
        SetRecordTypeRegistration(kRegContact,
                                  {RegisterContactKind, [] { return &GetContactFieldTable(); }, AddSampleContacts});
        SetRecordTypeRegistration(kRegAnimal,
                                  {RegisterAnimalKind, [] { return &GetAnimalFieldTable(); }, AddSampleAnimals});
        ASSERT_TRUE(Start());
        // The tip of the day that start-up posts would open inside the first dialog's loop.
        MSG posted;
        while (PeekMessage(&posted, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE)) { }
        GetMainDatabaseDoc()->AddSampleData();
        InstallLinkReplaceEditor();
    }

    CRecordRegister& Animals() { return GetMainDatabaseDoc()->GetMainRegister(kRegAnimal); }

    std::string Name(LONG n) { return Animals().GetRecord(n)->GetTextOr(kAnimalFieldName, "").GetString(); }
    std::string Field(LONG n, const char* reference)
    {
        CString out;
        Animals().ExpandRecordTemplate(out, n, reference, nullptr, nullptr, 0);
        return out.GetString();
    }
    // The names of the animals whose link field meets the condition.
    std::set<std::string> Found(const CFieldMatch& condition)
    {
        std::set<std::string> names;
        CRecordRegister& reg = Animals();
        for (LONG n = 0; n < 2000; ++n) {
            if (!reg.IsAllocated(n))
                continue;
            CFieldRef ref;
            const CFieldValue* value = reg.GetRecordField(ref, n, condition.m_nFieldId, VariantCurrent);
            if (value && value->Matches(&reg, condition, VariantCurrent))
                names.insert(Name(n));
        }
        return names;
    }
    // The names of the animals whose reference reads as given (or ends with it).
    std::set<std::string> Expected(const char* reference, const std::string& text, bool ending)
    {
        std::set<std::string> names;
        CRecordRegister& reg = Animals();
        for (LONG n = 0; n < 2000; ++n) {
            if (!reg.IsAllocated(n))
                continue;
            const std::string shown = Field(n, reference);
            if (ending ? shown.size() >= text.size() && shown.compare(shown.size() - text.size(), text.size(), text) == 0
                       : shown == text)
                names.insert(Name(n));
        }
        return names;
    }
};

// The user chooses the field of the linked records whose item carries this id.
void ChooseLinkedField(CDialog* d, int fieldId)
{
    auto* combo = static_cast<CComboBox*>(d->GetDlgItem(IDC_LINK_MATCH_FIELD));
    ASSERT_NE(combo, nullptr) << "no list of the linked records' fields";
    for (int i = 0; i < combo->GetCount(); ++i)
        if (int(combo->GetItemData(i)) == fieldId) {
            combo->SetCurSel(i);
            d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LINK_MATCH_FIELD, CBN_SELCHANGE), LPARAM(combo->m_hWnd));
            return;
        }
    ADD_FAILURE() << "field " << fieldId << " is not offered";
}

} // namespace

// Power Find's Add runs the Field Match dialog of the link field: each link field finds the
// animals whose sire, dam, breeder or owner has the name typed.
TEST_F(LinkFieldSearch, EachLinkFieldFindsTheAnimalsOfTheLinkedRecordNamed)
{
    struct Case {
        int linkField;
        int linkedField;
        const char* typed;
        const char* reference;
        const char* shown;
        bool ending;
        const char* prompt;
    };
    const Case cases[] = {
        {kAnimalFieldFather, kAnimalFieldName, "Cinder King", "<FatherName>", "Cinder King", false, "Sire"},
        {kAnimalFieldMother, kAnimalFieldName, "willow wren", "<MotherName>", "Willow Wren", false, "Dam"},
        {kAnimalFieldBreeder, kContactFieldSurname, "Hartley", "<BreederFullName>", " Hartley", true, "Breeder"},
        {kAnimalFieldOwner, kContactFieldSurname, "Lomax", "<OwnerFullName>", " Lomax", true, "Owner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        CFieldValue* prototype = Animals().m_pPrototype->GetField(c.linkField, VariantCurrent);
        ASSERT_NE(prototype, nullptr);
        std::unique_ptr<CFieldMatch> condition(prototype->CreateMatch(c.linkField, &Animals(), FALSE));
        ASSERT_NE(dynamic_cast<CLinkMatch*>(condition.get()), nullptr);
        std::string prompt;
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            prompt = GetText(d, IDC_LINK_MATCH_FIELD_PROMPT).GetString();
            ChooseLinkedField(d, c.linkedField);
            ASSERT_NE(d->GetDlgItem(IDC_TEXT_MATCH_PATTERN), nullptr) << "no controls of the text kind";
            EXPECT_TRUE(d->GetDlgItem(IDC_TEXT_MATCH_PATTERN)->IsWindowEnabled());
            SetText(d, IDC_TEXT_MATCH_PATTERN, c.typed);
            Click(d, IDC_TEXT_MATCH_POSITION);
            Click(d, IDOK);
        });
        ASSERT_TRUE(condition->Edit(&Animals(), nullptr)) << "the dialog did not open or was not confirmed";
        EXPECT_TRUE(script.Errors().empty()) << (script.Errors().empty() ? "" : script.Errors()[0]);
        EXPECT_EQ(prompt.rfind(c.prompt, 0), 0u) << prompt;
        EXPECT_NE(prompt.find("field to perform match on:"), std::string::npos) << prompt;
        EXPECT_EQ(condition->m_nMode, kModeSpecific);
        const std::set<std::string> expected = Expected(c.reference, c.shown, c.ending);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(Found(*condition), expected);
    }
}

TEST_F(LinkFieldSearch, TheSampleSiresOffspringIncludeBrambleLad)
{
    CFieldValue* prototype = Animals().m_pPrototype->GetField(kAnimalFieldFather, VariantCurrent);
    std::unique_ptr<CFieldMatch> condition(prototype->CreateMatch(kAnimalFieldFather, &Animals(), FALSE));
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        ChooseLinkedField(d, kAnimalFieldName);
        SetText(d, IDC_TEXT_MATCH_PATTERN, "Cinder King");
        Click(d, IDC_TEXT_MATCH_POSITION);
        Click(d, IDOK);
    });
    ASSERT_TRUE(condition->Edit(&Animals(), nullptr));
    const std::set<std::string> found = Found(*condition);
    EXPECT_TRUE(found.count("Bramble Lad"));
    EXPECT_FALSE(found.count("Cinder King")) << "an animal is not its own sire";
}

// "Any value" leaves the linked field's controls greyed and finds every animal with a sire.
TEST_F(LinkFieldSearch, AnyValueGreysTheLinkedFieldsControls)
{
    CFieldValue* prototype = Animals().m_pPrototype->GetField(kAnimalFieldFather, VariantCurrent);
    std::unique_ptr<CFieldMatch> condition(prototype->CreateMatch(kAnimalFieldFather, &Animals(), FALSE));
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        Click(d, IDC_MATCH_ANY);
        EXPECT_FALSE(d->GetDlgItem(IDC_TEXT_MATCH_PATTERN)->IsWindowEnabled());
        Click(d, IDOK);
    });
    ASSERT_TRUE(condition->Edit(&Animals(), nullptr));
    EXPECT_EQ(condition->m_nMode, kModeAnyValue);
    std::set<std::string> withSire;
    for (LONG n = 0; n < 2000; ++n)
        if (Animals().IsAllocated(n) && !Field(n, "<FatherName>").empty())
            withSire.insert(Name(n));
    EXPECT_EQ(Found(*condition), withSire);
}

// The Find dialog takes the link field's list and the linked field's controls into itself.
TEST_F(LinkFieldSearch, FindOnTheBreederGivesAConditionOnTheBreedersSurname)
{
    CFieldSearchDlg dialog(kFindTemplate, nullptr);
    dialog.m_pRegister = &Animals();
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        auto* fields = static_cast<CComboBox*>(d->GetDlgItem(IDC_SEARCH_FIELD));
        int at = -1;
        for (int i = 0; i < fields->GetCount(); ++i)
            if (int(fields->GetItemData(i)) == kAnimalFieldBreeder)
                at = i;
        ASSERT_GE(at, 0) << "the Breeder field is not offered";
        fields->SetCurSel(at);
        d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SEARCH_FIELD, CBN_SELCHANGE), LPARAM(fields->m_hWnd));
        ChooseLinkedField(d, kContactFieldSurname);
        ASSERT_NE(d->GetDlgItem(IDC_TEXT_MATCH_PATTERN), nullptr);
        // Below the list of the linked records' fields.
        CRect list, pattern;
        d->GetDlgItem(IDC_LINK_MATCH_FIELD)->GetWindowRect(&list);
        d->GetDlgItem(IDC_TEXT_MATCH_PATTERN)->GetWindowRect(&pattern);
        EXPECT_GT(pattern.top, list.bottom);
        SetText(d, IDC_TEXT_MATCH_PATTERN, "Hartley");
        Click(d, IDC_TEXT_MATCH_POSITION);
        Click(d, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty()) << (script.Errors().empty() ? "" : script.Errors()[0]);
    std::unique_ptr<CFieldMatch> condition(dialog.TakeCondition());
    ASSERT_NE(dynamic_cast<CLinkMatch*>(condition.get()), nullptr);
    EXPECT_EQ(condition->m_nFieldId, kAnimalFieldBreeder);
    EXPECT_EQ(Found(*condition), Expected("<BreederFullName>", " Hartley", true));
}

// ---- The link kind's Field Comparison dialog and Find + Replace lists -----------------------

namespace {

// The user chooses the field of the linked records in the Field Comparison dialog.
void ChooseSortField(CDialog* d, int fieldId)
{
    auto* combo = static_cast<CComboBox*>(d->GetDlgItem(IDC_LINK_SORT_FIELD));
    ASSERT_NE(combo, nullptr);
    for (int i = 0; i < combo->GetCount(); ++i)
        if (int(combo->GetItemData(i)) == fieldId) {
            combo->SetCurSel(i);
            d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LINK_SORT_FIELD, CBN_SELCHANGE), LPARAM(combo->m_hWnd));
            return;
        }
    ADD_FAILURE() << "field " << fieldId << " is not offered";
}

} // namespace

// Sorting by the sire's date of birth: the dialog names the link field, Cancel leaves the key
// as it was, OK gives it the date field with the direction chosen for both keys.
TEST_F(LinkFieldSearch, TheFieldComparisonDialogSortsByAFieldOfTheLinkedRecords)
{
    CLinkSortKey key(kAnimalFieldFather, new CTextSortKey(kAnimalFieldName));
    struct Step {
        int button;
        BOOL changed;
    };
    for (const Step& step : {Step{IDCANCEL, FALSE}, Step{IDOK, TRUE}}) {
        std::string prompt, question;
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            CWnd* combo = d->GetDlgItem(IDC_LINK_SORT_FIELD);
            ASSERT_NE(combo, nullptr);
            CString text;
            combo->GetWindow(GW_HWNDPREV)->GetWindowText(text);
            prompt = text.GetString();
            question = GetText(d, IDC_SORT_DIRECTION_PROMPT).GetString();
            ChooseSortField(d, kAnimalFieldDateOfBirth);
            Click(d, IDC_SORT_DESCENDING);
            Click(d, step.button);
        });
        EXPECT_EQ(key.EditOptions(&Animals(), nullptr), step.changed);
        EXPECT_TRUE(script.Errors().empty()) << (script.Errors().empty() ? "" : script.Errors()[0]);
        EXPECT_EQ(prompt, "Sire &field to base sort on:");
        EXPECT_NE(question.find("'Sire' field"), std::string::npos) << question;
        ASSERT_NE(key.m_pSecondary, nullptr);
        EXPECT_EQ(key.m_nFieldId, kAnimalFieldFather);
        if (!step.changed) {
            EXPECT_EQ(key.m_pSecondary->m_nFieldId, kAnimalFieldName);
            EXPECT_TRUE(key.IsAscending());
            continue;
        }
        EXPECT_EQ(key.m_pSecondary->m_nFieldId, kAnimalFieldDateOfBirth);
        EXPECT_NE(dynamic_cast<CDateSortKey*>(key.m_pSecondary), nullptr);
        EXPECT_FALSE(key.IsAscending());
        EXPECT_FALSE(key.m_pSecondary->IsAscending()) << "the secondary key follows the direction";
    }
}

// What was typed for a text field comes back after choosing a date field and the text field
// again: one editor per kind for the whole run.
TEST_F(LinkFieldSearch, TheLinkMatchEditorKeepsWhatWasTypedForEachKind)
{
    CFieldValue* prototype = Animals().m_pPrototype->GetField(kAnimalFieldFather, VariantCurrent);
    std::unique_ptr<CFieldMatch> condition(prototype->CreateMatch(kAnimalFieldFather, &Animals(), FALSE));
    std::string back;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        ChooseLinkedField(d, kAnimalFieldName);
        SetText(d, IDC_TEXT_MATCH_PATTERN, "Cinder");
        ChooseLinkedField(d, kAnimalFieldDateOfBirth);
        EXPECT_EQ(d->GetDlgItem(IDC_TEXT_MATCH_PATTERN), nullptr) << "the text controls go with their kind";
        ChooseLinkedField(d, kAnimalFieldName);
        ASSERT_NE(d->GetDlgItem(IDC_TEXT_MATCH_PATTERN), nullptr);
        back = GetText(d, IDC_TEXT_MATCH_PATTERN).GetString();
        Click(d, IDCANCEL);
    });
    EXPECT_FALSE(condition->Edit(&Animals(), nullptr));
    EXPECT_EQ(back, "Cinder");
}

// Find + Replace on the Owner field: two lists of the contacts in the order of their unique
// fields, the radios naming the contact, and the rule holding the two records chosen.
TEST_F(LinkFieldSearch, FindReplaceOnTheOwnerChoosesTheContactsFromTwoLists)
{
    CRecordRegister& contacts = GetMainDatabaseDoc()->GetMainRegister(kRegContact);
    CRecordIndex* unique = contacts.FindIndex("d-uniq");
    ASSERT_NE(unique, nullptr);
    ASSERT_GE(unique->GetCount(), 3);
    const LONG first = LONG(unique->GetAt(0)), third = LONG(unique->GetAt(2));

    CFieldValue* prototype = Animals().m_pPrototype->GetField(kAnimalFieldOwner, VariantCurrent);
    CFieldReplaceDlg dialog(kFindReplaceTemplate, nullptr);
    dialog.m_pRegister = &Animals();
    dialog.SetReplace(prototype->CreateReplace(kAnimalFieldOwner, &Animals(), 0));
    std::string any, thisOne, none;
    LONG shownFirst = -1;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        auto* editor = dynamic_cast<CLinkReplaceEditor*>(dialog.GetCurrentEditor());
        ASSERT_NE(editor, nullptr) << "no link editor in the dialog";
        any = GetText(d, 39464).GetString();
        thisOne = GetText(d, 39467).GetString();
        none = GetText(d, 39468).GetString();
        ASSERT_NE(editor->m_conditionList.GetSafeHwnd(), nullptr);
        ASSERT_NE(editor->m_replacementList.GetSafeHwnd(), nullptr);
        shownFirst = editor->m_replacementList.m_nSelectedRecord;
        // As a click on a row does.
        editor->m_conditionList.SetCurrent(0);
        editor->m_conditionList.OnSelChanged();
        editor->m_replacementList.SetCurrent(2);
        editor->m_replacementList.OnSelChanged();
        Click(d, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty()) << (script.Errors().empty() ? "" : script.Errors()[0]);
    EXPECT_EQ(any, "set to any contact");
    EXPECT_EQ(thisOne, "this contact:");
    EXPECT_EQ(none, "no contact");
    EXPECT_EQ(shownFirst, first) << "a new rule starts on the first contact";
    std::unique_ptr<CFieldReplace> replace(dialog.TakeReplace());
    auto* link = dynamic_cast<CLinkReplace*>(replace.get());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->m_nFieldId, kAnimalFieldOwner);
    EXPECT_EQ(LONG(link->m_nCondition), first);
    EXPECT_EQ(LONG(link->m_nReplacement), third);
}

// A linked register without records: OK with a record to be chosen is refused with the
// message, and the dialog stays open.
TEST_F(LinkFieldSearch, FindReplaceWithoutLinkedRecordsAsksForARecord)
{
    CRecordRegister& contacts = GetMainDatabaseDoc()->GetMainRegister(kRegContact);
    for (LONG n = 0; n < 2000; ++n)
        if (contacts.IsAllocated(n))
            contacts.DeleteRecordByNumber(n, CRecord::kNoRecord);
    CFieldValue* prototype = Animals().m_pPrototype->GetField(kAnimalFieldOwner, VariantCurrent);
    CFieldReplaceDlg dialog(kFindReplaceTemplate, nullptr);
    dialog.m_pRegister = &Animals();
    dialog.SetReplace(prototype->CreateReplace(kAnimalFieldOwner, &Animals(), 0));
    bool stayed = false;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        Click(d, IDOK);
        stayed = d->IsWindowVisible();
        Click(d, IDCANCEL);
    });
    std::string said;
    script.OnDialog([&](CDialog* d) {
        if (auto* box = dynamic_cast<CMyMessageBoxDlg*>(d))
            said = box->m_strText.GetString();
        d->EndDialog(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(said, "You need to select a record here.");
}

// Find + Replace opens on the name with nothing typed; choosing the Owner instead asks for no
// match pattern (the name's controls are no longer in use) and shows the contact lists.
TEST_F(LinkFieldSearch, ChoosingAnotherFieldAsksNothingOfTheFieldLeft)
{
    CFieldReplaceDlg dialog(kFindReplaceTemplate, nullptr);
    dialog.m_pRegister = &Animals();
    CFieldValue* name = Animals().m_pPrototype->GetField(kAnimalFieldName, VariantCurrent);
    dialog.SetReplace(name->CreateReplace(kAnimalFieldName, &Animals(), 0));
    std::vector<std::string> said;
    bool linkShown = false;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        auto* fields = static_cast<CComboBox*>(d->GetDlgItem(IDC_REPLACE_FIELD));
        ASSERT_NE(fields, nullptr);
        for (int i = 0; i < fields->GetCount(); ++i)
            if (int(fields->GetItemData(i)) == kAnimalFieldOwner) {
                fields->SetCurSel(i);
                d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_REPLACE_FIELD, CBN_SELCHANGE), LPARAM(fields->m_hWnd));
            }
        linkShown = dynamic_cast<CLinkReplaceEditor*>(dialog.GetCurrentEditor()) != nullptr;
        Click(d, IDCANCEL);
    });
    // Any message box the switch raises is recorded and closed.
    for (int i = 0; i < 3; ++i)
        script.OnDialog([&](CDialog* d) {
            if (auto* box = dynamic_cast<CMyMessageBoxDlg*>(d))
                said.push_back(box->m_strText.GetString());
            d->EndDialog(IDOK);
        });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(linkShown);
    EXPECT_TRUE(said.empty()) << said.front();
}
