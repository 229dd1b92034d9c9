// The commands of one animal: when each is offered, on the prototype (no animal selected)
// and on animals with and without sex, owner and parents; the ids the animal answers.
#include "animals/commands/animal_commands.h"
#include "tests/animals/entry_page_fixture.h"
#include "ui/commands/command_object.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

using entrypages::EntryPageTest;

// Builds small pedigrees in the test database and puts the commands of single animals to the test
// against them. Animals come from the inherited fixture, and SetLink then adds a link that the
// creating call did not set. Two tests go through MakeAnimalCommand, for the list of ids and for
// the enabled state. The last constructs the add command directly and reads the fields it filled
// in.
class AnimalCommands : public EntryPageTest {
protected:
    bool Enabled(CRecord* record, UINT id)
    {
        // A record that is not an animal arrives here as null through the dynamic_cast. A missing
        // command counts as a test failure and then as disabled, so a false result alone does not
        // tell the two apart.
        std::unique_ptr<CCommandObject> command = MakeAnimalCommand(dynamic_cast<CAnimalRecord*>(record), id);
        EXPECT_NE(command, nullptr) << id;
        return command && command->IsEnabled();
    }
    void SetLink(DWORD n, int field, DWORD to)
    {
        // The link is set on a clone between BeginChanges and CommitChanges; the TRUE given to
        // EndRecordChange keeps the clone's change.
        m_doc->BeginChanges(0);
        CRecord* clone = Animals().BeginRecordChange(LONG(n));
        clone->SetLink(field, to);
        Animals().EndRecordChange(clone, TRUE);
        m_doc->CommitChanges(TRUE, nullptr);
    }
};

TEST_F(AnimalCommands, TheAnimalAnswersItsFortySevenIdsInMenuOrder)
{
    // The vectors are compared element by element, so a moved id fails as well as a lost one. The
    // groups add up to 7 + 2 + 12 + 12 + 12 + 2 = 47.
    const std::vector<UINT> expected = {
        35007, 35009, 35006, 35010, 33000, 35005, 35008, // add associated
        35004, 35022,                                    // purchase, sale
        35318, 35319, 35320, 35321, 35322, 35323, 35324, 35325, 35326, 35327, 35328, 35329,
        35012, 35014, 35018, 35013, 35016, 35019, 35015, 35021, 35017, 35020, 33001, 35011, // search
        35024, 35026, 35030, 35025, 35028, 35031, 35027, 35033, 35029, 35032, 33002, 35023, // tag
        35261, 35262, // tag ancestors, tag descendants
    };
    EXPECT_EQ(GetAnimalCommandIds(), expected);
    EXPECT_EQ(MakeAnimalCommand(nullptr, 35205), nullptr) << "a contact's command";
}

TEST_F(AnimalCommands, EnablingFollowsTheAnimalsData)
{
    const DWORD owner = AddContact("Hartley");
    const DWORD rex = Add("Rex", kSexMale);
    const DWORD bella = Add("Bella", kSexFemale);
    const DWORD kessa = Add("Kessa", kSexFemale, rex, bella);
    // No row names Ash, yet the table needs him: he is Kessa's full sibling for 35013 and the
    // second of Rex's two offspring for 35012.
    const DWORD ash = Add("Ash", kSexMale, rex, bella);
    const DWORD unknown = Add("Nobody", kUnset);
    SetLink(kessa, kAnimalFieldOwner, owner);
    (void)ash;

    CRecord* prototype = Animals().m_pPrototype;
    // Stops the test here, since a null prototype would turn the loop below into a check of a null
    // animal.
    ASSERT_NE(prototype, nullptr);
    // Every command needs a real animal: none is offered with no animal selected.
    for (UINT id : GetAnimalCommandIds())
        EXPECT_FALSE(Enabled(prototype, id)) << "prototype, " << id;

    struct Row {
        UINT id;
        bool kessa, rex, unknown;
        const char* why;
    };
    // Each row holds the expected state for Kessa (parents, owner, sibling), Rex (offspring only)
    // and the animal with no sex or links. 35016 stays off even for Kessa, because no animal here
    // gets a date of birth.
    const Row rows[] = {
        {35318, true, true, true, "Set/Change the father needs no father"},
        {35319, true, false, false, "Details of the father only with a father"},
        {35320, true, false, false, "Go To the father only with a father"},
        {35322, true, false, false, "the mother's details"},
        {35328, true, false, false, "the owner's details"},
        {35004, true, false, false, "a purchase needs an owner"},
        {35022, true, false, false, "a sale needs an owner"},
        {35012, false, true, false, "direct descendants: Rex has two, Kessa none"},
        {35024, false, true, false, "tagging them"},
        {35013, true, false, false, "full siblings: Ash"},
        {35016, false, false, false, "no date of birth, no litter"},
        {35014, true, false, false, "father side"},
        // The other record types are not in this database yet.
        {35007, false, false, false, "mating"},
        {35006, false, false, false, "vaccination record"},
        {35019, false, false, false, "show records"},
        {33001, false, false, false, "appointments"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(Enabled(Animals().GetRecord(LONG(kessa)), r.id), r.kessa) << r.why;
        EXPECT_EQ(Enabled(Animals().GetRecord(LONG(rex)), r.id), r.rex) << r.why;
        EXPECT_EQ(Enabled(Animals().GetRecord(LONG(unknown)), r.id), r.unknown) << r.why;
    }
}

TEST_F(AnimalCommands, MatingsTakeTheFieldOfTheAnimalsSex)
{
    const DWORD rex = Add("Rex", kSexMale);
    const DWORD bella = Add("Bella", kSexFemale);
    // Joins register, link field, entry flags and vet field into one string. Rex's 35007 gives
    // 2:130:1:0 and Bella's 2:131:2:0: the same register, another field and flag. IsEnabled is not
    // asked, so the values are there even for commands the table above expects disabled.
    auto target = [&](DWORD n, UINT id) {
        CAddAnimalAssociatedCommand c(dynamic_cast<CAnimalRecord*>(Animals().GetRecord(LONG(n))), id);
        return std::to_string(c.m_nRegister) + ":" + std::to_string(c.m_nLinkField) + ":" +
               std::to_string(c.m_nEntryFlags) + ":" + std::to_string(c.m_nVetField);
    };
    EXPECT_EQ(target(rex, 35007), "2:130:1:0");
    EXPECT_EQ(target(bella, 35007), "2:131:2:0");
    EXPECT_EQ(target(rex, 35009), "4:287:1:0");
    EXPECT_EQ(target(bella, 35009), "4:288:2:0");
    EXPECT_EQ(target(bella, 35006), "3:229:1:230");
    EXPECT_EQ(target(bella, 35010), "5:244:1:245");
    EXPECT_EQ(target(bella, 33000), "6:275:1:0");
    EXPECT_EQ(target(bella, 35005), "7:300:1:0");
    EXPECT_EQ(target(bella, 35008), "8:154:1048576:0");
}

} // namespace
