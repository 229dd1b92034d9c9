// The form entries of the Display menu: forms of the three kinds grouped by " - ", the
// current form checked, each group whose type the record type knows followed by its
// "How To Add New ..." entry behind a separator, and the commands resolved back.
#include "records/common/form_options.h"

#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "store/fields/record_type_forms.h"
#include "ui/commands/menu_ex.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A form type whose kind and words are chosen by the test. It has no built-in forms and names no
// default, so the menus contain just the forms that a test adds.
class CTestFormType : public CRecordFormType {
public:
    CTestFormType(int kind, const char* name, const char* caption, const char* singular, const char* plural)
        : m_nKind(kind), m_strName(name), m_strCaption(caption), m_strSingular(singular), m_strPlural(plural)
    {
    }
    int GetFormKind() const override { return m_nKind; }
    CString GetFormTypeName() const override { return m_strName; }
    CString GetDisplayNoun() const override { return m_strCaption; }
    void EnsureBuiltInForms() override { }
    CString GetDefaultFormName() const override { return CString(); }
    int GetDefaultFormCategory() const override { return -1; }
    void SetDefaultFormCategory(int) override { }

    int m_nKind;
    CString m_strName, m_strCaption, m_strSingular, m_strPlural;
};

// Supplies the words for the "How To Add New ..." entries. FALSE means that the type is unknown
// here; an empty singular, as for "Labels", is returned with TRUE but still leads to no entry.
BOOL TestNouns(const CRecordFormType* type, CString& singular, CString& plural)
{
    auto* test = dynamic_cast<const CTestFormType*>(type);
    if (!test)
        return FALSE;
    singular = test->m_strSingular;
    plural = test->m_strPlural;
    return TRUE;
}

// The menu as text: submenus as "text[items]", separators "-", checked items with "*".
std::string MenuShape(const CMenuEx& menu)
{
    // Goes through the items in order and calls itself for submenus. A popup "A" holding "X",
    // followed by an item "B", becomes "A[X], B".
    std::string out;
    for (std::size_t i = 0; i < menu.m_items.size(); ++i) {
        const CMenuExItem* item = menu.m_items[i];
        if (!out.empty())
            out += ", ";
        // A separator has no text, so it is written and left before the text and the flags of an
        // ordinary item are looked at.
        if (item->m_nFlags & MF_SEPARATOR) {
            out += "-";
            continue;
        }
        out += static_cast<const char*>(item->m_strText);
        if (item->m_nFlags & MF_CHECKED)
            out += "*";
        // GetSubMenu takes a position, so the index has to count separators and plain items as
        // well.
        if (item->m_nFlags & MF_POPUP)
            out += "[" + MenuShape(*menu.GetSubMenu(int(i))) + "]";
    }
    return out;
}

class FormOptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        // A letter type found by its name, a card type found by its caption on the menus,
        // and a type with no word for one of its forms.
        m_forms.AddFormSetToCategory(new CTestFormType(0, "Letter", "Letters", "Letter", "Letters"));
        // Its name, "Cage Card Type", matches no group in the sample forms; the group "Cage Cards"
        // is found through the caption.
        m_forms.AddFormSetToCategory(new CTestFormType(1, "Cage Card Type", "Cage Cards", "Cage Card", "Cage Cards"));
        m_forms.AddFormSetToCategory(new CTestFormType(0, "Labels", "Labels", "", "Labels"));
        // A category with no form type behind it. It brings its own advice, so its entry does not
        // depend on the nouns function.
        m_forms.AddFormCategory("Stud Card", "Stud Cards", "", 1);
    }

    // The sample forms of a record type, in no particular order.
    void AddSampleForms(CFormsMenu& menu)
    {
        // The second argument is the kind, from 0 to 2. The part of the name before " - " becomes
        // the submenu and the rest the item within it.
        menu.AddForm("Letter - Welcome", 1, -1);
        menu.AddForm("Labels - Address", 0, -1);
        menu.AddForm("Letter - Sale", 0, -1);
        menu.AddForm("Record Details", 0, -1);
        menu.AddForm("Stud Cards - Plain", 0, -1);
        menu.AddForm("Cage Cards - Small", 1, -1);
        menu.AddForm("Unknown - One", 2, -1);
    }

    CRecordTypeForms m_forms;
};

} // namespace

// Seven forms added out of order come out sorted, both on the top level and inside the groups.
// "Labels" lacks a singular and "Unknown" has no type, so neither gets the extra entry, and
// "Record Details" has no " - " and stays on the top level.
TEST_F(FormOptionsTest, GroupsWithHowToAddEntriesAfterTheirSeparator)
{
    CFormsMenu forms;
    AddSampleForms(forms);
    forms.Organise(&m_forms, TestNouns);
    CPopupMenuEx menu;
    // Counts the top level alone: five groups and "Record Details" make 6, whatever the submenus
    // hold.
    EXPECT_EQ(forms.AddToPopup(menu), 6);
    EXPECT_EQ(MenuShape(menu), "Cage Cards[Small, -, How To Add New Cage Cards...], "
                               "Labels[Address], "
                               "Letter[Sale, Welcome, -, How To Add New Letters...], "
                               "Record Details, "
                               "Stud Cards[Plain, -, How To Add New Stud Cards...], "
                               "Unknown[One]");
    // The entries carry the picture of the "How To Add" command.
    const CMenuEx* letters = menu.GetSubMenu(2);
    ASSERT_NE(letters, nullptr);
    // Position 3 follows Sale, Welcome and the separator.
    EXPECT_EQ(letters->m_items[3]->m_nIconCommand, int(ID_HOW_TO_ADD_PICTURE));
    // Organising again adds nothing.
    forms.Organise(&m_forms, TestNouns);
    CPopupMenuEx again;
    forms.AddToPopup(again);
    EXPECT_EQ(MenuShape(again), MenuShape(menu));
}

// With no function to supply nouns, the groups found through form types lose their entry, while
// the registered "Stud Cards" category keeps its own.
TEST_F(FormOptionsTest, WithoutTheTypesWordsOnlyTheCategoriesExplain)
{
    CFormsMenu forms;
    AddSampleForms(forms);
    forms.Organise(&m_forms, nullptr);
    CPopupMenuEx menu;
    forms.AddToPopup(menu);
    EXPECT_EQ(MenuShape(menu), "Cage Cards[Small], Labels[Address], Letter[Sale, Welcome], Record Details, "
                               "Stud Cards[Plain, -, How To Add New Stud Cards...], Unknown[One]");
}

// A command resolves in one of two ways: a form gives its full name and kind with caption and text
// empty, and an explanation gives caption and text with the name empty.
TEST_F(FormOptionsTest, CommandsResolveToFormsAndExplanations)
{
    CFormsMenu forms;
    AddSampleForms(forms);
    forms.Organise(&m_forms, TestNouns);
    CPopupMenuEx menu;
    forms.AddToPopup(menu);
    const CMenuEx* letters = menu.GetSubMenu(2);
    ASSERT_NE(letters, nullptr);

    CString name, caption, text;
    // No form has kind 5, so the 1 checked below must have been written by ResolveCommand.
    int kind = 5;
    // "Welcome" is the text form of the letters.
    ASSERT_TRUE(forms.ResolveCommand(int(letters->m_items[1]->m_nID), name, kind, caption, text));
    EXPECT_EQ(name, "Letter - Welcome");
    EXPECT_EQ(kind, 1);
    EXPECT_TRUE(caption.IsEmpty());
    EXPECT_TRUE(text.IsEmpty());

    ASSERT_TRUE(forms.ResolveCommand(int(letters->m_items[3]->m_nID), name, kind, caption, text));
    EXPECT_TRUE(name.IsEmpty());
    EXPECT_EQ(caption, "New Letters");
    EXPECT_NE(text.Find("The letters that are listed initially when you click the 'Display' button"), -1);
    EXPECT_NE(text.Find("To add new letters, select New Form"), -1);
    // A leftover "%s" would mean that a noun was not filled into the text.
    EXPECT_EQ(text.Find("%s"), -1);

    // A registered category's own advice.
    const CMenuEx* studCards = menu.GetSubMenu(4);
    ASSERT_NE(studCards, nullptr);
    ASSERT_TRUE(forms.ResolveCommand(int(studCards->m_items[2]->m_nID), name, kind, caption, text));
    EXPECT_EQ(caption, "New Stud Cards");
    EXPECT_NE(text.Find("stud card"), -1);

    // Both ends of the range are tried. Valid commands run from ID_FORMS_MENU_FIRST to that value
    // plus the item count minus one, so one below and one past the end are refused.
    EXPECT_FALSE(forms.ResolveCommand(int(ID_FORMS_MENU_FIRST) - 1, name, kind, caption, text));
    EXPECT_FALSE(forms.ResolveCommand(int(ID_FORMS_MENU_FIRST) + forms.GetItemCount(), name, kind, caption, text));
}

TEST_F(FormOptionsTest, CurrentFormChecked)
{
    CFormsMenu forms;
    AddSampleForms(forms);
    // A document form and a text form may share a name's group but not a kind.
    forms.AddForm("Letter - Welcome", 0, -1);
    forms.Organise(&m_forms, TestNouns);
    struct Case {
        int kind;
        const char* name;
        const char* letters;
    };
    // The check mark needs both the kind and the full name to match. Two items read "Welcome"
    // here, and the kind decides which of them is marked.
    const Case cases[] = {
        {1, "Letter - Welcome", "Sale, Welcome*, Welcome, -, How To Add New Letters..."},
        {0, "Letter - Welcome", "Sale, Welcome, Welcome*, -, How To Add New Letters..."},
        {0, "Letter - Sale", "Sale*, Welcome, Welcome, -, How To Add New Letters..."},
        // The name as the menu shows it is not the form's name.
        {0, "Sale", "Sale, Welcome, Welcome, -, How To Add New Letters..."},
        {2, "Letter - Sale", "Sale, Welcome, Welcome, -, How To Add New Letters..."},
    };
    for (const Case& c : cases) {
        // The same menu is marked again for each case, so this also shows that the previous mark
        // is removed: after "Sale*" the last two cases leave nothing checked.
        forms.MarkCurrentForm(c.kind, c.name);
        CPopupMenuEx menu;
        forms.AddToPopup(menu);
        EXPECT_EQ(MenuShape(*menu.GetSubMenu(2)), c.letters) << c.kind << " " << c.name;
    }
}

TEST_F(FormOptionsTest, InsertedBeforeACommand)
{
    CFormsMenu forms;
    forms.AddForm("B", 0, -1);
    forms.AddForm("A - X", 0, -1);
    forms.Organise(&m_forms, TestNouns);
    CPopupMenuEx menu;
    menu.AppendItem(MF_STRING, 100, "Print");
    menu.AppendItem(MF_STRING, 33158, "New Form");
    // Two entries go in ahead of "New Form", the submenu "A" and the form "B"; the nested "X" is
    // not counted. A command that the menu lacks gives -1.
    EXPECT_EQ(forms.InsertBefore(menu, 33158), 2);
    EXPECT_EQ(MenuShape(menu), "Print, A[X], B, New Form");
    EXPECT_EQ(forms.InsertBefore(menu, 999), -1);
}

TEST_F(FormOptionsTest, NamesShowAsTheyAre)
{
    CFormsMenu forms;
    // Windows reads a single "&" in menu text as the mark of an access key, so the menu text
    // doubles it, while the resolved name keeps the single one. The "%" must come through
    // unchanged as well.
    forms.AddForm("Ash & Co - 100% Sale", 0, -1);
    forms.Organise(&m_forms, TestNouns);
    CPopupMenuEx menu;
    forms.AddToPopup(menu);
    EXPECT_EQ(MenuShape(menu), "Ash && Co[100% Sale]");
    CString name, caption, text;
    int kind = -1;
    // The sole form gets the first command of the range.
    ASSERT_TRUE(forms.ResolveCommand(int(ID_FORMS_MENU_FIRST), name, kind, caption, text));
    EXPECT_EQ(name, "Ash & Co - 100% Sale");
}

TEST_F(FormOptionsTest, HowToAddEntryPlacedByCommand)
{
    CNewFormOptionItem entry("Letter", "Letters", "help", 900);
    CPopupMenuEx menu;
    menu.AppendItem(MF_STRING, 100, "Print");
    menu.AppendItem(MF_STRING, 33158, "New Form");
    // Before New Form: the separator, then the entry.
    EXPECT_EQ(entry.InsertIntoMenu(menu, 33158, 0), 2);
    EXPECT_EQ(MenuShape(menu), "Print, -, How To Add New Letters..., New Form");
    EXPECT_EQ(menu.m_items[2]->m_nID, UINT_PTR(900));
    // A command the menu lacks: nothing is added.
    EXPECT_EQ(entry.InsertIntoMenu(menu, 4321, 0), -1);
    EXPECT_EQ(menu.m_items.size(), 4u);
}

TEST(FormOptionSet, DataAndCapacity)
{
    int first = 0, second = 0;
    // Commands start at 700 and there is room for three entries, so the valid ones are 700, 701
    // and 702, and a fourth entry is refused.
    CFormOptionSet set(700, 3);
    EXPECT_TRUE(set.AddFormItem("One", &first, 9));
    EXPECT_TRUE(set.AddFormItem("Two", &second, -1));
    EXPECT_TRUE(set.AddFormItem("Three", &first, -1));
    EXPECT_FALSE(set.AddFormItem("Four", &first, -1));
    EXPECT_EQ(set.GetCount(), 3);
    CString name, caption, help;
    const void* data = nullptr;
    ASSERT_TRUE(set.GetItemInfo(701, name, data, caption, help));
    EXPECT_EQ(name, "Two");
    EXPECT_EQ(data, &second);
    // The extra value is the entry's picture code.
    EXPECT_EQ(set.GetItemByCommand(700)->m_nImageCode, 9);
    EXPECT_FALSE(set.GetItemInfo(703, name, data, caption, help));
    // "One" and "Three" share the same data pointer, so the name must match too: 702 is checked
    // and 700 is not.
    set.CheckFormItem(&first, "Three");
    EXPECT_FALSE(set.GetItemByCommand(700)->m_bChecked);
    EXPECT_TRUE(set.GetItemByCommand(702)->m_bChecked);
    // Clearing frees the room and restarts the numbering, so the next entry gets command 700
    // again.
    set.Clear();
    EXPECT_EQ(set.GetCount(), 0);
    EXPECT_TRUE(set.AddFormItem("Again", &first, -1));
    ASSERT_TRUE(set.GetItemInfo(700, name, data, caption, help));
    EXPECT_EQ(name, "Again");
}
