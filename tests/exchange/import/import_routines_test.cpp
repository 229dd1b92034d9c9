// The routines the import readers share: the importable fields of a record type, country
// names, imported addresses with their Format names, the telephone Format of a number and
// the fixed-record file steps.
#include "database/document/database_doc.h"
#include "database/formats/field_format_list.h"
#include "exchange/import/routines/import_routines.h"
#include "platform/windows/app.h"
#include "store/fields/field_id_list.h"
#include "store/fields/field_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Copies the list into a vector, so one EXPECT_EQ compares length, content and order together and
// prints both sequences when they differ.
std::vector<int> Ids(const CFieldIdList& list)
{
    std::vector<int> ids;
    for (int i = 0; i < list.GetCount(); ++i)
        ids.push_back(list[i]);
    return ids;
}

// Each field below carries a different mix of flags, and the expected list shows which flag
// decides. Field 5 is required and keeps its place after 2. Field 7 is required too, but its
// computed name flag moves it behind 4.
TEST(ImportRoutines, ImportableFieldsOfARecordType)
{
    CFieldTable table;
    table.AddField(2, FieldKindText);
    table.AddField(3, FieldKindText, kFieldFlagHidden);
    table.AddField(4, FieldKindText, kFieldFlagComputedName);
    table.AddField(5, FieldKindText, kFieldFlagRequired);
    table.AddCountedField(6, kFieldFlagAssociatedCount);
    table.AddField(436, FieldKindDate);
    table.AddField(463, FieldKindText, kFieldFlagMultiLine);
    table.AddField(7, FieldKindDate, kFieldFlagRequired | kFieldFlagComputedName);
    // Hidden outweighs required: field 8 has both flags and is missing from the result.
    table.AddField(8, FieldKindFlag, kFieldFlagRequired | kFieldFlagHidden);
    table.Complete();
    CFieldIdList ids;
    // A leftover entry: 99 is not in the expected list, so GetImportableFieldIds replaces what the
    // list held and does not append to it.
    ids.Add(99);
    GetImportableFieldIds(ids, table);
    // The plain fields in table order, then the computed name fields; hidden fields and
    // the stamps go, counts never come.
    EXPECT_EQ(Ids(ids), (std::vector<int>{2, 5, 4, 7}));
}

// Case and full stops do not matter to a match, but the whole name must fit: "United States Minor"
// comes back as it was given, as do "Eire" and the empty text.
TEST(ImportRoutines, CountryNames)
{
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"U.S.A.", "United States"},
        {"united states", "United States"},
        {"USA", "United States"},
        {"United States of America", "United States"},
        {"us", "United States"},
        {"Great Britain", "United Kingdom"},
        {"g.b.", "United Kingdom"},
        {"Scotland", "United Kingdom"},
        {"WALES", "United Kingdom"},
        {"Eire", "Eire"},
        {"", ""},
        {"U.S.S.R.", "U.S.S.R."},
        {"United States Minor", "United States Minor"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(NormaliseCountryName(c.text), c.expected) << c.text;
    // This check wants a text already prepared: "u.s.a" passes, while "U.S.A.", with capitals and
    // a final stop, does not, although NormaliseCountryName accepts it.
    EXPECT_TRUE(IsUnitedStatesName("u.s.a"));
    EXPECT_FALSE(IsUnitedStatesName("U.S.A."));
}

struct AddressCase {
    const char* name;
    // Filled in this order: three street lines, city, state, postcode, country, the international
    // mark and the home country.
    ImportedAddressParts parts;
    const char* address;
    const char* country;
    const char* format;
};

// The number in a Format name is the count of address lines: "Oxfordshire, OX4 4EL" shares a line,
// which makes four for UK-4line. Empty parts leave no blank line. The country gets a line abroad
// or when marked international, so the same kind of UK address grows from four lines to five. An
// empty country is reported as the home country, provided there is an address at all.
TEST(ImportRoutines, ImportedAddresses)
{
    const AddressCase cases[] = {
        {"US three lines",
         {"12 Elm Street", "", "", "Springfield", "IL", "62704", "USA", 0, "USA"},
         "12 Elm Street\r\nSpringfield, IL\r\n62704",
         "USA",
         "USA-3line"},
        {"US state without a city",
         {"12 Elm Street", "Apt 4", "", "", "IL", "62704", "USA", 0, "USA"},
         "12 Elm Street\r\nApt 4\r\nIL\r\n62704",
         "USA",
         "(unchanged)"},
        {"UK four lines",
         {"1 Mill Lane", "Iffley", "", "Oxford", "Oxfordshire", "OX4 4EL", "", 0, "United Kingdom"},
         "1 Mill Lane\r\nIffley\r\nOxford\r\nOxfordshire, OX4 4EL",
         "United Kingdom",
         "UK-4line"},
        {"UK without a state",
         {"1 Mill Lane", "", "", "Oxford", "", "OX4 4EL", "United Kingdom", 0, "United Kingdom"},
         "1 Mill Lane\r\nOxford\r\nOX4 4EL",
         "United Kingdom",
         "(unchanged)"},
        {"abroad",
         {"3 Rue Haute", "", "", "Lyon", "", "69001", "France", 0, "United Kingdom"},
         "3 Rue Haute\r\nLyon\r\n69001\r\nFrance",
         "France",
         "International-4line"},
        {"home country marked international",
         {"1 Mill Lane", "Iffley", "", "Oxford", "Oxon", "OX4 4EL", "United Kingdom", 1, "United Kingdom"},
         "1 Mill Lane\r\nIffley\r\nOxford\r\nOxon, OX4 4EL\r\nUnited Kingdom",
         "United Kingdom",
         "International-5line"},
        {"no address parts", {"", "", "", "", "", "", "", 0, "United Kingdom"}, "(unchanged)", "", "(unchanged)"},
    };
    for (const AddressCase& c : cases) {
        // The preset text separates "left alone" from "set to empty". In the last case the country
        // becomes empty while address and Format keep the preset. A home address without its city
        // or state is still built, but its Format is not touched.
        CString address = "(unchanged)", country = "(unchanged)", format = "(unchanged)";
        BuildImportedAddress(c.parts, address, country, format);
        EXPECT_STREQ(address, c.address) << c.name;
        EXPECT_STREQ(country, c.country) << c.name;
        EXPECT_STREQ(format, c.format) << c.name;
    }
}

// A document that offers its telephone Formats for field 372 and no list for other fields. It
// hands out its own m_phones, so an item removed there is gone for the next detection.
class CPhoneDoc : public CDatabaseDoc {
public:
    CPhoneDoc() { m_phones.FillDefaults(nullptr); }
    CFieldFormatList* FindFormatListForField(int fieldId) override { return fieldId == 372 ? &m_phones : nullptr; }
    CString GetFileTypeName() const override { return "Phone Test File"; }
    CFieldFormatList m_phones{FIELD_FORMAT_PHONE};
};

TEST(ImportRoutines, PhoneFormatsAreTriedInTheirOrder)
{
    VlEnsureGuiEngine();
    CPhoneDoc doc;
    struct Case {
        const char* number;
        const char* format;
    } cases[] = {
        // "123-456-7890" fits "Area-Num" too (its number part takes anything), but the
        // three-part Format comes first.
        {"123-456-7890", "Area-Exchg-Num"},
        {"123 456 7890", "Area Exchg Num"},
        {"123 4567", "Area Num"},
        {"123-4567", "Area-Num"},
        {"+44 1987 654321", "Country Area Num"},
        {"+44 123-456-7890", "Country Area-Exchg-Num"},
        {"call me", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        // Preset so that the "call me" and empty cases prove that a number fitting no Format
        // clears the result.
        CString format = "stale";
        DetectPhoneFormat(doc, c.number, format);
        EXPECT_STREQ(format, c.format) << c.number;
    }
    // A Format the user deleted is passed over.
    doc.m_phones.RemoveItem("Area-Exchg-Num");
    CString format;
    // With the three-part Format gone, the number falls through to "Area-Num": area 123, number
    // 456-7890.
    DetectPhoneFormat(doc, "123-456-7890", format);
    EXPECT_STREQ(format, "Area-Num");
}

TEST(ImportRoutines, FixedRecordFiles)
{
    const fs::path root = fs::path(std::getenv("VELLORY_TEST_TMP")) / "fixed.records";
    fs::create_directories(root);
    std::string bytes;
    // The values repeat after 251 bytes, not after 100, so the records start differently: 0, 100,
    // 200, and 300 % 251 = 49. A read from the wrong offset would show.
    for (int i = 0; i < 350; ++i)
        bytes += static_cast<char>(i % 251);
    // Binary mode matters: in text mode Windows would write each byte of value 10 as two, and the
    // size would not be 350. The temporary stream closes at the end of the statement, so the bytes
    // are on disk before the file is opened below.
    std::ofstream(root / "pets.mwn", std::ios::binary) << bytes;
    std::ofstream(root / "pets.mwd", std::ios::binary) << "x";

    CString sibling;
    ULONGLONG size = 0;
    FILE* file = OpenSiblingFile(CString((root / "pets.mwd").string().c_str()), "mwn", sibling, size);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(size, 350u);
    EXPECT_STREQ(sibling, (root / "pets.mwn").string().c_str());
    // Record 3 of 100-byte records is bytes 300 to 399: the file ends at 349.
    char record[100];
    // The index counts from zero, so 2 reads bytes 200 to 299. An empty return text means success.
    EXPECT_STREQ(ReadFixedRecord(file, "pets.mwn", 2, record, 100), "");
    EXPECT_EQ(static_cast<unsigned char>(record[0]), 200u);
    EXPECT_EQ(static_cast<unsigned char>(record[99]), 299u % 251u);
    // Only 50 of the 100 bytes are left here, and a partly filled record counts as a failure. The
    // rfind from position 0 tests that the message starts with this text.
    const std::string error = ReadFixedRecord(file, "pets.mwn", 3, record, 100).GetString();
    EXPECT_EQ(error.rfind("Failed to read from file pets.mwn", 0), 0u) << error;
    std::fclose(file);

    // No sibling of that extension, a path without one, a folder of that name.
    CString none;
    EXPECT_EQ(OpenSiblingFile(CString((root / "pets.mwd").string().c_str()), "mwc", none, size), nullptr);
    EXPECT_EQ(OpenSiblingFile(CString((root / "pets").string().c_str()), "mwn", none, size), nullptr);
    fs::create_directories(root / "pets.dir");
    EXPECT_EQ(OpenSiblingFile(CString((root / "pets.mwd").string().c_str()), "dir", none, size), nullptr);
    // The dot of the folder's name is not the file's extension.
    std::ofstream(root.parent_path() / "fixed.mwn", std::ios::binary) << "y";
    // The same call as before, but now a wrong answer exists: cutting the path at its last dot,
    // inside "fixed.records", would lead to the "fixed.mwn" just written.
    EXPECT_EQ(OpenSiblingFile(CString((root / "pets").string().c_str()), "mwn", none, size), nullptr);
    // After four failed calls the sibling path is still empty, so a failure leaves no name behind.
    EXPECT_STREQ(none, "");
}

} // namespace
