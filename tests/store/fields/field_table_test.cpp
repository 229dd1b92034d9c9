/*
 * Checks how a field table sorts registered fields into its lists, builds their labels and
 * captions, creates their values and resolves link names inside references. The usual path is to
 * register fields, call CompleteFieldTable, and then compare lists, captions and lookups with
 * literal results. The helpers turn the table's lists and maps into standard vectors and strings,
 * so that a failed comparison prints both sides. Tests build their own tables and share no state.
 */
#include "store/fields/field_identifiers.h"
#include "store/fields/field_table.h"
#include "store/fields/field_values.h"
#include "store/registers/record_register.h"

#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <typeinfo>
#include <vector>

namespace {

// The order of the list is kept, so comparing the result with a vector checks the order of the ids
// as well as their presence.
std::vector<int> IdsOf(const CFieldIdList& list)
{
    std::vector<int> ids;
    for (int i = 0; i < list.GetCount(); ++i)
        ids.push_back(list.GetAt(i));
    return ids;
}

// The definition is one text of five parts split by line breaks: three labels, the field name and
// the width. The result of the lookup is not checked here.
std::string Definition(const CFieldTable& table, int id)
{
    CString text;
    table.m_labels.Lookup(GetFieldIdentifier(id), text);
    return text.GetString();
}

std::string Caption(const CFieldTable& table, const char* name)
{
    CString text;
    return table.m_fieldCaptions.Lookup(name, text) ? text.GetString() : "<none>";
}

TEST(FieldTable, UserFieldsTakeTheirNumberIntoTheirDefinitions)
{
    CFieldTable table;
    table.AddUserTextFields1To3();
    table.AddUserTextFields4To5();
    table.AddUserDateFields();
    table.AddUserFlagFields();
    table.AddUserCurrencyFields();
    table.AddUserCountFields();
    table.CompleteFieldTable();
    // The number replaces the digit in the labels and the name, never in the width.
    EXPECT_EQ(Definition(table, 3), "User Field 2\nUser Field 2\nUser2\nUser2\n10");
    // The ids of the user text fields are not in one run: id 3 is number 2 while id 377 is number
    // 5. A number therefore can't be worked out from the id by one subtraction.
    EXPECT_EQ(Definition(table, 377), "User Field 5\nUser Field 5\nUser5\nUser5\n10");
    EXPECT_EQ(Definition(table, 382), "User Date 5\nUser Date 5\nUser Date 5\nUserDate5\n10");
    EXPECT_EQ(Definition(table, 385), "User Flag 3\nUser Flag 3\nUser Flag 3\nUserFlag3\n4");
    EXPECT_EQ(Definition(table, 389), "User Currency 2\nUser Currency 2\nUser Currency 2\nUserCurrency2\n8");
    EXPECT_EQ(Definition(table, 397), "User Count 5\nUser Count 5\nUser Count 5\nUserCount5\n8");
    EXPECT_EQ(table.GetFieldKind(4), FieldKindText);
    EXPECT_EQ(table.GetFieldKind(380), FieldKindDate);
    EXPECT_EQ(table.GetFieldKind(386), FieldKindFlag);
    EXPECT_EQ(table.GetFieldKind(391), FieldKindCurrency);
    EXPECT_EQ(table.GetFieldKind(395), FieldKindInt);
    EXPECT_EQ(table.GetFieldFlags(2), 0x18Eu);
    // 0x2018E is the 0x18E of the text fields plus 0x20000. That extra bit makes a flag start with
    // no, which is why the flag fields turn up among the defaults below.
    EXPECT_EQ(table.GetFieldFlags(383), 0x2018Eu);
    // Five kinds (text, date, flag, currency, count) with five fields each make 25, so a user
    // field missing from one of these lists shows up as a lower count.
    for (const CFieldIdList* list : {&table.m_userFields, &table.m_sortFields, &table.m_findFields,
                                     &table.m_replaceFields, &table.m_columnFields, &table.m_linkCompareFields})
        EXPECT_EQ(list->GetCount(), 25);
    EXPECT_EQ(Caption(table, "UserFlag1"), "User Flag 1");
    // Must stop the test when there are no words, because the next line dereferences the pointer.
    ASSERT_NE(table.GetFlagWords(383), nullptr);
    EXPECT_STREQ(table.GetFlagWords(383)->GetAt(1), "Yes");
    int no = 0, yes = 0, notSet = 0;
    // The variables start at 0, so a -1 afterwards was written by the table: the user flags have
    // no images.
    table.GetFlagImages(387, &no, &yes, &notSet);
    EXPECT_EQ(no, -1);
    EXPECT_EQ(notSet, -1);
    // The user flags start with no.
    CFieldIdList defaults;
    table.GetFieldsWithDefaults(defaults);
    EXPECT_EQ(IdsOf(defaults), (std::vector<int>{383, 384, 385, 386, 387}));
}

TEST(FieldTable, HistoryFieldsAreKeptOutOfReplaceAndTheHistoryOutOfEveryChooser)
{
    CFieldTable table;
    table.AddHistoryFields();
    table.CompleteFieldTable();
    // Registration order counts here, not the size of the ids: 440 stands before 436. Field 463 is
    // a main field, yet the find list below ends without it.
    EXPECT_EQ(IdsOf(table.m_mainFields), (std::vector<int>{440, 436, 437, 438, 439, 463}));
    EXPECT_EQ(IdsOf(table.m_findFields), (std::vector<int>{440, 436, 437, 438, 439}));
    EXPECT_EQ(IdsOf(table.m_replaceFields), (std::vector<int>{440}));
    EXPECT_FALSE(table.m_sortFields.Contains(463));
    EXPECT_FALSE(table.m_columnFields.Contains(463));
    EXPECT_FALSE(table.m_caseChangeFields.Contains(463));
    EXPECT_TRUE(table.m_caseChangeFields.Contains(440));
    // The table keeps the ~term~ marks in the stored definition, so they still have to be expanded
    // by whoever shows the label.
    EXPECT_EQ(Definition(table, 437),
              "~Time~ ~Record~ ~Created~\n~Time~ ~Record~ ~Created~\n~Time~ ~Created~\nTimeCreated\n8");
}

TEST(FieldTable, FlagsDecideTheLists)
{
    CFieldTable table;
    // The bits 0x6 would put the field into the sort and find lists; the hidden flag overrides
    // them. The empty default text counts as no default.
    table.AddTextField(15, 0x6 | kFieldFlagHidden, "Name\nName\nNm\nName\n20", "");
    table.AddTextField(16, 0x40 | 0x6, "Titled\nTitled\nTt\nTitledName\n20", nullptr);
    table.AddField(398, 0x200000 | 0x1, "Offspring\nOffspring\nOff\nOffspringCount\n5");
    table.AddTextField(32, 0x6, "Cause\nCause\nCs\nCauseOfDeath\n20", "Unknown");
    // Both default bits are set, 0x20000 for no and 0x40000 for yes. The last three arguments are
    // the images for no, yes and not set.
    table.AddFlagField(17, 0x20000 | 0x40000, "Male\nMale\nM\nMale\n4", nullptr, nullptr, 1, 2, 3);
    table.AddFlagField(92, kFieldFlagTriState, "Lock\nLock\nLk\nLock\n4", nullptr, nullptr, -1, -1, -1);
    table.CompleteFieldTable();
    // A hidden field with sort and search flags is in no chooser, but a main field.
    EXPECT_TRUE(table.m_mainFields.Contains(15));
    EXPECT_TRUE(table.m_hiddenFields.Contains(15));
    EXPECT_FALSE(table.m_sortFields.Contains(15));
    EXPECT_FALSE(table.m_findFields.Contains(15));
    EXPECT_EQ(Caption(table, "Name"), "<none>");
    // A computed name field is no main field and has no caption.
    EXPECT_FALSE(table.m_mainFields.Contains(16));
    EXPECT_TRUE(table.m_computedNameFields.Contains(16));
    EXPECT_EQ(Caption(table, "TitledName"), "<none>");
    // An associated count is no main field either.
    EXPECT_FALSE(table.m_mainFields.Contains(398));
    EXPECT_TRUE(table.m_countedFields.Contains(398));
    // The values: a composite text for the computed name, none for the count (the register
    // counts the links when the field is read), a plain text for a text field.
    {
        // The caller owns what CreateFieldValue and Clone return, so the results go straight into
        // smart pointers.
        std::unique_ptr<CFieldValue> titled(table.CreateFieldValue(16));
        ASSERT_NE(dynamic_cast<CCompositeTextFieldValue*>(titled.get()), nullptr);
        EXPECT_FALSE(titled->IsSet());
        EXPECT_EQ(titled->m_nFieldId, 16);
        std::unique_ptr<CFieldValue> copy(titled->Clone());
        EXPECT_NE(dynamic_cast<CCompositeTextFieldValue*>(copy.get()), nullptr) << "a copy keeps its class";
        EXPECT_EQ(titled->CreateMatch(16, nullptr, FALSE), nullptr);
        EXPECT_EQ(titled->CreateReplace(16, nullptr, 0), nullptr);
        // Even where null is expected, the result is wrapped, so that an object returned by
        // mistake is still freed.
        EXPECT_EQ(std::unique_ptr<CFieldValue>(table.CreateFieldValue(398)), nullptr);
        std::unique_ptr<CFieldValue> name(table.CreateFieldValue(15));
        ASSERT_NE(name, nullptr);
        // Compares the exact class; a dynamic_cast would also accept a class derived from the
        // plain text value.
        EXPECT_EQ(typeid(*name), typeid(CTextFieldValue));
        EXPECT_EQ(std::unique_ptr<CFieldValue>(table.CreateFieldValue(99)), nullptr) << "not registered";
    }
    // Defaults: a text with a default text, and a flag that starts no (no wins over yes).
    CFieldIdList defaults;
    table.GetFieldsWithDefaults(defaults);
    // Field 32 was registered before field 17, and the list follows that. Field 92 is a flag
    // without default bits and stays out.
    EXPECT_EQ(IdsOf(defaults), (std::vector<int>{32, 17}));
    EXPECT_STREQ(table.GetDefaultText(32), "Unknown");
    EXPECT_TRUE(table.GetDefaultText(15).IsEmpty());
    EXPECT_TRUE(table.m_triStateFlagFields.Contains(92));
    int no = 0, yes = 0, notSet = 0;
    table.GetFlagImages(17, &no, &yes, &notSet);
    // One number checks all three images and their places: 1 + 2 * 10 + 3 * 100 = 321. Swapped
    // images would give another sum.
    EXPECT_EQ(no + yes * 10 + notSet * 100, 321);
    EXPECT_EQ(Caption(table, "CauseOfDeath"), "Cause");
}

TEST(FieldTable, AliasesOfALinkedType)
{
    CFieldTable contacts;
    contacts.AddTextField(96, 0x400 | 0x6, "Surname\nSurname\nSn\nSurname\n20", nullptr);
    contacts.AddFieldAlias("Full Name", "FullName", TRUE);
    // A name put straight into the export list, without a caption, to reach the case where the
    // caption lookup finds nothing.
    contacts.m_exportedFieldNames.Add("NoCaption");
    contacts.CompleteFieldTable();
    CFieldTable animals;
    // For an exported name the alias is the prefix joined to the name, and its caption is the
    // prefix, a comma and the old caption. Without a caption the part after the comma stays empty.
    animals.AddLinkedFieldAliases(contacts, "Breeder", "Breeder");
    EXPECT_EQ(Caption(animals, "BreederSurname"), "Breeder, Surname");
    EXPECT_EQ(Caption(animals, "BreederFullName"), "Breeder, Full Name");
    EXPECT_EQ(Caption(animals, "BreederNoCaption"), "Breeder, ");
    // Aliases of a linked type are not exported again.
    EXPECT_EQ(animals.m_exportedFieldNames.GetSize(), 0);
}

TEST(FieldTable, LinkFieldsByTheirNamesLongestFirst)
{
    CFieldTable table;
    table.AddLinkField(27, 0x6, "Father\nFather\nSire\nFather\n20", 1, 1, "~father~", nullptr, 1, 35248);
    table.AddLinkField(24, 0x6, "Owner\nOwner\nOwn\nOwner\n20", 0, 3, "owner", nullptr, 0, 33182);
    table.AddLinkField(458, 0x6, "Father Owner\nFather Owner\nFO\nFatherOwner\n20", 0, 9, "breeder", "d-name", 1,
                       33182);
    table.CompleteFieldTable();
    // Link fields get no caption of their own.
    EXPECT_EQ(Caption(table, "Father"), "<none>");
    std::vector<std::string> names;
    for (int i = 0; i < table.m_linkFieldNames.GetSize(); ++i)
        names.push_back(table.m_linkFieldNames[i].GetString());
    // The names come out by length, 5, 6 and 11 characters, although Father was registered before
    // Owner. The id list below runs parallel to it, so an index means the same field in both.
    EXPECT_EQ(names, (std::vector<std::string>{"Owner", "Father", "FatherOwner"}));
    EXPECT_EQ(IdsOf(table.m_linkFieldsByName), (std::vector<int>{24, 27, 458}));
    EXPECT_EQ(table.GetLinkSlot(458), 9);
    EXPECT_EQ(table.GetSlotFieldId(3), 24);
    EXPECT_EQ(table.GetSlotLinkedRegister(1), 1);
    EXPECT_STREQ(table.GetSlotLookupIndexKey(9), "d-name");
    EXPECT_EQ(table.GetSlotCreationValue(1), 1);
    EXPECT_EQ(table.GetLinkGoToCommand(27), 35248u);
    // A slot that no link field uses gives 0 as its field id.
    EXPECT_EQ(table.GetSlotFieldId(37), 0);
    // ".." after a link name resolves the rest on the record itself; the longer name wins
    // and case does not matter.
    CString reference = "fatherOWNER..Surname";
    CRecordRegister owner;
    CRecordRegister* reg = nullptr;
    LONG record = -1;
    // The reference is cut in place, and the outputs are the register and record passed in,
    // because ".." follows no link.
    EXPECT_TRUE(table.ResolveLinkPrefix(&owner, 7, reference, &reg, &record));
    EXPECT_EQ(reg, &owner);
    EXPECT_EQ(reference, "Surname");
    EXPECT_EQ(record, 7);
    CString none = "Breed";
    // Without a matching link name the call returns false before it needs a register, and the
    // reference stays as it was.
    EXPECT_FALSE(table.ResolveLinkPrefix(nullptr, 7, none, &reg, &record));
    EXPECT_EQ(none, "Breed");
}

TEST(FieldTable, RecordNumbersAsText)
{
    int number = -1;
    // 1048576, or 0x100000, is the highest number accepted; one more is refused. Signs, trailing
    // letters and empty text are refused as well.
    EXPECT_TRUE(CFieldTable::TextToRecordNumber("1048576", &number));
    EXPECT_EQ(number, 0x100000);
    EXPECT_TRUE(CFieldTable::TextToRecordNumber("0", &number));
    EXPECT_EQ(number, 0);
    for (const char* bad : {"1048577", "-1", "", "12a", "+3"})
        EXPECT_FALSE(CFieldTable::TextToRecordNumber(bad, &number)) << bad;
    EXPECT_EQ(CFieldTable::RecordNumberToText(4711), "4711");
}

TEST(FieldTable, DescriptionTemplateFallsBackToTheName)
{
    CFieldTable table;
    table.SetRecordNameTemplate("<Name>");
    EXPECT_EQ(table.GetRecordDescriptionTemplate(), "<Name>");
    table.SetRecordDescriptionTemplate("<Name> <Born>");
    EXPECT_EQ(table.GetRecordDescriptionTemplate(), "<Name> <Born>");
}

} // namespace
