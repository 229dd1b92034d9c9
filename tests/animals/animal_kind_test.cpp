// The animal kind as registered: its fields with their kinds, options and labels, the
// groups of the packed entry, the links, the count fields, the aliases and the settings.
#include "animals/ancestor_selector.h"
#include "animals/animal_record.h"
#include "controls/popup_support.h"
#include "lists/listwnd/column_list_wnd.h"
#include "platform/drawing/dc.h"
#include "platform/windows/app.h"
#include "store/fields/field_table.h"
#include "tests/values/vocabulary_fixture.h"
#include "ui/preferences/preferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Gives the tests one shared table. The vocabulary is installed before the kind is registered, and
// that order should stay: labels keep their ~words~, while the captions checked further down have
// them already replaced, as "Registration No." for ~RegistrationNo~.
const CFieldTable& Kind()
{
    // A local static is initialised once, on the first call, so every test can call Kind() without
    // registering the kind twice, and any test can also run alone or in another order.
    static const bool done = [] {
        InstallDefaultVocabulary();
        RegisterAnimalKind();
        return true;
    }();
    (void)done;
    return GetAnimalFieldTable();
}

// Copies the ids in list order, so a comparison with a literal vector checks the order and any
// duplicates as well as the members. Callers that don't care about order have to sort the result
// first.
std::vector<int> Ids(const CFieldIdList& list)
{
    std::vector<int> out;
    for (int i = 0; i < list.GetCount(); ++i)
        out.push_back(list.GetAt(i));
    return out;
}

// Takes sample rows from eight field kinds. A label is five parts joined by newlines, four texts
// and then a number: "Name\nName\nName\nName\n28" ends in 28. The options are compared as a whole
// word, so one added or dropped bit fails the row.
TEST(AnimalKindFields, RowsOfEveryKindKeepTheirIdentifierOptionsAndLabel)
{
    const CFieldTable& t = Kind();
    struct Row {
        int id;
        FieldKind kind;
        const char* identifier;
        DWORD options;
        const char* label;
    };
    const Row rows[] = {
        {15, FieldKindText, "a_str_name", 0x53E, "Name\nName\nName\nName\n28"},
        {2, FieldKindText, "g_str_u1", 0x18E, "User Field 1\nUser Field 1\nUser1\nUser1\n10"},
        {40, FieldKindText, "a_str_regno", 0x50E,
         "~RegistrationNo~\n~ShortRegistrationNo~\n~ShortRegistrationNo~\nRegNo\n0"},
        {84, FieldKindText, "a_str_title_highlightstyle", 0x10E,
         "~AnimalTitle~ ~HighlightStyle~\n~AnimalTitle~ ~HighlightStyle~\n~AnimalTitle~ "
         "~HighlightStyle~\nTitleHighlightStyle\n0"},
        {5, FieldKindText, "g_strmulti_notes", 0x1000C, "~Notes~\n~Notes~\n~Notes~\nNotes\n0"},
        {44, FieldKindText, "a_str_regbody2", 0x30E,
         "~RegisteringBody~ (Alternate)\n~ShortRegisteringBody~ (~ShortAlternate~)\n~ShortRegisteringBody~ "
         "(~ShortAlternate~)\nRegBodyAlt\n0"},
        {21, FieldKindText, "a_strpath_picture1", 0x40C,
         "~Picture~ ~Filename~ 1\n~Picture~ ~Filename~ 1\n~Picture~1\nPictureFileName1\n0"},
        {17, FieldKindFlag, "a_flag_male", 0x50E, "~Sex~\n~Sex~\n~Sex~\nSex\n7"},
        {425, FieldKindFlag, "a_flag_includeinregistrationdocs", 0x4050E,
         "~IncludeInRegDocs~?\n~IncludeInRegDocs~?\n~IncludeInRegDocs~?\nIncludeInRegDocs\n4"},
        {383, FieldKindFlag, "g_flag_u1", 0x2018E, "User Flag 1\nUser Flag 1\nUser Flag 1\nUserFlag1\n4"},
        {45, FieldKindDate, "a_date_registered2", 0x8010E,
         "~RegistrationDate~ (~Alternate~)\n~RegistrationDate~ (~Alternate~)\n~ShortRegistrationDate~ "
         "(~ShortAlternate~)\nRegDateAlt\n10"},
        {437, FieldKindTime, "g_tod_created", 0x40010E,
         "~Time~ ~Record~ ~Created~\n~Time~ ~Record~ ~Created~\n~Time~ ~Created~\nTimeCreated\n8"},
        {23, FieldKindCurrency, "a_currency_purchaseprice", 0x50E,
         "~PurchasePrice~\n~PurchasePrice~\n~PurchasePrice~\nPurchasePrice\n8"},
        {24, FieldKindLink, "a_refcontact_owner", 0xE, "~Owner~\n~Owner~\n~Owner~\nOwner\n20"},
        {397, FieldKindInt, "g_int_u5", 0x18E, "User Count 5\nUser Count 5\nUser Count 5\nUserCount5\n8"},
        {405, FieldKindCount, "a_brc_appts", 0x200001,
         "#~Appointments~/~Tasks~\n#~Appointments~/~Tasks~\n#~Appointments~/~Tasks~\nAppointmentRecordCount\n4"},
        {463, FieldKindText, "g_strmulti_history", 0xC10000, "~History~\n~History~\n~History~\nHistory\n0"},
        {464, FieldKindText, "a_str_breeddb_breedgenotype", 0x70E,
         "~Breed~ ~Genotype~\n~Breed~ ~Genotype~\n~Breed~ ~Genotype~\nBreedGenotype\n0"},
    };
    for (const Row& row : rows) {
        // Adds the field id to each failure message below, since the expectations themselves don't
        // show which row they were checking.
        SCOPED_TRACE(row.id);
        EXPECT_EQ(t.GetFieldKind(row.id), row.kind);
        EXPECT_EQ(std::string(t.GetIdentifier(row.id).GetString()), row.identifier);
        EXPECT_EQ(t.GetFieldFlags(row.id), row.options);
        CString label;
        // Labels are keyed by the identifier, not by the id. If the lookup fails the loop goes on,
        // and the next comparison fails too.
        EXPECT_TRUE(t.m_labels.Lookup(row.identifier, label));
        EXPECT_EQ(std::string(label.GetString()), row.label);
    }
    // The titled name is computed: registered, but with no stored value and no group.
    EXPECT_TRUE(t.m_computedNameFields.Contains(331));
    // Being in the computed name list doesn't make 331 a field, which is why it is also left out
    // of the total below.
    EXPECT_FALSE(t.HasField(331));
    // 119 fields: all but the titled name are fields of a record (the counts among them).
    EXPECT_EQ(t.GetFieldCount(), 118);
    // The total of 118 is made up of these 8 counts and the 110 ids in the group lists of the next
    // test: 11 flags, 61 texts, 13 dates, 2 times, 7 currencies, 11 links and 5 integers. The
    // order counts here too: 403 stands before 400.
    EXPECT_EQ(Ids(t.m_countedFields), (std::vector<int>{398, 399, 403, 400, 401, 402, 404, 405}));
    EXPECT_EQ(Ids(t.m_pathFields), (std::vector<int>{21, 89, 90, 91}));
    EXPECT_STREQ(t.GetFileNoun(21), "Picture File Name");
    EXPECT_EQ(Ids(t.m_uniqueFields), (std::vector<int>{15}));
}

// Each list is compared in its exact order, which is not ascending by id: the texts begin 15, 2,
// 3. A new field therefore needs its id at the right place in its group here, and the field total
// in the test above raised. The count fields appear in none of these groups.
TEST(AnimalKindFields, TheGroupsOfThePackedEntryAtLayout13)
{
    const CFieldTable& t = Kind();
    EXPECT_EQ(Ids(t.GetGroupFields(GroupFlag)),
              (std::vector<int>{17, 92, 383, 384, 385, 386, 387, 420, 421, 425, 426}));
    EXPECT_EQ(Ids(t.GetGroupFields(GroupText)),
              (std::vector<int>{15,  2,   3,   4,   40,  64,  65,  82,  83,  84,  66,  70,  72, 74,  46,  5,
                                16,  19,  20,  41,  47,  48,  49,  50,  61,  32,  33,  36,  85, 63,  43,  44,
                                71,  73,  75,  79,  86,  67,  68,  62,  21,  87,  89,  90,  91, 376, 377, 93,
                                416, 417, 418, 419, 427, 428, 429, 430, 435, 440, 463, 462, 464}));
    EXPECT_EQ(Ids(t.GetGroupFields(GroupDate)),
              (std::vector<int>{30, 31, 52, 54, 42, 45, 378, 379, 380, 381, 382, 436, 438}));
    EXPECT_EQ(Ids(t.GetGroupFields(GroupTime)), (std::vector<int>{437, 439}));
    EXPECT_EQ(Ids(t.GetGroupFields(GroupCurrency)), (std::vector<int>{22, 23, 388, 389, 390, 391, 392}));
    EXPECT_EQ(Ids(t.GetGroupFields(GroupLink)), (std::vector<int>{27, 28, 25, 24, 26, 51, 53, 458, 459, 460, 461}));
    EXPECT_EQ(Ids(t.GetGroupFields(GroupInt)), (std::vector<int>{393, 394, 395, 396, 397}));
    EXPECT_EQ(t.m_byCurrentLayout, 13);
    EXPECT_EQ(t.m_byFlagByteLimit, 5);
}

// Covers links to both registers. Sire and dam point to register 1 and each has its own command,
// while the other links listed point to register 0 and share 33182.
TEST(AnimalKindFields, LinksNameTheirRegisterTypeRoleCreationCodeAndCommand)
{
    const CFieldTable& t = Kind();
    struct Link {
        int id;
        int linkedRegister;
        int linkType;
        const char* role;
        int creationCode;
        UINT goTo;
    };
    const Link links[] = {
        {27, 1, 1, "sire", 1, 35248},
        {28, 1, 2, "dam", 2, 35247},
        {25, 0, 5, "breeder", 1, 33182},
        {24, 0, 4, "owner", 0, 33182},
        {26, 0, 8, "usual vet", 0x20, 33182},
        {51, 0, 6, "seller", 0, 33182},
        {53, 0, 7, "buyer", 0, 33182},
        {458, 0, 32, "additional breeder #2", 1, 33182},
        {461, 0, 35, "additional owner #3", 0, 33182},
    };
    for (const Link& l : links) {
        SCOPED_TRACE(l.id);
        // Slots count from zero and link types from one. The sire's type 1 is slot 0, the usual
        // vet's type 8 is slot 7, and type 35 of field 461 is slot 34. The linked register and
        // creation value are asked for by slot, but the command and the noun by field id, so the
        // two numbers must not be mixed up.
        const int slot = t.GetLinkSlot(l.id);
        EXPECT_EQ(slot + 1, l.linkType);
        EXPECT_EQ(t.GetSlotLinkedRegister(slot), l.linkedRegister);
        EXPECT_EQ(t.GetSlotCreationValue(slot), l.creationCode);
        EXPECT_EQ(t.GetLinkGoToCommand(l.id), l.goTo);
        EXPECT_EQ(std::string(t.GetLinkFieldNoun(l.id).GetString()), l.role);
    }
}

TEST(AnimalKindFields, CountFieldsCountTheirLinkTypes)
{
    // Called only for the registration, which has to come before the record is used; the returned
    // table isn't needed here.
    Kind();
    CAnimalRecord animal;
    struct Case {
        int id;
        std::vector<int> types;
    };
    // A count may cover one link type or two: 398 counts types 1 and 2, the sire and dam links of
    // the test above. The last two cases must give nothing: 397 is a plain integer field, and 406
    // is in neither the group lists nor the counted fields.
    const Case cases[] = {
        {398, {1, 2}},   {399, {9, 10}}, {400, {11}}, {401, {15}}, {402, {17}},
        {403, {18, 19}}, {404, {22}},    {405, {20}}, {397, {}},   {406, {}},
    };
    for (const Case& c : cases) {
        // The vector starts with a value no case expects, so the call has to replace the contents.
        // Appending to them, or returning early for a field that counts nothing, would leave 99
        // behind and fail.
        std::vector<int> types = {99};
        animal.GetBackReferenceLinkTypes(c.id, types);
        EXPECT_EQ(types, c.types) << c.id;
    }
}

TEST(AnimalKindFields, NewAnimalsStartIncludedInRegistrationDocumentsWithUserFlagsNo)
{
    const CFieldTable& t = Kind();
    CAnimalRecord animal;
    // The slots are set up before the defaults are applied to them.
    animal.InitFieldSlots();
    t.ApplyDefaultValues(animal);
    // The fallback of -1 keeps a field that isn't set apart from a stored 0, which a fallback of 0
    // would hide.
    EXPECT_EQ(animal.GetIntOr(425, -1), 1);
    for (int id = 383; id <= 387; ++id)
        EXPECT_EQ(animal.GetIntOr(id, -1), 0) << id;
    // With 425 and the five user flags above, these make up all 11 ids of the flag group. A flag
    // without a registered default must stay unset, which is not the same as no.
    for (int id : {17, 92, 420, 421, 426})
        EXPECT_TRUE(animal.IsFieldNotSet(id)) << id;
    // The two highlight styles start as the word for none.
    EXPECT_EQ(std::string(animal.GetTextOr(84, "").GetString()), "None");
    EXPECT_EQ(std::string(animal.GetTextOr(462, "").GetString()), "None");
}

// The fields a new animal starts with: the ones with a registered default (the two
// highlight styles' None, the five user flags' no, Include In Registration Documents' yes),
// Sex once when the flags name a sex, RegBody while a registering body is preferred. Each
// listed field is one that InitNewRecord and the defaults really set.
TEST(AnimalKindFields, InitialisedFieldsFollowTheSexFlagsAndThePreferredRegistry)
{
    Kind();
    // The preferences are global to the program, so they are saved here and put back at the end.
    // The EXPECT checks in between let the test run on after a failure; an ASSERT would return
    // early and leave the changed values to later tests.
    const CString savedRegistry = DefaultRegistry;
    const CString savedMissing = DefaultMissingAs;
    DefaultMissingAs.Empty();
    const std::vector<int> defaults = {84, 383, 384, 385, 386, 387, 425, 462};
    struct Case {
        DWORD flags;
        const char* registry;
        std::vector<int> added;
        LONG sex; // -1 not set
    };
    // The first six-way split is flags against registry. With flags 2 and a registry, the expected
    // list is the 8 defaults plus 17 and 41, and the sex is 0; with flags 0 and no registry it is
    // the defaults alone and the sex stays unset.
    const Case cases[] = {
        {0, "", {}, -1},
        {1, "", {17}, 1},
        {2, "", {17}, 0},
        {3, "", {17}, 1}, // the male bit is read first
        {0, "GCCF Vivezud Board", {41}, -1},
        {2, "GCCF Vivezud Board", {17, 41}, 0},
    };
    for (const Case& c : cases) {
        // Set before the record is asked or filled, because both the predicted list and the stored
        // RegBody depend on it.
        DefaultRegistry = c.registry;
        CAnimalRecord animal;
        animal.InitFieldSlots();
        CFieldIdList ids;
        animal.GetInitialisedFieldIds(c.flags, ids);
        std::vector<int> got = Ids(ids);
        // Both sides are sorted, so the order of the reported ids is free, but a duplicate or an
        // extra id still fails.
        std::sort(got.begin(), got.end());
        std::vector<int> want = defaults;
        want.insert(want.end(), c.added.begin(), c.added.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << "flags " << c.flags << " registry '" << c.registry << "'";

        // The second half fills the same record for real, to compare with what was predicted.
        COwningPtrArray none;
        animal.InitNewRecord(none, c.flags);
        animal.ApplyFieldDefaults();
        for (int id : want)
            EXPECT_FALSE(animal.IsFieldNotSet(id)) << id << " flags " << c.flags;
        // Sex and RegBody are checked by value in every case, so they are also caught when set
        // without being listed. An unset sex reads as -1, and an unset RegBody as the empty text
        // of the cases without a registry.
        EXPECT_EQ(animal.GetIntOr(17, -1), c.sex) << c.flags;
        EXPECT_EQ(std::string(animal.GetTextOr(41, "").GetString()), std::string(c.registry));
    }
    DefaultRegistry = savedRegistry;
    DefaultMissingAs = savedMissing;
}

// A principal alias is in the exported names as well as the caption map; the others have a caption
// only.
TEST(AnimalKindFields, AliasesOfComputedFieldsAndOfTheParents)
{
    const CFieldTable& t = Kind();
    struct Alias {
        const char* name;
        const char* caption;
        bool principal;
    };
    const Alias aliases[] = {
        {"CommonAncestors", "Common Ancestors", false},
        {"ReversePedigreeCompactDeduplicated", "Reverse Pedigree Compact & Deduplicated", false},
        {"Breedings", "Breedings", false},
        {"Variety", "Full Breed Desc. (w/o Breed)", true},
        {"InbreedingCoefficient", "Inbreeding Coefficient", true},
        {"FullTitledName", "Full Titled Name", true},
        {"AllOwners", "All Owners", false},
        {"OffspringCount", "#Offspring", true},
        {"AppointmentRecordCount", "#Appointments/Tasks", true},
        // Every stored field but the links, under its internal name.
        {"RegNo", "Registration No.", true},
        {"PetName", "Pet Name", false},
    };
    for (const Alias& a : aliases) {
        SCOPED_TRACE(a.name);
        CString caption;
        // ASSERT ends the test here, so the caption below is never compared after a failed lookup.
        ASSERT_TRUE(t.m_fieldCaptions.Lookup(a.name, caption));
        EXPECT_EQ(std::string(caption.GetString()), a.caption);
        bool exported = false;
        for (int i = 0; i < t.m_exportedFieldNames.GetSize(); ++i)
            exported = exported || t.m_exportedFieldNames[i] == a.name;
        EXPECT_EQ(exported, a.principal);
    }
    // The parents' principal names under the parent words; links and counts get no alias
    // of their own.
    CString caption;
    // A parent alias is Father or Mother put before a principal name, with "Sire, " or "Dam, "
    // before its caption: RegNo gives FatherRegNo. PetName is not principal, so FatherPetName must
    // not exist.
    ASSERT_TRUE(t.m_fieldCaptions.Lookup("FatherRegNo", caption));
    EXPECT_EQ(std::string(caption.GetString()), "Sire, Registration No.");
    ASSERT_TRUE(t.m_fieldCaptions.Lookup("MotherShortTitledName", caption));
    EXPECT_EQ(std::string(caption.GetString()), "Dam, Titled Name");
    EXPECT_FALSE(t.m_fieldCaptions.Lookup("Father", caption));
    EXPECT_FALSE(t.m_fieldCaptions.Lookup("FatherPetName", caption));
}

TEST(AnimalKindFields, TypeSettings)
{
    const CFieldTable& t = Kind();
    // Compares the address of the class's single runtime description, so a derived selector class
    // would not match.
    EXPECT_EQ(t.m_pRecordSelectorClass, RUNTIME_CLASS(CAncestorSelector));
    EXPECT_EQ(t.m_nIconId, 1512u);
    EXPECT_EQ(t.m_nGoToCommand, 33180u);
    EXPECT_EQ(t.m_nRegisterSizes[0], 2304);
    EXPECT_EQ(t.m_nRegisterSizes[1], 2304);
    EXPECT_EQ(t.m_nTypeSetting, 35);
    EXPECT_EQ(std::string(t.m_strTitleTemplate.GetString()), "<ShortTitledName>");
    EXPECT_EQ(std::string(t.m_strLongNameTemplate.GetString()),
              "<FullTitledName>[:e:, born :<DateOfBirth>][:e:, bred by :<BreederFullName>]");
    // Find returns 0 only when the advice begins with this text, and ~animal~ is still an
    // unreplaced word in it. The next check accepts any position, as -1 means not found.
    EXPECT_EQ(t.m_strUniqueAdvice.Find("If you see this error message when trying to add a new ~animal~"), 0);
    EXPECT_NE(t.m_strUniqueAdvice.Find("when selecting a sire only males are listed, and vice versa."), -1);
}

} // namespace

// The list column of the sex shows "Female" whole: the width the field declares, in
// characters of the list font, is what a column without a remembered width starts from.
TEST(AnimalKindFields, TheSexColumnIsWideEnoughForFemale)
{
    VlEnsureGuiEngine();
    const CFieldTable& table = Kind();
    CString label;
    ASSERT_TRUE(table.m_labels.Lookup("a_flag_male", label));
    // Takes the number after the last newline of the label, which is 7 for this field.
    const int width = std::atoi(label.Mid(label.ReverseFind('\n') + 1));
    CColumnListWnd list;
    list.AddColumn("Sex", width);
    // Turns the declared width in characters into the pixel width that is compared below.
    list.MeasureColumns();
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // Text is measured in the font selected into the context, so the list's own font has to be in
    // place first. The old font goes back afterwards, before the context is destroyed, because the
    // list font is shared.
    CFont* old = dc.SelectObject(&GetListFont());
    const int female = dc.GetTextExtent("Female").cx;
    dc.SelectObject(old);
    // The cell's text starts 2 pixels in and needs room before the column's edge.
    EXPECT_GE(list.GetColumn(0)->m_nWidth, female + 4);
}
