// The program's help and tutorials. The help is one HTML file of the program's own in its
// folder, chosen at start-up by language and shown in the help window at the topic a
// window's help context names; dialogs' contexts map to the topics that cover them. The
// tutorials are numbered pages in the "Tutorial" folder, shown in the help window too; only
// files found in that folder's listing are ever opened.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/collections/containers.h"

// Filled once by start-up (FindHelpFile and FindTutorialFiles), read by the help, the
// tutorial commands and the Help menu.
extern CString HelpFilePath;
extern CStringArray TutorialFiles;

// Tutorial commands run 34300 + the tutorial's position.
constexpr UINT ID_TUTORIAL_FIRST = 34300;
constexpr UINT ID_TUTORIAL_LAST = 34399;
constexpr int MAX_TUTORIALS = 99;

// The pairs (dialog context 0x20000 + template id, topic context), closed by (0, 0).
struct HelpContextPair {
    DWORD from;
    DWORD to;
};
extern const HelpContextPair g_helpContextMap[];
// Pairs before the closing one.
int GetHelpContextPairCount();
// The topic of a context: the first pair's target whose source is the context, else the
// context itself.
DWORD MapHelpContext(DWORD context);
// The anchor of a topic in the help file: "h" and the context in upper-case hex.
CString HelpTopicAnchor(DWORD context);

// "AmericanEnglish" or "BritishEnglish": the preferred language first.
const char* HelpLanguage(BOOL american, int which);

// The first existing of <folder>/<base>-Help-<language><ending> for the preferred and then
// the other language, each with "-Extended.html" before ".html"; without any, the last
// candidate (other language, ".html"), which the missing-file message then names.
CString FindHelpFile(const char* programFolder, const char* programBaseName, BOOL american);
// Where the help file and the tutorials are: beside the program when they are there (a
// build folder), else in the installed data folder "../share/vellory" next to the
// program's folder, else the program's folder.
CString FindHelpFolder(const char* programFolder, const char* programBaseName);

// The tutorials of <folder>/Tutorial/<language> (the other language's folder when the
// preferred one lists nothing): for n = 1 to 99 the first entry, in listing order, whose
// name begins with n and "-" and is longer than that, as a full path.
void FindTutorialFiles(const char* programFolder, BOOL american, CStringArray& files);

// What the Help menu shows for a tutorial file: the name from its first "-" on (the whole
// name when it has none or starts with one), cut at its first ".", every "-" a blank, trimmed.
// Empty for a name without ".": such a file gets no entry.
CString TutorialTitle(const char* path);

// The application's help: HELP_CONTEXT shows the mapped topic, HELP_FINDER the help's
// beginning, any other command nothing. Without the help file the user is told which
// file is missing and where to get it.
void ShowAppHelp(DWORD_PTR data, UINT command);
CString MissingHelpFileText(const char* helpFilePath);

// Shows tutorial number n (0 = the first) in the help window: "Cannot locate tutorial help
// files" without any; nothing for a number past the last; a file that cannot be read is named
// in an error box.
void RunTutorial(int number);

// The product's web address ("https://www." and the maker's domain) and mail address.
CString ProductWebAddress();
CString ProductMailAddress();
