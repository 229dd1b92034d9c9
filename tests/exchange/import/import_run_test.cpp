// The import run: one change transaction over every pass, kept when the run completes and
// rolled back whole when it is cancelled or fails; the messages of an empty source and of a
// source that cannot be opened; tagging; the waiting displays.
#include "tests/exchange/import/import_fixture.h"

#include "ui/windows/picture_progress_wnd.h"

namespace importtest {
namespace {

class ImportRun : public ImportTest {
protected:
    // A run through "&Import..." of the records, in automatic or manual mode.
    void Run(std::vector<TestRecord> records, BOOL automatic = TRUE, int reg = kRegAnimals,
             const std::function<void(CTestReaderDlg&)>& prepare = nullptr)
    {
        m_dlg = std::make_unique<CTestReaderDlg>(m_doc.get(), reg);
        ASSERT_TRUE(m_dlg->Open());
        m_dlg->m_records = std::move(records);
        m_dlg->CheckRadioButton(IDC_IMPORT_AUTOMATIC, IDC_IMPORT_MANUAL,
                                automatic ? IDC_IMPORT_AUTOMATIC : IDC_IMPORT_MANUAL);
        if (prepare)
            prepare(*m_dlg);
        m_dlg->RunImport();
        EXPECT_EQ(m_doc->GetChangeDepth(), 0);
        EXPECT_EQ(m_dlg->m_pImporting, nullptr);
    }
    // Zara with her father and breeder, her father, and a second daughter of his.
    std::vector<TestRecord> Family()
    {
        return {{{0, kAnimalFieldName, "Zara"},
                 {kAnimalFieldFather, kAnimalFieldName, "Bruno"},
                 {kAnimalFieldBreeder, kContactFieldSurname, "Newman"}},
                {{0, kAnimalFieldName, "Bruno"}, {0, kColour, "grey"}},
                {{0, kAnimalFieldName, "Lotte"}, {kAnimalFieldFather, kAnimalFieldName, "Bruno"}}};
    }
    bool Shown(const char* text)
    {
        for (const std::string& b : boxes)
            if (b.find(text) != std::string::npos)
                return true;
        return false;
    }
    // Whether the lists were held back from repainting while the box with this text was up.
    bool ListsHeldBehind(const char* text)
    {
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i].find(text) != std::string::npos)
                return listsHeldAtBox[i];
        ADD_FAILURE() << "no box said: " << text;
        return true;
    }
};

TEST_F(ImportRun, AnAutomaticRunKeepsEverythingAndAgainDoublesNothing)
{
    Run(Family());
    EXPECT_EQ(m_dlg->m_nLastRunResult, 1);
    EXPECT_EQ(m_dlg->m_nRunAdded, 4);
    EXPECT_EQ(m_dlg->m_nRunUpdated, 0);
    EXPECT_EQ(m_dlg->m_nStored, 1);
    EXPECT_EQ(m_dlg->m_nClosed, 1);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(Count(Animals()), 3);
    EXPECT_EQ(Count(Contacts()), 1);
    const LONG bruno = Find(Animals(), kAnimalFieldName, "Bruno");
    EXPECT_EQ(Link(Animals(), Find(Animals(), kAnimalFieldName, "Zara"), kAnimalFieldFather), bruno);
    EXPECT_EQ(Link(Animals(), Find(Animals(), kAnimalFieldName, "Lotte"), kAnimalFieldFather), bruno);
    EXPECT_EQ(Link(Animals(), Find(Animals(), kAnimalFieldName, "Zara"), kAnimalFieldBreeder),
              Find(Contacts(), kContactFieldSurname, "Newman"));
    CString close;
    m_dlg->GetDlgItemText(IDCANCEL, close);
    EXPECT_STREQ(close, "&Close");

    // The same source again: every record matches, nothing changes, and the run says so
    // instead of calling the source empty.
    boxes.clear();
    m_doc->SetModifiedFlag(FALSE);
    Run(Family());
    EXPECT_EQ(m_dlg->m_nLastRunResult, 0);
    EXPECT_EQ(m_dlg->m_nRunAdded, 0);
    EXPECT_EQ(m_dlg->m_nRunUpdated, 0);
    EXPECT_EQ(Count(Animals()), 3);
    EXPECT_EQ(Count(Contacts()), 1);
    EXPECT_TRUE(Shown("matched a record that is already in the database"));
    EXPECT_FALSE(ListsHeldBehind("matched a record that is already in the database"));
    EXPECT_FALSE(Shown("appears to be empty"));
    EXPECT_FALSE(m_doc->IsModified());
}

// Cancel half way: nothing of the run is kept, and the user is told.
TEST_F(ImportRun, ACancelledRunLeavesTheDatabaseAsItWas)
{
    const LONG old = AddAnimal("Ada", [](CRecord& r) { r.SetTextField(kColour, "blue"); });
    m_doc->SetModifiedFlag(FALSE);
    std::vector<TestRecord> records = Family();
    records.push_back({{0, kAnimalFieldName, "Ada"}, {0, kColour, "red"}});
    records.push_back({{0, kAnimalFieldName, "Mira"}});
    Run(records, TRUE, kRegAnimals, [](CTestReaderDlg& d) { d.m_nCancelAt = 4; });
    EXPECT_EQ(m_dlg->m_nLastRunResult, 0);
    EXPECT_TRUE(Shown("nothing has been imported"));
    // The lists behind the message show the database as it is again, not empty rows.
    EXPECT_FALSE(ListsHeldBehind("nothing has been imported"));
    EXPECT_EQ(Count(Animals()), 1);
    EXPECT_EQ(Count(Contacts()), 0);
    EXPECT_EQ(Text(Animals(), old, kColour), "blue");
    EXPECT_FALSE(m_doc->IsModified());
    // The dialog stays open for another run.
    EXPECT_TRUE(m_dlg->GetSafeHwnd() != nullptr);
    EXPECT_TRUE(m_dlg->IsWindowEnabled());
}

// A run cancelled near its end, then the same source again into the same open database:
// the second run's animals take the rolled-back animals' numbers. What the first run noted
// of its parent links (the animals its records pointed at) goes with it, so none of the
// second run's animals is taken for one that a stored record points at: each is kept
// without a walk up through its whole ancestry (for every animal of a large import, the
// square of its size). The second run is kept whole, and its notes end with its commit.
TEST_F(ImportRun, AnImportAfterACancelledOneKeepsNoNotesOfTheCancelledOne)
{
    // Eight generations, each animal the child of the two before it.
    static const char* const kNames[] = {"Gen 0", "Gen 1", "Gen 2", "Gen 3", "Gen 4", "Gen 5", "Gen 6", "Gen 7"};
    std::vector<TestRecord> records;
    for (int i = 0; i < 8; ++i) {
        TestRecord r{{0, kAnimalFieldName, kNames[i]}};
        if (i >= 2) {
            r.push_back({kAnimalFieldFather, kAnimalFieldName, kNames[i - 1]});
            r.push_back({kAnimalFieldMother, kAnimalFieldName, kNames[i - 2]});
        }
        records.push_back(r);
    }
    const LONG none = CRecordBitset::kNumberCount;

    // Cancel is pressed while the last record is being read.
    Run(records, TRUE, kRegAnimals, [](CTestReaderDlg& d) { d.m_nCancelAt = 7; });
    EXPECT_EQ(m_dlg->m_nLastRunResult, 0);
    EXPECT_TRUE(Shown("nothing has been imported"));
    EXPECT_EQ(Count(Animals()), 0);
    EXPECT_EQ(Animals().m_ownLinkTargets.FindNext(0), none) << "a mark of the cancelled run was left";

    m_dlg->DestroyWindow();
    boxes.clear();
    Run(records);
    EXPECT_EQ(m_dlg->m_nLastRunResult, 1);
    EXPECT_EQ(Count(Animals()), 8);
    for (int i = 2; i < 8; ++i) {
        const LONG n = Find(Animals(), kAnimalFieldName, kNames[i]);
        ASSERT_NE(n, N) << kNames[i];
        EXPECT_EQ(Link(Animals(), n, kAnimalFieldFather), Find(Animals(), kAnimalFieldName, kNames[i - 1]))
            << kNames[i];
        EXPECT_EQ(Link(Animals(), n, kAnimalFieldMother), Find(Animals(), kAnimalFieldName, kNames[i - 2]))
            << kNames[i];
    }
    EXPECT_EQ(Animals().m_ownLinkTargets.FindNext(0), none) << "a mark of the kept run was left";
}

TEST_F(ImportRun, AReaderThatFailsRollsTheRunBack)
{
    Run(Family(), TRUE, kRegAnimals, [](CTestReaderDlg& d) { d.m_nFailAt = 2; });
    EXPECT_EQ(m_dlg->m_nLastRunResult, 0);
    EXPECT_TRUE(Shown("nothing has been imported"));
    EXPECT_EQ(Count(Animals()), 0);
    EXPECT_EQ(Count(Contacts()), 0);
}

TEST_F(ImportRun, ASourceThatDoesNotOpenIsReported)
{
    Run(Family(), TRUE, kRegAnimals, [](CTestReaderDlg& d) { d.m_strOpenError = "The file is damaged."; });
    EXPECT_TRUE(Shown("The file is damaged."));
    EXPECT_FALSE(ListsHeldBehind("The file is damaged."));
    EXPECT_EQ(m_dlg->m_nClosed, 0);
    EXPECT_EQ(Count(Animals()), 0);
}

TEST_F(ImportRun, AnEmptySourceIsReportedAndClosedTwice)
{
    Run({});
    EXPECT_TRUE(Shown("The imported data appears to be empty or is not in the expected format."));
    EXPECT_EQ(m_dlg->m_nClosed, 2);
    EXPECT_EQ(m_dlg->m_nLastRunResult, 0);
    CString close;
    m_dlg->GetDlgItemText(IDCANCEL, close);
    EXPECT_STREQ(close, "&Close");
}

// Tagging inserted records only: the new records are tagged, the updated one is not; the
// tags already there are offered for clearing first (answered No: kept).
TEST_F(ImportRun, TaggingOfInsertedRecords)
{
    const LONG ada = AddAnimal("Ada");
    const LONG eva = AddAnimal("Eva");
    Animals().SetTagged(eva, TRUE);
    boxAnswers.push_back(IDNO);
    Run({{{0, kAnimalFieldName, "Ada"}, {0, kColour, "red"}}, {{0, kAnimalFieldName, "Mira"}}}, TRUE, kRegAnimals,
        [](CTestReaderDlg& d) { d.m_options.m_bTagInserted = 1; });
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes[0].find("There are already tagged records(1) in the database."), std::string::npos);
    EXPECT_EQ(m_dlg->m_nLastRunResult, 1);
    EXPECT_TRUE(Animals().m_tagged.IsSet(Find(Animals(), kAnimalFieldName, "Mira")));
    EXPECT_FALSE(Animals().m_tagged.IsSet(ada));
    EXPECT_TRUE(Animals().m_tagged.IsSet(eva));
    EXPECT_EQ(Text(Animals(), ada, kColour), "red");
}

TEST_F(ImportRun, NoTagQuestionWithoutTaggedRecords)
{
    Run({{{0, kAnimalFieldName, "Mira"}}}, TRUE, kRegAnimals,
        [](CTestReaderDlg& d) { d.m_options.m_bTagUpdated = 1; });
    EXPECT_FALSE(Shown("There are already tagged records"));
    EXPECT_EQ(m_dlg->m_nLastRunResult, 1);
    // Only updated records were to be tagged: the added one is not.
    EXPECT_FALSE(Animals().m_tagged.IsSet(Find(Animals(), kAnimalFieldName, "Mira")));
}

TEST_F(ImportRun, TheIndexWaitTextGoesByTheRecordsWritten)
{
    EXPECT_STREQ(CImportDlg::GetIndexWaitText(250), "");
    EXPECT_STREQ(CImportDlg::GetIndexWaitText(251), "This step may take a few seconds.");
    EXPECT_STREQ(CImportDlg::GetIndexWaitText(2000), "This step may take a few seconds.");
    EXPECT_STREQ(CImportDlg::GetIndexWaitText(2001),
                 "As you have imported a lot of data, this step may take a few minutes. Please be patient.");
    EXPECT_STREQ(CImportDlg::GetIndexWaitText(20001), "As you have imported a very large amount of data, this "
                                                      "step may take many minutes. Please be patient.");
}

// 250 new records: only the wait cursor while the indexes are built; 251: the text.
TEST_F(ImportRun, TheIndexWaitDisplayFrom251Records)
{
    for (int count : {250, 251}) {
        SCOPED_TRACE(count);
        m_doc = std::make_unique<CImportTestDoc>();
        std::deque<std::string> names;
        std::vector<TestRecord> records;
        for (int i = 0; i < count; ++i)
            records.push_back({{0, kAnimalFieldName, names.emplace_back("V" + std::to_string(i)).c_str()}});
        Run(records);
        EXPECT_EQ(m_dlg->m_nRunAdded, count);
        const CString shown = m_dlg->m_runProgressShown.GetSize() ? m_dlg->m_runProgressShown[0] : CString();
        EXPECT_STREQ(shown, count == 250 ? "Building record indexes|"
                                         : "Building record indexes|This step may take a few seconds.");
        m_dlg.reset();
    }
}

// More than 500 pending links show the "Linking" window while they are resolved.
TEST_F(ImportRun, TheLinkingWindowFrom501PendingLinks)
{
    for (int count : {500, 501}) {
        SCOPED_TRACE(count);
        m_doc = std::make_unique<CImportTestDoc>();
        std::deque<std::string> names;
        std::vector<TestRecord> records;
        // Each record names a father not yet there: one pending link each.
        for (int i = 0; i < count; ++i)
            records.push_back({{0, kAnimalFieldName, names.emplace_back("C" + std::to_string(i)).c_str()},
                               {kAnimalFieldFather, kAnimalFieldName, names.emplace_back("F" + std::to_string(i)).c_str()}});
        Run(records);
        bool linking = false;
        for (int i = 0; i < m_dlg->m_runProgressShown.GetSize(); ++i)
            linking |= m_dlg->m_runProgressShown[i] == "Linking|Please wait";
        EXPECT_EQ(linking, count == 501);
        EXPECT_EQ(Count(Animals()), 2 * count);
        m_dlg.reset();
    }
}

// The waiting windows of the run ("Linking", the index waits) show the program's progress
// picture behind their text; an empty text shows only the wait cursor.
TEST_F(ImportRun, TheWaitingWindowsShowTheProgressPicture)
{
    static int drawn = 0;
    class CCountingPicture : public CBackgroundPicture {
    public:
        CSize GetSize(int, int) override { return CSize(300, 300); }
        void DrawTiled(CDC*, const CRect&, const CRect&, CSize, int, int, BOOL) override { ++drawn; }
    };
    SetProgressPictureSource([]() -> std::unique_ptr<CBackgroundPicture> { return std::make_unique<CCountingPicture>(); });
    m_dlg = std::make_unique<CTestReaderDlg>(m_doc.get(), kRegAnimals);
    ASSERT_TRUE(m_dlg->Open());
    m_dlg->ShowRunProgress("Linking", "Please wait", m_dlg.get());
    auto* window = dynamic_cast<CPictureProgressWnd*>(m_dlg->GetRunProgress());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->HasPicture());
    EXPECT_STREQ(window->m_strText, "Linking...\n\nPlease wait");
    EXPECT_TRUE(window->IsWindowVisible());
    // The owner waits while the window is up.
    EXPECT_FALSE(m_dlg->IsWindowEnabled());
    drawn = 0;
    {
        CClientDC dc(window);
        EXPECT_TRUE(window->OnEraseBkgnd(&dc));
    }
    EXPECT_EQ(drawn, 1);
    m_dlg->EndRunProgress();
    EXPECT_EQ(m_dlg->GetRunProgress(), nullptr);
    EXPECT_TRUE(m_dlg->IsWindowEnabled());
    m_dlg->ShowRunProgress("Building record indexes", "", m_dlg.get());
    EXPECT_EQ(m_dlg->GetRunProgress(), nullptr);
    m_dlg->EndRunProgress();
    SetProgressPictureSource(nullptr);
}

} // namespace
} // namespace importtest
