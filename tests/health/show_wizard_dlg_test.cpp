// The Show Records Wizard and its dialogs as the user drives them: the lists of shows and
// classes, Show Info renaming a show in all its records, Delete Class asking with the
// class's and the show's names and removing exactly its records, the Class Entries list,
// and the buttons that wait for a selection.
#include "health/show_wizard/class_entries_dlg.h"
#include "health/show_wizard/show_info_dlgs.h"
#include "health/show_wizard/show_records_wizard_dlg.h"
#include "platform/testing/testing_dialogs.h"
#include "tests/health/show_wizard_fixture.h"
#include "ui/messages/message_functions.h"

using namespace wizardtest;
using namespace vl::testing;

namespace {

const DateValue kSpring{2025, 4, 12};
const DateValue kSummer{2025, 7, 5};

std::vector<std::string> Lines(CListBox& list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString text;
        list.GetText(i, text);
        lines.push_back(std::string(text));
    }
    return lines;
}

// The questions the wizard asks, and the answer each gets.
std::vector<std::string> g_questions;
int g_answer = IDYES;

int Answer(const char* text, const char*, UINT, UINT, UINT, UINT, const char*)
{
    g_questions.push_back(text ? text : "");
    return g_answer;
}

std::string FirstPart(const std::string& line)
{
    return line.substr(0, line.find('\t'));
}

class ShowWizardTest : public ShowWizardRecordsTest {
protected:
    void SetUp() override
    {
        ShowWizardRecordsTest::SetUp();
        for (int i = 0; i < 3; ++i)
            Add({"Spring Show", kSpring, "Open", "", 2, "", i == 0 ? "1st" : "2nd"});
        Add({"Spring Show", kSpring, "Open", "Club"});
        Add({"spring show", kSpring, "Open"});
        Add({"Summer Show", kSummer, "Pups", "", 0});
        g_questions.clear();
        g_answer = IDYES;
        m_previousAsk = SetPromptMessageBoxProc(Answer);
    }
    void TearDown() override
    {
        SetPromptMessageBoxProc(m_previousAsk);
        ShowWizardRecordsTest::TearDown();
    }
    PromptMessageBoxProc m_previousAsk = nullptr;
    // The wizard's own step comes first in the script; `then` queues what opens from it.
    INT_PTR RunWizard(const std::function<void(CShowRecordsWizardDlg&)>& step, VlDialogScript& script,
                      const std::function<void(VlDialogScript&)>& then = nullptr)
    {
        script.OnDialog([step](CDialog* d) {
            auto* wizard = dynamic_cast<CShowRecordsWizardDlg*>(d);
            ASSERT_NE(wizard, nullptr);
            step(*wizard);
            Click(d, IDCANCEL);
        });
        if (then)
            then(script);
        CShowRecordsWizardDlg wizard(nullptr, &Shows(), &doc->m_contacts);
        return wizard.DoModal();
    }
};

} // namespace

TEST_F(ShowWizardTest, TheWizardListsEachShowOnceAndTheClassesOfTheSelectedShow)
{
    VlDialogScript script;
    std::vector<std::string> shows, classes, summerClasses;
    BOOL classInfoEnabled = FALSE;
    RunWizard(
        [&](CShowRecordsWizardDlg& w) {
            shows = Lines(w.m_showList);
            classes = Lines(w.m_classList);
            classInfoEnabled = w.IsCommandEnabled(IDC_WIZARD_CLASS_INFO);
            w.m_showList.SetCurSel(0);
            w.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_WIZARD_SHOWS, LBN_SELCHANGE), 0);
            summerClasses = Lines(w.m_classList);
        },
        script);
    EXPECT_TRUE(script.Errors().empty());
    ASSERT_EQ(shows.size(), 3u);
    EXPECT_EQ(FirstPart(shows[0]), "Summer Show");
    EXPECT_EQ(FirstPart(shows[1]), "Spring Show");
    EXPECT_EQ(FirstPart(shows[2]), "spring show");
    EXPECT_NE(shows[1].find('\t'), std::string::npos);
    // The first show is selected when the wizard opens: the latest one.
    ASSERT_EQ(classes.size(), 1u);
    EXPECT_EQ(classes[0].substr(0, 6), "Pups, ");
    EXPECT_TRUE(classInfoEnabled);
    EXPECT_EQ(summerClasses, classes);
}

TEST_F(ShowWizardTest, ShowInfoRenamesTheShowInAllItsRecordsAndDeleteClassRemovesExactlyItsRecords)
{
    ASSERT_EQ(Count(), 6);
    VlDialogScript script;
    std::vector<std::string> showsAfterRename, classesBefore, classesAfterDelete;
    std::string nameShown;
    BOOL nameFocused = FALSE;
    DWORD nameSelection = 0;
    RunWizard(
        [&](CShowRecordsWizardDlg& w) {
            // "Spring Show" is the second line.
            w.m_showList.SetCurSel(1);
            w.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_WIZARD_SHOWS, LBN_SELCHANGE), 0);
            Click(&w, IDC_WIZARD_SHOW_INFO);
            showsAfterRename = Lines(w.m_showList);
            classesBefore = Lines(w.m_classList);
            // The class "Open" without a type comes before "Open, Club".
            w.m_classList.SetCurSel(0);
            Click(&w, IDC_WIZARD_DELETE_CLASS);
            classesAfterDelete = Lines(w.m_classList);
        },
        script,
        [&](VlDialogScript& s) {
            s.OnDialog([&](CDialog* d) {
                nameShown = std::string(GetText(d, IDC_SHOW_INFO_NAME));
                // The dialog opens on the name, selected whole, so that typing replaces it.
                nameFocused = FocusId(d) == IDC_SHOW_INFO_NAME;
                nameSelection = DWORD(d->GetDlgItem(IDC_SHOW_INFO_NAME)->SendMessage(EM_GETSEL));
                SetText(d, IDC_SHOW_INFO_NAME, "Spring Open Show");
                Click(d, IDOK);
            });
        });
    EXPECT_TRUE(script.Errors().empty()) << (script.Errors().empty() ? "" : script.Errors()[0]);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(nameShown, "Spring Show");
    EXPECT_TRUE(nameFocused);
    EXPECT_EQ(LOWORD(nameSelection), 0);
    EXPECT_EQ(HIWORD(nameSelection), 11);
    ASSERT_EQ(showsAfterRename.size(), 3u);
    EXPECT_EQ(FirstPart(showsAfterRename[1]), "Spring Open Show");
    EXPECT_EQ(FirstPart(showsAfterRename[2]), "spring show");
    ASSERT_EQ(classesBefore.size(), 2u);
    EXPECT_EQ(classesBefore[1].substr(0, 12), "Open, Club, ");
    // One question, naming the class and the show, each as it is.
    ASSERT_EQ(g_questions.size(), 1u);
    EXPECT_NE(g_questions[0].find("for class '" + classesBefore[0] + "' in the show 'Spring Open Show, "),
              std::string::npos)
        << g_questions[0];
    ASSERT_EQ(classesAfterDelete.size(), 1u);
    EXPECT_EQ(classesAfterDelete[0], classesBefore[1]);
    // Four records took the new name; the three of the class went; the show whose name
    // differs only in case, and the other show, kept theirs.
    EXPECT_EQ(Count(), 3);
    using Counts = std::map<std::pair<std::string, std::string>, int>;
    EXPECT_EQ(Census(), (Counts{{{"Spring Open Show", "Open"}, 1}, {{"spring show", "Open"}, 1},
                                {{"Summer Show", "Pups"}, 1}}));
}

TEST_F(ShowWizardTest, AnsweringNoToDeleteShowChangesNothing)
{
    g_answer = IDNO;
    VlDialogScript script;
    std::vector<std::string> shows;
    RunWizard(
        [&](CShowRecordsWizardDlg& w) {
            w.m_showList.SetCurSel(1);
            Click(&w, IDC_WIZARD_DELETE_SHOW);
            shows = Lines(w.m_showList);
        },
        script);
    EXPECT_TRUE(script.Errors().empty());
    ASSERT_EQ(g_questions.size(), 1u);
    EXPECT_NE(g_questions[0].find("delete all show records for the show 'Spring Show, "), std::string::npos);
    EXPECT_EQ(shows.size(), 3u);
    EXPECT_EQ(Count(), 6);
}

// The Class Entries dialog lists the three entries of the class by placing, under the
// show's and class's title; the entries of the same class name with a type, and of the
// show whose name differs in case, are not its entries.
TEST_F(ShowWizardTest, ClassEntriesListsTheEntriesOfTheClass)
{
    ClassInfo open;
    open.name = "Open";
    ShowInfo spring;
    spring.name = "Spring Show";
    spring.showDate = kSpring;
    VlDialogScript script;
    int rows = -1;
    std::string title;
    BOOL okShown = TRUE;
    script.OnDialog([&](CDialog* d) {
        auto* entries = dynamic_cast<CClassEntriesDlg*>(d);
        ASSERT_NE(entries, nullptr);
        rows = entries->m_list.GetItemCount();
        okShown = d->GetDlgItem(IDOK)->IsWindowVisible();
        title = std::string(GetText(d, IDC_CLASS_ENTRIES_TITLE));
        Click(d, IDCANCEL);
    });
    {
        CClassEntriesDlg dialog(nullptr, &Shows(), spring, open);
        dialog.DoModal();
    }
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(rows, 3);
    EXPECT_FALSE(okShown);
    EXPECT_EQ(title.substr(0, 19), "Spring Show, 12/04/");
    EXPECT_NE(title.find(", Open, "), std::string::npos) << title;
    // The list's own index goes with the dialog.
    EXPECT_EQ(Shows().FindIndex("s-a-classents"), nullptr);
}


// Renaming a show to the name and date of another listed show asks first; No changes
// nothing, Yes leaves one line for the two.
TEST_F(ShowWizardTest, RenamingAShowIntoAnotherAsksBeforeMerging)
{
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        g_answer = answer;
        g_questions.clear();
        VlDialogScript script;
        std::vector<std::string> shows;
        RunWizard(
            [&](CShowRecordsWizardDlg& w) {
                // "spring show" (the third line) becomes "Spring Show".
                w.m_showList.SetCurSel(2);
                w.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_WIZARD_SHOWS, LBN_SELCHANGE), 0);
                Click(&w, IDC_WIZARD_SHOW_INFO);
                shows = Lines(w.m_showList);
            },
            script,
            [](VlDialogScript& s) {
                s.OnDialog([](CDialog* d) {
                    SetText(d, IDC_SHOW_INFO_NAME, "Spring Show");
                    Click(d, IDOK);
                });
            });
        EXPECT_TRUE(script.Errors().empty());
        ASSERT_EQ(g_questions.size(), 1u);
        EXPECT_NE(g_questions[0].find("There are already records for the show 'Spring Show, "), std::string::npos);
        EXPECT_EQ(Count(), 6);
        using Counts = std::map<std::pair<std::string, std::string>, int>;
        if (answer == IDNO) {
            EXPECT_EQ(shows.size(), 3u);
            EXPECT_EQ(Census(), (Counts{{{"Spring Show", "Open"}, 4}, {{"spring show", "Open"}, 1},
                                        {{"Summer Show", "Pups"}, 1}}));
        } else {
            ASSERT_EQ(shows.size(), 2u);
            EXPECT_EQ(FirstPart(shows[1]), "Spring Show");
            EXPECT_EQ(Census(), (Counts{{{"Spring Show", "Open"}, 5}, {{"Summer Show", "Pups"}, 1}}));
        }
    }
}

// A new show and a new class live in the wizard's lists only; the new class opens its
// entries at once, and a class left without entries leaves the list.
TEST_F(ShowWizardTest, ANewClassWithoutEntriesLeavesTheList)
{
    VlDialogScript script;
    std::vector<std::string> showsAfterNew, classesAfterEntries;
    std::string entriesTitle;
    RunWizard(
        [&](CShowRecordsWizardDlg& w) {
            Click(&w, IDC_WIZARD_NEW_SHOW);
            showsAfterNew = Lines(w.m_showList);
            Click(&w, IDC_WIZARD_NEW_CLASS);
            classesAfterEntries = Lines(w.m_classList);
        },
        script,
        [&](VlDialogScript& s) {
            s.OnDialog([](CDialog* d) {
                SetText(d, IDC_SHOW_INFO_NAME, "Winter Show");
                SetText(d, IDC_SHOW_INFO_DATE, "06/12/2025");
                Click(d, IDOK);
            });
            s.OnDialog([](CDialog* d) {
                SetText(d, IDC_CLASS_INFO_NAME, "Novice");
                Click(d, IDOK);
            });
            s.OnDialog([&](CDialog* d) {
                entriesTitle = std::string(GetText(d, IDC_CLASS_ENTRIES_TITLE));
                Click(d, IDCANCEL);
            });
        });
    EXPECT_TRUE(script.Errors().empty()) << (script.Errors().empty() ? "" : script.Errors()[0]);
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(showsAfterNew.size(), 4u);
    EXPECT_EQ(FirstPart(showsAfterNew[0]), "Winter Show");
    EXPECT_EQ(entriesTitle.substr(0, 13), "Winter Show, ");
    EXPECT_NE(entriesTitle.find(", Novice, "), std::string::npos) << entriesTitle;
    EXPECT_TRUE(classesAfterEntries.empty());
    EXPECT_EQ(Count(), 6);
}

// Changing a class into another listed class of the show asks with both names first; Yes
// leaves one line, and every record of the two classes has the same class.
TEST_F(ShowWizardTest, ChangingAClassIntoAnotherAsksBeforeMerging)
{
    VlDialogScript script;
    std::vector<std::string> classes;
    RunWizard(
        [&](CShowRecordsWizardDlg& w) {
            w.m_showList.SetCurSel(1);
            w.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_WIZARD_SHOWS, LBN_SELCHANGE), 0);
            // "Open, Club" is the second class line; its type is cleared.
            w.m_classList.SetCurSel(1);
            Click(&w, IDC_WIZARD_CLASS_INFO);
            classes = Lines(w.m_classList);
        },
        script,
        [](VlDialogScript& s) {
            s.OnDialog([](CDialog* d) {
                auto* info = dynamic_cast<CClassInfoDlg*>(d);
                ASSERT_NE(info, nullptr);
                EXPECT_EQ(info->m_info.type, "Club");
                // This database keeps no list of class types to choose from, so the
                // dialog leaves its details' type as it finds it: cleared here.
                info->m_info.type.Empty();
                Click(d, IDOK);
            });
        });
    EXPECT_TRUE(script.Errors().empty()) << (script.Errors().empty() ? "" : script.Errors()[0]);
    ASSERT_EQ(g_questions.size(), 1u);
    EXPECT_NE(g_questions[0].find("There are already records for the class 'Open, "), std::string::npos);
    EXPECT_NE(g_questions[0].find("' in show 'Spring Show, "), std::string::npos);
    ASSERT_EQ(classes.size(), 1u);
    using Counts = std::map<std::pair<std::string, std::string>, int>;
    EXPECT_EQ(Census(), (Counts{{{"Spring Show", "Open"}, 4}, {{"spring show", "Open"}, 1},
                                {{"Summer Show", "Pups"}, 1}}));
    std::vector<LONG> withType;
    for (LONG n = Shows().m_allocated.FindNext(0); n < CRecordBitset::kNumberCount; n = Shows().m_allocated.FindNext(n + 1))
        if (!Text(n, kShowFieldType).IsEmpty())
            withType.push_back(n);
    EXPECT_TRUE(withType.empty());
}
