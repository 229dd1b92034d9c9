// The list editor with a kind of its own: read-only and fixed entries, the note, the button
// noun, Update (by a double click) through the item's properties with the default-settings
// provider, the hooks and the selection kept on OK.
#include "core/desktop/shared_drawing.h"
#include "database/list_editor_dlg.h"
#include "database/named_item.h"
#include "tests/database/editor_driver.h"

#include <string>
#include <vector>

using namespace editordriver;
using vl::testing::Click;
using vl::testing::GetText;

namespace {

// The editor creates the items itself from their runtime class, so a test has no item to ask. The
// captions are gathered here instead, and SetUp clears them between tests.
std::vector<std::string> g_captions;

// A note: its text is its settings string; its properties dialog adds "!" and picture 5.
class CTestNoteItem : public CNamedItem {
    // Lets the editor make items from the class given in m_pItemClass. It needs the matching
    // IMPLEMENT_DYNCREATE below and a default constructor.
    DECLARE_DYNCREATE(CTestNoteItem)
public:
    void Reset() override { m_strText.Empty(); }
    // Saving and loading copy the text unchanged, so whatever a test finds added to an entry's
    // settings came from EditProperties or the default provider.
    void SaveToString(CString& text) override { text = m_strText; }
    BOOL LoadFromString(const char* text) override
    {
        m_strText = text;
        return TRUE;
    }
    void GetDescription(CString& text) override { text.Empty(); }
    // Answers as if the user had pressed OK, but opens no window, so the scripts below need no
    // second handler for it.
    BOOL EditProperties(CWnd*, const char* caption, BOOL, CObject*, DWORD_PTR) override
    {
        g_captions.push_back(caption);
        m_strText += "!";
        m_nPicture = 5;
        return TRUE;
    }
    CString m_strText;
};
IMPLEMENT_DYNCREATE(CTestNoteItem, CNamedItem)

CString DefaultNote(const char* name, CObject*, DWORD_PTR extra)
{
    // Both arguments go into the text so that a test can tell from the stored settings which name
    // and which extra value were passed.
    CString text;
    text.Format("default of %s/%d", name, int(extra));
    return text;
}

// Records the hooks it is given.
class CTestNoteEditor : public CListEditorDlg {
public:
    // The 7 is the extra value that comes back to DefaultNote, hence "default of Empty/7" in the
    // update test.
    CTestNoteEditor() : CListEditorDlg(nullptr, kListEditorPlainTemplate, nullptr, 7)
    {
        m_pItemClass = RUNTIME_CLASS(CTestNoteItem);
        m_pfnDefaultSettings = DefaultNote;
        m_strKindName = "Note";
        m_strPluralName = "Notes";
        for (const char* name : {"Standard", "Locked", "Mine", "Empty"}) {
            // Each entry's settings are its own name, except that "Empty" gets none, which is the
            // case where the default provider steps in. The std::string makes this a comparison of
            // contents and not of pointers.
            m_settings.SetAt(name, name == std::string("Empty") ? "" : name);
            m_pictures.SetAt(name, 3);
        }
        m_readOnlyNames.Add("Standard");
        // Written in another case than the entry "Locked", here and in the fixed names, so the
        // tests also cover matching without regard to case. "Locked" is in both lists, "Standard"
        // in the read-only one alone.
        m_readOnlyNames.Add("LOCKED");
        m_fixedNames.Add("locked");
    }
    void OnItemUpdated(const char* name) override { hooks.push_back(std::string("updated ") + name); }
    void OnBeforeLoadItem(const char* name) override { hooks.push_back(std::string("load ") + name); }
    std::vector<std::string> hooks;
};

// The states come in the order New, Duplicate, Update, Rename, Delete, and the expected lists in
// the test below depend on that order.
std::vector<BOOL> ButtonStates(CDialog* d)
{
    std::vector<BOOL> states;
    for (int id : {IDC_LIST_EDITOR_NEW, IDC_LIST_EDITOR_DUPLICATE, IDC_LIST_EDITOR_UPDATE, IDC_LIST_EDITOR_RENAME,
                   IDC_LIST_EDITOR_DELETE})
        states.push_back(Enabled(d, id));
    return states;
}

class ListEditorTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        RefreshSystemColors();
        g_captions.clear();
    }
};

TEST_F(ListEditorTest, ReadOnlyEntriesAreMarkedAndFixedOnesCannotBeUpdated)
{
    CTestNoteEditor editor;
    // "Mine" is third in the alphabetical list, so finding it selected cannot be confused with the
    // first item being taken by default.
    editor.m_strInitialSelection = "Mine";
    VlDialogScript script;
    std::vector<std::string> texts;
    std::string note, count, initial;
    std::vector<BOOL> standard, locked, mine;
    script.OnDialog([&](CDialog* d) {
        texts = Texts(editor.m_list);
        note = GetText(d, IDC_LIST_EDITOR_NOTE).GetString();
        count = GetText(d, IDC_LIST_EDITOR_COUNT).GetString();
        initial = editor.GetSelectedName().GetString();
        mine = ButtonStates(d);
        // The list text carries the star, and Pick looks for the text as shown. GetSelectedName
        // must give the name without it, since settings and pictures are stored under the plain
        // name.
        Pick(d, editor.m_list, "Standard*");
        standard = ButtonStates(d);
        EXPECT_EQ(editor.GetSelectedName(), "Standard");
        Pick(d, editor.m_list, "Locked*");
        locked = ButtonStates(d);
        Click(d, IDOK);
    });
    EXPECT_EQ(editor.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(texts, (std::vector<std::string>{"Empty", "Locked*", "Mine", "Standard*"}));
    EXPECT_EQ(note, "Note: * denotes internally defined notes which may not be deleted or renamed");
    EXPECT_EQ(count, "4 notes");
    EXPECT_EQ(initial, "Mine");
    EXPECT_EQ(mine, (std::vector<BOOL>{TRUE, TRUE, TRUE, TRUE, TRUE}));
    // Read-only takes away Rename and Delete but leaves Update. The fixed entry in the next line
    // loses Update as well, while New and Duplicate stay on throughout.
    EXPECT_EQ(standard, (std::vector<BOOL>{TRUE, TRUE, TRUE, FALSE, FALSE}));
    EXPECT_EQ(locked, (std::vector<BOOL>{TRUE, TRUE, FALSE, FALSE, FALSE}));
    // "Locked" was the last entry picked before OK, and it is kept without its star.
    EXPECT_EQ(editor.m_strSelectionOnExit, "Locked");
}

TEST_F(ListEditorTest, TheButtonNounJoinsTheCaptions)
{
    CTestNoteEditor editor;
    // The noun goes between the verb and the dots. The Delete caption has neither dots nor an
    // access key and simply ends with it.
    editor.m_strButtonNoun = "Style";
    VlDialogScript script;
    std::vector<std::string> captions;
    script.OnDialog([&](CDialog* d) {
        for (int id : {IDC_LIST_EDITOR_NEW, IDC_LIST_EDITOR_DUPLICATE, IDC_LIST_EDITOR_UPDATE, IDC_LIST_EDITOR_RENAME,
                       IDC_LIST_EDITOR_DELETE})
            captions.push_back(GetText(d, id).GetString());
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
    EXPECT_EQ(captions,
              (std::vector<std::string>{"&New Style...", "&Duplicate Style...", "&Update Style...", "&Rename Style...",
                                        "Delete Style"}));
}

TEST_F(ListEditorTest, UpdateByDoubleClickStoresTheEditedSettingsAndPicture)
{
    CTestNoteEditor editor;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        for (const char* name : {"Mine", "Empty"}) {
            Pick(d, editor.m_list, name);
            // This is the message a list box sends its parent on a double click: control id and
            // notification packed together, and the list's window handle. SendMessage returns only
            // after it has been handled, so the update is finished when the next line checks the
            // selection.
            d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LIST_EDITOR_LIST, LBN_DBLCLK),
                           LPARAM(editor.m_list.GetSafeHwnd()));
            EXPECT_EQ(editor.GetSelectedName(), name);
        }
        // The loop leaves "Empty" selected, so this reads that entry's image: 5 from
        // EditProperties in place of the 3 it started with.
        EXPECT_EQ(editor.m_list.GetItemImage(editor.m_list.GetCurSel()), 5);
        Click(d, IDOK);
    });
    EXPECT_EQ(editor.DoModal(), IDOK);
    // The stored "Mine" was loaded into the item, given its "!" and saved back.
    EXPECT_EQ(editor.LookupSettings("Mine"), "Mine!");
    // An empty settings string starts from the provider's, given the name and the extra value.
    EXPECT_EQ(editor.LookupSettings("Empty"), "default of Empty/7!");
    EXPECT_EQ(editor.LookupPicture("Mine"), 5);
    // An entry that was never updated keeps its picture.
    EXPECT_EQ(editor.LookupPicture("Standard"), 3);
    EXPECT_EQ(g_captions, (std::vector<std::string>{" 'Mine' Note Properties", " 'Empty' Note Properties"}));
    // For each entry the load hook comes before the update hook, and the first entry is finished
    // before the second begins.
    EXPECT_EQ(editor.hooks, (std::vector<std::string>{"load Mine", "updated Mine", "load Empty", "updated Empty"}));
}

} // namespace
