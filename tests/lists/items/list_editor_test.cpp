// The list editor driven headless with a kind of its own: read-only and fixed entries, the
// note, the button noun, New, Duplicate, Update, Rename and Delete through the name prompt
// and the item's properties, the option flags (no properties, all read-only, the wide
// character set, a maximum), the hooks, Cancel, and RunEditor handing the result to the list.
#include "core/desktop/shared_drawing.h"
#include "lists/items/list_editor_dlg.h"
#include "lists/items/named_item.h"
#include "lists/items/named_item_steps.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/dialog.h"
#include "platform/drawing/dc.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "tests/ui/messages/box_driver.h"
#include "ui/dialogs/input_text_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using vl::testing::Click;
using vl::testing::GetText;
using vl::testing::TypeInto;

namespace {

// One entry for each call of EditProperties in both vectors, in the order of the calls. They are
// filled before the answer is looked at, so cancelled calls count too.
std::vector<std::string> g_captions;
std::vector<BOOL> g_isNew;
// What the properties dialog of the next call answers.
BOOL g_propertiesAnswer = TRUE;

// A note: its text is its settings string; its properties dialog adds "!" and picture 5.
class CTestNoteItem : public CNamedItem {
    // The editor is given this class through RUNTIME_CLASS as the kind of item to work on, which
    // needs the run-time class data declared here and defined by the macro below.
    DECLARE_DYNCREATE(CTestNoteItem)
public:
    void Reset() override { m_strText.Empty(); }
    void SaveToString(CString& text) override { text = m_strText; }
    BOOL LoadFromString(const char* text) override
    {
        m_strText = text;
        return TRUE;
    }
    void GetDescription(CString& text) override { text.Empty(); }
    // Appending "!" instead of setting a text shows what the item held when its properties opened:
    // "Mine" becomes "Mine!", and a blank new item becomes "!". On a cancel neither text nor
    // picture changes.
    BOOL EditProperties(CWnd*, const char* caption, BOOL isNew, CObject*, DWORD_PTR) override
    {
        g_captions.push_back(caption);
        g_isNew.push_back(isNew);
        if (!g_propertiesAnswer)
            return FALSE;
        m_strText += "!";
        m_nPicture = 5;
        return TRUE;
    }
    CString m_strText;
};
IMPLEMENT_DYNCREATE(CTestNoteItem, CNamedItem)

CString DefaultNote(const char* name, CObject*, DWORD_PTR extra)
{
    // Puts both arguments into the text, so a test can see which name and which extra value the
    // editor passed: "Empty" and 7 give "default of Empty/7".
    CString text;
    text.Format("default of %s/%d", name, int(extra));
    return text;
}

// Records the hooks it is given.
class CTestNoteEditor : public CListEditorDlg {
public:
    // The last argument, 7, is the extra value that comes back in DefaultNote.
    CTestNoteEditor() : CListEditorDlg(nullptr, kListEditorPlainTemplate, nullptr, 7)
    {
        m_pItemClass = RUNTIME_CLASS(CTestNoteItem);
        m_pfnDefaultSettings = DefaultNote;
        m_strKindName = "Note";
        m_strPluralName = "Notes";
        // The settings of an entry are its own name, so a test can follow them through a rename or
        // a copy. "Empty" has none, which makes the editor turn to DefaultNote.
        for (const char* name : {"Standard", "Locked", "Mine", "Empty"}) {
            // Settings and pictures are two maps under the same names, so an entry has to be put
            // in both.
            m_settings.SetAt(name, name == std::string("Empty") ? "" : name);
            m_pictures.SetAt(name, 3);
        }
        // "Standard" is read-only, while "Locked" is read-only and fixed. The names are written
        // here in other cases than the entry on purpose: the editor must match them regardless of
        // case.
        m_readOnlyNames.Add("Standard");
        m_readOnlyNames.Add("LOCKED");
        m_fixedNames.Add("locked");
    }
    // The hooks write to one vector, so comparing it whole checks which were called, with what
    // names and in what order.
    void OnItemDeleted(const char* name) override { hooks.push_back(std::string("deleted ") + name); }
    void OnItemDuplicated(const char* source, const char* name) override
    {
        hooks.push_back(std::string("duplicated ") + source + " " + name);
    }
    void OnItemUpdated(const char* name) override { hooks.push_back(std::string("updated ") + name); }
    void OnItemNameChanged(const char* from, const char* to) override
    {
        hooks.push_back(std::string("renamed ") + from + " " + to);
    }
    void OnItemAdded(const char* name) override { hooks.push_back(std::string("added ") + name); }
    void OnBeforeLoadItem(const char* name) override { hooks.push_back(std::string("load ") + name); }
    std::vector<std::string> hooks;
};

// Gives the entries as the list shows them, in its sorted order and with the "*" of read-only
// ones.
std::vector<std::string> Texts(CListBox& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString text;
        list.GetText(i, text);
        out.push_back(text.GetString());
    }
    return out;
}

// The user picks the item with this text: the list tells its dialog.
void Pick(CDialog*, CListBox& list, const char* text)
{
    // The search from -1 covers the whole list. The text must be the one shown, so a read-only
    // entry is picked as "Standard*" and not as "Standard".
    const int at = list.FindStringExact(-1, text);
    ASSERT_GE(at, 0) << "no item " << text;
    // Setting the selection from code sends no notification, so the dialog would not update its
    // buttons. The message that a user's click causes is therefore sent by hand.
    list.SetCurSel(at);
    list.GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(list.GetDlgCtrlID(), LBN_SELCHANGE),
                                  reinterpret_cast<LPARAM>(list.GetSafeHwnd()));
}

BOOL Enabled(CDialog* dialog, int id)
{
    // A control that does not exist counts as disabled.
    CWnd* control = dialog->GetDlgItem(id);
    return control && control->IsWindowEnabled();
}

CString Caption(CWnd* window)
{
    CString text;
    window->GetWindowText(text);
    return text;
}

// What the name prompt showed.
struct Prompt {
    std::string caption;
    std::string prompt;
    std::string shown;
};

// A name prompt step: records what it shows, types the answer and presses OK.
std::function<void(CDialog*)> Answer(const char* typed, std::vector<Prompt>* seen = nullptr)
{
    // The step runs later, inside DoModal, so the pointers are captured by value: the typed text
    // must still exist then, and so must the vector behind seen.
    return [=](CDialog* d) {
        // Recorded before typing, because TypeInto replaces the text that the prompt opened with.
        if (seen)
            seen->push_back({Caption(d).GetString(), GetText(d, IDC_INPUT_PROMPT).GetString(),
                             GetText(d, IDC_INPUT_EDIT).GetString()});
        TypeInto(d, IDC_INPUT_EDIT, typed);
        Click(d, IDOK);
    };
}

// The order is New, Duplicate, Update, Rename, Delete, and the expected vectors in the tests
// follow it.
std::vector<BOOL> ButtonStates(CDialog* d)
{
    std::vector<BOOL> states;
    for (int id : {IDC_LIST_EDITOR_NEW, IDC_LIST_EDITOR_DUPLICATE, IDC_LIST_EDITOR_UPDATE, IDC_LIST_EDITOR_RENAME,
                   IDC_LIST_EDITOR_DELETE})
        states.push_back(Enabled(d, id));
    return states;
}

class ListEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        RefreshSystemColors();
        g_captions.clear();
        g_isNew.clear();
        g_propertiesAnswer = TRUE;
    }
};

TEST_F(ListEditorTest, ReadOnlyEntriesAreMarkedAndFixedOnesCannotBeUpdated)
{
    CTestNoteEditor editor;
    editor.m_strInitialSelection = "Mine";
    // The script holds one step for each dialog that opens, in the order of opening: the editor
    // first, then any name prompts that its buttons bring up.
    VlDialogScript script;
    std::vector<std::string> texts;
    std::string note, count, initial;
    std::vector<BOOL> standard, locked, mine;
    // What the window shows is copied out here, while it exists, and compared after DoModal has
    // returned.
    script.OnDialog([&](CDialog* d) {
        texts = Texts(editor.m_list);
        note = GetText(d, IDC_LIST_EDITOR_NOTE).GetString();
        count = GetText(d, IDC_LIST_EDITOR_COUNT).GetString();
        initial = editor.GetSelectedName().GetString();
        mine = ButtonStates(d);
        Pick(d, editor.m_list, "Standard*");
        // The star belongs to the shown text alone; GetSelectedName returns the name without it.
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
    // An ordinary entry allows all five actions. A read-only one loses Rename and Delete, and a
    // fixed one loses Update as well, yet both can still be duplicated.
    EXPECT_EQ(mine, (std::vector<BOOL>{TRUE, TRUE, TRUE, TRUE, TRUE}));
    EXPECT_EQ(standard, (std::vector<BOOL>{TRUE, TRUE, TRUE, FALSE, FALSE}));
    EXPECT_EQ(locked, (std::vector<BOOL>{TRUE, TRUE, FALSE, FALSE, FALSE}));
    EXPECT_EQ(editor.m_strSelectionOnExit, "Locked");
}

TEST_F(ListEditorTest, TheButtonNounJoinsTheCaptions)
{
    CTestNoteEditor editor;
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
    // The noun goes between the verb and the dots. The caption for Delete has neither dots nor a
    // marked letter, as deleting opens no prompt.
    EXPECT_EQ(captions,
              (std::vector<std::string>{"&New Style...", "&Duplicate Style...", "&Update Style...", "&Rename Style...",
                                        "Delete Style"}));
}

// With the longest noun an organiser gives ("&Duplicate Template..."), every button of the
// column shows its whole caption, in each of the organiser templates, and the list beside
// the column makes room for it.
TEST_F(ListEditorTest, EveryButtonShowsItsWholeCaption)
{
    for (UINT templateId : {kListEditorTemplate, kListEditorPlainTemplate, 434u}) {
        // The base editor is enough here, without items or item class, since only the captions and
        // the layout are measured.
        CListEditorDlg editor(nullptr, templateId, nullptr, 0);
        editor.m_strKindName = "Template";
        editor.m_strPluralName = "Templates";
        editor.m_strButtonNoun = "Template";
        VlDialogScript script;
        std::vector<std::string> cut;
        // How far the list reaches into the column of buttons (negative: a gap).
        int overlap = -1000;
        // The overlap starts far below any real distance, so the first button measured replaces it
        // and the largest value of the five remains.
        script.OnDialog([&](CDialog* d) {
            CRect list;
            d->GetDlgItem(IDC_LIST_EDITOR_LIST)->GetWindowRect(&list);
            for (int id : {IDC_LIST_EDITOR_NEW, IDC_LIST_EDITOR_DUPLICATE, IDC_LIST_EDITOR_UPDATE,
                           IDC_LIST_EDITOR_RENAME, IDC_LIST_EDITOR_DELETE}) {
                CWnd* button = d->GetDlgItem(id);
                CString caption = Caption(button);
                // The "&" marks the underlined letter and is not drawn, so measuring it would make
                // the caption too wide.
                caption.Replace("&", "");
                CClientDC dc(button);
                // A fresh device context does not have the button's font, and the width would be
                // that of another font. The old font goes back before the context is released.
                CFont* old = dc.SelectObject(button->GetFont());
                const int textWidth = dc.GetTextExtent(caption).cx;
                dc.SelectObject(old);
                CRect rect;
                button->GetWindowRect(&rect);
                // The caption and the button's frame either side of it.
                if (textWidth + 8 > rect.Width())
                    cut.push_back(caption.GetString());
                // Both rectangles are in screen coordinates. A list ending at 200 beside a button
                // starting at 206 gives -6, a gap; zero or more means that they touch or overlap.
                overlap = std::max(overlap, int(list.right - rect.left));
            }
            Click(d, IDCANCEL);
        });
        editor.DoModal();
        // The message after the macro is evaluated on failure alone, so front() is not called on
        // an empty vector.
        EXPECT_TRUE(cut.empty()) << "template " << templateId << ": " << cut.front();
        EXPECT_LT(overlap, 0) << "template " << templateId;
    }
}

TEST_F(ListEditorTest, UpdateByDoubleClickStoresTheEditedSettingsAndPicture)
{
    CTestNoteEditor editor;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        // The first entry has settings of its own and the second has none, so the two ways of
        // loading an item are both taken.
        for (const char* name : {"Mine", "Empty"}) {
            Pick(d, editor.m_list, name);
            // The double click is sent as the list's notification to its dialog, and it has to do
            // what the Update button does.
            d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LIST_EDITOR_LIST, LBN_DBLCLK),
                           LPARAM(editor.m_list.GetSafeHwnd()));
            EXPECT_EQ(editor.GetSelectedName(), name);
        }
        // "Empty" is the one still selected, so this reads the picture in the list itself, where
        // the checks below read the editor's map.
        EXPECT_EQ(editor.m_list.GetItemImage(editor.m_list.GetCurSel()), 5);
        Click(d, IDOK);
    });
    EXPECT_EQ(editor.DoModal(), IDOK);
    EXPECT_EQ(editor.LookupSettings("Mine"), "Mine!");
    // An empty settings string starts from the provider's, given the name and the extra value.
    EXPECT_EQ(editor.LookupSettings("Empty"), "default of Empty/7!");
    EXPECT_EQ(editor.LookupPicture("Mine"), 5);
    EXPECT_EQ(editor.LookupPicture("Standard"), 3);
    EXPECT_EQ(g_captions, (std::vector<std::string>{" 'Mine' Note Properties", " 'Empty' Note Properties"}));
    // The load hook comes before the properties open and the updated hook after they are accepted.
    EXPECT_EQ(editor.hooks, (std::vector<std::string>{"load Mine", "updated Mine", "load Empty", "updated Empty"}));
}

TEST_F(ListEditorTest, NewRefusesANameTheListHoldsInAnyCaseThenAddsTheEditedItem)
{
    CTestNoteEditor editor;
    VlDialogScript script;
    std::vector<Prompt> prompts;
    std::vector<std::string> refusals;
    std::string selected, count;
    script.OnDialog([&](CDialog* d) {
        // The driver has to exist before the click, because the refusal appears while the click is
        // still being handled.
        CBoxDriver driver;
        // One click covers the whole course: the first prompt, the refusal of "mine", the second
        // prompt and the properties. It returns when the new item is in the list, so the selection
        // and the count can be read straight after.
        Click(d, IDC_LIST_EDITOR_NEW);
        for (const BoxSeen& box : driver.seen)
            refusals.push_back(box.text);
        selected = editor.GetSelectedName().GetString();
        count = GetText(d, IDC_LIST_EDITOR_COUNT).GetString();
        Click(d, IDOK);
    });
    // "mine" meets the existing "Mine" and is refused. The blanks around "Kennel 2" are cut off
    // before it is stored.
    script.OnDialog(Answer("mine", &prompts));
    script.OnDialog(Answer("  Kennel 2  ", &prompts));
    EXPECT_EQ(editor.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[0].caption, "New Note");
    EXPECT_EQ(prompts[0].prompt, "Enter a name for the new note:");
    EXPECT_EQ(prompts[0].shown, "New note");
    // After the refusal the prompt opens again on what was typed.
    EXPECT_EQ(prompts[1].shown, "mine");
    EXPECT_EQ(refusals,
              (std::vector<std::string>{"There is already a note with the name 'mine'.\n\n"
                                        "Please choose a different name."}));
    EXPECT_EQ(selected, "Kennel 2");
    EXPECT_EQ(count, "5 notes");
    // The properties open once although the prompt opened twice, as a refused name does not get
    // that far.
    EXPECT_EQ(g_captions, (std::vector<std::string>{"New Note"}));
    EXPECT_EQ(g_isNew, (std::vector<BOOL>{TRUE}));
    // A new item starts from the kind's defaults.
    EXPECT_EQ(editor.LookupSettings("Kennel 2"), "!");
    EXPECT_EQ(editor.LookupPicture("Kennel 2"), 5);
    // Nothing is loaded for a new item, so no load hook comes before the added one. The provider
    // is not asked either, or the settings above would begin with "default of".
    EXPECT_EQ(editor.hooks, (std::vector<std::string>{"added Kennel 2"}));
    EXPECT_EQ(editor.m_strSelectionOnExit, "Kennel 2");
}

TEST_F(ListEditorTest, AnAccentedNameInAnotherCaseIsTheSameName)
{
    // Names read from a file may hold letters a user cannot type here; the organiser still
    // takes "\xE9pagneul" and "\xC9PAGNEUL" for the name it holds as "\xC9pagneul".
    CTestNoteEditor editor;
    // In the Western Windows code page these bytes are the capital and the small e with an acute
    // accent, so folding the case of plain ASCII letters alone would miss the match. NameExists
    // works on the maps, so no dialog is opened.
    editor.m_settings.SetAt("\xC9pagneul", "x");
    editor.m_pictures.SetAt("\xC9pagneul", 3);
    EXPECT_TRUE(editor.NameExists("\xE9pagneul"));
    EXPECT_TRUE(editor.NameExists("\xC9PAGNEUL"));
    EXPECT_FALSE(editor.NameExists("Epagneul")) << "accents still count";
}

TEST_F(ListEditorTest, DuplicateCopiesTheSourceThroughItsProperties)
{
    CTestNoteEditor editor;
    VlDialogScript script;
    std::vector<Prompt> prompts;
    script.OnDialog([&](CDialog* d) {
        Pick(d, editor.m_list, "Mine");
        Click(d, IDC_LIST_EDITOR_DUPLICATE);
        // An empty source starts from the provider's settings.
        Pick(d, editor.m_list, "Empty");
        Click(d, IDC_LIST_EDITOR_DUPLICATE);
        Click(d, IDOK);
    });
    script.OnDialog(Answer("Ours", &prompts));
    script.OnDialog(Answer("Blank copy", &prompts));
    EXPECT_EQ(editor.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[0].caption, "Duplicate Note");
    EXPECT_EQ(prompts[0].shown, "Duplicate of Mine");
    // The edit went to the copy: "Ours" has the added mark and "Mine" is as it was.
    EXPECT_EQ(editor.LookupSettings("Ours"), "Mine!");
    EXPECT_EQ(editor.LookupSettings("Mine"), "Mine");
    // The provider is given the name of the source, "Empty", and not that of the copy.
    EXPECT_EQ(editor.LookupSettings("Blank copy"), "default of Empty/7!");
    EXPECT_EQ(g_captions, (std::vector<std::string>{"Duplicate Note", "Duplicate Note"}));
    // A duplicate is not reported as new to the properties, unlike an item made by New.
    EXPECT_EQ(g_isNew, (std::vector<BOOL>{FALSE, FALSE}));
    EXPECT_EQ(
        editor.hooks,
        (std::vector<std::string>{"load Mine", "duplicated Mine Ours", "load Empty", "duplicated Empty Blank copy"}));
}

TEST_F(ListEditorTest, PropertiesCancelledChangeNothing)
{
    CTestNoteEditor editor;
    // Three actions open the properties and are cancelled there. New and Duplicate have already
    // asked for a name by then, while Update asks for none, hence two prompt answers below and
    // three captions.
    g_propertiesAnswer = FALSE;
    VlDialogScript script;
    std::vector<std::string> texts;
    script.OnDialog([&](CDialog* d) {
        Click(d, IDC_LIST_EDITOR_NEW);
        Pick(d, editor.m_list, "Mine");
        Click(d, IDC_LIST_EDITOR_DUPLICATE);
        Click(d, IDC_LIST_EDITOR_UPDATE);
        texts = Texts(editor.m_list);
        Click(d, IDOK);
    });
    script.OnDialog(Answer("Fresh"));
    script.OnDialog(Answer("Copy"));
    EXPECT_EQ(editor.DoModal(), IDOK);
    EXPECT_EQ(texts, (std::vector<std::string>{"Empty", "Locked*", "Mine", "Standard*"}));
    EXPECT_EQ(editor.LookupSettings("Mine"), "Mine");
    EXPECT_EQ(editor.LookupPicture("Mine"), 3);
    EXPECT_EQ(g_captions.size(), 3u);
    // The two loads belong to Duplicate and Update, which load the entry before its properties
    // open. No added, duplicated or updated hook follows a cancel.
    EXPECT_TRUE(editor.hooks == (std::vector<std::string>{"load Mine", "load Mine"}));
}

TEST_F(ListEditorTest, RenameKeepsTheSettingsAndRefusesAnotherEntrysName)
{
    CTestNoteEditor editor;
    VlDialogScript script;
    std::vector<Prompt> prompts;
    std::vector<std::string> refusals;
    std::vector<std::string> afterCaseOnly, after;
    script.OnDialog([&](CDialog* d) {
        Pick(d, editor.m_list, "Mine");
        // The same name in other letters changes nothing.
        Click(d, IDC_LIST_EDITOR_RENAME);
        afterCaseOnly = Texts(editor.m_list);
        // The driver starts after the rename to "MINE", so the refusals gathered are those of the
        // second click alone.
        CBoxDriver driver;
        // This click uses up two answers: "empty" is refused because another entry has that name,
        // and the prompt opens again and takes "Yours".
        Click(d, IDC_LIST_EDITOR_RENAME);
        for (const BoxSeen& box : driver.seen)
            refusals.push_back(box.text);
        after = Texts(editor.m_list);
        Click(d, IDOK);
    });
    script.OnDialog(Answer("MINE", &prompts));
    script.OnDialog(Answer("empty", &prompts));
    script.OnDialog(Answer("Yours", &prompts));
    EXPECT_EQ(editor.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    ASSERT_EQ(prompts.size(), 3u);
    EXPECT_EQ(prompts[0].caption, "Rename Note");
    EXPECT_EQ(prompts[0].prompt, "Enter the new name for the note currently named 'Mine':");
    EXPECT_EQ(prompts[0].shown, "Mine");
    EXPECT_EQ(prompts[2].shown, "empty");
    EXPECT_EQ(afterCaseOnly, (std::vector<std::string>{"Empty", "Locked*", "Mine", "Standard*"}));
    // This refusal has a blank before its line breaks.
    EXPECT_EQ(refusals,
              (std::vector<std::string>{"There is already a note with the name 'empty'. \n\n"
                                        "Please choose a different name."}));
    // The list is sorted again under the new name: "Yours" stands last, where "Mine" was before
    // "Standard*".
    EXPECT_EQ(after, (std::vector<std::string>{"Empty", "Locked*", "Standard*", "Yours"}));
    EXPECT_EQ(editor.LookupSettings("Yours"), "Mine");
    EXPECT_EQ(editor.LookupPicture("Yours"), 3);
    EXPECT_FALSE(editor.NameExists("Mine"));
    EXPECT_EQ(editor.m_strSelectionOnExit, "Yours");
    // The rename that changed only the case of the letters calls no hook.
    EXPECT_EQ(editor.hooks, (std::vector<std::string>{"renamed Mine Yours"}));
}

TEST_F(ListEditorTest, DeletingTheLastEntrySelectsTheNewLastAndAnEmptyListOffersOnlyNew)
{
    CTestNoteEditor editor;
    // With no read-only or fixed names all four entries can be deleted, and "Standard" is listed
    // without a star.
    editor.m_readOnlyNames.RemoveAll();
    editor.m_fixedNames.RemoveAll();
    VlDialogScript script;
    std::vector<std::string> selections;
    std::string count;
    std::vector<BOOL> emptyStates;
    script.OnDialog([&](CDialog* d) {
        Pick(d, editor.m_list, "Standard");
        // The entries are Empty, Locked, Mine, Standard. Each delete takes the last one, and the
        // selection moves to the entry before it, until the fourth leaves no selection.
        for (int i = 0; i < 4; ++i) {
            Click(d, IDC_LIST_EDITOR_DELETE);
            selections.push_back(editor.GetSelectedName().GetString());
        }
        count = GetText(d, IDC_LIST_EDITOR_COUNT).GetString();
        for (int id : {IDC_LIST_EDITOR_NEW, IDC_LIST_EDITOR_DUPLICATE, IDC_LIST_EDITOR_UPDATE, IDC_LIST_EDITOR_RENAME,
                       IDC_LIST_EDITOR_DELETE})
            emptyStates.push_back(Enabled(d, id));
        Click(d, IDOK);
    });
    EXPECT_EQ(editor.DoModal(), IDOK);
    EXPECT_EQ(selections, (std::vector<std::string>{"Mine", "Locked", "Empty", ""}));
    EXPECT_EQ(count, "0 notes");
    EXPECT_EQ(emptyStates, (std::vector<BOOL>{TRUE, FALSE, FALSE, FALSE, FALSE}));
    // A delete has to clear both maps; a picture left behind would have no entry.
    EXPECT_EQ(editor.m_settings.GetCount(), 0);
    EXPECT_EQ(editor.m_pictures.GetCount(), 0);
}

// The option flags, each against the buttons of an ordinary entry.
struct FlagCase {
    const char* what;
    // Applied to the editor before it opens, so the buttons are set up with the flag already in
    // place.
    std::function<void(CTestNoteEditor&)> set;
    std::vector<BOOL> buttons; // New, Duplicate, Update, Rename, Delete with "Mine" selected
    const char* entry;         // how "Mine" is listed
};

// GoogleTest finds this function through the type of its argument and prints the name of the case;
// otherwise it would print the raw bytes of the struct.
void PrintTo(const FlagCase& c, std::ostream* os)
{
    *os << c.what;
}

// Taking ListEditorTest as a base brings its SetUp along, so the parameterised cases start from
// the same state.
class ListEditorFlags : public ListEditorTest, public ::testing::WithParamInterface<FlagCase> { };

TEST_P(ListEditorFlags, EnableTheButtonsTheyAllow)
{
    CTestNoteEditor editor;
    GetParam().set(editor);
    VlDialogScript script;
    std::vector<BOOL> states;
    std::vector<std::string> texts;
    script.OnDialog([&](CDialog* d) {
        Pick(d, editor.m_list, GetParam().entry);
        for (int id : {IDC_LIST_EDITOR_NEW, IDC_LIST_EDITOR_DUPLICATE, IDC_LIST_EDITOR_UPDATE, IDC_LIST_EDITOR_RENAME,
                       IDC_LIST_EDITOR_DELETE})
            states.push_back(Enabled(d, id));
        // A click on a disabled button does nothing.
        Click(d, IDC_LIST_EDITOR_DELETE);
        texts = Texts(editor.m_list);
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
    EXPECT_EQ(states, GetParam().buttons);
    // buttons[4] is Delete. Where it is enabled the click above did remove "Mine" and three
    // entries remain; where it is disabled all four do.
    EXPECT_EQ(texts.size(), GetParam().buttons[4] ? 3u : 4u);
}

// The editor starts with four entries, so a maximum of 4 is reached and stops New and Duplicate,
// while 5 leaves room for one. Without an item class nothing can be made or edited, but renaming
// and deleting need just the name. The case names go into the test names, where GoogleTest accepts
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Flags, ListEditorFlags,
    ::testing::Values(
        FlagCase{"none", [](CTestNoteEditor&) {}, {TRUE, TRUE, TRUE, TRUE, TRUE}, "Mine"},
        FlagCase{"noproperties",
                 [](CTestNoteEditor& e) { e.m_bNoProperties = TRUE; },
                 {TRUE, FALSE, FALSE, TRUE, TRUE},
                 "Mine"},
        FlagCase{"allreadonly",
                 [](CTestNoteEditor& e) { e.m_bAllReadOnly = TRUE; },
                 {TRUE, TRUE, TRUE, FALSE, FALSE},
                 "Mine*"},
        FlagCase{
            "maximumreached", [](CTestNoteEditor& e) { e.m_nMaxItems = 4; }, {FALSE, FALSE, TRUE, TRUE, TRUE}, "Mine"},
        FlagCase{
            "maximumnotreached", [](CTestNoteEditor& e) { e.m_nMaxItems = 5; }, {TRUE, TRUE, TRUE, TRUE, TRUE}, "Mine"},
        FlagCase{"noitemclass",
                 [](CTestNoteEditor& e) { e.m_pItemClass = nullptr; },
                 {FALSE, FALSE, FALSE, TRUE, TRUE},
                 "Mine"}),
    [](const ::testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.what); });

TEST_F(ListEditorTest, AMaximumComesBackAfterADelete)
{
    CTestNoteEditor editor;
    editor.m_nMaxItems = 4;
    VlDialogScript script;
    // Both start at the opposite of what is expected, so the test also fails if the step does not
    // run.
    BOOL before = TRUE, after = FALSE;
    script.OnDialog([&](CDialog* d) {
        before = Enabled(d, IDC_LIST_EDITOR_NEW);
        Pick(d, editor.m_list, "Mine");
        // This takes the count from 4 to 3, below the maximum, and the buttons must be enabled
        // again at once, without reopening the editor.
        Click(d, IDC_LIST_EDITOR_DELETE);
        after = Enabled(d, IDC_LIST_EDITOR_NEW) && Enabled(d, IDC_LIST_EDITOR_DUPLICATE);
        Click(d, IDCANCEL);
    });
    editor.DoModal();
    EXPECT_FALSE(before);
    EXPECT_TRUE(after);
}

// The characters the name prompt of New, Duplicate and Rename allows, by the flag.
TEST_F(ListEditorTest, TheWideCharacterSetFlagWidensTheNamePrompt)
{
    for (const BOOL wide : {FALSE, TRUE}) {
        SCOPED_TRACE(wide ? "wide" : "narrow");
        CTestNoteEditor editor;
        editor.m_bWideCharacterSet = wide;
        std::vector<std::string> allowed;
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            Pick(d, editor.m_list, "Mine");
            for (int id : {IDC_LIST_EDITOR_NEW, IDC_LIST_EDITOR_DUPLICATE, IDC_LIST_EDITOR_RENAME})
                Click(d, id);
            Click(d, IDOK);
        });
        // One step for each of the three prompts that the buttons open; each notes the allowed
        // characters and cancels.
        for (int i = 0; i < 3; ++i)
            script.OnDialog([&](CDialog* d) {
                // The cast yields null for any other kind of dialog, so the assertion also checks
                // that the prompt is the expected one.
                auto* prompt = dynamic_cast<CInputTextDlg*>(d);
                ASSERT_NE(prompt, nullptr);
                allowed.push_back(prompt->m_strAllowedChars.GetString());
                EXPECT_FALSE(prompt->m_bAllowEmpty);
                Click(d, IDCANCEL);
            });
        EXPECT_EQ(editor.DoModal(), IDOK);
        EXPECT_TRUE(script.Errors().empty());
        const std::string expected = wide ? kWideNameChars : kNarrowNameChars;
        EXPECT_EQ(allowed, (std::vector<std::string>{expected, expected, expected}));
        // Cancelled prompts change nothing.
        EXPECT_EQ(editor.m_settings.GetCount(), 4);
        EXPECT_TRUE(editor.hooks.empty());
    }
    // The wide set holds the narrow one and more.
    EXPECT_EQ(std::string(kWideNameChars).rfind(kNarrowNameChars, 0), 0u);
    EXPECT_NE(std::string(kWideNameChars).find('&'), std::string::npos);
    EXPECT_EQ(std::string(kNarrowNameChars).find('&'), std::string::npos);
}

// A list kind of the tests: notes, organised by the note editor.
class CTestNoteList : public CNamedItemList {
public:
    // RunEditor fills the editor from the list, so the four sample entries that the constructor
    // adds are taken out first. The editor is made with new and passes to the caller.
    CListEditorDlg* CreateEditorDialog(CWnd*, CObject*) override
    {
        auto* editor = new CTestNoteEditor;
        editor->m_settings.RemoveAll();
        editor->m_pictures.RemoveAll();
        return editor;
    }
    // The array is an output, so what it held before is cleared.
    void GetFixedItemNames(CStringArray& names) const override
    {
        names.RemoveAll();
        names.Add("Standard");
    }
    void OnListChanged(CObject*) override { ++changes; }
    int changes = 0;
};

TEST_F(ListEditorTest, RunEditorHandsTheResultToTheListOnlyOnOk)
{
    CTestNoteList list;
    list.SetAt("Standard", "Standard", 3);
    list.SetAt("Mine", "Mine", 3);
    // Cancel comes first because it must leave the list as it was, and the OK pass then starts
    // from the same two entries. After OK "Mine" is gone, and the steps could not run again.
    for (const int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button == IDOK ? "OK" : "Cancel");
        VlDialogScript script;
        std::vector<std::string> texts;
        script.OnDialog([&](CDialog* d) {
            auto* editor = dynamic_cast<CTestNoteEditor*>(d);
            ASSERT_NE(editor, nullptr);
            texts = Texts(editor->m_list);
            EXPECT_EQ(editor->GetSelectedName(), "Mine");
            // The step updates "Mine", adds "Added", deletes "Mine" and ends on "Added", so the
            // result differs from the start in names, settings and selection.
            Click(d, IDC_LIST_EDITOR_UPDATE);
            Click(d, IDC_LIST_EDITOR_NEW);
            Pick(d, editor->m_list, "Mine");
            Click(d, IDC_LIST_EDITOR_DELETE);
            Pick(d, editor->m_list, "Added");
            Click(d, button);
        });
        script.OnDialog(Answer("Added"));
        // The starting text shows whether RunEditor wrote the selection, which it does on OK
        // alone.
        CString selected = "unchanged";
        EXPECT_EQ(list.RunEditor(nullptr, &selected, "Mine"), button == IDOK);
        EXPECT_TRUE(script.Errors().empty());
        // The fixed names are read-only as well.
        EXPECT_EQ(texts, (std::vector<std::string>{"Mine", "Standard*"}));
        CString value;
        if (button == IDCANCEL) {
            EXPECT_EQ(selected, "unchanged");
            EXPECT_EQ(list.GetCount(), 2);
            EXPECT_TRUE(list.Lookup("Mine", value));
            EXPECT_EQ(value, "Mine");
            EXPECT_EQ(list.changes, 0);
        } else {
            EXPECT_EQ(selected, "Added");
            // Two entries, plus the added one, less the deleted one, makes two again, so the
            // lookups below have to tell which they are.
            EXPECT_EQ(list.GetCount(), 2);
            EXPECT_FALSE(list.Lookup("Mine", value));
            EXPECT_TRUE(list.Lookup("Added", value));
            EXPECT_EQ(value, "!");
            EXPECT_EQ(list.GetPicture("Added"), 5);
            // Three edits in one session are reported to the list as a single change.
            EXPECT_EQ(list.changes, 1);
        }
    }
}

TEST_F(ListEditorTest, RunEditorClosedWithOkWithoutChangesReportsNoChange)
{
    CTestNoteList list;
    list.SetAt("Mine", "Mine", 3);
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) { Click(d, IDOK); });
    // The result says that the editor was closed with OK, not that something changed. Both the
    // place for the selection and the initial name may be null.
    EXPECT_TRUE(list.RunEditor(nullptr, nullptr, nullptr));
    EXPECT_EQ(list.changes, 0);
}
} // namespace
