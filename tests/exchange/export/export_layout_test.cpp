// Export layouts: their settings strings in all four versions, the record types' standard
// layouts in each list, and the "Text File Export Layout" dialog's checks.
#include "exchange/export/layouts/export_layout.h"

#include "core/text/compact_list.h"
#include "database/document/register_parts.h"
#include "exchange/export/layouts/export_layout_dlg.h"
#include "exchange/export/layouts/export_layout_list.h"
#include "tests/exchange/import/import_fixture.h"

#include <gtest/gtest.h>

using namespace importtest;

namespace {

CString Encode(std::initializer_list<const char*> items)
{
    CStringArray list;
    for (const char* item : items)
        list.Add(item);
    return EncodeStringList(list);
}

class ExportLayouts : public ImportTest {
protected:
    void SetUp() override
    {
        InstallExportLayoutLists();
        ImportTest::SetUp();
    }
    CExportLayoutList& Layouts()
    {
        return dynamic_cast<CExportLayoutList&>(
            CRegisterItemLists::Of(Animals()).GetList(CRegisterItemLists::ExportLayouts));
    }
    static void Press(CDialog* d, int id) { d->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    int RunDialog(CExportLayout& layout, const std::function<void(CDialog*)>& step)
    {
        CExportLayoutDlg dialog(&Animals(), nullptr);
        dialog.m_layout.m_settings = layout.m_settings;
        dialogSteps.push_back(step);
        const int result = int(dialog.DoModal());
        if (result == IDOK)
            layout.m_settings = dialog.m_layout.m_settings;
        return result;
    }
};

} // namespace

TEST(ExportLayoutSettings, EveryVersionReadsAndWrongFormsAreRefused)
{
    // An empty list of output fields.
    const CString noFields = EncodeStringList(CStringArray());
    const char* NONE = noFields.GetString();
    CExportLayout layout;
    layout.m_settings.outputFields.Add("b-field-one");
    layout.m_settings.outputFields.Add("b-field-two");
    layout.m_settings.delimiterKind = ExportLayoutSettings::kDelimiterOther;
    layout.m_settings.otherDelimiter = ";";
    layout.m_settings.quoteKind = 2;
    layout.m_settings.includeHeadings = 0;
    layout.m_settings.removeDiacritics = 1;
    layout.m_settings.exportString = "<Name>";
    CStringArray elements;
    ASSERT_TRUE(DecodeStringList(layout.GetSettingsString(), elements, 20));
    ASSERT_EQ(elements.GetSize(), 10);
    EXPECT_STREQ(elements[0], "d");
    CExportLayout back;
    ASSERT_TRUE(back.LoadFromString(layout.GetSettingsString()));
    EXPECT_TRUE(back.IsEqual(&layout));
    EXPECT_EQ(back.GetDelimiterChar(), ';');
    EXPECT_EQ(back.GetQuoteChar(), '"');

    // "c": accents kept; "b": by fields; "a": with headings.
    CExportLayout c;
    ASSERT_TRUE(c.LoadFromString(Encode({"c", "", "", NONE, "t", "s", "f", "t", "<Name>"})));
    EXPECT_EQ(c.m_settings.removeDiacritics, 0);
    EXPECT_EQ(c.m_settings.useExportString, 1);
    EXPECT_EQ(c.GetDelimiterChar(), '\t');
    EXPECT_EQ(c.GetQuoteChar(), '\'');
    CExportLayout b;
    ASSERT_TRUE(b.LoadFromString(Encode({"b", "", "", NONE, "c", "n", "f"})));
    EXPECT_EQ(b.m_settings.useExportString, 0);
    EXPECT_EQ(b.m_settings.includeHeadings, 0);
    CExportLayout a;
    ASSERT_TRUE(a.LoadFromString(Encode({"a", "", "", NONE, "o", "o"})));
    EXPECT_EQ(a.m_settings.includeHeadings, 1);
    // "Other" with no character: a comma, and no quotation marks.
    EXPECT_EQ(a.GetDelimiterChar(), ',');
    EXPECT_EQ(a.GetQuoteChar(), 0);

    for (const CString& bad :
         {Encode({"a", "", "", NONE, "c", "n", "t"}), Encode({"d", "", "", NONE, "c", "n", "t", "f", ""}),
          Encode({"b", "", "", NONE, "C", "n", "t"}), Encode({"b", "", "", NONE, "x", "n", "t"}),
          Encode({"b", "", "", NONE, "c", "q", "t"}), Encode({"b", "", "", NONE, "c", "n", "yes"}), CString("nonsense")})
        EXPECT_FALSE(CExportLayout().LoadFromString(bad)) << bad.GetString();

    // A delimiter kind outside the list writes an empty letter, which does not read back.
    CExportLayout odd;
    odd.m_settings.delimiterKind = 5;
    EXPECT_FALSE(CExportLayout().LoadFromString(odd.GetSettingsString()));
    EXPECT_EQ(CExportLayout().m_nPicture, 51);
}

TEST_F(ExportLayouts, StandardLayoutsComeBackWhenMissing)
{
    Layouts().AddStandardLayouts(Animals());
    CString stored;
    for (const char* name : {"Main details", "Main details, no headings", "Names and parents"})
        EXPECT_TRUE(Layouts().Lookup(name, stored)) << name;
    CExportLayout sample;
    ASSERT_TRUE(LoadExportLayoutByName(sample, Layouts().m_settings, "Main details"));
    EXPECT_EQ(sample.m_settings.outputFields.GetSize(), 9);
    EXPECT_EQ(sample.GetDelimiterChar(), ',');
    EXPECT_EQ(sample.m_settings.includeHeadings, 1);
    CExportLayout speed;
    ASSERT_TRUE(LoadExportLayoutByName(speed, Layouts().m_settings, "Names and parents"));
    EXPECT_STREQ(speed.m_settings.exportString, "<Name>,<FatherName>,<MotherName>,<Name>,[s<InbreedingLock>,Yes,i,]");

    // "Main details" cannot be edited, but is not fixed: it may be deleted and comes back.
    CStringArray fixed, readOnly;
    Layouts().GetFixedItemNames(fixed);
    Layouts().GetReadOnlyItemNames(readOnly);
    auto has = [](const CStringArray& names, const char* name) {
        for (int i = 0; i < names.GetSize(); ++i)
            if (names[i] == name)
                return true;
        return false;
    };
    // The list's "fixed" names are those the organiser will not let be edited, its
    // "read-only" names those it will not let be deleted or renamed.
    EXPECT_TRUE(has(fixed, "Main details"));
    EXPECT_TRUE(has(fixed, "Names and parents"));
    EXPECT_FALSE(has(fixed, "Main details, no headings"));
    EXPECT_FALSE(has(readOnly, "Main details"));
    EXPECT_FALSE(has(readOnly, "Names and parents"));
    Layouts().RemoveItem("Main details, no headings");
    // A layout of the user's own stored under a standard name is kept.
    CExportLayout mine;
    mine.m_settings.useExportString = 1;
    mine.m_settings.exportString = "<Name>";
    Layouts().SetAt("Main details", mine.GetSettingsString(), mine.m_nPicture);
    Layouts().FillDefaults(&Animals());
    EXPECT_TRUE(Layouts().Lookup("Main details, no headings", stored));
    ASSERT_TRUE(Layouts().Lookup("Main details", stored));
    EXPECT_STREQ(stored, mine.GetSettingsString());
}

TEST_F(ExportLayouts, TheDialogChecksWhatEachModeNeeds)
{
    // By fields with no field: refused; "Other:" with a blank: refused.
    CExportLayout layout;
    int result = RunDialog(layout, [&](CDialog* d) {
        Press(d, IDOK);
        EXPECT_TRUE(d->ContinueModal());
        Press(d, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("You must set up at least one field in the right hand list", 0), 0u) << boxes[0];

    // By export string: an empty string is refused, the empty field list and an empty
    // "Other:" are not checked.
    boxes.clear();
    layout.m_settings.delimiterKind = ExportLayoutSettings::kDelimiterOther;
    layout.m_settings.otherDelimiter = "";
    result = RunDialog(layout, [&](CDialog* d) {
        d->CheckDlgButton(IDC_EXPORT_BY_FIELDS, BST_UNCHECKED);
        d->CheckDlgButton(IDC_EXPORT_BY_STRING, BST_CHECKED);
        Press(d, IDC_EXPORT_BY_STRING);
        EXPECT_TRUE(d->GetDlgItem(IDC_EXPORT_STRING)->IsWindowEnabled());
        EXPECT_FALSE(d->GetDlgItem(IDC_EXPORT_TAB)->IsWindowEnabled());
        d->SetDlgItemText(IDC_EXPORT_STRING, "   ");
        Press(d, IDOK);
        EXPECT_TRUE(d->ContinueModal());
        d->SetDlgItemText(IDC_EXPORT_STRING, " <Name>,<Sex> ");
        Press(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("Please enter between 1 and 32767 characters.", 0), 0u) << boxes[0];
    EXPECT_EQ(layout.m_settings.useExportString, 1);
    EXPECT_STREQ(layout.m_settings.exportString, "<Name>,<Sex>");

    // Back to fields with a field chosen: "Other:" needs exactly one character.
    boxes.clear();
    layout.m_settings.useExportString = 0;
    layout.m_settings.outputFields.RemoveAll();
    OutputFieldSettings name;
    name.fieldName = "Name";
    layout.m_settings.outputFields.Add(name.GetSettingsString());
    result = RunDialog(layout, [&](CDialog* d) {
        EXPECT_TRUE(d->GetDlgItem(IDC_EXPORT_DELIMITER_TEXT)->IsWindowEnabled());
        d->SetDlgItemText(IDC_EXPORT_DELIMITER_TEXT, " ");
        Press(d, IDOK);
        EXPECT_TRUE(d->ContinueModal());
        d->SetDlgItemText(IDC_EXPORT_DELIMITER_TEXT, "|");
        Press(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("Please enter between 1 and 1 characters.", 0), 0u) << boxes[0];
    EXPECT_EQ(layout.GetDelimiterChar(), '|');
    EXPECT_EQ(layout.m_settings.outputFields.GetSize(), 1);
}
