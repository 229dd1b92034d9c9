// Power Find as the record list runs it: the dialog opens on the register's kept criteria,
// Find keeps the dialog's criteria (the document marked modified only when they changed)
// and the active index is searched from the top or after the current record, without
// wrapping; a search that finds nothing beeps; Cancel changes and searches nothing.
#include "core/files/text_files.h"
#include "database/search/power_find.h"
#include "database/search/record_search.h"
#include "database/indexes/selection_criteria_editor.h"
#include "store/indexes/record_index.h"
#include "store/records/record.h"
#include "store/roles/field_match_dialogs.h"
#include "tests/database/criteria_helpers.h"
#include "tests/database/editor_driver.h"

#include <filesystem>

using namespace editordriver;
using editortype::kIntA;
using editortype::kTextName;
using vl::testing::Click;

namespace {

namespace fs = std::filesystem;

int g_beeps = 0;
void CountBeep(UINT)
{
    ++g_beeps;
}

// The integer kind's Field Match dialog: "equal to" the value, then OK.
std::function<void(CDialog*)> WeightEqualTo(const char* value)
{
    return [=](CDialog* d) {
        vl::testing::SetText(d, 39799, value);
        Click(d, IDOK);
    };
}

class PowerFindTest : public EditorTest {
protected:
    void SetUp() override
    {
        const fs::path base = fs::path(std::getenv("VELLORY_TEST_TMP")) / "power_find";
        fs::create_directories(base);
        setenv("TEMP", base.string().c_str(), 1);
        GetTempFilesFolder();
        EditorTest::SetUp();
        m_reg.m_nHighWater = 100000;
        m_previousBeep = VlSetMessageBeepHook(CountBeep);
        g_beeps = 0;
        // Weights 0..6 over and over; the index lists the records by name, so the weights
        // come in another order than the record numbers.
        for (int i = 0; i < 28; ++i) {
            CRecord* r = m_reg.AddNewRecord();
            r->SetInt(kIntA, i % 7);
            char name[8] = {char('a' + (i * 11) % 26), char('a' + i % 26), 0};
            r->SetTextField(kTextName, name);
        }
        m_reg.AddIndex(std::make_unique<CRecordIndex>("", "All", &m_reg,
                                                      testcriteria::OrderOf({testcriteria::TextKey(kTextName)}),
                                                      testcriteria::Every(), FALSE, TRUE, 35),
                       0);
        m_index = m_reg.FindIndex("");
        ASSERT_NE(m_index, nullptr);
        ASSERT_EQ(m_index->GetCount(), 28);
        m_doc.SetModifiedFlag(FALSE);
    }
    void TearDown() override
    {
        VlSetMessageBeepHook(m_previousBeep);
        EditorTest::TearDown();
        FreeTempFileTable();
        unsetenv("TEMP");
    }
    // The first position from `start` whose record weighs `weight`, by a scan; -1 for none.
    LONG Scan(LONG start, LONG weight)
    {
        for (LONG p = start; p < m_index->GetCount(); ++p)
            if (m_reg.GetRecord(LONG(m_index->GetAt(p)))->GetIntOr(kIntA, -1) == weight)
                return p;
        return -1;
    }
    LONG RecordAt(LONG position) { return LONG(m_index->GetAt(position)); }
    CSelectionCriteria& Kept() { return CRegisterSearches::Of(m_reg).m_lastSearchCriteria; }

    CRecordIndex* m_index = nullptr;
    VlMessageBeepHook m_previousBeep = nullptr;
};

TEST_F(PowerFindTest, FindKeepsTheCriteriaAndStopsAtTheNextRecordAScanFinds)
{
    VlDialogScript script;
    std::string caption, findText;
    int startAtTopShown = -1;
    script.OnDialog([&](CDialog* d) {
        CString text;
        d->GetWindowText(text);
        caption = text.GetString();
        findText = vl::testing::GetText(d, IDOK).GetString();
        startAtTopShown = d->IsDlgButtonChecked(IDC_POWER_FIND_START_AT_TOP);
        Pick(d, static_cast<CPowerFindDlg*>(d)->m_editor.m_chooser.m_lstAvailable, "Weight");
        Click(d, IDC_CRITERIA_ADD);
        MaybeGrab(d, "power_find");
        Click(d, IDOK);
    });
    script.OnDialog(WeightEqualTo("3"));
    const LONG current = RecordAt(5);
    BOOL startAtTop = FALSE;
    const LONG found = RunPowerFind(m_reg, *m_index, current, nullptr, &startAtTop);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(caption, "Power Find");
    EXPECT_EQ(findText, "Find");
    EXPECT_EQ(startAtTopShown, 0);
    ASSERT_GE(Scan(6, 3), 0);
    EXPECT_EQ(found, Scan(6, 3));
    EXPECT_EQ(g_beeps, 0);
    // The register keeps the new criteria (restrictive, as the kept ones were) and the
    // document knows it changed.
    ASSERT_EQ(Kept().GetConditionCount(), 1);
    EXPECT_EQ(Kept().GetCondition(0)->m_nFieldId, kIntA);
    EXPECT_EQ(Kept().m_nMode, CSelectionCriteria::kRestrictive);
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(PowerFindTest, TheSameCriteriaAgainSearchOnWithoutMarkingTheDocument)
{
    Kept() = testcriteria::CriteriaOf(CSelectionCriteria::kRestrictive,
                                      {testcriteria::IntCondition(kIntA, OperatorEqual, 2)});
    std::vector<LONG> found;
    LONG current = RecordAt(0);
    for (;;) {
        VlDialogScript script;
        std::vector<std::string> shown;
        script.OnDialog([&](CDialog* d) {
            shown = Texts(static_cast<CPowerFindDlg*>(d)->m_editor.m_chooser.m_lstChosen);
            Click(d, IDOK);
        });
        const LONG at = RunPowerFind(m_reg, *m_index, current, nullptr);
        EXPECT_EQ(shown, (std::vector<std::string>{"Weight, equal to 2"})) << "the kept criteria";
        if (at < 0) {
            EXPECT_EQ(at, CRecordIndex::kNotFound);
            break;
        }
        found.push_back(at);
        current = RecordAt(at);
    }
    // Every record of weight 2 after the first position, in index order, then a beep at the end.
    std::vector<LONG> expected;
    for (LONG p = Scan(1, 2); p >= 0; p = Scan(p + 1, 2))
        expected.push_back(p);
    EXPECT_EQ(found, expected);
    EXPECT_EQ(g_beeps, 1);
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(PowerFindTest, StartAtTopSearchesFromTheFirstPositionAndIsReturned)
{
    Kept() = testcriteria::CriteriaOf(CSelectionCriteria::kRestrictive,
                                      {testcriteria::IntCondition(kIntA, OperatorEqual, 4)});
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        Click(d, IDC_POWER_FIND_START_AT_TOP);
        Click(d, IDOK);
    });
    BOOL startAtTop = FALSE;
    // From the last record: without "Start at top" nothing would be left to search.
    const LONG found = RunPowerFind(m_reg, *m_index, RecordAt(27), nullptr, &startAtTop);
    EXPECT_EQ(found, Scan(0, 4));
    EXPECT_TRUE(startAtTop);
    EXPECT_EQ(g_beeps, 0);
}

TEST_F(PowerFindTest, OnTheLastRecordWithoutStartAtTopNothingIsFoundAndItBeeps)
{
    Kept() = testcriteria::CriteriaOf(CSelectionCriteria::kRelaxed,
                                      {testcriteria::ModeCondition(kIntA, kModeAnyValue, false)});
    // The check box starts as the caller says; the user clears it.
    BOOL startAtTop = TRUE;
    VlDialogScript script;
    int checked = -1;
    script.OnDialog([&](CDialog* d) {
        checked = d->IsDlgButtonChecked(IDC_POWER_FIND_START_AT_TOP);
        Click(d, IDC_POWER_FIND_START_AT_TOP);
        Click(d, IDOK);
    });
    EXPECT_EQ(RunPowerFind(m_reg, *m_index, RecordAt(27), nullptr, &startAtTop), CRecordIndex::kNotFound);
    EXPECT_EQ(checked, 1);
    EXPECT_FALSE(startAtTop);
    EXPECT_EQ(g_beeps, 1);
}

TEST_F(PowerFindTest, CancelKeepsTheCriteriaAndSearchesNothing)
{
    Kept() = testcriteria::CriteriaOf(CSelectionCriteria::kRestrictive,
                                      {testcriteria::IntCondition(kIntA, OperatorEqual, 2)});
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CPowerFindDlg* dlg = static_cast<CPowerFindDlg*>(d);
        Pick(d, dlg->m_editor.m_chooser.m_lstChosen, "Weight, equal to 2");
        Click(d, IDC_CRITERIA_REMOVE);
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(RunPowerFind(m_reg, *m_index, RecordAt(0), nullptr), kPowerFindCancelled);
    EXPECT_EQ(Kept().GetConditionCount(), 1);
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(g_beeps, 0);
}

TEST_F(PowerFindTest, FindWithoutConditionsIsRefused)
{
    VlDialogScript script;
    CBoxDriver boxes;
    script.OnDialog([&](CDialog* d) {
        Click(d, IDOK);
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(RunPowerFind(m_reg, *m_index, RecordAt(0), nullptr), kPowerFindCancelled);
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].text, "You must set up at least one match condition. ");
}

} // namespace
