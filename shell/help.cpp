/*
 * Turns help requests into pages of the help window. Start-up fills HelpFilePath and TutorialFiles
 * through the finders here, and ShowAppHelp and RunTutorial read them later, so the finders have
 * to run first. A help context passes through MapHelpContext, which folds many dialogs onto one
 * topic, and then HelpTopicAnchor, which names the place to open.
 */
#include "shell/help.h"

#include "core/files/paths.h"
#include "platform/files/help_viewer.h"
#include "platform/windows/messages.h"
#include "ui/messages/message_functions.h"
#include "values/terms_service.h"

#include <cstdio>
#include <cstring>

// Non-empty even when no help file was found, since FindHelpFile then returns its last candidate;
// ShowAppHelp therefore tests the disk on each call.
CString HelpFilePath;
CStringArray TutorialFiles;

namespace {

constexpr DWORD D(int templateId)
{
    return 0x20000u + static_cast<DWORD>(templateId);
}

} // namespace

// Grouped by the topic that covers the dialogs.
const HelpContextPair g_helpContextMap[] = {
    {D(541), 0x2021B},
    {D(613), 0x20264},
    {D(614), 0x20264},
    {D(615), 0x20264},
    {D(616), 0x20264},
    {D(617), 0x20264},
    {D(618), 0x20264},
    {D(619), 0x20264},
    {D(620), 0x20264},
    {D(621), 0x20264},
    {D(622), 0x20264},
    {D(623), 0x20264},
    {D(424), 0x2AFDF},
    {D(425), 0x2AFDF},
    {D(458), 0x2AFDF},
    {D(469), 0x2AFDF},
    {D(470), 0x2AFDF},
    {D(471), 0x2AFDF},
    {D(472), 0x2AFDF},
    {D(473), 0x2AFDF},
    {D(474), 0x2AFDF},
    {D(475), 0x2AFDF},
    {D(476), 0x2AFDF},
    {D(477), 0x2AFDF},
    {D(478), 0x2AFDF},
    {D(479), 0x2AFDF},
    {D(485), 0x2AFDF},
    {D(486), 0x2AFDF},
    {D(487), 0x2AFDF},
    {D(488), 0x2AFDF},
    {D(558), 0x2AFDF},
    {D(559), 0x2AFDF},
    {D(560), 0x2AFDF},
    {D(561), 0x2AFDF},
    {D(563), 0x2AFDF},
    {D(564), 0x2AFDF},
    {D(588), 0x2AFDF},
    {D(596), 0x2AFDF},
    {D(608), 0x2AFDF},
    {D(636), 0x2AFDF},
    {D(645), 0x2AFDF},
    {D(652), 0x2AFDF},
    {D(653), 0x2AFDF},
    {D(660), 0x2AFDF},
    {D(672), 0x2AFDF},
    {D(412), 0x2AFE9},
    {D(414), 0x2AFE9},
    {D(423), 0x2AFE9},
    {D(451), 0x2AFE9},
    {D(454), 0x2AFE9},
    {D(456), 0x2AFE9},
    {D(480), 0x2AFE9},
    {D(482), 0x2AFE9},
    {D(483), 0x2AFE9},
    {D(484), 0x2AFE9},
    {D(491), 0x2AFE9},
    {D(494), 0x2AFE9},
    {D(550), 0x2AFE9},
    {D(552), 0x2AFE9},
    {D(578), 0x2AFE9},
    {D(590), 0x2AFE9},
    {D(591), 0x2AFE9},
    {D(592), 0x2AFE9},
    {D(594), 0x2AFE9},
    {D(600), 0x2AFE9},
    {D(601), 0x2AFE9},
    {D(602), 0x2AFE9},
    {D(603), 0x2AFE9},
    {D(605), 0x2AFE9},
    {D(606), 0x2AFE9},
    {D(607), 0x2AFE9},
    {D(633), 0x2AFE9},
    {D(634), 0x2AFE9},
    {D(635), 0x2AFE9},
    {D(647), 0x2AFE9},
    {D(649), 0x2AFE9},
    {D(650), 0x2AFE9},
    {D(420), 0x2B002},
    {D(421), 0x2B002},
    {D(459), 0x2B002},
    {D(460), 0x2B002},
    {D(461), 0x2B002},
    {D(462), 0x2B002},
    {D(463), 0x2B002},
    {D(464), 0x2B002},
    {D(465), 0x2B002},
    {D(467), 0x2B002},
    {D(468), 0x2B002},
    {D(555), 0x2B002},
    {D(566), 0x2B002},
    {D(576), 0x2B002},
    {D(661), 0x2B002},
    {D(663), 0x2B002},
    {D(664), 0x2B002},
    {D(665), 0x2B002},
    {D(829), 0x2B002},
    {D(836), 0x2B002},
    {D(837), 0x2B002},
    {D(844), 0x2B002},
    {D(862), 0x2B002},
    {D(863), 0x2B002},
    {D(415), 0x2B006},
    {D(416), 0x2B006},
    {D(457), 0x2B006},
    {D(562), 0x2B006},
    {D(577), 0x2B006},
    {D(609), 0x2B006},
    {D(627), 0x2B006},
    {D(827), 0x2B006},
    {D(828), 0x2B006},
    {D(861), 0x2B006},
    {D(626), 0x2B00D},
    {D(637), 0x2B011},
    {D(638), 0x2B011},
    {D(639), 0x2B011},
    {D(809), 0x2B011},
    {D(845), 0x2B011},
    {D(542), 0x2B016},
    {D(543), 0x2B016},
    {D(544), 0x2B016},
    {D(545), 0x2B016},
    {D(546), 0x2B016},
    {D(547), 0x2B016},
    {D(548), 0x2B016},
    {D(549), 0x2B016},
    {D(595), 0x2B016},
    {D(410), 0x2B01E},
    {D(411), 0x2B01E},
    {D(455), 0x2B01E},
    {D(599), 0x2B01E},
    {D(604), 0x2B01E},
    {D(405), 0x2B030},
    {D(597), 0x2B034},
    {D(598), 0x2B034},
    {D(673), 0x2B034},
    {D(674), 0x2B034},
    {D(531), 0x2B039},
    {D(532), 0x2B039},
    {D(850), 0x2B039},
    {D(851), 0x2B039},
    {D(900), 0x2B039},
    {D(644), 0x2B03F},
    {D(422), 0x2B044},
    {D(553), 0x2B044},
    {D(554), 0x2B044},
    {D(585), 0x2B044},
    {D(586), 0x2B044},
    {D(587), 0x2B044},
    {D(641), 0x2B044},
    {D(642), 0x2B044},
    {D(643), 0x2B044},
    {D(654), 0x2B044},
    {D(655), 0x2B044},
    {D(662), 0x2B044},
    {D(525), 0x2B7A3},
    {D(526), 0x2B7A3},
    {D(527), 0x2B7A3},
    {D(808), 0x2B7A3},
    {D(450), 0x2B7D5},
    {D(807), 0x2B7FB},
    {D(834), 0x2B7FB},
    {D(835), 0x2B7FB},
    {D(839), 0x2B7FB},
    {D(840), 0x2B7FB},
    {D(841), 0x2B7FB},
    {D(842), 0x2B7FB},
    {D(843), 0x2B7FB},
    {D(860), 0x2B7FB},
    {0, 0},
};

// A pair with just one zero member still counts. The table must keep its closing pair, or this
// loop and MapHelpContext run past its end.
int GetHelpContextPairCount()
{
    int count = 0;
    while (g_helpContextMap[count].from != 0 || g_helpContextMap[count].to != 0)
        ++count;
    return count;
}

// Several dialogs can share a topic: D(613) and D(614), which are 0x20265 and 0x20266, both give
// 0x20264. Context 0 matches the closing pair and comes back as 0.
DWORD MapHelpContext(DWORD context)
{
    for (const HelpContextPair* pair = g_helpContextMap;; ++pair) {
        if (pair->from == context)
            return pair->to;
        if (pair->from == 0 && pair->to == 0)
            return context;
    }
}

CString HelpTopicAnchor(DWORD context)
{
    // Room for the longest case: "h", eight hex digits and the terminator take 10 bytes. 0x2AFDF
    // becomes "h2AFDF".
    char text[16];
    std::snprintf(text, sizeof(text), "h%X", static_cast<unsigned>(context));
    return CString(text);
}

const char* HelpLanguage(BOOL american, int which)
{
    // Comparing with FALSE lets any non-zero BOOL count as true. The equality flips the choice on
    // the second try: american FALSE gives British for 0 and American for 1.
    const bool first = which == 0;
    return (american != FALSE) == first ? "AmericanEnglish" : "BritishEnglish";
}

CString FindHelpFile(const char* programFolder, const char* programBaseName, BOOL american)
{
    // Both endings are tried before the language changes. For an American "App" the first name is
    // App-Help-AmericanEnglish-Extended.html and the fourth App-Help-BritishEnglish.html.
    static const char* const kEndings[] = {"-Extended.html", ".html"};
    CString candidate;
    for (int language = 0; language < 2; ++language) {
        for (const char* ending : kEndings) {
            CString name =
                CString(programBaseName ? programBaseName : "") + "-Help-" + HelpLanguage(american, language) + ending;
            candidate = JoinPath(programFolder, name);
            if (FileExists(candidate))
                return candidate;
        }
    }
    return candidate;
}

CString FindHelpFolder(const char* programFolder, const char* programBaseName)
{
    // A Tutorial folder alone is enough, so the folder chosen may still lack the help file.
    auto holdsHelp = [&](const CString& folder) {
        return FolderExists(JoinPath(folder, "Tutorial")) ||
            FileExists(FindHelpFile(folder, programBaseName, FALSE)) ||
            FileExists(FindHelpFile(folder, programBaseName, TRUE));
    };
    const CString beside = programFolder ? programFolder : "";
    if (holdsHelp(beside))
        return beside;
    // For a program in /opt/app/bin this means /opt/app/share/vellory.
    const CString installed = JoinPath(JoinPath(JoinPath(beside, ".."), "share"), "vellory");
    if (holdsHelp(installed))
        return installed;
    return beside;
}

void FindTutorialFiles(const char* programFolder, BOOL american, CStringArray& files)
{
    files.RemoveAll();
    CString tutorials = JoinPath(programFolder, "Tutorial");
    CString folder;
    CFileFindList entries;
    // The second language is listed only if the first gave no entries. folder keeps the one listed
    // last, so the names are joined to the folder they came from.
    for (int language = 0; language < 2 && entries.GetCount() == 0; ++language) {
        folder = JoinPath(tutorials, HelpLanguage(american, language));
        FindFilesInFolder(entries, JoinPath(folder, "*.*"));
    }
    // The outer loop runs over the numbers, which sorts by value whatever the listing order: "2-"
    // comes before "10-". A missing number leaves no gap, so files 1, 2 and 4 take positions 0, 1
    // and 2.
    for (int n = 1; n <= MAX_TUTORIALS; ++n) {
        char prefix[8];
        // "99-" with its terminator takes 4 of the 8 bytes. The dash keeps n = 1 from matching
        // "12-Sales.html".
        const int prefixLength = std::snprintf(prefix, sizeof(prefix), "%d-", n);
        for (int i = 0; i < entries.GetCount(); ++i) {
            const char* name = entries[i].cFileName;
            if (std::strlen(name) > static_cast<std::size_t>(prefixLength) &&
                std::strncmp(name, prefix, static_cast<std::size_t>(prefixLength)) == 0) {
                files.Add(JoinPath(folder, name));
                // One file per number gives at most 99 entries, so the tutorial commands end at
                // 34398, inside their range.
                break;
            }
        }
    }
}

// "3-Adding-Records.html" is cut to "-Adding-Records.html", then to "-Adding-Records"; the dashes
// become blanks and trimming leaves "Adding Records".
CString TutorialTitle(const char* path)
{
    CString name = PathFileNamePart(path ? path : "");
    int dash = name.Find('-');
    if (dash > 0)
        name = name.Mid(dash);
    // Searched after the number is cut off, so a dot before the first dash does not count.
    // "3-Version-1.2-Notes.html" gives "Version 1".
    int dot = name.Find('.');
    if (dot < 0)
        return CString();
    name = name.Left(dot);
    name.Replace('-', ' ');
    name.Trim();
    return name;
}

CString ProductWebAddress()
{
    return ExpandedTerms("https://www.~WebDomain~");
}

CString ProductMailAddress()
{
    return ExpandedTerms("support@~WebDomain~");
}

CString MissingHelpFileText(const char* helpFilePath)
{
    CString path = helpFilePath ? helpFilePath : "";
    int slash = path.ReverseFind('/');
    int backslash = path.ReverseFind('\\');
    if (backslash > slash)
        slash = backslash;
    CString name = slash >= 0 ? path.Mid(slash + 1) : path;
    // The file name is joined on outside ExpandedTerms, so a "~" in it is not read as part of a
    // term.
    return ExpandedTerms("~AppName~ cannot locate the help file:\n- ") + name +
        ExpandedTerms(".\n\nThis can happen if you downloaded ~AppName~ from our web site but you didn't "
                      "download/install the help file. Please revisit ") +
        ProductWebAddress() + ExpandedTerms(" to obtain the help file, install it, then restart ~AppName~.");
}

void ShowAppHelp(DWORD_PTR data, UINT command)
{
    // Checked before the command is looked at, so any command brings up the message while the file
    // is missing.
    if (!FileExists(HelpFilePath)) {
        ErrorBox(nullptr, 0, "%s", MissingHelpFileText(HelpFilePath).GetString());
        return;
    }
    const DWORD context = MapHelpContext(static_cast<DWORD>(data));
    if (command == HELP_CONTEXT)
        VlShowHelpFile(HelpFilePath, HelpTopicAnchor(context));
    else if (command == HELP_FINDER)
        VlShowHelpFile(HelpFilePath, "");
}

void RunTutorial(int number)
{
    // An empty list gives a message, whereas a wrong number with tutorials present is ignored. In
    // the last condition the bounds come first, so the list is indexed only within range; the
    // condition itself opens the page.
    if (TutorialFiles.GetSize() == 0) {
        ErrorBox(nullptr, 0, "Cannot locate tutorial help files");
        return;
    }
    // The tutorials are the program's own pages, shown in its own help window: a desktop
    // without a browser shows them as well.
    if (number >= 0 && number < TutorialFiles.GetSize() && !VlShowHelpFile(TutorialFiles[number], ""))
        ErrorBox(nullptr, 0, "Unable to show the tutorial '%s'.", TutorialFiles[number].GetString());
}
