// Matching an import record against the database and writing it: existing records x the
// imported values x the options x the user's answers, the links (found, made, left until the
// end of the pass) and the records refused.
#include "tests/exchange/import/import_fixture.h"

namespace importtest {
namespace {

using ImportMatching = ImportTest;

// How an existing Zara (colour "blue", no registration number) meets an imported Zara.
struct ClashCase {
    const char* name;
    BOOL automatic;
    int answer;              // the clash dialog's choice; 0: the dialog is cancelled; -1 no dialog
    const char* colour;      // imported colour; null: a value that is not set
    const char* regNo;       // imported registration number; null: not mentioned at all
    BOOL result;             // what ImportRecord answers
    const char* wantColour;  // "-" for not set
    const char* wantRegNo;
    int wantUpdated;
};

TEST_F(ImportMatching, AMatchedRecordByClashChoice)
{
    const ClashCase cases[] = {
        // Automatic mode merges with priority to the existing data, without a question:
        // the existing colour stays, the empty registration number is filled.
        {"automatic", TRUE, -1, "red", "R1", TRUE, "blue", "R1", 1},
        {"merge imported first", FALSE, 2, "red", "R1", TRUE, "red", "R1", 1},
        {"merge existing first", FALSE, 3, "red", "R1", TRUE, "blue", "R1", 1},
        // Ignore: dealt with, nothing written or counted.
        {"ignore", FALSE, 4, "red", "R1", TRUE, "blue", "-", 0},
        // Overwrite: an imported value that is not set clears the field; a field that the
        // import does not mention stays.
        {"overwrite", FALSE, 5, nullptr, nullptr, TRUE, "-", "-", 1},
        {"overwrite with values", FALSE, 5, "red", "R1", TRUE, "red", "R1", 1},
        // Merging with an unset value keeps the existing one.
        {"merge keeps on unset", FALSE, 2, nullptr, "R1", TRUE, "blue", "R1", 1},
        // Examine, and Cancel in the dialog, stop at the record.
        {"examine", FALSE, 6, "red", "R1", FALSE, "blue", "-", 0},
        {"cancelled", FALSE, 0, "red", "R1", FALSE, "blue", "-", 0},
        // Merging that changes nothing counts nothing.
        {"nothing changes", FALSE, 2, "blue", nullptr, TRUE, "blue", "-", 0},
    };
    for (const ClashCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_doc = std::make_unique<CImportTestDoc>();
        const LONG zara = AddAnimal("Zara", [](CRecord& r) { r.SetTextField(kColour, "blue"); });
        TestRecord record = {{0, kAnimalFieldName, "Zara"}, {0, kColour, c.colour}};
        if (c.regNo)
            record.push_back({0, kAnimalFieldRegNo, c.regNo});
        StartPass(kRegAnimals, {record}, c.automatic);
        if (c.answer > 0)
            AnswerClash(c.answer);
        else if (c.answer == 0)
            dialogSteps.push_back([](CDialog* d) { d->EndDialog(IDCANCEL); });
        EXPECT_EQ(m_engine->ImportRecord(), c.result);
        EXPECT_TRUE(dialogSteps.empty());
        EXPECT_EQ(m_engine->m_nMatched, zara);
        EXPECT_EQ(m_engine->GetUpdatedCount(), c.wantUpdated);
        EXPECT_EQ(m_engine->GetAddedCount(), 0);
        if (!c.result) {
            EXPECT_FALSE(m_dlg->m_bAutomatic);
        }
        EndPass();
        EXPECT_EQ(Count(Animals()), 1);
        EXPECT_EQ(Text(Animals(), zara, kColour), c.wantColour);
        EXPECT_EQ(Text(Animals(), zara, kAnimalFieldRegNo), c.wantRegNo);
        m_dlg.reset();
        dialogSteps.clear();
    }
}

TEST_F(ImportMatching, ARecordThatMatchesNothingIsAdded)
{
    AddAnimal("Bruno");
    StartPass(kRegAnimals, {{{0, kAnimalFieldName, "Zara"}, {0, kColour, "red"}}});
    EXPECT_TRUE(m_engine->ImportRecord());
    EXPECT_EQ(m_engine->m_nMatched, N);
    EXPECT_EQ(m_engine->GetAddedCount(), 1);
    EXPECT_TRUE(dialogs.empty());
    EndPass();
    const LONG zara = Find(Animals(), kAnimalFieldName, "Zara");
    ASSERT_NE(zara, N);
    EXPECT_EQ(Text(Animals(), zara, kColour), "red");
    // Stamped as made now.
    EXPECT_FALSE(Animals().GetRecord(zara)->IsFieldNotSet(kAnimalFieldDateCreated));
}

// Names compare as the text kind compares them: without regard to case.
TEST_F(ImportMatching, AnAnimalIsIdentifiedByItsName)
{
    const LONG zara = AddAnimal("Zara");
    StartPass(kRegAnimals, {{{0, kAnimalFieldName, "ZARA"}, {0, kColour, "red"}}}, TRUE);
    EXPECT_TRUE(m_engine->ImportRecord());
    EXPECT_EQ(m_engine->m_nMatched, zara);
    EndPass();
    EXPECT_EQ(Count(Animals()), 1);
    EXPECT_EQ(Text(Animals(), zara, kColour), "red");
}

// No value for any unique field: nothing matches, and the required name refuses it.
TEST_F(ImportMatching, ARecordWithoutItsRequiredNameIsRefused)
{
    StartPass(kRegAnimals, {{{0, kColour, "red"}}}, TRUE);
    EXPECT_FALSE(m_engine->ImportRecord());
    EXPECT_FALSE(m_dlg->m_bAutomatic);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("The " + std::string(Animals().GetFieldName(kAnimalFieldName).GetString()) +
                                 " field is missing from the import data. The record cannot be imported.",
                             0),
              0u)
        << boxes[0];
    EndPass();
    EXPECT_EQ(Count(Animals()), 0);
    // Given but empty: "not given".
    boxes.clear();
    StartPass(kRegAnimals, {{{0, kAnimalFieldName, nullptr}, {0, kColour, "red"}}}, TRUE);
    EXPECT_FALSE(m_engine->ImportRecord());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("The " + std::string(Animals().GetFieldName(kAnimalFieldName).GetString()) +
                                 " field is not given.\n\nYou need to give data for this field in order for the "
                                 "record to be added.",
                             0),
              0u)
        << boxes[0];
    EndPass();
}

// A contact given without the title that the stored one has is similar, not identical.
struct SimilarCase {
    const char* name;
    BOOL prompting;
    std::vector<int> answers;
    BOOL result;
    LONG wantContacts;
    int wantQuestions;
};

TEST_F(ImportMatching, ASimilarContactByPromptingAndAnswer)
{
    const SimilarCase cases[] = {
        {"prompting off: matched silently", FALSE, {}, TRUE, 1, 0},
        {"yes: updated", TRUE, {IDYES}, TRUE, 1, 1},
        {"no: a new contact", TRUE, {IDNO}, TRUE, 2, 1},
        {"cancel: refused", TRUE, {IDCANCEL}, FALSE, 1, 1},
    };
    for (const SimilarCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_doc = std::make_unique<CImportTestDoc>();
        boxes.clear();
        AddContact("Smith", "John", "Mr");
        StartPass(kRegContacts, {{{0, kContactFieldSurname, "Smith"}, {0, kContactFieldForenames, "John"}}}, TRUE);
        m_dlg->m_options.m_bPromptAmbiguities = c.prompting;
        for (int a : c.answers)
            boxAnswers.push_back(a);
        EXPECT_EQ(m_engine->ImportRecord(), c.result);
        EXPECT_EQ(int(boxes.size()), c.wantQuestions);
        if (c.wantQuestions) {
            EXPECT_NE(boxes[0].find("similar, but not identical"), std::string::npos);
        }
        EndPass();
        EXPECT_EQ(Count(Contacts()), c.wantContacts);
        m_dlg.reset();
    }
}

// "No to all" answers every later similar record of the pass without a question.
TEST_F(ImportMatching, NoToAllMakesEveryLaterSimilarRecordNew)
{
    AddContact("Smith", "John", "Mr");
    AddContact("Jones", "Ann", "Mrs");
    StartPass(kRegContacts, {{{0, kContactFieldSurname, "Smith"}, {0, kContactFieldForenames, "John"}},
                             {{0, kContactFieldSurname, "Jones"}, {0, kContactFieldForenames, "Ann"}}},
              TRUE);
    m_dlg->m_options.m_bPromptAmbiguities = 1;
    boxAnswers.push_back(IDNOTOALL);
    m_engine->RunAddAll();
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(m_engine->m_nLastProcessed, 2);
    EXPECT_EQ(m_engine->GetAddedCount(), 2);
    EndPass();
    EXPECT_EQ(Count(Contacts()), 4);
}

// Two existing records equal in the given fields: with prompting on, the one that has no
// value in the fields the import lacks is taken without asking.
TEST_F(ImportMatching, SeveralMatchesTakeTheIdenticalOne)
{
    AddContact("Smith", "John", "Mr");
    const LONG plain = AddContact("Smith", "John");
    StartPass(kRegContacts, {{{0, kContactFieldSurname, "Smith"}, {0, kContactFieldForenames, "John"}}}, TRUE);
    m_dlg->m_options.m_bPromptAmbiguities = 1;
    EXPECT_TRUE(m_engine->ImportRecord());
    EXPECT_EQ(m_engine->m_nMatched, plain);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(dialogs.empty());
    EndPass();
    EXPECT_EQ(Count(Contacts()), 2);
}

// "Same for all" holds the choice for the rest of the pass; examining always asks again.
TEST_F(ImportMatching, SameForAllHoldsTheChoiceForThePass)
{
    AddAnimal("Ada", [](CRecord& r) { r.SetTextField(kColour, "blue"); });
    AddAnimal("Bea", [](CRecord& r) { r.SetTextField(kColour, "blue"); });
    StartPass(kRegAnimals,
              {{{0, kAnimalFieldName, "Ada"}, {0, kColour, "red"}}, {{0, kAnimalFieldName, "Bea"}, {0, kColour, "red"}}});
    AnswerClash(5, TRUE);
    m_engine->RunAddAll();
    EXPECT_TRUE(dialogSteps.empty());
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(m_engine->GetUpdatedCount(), 2);
    EndPass();
    EXPECT_EQ(Text(Animals(), Find(Animals(), kAnimalFieldName, "Bea"), kColour), "red");
}

TEST_F(ImportMatching, ExaminingClearsSameForAll)
{
    AddAnimal("Ada");
    StartPass(kRegAnimals, {{{0, kAnimalFieldName, "Ada"}, {0, kColour, "red"}}});
    AnswerClash(6, TRUE);
    EXPECT_FALSE(m_engine->ImportRecord());
    EXPECT_FALSE(m_engine->m_bSameForAll);
    EXPECT_EQ(m_engine->m_nClashChoice, 6);
    // The record stays; Add asks again.
    EXPECT_EQ(m_engine->m_values.GetSize(), 2);
    AnswerClash(2);
    m_engine->OnAdd();
    EXPECT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(m_engine->GetUpdatedCount(), 1);
    EndPass();
}

// ---------------------------------------------------------------- links

TEST_F(ImportMatching, AFatherNotYetThereIsMadeAfterThePass)
{
    StartPass(kRegAnimals, {{{0, kAnimalFieldName, "Zara"}, {kAnimalFieldFather, kAnimalFieldName, "Bruno"},
                             {kAnimalFieldFather, kColour, "black"}}},
              TRUE);
    EXPECT_TRUE(m_engine->ImportRecord());
    // The father waits, and so does his colour.
    EXPECT_EQ(m_engine->GetPendingLinkCount(), 2);
    EXPECT_EQ(Find(Animals(), kAnimalFieldName, "Bruno"), N);
    EXPECT_TRUE(m_engine->ResolvePendingLinks());
    EXPECT_EQ(m_engine->GetPendingLinkCount(), 0);
    EXPECT_EQ(m_engine->GetAddedCount(), 2);
    EndPass();
    const LONG zara = Find(Animals(), kAnimalFieldName, "Zara");
    const LONG bruno = Find(Animals(), kAnimalFieldName, "Bruno");
    ASSERT_NE(bruno, N);
    EXPECT_EQ(Link(Animals(), zara, kAnimalFieldFather), bruno);
    EXPECT_EQ(Text(Animals(), bruno, kColour), "black");
    // Made as a father: male.
    EXPECT_EQ(Animals().GetRecord(bruno)->GetIntOr(kAnimalFieldSex, -1), 1);
}

// The father comes later in the same source: he is imported as himself, and the link
// finds him after the pass; nothing is doubled.
TEST_F(ImportMatching, AFatherImportedLaterInThePassIsLinkedOnce)
{
    StartPass(kRegAnimals, {{{0, kAnimalFieldName, "Zara"}, {kAnimalFieldFather, kAnimalFieldName, "Bruno"}},
                            {{0, kAnimalFieldName, "Bruno"}, {0, kColour, "grey"}}},
              TRUE);
    m_engine->RunAddAll();
    EXPECT_TRUE(m_engine->m_bCompleted);
    EXPECT_TRUE(m_engine->ResolvePendingLinks());
    EXPECT_EQ(m_engine->GetAddedCount(), 2);
    EndPass();
    EXPECT_EQ(Count(Animals()), 2);
    EXPECT_EQ(Link(Animals(), Find(Animals(), kAnimalFieldName, "Zara"), kAnimalFieldFather),
              Find(Animals(), kAnimalFieldName, "Bruno"));
}

// A record the pass has added is found by the pass itself: the second Zara (named in
// capitals) is the first one, merged as automatic mode merges (what the record holds
// stays, empty fields are filled), not a second animal nor a record refused as not unique.
TEST_F(ImportMatching, ARecordAddedByThePassIsFoundByIt)
{
    StartPass(kRegAnimals, {{{0, kAnimalFieldName, "Zara"}, {0, kColour, "red"}},
                            {{0, kAnimalFieldName, "ZARA"}, {0, kColour, "grey"}, {0, kAnimalFieldRegNo, "R1"}}},
              TRUE);
    m_engine->RunAddAll();
    EXPECT_TRUE(m_engine->m_bCompleted);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_EQ(m_engine->GetAddedCount(), 1);
    EndPass();
    ASSERT_EQ(Count(Animals()), 1);
    const LONG zara = Find(Animals(), kAnimalFieldName, "Zara");
    ASSERT_NE(zara, N);
    EXPECT_EQ(Text(Animals(), zara, kColour), "red");
    EXPECT_EQ(Text(Animals(), zara, kAnimalFieldRegNo), "R1");
}

// A cancelled pass drops its pending links: the father stays empty.
TEST_F(ImportMatching, ACancelledPassMakesNoPendingRecords)
{
    StartPass(kRegAnimals, {{{0, kAnimalFieldName, "Zara"}, {kAnimalFieldFather, kAnimalFieldName, "Bruno"}}}, TRUE);
    EXPECT_TRUE(m_engine->ImportRecord());
    m_engine->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_FALSE(m_engine->m_bCompleted);
    EndPass();
    EXPECT_EQ(Find(Animals(), kAnimalFieldName, "Bruno"), N);
    EXPECT_EQ(Link(Animals(), Find(Animals(), kAnimalFieldName, "Zara"), kAnimalFieldFather), N);
}

// An animal named as its own father, new to the database or already in it: the father is
// left empty and the user is told, as for a link that would close a longer circle; the
// rest of the record is imported.
TEST_F(ImportMatching, AnAnimalIsNeverItsOwnFather)
{
    StartPass(kRegAnimals, {{{0, kAnimalFieldName, "Zara"}, {kAnimalFieldFather, kAnimalFieldName, "Zara"}}}, TRUE);
    EXPECT_TRUE(m_engine->ImportRecord());
    EXPECT_TRUE(m_engine->ResolvePendingLinks());
    EndPass();
    EXPECT_EQ(Count(Animals()), 1);
    const LONG zara = Find(Animals(), kAnimalFieldName, "Zara");
    EXPECT_EQ(Link(Animals(), zara, kAnimalFieldFather), N);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("of 'Zara' was left empty: "), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("cannot be its own"), std::string::npos) << boxes[0];

    // Again, now that Zara is there: she is matched, takes the colour, and the link to
    // herself is refused the same way.
    boxes.clear();
    StartPass(kRegAnimals,
              {{{0, kAnimalFieldName, "Zara"}, {0, kColour, "red"}, {kAnimalFieldFather, kAnimalFieldName, "Zara"}}},
              TRUE);
    EXPECT_TRUE(m_engine->ImportRecord());
    EXPECT_TRUE(m_engine->ResolvePendingLinks());
    EndPass();
    EXPECT_EQ(Count(Animals()), 1);
    EXPECT_EQ(Text(Animals(), zara, kColour), "red");
    EXPECT_EQ(Link(Animals(), zara, kAnimalFieldFather), N);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("of 'Zara' was left empty: "), std::string::npos) << boxes[0];
}

// A source whose parents go round in a circle: the link that would close it stays empty,
// the user is told, and the rest of the import stands.
TEST_F(ImportMatching, ALinkThatWouldCloseACircleIsLeftEmpty)
{
    StartPass(kRegAnimals, {{{0, kAnimalFieldName, "Zara"}, {kAnimalFieldFather, kAnimalFieldName, "Bruno"}},
                            {{0, kAnimalFieldName, "Bruno"}, {kAnimalFieldFather, kAnimalFieldName, "Zara"}}},
              TRUE);
    m_engine->RunAddAll();
    EXPECT_EQ(m_engine->GetAddedCount(), 2);
    EXPECT_TRUE(m_engine->ResolvePendingLinks());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("of 'Zara' was left empty"), std::string::npos) << boxes[0];
    EndPass();
    const LONG zara = Find(Animals(), kAnimalFieldName, "Zara");
    EXPECT_EQ(Link(Animals(), zara, kAnimalFieldFather), N);
    EXPECT_EQ(Link(Animals(), Find(Animals(), kAnimalFieldName, "Bruno"), kAnimalFieldFather), zara);
}

// A breeder made through the link gets the Breeder mark, which is why a contact's own
// required fields do not refuse it; breeder and owner naming the same new contact share it.
TEST_F(ImportMatching, LinkedContactsAreMadeOnceWithTheirRole)
{
    StartPass(kRegAnimals, {{{0, kAnimalFieldName, "Zara"},
                             {kAnimalFieldBreeder, kContactFieldSurname, "Newman"},
                             {kAnimalFieldBreeder, kContactFieldForenames, "Ella"},
                             {kAnimalFieldOwner, kContactFieldSurname, "Newman"},
                             {kAnimalFieldOwner, kContactFieldForenames, "Ella"}}},
              TRUE);
    EXPECT_TRUE(m_engine->ImportRecord());
    EXPECT_EQ(m_engine->GetAddedCount(), 2);
    EndPass();
    ASSERT_EQ(Count(Contacts()), 1);
    const LONG newman = Find(Contacts(), kContactFieldSurname, "Newman");
    const LONG zara = Find(Animals(), kAnimalFieldName, "Zara");
    EXPECT_EQ(Link(Animals(), zara, kAnimalFieldBreeder), newman);
    EXPECT_EQ(Link(Animals(), zara, kAnimalFieldOwner), newman);
    EXPECT_EQ(Contacts().GetRecord(newman)->GetIntOr(kContactFieldIsBreeder, -1), 1);
}

TEST_F(ImportMatching, AnExistingLinkedRecordIsFound)
{
    const LONG newman = AddContact("Newman", "Ella");
    StartPass(kRegAnimals, {{{0, kAnimalFieldName, "Zara"},
                             {kAnimalFieldBreeder, kContactFieldSurname, "newman"},
                             {kAnimalFieldBreeder, kContactFieldForenames, "Ella"}}},
              TRUE);
    EXPECT_TRUE(m_engine->ImportRecord());
    EXPECT_EQ(m_engine->GetAddedCount(), 1);
    EndPass();
    EXPECT_EQ(Count(Contacts()), 1);
    EXPECT_EQ(Link(Animals(), Find(Animals(), kAnimalFieldName, "Zara"), kAnimalFieldBreeder), newman);
}

// The links of one import record lead to indexes of different registers: the father, the
// mother and the breeder are each found in their own register, and the breeder's values are
// never looked for among the animals (which would make a second Newman).
TEST_F(ImportMatching, EachLinkIsFoundInItsOwnRegister)
{
    const LONG bruno = AddAnimal("Bruno", [](CRecord& r) { r.SetFlagField(kAnimalFieldSex, kSexMale); });
    const LONG bella = AddAnimal("Bella", [](CRecord& r) { r.SetFlagField(kAnimalFieldSex, kSexFemale); });
    const LONG newman = AddContact("Newman", "Ella");
    StartPass(kRegAnimals, {{{0, kAnimalFieldName, "Zara"},
                             {kAnimalFieldFather, kAnimalFieldName, "Bruno"},
                             {kAnimalFieldBreeder, kContactFieldSurname, "Newman"},
                             {kAnimalFieldBreeder, kContactFieldForenames, "Ella"},
                             {kAnimalFieldMother, kAnimalFieldName, "Bella"}}},
              TRUE);
    EXPECT_TRUE(m_engine->ImportRecord());
    EXPECT_EQ(m_engine->GetPendingLinkCount(), 0);
    EXPECT_EQ(m_engine->GetAddedCount(), 1);
    EndPass();
    EXPECT_EQ(Count(Animals()), 3);
    EXPECT_EQ(Count(Contacts()), 1);
    const LONG zara = Find(Animals(), kAnimalFieldName, "Zara");
    EXPECT_EQ(Link(Animals(), zara, kAnimalFieldFather), bruno);
    EXPECT_EQ(Link(Animals(), zara, kAnimalFieldMother), bella);
    EXPECT_EQ(Link(Animals(), zara, kAnimalFieldBreeder), newman);
}

// A record refused after its linked records were made takes them back: they are neither
// kept nor counted. Here the matched Zara clashes with the second Zara of the database when
// it is validated.
TEST_F(ImportMatching, LinkedRecordsOfARefusedRecordAreDropped)
{
    AddAnimal("Zara");
    AddAnimal("Zara");
    StartPass(kRegAnimals, {{{0, kAnimalFieldName, "Zara"}, {kAnimalFieldBreeder, kContactFieldSurname, "Newman"}}},
              TRUE);
    EXPECT_FALSE(m_engine->ImportRecord());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("must be unique"), std::string::npos) << boxes[0];
    EXPECT_EQ(m_engine->GetAddedCount(), 0);
    EXPECT_EQ(m_engine->GetUpdatedCount(), 0);
    EXPECT_FALSE(m_engine->HasChanges());
    EndPass();
    EXPECT_EQ(Count(Contacts()), 0);
    for (LONG n = Animals().m_allocated.FindNext(0); n < CRecordBitset::kNumberCount;
         n = Animals().m_allocated.FindNext(n + 1))
        EXPECT_EQ(Link(Animals(), n, kAnimalFieldBreeder), N);
}

// A breeder looked for by surname and title: the unique-fields index, sorted by surname,
// then forenames, then title, narrows to the three Smiths; the two whose title differs are
// read from their packed entries and passed over without being unpacked. Dr Paul Smith is
// the breeder.
TEST_F(ImportMatching, RecordsTheSearchPassesOverAreNotUnpacked)
{
    AddContact("Smith", "Anne", "Mrs");
    const LONG paul = LONG(AddContact("Smith", "Paul", "Dr"));
    AddContact("Smith", "John", "Mr");
    // Every contact packed: none is held unpacked.
    const LONG high = Contacts().m_nHighWater, low = Contacts().m_nLowWater;
    Contacts().m_nHighWater = Contacts().m_nLowWater = 0;
    Contacts().TrimLoadedRecords(FALSE);
    Contacts().m_nHighWater = high;
    Contacts().m_nLowWater = low;
    ASSERT_EQ(Contacts().m_nUnpacked, 0);
    StartPass(kRegAnimals, {{{0, kAnimalFieldName, "Zara"},
                             {kAnimalFieldBreeder, kContactFieldSurname, "SMITH"},
                             {kAnimalFieldBreeder, kContactFieldTitle, "Dr"}}},
              TRUE);
    ASSERT_TRUE(m_engine->ImportRecord());
    for (LONG n = Contacts().m_allocated.FindNext(0); n < CRecordBitset::kNumberCount;
         n = Contacts().m_allocated.FindNext(n + 1))
        if (n != paul) {
            EXPECT_EQ(Contacts().PeekRecord(n), nullptr) << Text(Contacts(), n, kContactFieldForenames);
        }
    EndPass();
    EXPECT_EQ(Count(Contacts()), 3);
    EXPECT_EQ(Link(Animals(), Find(Animals(), kAnimalFieldName, "Zara"), kAnimalFieldBreeder), paul);
}

} // namespace
} // namespace importtest
