// Every name-only kind through the one list class: what a new database's list holds, the
// kind's picture, organiser and fixed names, which stored settings an item of the kind
// refuses, and whether a list the user changed is filled again. Then the organisers of the
// vaccination types (drawn list, narrow name characters) and the placings (plain list,
// wide characters) on the names a user would type.
#include "core/process/services.h"
#include "lists/items/list_editor_dlg.h"
#include "lists/items/name_only/contact_titles.h"
#include "lists/items/name_only/expense_income_types.h"
#include "lists/items/name_only/show_lists.h"
#include "lists/items/name_only/vaccination_types.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "store/registers/register_set.h"
#include "tests/values/vocabulary_fixture.h"
#include "ui/dialogs/input_text_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace vl::testing;

namespace {

class NameOnlyKinds : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDefaultVocabulary();
        VlEnsureGuiEngine();
        // The lists expand their words through the program's service, as after start-up.
        m_previousHook = vl::services::SetExpandTermsHook(nullptr);
        InstallTermsService();
    }
    void TearDown() override { vl::services::SetExpandTermsHook(m_previousHook); }

    vl::services::ExpandTermsHook m_previousHook = nullptr;
};

std::vector<std::string> Names(const CNamedItemList& list)
{
    std::vector<std::string> out;
    CString name, value;
    for (POSITION pos = list.m_settings.GetStartPosition(); pos;) {
        list.m_settings.GetNextAssoc(pos, name, value);
        out.push_back(name.GetString());
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

// A name in the words of the installed vocabulary.
std::string Words(const char* text)
{
    return ExpandedTerms(text).GetString();
}

struct KindCase {
    const char* label;
    std::function<CNameOnlyItemList*()> makeList;
    const CRuntimeClass* itemClass;
    const char* kindName;
    const char* pluralName;
    std::vector<std::string> standardNames;
    LONG picture;
    UINT dialog;
    bool extendedCharacters;
    int fixedCount;
    // The standard names come back in a list that holds other names.
    bool addMissing;
};

std::vector<KindCase> Kinds()
{
    return {
        {"vaccination types", [] { return new CVaccinationTypeList; }, RUNTIME_CLASS(CVaccinationType),
         "Vaccination Type", "Vaccination Types", {"Ringworm", "Scurvy", "Bacterial Podermatitis"}, 59, 427, false, 0,
         false},
        {"placings", [] { return new CPlacingList; }, RUNTIME_CLASS(CPlacing), "Placing", "Placings",
         {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th", "res", "vhc", "unplaced"}, -1, 434, true, 0,
         false},
        {"class types", [] { return new CClassTypeList; }, RUNTIME_CLASS(CClassType), "Class Type", "Class Types",
         {Words("~Child~"), "Novice", "Open", "Limit", "Mid Limit", "Junior", "Debutante", "Veteran", "Club",
          "Household Pet", "Miscellaneous"},
         -1, 434, true, 0, false},
        {"kinds of show", [] { return new CKindOfShowList; }, RUNTIME_CLASS(CKindOfShow), "Kind of Show",
         "Kinds of Show",
         {"Unknown", "Regional", "National", "Limit", Words("All ~Breed~"), Words("Single ~Breed~"),
          Words("~BreedGroup~")},
         -1, 434, true, 0, false},
        {"show statuses", [] { return new CShowStatusList; }, RUNTIME_CLASS(CShowStatus), "Show Status",
         "Show Statuses", {"Unknown", "Championship", "Exempt", "Sanction", "Limit"}, -1, 434, true, 0, false},
        {"contact titles", [] { return new CContactTitleList; }, RUNTIME_CLASS(CContactTitle), "Contact Title",
         "Contact Titles",
         {"Mr", "Mr.", "Mrs", "Mrs.", "Ms", "Ms.", "Miss", "Lady", "Mr & Mrs", "Mr. & Mrs.", "Mr and Mrs",
          "Mr. and Mrs.", "Sir", "Dr", "Dr.", "Prof.", "Rev.", "Professor", "Reverend", "Captain", "Lord"},
         -1, 434, true, 0, false},
        {"expense types", [] { return new CExpenseTypeList; }, RUNTIME_CLASS(CExpenseType), "Expense Type",
         "Expense Types",
         {"Misc Expense", Words("~Child~/~Animal~ Purchase"), "Stud Fee Expense", "Vet Fee", "Show Fee", "Interest",
          "Bank Charges", "Food", "Advertisement", "Boarding Fees", "Travel", "Supplies"},
         57, 427, false, 7, true},
        {"income types", [] { return new CIncomeTypeList; }, RUNTIME_CLASS(CIncomeType), "Income Type",
         "Income Types",
         {"Misc Income", "Stud Fee Income", Words("~Child~/~Animal~ Sale"), "Boarding Fees", "Interest",
          "Prize Money"},
         58, 427, false, 5, true},
    };
}

TEST_F(NameOnlyKinds, EachKindsStandardContentsPictureOrganiserAndFixedNames)
{
    // The species words must be in place, or the expanded names would prove nothing.
    ASSERT_EQ(Words("~Child~").find('~'), std::string::npos);
    for (const KindCase& k : Kinds()) {
        SCOPED_TRACE(k.label);
        std::unique_ptr<CNameOnlyItemList> list(k.makeList());
        EXPECT_STREQ(list->m_strKindName.GetString(), k.kindName);
        EXPECT_STREQ(list->m_strPluralName.GetString(), k.pluralName);
        EXPECT_EQ(list->m_strListDescription.Find('~'), -1) << "the description speaks the words of the moment";
        list->FillDefaults(nullptr);
        EXPECT_EQ(Names(*list), Sorted(k.standardNames));
        for (const std::string& name : k.standardNames) {
            CString settings;
            ASSERT_TRUE(list->Lookup(name.c_str(), settings)) << name;
            EXPECT_STREQ(settings.GetString(), "a1,1,a") << name;
            EXPECT_EQ(list->GetPicture(name.c_str()), k.picture) << name;
        }
        CStringArray fixed, readOnly;
        list->GetFixedItemNames(fixed);
        list->GetReadOnlyItemNames(readOnly);
        EXPECT_EQ(fixed.GetSize(), k.fixedCount);
        EXPECT_EQ(readOnly.GetSize(), k.fixedCount) << "the protected names are the fixed ones";

        std::unique_ptr<CListEditorDlg> editor(list->CreateEditorDialog(nullptr, nullptr));
        auto* organiser = dynamic_cast<CStandardListEditorDlg*>(editor.get());
        ASSERT_NE(organiser, nullptr);
        EXPECT_EQ(organiser->m_pItemClass, k.itemClass);
        EXPECT_TRUE(organiser->m_bNoProperties);
        EXPECT_EQ(bool(organiser->m_bWideCharacterSet), k.extendedCharacters);
        EXPECT_EQ(bool(organiser->m_bPlainList), k.dialog == 434);

        // An item of the kind, made by its class as the organiser and chooser make it.
        std::unique_ptr<CObject> made(k.itemClass->CreateObject());
        auto* item = dynamic_cast<CNameOnlyItem*>(made.get());
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->m_nPicture, k.picture);
        std::unique_ptr<CConfigItemBase> copy(item->Clone());
        EXPECT_TRUE(copy->IsKindOf(k.itemClass));
        EXPECT_TRUE(item->IsEqual(copy.get()));

        // A list the user changed: only the kinds that add what is missing fill it again.
        list->RemoveItem(k.standardNames.front().c_str());
        list->FillDefaults(nullptr);
        EXPECT_EQ(Names(*list).size(), k.standardNames.size() - (k.addMissing ? 0 : 1));
        list->RemoveAll();
        list->SetAt("Own", "a1,1,a", k.picture);
        list->FillDefaults(nullptr);
        EXPECT_EQ(Names(*list).size(), k.addMissing ? k.standardNames.size() + 1 : 1u);
    }
}

// Stored settings an item reads back: the one-element list "a" and nothing else; a refused
// text leaves the item reset, with its kind's picture.
TEST_F(NameOnlyKinds, EveryKindReadsOnlyTheOneElementListA)
{
    const struct {
        const char* text;
        BOOL accepted;
    } texts[] = {
        {"a1,1,a", TRUE}, {"", FALSE}, {"a1,1,b", FALSE}, {"a2,1:1,aa", FALSE}, {"a0,", FALSE},
        {"a1,5,a", FALSE}, {"a1,1,A", FALSE}, {"Ringworm", FALSE}, {"a9999999999,1,a", FALSE},
    };
    for (const KindCase& k : Kinds()) {
        SCOPED_TRACE(k.label);
        std::unique_ptr<CObject> made(k.itemClass->CreateObject());
        auto* item = dynamic_cast<CNameOnlyItem*>(made.get());
        ASSERT_NE(item, nullptr);
        for (const auto& t : texts) {
            item->m_nPicture = 3;
            EXPECT_EQ(item->LoadFromString(t.text), t.accepted) << t.text;
            // A kind with a picture takes it back; the others keep what the list gave.
            EXPECT_EQ(item->m_nPicture, k.picture >= 0 ? k.picture : 3) << t.text;
        }
    }
}

// The vaccination types' standard names fill only an empty list; an unreadable entry of a
// standard name in a list that is filled is left for the user.
TEST_F(NameOnlyKinds, ADatabaseWithItsOwnVaccinationTypesGainsNoStandardOnes)
{
    CVaccinationTypeList list;
    list.SetAt("Myxomatosis", "a1,1,a", 59);
    list.SetAt("Scurvy", "garbage", 59);
    list.FillDefaults(nullptr);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Myxomatosis", "Scurvy"}));
    CString stored;
    ASSERT_TRUE(list.Lookup("Scurvy", stored));
    EXPECT_STREQ(stored.GetString(), "garbage");
}

// "Unknown" and "Limit" are standard in two lists that do not share their entries.
TEST_F(NameOnlyKinds, TheKindsOfShowAndTheShowStatusesAreIndependent)
{
    CKindOfShowList kinds;
    CShowStatusList statuses;
    kinds.FillDefaults(nullptr);
    statuses.FillDefaults(nullptr);
    kinds.RemoveItem("Limit");
    statuses.RemoveItem("Unknown");
    statuses.SetAt("Not Known", "a1,1,a", -1);
    CString stored;
    EXPECT_TRUE(statuses.Lookup("Limit", stored));
    EXPECT_TRUE(kinds.Lookup("Unknown", stored));
    EXPECT_FALSE(statuses.Lookup("Unknown", stored));
    EXPECT_EQ(kinds.GetCount(), 6);
    EXPECT_EQ(statuses.GetCount(), 5);
}

// The species words of the moment the list is filled stay with the stored names.
TEST_F(NameOnlyKinds, AClassTypeKeepsTheWordsItWasAddedIn)
{
    CClassTypeList list;
    list.FillDefaults(nullptr);
    const std::string child = Words("~Child~");
    CString oldChild;
    ASSERT_TRUE(LookupTerm("Child", oldChild));
    RegisterTerm("Child", "Youngster");
    list.FillDefaults(nullptr);
    RegisterTerm("Child", oldChild);
    CString stored;
    EXPECT_TRUE(list.Lookup(child.c_str(), stored));
    EXPECT_FALSE(list.Lookup("Youngster", stored));
    EXPECT_EQ(list.GetCount(), 11);
}

class CListsDatabase : public CObject, public CRegisterSet { };

// Typing a new name in a kind's organiser: whether OK is offered for each text, and the
// names the list then holds.
std::vector<BOOL> TryNewNames(CNameOnlyItemList& list, const std::vector<const char*>& typed)
{
    CListsDatabase doc;
    list.m_pOwner = &doc;
    std::vector<BOOL> offered;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        Click(d, IDC_LIST_EDITOR_NEW);
        Click(d, IDOK);
    });
    script.OnDialog([&](CDialog* d) {
        for (const char* text : typed) {
            TypeInto(d, IDC_INPUT_EDIT, text);
            offered.push_back(d->GetDlgItem(IDOK)->IsWindowEnabled());
        }
        Click(d, IDOK);
    });
    list.RunEditor(&doc, nullptr, nullptr);
    EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
    list.m_pOwner = nullptr;
    return offered;
}

TEST_F(NameOnlyKinds, TheOrganisersRefuseTheCharactersTheirKindDoesNotAllow)
{
    CVaccinationTypeList vaccinations;
    vaccinations.FillDefaults(nullptr);
    EXPECT_EQ(TryNewNames(vaccinations, {"Myxomatosis (strain B)", "Myxomatosis - strain B"}),
              (std::vector<BOOL>{FALSE, TRUE}));
    CString stored;
    ASSERT_TRUE(vaccinations.Lookup("Myxomatosis - strain B", stored));
    EXPECT_STREQ(stored.GetString(), "a1,1,a");
    EXPECT_EQ(vaccinations.GetPicture("Myxomatosis - strain B"), 59);
    EXPECT_EQ(vaccinations.GetCount(), 4);

    CPlacingList placings;
    placings.FillDefaults(nullptr);
    EXPECT_EQ(TryNewNames(placings, {"1st (equal)"}), (std::vector<BOOL>{TRUE}));
    EXPECT_TRUE(placings.Lookup("1st (equal)", stored));
    EXPECT_EQ(placings.GetPicture("1st (equal)"), -1);
    EXPECT_EQ(placings.GetCount(), 13);
}

} // namespace

namespace {

// The organiser of a list as it opens with the given name selected: its five buttons'
// captions, whether each is offered, and what the list box shows for the name.
struct OrganiserFace {
    std::vector<std::string> captions;
    std::vector<BOOL> enabled;
    std::string shown;
};

OrganiserFace OpenOrganiserAt(CNameOnlyItemList& list, const char* name)
{
    CListsDatabase doc;
    list.m_pOwner = &doc;
    OrganiserFace face;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        auto* organiser = dynamic_cast<CListEditorDlg*>(d);
        ASSERT_NE(organiser, nullptr);
        int at = -1;
        for (int i = 0; i < organiser->m_list.GetCount(); ++i) {
            CString text;
            organiser->m_list.GetText(i, text);
            if (text.Find(name) == 0) {
                at = i;
                face.shown = text.GetString();
            }
        }
        organiser->m_list.SetCurSel(at);
        d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LIST_EDITOR_LIST, LBN_SELCHANGE),
                       LPARAM(organiser->m_list.GetSafeHwnd()));
        d->SendMessage(WM_KICKIDLE, 0, 0);
        for (int id : {IDC_LIST_EDITOR_NEW, IDC_LIST_EDITOR_DUPLICATE, IDC_LIST_EDITOR_UPDATE, IDC_LIST_EDITOR_DELETE,
                       IDC_LIST_EDITOR_RENAME}) {
            CString text;
            d->GetDlgItem(id)->GetWindowText(text);
            face.captions.push_back(text.GetString());
            face.enabled.push_back(d->GetDlgItem(id)->IsWindowEnabled());
        }
        Click(d, IDCANCEL);
    });
    list.RunEditor(&doc, nullptr, nullptr);
    EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
    list.m_pOwner = nullptr;
    return face;
}

} // namespace

TEST_F(NameOnlyKinds, TheExpenseAndIncomeOrganisersNameTheirButtonsByType)
{
    const std::vector<std::string> typed = {"&New Type...", "&Duplicate Type...", "&Update Type...", "Delete Type",
                                            "&Rename Type..."};
    CExpenseTypeList expenses;
    expenses.FillDefaults(nullptr);
    const OrganiserFace vetFee = OpenOrganiserAt(expenses, "Vet Fee");
    EXPECT_EQ(vetFee.captions, typed);
    EXPECT_EQ(vetFee.shown, "Vet Fee*");
    EXPECT_EQ(vetFee.enabled, (std::vector<BOOL>{TRUE, FALSE, FALSE, FALSE, FALSE}))
        << "a fixed type is neither deleted nor renamed";
    EXPECT_EQ(OpenOrganiserAt(expenses, "Travel").enabled, (std::vector<BOOL>{TRUE, FALSE, FALSE, TRUE, TRUE}));

    CIncomeTypeList incomes;
    incomes.FillDefaults(nullptr);
    EXPECT_EQ(OpenOrganiserAt(incomes, "Prize Money").captions, typed);

    CContactTitleList titles;
    titles.FillDefaults(nullptr);
    EXPECT_EQ(OpenOrganiserAt(titles, "Sir").captions,
              (std::vector<std::string>{"&New...", "&Duplicate...", "&Update...", "Delete", "&Rename..."}));
}

TEST_F(NameOnlyKinds, AnExpenseTypeMayNotHoldAnAmpersand)
{
    CExpenseTypeList expenses;
    expenses.FillDefaults(nullptr);
    EXPECT_EQ(TryNewNames(expenses, {"Feed & bedding", "Feed - bedding"}), (std::vector<BOOL>{FALSE, TRUE}));
    CString stored;
    EXPECT_TRUE(expenses.Lookup("Feed - bedding", stored));
    EXPECT_EQ(expenses.GetPicture("Feed - bedding"), 57);
}
