// The fields of an import: their settings strings against the animal and contact record
// types, their positions, the value objects that decode their texts, and the import-only
// name fields that split a titled animal name or a person's whole name.
#include "core/text/string_helpers.h"
#include "exchange/import/fields/import_field.h"
#include "exchange/import/fields/import_values.h"
#include "lookups/lookupdb/lookup_databases.h"
#include "lookups/lookupdb/title_record.h"
#include "platform/testing/testing_dialogs.h"
#include "store/fields/field_id_list.h"
#include "store/fields/import_field_dlg.h"
#include "store/fields/import_lookup_tables.h"
#include "store/kinds/date/date_field_value.h"
#include "store/kinds/date/date_import_dlg.h"
#include "tests/contacts/contact_fixture.h"
#include "values/dates/date_format.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class ImportFields : public contacts::ContactTest {
protected:
    void SetUp() override
    {
        ContactTest::SetUp();
        ClearImportLookupTables();
    }
    void TearDown() override
    {
        ClearImportLookupTables();
        ContactTest::TearDown();
    }
    // The values decoding the text makes, as "id=text" (or "id=-" when not set).
    std::vector<std::string> Decode(int target, const char* text, const char* settings)
    {
        std::unique_ptr<CFieldValue> converter(CreateImportConverter(&Animals(), target, 0));
        std::vector<std::string> out;
        if (!converter) {
            ADD_FAILURE() << "no converter for " << target;
            return out;
        }
        CFieldObjectArray values;
        const int count = converter->Import(&Animals(), text, settings, values);
        EXPECT_EQ(count, values.GetSize());
        for (int i = 0; i < values.GetSize(); ++i) {
            const auto* value = static_cast<const CTextFieldValue*>(values.GetValue(i));
            out.push_back(std::to_string(value->m_nFieldId) + "=" +
                          (value->IsSet() ? std::string(value->m_strText) : std::string("-")));
        }
        return out;
    }
};

TEST_F(ImportFields, SettingsStringsAreReadAndWritten)
{
    CImportField field;
    ASSERT_TRUE(field.FromString("+T;15;0;30;1;a;b", &Animals()));
    EXPECT_STREQ(field.m_strTag, "T");
    EXPECT_EQ(field.m_nTarget, 15);
    EXPECT_EQ(field.m_nLinkField, 0);
    EXPECT_EQ(field.m_nWidth, 30);
    EXPECT_EQ(field.m_nColumn, 1);
    EXPECT_STREQ(field.m_strSettings, "a;b");
    EXPECT_STREQ(field.ToString(), "+T;15;0;30;1;a;b");

    ASSERT_TRUE(field.FromString("+;15;0;30;1;", &Animals()));
    EXPECT_STREQ(field.m_strTag, "");
    EXPECT_STREQ(field.m_strSettings, "");
    EXPECT_STREQ(field.ToString(), "+;15;0;30;1;");
    // Without the "+" there is no tag; the "+" is written back all the same.
    ASSERT_TRUE(field.FromString("15;0;30;1;", &Animals()));
    EXPECT_STREQ(field.m_strTag, "");
    EXPECT_STREQ(field.ToString(), "+;15;0;30;1;");
    // A link field with the linked contact's surname.
    ASSERT_TRUE(field.FromString("+;25;96;1;1;0,,", &Animals()));
    EXPECT_EQ(field.m_nLinkField, 96);
    EXPECT_STREQ(field.m_strSettings, "0,,");
    // The import-only titled name and the ignored field.
    EXPECT_TRUE(field.FromString("+;331;0;1;1;", &Animals()));
    EXPECT_TRUE(field.FromString("+;1;0;1;1;", &Animals()));
    EXPECT_TRUE(field.FromString("+;332;0;1;1;", &Contacts()));

    for (const char* refused : {
             ";15;0;30;1;",    // no "+": the target is empty
             "",               // nothing
             "+T",             // no ";" after the tag
             "+;15;0;30;1",    // no ";" after the column
             "+;15;5;30;1;",   // a link sub-field on a field that is no link
             "+;1;3;1;1;",     // the ignored field takes no link sub-field
             "+;25;0;1;1;",    // a link field needs one
             "+;25;15;1;1;",   // the animal's name is no contact field
             "+;25;481;1;1;",  // beyond the field ids
             "+;481;0;1;1;",   // beyond the field ids
             "+;0;0;1;1;",     // no field
             "+;96;0;1;1;",    // a contact field on the animal type
             "+;15;0;x;1;",    // the width is no number
             "+;15;0;30;1.5;", // nor the column
         }) {
        CImportField read;
        EXPECT_FALSE(read.FromString(refused, &Animals())) << refused;
    }
    EXPECT_FALSE(field.FromString(nullptr, &Animals()));
}

TEST_F(ImportFields, PositionsStayWithinTheLine)
{
    struct Case {
        int column, width;
        bool valid;
    } cases[] = {{1, 1024, true},   {2000, 48, true},    {1024, 1024, true}, {1, 1025, false},
                 {2000, 49, false}, {1025, 1024, false}, {0, 1, false},      {1, 0, false}};
    for (const Case& c : cases) {
        CImportField field;
        field.m_nColumn = c.column;
        field.m_nWidth = c.width;
        EXPECT_EQ(field.IsPositionValid() != 0, c.valid) << c.column << "/" << c.width;
    }
}

TEST_F(ImportFields, CopiesCloneTheConverterAndCompareWithoutIt)
{
    CImportField field;
    ASSERT_TRUE(field.FromString("+;15;0;30;1;1,,", &Animals()));
    ASSERT_TRUE(field.MakeConverter(&Animals()));
    std::unique_ptr<CImportField> copy(static_cast<CImportField*>(field.Clone()));
    ASSERT_NE(copy->m_pConverter, nullptr);
    EXPECT_NE(copy->m_pConverter, field.m_pConverter);
    EXPECT_EQ(copy->m_pConverter->m_nFieldId, 15);
    EXPECT_TRUE(copy->IsEqual(&field));
    copy->SetConverter(nullptr);
    EXPECT_TRUE(copy->IsEqual(&field));
    copy->m_strTag = "t";
    EXPECT_FALSE(copy->IsEqual(&field));
    copy->Reset();
    EXPECT_STREQ(copy->ToString(), "+;0;0;1;1;");
    EXPECT_EQ(copy->m_pConverter, nullptr);
}

TEST_F(ImportFields, DescriptionsForLists)
{
    CImportField field;
    ASSERT_TRUE(field.FromString("+SURN;25;96;30;5;1,,", &Animals()));
    ASSERT_TRUE(field.MakeConverter(&Animals()));
    const CString name = Animals().GetFieldName(25) + ", " + Contacts().GetFieldName(96);
    EXPECT_STREQ(field.Describe(0, &Animals(), TRUE), name);
    EXPECT_STREQ(field.Describe(3, &Animals(), FALSE), name + ", Column 5, Width 30, tag=SURN, make UPPER CASE");
    field.m_nColumn = 0;
    EXPECT_STREQ(field.Describe(1, &Animals(), FALSE), name + "*** Column/Width not set ***, make UPPER CASE");
    CImportField ignored;
    ASSERT_TRUE(ignored.FromString("+;1;0;1;1;", &Animals()));
    ASSERT_TRUE(ignored.MakeConverter(&Animals()));
    EXPECT_STREQ(ignored.Describe(0, &Animals(), FALSE), "Ignore Field");
    std::unique_ptr<CFieldValue> clone(ignored.m_pConverter->Clone());
    EXPECT_EQ(clone->m_nFieldId, 1);
    EXPECT_STREQ(clone->GetText(&Animals()), "");
}

TEST_F(ImportFields, EditingSettingsRunsTheKindsDialog)
{
    CImportField field;
    ASSERT_TRUE(field.FromString("+;15;0;30;1;0,,", &Animals()));
    ASSERT_TRUE(field.MakeConverter(&Animals()));
    std::string caption;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CString text;
        d->GetWindowText(text);
        caption = text.GetString();
        vl::testing::Click(d, 39744 + 0); // leave the case
        vl::testing::SetText(d, IDC_IMPORT_WIDTH, "12");
        vl::testing::Click(d, IDOK);
    });
    EXPECT_TRUE(field.EditSettings(kImportFieldEditPosition, &Animals(), nullptr));
    EXPECT_EQ(caption, "Import Text Field");
    EXPECT_EQ(field.m_nWidth, 12);
    EXPECT_STREQ(field.m_strSettings, "0,,");
    // A kind without settings of its own and nothing else to edit: no dialog at all.
    CImportField date;
    ASSERT_TRUE(date.FromString("+;30;0;10;1;", &Animals()));
    ASSERT_TRUE(date.MakeConverter(&Animals()));
    date.SetConverter(new CIgnoreFieldValue);
    EXPECT_TRUE(date.EditSettings(0, &Animals(), nullptr));
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Errors().empty());
}

// A date field of a delimited import: its settings dialog offers the entry formats, opens on
// the one the settings name, and the format chosen is the one the imported dates are read in.
TEST_F(ImportFields, ADateFieldsSettingsChooseTheFormatOfItsDates)
{
    CImportField field;
    ASSERT_TRUE(field.FromString("+;30;0;10;1;A:dd/mm/yyyy", &Animals()));
    ASSERT_TRUE(field.MakeConverter(&Animals()));
    const int american = FindString(EntryDateFormats(), "mm/dd/yyyy", TRUE);
    ASSERT_GE(american, 0);
    std::string caption, shown, offered;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CString text;
        d->GetWindowText(text);
        caption = text.GetString();
        CWnd* combo = d->GetDlgItem(IDC_IMPORT_DATE_FORMAT);
        ASSERT_NE(combo, nullptr);
        char item[128] = {};
        combo->SendMessage(CB_GETLBTEXT, WPARAM(combo->SendMessage(CB_GETCURSEL)), LPARAM(item));
        shown = item;
        combo->SendMessage(CB_GETLBTEXT, WPARAM(american), LPARAM(item));
        offered = item;
        combo->SendMessage(CB_SETCURSEL, WPARAM(american));
        vl::testing::Click(d, IDOK);
    });
    EXPECT_TRUE(field.EditSettings(0, &Animals(), nullptr));
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(caption, "Import Date Field");
    EXPECT_EQ(shown.rfind("dd/mm/yyyy, e.g. ", 0), 0u) << shown;
    EXPECT_EQ(offered.rfind("mm/dd/yyyy, e.g. ", 0), 0u) << offered;
    EXPECT_STREQ(field.m_strSettings, "A:mm/dd/yyyy");
    CFieldObjectArray values;
    ASSERT_EQ(field.m_pConverter->Import(&Animals(), "12/25/2020", field.m_strSettings, values), 1);
    const auto* date = static_cast<const CDateFieldValue*>(values.GetValue(0));
    ASSERT_TRUE(date->IsSet());
    EXPECT_EQ(date->m_date.year, 2020);
    EXPECT_EQ(date->m_date.month, 12);
    EXPECT_EQ(date->m_date.day, 25);
}

class TitledNames : public ImportFields {
protected:
    void SetUp() override
    {
        ImportFields::SetUp();
        RegisterTitleRecordType();
        m_root = fs::path(std::getenv("VELLORY_TEST_TMP")) / "titled-names" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(m_root);
        fs::create_directories(m_root / "program");
        fs::create_directories(m_root / "user");
        SetLookupDatabaseFolders((m_root / "program").string().c_str(), (m_root / "user").string().c_str());
        OpenTitleDatabase();
        ASSERT_NE(g_titleDatabase, nullptr);
    }
    void TearDown() override
    {
        CloseTitleDatabase();
        SetLookupDatabaseFolders("", "");
        ImportFields::TearDown();
    }
    fs::path m_root;
};

TEST_F(TitledNames, LeadingTitlesComeFromTheTitleDatabase)
{
    using V = std::vector<std::string>;
    // The standard titles hold "Champion" ("Ch") and "Grand Champion" ("Gr Ch").
    EXPECT_EQ(Decode(331, "Grand Champion Zara of Elm", "0,,"), (V{"82=Grand Champion", "83=Gr Ch", "15=Zara of Elm"}));
    EXPECT_EQ(Decode(331, "gr ch Tabby Tom", "0,,"), (V{"82=Grand Champion", "83=Gr Ch", "15=Tabby Tom"}));
    // "Ch." is not a title as written; without its dot it is.
    EXPECT_EQ(Decode(331, "Ch. Sable", "0,,"), (V{"82=Champion", "83=Ch", "15=Sable"}));
    // One word is always the name.
    EXPECT_EQ(Decode(331, "Champion", "0,,"), (V{"82=-", "83=-", "15=Champion"}));
    EXPECT_EQ(Decode(331, "Lady Grey", "0,,"), (V{"82=-", "83=-", "15=Lady Grey"}));
    EXPECT_EQ(Decode(331, "", "0,,"), (V{"82=-", "83=-", "15=-"}));
    // The case conversion applies to the whole text first.
    EXPECT_EQ(Decode(331, "ch sable", "4,,"), (V{"82=Champion", "83=Ch", "15=Sable"}));
    // The animal's own name and text fields decode as plain texts.
    EXPECT_EQ(Decode(15, "Ch Sable", "0,,"), (V{"15=Ch Sable"}));
}

TEST_F(TitledNames, ALookupTableTranslatesTheTitleWords)
{
    const fs::path table = m_root / "titles.txt";
    std::ofstream(table) << "GCH,Grand Champion\nCH,Ch\n";
    const CString settings = CString("0,,") + table.string().c_str();
    using V = std::vector<std::string>;
    EXPECT_EQ(Decode(331, "GCH Zara", settings), (V{"82=Grand Champion", "83=Gr Ch", "15=Zara"}));
    EXPECT_EQ(Decode(331, "CH Sable Star", settings), (V{"82=Champion", "83=Ch", "15=Sable Star"}));
    EXPECT_EQ(ImportLookupTableCount(), 1);
}

TEST_F(ImportFields, WholeContactNamesAreSplit)
{
    std::unique_ptr<CFieldValue> converter(CreateImportConverter(&Contacts(), 332, 0));
    ASSERT_NE(converter, nullptr);
    CFieldIdList ids;
    converter->GetFieldIds(ids);
    ASSERT_EQ(ids.GetCount(), 3);
    EXPECT_EQ(ids[0], 94);
    EXPECT_EQ(ids[1], 95);
    EXPECT_EQ(ids[2], 96);
    CFieldObjectArray values;
    ASSERT_EQ(converter->Import(&Contacts(), "Jane Ann Smith", "0,,", values), 3);
    std::vector<std::string> got;
    for (int i = 0; i < values.GetSize(); ++i) {
        const auto* v = static_cast<const CTextFieldValue*>(values.GetValue(i));
        got.push_back(std::to_string(v->m_nFieldId) + "=" + (v->IsSet() ? std::string(v->m_strText) : "-"));
    }
    EXPECT_EQ(got, (std::vector<std::string>{"94=-", "95=Jane Ann", "96=Smith"}));
    // Through a link: the breeder's surname is the contact's field.
    std::unique_ptr<CFieldValue> linked(CreateImportConverter(&Animals(), 25, 96));
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(linked->m_nFieldId, 96);
    EXPECT_EQ(CreateImportConverter(&Animals(), 96, 0), nullptr);
}

} // namespace
