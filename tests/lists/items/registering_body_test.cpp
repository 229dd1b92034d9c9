// Registering bodies: the one settings string an entry has, the entry a new database
// starts with, and the organiser: a plain list whose New adds a name at once.
#include "lists/items/list_editor_dlg.h"
#include "lists/items/registering_body.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "store/registers/register_set.h"
#include "ui/dialogs/input_text_dlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vl::testing;

namespace {

// A database as the list sees it: the owner it marks modified, and the context object
// the steps are given.
class CBodiesDatabase : public CObject, public CRegisterSet {
public:
    CObject* Context() { return this; }
};

class RegisteringBodyTest : public ::testing::Test {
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

TEST_F(RegisteringBodyTest, AnEntryIsTheOneElementListA)
{
    CRegisteringBody body;
    CString text;
    body.SaveToString(text);
    EXPECT_EQ(std::string(text.GetString()), "a1,1,a");
    struct Case {
        const char* text;
        BOOL accepted;
    };
    const Case cases[] = {
        {"a1,1,a", TRUE},
        {"", FALSE},         // nothing to decode
        {"a1,1,b", FALSE},   // one element, not "a"
        {"a2,1:1,aa", FALSE}, // two elements
        {"a0,", FALSE},      // an empty list
        {"a1,5,a", FALSE},   // a length beyond the text
        {"Bold", FALSE},     // not a list
    };
    for (const Case& c : cases)
        EXPECT_EQ(body.LoadFromString(c.text), c.accepted) << c.text;
    CString description = "x";
    body.GetDescription(description);
    EXPECT_TRUE(description.IsEmpty());
    EXPECT_TRUE(body.EditProperties(nullptr, "", FALSE, nullptr, 0)) << "nothing to edit";
}

TEST_F(RegisteringBodyTest, ANewDatabaseHasTheOneDefaultEntry)
{
    CRegisteringBodyList list;
    list.FillDefaults(nullptr);
    EXPECT_EQ(Names(list), std::vector<std::string>{"VOD"});
    CString settings;
    ASSERT_TRUE(list.Lookup("VOD", settings));
    EXPECT_EQ(std::string(settings.GetString()), "a1,1,a");
    EXPECT_EQ(list.GetPicture("VOD"), -1);
    EXPECT_EQ(std::string(list.m_strKindName.GetString()), "Registering Body");
    EXPECT_EQ(std::string(list.m_strPluralName.GetString()), "Registering Bodies");
    CStringArray fixed;
    list.GetFixedItemNames(fixed);
    EXPECT_EQ(fixed.GetSize(), 0);

    // A database with its own bodies keeps them; one whose list was emptied gets the
    // default again when it is next filled.
    list.RemoveAll();
    list.SetAt("KC", "a1,1,a", -1);
    list.FillDefaults(nullptr);
    EXPECT_EQ(Names(list), std::vector<std::string>{"KC"});
    list.RemoveAll();
    list.FillDefaults(nullptr);
    EXPECT_EQ(Names(list), std::vector<std::string>{"VOD"});
}

// An entry whose settings are not the one-element list cannot be edited: the step refuses
// and the entry stays as it was.
TEST_F(RegisteringBodyTest, AnEntryWithOtherSettingsIsNotEdited)
{
    CBodiesDatabase doc;
    CRegisteringBodyList list;
    list.m_pOwner = &doc;
    list.SetAt("Old Club", "a1,1,z", -1);
    doc.SetModifiedFlag(FALSE);
    EXPECT_FALSE(list.EditItem("Old Club", nullptr, doc.Context(), 0));
    CString settings;
    ASSERT_TRUE(list.Lookup("Old Club", settings));
    EXPECT_EQ(std::string(settings.GetString()), "a1,1,z");
    EXPECT_FALSE(doc.IsModified());
}

// The organiser: its caption, Duplicate and Update off, New asks for a name and adds it at
// once (no properties to ask for); OK hands the list back and marks the database changed.
TEST_F(RegisteringBodyTest, TheOrganiserAddsANewNameAtOnce)
{
    CBodiesDatabase doc;
    CRegisteringBodyList list;
    list.m_pOwner = &doc;
    list.FillDefaults(doc.Context());
    doc.SetModifiedFlag(FALSE);
    VlDialogScript script;
    std::string caption, proposal;
    std::vector<BOOL> buttons;
    script.OnDialog([&](CDialog* d) {
        CString text;
        d->GetWindowText(text);
        caption = text.GetString();
        d->SendMessage(WM_KICKIDLE, 0, 0);
        for (int id : {IDC_LIST_EDITOR_NEW, IDC_LIST_EDITOR_DUPLICATE, IDC_LIST_EDITOR_UPDATE, IDC_LIST_EDITOR_DELETE,
                       IDC_LIST_EDITOR_RENAME})
            buttons.push_back(d->GetDlgItem(id)->IsWindowEnabled());
        Click(d, IDC_LIST_EDITOR_NEW);
        Click(d, IDOK);
    });
    script.OnDialog([&](CDialog* d) {
        proposal = GetText(d, IDC_INPUT_EDIT).GetString();
        TypeInto(d, IDC_INPUT_EDIT, "Northern Kennel Club");
        Click(d, IDOK);
    });
    EXPECT_TRUE(list.RunEditor(doc.Context(), nullptr, nullptr));
    EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
    EXPECT_EQ(caption, "Configure Registering Bodies");
    EXPECT_EQ(buttons, (std::vector<BOOL>{TRUE, FALSE, FALSE, TRUE, TRUE}));
    EXPECT_EQ(proposal, "New registering body");
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Northern Kennel Club", "VOD"}));
    CString settings;
    ASSERT_TRUE(list.Lookup("Northern Kennel Club", settings));
    EXPECT_EQ(std::string(settings.GetString()), "a1,1,a");
    EXPECT_TRUE(doc.IsModified());
}

} // namespace
