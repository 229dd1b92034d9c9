// Import layouts: their settings strings in both versions, the import fields a layout's
// strings make for a record type, loading by name, and the "Text File Import Layout"
// dialog with its checks of positions, overlaps and delimiters.
#include "exchange/import/layouts/import_layout.h"
#include "exchange/import/routines/import_text_encoding.h"

#include "core/text/compact_list.h"
#include "exchange/import/fields/import_field.h"
#include "exchange/import/fields/import_values.h"
#include "exchange/import/layouts/import_layout_dlg.h"
#include "exchange/import/layouts/import_layout_list.h"
#include "exchange/import/routines/import_routines.h"
#include "lists/items/named_item_list.h"
#include "store/fields/field_id_list.h"
#include "tests/exchange/import/import_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace importtest;

namespace {

CString Encode(std::initializer_list<const char*> items)
{
    CStringArray list;
    for (const char* item : items)
        list.Add(item);
    return EncodeStringList(list);
}

// An animal field by settings string: "+tag;target;link field;width;column;settings".
CString Field(int target, int width, int column, int linkField = 0)
{
    CString text;
    text.Format("+;%d;%d;%d;%d;", target, linkField, width, column);
    return text;
}

class ImportLayouts : public ImportTest {
protected:
    // Opens the dialog on the layout and runs the step in it.
    int RunDialog(CImportLayout& layout, const std::function<void(CDialog*)>& step)
    {
        CImportLayoutDlg dialog(&Animals(), nullptr);
        dialog.m_layout.CopyFrom(layout);
        dialogSteps.push_back(step);
        const int result = int(dialog.DoModal());
        if (result == IDOK)
            layout.CopyFrom(dialog.m_layout);
        return result;
    }
    static void Press(CDialog* d, int id) { d->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    static CListBox* List(CDialog* d, int id) { return static_cast<CListBox*>(d->GetDlgItem(id)); }
    static std::vector<std::string> Texts(CListBox* list)
    {
        std::vector<std::string> texts;
        for (int i = 0; list && i < list->GetCount(); ++i) {
            CString text;
            list->GetText(i, text);
            texts.push_back(text.GetString());
        }
        return texts;
    }
};

} // namespace

TEST(ImportLayoutSettings, SavedLayoutsReadBackAndOlderFormsAreKnown)
{
    // An empty list of import fields.
    const CString noFields = EncodeStringList(CStringArray());
    const char* NONE = noFields.GetString();
    CImportLayout layout;
    layout.m_nDelimited = 0;
    layout.m_nDelimiterKind = CImportLayout::kDelimiterOther;
    layout.m_strOtherDelimiter = "|";
    layout.m_nQuoteKind = CImportLayout::kQuoteOther;
    layout.m_strOtherQuote = "`";
    layout.m_importFields.Add("+;15;0;20;1;0,,");
    layout.m_importFields.Add("+;1;0;5;21;");
    layout.m_nIgnoreHeader = 0;
    layout.m_nEncoding = ImportTextUtf8;
    const CString saved = layout.GetSettingsString();
    CStringArray elements;
    ASSERT_TRUE(DecodeStringList(saved, elements, 100));
    ASSERT_EQ(elements.GetSize(), 9);
    EXPECT_STREQ(elements[0], "c");
    EXPECT_STREQ(elements[1], "f");
    EXPECT_STREQ(elements[2], "2");
    EXPECT_STREQ(elements[4], "3");
    EXPECT_STREQ(elements[7], "f");
    EXPECT_STREQ(elements[8], "1");
    CImportLayout back;
    ASSERT_TRUE(back.LoadFromString(saved));
    EXPECT_TRUE(back.IsEqual(&layout));
    EXPECT_EQ(back.GetDelimiterChar(), '|');
    EXPECT_EQ(back.GetQuoteChar(), '`');

    // The older form has no header flag: the header stays on.
    CImportLayout older;
    ASSERT_TRUE(older.LoadFromString(Encode({"a", "t", "0", "", "1", "", Encode({"+;15;0;20;1;"})})));
    EXPECT_EQ(older.m_nIgnoreHeader, 1);
    EXPECT_EQ(older.GetDelimiterChar(), '\t');
    EXPECT_EQ(older.GetQuoteChar(), '\'');
    EXPECT_EQ(older.m_importFields.GetSize(), 1);
    // Neither older form names a character set: it is told from the text.
    CImportLayout formB;
    ASSERT_TRUE(formB.LoadFromString(Encode({"b", "t", "1", "", "2", "", NONE, "f"})));
    EXPECT_EQ(formB.m_nIgnoreHeader, 0);
    EXPECT_EQ(formB.m_nEncoding, ImportTextAutomatic);

    // Wrong counts for the letter, and elements that do not read, are refused.
    for (const CString& bad :
         {Encode({"a", "t", "0", "", "1", "", NONE, "t"}), Encode({"b", "t", "0", "", "1", "", NONE}),
          Encode({"c", "t", "0", "", "1", "", NONE, "t"}), Encode({"b", "x", "0", "", "1", "", NONE, "t"}),
          Encode({"b", "t", "one", "", "1", "", NONE, "t"}), Encode({"c", "t", "0", "", "1", "", NONE, "t", "UTF-8"}),
          Encode({"b", "t", "0", "", "1", "", NONE, "t", "1"}), CString("not a list")})
        EXPECT_FALSE(CImportLayout().LoadFromString(bad)) << bad.GetString();

    // Kinds outside their lists are accepted; the reader takes comma and double quote.
    CImportLayout odd;
    ASSERT_TRUE(odd.LoadFromString(Encode({"b", "t", "5", "", "9", "", NONE, "t"})));
    EXPECT_EQ(odd.m_nDelimiterKind, 5);
    EXPECT_EQ(odd.GetDelimiterChar(), ',');
    EXPECT_EQ(odd.GetQuoteChar(), '"');

    // A reset layout: delimited by commas, no quotation, header on, item number 121.
    CImportLayout fresh;
    EXPECT_EQ(fresh.m_nPicture, 121);
    EXPECT_EQ(fresh.GetDelimiterChar(), ',');
    EXPECT_EQ(fresh.GetQuoteChar(), 0);
    EXPECT_EQ(fresh.m_nIgnoreHeader, 1);
}

TEST_F(ImportLayouts, FieldsAreMadeOnlyForWhatTheRecordTypeImports)
{
    CFieldIdList importable;
    GetImportableFieldIds(importable, *Animals().m_pFieldTable);
    std::unique_ptr<CImportField> name(CreateImportField(Field(kAnimalFieldName, 20, 1), &Animals(), importable));
    ASSERT_NE(name, nullptr);
    EXPECT_NE(name->m_pConverter, nullptr);
    std::unique_ptr<CImportField> ignore(CreateImportField(Field(kIgnoreFieldId, 3, 5), &Animals(), importable));
    ASSERT_NE(ignore, nullptr);
    EXPECT_NE(dynamic_cast<CIgnoreFieldValue*>(ignore->m_pConverter), nullptr);
    // The breeder's surname, through the link.
    std::unique_ptr<CImportField> breeder(
        CreateImportField(Field(kAnimalFieldBreeder, 20, 1, kContactFieldSurname), &Animals(), importable));
    EXPECT_NE(breeder, nullptr);
    // Not through a link of the linked type, nor a field no type has, nor a broken string.
    EXPECT_EQ(CreateImportField(Field(kAnimalFieldFather, 20, 1, kAnimalFieldMother), &Animals(), importable), nullptr);
    EXPECT_EQ(CreateImportField(Field(999, 20, 1), &Animals(), importable), nullptr);
    EXPECT_EQ(CreateImportField("+;15;x", &Animals(), importable), nullptr);
    // A field the caller does not count as importable.
    CFieldIdList fewer;
    fewer.Add(kAnimalFieldSex);
    EXPECT_EQ(CreateImportField(Field(kAnimalFieldName, 20, 1), &Animals(), fewer), nullptr);
}

TEST_F(ImportLayouts, LayoutsAreLoadedByTheirExactName)
{
    CImportLayoutList list;
    CImportLayout stored;
    stored.m_nQuoteKind = CImportLayout::kQuoteDouble;
    list.SetAt("Breeders CSV", stored.GetSettingsString(), stored.m_nPicture);
    list.SetAt("Broken", "b", 121);
    CImportLayout layout;
    EXPECT_TRUE(LoadImportLayoutByName(layout, list.m_settings, "Breeders CSV"));
    EXPECT_EQ(layout.GetQuoteChar(), '"');
    EXPECT_FALSE(LoadImportLayoutByName(layout, list.m_settings, "breeders csv"));
    EXPECT_FALSE(LoadImportLayoutByName(layout, list.m_settings, "Broken"));
    EXPECT_FALSE(LoadImportLayoutByName(layout, list.m_settings, nullptr));
    EXPECT_STREQ(list.m_strKindName, "Import Layout");
}

TEST_F(ImportLayouts, FixedWidthPositionsAreCheckedOnOk)
{
    const std::string name = Animals().GetFieldName(kAnimalFieldName).GetString();
    const std::string tattoo = Animals().GetFieldName(kAnimalFieldTattoo).GetString();
    struct Case {
        int nameColumn, nameWidth, tattooColumn, tattooWidth;
        const char* message; // null: accepted
        std::string field;
    } cases[] = {
        {1, 10, 11, 5, nullptr, ""},
        // Columns 1-10 and 10-15 share column 10: the second field is named.
        {1, 10, 10, 6, "field overlaps with another field", tattoo},
        // Up to column 2047 is within the line, one more is not.
        {1, 10, 2000, 48, nullptr, ""},
        {1, 10, 2000, 49, "field position is not valid", tattoo},
        {1, 1025, 2000, 10, "field position is not valid", name},
    };
    for (const Case& c : cases) {
        CImportLayout layout;
        layout.m_nDelimited = 0;
        layout.m_importFields.Add(Field(kAnimalFieldName, c.nameWidth, c.nameColumn));
        // Ignored columns are never checked, however they lie.
        layout.m_importFields.Add(Field(kIgnoreFieldId, 5000, 1));
        layout.m_importFields.Add(Field(kIgnoreFieldId, 3, 2));
        layout.m_importFields.Add(Field(kAnimalFieldTattoo, c.tattooWidth, c.tattooColumn));
        boxes.clear();
        BOOL stayedOpen = FALSE;
        const int result = RunDialog(layout, [&](CDialog* d) {
            Press(d, IDOK);
            stayedOpen = d->ContinueModal();
            if (stayedOpen)
                Press(d, IDCANCEL);
        });
        if (!c.message) {
            EXPECT_EQ(result, IDOK) << c.tattooColumn << "/" << c.tattooWidth;
            EXPECT_TRUE(boxes.empty()) << boxes[0];
            EXPECT_EQ(layout.m_importFields.GetSize(), 4);
            continue;
        }
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_TRUE(stayedOpen);
        ASSERT_EQ(boxes.size(), 1u) << c.message;
        EXPECT_EQ(boxes[0].rfind("The '" + c.field + "' " + c.message, 0), 0u) << boxes[0];
    }
}

TEST_F(ImportLayouts, TheDialogShowsTheFieldsAndChecksTheDelimiters)
{
    CImportLayout layout;
    layout.m_importFields.Add(Field(kAnimalFieldName, 20, 1));
    layout.m_importFields.Add(Field(kIgnoreFieldId, 1, 1));
    // A stored field the type does not import is dropped without a word.
    layout.m_importFields.Add(Field(999, 20, 1));
    std::vector<std::string> current, available;
    BOOL otherEnabled = TRUE, otherEnabledAfter = FALSE;
    int result = RunDialog(layout, [&](CDialog* d) {
        current = Texts(List(d, IDC_IMPORT_LAYOUT_CURRENT));
        available = Texts(List(d, IDC_IMPORT_LAYOUT_AVAILABLE));
        otherEnabled = d->GetDlgItem(IDC_IMPORT_LAYOUT_DELIMITER_TEXT)->IsWindowEnabled();
        // "Other:" with a blank only is refused, then with one character accepted.
        for (int id : {IDC_IMPORT_LAYOUT_TAB, IDC_IMPORT_LAYOUT_COMMA})
            d->CheckDlgButton(id, BST_UNCHECKED);
        d->CheckDlgButton(IDC_IMPORT_LAYOUT_OTHER_DELIMITER, BST_CHECKED);
        Press(d, IDC_IMPORT_LAYOUT_OTHER_DELIMITER);
        otherEnabledAfter = d->GetDlgItem(IDC_IMPORT_LAYOUT_DELIMITER_TEXT)->IsWindowEnabled();
        d->SetDlgItemText(IDC_IMPORT_LAYOUT_DELIMITER_TEXT, " ");
        Press(d, IDOK);
        EXPECT_TRUE(d->ContinueModal());
        d->SetDlgItemText(IDC_IMPORT_LAYOUT_DELIMITER_TEXT, ";;");
        Press(d, IDOK);
        EXPECT_TRUE(d->ContinueModal());
        d->SetDlgItemText(IDC_IMPORT_LAYOUT_DELIMITER_TEXT, " ; ");
        Press(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    const std::string name = Animals().GetFieldName(kAnimalFieldName).GetString();
    ASSERT_EQ(current.size(), 2u);
    EXPECT_EQ(current[0].rfind(name, 0), 0u) << current[0];
    EXPECT_EQ(current[1].rfind("Ignore Field", 0), 0u);
    EXPECT_EQ(std::count(available.begin(), available.end(), name), 0) << "a current field is not offered";
    EXPECT_EQ(std::count(available.begin(), available.end(), "Ignore Field"), 1);
    EXPECT_FALSE(otherEnabled) << "the other delimiter's box waits for its button";
    EXPECT_TRUE(otherEnabledAfter);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].rfind("Please enter between 1 and 1 characters.", 0), 0u) << boxes[0];
    EXPECT_EQ(boxes[1].rfind("Please enter between 1 and 1 characters.", 0), 0u) << boxes[1];
    EXPECT_EQ(layout.m_nDelimiterKind, CImportLayout::kDelimiterOther);
    EXPECT_STREQ(layout.m_strOtherDelimiter, ";");
    ASSERT_EQ(layout.m_importFields.GetSize(), 2) << "the field that did not fit is gone";

    // No fields at all is refused.
    CImportLayout empty;
    boxes.clear();
    result = RunDialog(empty, [&](CDialog* d) {
        Press(d, IDOK);
        EXPECT_TRUE(d->ContinueModal());
        Press(d, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("No import fields were specified.", 0), 0u) << boxes[0];
}
