// The records a pass's links led to: each parent and breeder searched for once, a record the
// pass made found again by its values, and nothing the map knows hiding a second record that
// has come to hold the same values.
#include "exchange/import/import_link_map.h"
#include "store/kinds/text/text_field_rules.h"
#include "tests/exchange/import/import_fixture.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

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
    EXPECT_EQ(NameKey(animals, "Ashworth T\xe2mar").key.hash, tamar.key.hash); // a circumflex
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

// Two keys are the same exactly when the search takes their texts as equal: the search reads
// a text up to its end mark, so what follows a zero byte counts for nothing, while an empty
// text equals only an empty text.
TEST_F(ImportLinkMap, KeysAreEqualExactlyWhenTheSearchTakesTheTextsAsEqual)
{
    CRecordRegister& animals = Animals();
    const std::vector<CString> texts = {
        CString("Tamar"),       CString("TAMAR"),       CString("T\xe2mar"), CString("Tamar "), CString("Tamara"),
        CString("Tamar\0x", 7), CString("Tamar\0y", 7), CString("\0x", 2),   CString("x"),      CString("")};
    auto keyOf = [&](const CString& text, std::unique_ptr<CFieldValue>& holder) {
        holder = TextValue(animals, kAnimalFieldName, "-");
        auto* value = static_cast<CTextFieldValue*>(holder.get());
        value->m_strText = text;
        value->m_bNotSet = 0;
        return CImportLinkMap::KeyOf(animals, {holder.get()});
    };
    for (const CString& a : texts)
        for (const CString& b : texts) {
            std::unique_ptr<CFieldValue> va, vb;
            const CImportLinkMap::Key ka = keyOf(a, va);
            const CImportLinkMap::Key kb = keyOf(b, vb);
            ASSERT_FALSE(ka.IsEmpty());
            EXPECT_TRUE(ka.exact);
            const bool searchEqual = CompareKeyTexts(a, a.GetLength(), b, b.GetLength(), 0) == 0;
            EXPECT_EQ(ka.image == kb.image, searchEqual) << a.GetLength() << " " << b.GetLength();
            if (searchEqual) {
                EXPECT_EQ(ka.hash, kb.hash);
            }
        }
    // By hand: the three spellings of Tamar and the two texts that go on after a zero byte
    // are one key; "\0x" is not the empty text.
    std::unique_ptr<CFieldValue> v1, v2;
    EXPECT_EQ(keyOf(CString("Tamar\0x", 7), v1).image, keyOf(CString("T\xc2MAR"), v2).image);
    EXPECT_NE(keyOf(CString("\0x", 2), v1).image, keyOf(CString(""), v2).image);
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

// An animal the pass adds with the name given, noted in the map with the values it was made
// from; its number.
LONG AddThroughPass(CImportLinkMap& map, CRecordRegister& animals, const char* name,
                    const CImportLinkMap::Key& madeFrom)
{
    CRecord* r = animals.AddRecord(nullptr, nullptr, 0, nullptr);
    r->SetTextField(kAnimalFieldName, name);
    animals.ApplyRecordChange(r);
    map.NoteAdded(animals, *r, madeFrom);
    return r->m_nRecordNumber;
}

// Renames record n through the pass (the map is told) or behind its back.
void Rename(CImportLinkMap* map, CRecordRegister& animals, LONG n, const char* name)
{
    CRecord* r = animals.BeginRecordChange(n);
    r->SetTextField(kAnimalFieldName, name);
    animals.StoreRecord(r);
    if (map)
        map->NoteStored(animals, *r);
}

// A register the pass began with no records in: every record the pass adds is known by its
// name, so a name the map does not know is held by no record and needs no search, until
// something other than the pass changes a record; then every answer comes from searches.
TEST_F(ImportLinkMap, ARegisterThatBeganEmptyIsKnownWholeWhileOnlyThePassChangesIt)
{
    CRecordRegister& animals = Animals();
    m_doc->BeginChanges(1);
    CImportLinkMap map;
    map.Watch(m_doc.get());
    bool absent = false;
    const NameKey bruno(animals, "Bruno");
    EXPECT_EQ(map.Find(animals, bruno, &absent), N);
    EXPECT_TRUE(absent);
    EXPECT_TRUE(map.KnowsEveryRecord(animals, bruno.key.fields));

    // Bruno made from the name looked for; Wren added with no search before it.
    const LONG b = AddThroughPass(map, animals, "Bruno", bruno);
    const LONG w = AddThroughPass(map, animals, "Wren", CImportLinkMap::Key());
    EXPECT_EQ(map.Find(animals, NameKey(animals, "BRUNO"), &absent), b);
    EXPECT_EQ(map.Find(animals, NameKey(animals, "wren"), &absent), w);
    EXPECT_EQ(map.Find(animals, NameKey(animals, "Maud"), &absent), N);
    EXPECT_TRUE(absent);

    // A namesake: the name leads to two records, and only a search can tell them apart.
    const LONG second = AddThroughPass(map, animals, "bruno", CImportLinkMap::Key());
    EXPECT_NE(second, b);
    EXPECT_EQ(map.Find(animals, bruno, &absent), N);
    EXPECT_FALSE(absent);

    // The pass changes Wren's capitals only: still known whole, and still Wren.
    Rename(&map, animals, w, "WREN");
    EXPECT_EQ(map.Find(animals, NameKey(animals, "Wren"), &absent), w);
    EXPECT_TRUE(map.KnowsEveryRecord(animals, bruno.key.fields));

    // Wren renamed behind the pass's back: neither her old nor her new name is answered
    // without a search.
    Rename(nullptr, animals, w, "Max");
    EXPECT_EQ(map.Find(animals, NameKey(animals, "Wren"), &absent), N);
    EXPECT_FALSE(absent);
    EXPECT_EQ(map.Find(animals, NameKey(animals, "Max"), &absent), N);
    EXPECT_FALSE(absent);
    EXPECT_FALSE(map.KnowsEveryRecord(animals, bruno.key.fields));
    m_doc->CommitChanges(FALSE, nullptr);
}

// A rename made through the pass to a new name: the old name leads nowhere, the new one to
// the renamed record, and the map no longer claims to know every record.
TEST_F(ImportLinkMap, ARenameThroughThePassLeavesNoStaleName)
{
    CRecordRegister& animals = Animals();
    m_doc->BeginChanges(1);
    CImportLinkMap map;
    map.Watch(m_doc.get());
    bool absent = false;
    const NameKey wren(animals, "Wren");
    EXPECT_EQ(map.Find(animals, wren, &absent), N);
    const LONG w = AddThroughPass(map, animals, "Wren", wren);
    ASSERT_EQ(map.Find(animals, wren, &absent), w);
    Rename(&map, animals, w, "Robin");
    EXPECT_EQ(map.Find(animals, wren, &absent), N);
    EXPECT_FALSE(absent);
    EXPECT_EQ(map.Find(animals, NameKey(animals, "Robin"), &absent), w);
    EXPECT_FALSE(map.KnowsEveryRecord(animals, wren.key.fields));
    m_doc->CommitChanges(FALSE, nullptr);
}

// A register that held records before the pass is never taken as known whole: a name the
// map has not met may belong to one of them.
TEST_F(ImportLinkMap, ARegisterThatHeldRecordsIsSearched)
{
    CRecordRegister& animals = Animals();
    AddAnimal("Ashworth Tamar");
    m_doc->BeginChanges(1);
    CImportLinkMap map;
    map.Watch(m_doc.get());
    bool absent = true;
    EXPECT_EQ(map.Find(animals, NameKey(animals, "Ashworth Tamar"), &absent), N);
    EXPECT_FALSE(absent);
    EXPECT_EQ(map.Find(animals, NameKey(animals, "Zara"), &absent), N);
    EXPECT_FALSE(absent);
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

// Between two import records Bruno, imported first, is renamed Max other than through the
// pass. The next record's father "Max" is that animal, found by a search; the last record's
// father "Bruno" names no animal any more and is made after the pass.
TEST_F(ImportLinkMap, ARecordChangedOutsideThePassIsFoundBySearch)
{
    StartPass(kRegAnimals,
              {{{0, kAnimalFieldName, "Bruno"}},
               {{0, kAnimalFieldName, "Zara"}, {kAnimalFieldFather, kAnimalFieldName, "Max"}},
               {{0, kAnimalFieldName, "Wren"}, {kAnimalFieldFather, kAnimalFieldName, "Bruno"}}},
              TRUE);
    ASSERT_TRUE(m_engine->ImportRecord());
    const LONG bruno = Find(Animals(), kAnimalFieldName, "Bruno");
    ASSERT_NE(bruno, N);
    Rename(nullptr, Animals(), bruno, "Max");
    for (int record = 2; record <= 3; ++record) {
        m_engine->ClearRecord();
        int failed = 0;
        ASSERT_TRUE(m_dlg->ReadNextRecord(&failed));
        ASSERT_TRUE(m_engine->ImportRecord()) << record;
    }
    EXPECT_TRUE(m_engine->ResolvePendingLinks());
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EndPass();
    EXPECT_EQ(Count(Animals()), 4);
    EXPECT_EQ(Link(Animals(), Find(Animals(), kAnimalFieldName, "Zara"), kAnimalFieldFather), bruno);
    const LONG newBruno = Find(Animals(), kAnimalFieldName, "Bruno");
    ASSERT_NE(newBruno, N);
    EXPECT_NE(newBruno, bruno);
    EXPECT_EQ(Link(Animals(), Find(Animals(), kAnimalFieldName, "Wren"), kAnimalFieldFather), newBruno);
}

// A database that already holds Bruno: the imported Bruno is that animal, and so is the
// father "BRUNO" of the next record; nothing is doubled.
TEST_F(ImportLinkMap, AnImportMatchesTheNamesakeTheDatabaseHolds)
{
    const LONG bruno = LONG(AddAnimal("Bruno"));
    StartPass(kRegAnimals,
              {{{0, kAnimalFieldName, "Bruno"}, {0, kColour, "black"}},
               {{0, kAnimalFieldName, "Zara"}, {kAnimalFieldFather, kAnimalFieldName, "BRUNO"}},
               {{0, kAnimalFieldName, "bruno"}}},
              TRUE);
    m_engine->RunAddAll();
    EXPECT_TRUE(m_engine->m_bCompleted);
    EXPECT_TRUE(m_engine->ResolvePendingLinks());
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    // Counted by hand: Bruno updated (his colour), Zara added; the third record changes nothing.
    EXPECT_EQ(m_engine->GetUpdatedCount(), 1);
    EXPECT_EQ(m_engine->GetAddedCount(), 1);
    EndPass();
    EXPECT_EQ(Count(Animals()), 2);
    EXPECT_EQ(Text(Animals(), bruno, kColour), "black");
    EXPECT_EQ(Link(Animals(), Find(Animals(), kAnimalFieldName, "Zara"), kAnimalFieldFather), bruno);
}

// Short names and long ones side by side through the table's growth (it grows at 512 keys,
// then 1,024): each is found as the record it was made for, whatever its capitals, and a
// name that differs from a known one only in its last letters, or in its length, is no
// known name.
TEST_F(ImportLinkMap, ShortAndLongNamesAreFoundThroughTheTablesGrowth)
{
    CRecordRegister& animals = Animals();
    m_doc->BeginChanges(1);
    CImportLinkMap map;
    map.Watch(m_doc.get());
    std::vector<std::string> names;
    std::vector<LONG> numbers;
    for (int i = 0; i < 1500; ++i) {
        names.push_back(i % 2 ? "Oakwood Duke of Thistle Down " + std::to_string(i) : "Ab" + std::to_string(i));
        bool absent = false;
        const NameKey key(animals, names.back().c_str());
        ASSERT_EQ(map.Find(animals, key, &absent), N) << names.back();
        ASSERT_TRUE(absent) << names.back();
        numbers.push_back(AddThroughPass(map, animals, names.back().c_str(), key));
    }
    EXPECT_EQ(map.CountKnown(animals), 1500u);
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string upper = names[i];
        for (char& c : upper)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(map.Find(animals, NameKey(animals, upper.c_str())), numbers[i]) << upper;
    }
    bool absent = false;
    // Short names are even-numbered and long ones odd: "Ab1", "Ab149" and the long names of
    // 2 and 14 were never made; the others are a known name with a letter more or fewer.
    for (const char* unknown : {"Ab1", "Oakwood Duke of Thistle Down 2", "Ab1498x", "Ab149", "Ab",
                                "Oakwood Duke of Thistle Down 1499x", "Oakwood Duke of Thistle Down 14"}) {
        EXPECT_EQ(map.Find(animals, NameKey(animals, unknown), &absent), N) << unknown;
        EXPECT_TRUE(absent) << unknown;
    }
    m_doc->CommitChanges(FALSE, nullptr);
}

// A key holds a short image in its own room and a longer one in a block of its own: keys of
// names of every length from 30 to 140 letters, across that edge (and across the 127 letters
// past which the name's count takes two bytes), keep their images through copies and moves,
// equal to the key of the name in capitals and unequal to the key of the name with its last
// letter changed. The image is the field's bit, the count of letters and one, and the letters.
TEST_F(ImportLinkMap, KeysEitherSideOfTheirOwnRoomAreCopiedAndMovedWhole)
{
    CRecordRegister& animals = Animals();
    for (std::size_t length = 30; length <= 140; ++length) {
        std::string name = "Vivezud of Thistle Down ";
        while (name.size() < length)
            name += char('a' + name.size() % 26);
        std::string upper = name;
        for (char& c : upper)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        std::string changed = name;
        changed.back() = changed.back() == 'x' ? 'y' : 'x';
        const NameKey key(animals, name.c_str()), inCapitals(animals, upper.c_str()), other(animals, changed.c_str());
        // A copy, a copy moved twice and a copy given another key's image in place of its own.
        CImportLinkMap::Key copy = key.key;
        CImportLinkMap::Key moved = std::move(copy);
        CImportLinkMap::Key movedAgain;
        movedAgain = std::move(moved);
        CImportLinkMap::Key assigned = NameKey(animals, "Bramble Buck").key;
        assigned = movedAgain;
        EXPECT_EQ(key.key.image.size(), 1 + (length + 1 < 0x80 ? 1 : 2) + length) << name;
        const CImportLinkMap::Key* const kept[] = {&key.key, &movedAgain, &assigned};
        for (const CImportLinkMap::Key* k : kept) {
            EXPECT_TRUE(k->image == inCapitals.key.image) << name;
            EXPECT_EQ(k->hash, inCapitals.key.hash) << name;
            EXPECT_FALSE(k->image == other.key.image) << name;
        }
    }
}

// The pass keeps a name it made a record from without its letters; the first look-up of the
// name reads them from the record. Here the records were packed as a large import packs them
// (two unpacked at most): each is found by its name in any case of letters, read from its
// packed entry and left packed, and found again without a read; a name one letter off, or
// one never made, is held by no record.
TEST_F(ImportLinkMap, ANameMadeByThePassIsFoundFromItsRecordsPackedEntry)
{
    CRecordRegister& animals = Animals();
    animals.m_nHighWater = 2;
    animals.m_nLowWater = 1;
    m_doc->BeginChanges(1);
    CImportLinkMap map;
    map.Watch(m_doc.get());
    std::vector<LONG> numbers;
    for (const char* name : {"Ashworth Tamar", "Ashworth Bryony", "Ashworth Wren", "Ashworth Holly", "Ashworth Ivy"}) {
        const NameKey key(animals, name);
        bool absent = false;
        ASSERT_EQ(map.Find(animals, key, &absent), N) << name;
        ASSERT_TRUE(absent) << name;
        numbers.push_back(AddThroughPass(map, animals, name, key));
    }
    std::vector<LONG> pups;
    for (int i = 0; i < 60; ++i) {
        const std::string pup = "Pup " + std::to_string(i);
        pups.push_back(AddThroughPass(map, animals, pup.c_str(), NameKey(animals, pup.c_str())));
    }
    animals.PackAddedRecords();
    ASSERT_EQ(animals.PeekRecord(numbers[2]), nullptr);
    ASSERT_EQ(animals.PeekRecord(numbers[4]), nullptr);

    EXPECT_EQ(map.Find(animals, NameKey(animals, "ASHWORTH WREN")), numbers[2]);
    EXPECT_EQ(animals.PeekRecord(numbers[2]), nullptr);
    EXPECT_EQ(map.Find(animals, NameKey(animals, "ashworth wren")), numbers[2]);
    EXPECT_EQ(map.Find(animals, NameKey(animals, "Ashworth Ivy")), numbers[4]);
    EXPECT_EQ(map.Find(animals, NameKey(animals, "Pup 37")), pups[37]);
    bool absent = false;
    for (const char* unknown : {"Ashworth Wre", "Ashworth Wrens", "Ashworth Maud", "Pup 60"}) {
        EXPECT_EQ(map.Find(animals, NameKey(animals, unknown), &absent), N) << unknown;
        EXPECT_TRUE(absent) << unknown;
    }
    EXPECT_EQ(map.CountKnown(animals), 65u);

    // A record the pass adds with a name already made: the name stands for neither record,
    // and a search decides.
    AddThroughPass(map, animals, "ASHWORTH HOLLY", CImportLinkMap::Key());
    EXPECT_EQ(map.Find(animals, NameKey(animals, "Ashworth Holly"), &absent), N);
    EXPECT_FALSE(absent);
    EXPECT_EQ(map.CountKnown(animals), 64u);
    m_doc->CommitChanges(FALSE, nullptr);
}

// Keys are written one after another into pages of a megabyte: names of 3,000 letters fill
// more than one page, and a key of a megabyte and a half (more than a record's text holds,
// so learnt as a search's answer) needs a page of its own, with names written after it in
// the next. Each is found as the record it stands for; a name that differs from a known one
// only in its last letter, or that is one letter shorter, is no known name, wherever the
// known one lies.
TEST_F(ImportLinkMap, LongNamesAreFoundAcrossThePagesTheyAreKeptIn)
{
    CRecordRegister& animals = Animals();
    m_doc->BeginChanges(1);
    CImportLinkMap map;
    map.Watch(m_doc.get());
    std::vector<std::string> names;
    std::vector<LONG> numbers;
    const std::string huge = std::string(1500000, 'v') + "Vivezud";
    for (int i = 0; i < 400; ++i) {
        names.push_back(std::to_string(i) + " " + std::string(3000, char('a' + i % 26)));
        const NameKey key(animals, names.back().c_str());
        ASSERT_EQ(map.Find(animals, key), N);
        numbers.push_back(AddThroughPass(map, animals, names.back().c_str(), key));
        if (i == 200) {
            names.push_back(huge);
            numbers.push_back(numbers.back());
            map.Remember(animals, NameKey(animals, huge.c_str()), numbers.back());
        }
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(map.Find(animals, NameKey(animals, names[i].c_str())), numbers[i]) << i;
        std::string changed = names[i];
        changed.back() = changed.back() == 'x' ? 'y' : 'x';
        bool absent = false;
        EXPECT_EQ(map.Find(animals, NameKey(animals, changed.c_str()), &absent), N) << i;
        EXPECT_TRUE(absent) << i;
        EXPECT_EQ(map.Find(animals, NameKey(animals, names[i].substr(0, names[i].size() - 1).c_str()), &absent), N)
            << i;
    }
    m_doc->CommitChanges(FALSE, nullptr);
}

// The pass looks for each name (no record holds it) and makes an animal of it; their numbers.
std::vector<LONG> MakeEachThroughPass(CImportLinkMap& map, CRecordRegister& animals,
                                      const std::vector<std::string>& names)
{
    std::vector<LONG> made;
    for (const std::string& name : names) {
        const NameKey key(animals, name.c_str());
        EXPECT_EQ(map.Find(animals, key), N) << name;
        made.push_back(AddThroughPass(map, animals, name.c_str(), key));
    }
    return made;
}

// The links made at the end of a pass that met children before their parents store each
// child again, and each store is noted: the note finds the child's own key by reading its
// record but leaves the key as the pass wrote it, eight bytes without its letters, since a
// million children's names written again took tens of megabytes. A look-up that finds a
// name keeps its letters, as the name of a parent is looked up again for its next child.
TEST_F(ImportLinkMap, StoresNotedKeepKeysWithoutLettersWhileALookUpWritesThem)
{
    CRecordRegister& animals = Animals();
    m_doc->BeginChanges(1);
    CImportLinkMap map;
    map.Watch(m_doc.get());
    std::vector<std::string> names(200);
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = std::string(3000, char('a' + i % 26)) + " " + std::to_string(i);
    const std::vector<LONG> numbers = MakeEachThroughPass(map, animals, names);
    // A place is its record's number and a check value, four bytes each.
    ASSERT_EQ(map.KeyBytes(animals), 200u * 8u);
    for (std::size_t i = 0; i < names.size(); ++i)
        Rename(&map, animals, numbers[i], names[i].c_str());
    EXPECT_EQ(map.KeyBytes(animals), 200u * 8u);
    EXPECT_EQ(map.CountKnown(animals), 200u);

    // Each is still found by its name alone, and a name found carries its letters from then on.
    EXPECT_EQ(map.Find(animals, NameKey(animals, names[7].c_str())), numbers[7]);
    EXPECT_GE(map.KeyBytes(animals), 200u * 8u + 3000u);
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(map.Find(animals, NameKey(animals, names[i].c_str())), numbers[i]) << i;
    std::string other = names[9];
    other.back() = 'x';
    bool absent = false;
    EXPECT_EQ(map.Find(animals, NameKey(animals, other.c_str()), &absent), N);
    EXPECT_TRUE(absent);
    // A store that renames a child still makes its old name unknown.
    Rename(&map, animals, numbers[3], "Ashworth Robin");
    EXPECT_EQ(map.Find(animals, NameKey(animals, names[3].c_str())), N);
    m_doc->CommitChanges(FALSE, nullptr);
}

// A short name the pass made keeps its letters while look-ups find many of the records made
// again: in a breeder's herd most animals are parents of later ones, and a parent met
// without letters costs a read of its entry. Where few are found (a pedigree of many
// descendants of a few parents, or a file listing children before their parents, whose
// links wait until the end), the names of the records made after the first 4,096 are kept
// without letters, eight bytes a place, and each is still found by its name.
TEST_F(ImportLinkMap, MadeNamesKeepTheirLettersOnlyWhileLookUpsFindManyOfThem)
{
    constexpr std::size_t kFirst = 4096;
    constexpr std::size_t kMore = 1000;
    auto name = [](std::size_t i) {
        char text[32];
        std::snprintf(text, sizeof text, "Vivezud A%07zu", i);
        return std::string(text);
    };
    struct Case {
        const char* what;
        // Look-ups for two earlier records before each record is made.
        bool parentsLookedUp;
    };
    for (const Case c : {Case{"children before their parents", false}, Case{"a breeder's herd", true}}) {
        SCOPED_TRACE(c.what);
        CRecordRegister& animals = Animals();
        m_doc->BeginChanges(1);
        CImportLinkMap map;
        map.Watch(m_doc.get());
        std::vector<std::string> names;
        std::vector<LONG> numbers;
        std::size_t firstBytes = 0;
        for (std::size_t i = 0; i < kFirst + kMore; ++i) {
            if (i == kFirst)
                firstBytes = map.KeyBytes(animals);
            if (c.parentsLookedUp && i >= 8) {
                ASSERT_EQ(map.Find(animals, NameKey(animals, names[i / 2].c_str())), numbers[i / 2]);
                ASSERT_EQ(map.Find(animals, NameKey(animals, names[i / 3].c_str())), numbers[i / 3]);
            }
            names.push_back(name(i));
            const NameKey key(animals, names.back().c_str());
            ASSERT_EQ(map.Find(animals, key), N) << names.back();
            numbers.push_back(AddThroughPass(map, animals, names.back().c_str(), key));
        }
        // The first records' places hold their names' 16 letters after the eight bytes.
        EXPECT_GE(firstBytes, kFirst * (8 + 16));
        const std::size_t moreBytes = map.KeyBytes(animals) - firstBytes;
        if (c.parentsLookedUp)
            EXPECT_GE(moreBytes, kMore * (8 + 16));
        else
            EXPECT_EQ(moreBytes, kMore * 8);
        for (std::size_t i = 0; i < names.size(); ++i)
            ASSERT_EQ(map.Find(animals, NameKey(animals, names[i].c_str())), numbers[i]) << names[i];
        bool absent = false;
        EXPECT_EQ(map.Find(animals, NameKey(animals, name(kFirst + kMore).c_str()), &absent), N);
        EXPECT_TRUE(absent);
        m_doc->CommitChanges(FALSE, nullptr);
    }
}

// Past the first 4,096 records made, a name keeps its letters while the records found are at
// least one in eight of those made: after 4,096 made, 512 different records found keep the
// next name's 16 letters (512 x 8 = 4,096), 511 do not (4,088), and a record found twice
// counts once, however often it is found again.
TEST_F(ImportLinkMap, EveryRecordFoundCountsOnceForTheNextNameMade)
{
    constexpr std::size_t kFirst = 4096;
    auto name = [](std::size_t i) {
        char text[32];
        std::snprintf(text, sizeof text, "Vivezud B%07zu", i);
        return std::string(text);
    };
    struct Case {
        const char* what;
        std::size_t distinct;
        // Finds of the last record found again, right after it.
        std::size_t again;
        // The bytes the next name made takes: eight, and when it keeps its letters a byte of
        // their count and the 16 letters, 25 rounded up to whole words of four.
        std::size_t bytes;
    };
    for (const Case c : {Case{"512 found", 512, 0, 28}, Case{"511 found", 511, 0, 8},
                         Case{"511 found, the last of them twice", 511, 1, 8},
                         Case{"511 found, the last of them nine times", 511, 8, 8}}) {
        SCOPED_TRACE(c.what);
        CRecordRegister& animals = Animals();
        m_doc->BeginChanges(1);
        CImportLinkMap map;
        map.Watch(m_doc.get());
        std::vector<std::string> names;
        std::vector<LONG> numbers;
        for (std::size_t i = 0; i < kFirst; ++i) {
            names.push_back(name(i));
            const NameKey key(animals, names.back().c_str());
            ASSERT_EQ(map.Find(animals, key), N);
            numbers.push_back(AddThroughPass(map, animals, names.back().c_str(), key));
        }
        for (std::size_t i = 0; i < c.distinct; ++i)
            ASSERT_EQ(map.Find(animals, NameKey(animals, names[i * 7].c_str())), numbers[i * 7]);
        for (std::size_t k = 0; k < c.again; ++k)
            ASSERT_EQ(map.Find(animals, NameKey(animals, names[(c.distinct - 1) * 7].c_str())),
                      numbers[(c.distinct - 1) * 7]);
        const std::size_t before = map.KeyBytes(animals);
        const std::string next = name(kFirst);
        const NameKey key(animals, next.c_str());
        ASSERT_EQ(map.Find(animals, key), N);
        const LONG made = AddThroughPass(map, animals, next.c_str(), key);
        EXPECT_EQ(map.KeyBytes(animals) - before, c.bytes);
        EXPECT_EQ(map.Find(animals, NameKey(animals, next.c_str())), made);
        m_doc->CommitChanges(FALSE, nullptr);
    }
}

// A key kept without its letters is told from another by its check value: one met by a name
// of the same check value is given up, and that name and the kept one are searched for from
// then on. A million names of 31-bit check values had about two hundred such pairs, each a
// search of the list of every record; the check value has 42 bits. A short name the pass made
// keeps its letters, so that even a pair sharing the whole check value is told apart without
// a search; a long one is kept without them. The names below were found to share the low 31
// bits of the check value (the hash folded as hash ^ hash >> 29), and the last pair of each
// length its top 11 bits (those of the hash) as well.
TEST_F(ImportLinkMap, NamesSharingPartOfACheckValueAreKeptApart)
{
    const std::string meadow = "Ashworth Rosalind Evangeline Fairweather of the Long Meadow Farm ";
    struct Case {
        std::string first;
        std::string second;
        // The top bits of the check value are shared too.
        bool whollyShared;
        // Longer than the letters a key the pass made keeps: only a search tells a pair of
        // the whole check value apart.
        bool withoutLetters;
    };
    const Case cases[] = {
        {"Ashworth 43740", "Ashworth 53698", false, false},   {"Ashworth 59229", "Ashworth 59684", false, false},
        {"Ashworth 906531", "Ashworth 1640455", true, false}, {meadow + "9029", meadow + "22299", false, true},
        {meadow + "50581", meadow + "51427", false, true},    {meadow + "1012464", meadow + "1208487", true, true},
    };
    CRecordRegister& animals = Animals();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        const NameKey first(animals, c.first.c_str()), second(animals, c.second.c_str());
        auto low = [](std::uint64_t h) { return std::uint32_t(h ^ (h >> 29)) & 0x7FFFFFFFu; };
        ASSERT_EQ(low(first.key.hash), low(second.key.hash));
        ASSERT_EQ(first.key.hash >> 53 == second.key.hash >> 53, c.whollyShared);
        const bool searched = c.whollyShared && c.withoutLetters;

        m_doc->BeginChanges(1);
        CImportLinkMap map;
        map.Watch(m_doc.get());
        bool absent = false;
        EXPECT_EQ(map.Find(animals, first, &absent), N);
        EXPECT_TRUE(absent);
        const LONG a = AddThroughPass(map, animals, c.first.c_str(), first);
        // The register began empty: a name the pass did not make is held by no record, unless
        // a name it made without letters has its whole check value.
        EXPECT_EQ(map.Find(animals, second, &absent), N);
        EXPECT_EQ(absent, !searched);
        const LONG b = AddThroughPass(map, animals, c.second.c_str(), second);
        EXPECT_EQ(map.Find(animals, NameKey(animals, c.first.c_str()), &absent), searched ? N : a);
        EXPECT_FALSE(absent);
        EXPECT_EQ(map.Find(animals, NameKey(animals, c.second.c_str()), &absent), searched ? N : b);
        EXPECT_FALSE(absent);
        EXPECT_EQ(map.Find(animals, NameKey(animals, "Ashworth 1"), &absent), N);
        EXPECT_TRUE(absent);
        m_doc->CommitChanges(FALSE, nullptr);
    }
}

} // namespace
} // namespace importtest
