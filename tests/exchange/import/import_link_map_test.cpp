// The records a pass's links led to: each parent and breeder searched for once, a record the
// pass made found again by its values, and nothing the map knows hiding a second record that
// has come to hold the same values.
#include "exchange/import/import_link_map.h"
#include "tests/exchange/import/import_fixture.h"

namespace importtest {
namespace {

using ImportLinkMap = ImportTest;

// A text value of the field, made by the register's table.
std::unique_ptr<CFieldValue> TextValue(CRecordRegister& reg, int field, const char* text)
{
    std::unique_ptr<CFieldValue> value(reg.m_pFieldTable->CreateFieldValue(field));
    static_cast<CTextFieldValue*>(value.get())->SetTextValue(text);
    return value;
}

// A name looked for, and its key (which refers to the value).
struct NameKey {
    NameKey(CRecordRegister& reg, const char* name)
        : value(TextValue(reg, kAnimalFieldName, name)), key(CImportLinkMap::KeyOf(reg, {value.get()}))
    {
    }
    operator const CImportLinkMap::Key&() const { return key; }
    std::unique_ptr<CFieldValue> value;
    CImportLinkMap::Key key;
};

// Keys compare as the unique-fields search compares: case and accents count for nothing,
// any other difference does; only set values of distinct unique fields make a key.
TEST_F(ImportLinkMap, KeysCompareAsTheSearchComparesTexts)
{
    CRecordRegister& animals = Animals();
    const NameKey tamar(animals, "Ashworth Tamar");
    ASSERT_FALSE(tamar.key.IsEmpty());
    EXPECT_EQ(NameKey(animals, "ASHWORTH TAMAR").key.hash, tamar.key.hash);
    EXPECT_EQ(NameKey(animals, "ashworth tamar").key.hash, tamar.key.hash);
    EXPECT_EQ(NameKey(animals, "Ashworth T\xe2mar").key.hash, tamar.key.hash);  // a circumflex
    EXPECT_NE(NameKey(animals, "Ashworth Tamara").key.hash, tamar.key.hash);
    EXPECT_NE(NameKey(animals, "Ashworth  Tamar").key.hash, tamar.key.hash);

    // A value not set, a field that is not unique, the same field twice: no key.
    auto unset = TextValue(animals, kAnimalFieldName, "Zara");
    unset->m_bNotSet = 1;
    EXPECT_TRUE(CImportLinkMap::KeyOf(animals, {unset.get()}).IsEmpty());
    const auto colour = TextValue(animals, kColour, "black");
    EXPECT_TRUE(CImportLinkMap::KeyOf(animals, {colour.get()}).IsEmpty());
    const auto a = TextValue(animals, kAnimalFieldName, "Zara");
    const auto b = TextValue(animals, kAnimalFieldName, "Wren");
    EXPECT_TRUE(CImportLinkMap::KeyOf(animals, {a.get(), b.get()}).IsEmpty());
    EXPECT_TRUE(CImportLinkMap::KeyOf(animals, {}).IsEmpty());

    // A contact by surname and forenames, given in either order, is one key; by surname
    // alone it is another (a different set of fields).
    CRecordRegister& contacts = Contacts();
    const auto surname = TextValue(contacts, kContactFieldSurname, "Newman");
    const auto forenames = TextValue(contacts, kContactFieldForenames, "Ella");
    const CImportLinkMap::Key both = CImportLinkMap::KeyOf(contacts, {surname.get(), forenames.get()});
    const CImportLinkMap::Key reversed = CImportLinkMap::KeyOf(contacts, {forenames.get(), surname.get()});
    const CImportLinkMap::Key alone = CImportLinkMap::KeyOf(contacts, {surname.get()});
    ASSERT_FALSE(both.IsEmpty());
    EXPECT_EQ(both.fields, reversed.fields);
    EXPECT_EQ(both.hash, reversed.hash);
    EXPECT_NE(both.fields, alone.fields);
}

// What the map answers, and when it stops answering: a record found alone, a record the
// pass made, a namesake the pass adds, a record added behind the pass's back, and a record
// that no longer holds the values.
TEST_F(ImportLinkMap, AKeyIsAnsweredOnlyWhileOneRecordHoldsIt)
{
    CRecordRegister& animals = Animals();
    const LONG tamar = LONG(AddAnimal("Ashworth Tamar"));
    const LONG bryony = LONG(AddAnimal("Ashworth Bryony"));
    m_doc->BeginChanges(1);
    CImportLinkMap map;
    EXPECT_EQ(map.Find(animals, NameKey(animals, "Ashworth Tamar")), N);

    // Found alone by a search: answered, in any case of letters.
    map.Remember(animals, NameKey(animals, "Ashworth Tamar"), tamar);
    EXPECT_EQ(map.Find(animals, NameKey(animals, "ASHWORTH TAMAR")), tamar);
    EXPECT_EQ(map.Find(animals, NameKey(animals, "Ashworth Bryony")), N);

    // A record the pass made from values no record had.
    CRecord* wren = animals.AddRecord(nullptr, nullptr, 0, nullptr);
    wren->SetTextField(kAnimalFieldName, "Ashworth Wren");
    animals.ApplyRecordChange(wren);
    map.NoteAdded(animals, *wren, NameKey(animals, "ashworth wren"));
    EXPECT_EQ(map.Find(animals, NameKey(animals, "Ashworth Wren")), wren->m_nRecordNumber);
    // Made from other values than it holds: not learnt.
    CRecord* odd = animals.AddRecord(nullptr, nullptr, 0, nullptr);
    odd->SetTextField(kAnimalFieldName, "Ashworth Ivy");
    animals.ApplyRecordChange(odd);
    map.NoteAdded(animals, *odd, NameKey(animals, "Ashworth Holly"));
    EXPECT_EQ(map.Find(animals, NameKey(animals, "Ashworth Holly")), N);
    EXPECT_EQ(map.Find(animals, NameKey(animals, "Ashworth Ivy")), N);
    EXPECT_EQ(map.Find(animals, NameKey(animals, "Ashworth Tamar")), tamar);

    // The pass adds a second Tamar: the name no longer leads to one record.
    CRecord* second = animals.AddRecord(nullptr, nullptr, 0, nullptr);
    second->SetTextField(kAnimalFieldName, "ashworth tamar");
    animals.ApplyRecordChange(second);
    map.NoteAdded(animals, *second, CImportLinkMap::Key());
    EXPECT_EQ(map.Find(animals, NameKey(animals, "Ashworth Tamar")), N);
    EXPECT_EQ(map.Find(animals, NameKey(animals, "Ashworth Wren")), wren->m_nRecordNumber);

    // A record added other than through the pass: everything known of the register goes.
    map.Remember(animals, NameKey(animals, "Ashworth Bryony"), bryony);
    EXPECT_EQ(map.Find(animals, NameKey(animals, "Ashworth Bryony")), bryony);
    CRecord* behind = animals.AddRecord(nullptr, nullptr, 0, nullptr);
    behind->SetTextField(kAnimalFieldName, "Ashworth Bryony");
    animals.ApplyRecordChange(behind);
    EXPECT_EQ(map.Find(animals, NameKey(animals, "Ashworth Bryony")), N);
    EXPECT_EQ(map.Find(animals, NameKey(animals, "Ashworth Wren")), N);
    EXPECT_EQ(map.CountKnown(animals), 0u);

    // A record renamed since it was found is not answered for its old name.
    map.Remember(animals, NameKey(animals, "Ashworth Wren"), wren->m_nRecordNumber);
    CRecord* renamed = animals.BeginRecordChange(wren->m_nRecordNumber);
    renamed->SetTextField(kAnimalFieldName, "Ashworth Robin");
    animals.StoreRecord(renamed);
    map.NoteStored(animals, *renamed);
    EXPECT_EQ(map.Find(animals, NameKey(animals, "Ashworth Wren")), N);
    // A record changed so that it takes a known name makes that name unknown.
    map.Remember(animals, NameKey(animals, "Ashworth Ivy"), odd->m_nRecordNumber);
    CRecord* taker = animals.BeginRecordChange(renamed->m_nRecordNumber);
    taker->SetTextField(kAnimalFieldName, "ASHWORTH IVY");
    animals.StoreRecord(taker);
    map.NoteStored(animals, *taker);
    EXPECT_EQ(map.Find(animals, NameKey(animals, "Ashworth Ivy")), N);
    m_doc->CommitChanges(FALSE, nullptr);
}

// A father named by record after record is the one imported first in the pass, not made
// again; a new mother named by two records is made once after the pass; a breeder made
// for one record is the breeder the next record names, in other capitals.
TEST_F(ImportLinkMap, AParentOrBreederMadeEarlierInThePassIsFoundNotMadeAgain)
{
    StartPass(kRegAnimals,
              {{{0, kAnimalFieldName, "Bruno"}, {0, kAnimalFieldSex, "y"}},
               {{0, kAnimalFieldName, "Zara"},
                {kAnimalFieldFather, kAnimalFieldName, "Bruno"},
                {kAnimalFieldBreeder, kContactFieldSurname, "Newman"},
                {kAnimalFieldBreeder, kContactFieldForenames, "Ella"}},
               {{0, kAnimalFieldName, "Wren"},
                {kAnimalFieldFather, kAnimalFieldName, "BRUNO"},
                {kAnimalFieldBreeder, kContactFieldSurname, "NEWMAN"},
                {kAnimalFieldBreeder, kContactFieldForenames, "ella"}},
               {{0, kAnimalFieldName, "Ivy"},
                {kAnimalFieldFather, kAnimalFieldName, "bruno"},
                {kAnimalFieldMother, kAnimalFieldName, "Maud"}},
               {{0, kAnimalFieldName, "Holly"},
                {kAnimalFieldFather, kAnimalFieldName, "Bruno"},
                {kAnimalFieldMother, kAnimalFieldName, "MAUD"}}},
              TRUE);
    m_engine->RunAddAll();
    EXPECT_TRUE(m_engine->m_bCompleted);
    EXPECT_TRUE(m_engine->ResolvePendingLinks());
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    // Counted by hand: five animals read, Maud made; Ella Newman made once.
    EXPECT_EQ(m_engine->GetAddedCount(), 7);
    EndPass();
    EXPECT_EQ(Count(Animals()), 6);
    EXPECT_EQ(Count(Contacts()), 1);
    const LONG bruno = Find(Animals(), kAnimalFieldName, "Bruno");
    const LONG maud = Find(Animals(), kAnimalFieldName, "Maud");
    const LONG newman = Find(Contacts(), kContactFieldSurname, "Newman");
    ASSERT_NE(bruno, N);
    ASSERT_NE(maud, N);
    ASSERT_NE(newman, N);
    for (const char* pup : {"Zara", "Wren", "Ivy", "Holly"}) {
        SCOPED_TRACE(pup);
        EXPECT_EQ(Link(Animals(), Find(Animals(), kAnimalFieldName, pup), kAnimalFieldFather), bruno);
    }
    EXPECT_EQ(Link(Animals(), Find(Animals(), kAnimalFieldName, "Ivy"), kAnimalFieldMother), maud);
    EXPECT_EQ(Link(Animals(), Find(Animals(), kAnimalFieldName, "Holly"), kAnimalFieldMother), maud);
    EXPECT_EQ(Link(Animals(), Find(Animals(), kAnimalFieldName, "Zara"), kAnimalFieldBreeder), newman);
    EXPECT_EQ(Link(Animals(), Find(Animals(), kAnimalFieldName, "Wren"), kAnimalFieldBreeder), newman);
}

// The breeder found for the first record gains a namesake while the pass runs, added other
// than by the pass. With ambiguities prompted, a breeder named by surname and forenames is
// the one of those that has no title either (the import gives none): the first record's
// breeder, Mrs Ella Newman, was the only Ella Newman then; the second record's is the new
// Ella Newman without a title, as the search finds. What the pass knew must not answer.
TEST_F(ImportLinkMap, ANamesakeAddedDuringThePassIsNotHiddenByWhatThePassKnew)
{
    const LONG mrs = LONG(AddContact("Newman", "Ella", "Mrs"));
    StartPass(kRegAnimals,
              {{{0, kAnimalFieldName, "Zara"},
                {kAnimalFieldBreeder, kContactFieldSurname, "Newman"},
                {kAnimalFieldBreeder, kContactFieldForenames, "Ella"}},
               {{0, kAnimalFieldName, "Wren"},
                {kAnimalFieldBreeder, kContactFieldSurname, "Newman"},
                {kAnimalFieldBreeder, kContactFieldForenames, "Ella"}}},
              TRUE);
    m_dlg->m_options.m_bPromptAmbiguities = 1;
    ASSERT_TRUE(m_engine->ImportRecord());
    EXPECT_EQ(Link(Animals(), Find(Animals(), kAnimalFieldName, "Zara"), kAnimalFieldBreeder), mrs);
    CRecord* namesake = Contacts().AddRecord(nullptr, nullptr, 0, nullptr);
    namesake->SetTextField(kContactFieldSurname, "NEWMAN");
    namesake->SetTextField(kContactFieldForenames, "Ella");
    const LONG plain = namesake->m_nRecordNumber;
    Contacts().ApplyRecordChange(namesake);
    m_engine->ClearRecord();
    int failed = 0;
    ASSERT_TRUE(m_dlg->ReadNextRecord(&failed));
    ASSERT_TRUE(m_engine->ImportRecord());
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_TRUE(dialogs.empty());
    EndPass();
    EXPECT_EQ(Link(Animals(), Find(Animals(), kAnimalFieldName, "Wren"), kAnimalFieldBreeder), plain);
    EXPECT_EQ(Link(Animals(), Find(Animals(), kAnimalFieldName, "Zara"), kAnimalFieldBreeder), mrs);
}

} // namespace
} // namespace importtest
