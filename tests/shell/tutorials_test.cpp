// The tutorials as the build writes them: one source each, written in British and American
// spelling with the program's own word pairs, every menu path a tutorial tells the user to
// choose ("File, New") is a menu of the main window holding such an item, and what they say
// F1 shows is what it shows.
#include "core/containers/bit_array.h"
#include "platform/menus/menu.h"
#include "shell/help.h"
#include "values/terms/term_tables.h"
#include "values/terms_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The dictionary as it was comes back when a test ends.
class SavedTerms {
public:
    SavedTerms() : m_saved(TermDictionary()) { }
    ~SavedTerms() { TermDictionary() = m_saved; }

private:
    CMapEx m_saved;
};

std::vector<std::filesystem::path> TutorialSources()
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator("../resources/tutorials"))
        if (entry.path().extension() == ".html")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The page the build writes for one spelling (tools/make_help does the same).
std::string Spelled(const std::string& source, BOOL american)
{
    ClearTerms();
    RegisterSpellingTerms(american);
    CString page;
    ExpandTerms(source.c_str(), page);
    return page.GetString();
}

// A menu item's text as the user reads it: terms expanded, no access-key "&", no shortcut.
std::string Shown(const CString& text)
{
    std::string shown = ExpandedTerms(text).GetString();
    shown = shown.substr(0, shown.find('\t'));
    std::string plain;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == '&' && i + 1 < shown.size() && shown[i + 1] == '&')
            plain += shown[++i];
        else if (shown[i] != '&')
            plain += shown[i];
    }
    return plain;
}

std::string Unescaped(std::string html)
{
    for (std::size_t at = html.find("&amp;"); at != std::string::npos; at = html.find("&amp;", at + 1))
        html.replace(at, 5, "&");
    for (std::size_t at = html.find('\n'); at != std::string::npos; at = html.find('\n', at))
        html.replace(at, 1, " ");
    return html;
}

// Whether the main menu has a title `title` whose popup holds an item starting with `item`
// (submenus searched too).
bool MenuHolds(CMenu* menu, const std::string& item)
{
    for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
        CString text;
        menu->GetMenuString(i, text, MF_BYPOSITION);
        if (Shown(text).rfind(item, 0) == 0)
            return true;
        if (CMenu* sub = menu->GetSubMenu(i))
            if (MenuHolds(sub, item))
                return true;
    }
    return false;
}

} // namespace

TEST(Tutorials, EachIsWrittenOnceAndSpelledForBothLanguages)
{
    const SavedTerms saved;
    const auto sources = TutorialSources();
    ASSERT_GE(sources.size(), 2u);
    EXPECT_EQ(sources[0].filename(), "1-Getting-Started.html");
    bool customise = false;
    for (const auto& source : sources) {
        const std::string text = ReadFile(source);
        const std::string british = Spelled(text, FALSE), american = Spelled(text, TRUE);
        // Every placeholder is one of the spelling pairs: none is left for the reader.
        EXPECT_EQ(british.find('~'), std::string::npos) << source;
        EXPECT_EQ(american.find('~'), std::string::npos) << source;
        if (text.find("~Customise~") != std::string::npos) {
            customise = true;
            EXPECT_NE(british.find("Customise"), std::string::npos);
            EXPECT_NE(american.find("Customize"), std::string::npos);
            EXPECT_EQ(american.find("Customise"), std::string::npos);
        }
    }
    EXPECT_TRUE(customise) << "a tutorial names the toolbars' Customise commands";
}

// "Choose Database, New" named a menu the program does not have: each bold "Title, Item" of a
// tutorial must be a title of the main menu whose popup has an item beginning with Item.
TEST(Tutorials, EveryMenuPathTheyNameIsOnTheMainMenu)
{
    const SavedTerms saved;
    std::vector<std::pair<std::filesystem::path, std::string>> pages;
    for (const auto& source : TutorialSources())
        pages.emplace_back(source, Unescaped(Spelled(ReadFile(source), FALSE)));
    // The menu's texts with the program's words.
    ClearTerms();
    RegisterBuiltInTerms();
    RegisterSpellingTerms(FALSE);
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(103));
    int paths = 0;
    for (const auto& [source, page] : pages) {
        for (std::size_t at = page.find("<b>"); at != std::string::npos; at = page.find("<b>", at + 3)) {
            const std::size_t end = page.find("</b>", at);
            ASSERT_NE(end, std::string::npos) << source;
            const std::string bold = page.substr(at + 3, end - at - 3);
            const std::size_t comma = bold.find(", ");
            if (comma == std::string::npos)
                continue;
            const std::string title = bold.substr(0, comma), item = bold.substr(comma + 2);
            CMenu* popup = nullptr;
            for (int i = 0; i < menu.GetMenuItemCount() && !popup; ++i) {
                CString text;
                menu.GetMenuString(i, text, MF_BYPOSITION);
                if (Shown(text) == title)
                    popup = menu.GetSubMenu(i);
            }
            ASSERT_NE(popup, nullptr) << source.filename() << ": no menu \"" << title << "\"";
            EXPECT_TRUE(MenuHolds(popup, item)) << source.filename() << ": no \"" << item << "\" in " << title;
            ++paths;
        }
    }
    EXPECT_GE(paths, 4);
}

// "Every menu, dialog and page has its own help: press F1" was said while F1 opened the same
// page everywhere. F1 opens the help page at the topic of the window it is pressed in (the
// anchor "h" and the topic's context in hexadecimal), at its beginning where the page has no
// such topic; a tutorial may promise a window help of its own only when every window's topic
// is in the page.
TEST(Tutorials, WhatTheySayF1ShowsIsThere)
{
    const std::string help = ReadFile("../resources/vellory-Help.html");
    ASSERT_FALSE(help.empty());
    int topics = 0, missing = 0;
    for (int i = 0; i < GetHelpContextPairCount(); ++i) {
        ++topics;
        if (help.find("name=\"" + std::string(HelpTopicAnchor(g_helpContextMap[i].to).GetString()) + "\"") ==
            std::string::npos)
            ++missing;
    }
    ASSERT_GT(topics, 100);
    for (const auto& source : TutorialSources()) {
        const std::string page = Unescaped(ReadFile(source));
        for (std::size_t at = page.find("F1"); at != std::string::npos; at = page.find("F1", at + 2)) {
            // The sentence the key is named in.
            const std::size_t from = page.find_last_of(".>", at), to = page.find_first_of(".<", at);
            const std::string sentence = page.substr(from + 1, to - from - 1);
            if (missing > 0) {
                EXPECT_EQ(sentence.find("own help"), std::string::npos)
                    << source.filename() << ": \"" << sentence << "\", while " << missing << " of " << topics
                    << " windows' topics are not in the help page";
            }
        }
    }
}
