// How a text field takes an imported text: its settings read as the import layouts store
// them, the multi-line split, the lookup tables and their files, the import settings
// dialogs (the position base and the text kind's own) and the Edit Field dialog.
#include "core/files/text_files.h"
#include "platform/collections/containers.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "store/fields/field_table.h"
#include "store/fields/import_field_dlg.h"
#include "store/fields/import_lookup_tables.h"
#include "store/kinds/text/text_field_value.h"
#include "store/kinds/text/text_import.h"
#include "store/kinds/text/text_import_dlg.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_box_dlg.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;
using namespace vl::testing;

namespace {

enum : int { kColour = 20, kFaults = 21, kTitled = 22 };

const CFieldTable& ImportTable()
{
    static CFieldTable* table = [] {
        auto* t = new CFieldTable;
        t->m_strTypeKey = "Importer";
        t->AddField(kColour, FieldKindText);
        t->AddField(kFaults, FieldKindText, kFieldFlagMultiLine);
        // A computed name field is imported as one line even when registered multi-line.
        t->AddField(kTitled, FieldKindText, kFieldFlagMultiLine | kFieldFlagComputedName);
        t->Complete();
        return t;
    }();
    return *table;
}

class TextImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        static int counter = 0;
        m_root = fs::path(std::getenv("VELLORY_TEST_TMP")) / ("text-import-" + std::to_string(++counter));
        fs::create_directories(m_root);
        m_reg.m_pFieldTable = &ImportTable();
        ClearImportLookupTables();
    }
    void TearDown() override
    {
        m_reg.m_pFieldTable = nullptr;
        ClearImportLookupTables();
    }
    CString Write(const char* name, const std::string& bytes)
    {
        std::ofstream(m_root / name, std::ios::binary) << bytes;
        return CString((m_root / name).string().c_str());
    }
    // The value an import of the text into the field makes: its text, or "(not set)".
    std::string Import(int field, const char* text, const char* settings)
    {
        CTextFieldValue prototype(field);
        CFieldObjectArray values;
        values.Add(new CTextFieldValue(99)); // emptied first
        EXPECT_EQ(prototype.Import(&m_reg, text, settings, values), 1);
        EXPECT_EQ(values.GetSize(), 1);
        auto* value = static_cast<CTextFieldValue*>(values.GetValue(0));
        EXPECT_EQ(value->m_nFieldId, field);
        return value->IsSet() ? std::string(value->m_strText) : std::string("(not set)");
    }
    fs::path m_root;
    CRecordRegister m_reg;
};

TEST(TextImportSettings, ReadAsStored)
{
    struct Case {
        const char* settings;
        int mode;
        const char* split;
        const char* table;
    } cases[] = {
        {"", 0, "", ""},
        {"0,,", 0, "", ""},
        {"7,,x", 0, "", "x"},
        {"2", 2, "", ""},
        {"3,;", 3, ";", ""},
        {"0,,C:\\Tables\\a,b.txt", 0, "", "C:\\Tables\\a,b.txt"},
        {" 4 ,|,t.txt", 4, "|", "t.txt"},
        {"5x,,", 0, "", ""},
        {"-1,,", 0, "", ""},
        {"1,;,codes.txt", 1, ";", "codes.txt"},
    };
    for (const Case& c : cases) {
        const TextImportSettings parsed = ParseTextImportSettings(c.settings);
        EXPECT_EQ(parsed.mode, c.mode) << c.settings;
        EXPECT_STREQ(parsed.splitCharacter, c.split) << c.settings;
        EXPECT_STREQ(parsed.lookupTable, c.table) << c.settings;
    }
    EXPECT_EQ(ParseTextImportSettings(nullptr).mode, 0);
    EXPECT_STREQ(MakeTextImportSettings(1, ";", "a,b.txt"), "1,;,a,b.txt");
    EXPECT_STREQ(MakeTextImportSettings(0, nullptr, nullptr), "0,,");
    EXPECT_STREQ(CTextFieldValue(kColour).GetDefaultImportSettings(nullptr), "0,,");
}

TEST_F(TextImport, DescriptionNamesOnlyWhatTheFieldUses)
{
    CTextFieldValue colour(kColour), faults(kFaults);
    EXPECT_STREQ(colour.DescribeImportSettings("1,,codes.txt", &m_reg), "make UPPER CASE, lookup via codes.txt");
    EXPECT_STREQ(faults.DescribeImportSettings("0,;,", &m_reg), "multiline split at ;");
    // A single-line field keeps a split character and a multi-line one a table, unused.
    EXPECT_STREQ(colour.DescribeImportSettings("0,;,", &m_reg), "");
    EXPECT_STREQ(faults.DescribeImportSettings("3,,codes.txt", &m_reg), "make Sentence case.");
    EXPECT_STREQ(faults.DescribeImportSettings("2,|,codes.txt", &m_reg), "make lower case, multiline split at |");
}

TEST_F(TextImport, MultiLineSplitAndLineBreaks)
{
    struct Case {
        const char* text;
        const char* settings;
        const char* expected;
    } cases[] = {
        {"brown;white", "0,;,", "brown\r\nwhite"},
        // The break between the parentheses does not split: three lines in all.
        {"a;(b;c)", "0,;,", "a\r\n(b\r\nc)"},
        {"  red ;;  blue", "0,;,", "red\r\nblue"},
        {"one\ntwo", "0,,", "one\r\ntwo"},
        // A text that already holds CR LF keeps one CR per break, split or not.
        {"one\r\ntwo", "0,,", "one\r\ntwo"},
        {"a\r\nb;c", "0,;,", "a\r\nb\r\nc"},
        {"x;y", "1,;,", "X\r\nY"},
        {"", "0,;,", "(not set)"},
        {";;", "0,;,", "(not set)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Import(kFaults, c.text, c.settings), c.expected) << c.text;
    // A computed name field takes its text as one line.
    EXPECT_EQ(Import(kTitled, "a;b", "0,;,"), "a;b");
}

// The settings a layout starts with change nothing of a single-line text: no case, no line
// break, no blank; an empty text leaves the field not set.
TEST_F(TextImport, DefaultSettingsKeepASingleLineTextAsItIs)
{
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Zara", "Zara"},
        {"one\ntwo", "one\ntwo"},
        {"a\r\nb;c", "a\r\nb;c"},
        {"  \xC9mile sMITH ", "  \xC9mile sMITH "},
        {"", "(not set)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Import(kColour, c.text, "0,,"), c.expected) << c.text;
        EXPECT_EQ(Import(kTitled, c.text, "0,,"), c.expected) << c.text;
    }
    EXPECT_EQ(Import(kColour, nullptr, "0,,"), "(not set)");
}

TEST_F(TextImport, LookupTablesTranslateSingleLineTexts)
{
    const CString table = Write("colours.txt",
                                "; colour codes\nBLK,Black\r\nCHOC,Chocolate\n  \nNONE,\n"
                                ";SEPARATOR\nBlack,Noir\n;SEP=\nGOLD=Golden\nCINN = Cinnamon\n"
                                ";SEP|\nTan|T,an\n");
    const CString settings = "0,," + table;
    EXPECT_EQ(Import(kColour, "blk", settings), "Black");
    EXPECT_EQ(Import(kColour, "Choc", settings), "Chocolate");
    EXPECT_EQ(Import(kColour, "xyz", settings), "xyz");
    EXPECT_EQ(Import(kColour, "none", settings), "(not set)");
    EXPECT_EQ(Import(kColour, "gold", settings), "Golden");
    EXPECT_EQ(Import(kColour, "cinn", settings), "Cinnamon");
    EXPECT_EQ(Import(kColour, "TAN", settings), "T,an");
    // ";SEPARATOR" is a comment: "Black,Noir" still splits at ",".
    EXPECT_EQ(Import(kColour, "black", settings), "Noir");
    // The case conversion comes first: "black" becomes "BLACK", whose entry gives "Noir".
    EXPECT_EQ(Import(kColour, "black", "1,," + table), "Noir");
    EXPECT_EQ(Import(kColour, "blk x", "1,," + table), "BLK X");
    // A multi-line field never looks up.
    EXPECT_EQ(Import(kFaults, "blk", settings), "blk");
    // One read per import: the file changed afterwards is not read again until the cache
    // is emptied, as the next import dialog does.
    Write("colours.txt", "BLK,Ebony\n");
    EXPECT_EQ(Import(kColour, "blk", settings), "Black");
    EXPECT_EQ(ImportLookupTableCount(), 1);
    ClearImportLookupTables();
    EXPECT_EQ(Import(kColour, "blk", settings), "Ebony");
}

TEST_F(TextImport, LookupFilesAreRegularFilesWithBoundedLines)
{
    // A line of 2048 characters is an entry; one of 2049 is skipped whole.
    const std::string fits(2043, 'k'), over(2044, 'm');
    const CString table =
        Write("long.txt", fits + ",fits\r\n" + over + ",over\n" + std::string(100000, 'z') + "\nZ,zed");
    EXPECT_EQ(Import(kColour, CString(fits.c_str()), "0,," + table), "fits");
    EXPECT_EQ(Import(kColour, CString(over.c_str()), "0,," + table), over);
    EXPECT_EQ(Import(kColour, "z", "0,," + table), "zed");
    EXPECT_EQ(GetImportLookupTable(table)->m_entries.GetSize(), 2);

    // A folder (or a pipe, a device) is refused with the file's message, once per import,
    // and the table stays empty: texts pass unchanged.
    fs::create_directories(m_root / "folder");
    const CString folder((m_root / "folder").string().c_str());
    VlDialogScript script;
    script.AnswerMessageBox(IDOK, "Failed to open");
    EXPECT_EQ(Import(kColour, "blk", "0,," + folder), "blk");
    EXPECT_EQ(Import(kColour, "blk", "0,," + folder), "blk");
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(GetImportLookupTable(folder)->m_entries.GetSize(), 0);
}

// A lookup table of many lines loads with work in proportion to its lines: its entries
// grow one array, whose moves stay below three for each entry (a growth step capped at
// 1,024 slots moved lines * lines / 2,048: some forty million here).
TEST_F(TextImport, ALargeLookupTableLoadsWithWorkInProportionToItsLines)
{
    constexpr int lines = 300000;
    std::string bytes;
    char line[32];
    for (int i = 0; i < lines; ++i)
        bytes.append(line, std::size_t(std::snprintf(line, sizeof line, "K%06d,Value %06d\n", i, i)));
    const CString table = Write("large.txt", bytes);
    const long long before = VlArrayElementsMoved();
    EXPECT_EQ(Import(kColour, "k000000", "0,," + table), "Value 000000");
    EXPECT_LT(VlArrayElementsMoved() - before, 3LL * lines);
    EXPECT_EQ(Import(kColour, "K299999", "0,," + table), "Value 299999");
    EXPECT_EQ(Import(kColour, "K150000", "0,," + table), "Value 150000");
    EXPECT_EQ(GetImportLookupTable(table)->m_entries.GetSize(), lines);
}

// A table file larger than a lookup table may be is refused with a message that says the
// limit, once per import; the table stays empty and texts pass unchanged.
TEST_F(TextImport, ALookupTableFileOverItsLimitIsRefusedWithItsLimit)
{
    const CString fits = Write("fits.txt", "BLK,Black\n");
    fs::resize_file(m_root / "fits.txt", kTextTableMaxBytes);
    const CString over = Write("over.txt", "BLK,Black\n");
    fs::resize_file(m_root / "over.txt", kTextTableMaxBytes + 1);
    const std::string message =
        "The lookup table file " + std::string(over.GetString()) + " is larger than the 16 MB a lookup table may hold.";
    VlDialogScript script;
    script.AnswerMessageBox(IDOK, message.c_str());
    EXPECT_EQ(Import(kColour, "blk", "0,," + over), "blk");
    EXPECT_EQ(Import(kColour, "blk", "0,," + over), "blk");
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(GetImportLookupTable(over)->m_entries.GetSize(), 0);
    // Exactly the limit is read (its zero bytes make no entries).
    EXPECT_EQ(Import(kColour, "blk", "0,," + fits), "Black");
}

// The position part of every kind's import settings dialog.
TEST_F(TextImport, PositionDialogKeepsColumnsWithinTheLine)
{
    struct Case {
        int column, width;
        bool accepted;
    } cases[] = {{1, 1024, true}, {2000, 48, true}, {1, 1025, false}, {2000, 49, false}, {1025, 1024, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(IsImportPositionValid(c.column, c.width), c.accepted) << c.column << "/" << c.width;
        CImportFieldDlg dialog;
        dialog.m_nFlags = kImportFieldEditPosition;
        bool refused = false;
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            SetText(d, IDC_IMPORT_COLUMN, std::to_string(c.column).c_str());
            SetText(d, IDC_IMPORT_WIDTH, std::to_string(c.width).c_str());
            Click(d, IDOK);
            if (d->ContinueModal()) {
                refused = true;
                Click(d, IDCANCEL);
            }
        });
        CString told;
        if (!c.accepted && c.width <= 1024) {
            // The program's own message box.
            script.OnDialog([&](CDialog* box) {
                if (auto* shown = dynamic_cast<CMyMessageBoxDlg*>(box))
                    told = shown->m_strText;
                box->EndDialog(IDOK);
            });
        } else if (!c.accepted) {
            script.AnswerMessageBox(IDOK);
        }
        const INT_PTR result = dialog.DoModal();
        EXPECT_EQ(refused, !c.accepted) << c.column << "/" << c.width;
        EXPECT_TRUE(script.Errors().empty())
            << c.column << "/" << c.width << ": " << (script.Errors().empty() ? "" : script.Errors().front());
        if (!c.accepted && c.width <= 1024) {
            EXPECT_EQ(std::string(told).rfind("This field extends beyond the maximum line length of 2048", 0), 0u)
                << told;
        }
        if (c.accepted) {
            EXPECT_EQ(result, IDOK);
            EXPECT_EQ(dialog.m_nColumn, c.column);
            EXPECT_EQ(dialog.m_nWidth, c.width);
        }
    }
}

TEST_F(TextImport, PositionDialogAsGedcomTag)
{
    CImportFieldDlg dialog;
    dialog.m_nFlags = kImportFieldEditTag;
    dialog.m_strTag = "NAME";
    CString label, shown;
    bool widthGone = false;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        label = GetText(d, IDC_IMPORT_COLUMN_LABEL);
        shown = GetText(d, IDC_IMPORT_COLUMN);
        widthGone = d->GetDlgItem(IDC_IMPORT_WIDTH) == nullptr && d->GetDlgItem(IDC_IMPORT_WIDTH_LABEL) == nullptr;
        SetText(d, IDC_IMPORT_COLUMN, "  _UID  ");
        Click(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_STREQ(label, "GEDCOM Tag:");
    EXPECT_STREQ(shown, "NAME");
    EXPECT_TRUE(widthGone);
    EXPECT_STREQ(dialog.m_strTag, "_UID");
}

TEST_F(TextImport, TextFieldDialogEditsTheSettings)
{
    // A multi-line field: the split character is offered, the table is not.
    std::unique_ptr<CImportFieldDlg> made(CTextFieldValue(kFaults).CreateImportSettingsDlg(nullptr, &m_reg));
    auto* dialog = DYNAMIC_DOWNCAST(CImportTextFieldDlg, made.get());
    ASSERT_NE(dialog, nullptr);
    const CString table = Write("t.txt", "A,B\n");
    dialog->m_strSettings = "1,;," + table;
    CString caption, split;
    BOOL splitEnabled = FALSE, tableEnabled = TRUE;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        d->GetWindowText(caption);
        split = GetText(d, IDC_IMPORT_TEXT_SPLIT);
        splitEnabled = d->GetDlgItem(IDC_IMPORT_TEXT_SPLIT)->IsWindowEnabled();
        tableEnabled = d->GetDlgItem(IDC_IMPORT_TEXT_LOOKUP)->IsWindowEnabled();
        // Two characters are refused; one is kept.
        SetText(d, IDC_IMPORT_TEXT_SPLIT, "ab");
        Click(d, IDOK);
        EXPECT_TRUE(d->ContinueModal());
        SetText(d, IDC_IMPORT_TEXT_SPLIT, " | ");
        Click(d, IDOK);
    });
    script.AnswerMessageBox(IDOK, "Please enter between 0 and 1 characters.");
    EXPECT_EQ(dialog->DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_STREQ(caption, "Import Text Field");
    EXPECT_STREQ(split, ";");
    EXPECT_TRUE(splitEnabled);
    EXPECT_FALSE(tableEnabled);
    EXPECT_STREQ(dialog->m_strSettings, "1,|," + table);

    // A single-line field: a folder named as the table keeps the dialog open.
    CImportTextFieldDlg single(nullptr, FALSE);
    single.m_strSettings = "0,,";
    fs::create_directories(m_root / "tables");
    const CString folder((m_root / "tables").string().c_str());
    VlDialogScript second;
    second.OnDialog([&](CDialog* d) {
        EXPECT_FALSE(d->GetDlgItem(IDC_IMPORT_TEXT_SPLIT)->IsWindowEnabled());
        SetText(d, IDC_IMPORT_TEXT_LOOKUP, folder);
        Click(d, IDOK);
        EXPECT_TRUE(d->ContinueModal());
        SetText(d, IDC_IMPORT_TEXT_LOOKUP, table);
        Click(d, IDOK);
    });
    second.AnswerMessageBox(IDOK, "is not a file.");
    EXPECT_EQ(single.DoModal(), IDOK);
    EXPECT_TRUE(second.Errors().empty());
    EXPECT_STREQ(single.m_strSettings, "0,," + table);
}

TEST_F(TextImport, EditFieldDialog)
{
    CTextFieldValue value(kColour);
    value.SetTextValue("Sable");
    CString shown;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        shown = GetText(d, IDC_EDIT_TEXT);
        Click(d, IDCANCEL);
    });
    script.OnDialog([&](CDialog* d) {
        SetText(d, IDC_EDIT_TEXT, "  Cream ");
        Click(d, IDOK);
    });
    script.OnDialog([&](CDialog* d) {
        SetText(d, IDC_EDIT_TEXT, "   ");
        Click(d, IDOK);
    });
    EXPECT_FALSE(value.EditValue(&m_reg, nullptr));
    EXPECT_STREQ(shown, "Sable");
    EXPECT_STREQ(value.m_strText, "Sable");
    EXPECT_TRUE(value.EditValue(&m_reg, nullptr));
    EXPECT_STREQ(value.m_strText, "Cream");
    EXPECT_TRUE(value.EditValue(&m_reg, nullptr));
    EXPECT_FALSE(value.IsSet());
    EXPECT_TRUE(script.Errors().empty());
}

} // namespace
