// The commands every record type shares: the table of related-records commands (which
// ids, which texts, for which record type), when a related-records command is offered,
// what showing and tagging do, and the link-field commands: when they are offered, and
// Set/Change through the record selection dialog (the record and its descendants never
// offered, Cancel changing nothing).
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "records/common/record_commands.h"
#include "records/common/select_record_dlg.h"
#include "records/entry/record_selector_field.h"
#include "shell/record_types.h"
#include "store/fields/field_value.h"
#include "store/indexes/record_index.h"
#include "tests/database/criteria_helpers.h"
#include "tests/records/entry/entry_test_type.h"
#include "ui/messages/message_functions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace entrytype;
using vl::testing::Click;

namespace {

// Answers every box at once, so that no test waits for a person; the texts are not kept.
int AnswerOk(const char*, const char*, UINT, UINT, UINT, UINT, const char*)
{
    return IDOK;
}

// ---- The table -------------------------------------------------------------------------------

TEST(RelatedRecordsTable, EachRecordTypeAnswersItsOwnIdsWithItsTexts)
{
    struct Case {
        int type;
        UINT id;
        const char* text; // null: the type has no such command
        // Tells the two ids of a pair apart: animal ids 35012 and 35024 share the text "Direct
        // Descendants" and relation 0, but only the second one tags.
        BOOL tag;
        // Counted separately for each record type: relation 0 is "Direct Descendants" for an
        // animal and "~Animals~ Owned By" for a contact.
        int relation;
    };
    const Case cases[] = {
        {kRegAnimal, 35012, "Direct Descendants", FALSE, 0},
        {kRegAnimal, 35024, "Direct Descendants", TRUE, 0},
        {kRegAnimal, 35014, "~Father~ Side Siblings", FALSE, 1},
        {kRegAnimal, 35030, "~Mother~ Side Siblings", TRUE, 2},
        {kRegAnimal, 35013, "Full Siblings", FALSE, 3},
        {kRegAnimal, 35028, "~Litter~ Siblings", TRUE, 4},
        {kRegAnimal, 35019, "Show Records", FALSE, 5},
        {kRegAnimal, 35027, "Vaccination Records", TRUE, 6},
        {kRegAnimal, 35021, "Vet Records", FALSE, 7},
        {kRegAnimal, 35029, "Matings", TRUE, 8},
        {kRegAnimal, 35020, "Trial Matings", FALSE, 9},
        {kRegAnimal, 33001, "Appointments/Tasks", FALSE, 10},
        {kRegAnimal, 33002, "Appointments/Tasks", TRUE, 10},
        {kRegAnimal, 35011, "Accounting Records", FALSE, 11},
        {kRegAnimal, 35023, "Accounting Records", TRUE, 11},
        {kRegContact, 33130, "~Animals~ Owned By", FALSE, 0},
        {kRegContact, 33133, "~Animals~ Owned By", TRUE, 0},
        {kRegContact, 35206, "~Animals~ Bred By", FALSE, 1},
        {kRegContact, 35215, "~Animals~ Purchased From", TRUE, 2},
        {kRegContact, 35208, "~Animals~ Sold To", FALSE, 3},
        {kRegContact, 35219, "Show Records Where This Contact Is The Class Judge", TRUE, 4},
        {kRegContact, 35212, "Vet Records Where This Contact Is The Vet", FALSE, 5},
        {kRegContact, 35220, "Vet Records Where This Contact Is The Vet", TRUE, 5},
        {kRegContact, 35209, "Vaccination Records Where This Contact Is The Vet", FALSE, 6},
        {kRegContact, 35217, "Vaccination Records Where This Contact Is The Vet", TRUE, 6},
        {kRegContact, 33131, "Appointments/Tasks Concerning", FALSE, 7},
        {kRegContact, 35205, "Accounting Records Concerning", FALSE, 8},
        // The handler's show records have no command.
        {kRegContact, 35210, nullptr, FALSE, 0},
        // A contact never answers with an animal's ids, nor an animal with a contact's.
        {kRegContact, 35011, nullptr, FALSE, 0},
        {kRegContact, 35023, nullptr, FALSE, 0},
        {kRegAnimal, 35206, nullptr, FALSE, 0},
        {kRegMating, 35235, "~Children~", FALSE, 0},
        {kRegMating, 35246, "Trial Matings With The Same ~Mother~", TRUE, 5},
        {kRegTrialMating, 35304, "Actual Matings With The Same Parents", FALSE, 0},
        {kRegAppt, 33109, "Appointments/Tasks Concerning The Same Contact", TRUE, 1},
        {kRegAcct, 35000, "Accounting Records Concerning The Same ~Animal~", FALSE, 0},
        {kRegJabRec, 35233, "Vaccination Records Concerning The Same Vet", TRUE, 1},
        {kRegVetRec, 35314, "Vet Records Concerning The Same ~Animal~", FALSE, 0},
        {kRegShowing, 35252, "Show Records Concerning The Same Judge", FALSE, 1},
        {kRegShowing, 35250, "Show Records Concerning The Same ~Animal~ And Judge", FALSE, 2},
        {kRegShowing, 35260, "Show Records Of The Same Show And Class", TRUE, 4},
    };
    for (const Case& c : cases) {
        // Neither TRUE nor FALSE, so the comparison below fails if the search finds a pair but
        // leaves tag unwritten.
        BOOL tag = 2;
        const RelatedRecordsPair* pair = FindRelatedRecordsPair(c.type, c.id, &tag);
        if (!c.text) {
            EXPECT_EQ(pair, nullptr) << c.type << " " << c.id;
            // An expected null pair has no text or relation to compare, so the row ends here.
            continue;
        }
        // Must stop the test on failure, because the lines below read through pair.
        ASSERT_NE(pair, nullptr) << c.type << " " << c.id;
        EXPECT_STREQ(pair->text, c.text);
        EXPECT_EQ(tag, c.tag) << c.id;
        EXPECT_EQ(pair->relation, c.relation) << c.id;
    }
    // Forty-five pairs, no id twice within a record type.
    const auto& table = GetRelatedRecordsTable();
    EXPECT_EQ(table.size(), 45u);
    // Compares each pair with the later ones, so each combination is looked at once. Two record
    // types may use the same id; only pairs of the same type must differ.
    for (std::size_t i = 0; i < table.size(); ++i)
        for (std::size_t j = i + 1; j < table.size(); ++j)
            if (table[i].recordType == table[j].recordType) {
                EXPECT_NE(table[i].showId, table[j].showId);
                EXPECT_NE(table[i].tagId, table[j].tagId);
            }
}

TEST(RelatedRecordsTable, CommandsAreMadeOfTheirKind)
{
    // A null record is enough here, since the commands are only made and examined, never asked or
    // run.
    std::unique_ptr<CRelatedRecordsCommand> show(MakeRelatedRecordsCommand(nullptr, kRegContact, 35207));
    std::unique_ptr<CRelatedRecordsCommand> tag(MakeRelatedRecordsCommand(nullptr, kRegContact, 35215));
    // This id belongs to no contact command, so the result is null rather than a command that is
    // disabled.
    std::unique_ptr<CRelatedRecordsCommand> none(MakeRelatedRecordsCommand(nullptr, kRegContact, 35018));
    ASSERT_NE(dynamic_cast<CShowRelatedRecordsCommand*>(show.get()), nullptr);
    ASSERT_NE(dynamic_cast<CTagRelatedRecordsCommand*>(tag.get()), nullptr);
    EXPECT_EQ(show->m_nRelation, 2);
    // Show id 35207 and tag id 35215 are the two halves of one contact pair, so both commands
    // carry relation 2.
    EXPECT_EQ(tag->m_nRelation, 2);
    EXPECT_EQ(none, nullptr);
}

// ---- Related records of a record -----------------------------------------------------------------

// A record whose relation 0 yields the records the test gives, listed in the register's
// index by name; relation 1 never applies.
class CRelatedTestRecord : public CEntryTestRecord, public CRelatedRecordsSource {
public:
    // FALSE means the relation does not apply, and then the list, index and caption are left
    // untouched. An empty list with TRUE is a different case: the relation applies but has no
    // records.
    BOOL GetRelatedRecords(int relation, CRecordNumberArray& related, CRecordIndex*& index, CString& caption) override
    {
        // Counted before the relation is looked at, so a search that ends in FALSE counts as well.
        ++m_nSearches;
        if (relation != 0)
            return FALSE;
        // Handed over unfiltered: the list may hold the owner itself or numbers no record has, and
        // the command must cope with both.
        for (LONG n : m_related)
            related.Add(DWORD(n));
        index = m_pIndex;
        caption = "Relatives";
        return TRUE;
    }
    std::vector<LONG> m_related;
    // Borrowed from the register, which owns it.
    CRecordIndex* m_pIndex = nullptr;
    int m_nSearches = 0;
};

class RecordCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        m_previousBox = SetPromptMessageBoxProc(AnswerOk);
        m_rex = m_doc.AddStored("Rex");
        m_max = m_doc.AddStored("Max");
        m_bella = m_doc.AddStored("Bella");
        m_index = m_doc.m_register.FindIndex("d-uniq");
        ASSERT_NE(m_index, nullptr);
        m_index->m_strDescription = "testers";
        // Adding the records is set-up, not part of a test, so the flag is cleared for the later
        // IsModified checks.
        m_doc.SetModifiedFlag(FALSE);
    }
    void TearDown() override { SetPromptMessageBoxProc(m_previousBox); }

    // The record n as the command's owner, with the related records given.
    std::unique_ptr<CRelatedTestRecord> Owner(LONG n, std::vector<LONG> related)
    {
        // This object is not stored in the register; it only carries the number of a record that
        // is, so a command takes it for record n. Commands keep a plain pointer to it, so the
        // returned owner must outlive them.
        auto record = std::make_unique<CRelatedTestRecord>();
        record->m_pRegister = &m_doc.m_register;
        record->m_nRecordNumber = n;
        record->m_related = std::move(related);
        record->m_pIndex = m_index;
        return record;
    }
    std::string Names(const CRecordIndex& index)
    {
        std::string s;
        // Joins the names in index order with commas and no spaces, as in "Bella,Rex"; an empty
        // index gives an empty string.
        for (LONG p = 0; p < index.GetCount(); ++p) {
            CString name;
            m_doc.m_register.GetRecordName(name, LONG(index.GetAt(p)));
            s += (p ? "," : "") + std::string(name.GetString());
        }
        return s;
    }
    DWORD Link(LONG n, int field)
    {
        const CFieldValue* value = m_doc.m_register.GetRecord(n)->PeekField(field);
        // A field that is absent and one that is present but not set both come out as 0x100000, so
        // the tests need only one comparison.
        return value && value->IsSet() ? value->GetValueWord() : 0x100000;
    }
    void SetSire(LONG child, LONG parent)
    {
        // The change must be made in this order: open it on the document, edit the clone and not
        // the stored record, hand the clone back with TRUE to keep it, then commit. It also counts
        // as a change of the database, so callers that check IsModified clear the flag afterwards.
        m_doc.BeginChanges(0);
        CRecord* clone = m_doc.m_register.BeginRecordChange(child);
        clone->SetLink(kSire, DWORD(parent));
        m_doc.m_register.EndRecordChange(clone, TRUE);
        m_doc.CommitChanges(TRUE, nullptr);
    }

    CEntryTestDoc m_doc;
    LONG m_rex = -1;
    LONG m_max = -1;
    LONG m_bella = -1;
    CRecordIndex* m_index = nullptr;
    PromptMessageBoxProc m_previousBox = nullptr;
};

TEST_F(RecordCommandsTest, ARelatedRecordsCommandIsOfferedOnlyWithAnotherRelatedRecordInTheIndex)
{
    // Each row gives the owner, the records its source returns and whether that is enough to offer
    // the command.
    struct Case {
        const char* name;
        LONG owner;
        std::vector<LONG> related;
        int relation;
        BOOL enabled;
    };
    // The index lists Bella, Max, Rex.
    const Case cases[] = {
        {"only the record itself", m_rex, {m_rex}, 0, FALSE},
        {"itself first, another after it", m_bella, {m_bella, m_rex}, 0, TRUE},
        {"another before itself", m_rex, {m_rex, m_max}, 0, TRUE},
        {"one other record", m_max, {m_rex}, 0, TRUE},
        {"no related record", m_rex, {}, 0, FALSE},
        {"a record that is not in the index", m_rex, {0x54321}, 0, FALSE},
        {"a relation that does not apply", m_rex, {m_max}, 1, FALSE},
    };
    for (const Case& c : cases) {
        auto owner = Owner(c.owner, c.related);
        // The relation is given directly, so the same two ids serve for every row.
        CShowRelatedRecordsCommand show(owner.get(), 35011, c.relation);
        CTagRelatedRecordsCommand tag(owner.get(), 35023, c.relation);
        EXPECT_EQ(show.IsEnabled(), c.enabled) << c.name;
        EXPECT_EQ(tag.IsEnabled(), c.enabled) << c.name;
        // The caption is compared only where the command is offered; the relation that does not
        // apply never supplies one.
        if (c.enabled) {
            EXPECT_EQ(show.m_strCaption, "Relatives");
        }
    }
}

// A popup's Search and Tag submenus name the same lists: while one popup is updated each
// list is searched once; the next popup (or a command run) searches again.
TEST_F(RecordCommandsTest, OnePopupSearchesEachRelatedListOnce)
{
    auto owner = Owner(m_bella, {m_bella, m_rex});
    {
        // The popup lasts as long as this object: results are remembered until the block ends, and
        // the next block starts afresh.
        CCommandUpdatePass pass;
        // Two relations, two rounds and two commands make eight questions but only two searches.
        // Relation 1 answers FALSE, and that answer must be remembered too, or the count would be
        // higher.
        for (int relation : {0, 1})
            for (int round = 0; round < 2; ++round) {
                CShowRelatedRecordsCommand show(owner.get(), 35011, relation);
                CTagRelatedRecordsCommand tag(owner.get(), 35023, relation);
                EXPECT_EQ(show.IsEnabled(), relation == 0);
                EXPECT_EQ(tag.IsEnabled(), relation == 0);
            }
        EXPECT_EQ(owner->m_nSearches, 2) << "lists 0 and 1 once each";
        // Another record in the same popup has lists of its own.
        auto other = Owner(m_max, {m_rex});
        CShowRelatedRecordsCommand show(other.get(), 35011, 0);
        EXPECT_TRUE(show.IsEnabled());
        // Each owner has its own counter, so 1 here shows that the answer remembered for Bella was
        // not used for Max.
        EXPECT_EQ(other->m_nSearches, 1);
    }
    {
        CCommandUpdatePass next;
        CShowRelatedRecordsCommand show(owner.get(), 35011, 0);
        EXPECT_TRUE(show.IsEnabled());
        // The two searches of the first popup plus one for this popup.
        EXPECT_EQ(owner->m_nSearches, 3) << "a new popup searches again";
    }
    // Outside a popup every question searches.
    CShowRelatedRecordsCommand show(owner.get(), 35011, 0);
    CTagRelatedRecordsCommand tag(owner.get(), 35023, 0);
    EXPECT_TRUE(show.IsEnabled());
    EXPECT_TRUE(tag.IsEnabled());
    // Three so far plus one for each of the two commands, since nothing is remembered between them
    // here.
    EXPECT_EQ(owner->m_nSearches, 5);
    // Zero means that no popup is being updated; the passes above must have closed themselves at
    // the end of their blocks.
    EXPECT_EQ(GetCommandUpdatePass(), 0u);
}

TEST_F(RecordCommandsTest, TaggingRelatedRecordsTagsExactlyThem)
{
    // The owner is in its own list here, and it is tagged like the others.
    auto owner = Owner(m_bella, {m_bella, m_rex});
    CTagRelatedRecordsCommand tag(owner.get(), 35023, 0);
    RunCommand(tag);
    EXPECT_TRUE(m_doc.m_register.m_tagged.IsSet(m_bella));
    EXPECT_TRUE(m_doc.m_register.m_tagged.IsSet(m_rex));
    EXPECT_FALSE(m_doc.m_register.m_tagged.IsSet(m_max));
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(RecordCommandsTest, ShowingRelatedRecordsMakesThemTheSearchResults)
{
    CColumnDefList columns;
    MakeColumnDefList(columns, {kName, 0});
    // Search results that held only Max, by a search for Max.
    m_doc.m_register.AddIndex(
        std::make_unique<CRecordIndex>(
            "subset", "Search Results", &m_doc.m_register, testcriteria::OrderOf({testcriteria::TextKey(kName)}),
            testcriteria::CriteriaOf(CSelectionCriteria::kRestrictive, {testcriteria::TextCondition(kName, "Max")}),
            FALSE, FALSE, -1, &columns),
        CRecordRegister::kIndexNoModify);
    // The same index object is looked at again after the command, so the command has to refill it
    // rather than put another in its place.
    CRecordIndex* subset = m_doc.m_register.FindIndex("subset");
    ASSERT_NE(subset, nullptr);
    // The owner Max is left out of its own list. Max was also the only earlier result, so its
    // absence afterwards shows that the results were replaced and not added to.
    auto owner = Owner(m_max, {m_rex, m_bella});
    CShowRelatedRecordsCommand show(owner.get(), 35011, 0);
    RunCommand(show);
    // The records were given as Rex, Bella; the index's order by name puts Bella first.
    EXPECT_EQ(Names(*subset), "Bella,Rex");
    EXPECT_EQ(subset->m_strSearchTitle, "Relatives");
    EXPECT_TRUE(m_doc.IsModified());
}

// ---- Link fields -----------------------------------------------------------------------------

TEST(LinkFieldTable, FatherMotherBreederAndOwnerOfEachType)
{
    struct Case {
        int type;
        UINT id;
        // Any real action is zero or more, so the loop can treat every negative value as "no
        // command".
        int action; // -1: no such command
        int fieldId;
        const char* indexKey;
    };
    // The same kind of link has its own field and id in each record type: the links with the male
    // index use field 27 and id 35318 on an animal, field 130 and id 35320 on a mating. An id of
    // the wrong type, such as 35318 on a contact, gives no command.
    const Case cases[] = {
        {kRegAnimal, 35318, CLinkFieldCommand::SetOrChange, 27, "d-a-male-byname"},
        {kRegAnimal, 35322, CLinkFieldCommand::Details, 28, "d-a-female-byname"},
        {kRegAnimal, 35326, CLinkFieldCommand::GoTo, 25, "d-uniq"},
        {kRegAnimal, 35327, CLinkFieldCommand::SetOrChange, 24, "d-uniq"},
        {kRegMating, 35320, CLinkFieldCommand::GoTo, 130, "d-a-male-byname"},
        {kRegTrialMating, 35321, CLinkFieldCommand::SetOrChange, 288, "d-a-female-byname"},
        {kRegMating, 35324, -1, 0, nullptr}, // a mating has no breeder
        {kRegContact, 35318, -1, 0, nullptr},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CLinkFieldCommand> command(MakeLinkFieldCommand(nullptr, c.type, c.id));
        if (c.action < 0) {
            EXPECT_EQ(command, nullptr) << c.type << " " << c.id;
            continue;
        }
        ASSERT_NE(command, nullptr) << c.type << " " << c.id;
        EXPECT_EQ(command->m_nAction, c.action) << c.id;
        EXPECT_EQ(command->m_nFieldId, c.fieldId) << c.id;
        EXPECT_EQ(command->m_strIndexKey, c.indexKey) << c.id;
    }
    const auto& table = GetLinkFieldCommandTable();
    // The second index key and the linked type are read from the table itself, since the loop
    // above does not check them. Type and field together pick out the row.
    const auto breeder = std::find_if(table.begin(), table.end(), [](const LinkFieldCommandIds& l) {
        return l.recordType == kRegAnimal && l.fieldId == 25;
    });
    // Must hold before the iterator is read below.
    ASSERT_NE(breeder, table.end());
    EXPECT_STREQ(breeder->secondIndexKey, "d-c-breeders");
    EXPECT_EQ(breeder->linkedType, kRegContact);
}

TEST_F(RecordCommandsTest, DetailsAndGoToWaitForTheLinkAndThePrototypeHasNone)
{
    // Rex gets a link and Bella none, which gives the table one record of each kind.
    SetSire(m_rex, m_max);
    // The sire is a record of the same register, so the register's own number is passed as the
    // linked type.
    const int self = int(m_doc.m_register.m_nIndex);
    struct Case {
        const char* name;
        CRecord* record;
        int action;
        BOOL enabled;
    };
    CRecord* rex = m_doc.m_register.GetRecord(m_rex);
    CRecord* bella = m_doc.m_register.GetRecord(m_bella);
    // The register's prototype is not one of its stored records, so even setting a link, which an
    // empty record allows, must be refused.
    CRecord* prototype = m_doc.m_register.m_pPrototype;
    ASSERT_NE(prototype, nullptr);
    const Case cases[] = {
        {"set, linked", rex, CLinkFieldCommand::SetOrChange, TRUE},
        {"details, linked", rex, CLinkFieldCommand::Details, TRUE},
        {"go to, linked", rex, CLinkFieldCommand::GoTo, TRUE},
        {"set, empty", bella, CLinkFieldCommand::SetOrChange, TRUE},
        {"details, empty", bella, CLinkFieldCommand::Details, FALSE},
        {"go to, empty", bella, CLinkFieldCommand::GoTo, FALSE},
        {"set, prototype", prototype, CLinkFieldCommand::SetOrChange, FALSE},
        {"details, prototype", prototype, CLinkFieldCommand::Details, FALSE},
    };
    for (const Case& c : cases) {
        // The id is the same in every row; the action and the record decide the result.
        CLinkFieldCommand command(c.record, 35318, c.action, self, "sire", "Sire", 1, 2, "d-uniq", nullptr, kSire);
        EXPECT_EQ(command.IsEnabled(), c.enabled) << c.name;
    }
}

TEST_F(RecordCommandsTest, SetOrChangeOffersNeitherTheRecordNorItsDescendantsAndStoresTheChoice)
{
    // Max sired Pup; setting Max's sire may not offer Max or Pup.
    const LONG pup = m_doc.AddStored("Pup");
    SetSire(pup, m_max);
    // SetSire has just changed the database, so the flag is cleared to let the last check speak of
    // the command alone.
    m_doc.SetModifiedFlag(FALSE);
    const int self = int(m_doc.m_register.m_nIndex);
    CLinkFieldCommand command(m_doc.m_register.GetRecord(m_max), 35318, CLinkFieldCommand::SetOrChange, self, "sire",
                              "Sire", 1, 2, "d-uniq", nullptr, kSire);
    VlDialogScript script;
    std::vector<DWORD> excluded;
    std::string caption;
    script.OnDialog([&](CDialog* d) {
        auto* dialog = dynamic_cast<CSelectRecordDlg*>(d);
        // Inside the lambda a failed assertion leaves only the lambda, so the lines below never
        // read a null dialog, while the test itself goes on.
        ASSERT_NE(dialog, nullptr);
        CString text;
        d->GetWindowText(text);
        caption = text.GetString();
        // Copied while the dialog is open, because the selector is reached through the dialog.
        for (DWORD i = 0; i < dialog->m_pSelector->m_excludedRecords.GetCount(); ++i)
            excluded.push_back(dialog->m_pSelector->m_excludedRecords.GetAt(i));
        // Chooses Rex directly in the selector instead of through its controls; OK then takes
        // whatever record the selector holds.
        dialog->m_pSelector->SetRecord(DWORD(m_rex));
        Click(d, IDOK);
    });
    RunCommand(command);
    EXPECT_TRUE(script.Errors().empty()) << (script.Errors().empty() ? "" : script.Errors()[0]);
    EXPECT_EQ(caption, "Select Sire");
    // The order in which records are excluded does not matter, so both lists are sorted before
    // they are compared.
    std::sort(excluded.begin(), excluded.end());
    std::vector<DWORD> expected{DWORD(m_max), DWORD(pup)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(excluded, expected);
    // Read again from the register, so the choice must have reached the stored record and not just
    // the clone being edited.
    EXPECT_EQ(Link(m_max, kSire), DWORD(m_rex));
    EXPECT_TRUE(m_doc.m_register.GetRecord(m_max)->PeekField(kFieldDateUpdated) != nullptr &&
                m_doc.m_register.GetRecord(m_max)->PeekField(kFieldDateUpdated)->IsSet())
        << "the change is stamped";
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(RecordCommandsTest, CancellingSetOrChangeChangesNothing)
{
    // Three different records take part: Rex is changed, Bella is the present link and Max the
    // abandoned choice, so the final link shows which of them was kept.
    SetSire(m_rex, m_bella);
    m_doc.SetModifiedFlag(FALSE);
    const int self = int(m_doc.m_register.m_nIndex);
    CLinkFieldCommand command(m_doc.m_register.GetRecord(m_rex), 35318, CLinkFieldCommand::SetOrChange, self, "sire",
                              "Sire", 1, 2, "d-uniq", nullptr, kSire);
    VlDialogScript script;
    DWORD shown = 0;
    script.OnDialog([&](CDialog* d) {
        auto* dialog = dynamic_cast<CSelectRecordDlg*>(d);
        ASSERT_NE(dialog, nullptr);
        // Must be read before SetRecord replaces it with Max.
        shown = dialog->m_pSelector->m_nRecord;
        dialog->m_pSelector->SetRecord(DWORD(m_max));
        // Cancel comes after another record was chosen, so the test covers throwing a choice away
        // and not just closing an untouched dialog.
        Click(d, IDCANCEL);
    });
    RunCommand(command);
    EXPECT_EQ(shown, DWORD(m_bella)) << "the dialog starts from the link";
    EXPECT_EQ(Link(m_rex, kSire), DWORD(m_bella));
    EXPECT_FALSE(m_doc.IsModified());
}

} // namespace
