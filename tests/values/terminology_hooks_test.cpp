/*
 * Checks the functions that replace term placeholders in windows, menus, loaded strings, message
 * boxes, page captions and word lists. Most tests call an expander directly, which needs the
 * vocabulary from SetUp but no installed hook; the others install the hooks and go through the
 * platform or core call that uses them. Hooks, dictionary and word lists are shared by the whole
 * process, so a test that installs hooks takes them out again before it ends.
 */
#include "tests/values/vocabulary_fixture.h"
#include "core/process/services.h"
#include "platform/dialogs/msgbox.h"
#include "platform/dialogs/propsheet.h"
#include "platform/windows/wnd.h"
#include "values/terms/terminology_hooks.h"
#include "values/dates/date_value.h"
#include "values/text/word_lists.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Gives each test the default vocabulary, without stored terms left by an earlier one. It does not
// install the hooks.
class TerminologyHooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearStoredTerminology();
        InstallDefaultVocabulary();
    }
};

TEST_F(TerminologyHooks, WindowAndMenuTexts)
{
    CString caption = "~Litter~ Mates";
    // The result tells whether the text was expanded; FALSE goes with a text left exactly as it
    // was, double spaces included.
    EXPECT_TRUE(ExpandWindowText(caption));
    EXPECT_EQ(caption, "Litter Mates");
    CString plain = "OK  & Cancel";
    EXPECT_FALSE(ExpandWindowText(plain));
    EXPECT_EQ(plain, "OK  & Cancel");
    CString item = "&~Animals~\tCtrl+A";
    ExpandMenuItemText(item);
    // The mnemonic mark before the placeholder and the shortcut after the tab are not part of the
    // term and keep their places.
    EXPECT_EQ(item, "&Vivezuds\tCtrl+A");
}

// A text on the screen may quote a file's name or a record's value: a "~" that opens no
// placeholder of a term's letters is the text's own and stays, in windows, menus and
// message boxes alike, while the program's own placeholders still expand.
TEST_F(TerminologyHooks, ATildeThatOpensNoPlaceholderIsKept)
{
    InstallTerminologyHooks();
    // What stands between two tildes decides. In "50~ off for one ~Animal~" the first pair
    // encloses spaces, so its opening tilde is kept and the second tilde remains free to open the
    // real placeholder. A lower-case name gives a lower-case term.
    const struct {
        const char* shown;
        const char* expected;
    } cases[] = {
        {"~Animal~ and ~animals~", "Vivezud and vivezuds"},
        {"The file /tmp/herd.csv~ could not be opened.", "The file /tmp/herd.csv~ could not be opened."},
        {"50~ off for one ~Animal~", "50~ off for one Vivezud"},
        {"Backups go to ~/backups/~Animal~ Herd", "Backups go to ~/backups/Vivezud Herd"},
        {"Smith ~ Jones", "Smith ~ Jones"},
        {"a~~b", "a~~b"},
        {"~Genot&ype~", "Genot&ype"}, // an unknown name comes out bare, as before
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        CString window = c.shown;
        ExpandWindowText(window);
        EXPECT_EQ(window, c.expected);
        CString item = c.shown;
        ExpandMenuItemText(item);
        EXPECT_EQ(item, c.expected);
        // Unlike the two direct calls above, this goes through the message box layer and so
        // depends on the installed hooks.
        EXPECT_EQ(VlMessageBoxText(c.shown), c.expected);
    }
    RemoveTerminologyHooks();
}

TEST_F(TerminologyHooks, LoadedStringsAreCutToTheBuffer)
{
    char big[64] = "Go To ~Animals~";
    // Arguments are the buffer, the length of the loaded text and the buffer's size; the result is
    // the new length without the terminator. The text is expanded in place, here from 15
    // characters to 14.
    EXPECT_EQ(ExpandLoadedString(big, static_cast<int>(std::strlen(big)), sizeof(big)), 14);
    EXPECT_STREQ(big, "Go To Vivezuds");
    char small[8] = "~Breed~";
    EXPECT_EQ(ExpandLoadedString(small, 7, sizeof(small)), 5);
    EXPECT_STREQ(small, "Breed");
    char cut[10] = "~Animals~";
    // The size given is 6, less than the real array, so five characters of "Vivezuds" and the
    // terminator fit.
    EXPECT_EQ(ExpandLoadedString(cut, 9, 6), 5);
    EXPECT_STREQ(cut, "Vivez");
    char missing[4] = "x";
    // A length of 0 means nothing was loaded, and the buffer is emptied whatever it held.
    EXPECT_EQ(ExpandLoadedString(missing, 0, sizeof(missing)), 0);
    EXPECT_STREQ(missing, "");
}

TEST_F(TerminologyHooks, PageCaptions)
{
    CString title;
    // FALSE for an empty or null caption lets the caller keep the template's own.
    EXPECT_FALSE(ExpandPageCaption("", title));
    EXPECT_FALSE(ExpandPageCaption(nullptr, title));
    EXPECT_TRUE(ExpandPageCaption("~Animal~ Details", title));
    EXPECT_EQ(title, "Vivezud Details");
}

// A page built with its caption as text shows the caption with its terms; an empty text
// leaves the template's caption (569: "Configure Message Prompts"); before the hooks are
// installed the text is taken as it stands.
TEST_F(TerminologyHooks, APageConstructedWithACaptionTextShowsItWithItsTerms)
{
    constexpr UINT kTemplate = 569;
    InstallTerminologyHooks();
    CPropertyPage named(kTemplate, "~Animal~ Details");
    EXPECT_EQ(named.GetTabCaption(), "Vivezud Details");
    // PSP_USETITLE makes the property sheet take the title from the page's structure instead of
    // the template, so it must be set only when there is a caption text.
    EXPECT_NE(named.m_psp.dwFlags & PSP_USETITLE, 0u);
    CPropertyPage empty(kTemplate, "");
    EXPECT_EQ(empty.m_psp.dwFlags & PSP_USETITLE, 0u);
    EXPECT_EQ(empty.GetTabCaption(), "Configure Message Prompts");
    CPropertyPage none(kTemplate, static_cast<const char*>(nullptr));
    EXPECT_EQ(none.m_psp.dwFlags & PSP_USETITLE, 0u);
    RemoveTerminologyHooks();
    CPropertyPage unfiltered(kTemplate, "~Animal~ Details");
    EXPECT_EQ(unfiltered.GetTabCaption(), "~Animal~ Details");
}

TEST(TermDictionaryStart, PreparedWithItsTable)
{
    TermDictionary().RemoveAll();
    PrepareTermDictionary();
    EXPECT_EQ(TermDictionary().GetHashTableSize(), kTermDictionaryBuckets);
}

TEST_F(TerminologyHooks, InstalledIntoTheMenuUpdateAndCore)
{
    InstallTerminologyHooks();
    // Compares the pointer itself, and stops here if the menu filter is not in place.
    ASSERT_EQ(g_pfnCmdUITextFilter, &ExpandMenuItemText);
    CString out;
    EXPECT_STREQ(vl::services::ExpandTerms("~AppName~ ~Animals~", out), "Vellory Vivezuds");
    g_pfnCmdUITextFilter = nullptr;
    vl::services::SetExpandTermsHook(nullptr);
}

TEST_F(TerminologyHooks, NameListsFollowTheTermsOrTheirDefaults)
{
    // Twelve month names fit and are taken; three weekday names cannot fill a week, so the
    // built-in names are used for that list.
    RegisterTerm("MonthsAbbrev", "Jan,Feb,Mrz,Apr,Mai,Jun,Jul,Aug,Sep,Okt,Nov,Dez", 0);
    RegisterTerm("Weekdays", "only,three,names", 0);
    // The lists are filled here, so it has to follow the registrations; changing a term alone does
    // not alter a list already built.
    InitValueWordLists();
    EXPECT_EQ(GetMonthNames(TRUE)[2], "Mrz");
    // Index 6 is Saturday, so the week starts with Sunday at 0.
    EXPECT_EQ(GetWeekdayNames(FALSE)[6], "Saturday");
    EXPECT_EQ(DateValue(2005, 3, 5).Format("dd mmm yyyy"), "05 Mrz 2005");
    InstallDefaultVocabulary();
    // Rebuilds the shared lists from the restored vocabulary, so that "Mrz" does not reach later
    // tests.
    InitValueWordLists();
    EXPECT_EQ(GetMonthNames(TRUE)[2], "Mar");
}

} // namespace
