// The import engine: the import record, the commands of the Importing window, the counts
// and the summary, the Add All and Add Range loops.
#include "tests/exchange/import/import_fixture.h"

#include "exchange/import/import_clash_dlg.h"
#include "exchange/import/import_ids.h"
#include "platform/testing/testing.h"
#include "store/kinds/flag/flag_edit_dlg.h"

#include <algorithm>

namespace importtest {
namespace {

class ImportingEngine : public ImportTest {
protected:
    std::vector<TestRecord> Named(int count)
    {
        std::vector<TestRecord> records;
        for (int i = 1; i <= count; ++i)
            records.push_back({{0, kAnimalFieldName, m_names.emplace_back("Vivezud " + std::to_string(i)).c_str()}});
        return records;
    }

    std::deque<std::string> m_names;
};

TEST_F(ImportingEngine, TheRecordTypesIdentifyRecordsByTheirUniqueFields)
{
    const CFieldIdList& animal = GetAnimalFieldTable().m_uniqueFields;
    ASSERT_EQ(animal.GetCount(), 1);
    EXPECT_EQ(animal.GetAt(0), kAnimalFieldName);
    const CFieldIdList& contact = GetContactFieldTable().m_uniqueFields;
    ASSERT_EQ(contact.GetCount(), 3);
    EXPECT_EQ(contact.GetAt(0), kContactFieldSurname);
    EXPECT_EQ(contact.GetAt(1), kContactFieldForenames);
    EXPECT_EQ(contact.GetAt(2), kContactFieldTitle);
    EXPECT_NE(Animals().GetIndex("d-uniq"), nullptr);
    EXPECT_NE(Contacts().GetIndex("d-uniq"), nullptr);
}

// Records 1 to 4 are read past, 5 to 7 imported, and reading record 8 ends the pass.
TEST_F(ImportingEngine, AddRangeFiveToSevenOfTenImportsThree)
{
    StartPass(kRegAnimals, Named(10));
    m_engine->m_nRangeStart = 5;
    m_engine->m_nRangeEnd = 7;
    m_engine->RunAddAll();
    EXPECT_EQ(m_engine->m_nLastProcessed, 3);
    EXPECT_TRUE(m_engine->m_bCompleted);
    EXPECT_TRUE(m_engine->m_bClosed);
    EXPECT_EQ(m_engine->GetAddedCount(), 3);
    EXPECT_EQ(m_dlg->m_nNext, 8u);
    EndPass();
    EXPECT_EQ(Count(Animals()), 3);
    for (const char* name : {"Vivezud 5", "Vivezud 6", "Vivezud 7"})
        EXPECT_NE(Find(Animals(), kAnimalFieldName, name), N) << name;
    EXPECT_EQ(Find(Animals(), kAnimalFieldName, "Vivezud 4"), N);
    EXPECT_EQ(Find(Animals(), kAnimalFieldName, "Vivezud 8"), N);
}

// Add All of 700 animals, each from the eleventh on naming the animal seven before it as its
// father and a breeder by surname: the new animals go back to their packed form as the
// loop goes (with the register's marks at 100 and 50 unpacked records, it keeps no more
// than the high-water mark, with the clusters it works in), and after the commit each has
// its name, its father and its breeder; a rollback of the same run leaves nothing.
TEST_F(ImportingEngine, AddAllKeepsTheNewRecordsPackedAsItGoes)
{
    Animals().m_nHighWater = 100;
    Animals().m_nLowWater = 50;
    auto records = [this] {
        std::vector<TestRecord> r = Named(700);
        for (int i = 11; i <= 700; ++i) {
            r[std::size_t(i - 1)].push_back({kAnimalFieldFather, kAnimalFieldName,
                                             m_names.emplace_back("Vivezud " + std::to_string(i - 7)).c_str()});
            r[std::size_t(i - 1)].push_back({kAnimalFieldBreeder, kContactFieldSurname, i % 2 ? "Oak" : "Ash"});
        }
        return r;
    };
    for (const BOOL commit : {FALSE, TRUE}) {
        StartPass(kRegAnimals, records(), TRUE);
        m_engine->RunAddAll();
        EXPECT_EQ(m_engine->m_nLastProcessed, 700);
        EXPECT_LE(Animals().m_nUnpacked, 200) << "unpacked before the commit";
        EndPass(commit);
        EXPECT_EQ(Count(Animals()), commit ? 700 : 0);
        EXPECT_EQ(Count(Contacts()), commit ? 2 : 0);
    }
    std::vector<LONG> byNumber(701, N);
    for (LONG n = Animals().m_allocated.FindNext(0); n < CRecordBitset::kNumberCount;
         n = Animals().m_allocated.FindNext(n + 1))
        byNumber[std::size_t(std::stoi(Text(Animals(), n, kAnimalFieldName).substr(8)))] = n;
    const LONG oak = Find(Contacts(), kContactFieldSurname, "Oak");
    const LONG ash = Find(Contacts(), kContactFieldSurname, "Ash");
    ASSERT_NE(oak, N);
    ASSERT_NE(ash, N);
    for (int i = 1; i <= 700; ++i) {
        const LONG n = byNumber[std::size_t(i)];
        ASSERT_NE(n, N) << i;
        EXPECT_EQ(Link(Animals(), n, kAnimalFieldFather), i > 10 ? byNumber[std::size_t(i - 7)] : N) << i;
        EXPECT_EQ(Link(Animals(), n, kAnimalFieldBreeder), i <= 10 ? N : i % 2 ? oak : ash) << i;
    }
    // The back-references, worked by hand: "Vivezud 4" is the father of "Vivezud 11" alone;
    // "Oak" is the breeder of the odd animals from 11 to 699, 345 of them.
    EXPECT_EQ(Animals().GetRecord(byNumber[4])->m_nBackRefs, 1u);
    EXPECT_EQ(Contacts().GetRecord(oak)->m_nBackRefs, 345u);
}

TEST_F(ImportingEngine, AddRangeFromThreeToTheEnd)
{
    StartPass(kRegAnimals, Named(6));
    m_engine->m_nRangeStart = 3;
    m_engine->m_nRangeEnd = 0;
    m_engine->RunAddAll();
    EXPECT_EQ(m_engine->m_nLastProcessed, 4);
    EXPECT_TRUE(m_engine->m_bCompleted);
    EndPass();
    EXPECT_EQ(Count(Animals()), 4);
}

TEST_F(ImportingEngine, TheSummarySaysHowManyRecordsWereProcessed)
{
    EXPECT_STREQ(CImportingDlg::FormatSummary(1), "1 import record processed");
    EXPECT_STREQ(CImportingDlg::FormatSummary(0), "0 import records processed");
    EXPECT_STREQ(CImportingDlg::FormatSummary(3), "3 import records processed");
    // The summary is the information box of its prompt after the loop.
    StartPass(kRegAnimals, Named(1));
    m_dlg->m_bShowSummary = 1;
    m_engine->OnAddAll();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().rfind("1 import record processed", 0), 0u) << boxes.back();
    EndPass();
}

TEST_F(ImportingEngine, TheLargeImportAdviceScalesWithMemory)
{
    EXPECT_EQ(CImportingDlg::GetLargeImportCount(127), 10000);
    EXPECT_EQ(CImportingDlg::GetLargeImportCount(128), 50000);
    EXPECT_EQ(CImportingDlg::GetLargeImportCount(300), 100000);
    EXPECT_EQ(CImportingDlg::GetLargeImportCount(512), 250000);
    // Answered No: nothing is imported and the record stays.
    StartPass(kRegAnimals, Named(2));
    m_dlg->m_bWarnAddAll = 1;
    boxAnswers.push_back(IDNO);
    m_engine->OnAddAll();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("chunks of"), std::string::npos);
    EXPECT_EQ(m_engine->GetAddedCount(), 0);
    EXPECT_FALSE(m_engine->m_bClosed);
    EXPECT_EQ(m_engine->m_values.GetSize(), 1);
    EndPass();
}

// The counts line: per record type in register order, updated before added; a type whose
// counts are 0 adds nothing.
TEST_F(ImportingEngine, TheCountsLine)
{
    StartPass(kRegAnimals, Named(1));
    EXPECT_STREQ(m_engine->FormatCounts(), "");
    m_engine->CountUpdated(kRegAnimals);
    m_engine->CountAdded(kRegContacts);
    m_engine->CountAdded(kRegContacts);
    const CString contacts = ExpandedTerms(GetContactFieldTable().m_strPlural);
    const CString animal = ExpandedTerms(GetAnimalFieldTable().m_strSingular);
    EXPECT_STREQ(m_engine->FormatCounts(), "2 " + contacts + " added, 1 " + animal + " updated");
    m_engine->CountAdded(kRegAnimals);
    EXPECT_STREQ(m_engine->FormatCounts(),
                 "2 " + contacts + " added, 1 " + animal + " updated, 1 " + animal + " added");
    EXPECT_EQ(m_engine->GetUpdatedCount(), 1);
    EXPECT_EQ(m_engine->GetAddedCount(), 3);
    EXPECT_TRUE(m_engine->HasChanges());
    CString shown;
    m_engine->GetDlgItemText(IDC_IMPORTING_COUNTS, shown);
    EXPECT_STREQ(shown, m_engine->FormatCounts());
    EndPass(FALSE);
}

// Two values of one field for different links are both kept; a second value of the same
// field and link replaces the first.
TEST_F(ImportingEngine, TheImportRecordKeepsOneValuePerFieldAndLink)
{
    StartPass(kRegAnimals,
              {{{0, kAnimalFieldName, "Zara"},
                {kAnimalFieldFather, kAnimalFieldName, "Bruno"},
                {0, kAnimalFieldName, "Zarah"}}});
    ASSERT_EQ(m_engine->m_values.GetSize(), 2);
    EXPECT_STREQ(static_cast<CTextFieldValue*>(m_engine->m_values.GetValue(0))->m_strText, "Zarah");
    EXPECT_EQ(m_engine->m_linkIds[0], 0);
    EXPECT_EQ(m_engine->m_linkIds[1], kAnimalFieldFather);
    // The window shows one line per value: the father's line names the link and the field.
    CListBox* list = static_cast<CListBox*>(m_engine->GetDlgItem(IDC_IMPORTING_IMPORT_LIST));
    ASSERT_EQ(list->GetCount(), 2);
    CString line;
    bool fatherLine = false;
    for (int i = 0; i < 2; ++i) {
        list->GetText(i, line);
        if (line.Find("Bruno") >= 0) {
            fatherLine = true;
            EXPECT_EQ(line,
                      Animals().GetFieldName(kAnimalFieldFather) + ", " + Animals().GetFieldName(kAnimalFieldName) +
                          ":\tBruno");
        }
    }
    EXPECT_TRUE(fatherLine);
    CString number;
    m_engine->GetDlgItemText(IDC_IMPORTING_RECORD_NUMBER, number);
    EXPECT_STREQ(number, "Record Number 1");
    EndPass(FALSE);
}

TEST_F(ImportingEngine, RemovingAccentsFoldsTheImportedTexts)
{
    m_names.emplace_back("Z\xE9ph\xEFne S\xF8ren");
    std::vector<TestRecord> records = {{{0, kAnimalFieldName, m_names.back().c_str()}}};
    m_dlg = std::make_unique<CTestReaderDlg>(m_doc.get(), kRegAnimals);
    m_dlg->m_options.m_bRemoveAccents = 1;
    ASSERT_TRUE(m_dlg->Open());
    m_dlg->m_records = records;
    m_doc->BeginChanges(1);
    m_engine = std::make_unique<CImportingDlg>(m_dlg.get());
    int failed = 0;
    ASSERT_TRUE(m_dlg->ReadNextRecord(&failed));
    EXPECT_STREQ(static_cast<CTextFieldValue*>(m_engine->m_values.GetValue(0))->m_strText, "Zephine Soren");
    EndPass(FALSE);
}

// Skip passes over the record; Skip All ends the pass as completed with what was imported.
// A text of ten megabytes (a damaged or hostile file's field) is cut to what the field
// holds before the Importing window shows it, the user is told once, and the window shows
// and paints the record at once; the record is kept with the text as cut.
TEST_F(ImportingEngine, ATextTooLongForItsFieldIsCutBeforeItIsShown)
{
    std::string huge(10 << 20, 'x');
    for (std::size_t i = 5; i < huge.size(); i += 6)
        huge[i] = ' ';
    StartPass(kRegAnimals, {{{0, kAnimalFieldName, "Zara"}, {0, kColour, huge.c_str()}}});
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
    ASSERT_TRUE(VlGrabWindowPixels(m_engine.get(), width, height, pixels));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("import record 1 is 10485760 characters long, more than the field holds: only its "
                            "first 32767 characters are imported."),
              std::string::npos)
        << boxes[0];
    // The line of the text in the import list: its label and the text as cut.
    int longest = 0;
    for (int i = 0; i < m_engine->m_importList.GetCount(); ++i) {
        CString line;
        m_engine->m_importList.GetText(i, line);
        longest = std::max(longest, line.GetLength());
    }
    EXPECT_GT(longest, 32767);
    EXPECT_LT(longest, 32767 + 40);
    m_engine->OnAdd();
    EndPass();
    const LONG zara = Find(Animals(), kAnimalFieldName, "Zara");
    ASSERT_NE(zara, N);
    EXPECT_EQ(Text(Animals(), zara, kColour), huge.substr(0, 32767));
}

// The limits at their edges: a name is kept as words, which hold 32766 characters; a tattoo
// is kept plainly, up to the editors' 32767. A text at its field's limit stays whole and
// nobody is told; one character more is cut to the limit and the user is told.
TEST_F(ImportingEngine, ATextIsCutAtItsOwnFieldsLimit)
{
    const struct {
        int field;
        int length;
        int kept;
        bool told;
    } cases[] = {
        {kAnimalFieldName, 32766, 32766, false},
        {kAnimalFieldName, 32767, 32766, true},
        {kColour, 32767, 32767, false},
        {kColour, 32768, 32767, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " " + std::to_string(c.length));
        boxes.clear();
        const std::string text(std::size_t(c.length), 'k');
        StartPass(kRegAnimals, {{{0, c.field, text.c_str()}}});
        ASSERT_EQ(m_engine->m_values.GetSize(), 1);
        EXPECT_EQ(static_cast<CTextFieldValue*>(m_engine->m_values.GetValue(0))->m_strText.GetLength(), c.kept);
        ASSERT_EQ(boxes.size(), c.told ? 1u : 0u);
        if (c.told) {
            const std::string told = "is " + std::to_string(c.length) +
                " characters long, more than the field holds: only its first " + std::to_string(c.kept) +
                " characters are imported.";
            EXPECT_NE(boxes[0].find(told), std::string::npos) << boxes[0];
        }
        EndPass(FALSE);
    }
}

// Edit Field on a flag of the record being imported: the field's words are offered with the
// imported value chosen; the choice made is shown in the list and is what the record gets.
TEST_F(ImportingEngine, EditFieldChangesAnImportedFlag)
{
    StartPass(kRegAnimals, {{{0, kAnimalFieldName, "Zara"}, {0, kAnimalFieldSex, "y"}}});
    int row = -1;
    for (int i = 0; i < m_engine->m_importList.GetCount(); ++i) {
        const auto* value = static_cast<const CFieldValue*>(m_engine->m_importList.GetItemDataPtr(i));
        if (value && value->m_nFieldId == kAnimalFieldSex)
            row = i;
    }
    ASSERT_GE(row, 0);
    m_engine->m_importList.SetCurSel(row);
    std::vector<CString> words;
    bool maleChosen = false;
    dialogSteps.push_back([&](CDialog* d) {
        for (int id = IDC_FLAG_EDIT_FIRST; id < IDC_FLAG_EDIT_FIRST + 3; ++id) {
            CString text;
            d->GetDlgItemText(id, text);
            words.push_back(text);
        }
        maleChosen = d->IsDlgButtonChecked(IDC_FLAG_EDIT_FIRST + 1) == BST_CHECKED;
        d->CheckRadioButton(IDC_FLAG_EDIT_FIRST, IDC_FLAG_EDIT_FIRST + 2, IDC_FLAG_EDIT_FIRST);
        d->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    m_engine->SendMessage(WM_COMMAND, MAKEWPARAM(ID_IMPORTING_EDIT_FIELD, BN_CLICKED), 0);
    ASSERT_EQ(words.size(), 3u) << "no Edit Field dialog";
    EXPECT_STREQ(words[0].GetString(), "Female");
    EXPECT_STREQ(words[1].GetString(), "Male");
    EXPECT_TRUE(maleChosen) << "the dialog opens on the imported value";
    CString line;
    m_engine->m_importList.GetText(row, line);
    EXPECT_STREQ(line.GetString(), "Sex:\tFemale");
    m_engine->OnAdd();
    EndPass();
    const LONG zara = Find(Animals(), kAnimalFieldName, "Zara");
    ASSERT_NE(zara, N);
    const CFieldValue* sex = Animals().GetRecord(zara)->PeekField(kAnimalFieldSex);
    ASSERT_NE(sex, nullptr);
    EXPECT_TRUE(sex->IsSet());
    EXPECT_EQ(sex->GetValueWord(), 0u);
}

TEST_F(ImportingEngine, SkipAndSkipAll)
{
    StartPass(kRegAnimals, Named(4));
    m_engine->OnAdd();
    m_engine->OnSkip();
    EXPECT_EQ(m_engine->m_nRecordNumber, 3);
    m_engine->OnAdd();
    EXPECT_EQ(m_engine->GetAddedCount(), 2);
    m_engine->OnSkipAll();
    EXPECT_TRUE(m_engine->m_bCompleted);
    EXPECT_FALSE(m_engine->m_bActive);
    EXPECT_FALSE(m_engine->IsCommandEnabled());
    EndPass();
    EXPECT_NE(Find(Animals(), kAnimalFieldName, "Vivezud 1"), N);
    EXPECT_EQ(Find(Animals(), kAnimalFieldName, "Vivezud 2"), N);
    EXPECT_NE(Find(Animals(), kAnimalFieldName, "Vivezud 3"), N);
    EXPECT_EQ(Find(Animals(), kAnimalFieldName, "Vivezud 4"), N);
}

// Cancel ends the pass without completing it.
TEST_F(ImportingEngine, CancelClosesThePassUncompleted)
{
    StartPass(kRegAnimals, Named(2));
    m_engine->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_TRUE(m_engine->m_bClosed);
    EXPECT_FALSE(m_engine->m_bCompleted);
    EndPass(FALSE);
}

// A reader that fails ends the pass as not completed.
TEST_F(ImportingEngine, AReaderFailureEndsThePassUncompleted)
{
    StartPass(kRegAnimals, Named(5));
    m_dlg->m_nFailAt = 2;
    m_engine->m_nRangeStart = m_engine->m_nRangeEnd = 0;
    m_engine->RunAddAll();
    EXPECT_TRUE(m_engine->m_bClosed);
    EXPECT_FALSE(m_engine->m_bCompleted);
    EXPECT_EQ(m_engine->m_nLastProcessed, 2);
    EndPass(FALSE);
}

} // namespace
} // namespace importtest
