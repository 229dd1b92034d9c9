// Name-only lists, on the contact titles: the one settings string every title has and the
// texts a title refuses, the 21 standard titles, how a database's own list is kept or
// filled, and the organiser (no properties; the wider set of name characters). A kind of
// the other variant (built-in names added whenever missing, a fixed picture) is tried on
// a kind made here.
#include "core/process/services.h"
#include "lists/items/list_editor_dlg.h"
#include "lists/items/name_only/contact_titles.h"
#include "lists/items/named_item_kind.h"
#include "lists/items/vat_code.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "store/registers/register_set.h"
#include "ui/dialogs/input_text_dlg.h"
#include "values/terms_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace vl::testing;

namespace {

class CTitlesDatabase : public CObject, public CRegisterSet {
public:
    CObject* Context() { return this; }
};

class ContactTitles : public ::testing::Test {
protected:
    void SetUp() override { VlEnsureGuiEngine(); }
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

TEST_F(ContactTitles, ATitleIsTheOneElementListA)
{
    CContactTitle title;
    CString text;
    title.SaveToString(text);
    EXPECT_EQ(std::string(text.GetString()), "a1,1,a");
    const struct {
        const char* text;
        BOOL accepted;
    } cases[] = {
        {"a1,1,a", TRUE},  {"", FALSE},       {"a1,1,b", FALSE}, {"a2,1:1,aa", FALSE},
        {"a0,", FALSE},    {"a1,5,a", FALSE}, {"Mr", FALSE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(title.LoadFromString(c.text), c.accepted) << c.text;
        EXPECT_EQ(title.m_nPicture, -1) << "a refused text leaves the title reset";
    }
    EXPECT_TRUE(title.EditProperties(nullptr, "", FALSE, nullptr, 0)) << "nothing to edit";
    // A copy is a title too, equal to the first.
    std::unique_ptr<CConfigItemBase> copy(title.Clone());
    EXPECT_NE(dynamic_cast<CContactTitle*>(copy.get()), nullptr);
    EXPECT_TRUE(title.IsEqual(copy.get()));
}

TEST_F(ContactTitles, TheStandardTwentyOneTitles)
{
    CContactTitleList list;
    list.FillDefaults(nullptr);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Captain", "Dr", "Dr.", "Lady", "Lord", "Miss", "Mr",
                                                     "Mr & Mrs", "Mr and Mrs", "Mr.", "Mr. & Mrs.", "Mr. and Mrs.",
                                                     "Mrs", "Mrs.", "Ms", "Ms.", "Prof.", "Professor", "Rev.",
                                                     "Reverend", "Sir"}));
    CString settings;
    ASSERT_TRUE(list.Lookup("Mr & Mrs", settings));
    EXPECT_EQ(std::string(settings.GetString()), "a1,1,a");
    EXPECT_EQ(list.GetPicture("Lady"), -1);
    // The kind's texts (their words are checked with the vocabulary among the contacts).
    EXPECT_EQ(list.m_strKindName, ContactTitleKindName());
    EXPECT_EQ(list.m_strPluralName, ContactTitlePluralName());
    // Every title may be renamed and deleted.
    CStringArray fixed, readOnly;
    list.GetFixedItemNames(fixed);
    list.GetReadOnlyItemNames(readOnly);
    EXPECT_EQ(fixed.GetSize(), 0);
    EXPECT_EQ(readOnly.GetSize(), 0);
}

// Only a list without any title is filled: a database's own list stays as it is.
TEST_F(ContactTitles, ADatabasesOwnListIsKept)
{
    CContactTitleList list;
    list.SetAt("Sir", "a1,1,a", -1);
    list.FillDefaults(nullptr);
    EXPECT_EQ(Names(list), std::vector<std::string>{"Sir"});
    // A title whose stored settings do not read back is still a name of the list.
    list.SetAt("Dame", "a1,1,b", -1);
    list.FillDefaults(nullptr);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Dame", "Sir"}));
    list.RemoveAll();
    list.FillDefaults(nullptr);
    EXPECT_EQ(Names(list).size(), 21u);
}

// The organiser: Update and Duplicate never available; a rename may use "/" and "&", but
// not an accented letter (OK stays off).
TEST_F(ContactTitles, TheOrganiserRenamesWithTheWiderCharacters)
{
    CTitlesDatabase doc;
    CContactTitleList list;
    list.m_pOwner = &doc;
    list.FillDefaults(doc.Context());
    doc.SetModifiedFlag(FALSE);
    VlDialogScript script;
    std::string caption;
    std::vector<BOOL> buttons;
    BOOL accentedOk = TRUE;
    script.OnDialog([&](CDialog* d) {
        auto* organiser = dynamic_cast<CListEditorDlg*>(d);
        ASSERT_NE(organiser, nullptr);
        CString text;
        d->GetWindowText(text);
        caption = text.GetString();
        organiser->m_list.SetCurSel(organiser->m_list.FindStringExact(-1, "Mr"));
        d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LIST_EDITOR_LIST, LBN_SELCHANGE),
                       LPARAM(organiser->m_list.GetSafeHwnd()));
        d->SendMessage(WM_KICKIDLE, 0, 0);
        for (int id : {IDC_LIST_EDITOR_NEW, IDC_LIST_EDITOR_DUPLICATE, IDC_LIST_EDITOR_UPDATE, IDC_LIST_EDITOR_DELETE,
                       IDC_LIST_EDITOR_RENAME})
            buttons.push_back(d->GetDlgItem(id)->IsWindowEnabled());
        Click(d, IDC_LIST_EDITOR_RENAME);
        Click(d, IDOK);
    });
    script.OnDialog([&](CDialog* d) {
        TypeInto(d, IDC_INPUT_EDIT, "Se\xC3\xB1or");
        accentedOk = d->GetDlgItem(IDOK)->IsWindowEnabled();
        TypeInto(d, IDC_INPUT_EDIT, "Mr/Mrs");
        Click(d, IDOK);
    });
    EXPECT_TRUE(list.RunEditor(doc.Context(), nullptr, nullptr));
    EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
    EXPECT_EQ(caption, std::string("Configure ") + ContactTitlePluralName().GetString());
    EXPECT_EQ(buttons, (std::vector<BOOL>{TRUE, FALSE, FALSE, TRUE, TRUE}));
    EXPECT_FALSE(accentedOk);
    const std::vector<std::string> names = Names(list);
    EXPECT_EQ(names.size(), 21u);
    EXPECT_TRUE(std::count(names.begin(), names.end(), "Mr/Mrs"));
    EXPECT_FALSE(std::count(names.begin(), names.end(), "Mr"));
    EXPECT_TRUE(doc.IsModified());
}

// The other variant, as the expense and income types will use it: each missing built-in
// name is added on every call, its terms expanded, with the kind's fixed picture.
const CString& TestKindName()
{
    static const CString text = "Test Kind";
    return text;
}
const CString& TestPluralName()
{
    static const CString text = "Test Kinds";
    return text;
}

TEST_F(ContactTitles, TheAddMissingVariantWithAFixedPicture)
{
    static const NameOnlyKind kind = {&TestKindName, &TestPluralName, &TestPluralName, "Stud Fee,~Animal~ Sale",
                                      true, true, 7, IDD_NAME_ONLY_DRAWN_LIST, false, "Stud Fee",
                                      RUNTIME_CLASS(CNameOnlyItem), nullptr};
    CNameOnlyItemList list(kind);
    list.SetAt("Feed", "a1,1,a", 7);
    list.FillDefaults(nullptr);
    const std::string sale = ExpandedTerms("~Animal~ Sale").GetString();
    ASSERT_EQ(sale.find('~'), std::string::npos);
    std::vector<std::string> expected = {"Feed", "Stud Fee", sale};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(list), expected);
    EXPECT_EQ(list.GetPicture("Stud Fee"), 7);
    list.RemoveItem("Stud Fee");
    list.FillDefaults(nullptr);
    EXPECT_EQ(Names(list).size(), 3u) << "a missing built-in name comes back";
    CStringArray fixed;
    list.GetFixedItemNames(fixed);
    ASSERT_EQ(fixed.GetSize(), 1);
    EXPECT_STREQ(fixed[0].GetString(), "Stud Fee");
    // The item takes its fixed picture back when it is reset.
    CNameOnlyItem item(7);
    item.m_nPicture = 2;
    EXPECT_TRUE(item.LoadFromString("a1,1,a"));
    EXPECT_EQ(item.m_nPicture, 7);
}

// The kinds' words speak the terms of the moment: whoever asks first (another list's
// registration, a dialog opened before a database's own words were read) must not fix
// them for the rest of the run.
TEST_F(ContactTitles, TheKindsWordsFollowTheTermsOfTheMoment)
{
    // The program's expansion, through the dictionary, as at start-up.
    const auto previousHook = vl::services::SetExpandTermsHook(nullptr);
    InstallTermsService();
    CString oldCustomised, oldTitle;
    const bool hadCustomised = LookupTerm("customised", oldCustomised);
    const bool hadTitle = LookupTerm("ContactTitle", oldTitle);
    struct Case {
        const char* customised;
        const char* title;
        const char* kindName;
        const char* vatDescriptionPart;
    };
    const Case cases[] = {
        {"customised", "Title", "Contact Title", "may be customised by"},
        {"customized", "Salutation", "Contact Salutation", "may be customized by"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.customised);
        RegisterTerm("customised", c.customised);
        RegisterTerm("ContactTitle", c.title);
        EXPECT_STREQ(ContactTitleKindName().GetString(), c.kindName);
        // The description's other words ("~contacttitles~") are the dictionary's own.
        const std::string description = ContactTitleDescription().GetString();
        EXPECT_NE(description.find(c.customised), std::string::npos) << description;
        EXPECT_EQ(description.find(c.customised == std::string("customised") ? "customized" : "customised"),
                  std::string::npos)
            << description;
        EXPECT_NE(std::string(VatCodeDescription().GetString()).find(c.vatDescriptionPart), std::string::npos)
            << VatCodeDescription().GetString();
    }
    if (hadCustomised)
        RegisterTerm("customised", oldCustomised);
    else
        TermDictionary().RemoveKey("customised");
    if (hadTitle)
        RegisterTerm("ContactTitle", oldTitle);
    else
        TermDictionary().RemoveKey("ContactTitle");
    vl::services::SetExpandTermsHook(previousHook);
}

} // namespace
