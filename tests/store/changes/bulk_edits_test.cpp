/*
 * Drives the register's Find+Replace, Change Case and Transfer Field runs over a chosen list of
 * records and checks the count returned, the message texts and the field values left behind. Small
 * field tables and record classes built here supply the fields, and a message procedure logs what
 * would be shown and hands back queued answers. A test calls Make to fill the register, queues its
 * answers, runs a bulk edit and then reads columns back in scope order. A cancelled run returns -1
 * and must leave the values as they were before it.
 */
#include "core/files/text_files.h"
#include "store/fields/field_table.h"
#include "store/records/record.h"
#include "store/records/record_number_array.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "store/roles/field_replace.h"
#include "tests/store/support/unique_index.h"
#include "ui/messages/message_functions.h"
#include "ui/windows/picture_progress_wnd.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The three tables below share these ids, so a row of test data fits whichever table Make is
// given.
enum : int { kName = 20, kNotes = 21, kColour = 22, kCode = 23 };

// Declared ahead because the record constructors need the tables, while building a table needs
// RUNTIME_CLASS of its record class.
const CFieldTable& VivezudTable();
const CFieldTable& TagTable();

// DYNCREATE allows a record to be made from the class pointer that the table holds, without
// arguments, so the default constructor has to bind the field table itself.
class CVivezudRecord : public CRecord {
    DECLARE_DYNCREATE(CVivezudRecord)
public:
    CVivezudRecord() { m_pFieldTable = &VivezudTable(); }
};
IMPLEMENT_DYNCREATE(CVivezudRecord, CRecord)

class CTagRecord : public CRecord {
    DECLARE_DYNCREATE(CTagRecord)
public:
    CTagRecord() { m_pFieldTable = &TagTable(); }
};
IMPLEMENT_DYNCREATE(CTagRecord, CRecord)

CFieldTable* MakeTable(const CRuntimeClass* cls, BYTE typeByte, DWORD nameFlags, DWORD colourFlags, DWORD codeFlags)
{
    // Not freed here: the callers keep the pointer in a function static for the life of the
    // process, and records go on pointing at the table.
    auto* t = new CFieldTable;
    t->m_pRecordClass = cls;
    t->m_strTypeKey = "Vivezud";
    t->m_strSingular = "vivezud";
    t->m_strPlural = "vivezuds";
    t->m_byRecordType = typeByte;
    t->m_byCurrentLayout = 1;
    t->m_byFlagByteLimit = 1;
    // The caller's flags decide which fields are required or unique. The notes take none, so tests
    // can blank them without a question being asked.
    t->AddField(kName, FieldKindText, nameFlags);
    t->AddField(kNotes, FieldKindText);
    t->AddField(kColour, FieldKindText, colourFlags);
    t->AddField(kCode, FieldKindText, codeFlags);
    // The second line of a label is the wording that reaches the user: the question about a
    // required colour is expected to say "the Coat Colour field".
    t->AddFieldLabel(kName, "t_str_Name", "Name\nName\nNm\nName\n20");
    t->AddFieldLabel(kColour, "t_str_Colour", "Colour\nCoat Colour\nCl\nColour\n20");
    // Questions quote a record by this title, which is why they name 'Rex' or 'A150' and not a
    // record number.
    t->m_strTitleTemplate = "<Name>";
    t->Complete();
    return t;
}

// Vivezuds: the name required and unique, the colour required.
const CFieldTable& VivezudTable()
{
    // Built on the first call, so it does not depend on the order in which globals are
    // initialised. Later calls return the same table.
    static CFieldTable* table =
        MakeTable(RUNTIME_CLASS(CVivezudRecord), 0xE1, kFieldFlagRequired | kFieldFlagUnique, kFieldFlagRequired, 0);
    return *table;
}

// Tags: only the code is unique, and it may be empty.
const CFieldTable& TagTable()
{
    static CFieldTable* table = MakeTable(RUNTIME_CLASS(CTagRecord), 0xE2, 0, 0, kFieldFlagUnique);
    return *table;
}

// The constructor is only declared here. Its body needs NoteTable, and NoteTable needs this class
// for RUNTIME_CLASS.
class CNoteRecord : public CRecord {
    DECLARE_DYNCREATE(CNoteRecord)
public:
    CNoteRecord();
};
IMPLEMENT_DYNCREATE(CNoteRecord, CRecord)

// Notes: as tags, with the notes kept through a word store.
const CFieldTable& NoteTable()
{
    // The lambda runs once, on the first call. MakeTable cannot serve here because it has no step
    // for a tokenised field.
    static CFieldTable* table = [] {
        auto* t = new CFieldTable;
        t->m_pRecordClass = RUNTIME_CLASS(CNoteRecord);
        t->m_strTypeKey = "Note";
        t->m_strSingular = "note";
        t->m_strPlural = "notes";
        t->m_byRecordType = 0xE3;
        t->m_byCurrentLayout = 1;
        t->m_byFlagByteLimit = 1;
        t->AddField(kName, FieldKindText);
        t->AddField(kNotes, FieldKindText);
        t->AddField(kColour, FieldKindText);
        t->AddField(kCode, FieldKindText, kFieldFlagUnique);
        // Names a field that AddField has already entered above. The test of a text too long to
        // keep runs on this table.
        t->AddTokenisedField(kNotes);
        t->AddFieldLabel(kName, "t_str_Name", "Name\nName\nNm\nName\n20");
        t->m_strTitleTemplate = "<Name>";
        t->Complete();
        return t;
    }();
    return *table;
}

CNoteRecord::CNoteRecord()
{
    m_pFieldTable = &NoteTable();
}

// The text kind's rule as the replace editor sets it up: a pattern replaced wherever it
// occurs, any value replaced, or an empty field filled.
class CTextReplace : public CFieldReplace {
public:
    // Pattern and replacement are copied into strings, so the caller's buffers need not outlive
    // the constructor.
    CTextReplace(int fieldId, int mode, BOOL clear, const char* pattern, const char* replacement)
        : CFieldReplace(fieldId, mode, clear), m_pattern(pattern), m_replacement(replacement)
    {
    }
    // Copies the pattern and replacement along with the base settings, so a rule can be kept after
    // the one passed in, often a temporary here, is gone.
    CFieldReplace* Clone() const override { return new CTextReplace(*this); }
    void SetFromValue(const CFieldValue&) override { }
    CFieldReplaceEditor* CreateEditor(CRecordRegister*, int) override { return nullptr; }
    // TRUE with MakeSet means the value was rewritten. FALSE leaves the value alone, but when
    // clearing the state is still set to MakeNotSet, so a caller has to look at the state as well
    // as the result. The other FALSE paths leave the state as it was passed in.
    BOOL ApplyToValue(CFieldValue& value, StateChange& state) const override
    {
        // The cast is unchecked, so the rule may be used on text fields alone. The fields in these
        // tables are all of the text kind.
        auto& text = static_cast<CTextFieldValue&>(value);
        const bool set = text.IsSet();
        if (m_bClear) {
            state = MakeNotSet;
            return FALSE;
        }
        CString result = text.m_strText;
        // An unset field never matches, even for an empty pattern. In a set one each occurrence is
        // replaced: "xx" with x replaced by 20000 characters gives 40000.
        if (m_nMode == MatchingValues) {
            if (!set || result.Find(m_pattern.c_str()) < 0)
                return FALSE;
            result.Replace(m_pattern.c_str(), m_replacement.c_str());
        } else if (m_nMode == AnyValue || !set) {
            // Reached for any value, or for an unset field in the fill-empty mode. In that mode a
            // field that already has text falls through to the refusal below.
            result = m_replacement.c_str();
        } else {
            return FALSE;
        }
        // Text that comes out the same is not a change and must not be counted. The test of set
        // matters: an unset field given an empty replacement still goes on to become set.
        if (set && result == text.m_strText)
            return FALSE;
        text.m_strText = result;
        state = MakeSet;
        return TRUE;
    }
    std::string m_pattern, m_replacement;
};

// Globals, because the message procedure is a plain function with no object to hold them. SetUp
// empties both, so nothing carries over between tests.
std::vector<std::string> g_messages;
std::deque<int> g_answers;

// Questions and summaries pass through here alike, and each box takes the next queued answer. With
// the queue empty it returns IDOK, so a closing summary needs no answer of its own.
int Answer(const char* text, const char*, UINT, UINT, UINT, UINT, const char*)
{
    // A std::string must not be built from a null pointer, so null text is logged as empty.
    g_messages.push_back(text ? text : "");
    if (g_answers.empty())
        return IDOK;
    const int answer = g_answers.front();
    g_answers.pop_front();
    return answer;
}

// The pointers are borrowed, so the strings behind them must last until Make returns. A null
// leaves its field unset, which Column shows as "-".
struct Vivezud {
    const char* name;
    const char* notes;
    const char* colour;
    const char* code;
};

class BulkEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const fs::path base = fs::path(std::getenv("VELLORY_TEST_TMP")) / "bulk";
        fs::create_directories(base);
        // TEMP has to point at the test's own folder before GetTempFilesFolder is called, and it
        // is removed again at the end of TearDown.
        setenv("TEMP", base.string().c_str(), 1);
        GetTempFilesFolder();
        g_messages.clear();
        g_answers.clear();
        m_previousProc = SetPromptMessageBoxProc(Answer);
    }
    void TearDown() override
    {
        SetPromptMessageBoxProc(m_previousProc);
        m_reg.Reset();
        m_doc.ClosePagingFile();
        FreeTempFileTable();
        unsetenv("TEMP");
    }
    // A register of vivezuds (or tags) with the unique index on the unique field; the scope
    // is every record in number order.
    void Make(const CFieldTable& table, int uniqueField, const std::vector<Vivezud>& vivezuds)
    {
        // The call to AddRegister is an argument, so the document has taken the register in before
        // Attach runs with the index it returned.
        m_reg.Attach(&m_doc, &table, m_doc.AddRegister(&m_reg));
        // Far above the largest run here, 1001 records, so the backups of changed records stay in
        // memory and paging plays no part.
        m_reg.m_nHighWater = 100000;
        for (const Vivezud& d : vivezuds) {
            CRecord* r = m_reg.AddNewRecord();
            r->SetText(kName, d.name);
            r->SetText(kNotes, d.notes);
            r->SetText(kColour, d.colour);
            r->SetText(kCode, d.code);
            // The scope holds record numbers, not pointers, because a changed record may be
            // replaced by another object during a run.
            m_scope.Add(DWORD(r->m_nRecordNumber));
        }
        // Added last, when the records already carry their values. A record added after this has
        // to be put into the index by hand.
        testindex::AddUniqueIndex(m_reg, uniqueField);
    }
    // Shows an unset field as "-", which tells it apart from a field holding empty text. The
    // number must belong to an existing record.
    std::string Text(LONG n, int field) { return m_reg.GetRecord(n)->GetTextOr(field, "-").GetString(); }
    std::vector<std::string> Column(int field)
    {
        std::vector<std::string> out;
        for (DWORD i = 0; i < m_scope.GetCount(); ++i)
            out.push_back(Text(LONG(m_scope.GetAt(i)), field));
        return out;
    }

    // Declared before the register, so it is destroyed after it.
    CRegisterSet m_doc;
    CRecordRegister m_reg;
    CRecordNumberArray m_scope;
    PromptMessageBoxProc m_previousProc = nullptr;
};

TEST_F(BulkEditTest, ChangeCaseSkipsWhatIsAlreadyRightAndEmptiesBlanks)
{
    Make(VivezudTable(), kName,
         {{"Rex", "quiet", "red", nullptr},
          {"Max", "LOUD", "red", nullptr},
          {"Ben", "   ", "red", nullptr},
          {"Sam", nullptr, "red", nullptr}});
    // Mode 1 makes uppercase. Rex changes to "QUIET" and Ben's three spaces become an unset field,
    // which makes 2. Max is already uppercase and Sam has nothing to change.
    EXPECT_EQ(m_reg.ChangeCaseRecords(nullptr, m_scope, kNotes, 1), 2);
    EXPECT_EQ(Column(kNotes), (std::vector<std::string>{"QUIET", "LOUD", "-", "-"}));
    EXPECT_TRUE(m_reg.GetRecord(LONG(m_scope.GetAt(2)))->IsFieldNotSet(kNotes));
    EXPECT_EQ(g_messages, std::vector<std::string>{"2 records were changed."});
    EXPECT_EQ(m_reg.m_nChangeCaseField, kNotes);
    EXPECT_EQ(m_reg.m_nChangeCaseMode, 1);
    // The run opens and closes its own transaction, so none may be left open when it returns.
    EXPECT_FALSE(m_doc.m_bInChanges);

    // Nothing left to change: nothing committed, and the summary says 0.
    g_messages.clear();
    EXPECT_EQ(m_reg.ChangeCaseRecords(nullptr, m_scope, kNotes, 1), 0);
    EXPECT_EQ(g_messages, std::vector<std::string>{"0 records were changed."});
}

TEST_F(BulkEditTest, OneChangeIsReportedInTheSingular)
{
    Make(VivezudTable(), kName, {{"Rex", nullptr, "red", nullptr}, {"Max", "x", "red", nullptr}});
    // Mode 2 fills the empty field and leaves the other alone.
    EXPECT_EQ(m_reg.FindReplaceRecords(nullptr, m_scope, CTextReplace(kNotes, CFieldReplace::NoValue, 0, "", "new")),
              1);
    EXPECT_EQ(Column(kNotes), (std::vector<std::string>{"new", "x"}));
    EXPECT_EQ(g_messages, std::vector<std::string>{"1 record was changed."});
    // The rule passed in was a temporary and no longer exists here, so what is returned must be
    // the register's own copy.
    ASSERT_NE(m_reg.GetLastReplace(), nullptr);
    EXPECT_EQ(m_reg.GetLastReplace()->m_nMode, int(CFieldReplace::NoValue));
}

// The remembered Find + Replace and Change Case belong to the database: once the register
// is emptied (another database opened, or a new one made) neither is offered again.
TEST_F(BulkEditTest, AnEmptiedRegisterForgetsTheLastReplaceAndChangeCase)
{
    Make(VivezudTable(), kName, {{"Rex", "quiet", "red", nullptr}});
    EXPECT_EQ(m_reg.FindReplaceRecords(nullptr, m_scope, CTextReplace(kNotes, CFieldReplace::AnyValue, 0, "", "x")), 1);
    EXPECT_EQ(m_reg.ChangeCaseRecords(nullptr, m_scope, kNotes, 1), 1);
    ASSERT_NE(m_reg.GetLastReplace(), nullptr);
    ASSERT_EQ(m_reg.m_nChangeCaseField, kNotes);

    m_reg.Reset();
    EXPECT_EQ(m_reg.GetLastReplace(), nullptr);
    EXPECT_EQ(m_reg.m_nChangeCaseField, 0);
    EXPECT_EQ(m_reg.m_nChangeCaseMode, 1);
}

// A run that changed more than a thousand records shows a wait window while the commit
// brings the indexes up to date, with the program's progress picture behind its text;
// the run's own progress window has none.
int g_picturesMade = 0;

// Has a size but draws nothing. Only the fact that it was asked for matters to the test.
class CCountedPicture : public CBackgroundPicture {
public:
    CSize GetSize(int, int) override { return CSize(10, 10); }
    void DrawTiled(CDC*, const CRect&, const CRect&, CSize, int, int, BOOL) override { }
};

std::unique_ptr<CBackgroundPicture> MakeCountedPicture()
{
    ++g_picturesMade;
    return std::make_unique<CCountedPicture>();
}

TEST_F(BulkEditTest, ALargeRunWaitsForTheIndexesBehindTheProgressPicture)
{
    // The names are complete before the first c_str is taken. Adding to the vector later could
    // move the strings and leave the rows pointing at freed text.
    std::vector<Vivezud> many;
    std::vector<std::string> names;
    for (int i = 0; i < 1001; ++i)
        names.push_back("v" + std::to_string(i));
    for (const std::string& name : names)
        many.push_back({name.c_str(), "Quiet", "red", nullptr});
    Make(VivezudTable(), kName, many);
    SetProgressPictureSource(&MakeCountedPicture);
    g_picturesMade = 0;
    // 1000 changed records: no wait window.
    CRecordNumberArray first;
    // Exactly 1000 is the largest run without a wait window, and the 1001 of the second run is the
    // smallest with one.
    for (DWORD i = 0; i < 1000; ++i)
        first.Add(m_scope.GetAt(i));
    const int changedFirst = m_reg.ChangeCaseRecords(nullptr, first, kNotes, 1);
    const int picturesFirst = g_picturesMade;
    // Then lowercase changes all 1001: the thousand made "QUIET" and the one left "Quiet".
    const int changedAll = m_reg.ChangeCaseRecords(nullptr, m_scope, kNotes, 2);
    // The picture source is shared state, so it is taken back before the results are checked. The
    // results wait in locals until then.
    SetProgressPictureSource(nullptr);
    EXPECT_EQ(changedFirst, 1000);
    EXPECT_EQ(picturesFirst, 0);
    EXPECT_EQ(changedAll, 1001);
    EXPECT_EQ(g_picturesMade, 1);
}

TEST_F(BulkEditTest, APatternSkipsEmptyFields)
{
    Make(VivezudTable(), kName, {{"Rex", "big vivezud", "red", nullptr}, {"Max", nullptr, "red", nullptr}});
    EXPECT_EQ(m_reg.FindReplaceRecords(nullptr, m_scope,
                                       CTextReplace(kNotes, CFieldReplace::MatchingValues, 0, "vivezud", "hound")),
              1);
    EXPECT_EQ(Column(kNotes), (std::vector<std::string>{"big hound", "-"}));
}

// 50 names change before the 51st would clash: No rolls all of them back, Yes keeps them
// and leaves out the one that would clash.
TEST_F(BulkEditTest, AUniquenessClashAfterFiftyChanges)
{
    // Gives 51 names, A100 to A150. Replacing A by X succeeds for A100 to A149, and A150 is the
    // first to clash.
    std::vector<Vivezud> vivezuds;
    std::vector<std::string> names;
    for (int i = 0; i <= 50; ++i)
        names.push_back("A" + std::to_string(100 + i));
    for (const std::string& name : names)
        vivezuds.push_back({name.c_str(), nullptr, "red", nullptr});
    Make(VivezudTable(), kName, vivezuds);
    CRecord* other = m_reg.AddNewRecord();
    // Differs from "X150" in case alone, so the clash also shows that the unique index ignores
    // case. This record is not in the scope and is never changed itself.
    other->SetText(kName, "x150");
    other->SetText(kColour, "red");
    // The index was built in Make, before this record existed. Without this call the clash would
    // not be found.
    m_reg.FindIndex("d-uniq")->InsertRecord(other->m_nRecordNumber, VariantCurrent);
    const CTextReplace rule(kName, CFieldReplace::MatchingValues, 0, "A", "X");
    const std::string question =
        "Unable to change record 'A150' because this Find+Replace operation would result in the record being no "
        "longer unique.\n\nClick Yes if you want to continue this Find+Replace operation, in which case this record "
        "won't be changed.\n\nClick No to cancel the whole Find+Replace operation.";

    g_answers = {IDNO};
    EXPECT_EQ(m_reg.FindReplaceRecords(nullptr, m_scope, rule), -1);
    EXPECT_EQ(g_messages, (std::vector<std::string>{question, "Find+Replace operation cancelled."}));
    EXPECT_EQ(Column(kName), names);
    EXPECT_EQ(m_reg.m_changedRecords.GetCount(), 0);

    g_messages.clear();
    g_answers = {IDYES};
    // The second run starts from the same 51 names. Keys such as X100 left in the index by the
    // cancelled run would raise a question at the first record instead of at A150.
    EXPECT_EQ(m_reg.FindReplaceRecords(nullptr, m_scope, rule), 50);
    EXPECT_EQ(g_messages, (std::vector<std::string>{question, "50 records were changed."}));
    EXPECT_EQ(Text(LONG(m_scope.GetAt(0)), kName), "X100");
    EXPECT_EQ(Text(LONG(m_scope.GetAt(50)), kName), "A150");
}

TEST_F(BulkEditTest, ARequiredFieldIsNeverEmptied)
{
    Make(VivezudTable(), kName, {{"Rex", nullptr, "red", nullptr}, {"Max", nullptr, "tan", nullptr}});
    // When clearing, the mode, pattern and replacement have no effect. ApplyToValue returns FALSE
    // and asks for the field to be emptied through the state alone.
    const CTextReplace clear(kColour, CFieldReplace::AnyValue, 1, "", "");
    const std::string question =
        "Unable to change record 'Rex' because the Coat Colour field is a non-null field, and this Find+Replace "
        "operation would leave it undefined.\n\nClick Yes if you want to continue the Find+Replace operation, in "
        "which case this record won't be changed.\n\nClick No to cancel the whole Find+Replace operation.";
    // Yes skips Rex and the run goes on to Max, where No cancels it. The two questions and the
    // closing notice make three messages.
    g_answers = {IDYES, IDNO};
    EXPECT_EQ(m_reg.FindReplaceRecords(nullptr, m_scope, clear), -1);
    ASSERT_EQ(g_messages.size(), 3u);
    EXPECT_EQ(g_messages[0], question);
    EXPECT_EQ(g_messages[2], "Find+Replace operation cancelled.");
    EXPECT_EQ(Column(kColour), (std::vector<std::string>{"red", "tan"}));
}

TEST_F(BulkEditTest, TransferFieldOnlyIntoEmptyFields)
{
    Make(VivezudTable(), kName, {{"Rex", "n1", "red", nullptr}, {"Max", "n2", "tan", "c2"}, {"Ben", nullptr, "tan", "c3"}});
    // Transfer only where the destination is empty: Max keeps both fields.
    EXPECT_EQ(m_reg.TransferFieldRecords(nullptr, m_scope, kNotes, kCode, FALSE, FALSE), 1);
    EXPECT_EQ(Column(kCode), (std::vector<std::string>{"n1", "c2", "c3"}));
    EXPECT_EQ(Column(kNotes), (std::vector<std::string>{"-", "n2", "-"}));

    // No matter what: an empty source empties the destination.
    g_messages.clear();
    // Max's code "c2" becomes "n2" while the notes keep "n2", because the source is kept. Rex and
    // Ben have no notes and so lose their codes, making 3 changes.
    EXPECT_EQ(m_reg.TransferFieldRecords(nullptr, m_scope, kNotes, kCode, TRUE, TRUE), 3);
    EXPECT_EQ(Column(kCode), (std::vector<std::string>{"-", "n2", "-"}));
    EXPECT_EQ(Column(kNotes), (std::vector<std::string>{"-", "n2", "-"}));

    // A required source is copied, never cleared.
    EXPECT_EQ(m_reg.TransferFieldRecords(nullptr, m_scope, kColour, kNotes, FALSE, TRUE), 3);
    EXPECT_EQ(Column(kNotes), (std::vector<std::string>{"red", "tan", "tan"}));
    EXPECT_EQ(Column(kColour), (std::vector<std::string>{"red", "tan", "tan"}));
}

// A No ends Change Case and Transfer Field runs too, and rolls back what they changed.
TEST_F(BulkEditTest, CancelledChangeCaseAndTransferRollBack)
{
    // The second name is two spaces: it counts as a value until Change Case turns blanks into an
    // unset field, which a required field refuses.
    Make(VivezudTable(), kName, {{"rex", "Ace", "red", nullptr}, {"  ", nullptr, "tan", nullptr}});
    const std::string caseQuestion =
        "Unable to change record '  ' because the Name field is a non-null field, and this operation would leave it "
        "undefined.\n\nClick Yes if you want to continue the operation, in which case this record won't be "
        "changed.\n\nClick No to cancel the whole operation.";
    g_answers = {IDNO};
    // "rex" has already become uppercase when the second record raises the question, so No has a
    // change to undo.
    EXPECT_EQ(m_reg.ChangeCaseRecords(nullptr, m_scope, kName, 1), -1);
    EXPECT_EQ(g_messages, (std::vector<std::string>{caseQuestion, "Change case operation cancelled."}));
    EXPECT_EQ(Column(kName), (std::vector<std::string>{"rex", "  "}));

    g_messages.clear();
    g_answers = {IDNO};
    EXPECT_EQ(m_reg.TransferFieldRecords(nullptr, m_scope, kNotes, kName, TRUE, TRUE), -1);
    ASSERT_EQ(g_messages.size(), 2u);
    EXPECT_EQ(g_messages[1], "Field transfer operation cancelled.");
    EXPECT_EQ(Column(kName), (std::vector<std::string>{"rex", "  "}));

    // Answered Yes, the first record keeps its change.
    g_messages.clear();
    g_answers = {IDYES};
    EXPECT_EQ(m_reg.TransferFieldRecords(nullptr, m_scope, kNotes, kName, TRUE, TRUE), 1);
    EXPECT_EQ(Column(kName), (std::vector<std::string>{"Ace", "  "}));
}

// The rule of the entry window holds here too: a unique field without a value agrees with
// another record's field without one. Clearing the only code while other records have none
// is refused; with a code of its own elsewhere the record may go without one.
TEST_F(BulkEditTest, AnEmptyUniqueFieldAgreesWithAnotherEmptyOne)
{
    Make(TagTable(), kCode,
         {{"a", nullptr, nullptr, nullptr}, {"b", nullptr, nullptr, nullptr}, {"c", nullptr, nullptr, "K1"}});
    // The scope is narrowed to record c, the one with a code. Moving its code away would leave it
    // without one, like a and b.
    CRecordNumberArray last;
    last.Add(m_scope.GetAt(2));
    g_answers = {IDYES};
    EXPECT_EQ(m_reg.TransferFieldRecords(nullptr, last, kCode, kNotes, FALSE, TRUE), 0);
    ASSERT_EQ(g_messages.size(), 2u);
    // A search with rfind from position 0 can match only at the start, so this checks the
    // beginning of the question.
    EXPECT_EQ(g_messages[0].rfind("Unable to change record 'c' because this operation would result in the record "
                                  "being no longer unique.",
                                  0),
              0u);
    EXPECT_EQ(g_messages[1], "0 records were changed.");
    // The transfer is refused as a whole: the notes are not filled either, although that half
    // would break no rule.
    EXPECT_EQ(Text(LONG(m_scope.GetAt(2)), kNotes), "-");
    EXPECT_EQ(Text(LONG(m_scope.GetAt(2)), kCode), "K1");
}

} // namespace

TEST_F(BulkEditTest, ATextTooLongToKeepLeavesItsRecordAsItWas)
{
    Make(NoteTable(), kCode, {{"Rex", "x", "black", "1"}, {"Fly", "xx", "red", "2"}, {"Meg", "none", "tan", "3"}});
    // Rex has one x and grows to 20000 characters, under the limit of 32766. Fly has two and would
    // reach 40000, so it is refused. Meg has none.
    const std::string wide(20000, 'y');
    EXPECT_EQ(m_reg.FindReplaceRecords(nullptr, m_scope,
                                       CTextReplace(kNotes, CFieldReplace::MatchingValues, 0, "x", wide.c_str())),
              1);
    // Numbers are handed out from 0 in a new register, so 0, 1 and 2 are Rex, Fly and Meg.
    EXPECT_EQ(Text(0, kNotes), wide);
    EXPECT_EQ(Text(1, kNotes), "xx");
    EXPECT_EQ(Text(2, kNotes), "none");
    ASSERT_FALSE(g_messages.empty());
    EXPECT_EQ(g_messages[0],
              "Unable to change record 'Fly': The text is too long to be stored: it has 40000 "
              "characters, and at most 32766 can be kept.");
}
