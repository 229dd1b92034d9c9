// Text forms: a form expanded for a hand-made animal, the line wrapping and the CR LF
// line ends, the properties dialog, the Configure Form dialog of a text form type with its
// chooser and page, the organiser of a record type's text forms, and the animal's
// "Custom Form" text type.
#include "animals/animal_record.h"
#include "forms/boxes/text_box.h"
#include "forms/model/document_form.h"
#include "forms/types/form_lists.h"
#include "forms/types/html/html_form.h"
#include "forms/types/text/text_form.h"
#include "forms/types/text/text_form_expansion.h"
#include "forms/ui/configure/configure_form_sheet.h"
#include "forms/ui/configure/text_form_dlgs.h"
#include "lists/items/list_editor_dlg.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "store/fields/field_table.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "tests/forms/forms_fixture.h"
#include "tests/store/support/test_record_type.h"
#include "tests/values/vocabulary_fixture.h"
#include "ui/dialogs/input_text_dlg.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace vl::testing;

namespace {

// Copies the lines into a standard vector, so that a whole result can be compared with one
// EXPECT_EQ.
std::vector<std::string> Lines(const CStringArray& lines)
{
    std::vector<std::string> out;
    for (int i = 0; i < lines.GetSize(); ++i)
        out.emplace_back(lines[i].GetString());
    return out;
}

// Expands a text without a register or a record, which leaves just the line handling to test. The
// title is filled as well but dropped.
std::vector<std::string> Expanded(const char* text, int maxLength)
{
    CTextForm form;
    form.m_strText = text;
    form.m_settings.m_nMaxLineLength = maxLength;
    CString title;
    CStringArray lines;
    ExpandTextForm(form, nullptr, CRecord::kNoRecord, title, lines);
    return Lines(lines);
}

using Texts = std::vector<std::string>;

// With a limit of 10, "aaa bbb" has 7 characters and " ccc" would make 11, so the line breaks
// there. "   aaa bbb" has exactly 10 and stays whole, which shows that leading spaces are kept and
// counted. A word longer than the limit is not split, a line of nothing but spaces becomes one
// empty line, and a limit of 0 turns wrapping off.
TEST(TextFormLines, LongLinesAreWrappedBetweenWordsAndShortOnesKept)
{
    struct Case {
        const char* text;
        int max;
        Texts lines;
    };
    // The case table keeps a bare pointer into this string, so the string has to outlive the
    // table.
    const std::string long500(500, 'x');
    const Case cases[] = {
        {"aaa bbb ccc ddd", 10, {"aaa bbb", "ccc ddd"}},
        {"abcdefghijklmno xy", 10, {"abcdefghijklmno", "xy"}},
        {"   aaa bbb ccc", 10, {"   aaa bbb", "ccc"}},
        {"short\r\nlines stay\r\n\r\nas they go", 10, {"short", "lines stay", "", "as they go"}},
        {"            ", 10, {""}},
        {long500.c_str(), 0, {long500}},
        {"one two three four five six seven", 0, {"one two three four five six seven"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Expanded(c.text, c.max), c.lines) << c.text;
}

// The line end is a terminator, not a separator: the last line gets one too, and the empty line in
// the middle shows up as two line ends in a row. No lines at all give an empty string, not a lone
// line end.
TEST(TextFormLines, EveryLineEndsWithCrLf)
{
    CStringArray lines;
    for (const char* line : {"Name: Sorrel", "", "Born 1987"})
        lines.Add(line);
    EXPECT_EQ(std::string(JoinTextFormLines(lines)), "Name: Sorrel\r\n\r\nBorn 1987\r\n");
    EXPECT_EQ(std::string(JoinTextFormLines(CStringArray())), "");
}

// The form view shows at most one empty line in a row and none at either end; printing keeps
// the text as the form gives it.
TEST(TextFormLines, TheViewTidiesLineBreaks)
{
    struct Case {
        const char* expanded;
        const char* tidy;
    };
    // In the first case the four breaks after 'A' stand for three empty lines, of which one is
    // left. The result has CR LF breaks even where the input had bare line feeds, and no break
    // after the last line.
    const Case cases[] = {
        // Three breaks, 'A', four breaks, 'B', two breaks: 'A', one empty line, 'B'.
        {"\r\n\r\n\r\nA\r\n\r\n\r\n\r\nB\r\n\r\n", "A\r\n\r\nB"},
        // Bare line feeds are read the same way.
        {"\n\n\nA\n\n\n\nB\n\n", "A\r\n\r\nB"},
        // One empty line stays, and lines without one stay together.
        {"A\r\n\r\nB\r\nC", "A\r\n\r\nB\r\nC"},
        // A lone CR is a character of the line, not a break.
        {"A\rB\r\n", "A\rB"},
        {"\r\n\r\n", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(TidyTextFormText(c.expanded)), c.tidy) << c.expanded;
}

// Here the line end separates lines: "A", "" and "B" need two of them, where JoinTextFormLines
// would write three. A single line therefore gets none.
TEST(TextFormLines, TheClipboardGetsCrLfBetweenLinesAndNoneAfterTheLast)
{
    CStringArray lines;
    for (const char* line : {"A", "", "B"})
        lines.Add(line);
    EXPECT_EQ(std::string(JoinLinesForClipboard(lines)), "A\r\n\r\nB");
    CStringArray one;
    one.Add("only");
    EXPECT_EQ(std::string(JoinLinesForClipboard(one)), "only");
    EXPECT_EQ(std::string(JoinLinesForClipboard(CStringArray())), "");
}

TEST(TextFormLines, SavedLinesEndWithCrLfAndAFailedOpenNamesTheFile)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vl-text-form-save";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "saved.txt").string();
    CStringArray lines;
    for (const char* line : {"a", "", "b"})
        lines.Add(line);
    CString error;
    ASSERT_TRUE(WriteFormTextLines(lines, path.c_str(), 16, &error)) << error.GetString();
    // Opened in binary mode so that the bytes are compared as they are on disk, without any
    // translation of CR LF on reading.
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first argument keep this from being read as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, "a\r\n\r\nb\r\n");
    // A folder cannot be written as a file: the error says so and names it.
    EXPECT_FALSE(WriteFormTextLines(lines, folder.string().c_str(), 16, &error));
    EXPECT_NE(std::string(error).find(folder.filename().string()), std::string::npos) << error.GetString();
    std::filesystem::remove_all(folder);
}

// ---- A hand-made animal ------------------------------------------------------------------

class TextFormAnimal : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        // The vocabulary and the animal kind are global, so the initialiser of a local static
        // installs them once per process, however many tests use this fixture.
        static const bool done = [] {
            InstallDefaultVocabulary();
            RegisterAnimalKind();
            return true;
        }();
        (void)done;
        // VELLORY_TEST_TMP has to be set before these tests run, because a path cannot be built
        // from a null pointer.
        const std::filesystem::path base = std::filesystem::path(std::getenv("VELLORY_TEST_TMP")) / "text_forms";
        std::filesystem::create_directories(base);
        // TEMP points into the tests' own folder while a test runs. TearDown removes the variable
        // again, so it does not carry over to the next test.
        setenv("TEMP", base.string().c_str(), 1);
        // AddRegister runs before Attach, as its result is an argument of it. The contacts are
        // added before the animals, and changing that order would change the order of the
        // registers in the set.
        m_contacts.Attach(&m_doc, &testtype::Table(), m_doc.AddRegister(&m_contacts));
        m_reg.Attach(&m_doc, &GetAnimalFieldTable(), m_doc.AddRegister(&m_reg));
        m_reg.m_nHighWater = 1000;
    }
    // Undoes SetUp from the inside out: the paging file is closed while both registers are still
    // attached, then the registers are reset, and the base fixture goes last.
    void TearDown() override
    {
        m_doc.ClosePagingFile();
        m_reg.Reset();
        m_contacts.Reset();
        unsetenv("TEMP");
        FormsTest::TearDown();
    }
    // Adds one animal in a change set of its own and returns its record number, which the tests
    // pass on to the expansion. A null regNo leaves the registration number unset, which is how a
    // test gets an empty value.
    LONG Add(const char* name, const char* regNo)
    {
        m_doc.BeginChanges(1);
        CRecord* r = m_reg.AddRecord(nullptr, nullptr, 0, nullptr);
        EXPECT_TRUE(r);
        r->SetTextField(kAnimalFieldName, name);
        if (regNo)
            r->SetTextField(kAnimalFieldRegNo, regNo);
        // The number is read before the record is handed to ApplyRecordChange, so the pointer is
        // not needed afterwards.
        const LONG n = r->m_nRecordNumber;
        m_reg.ApplyRecordChange(r);
        m_doc.CommitChanges(TRUE, nullptr);
        return n;
    }

    // Members are destroyed in reverse order, so both registers go before the set they were added
    // to, and the test services go last.
    testtype::ScopedTestServices m_services;
    CRegisterSet m_doc;
    CRecordRegister m_contacts;
    CRecordRegister m_reg;
};

// One form is expanded for two animals to take both branches of the conditional. Sorrel has a
// registration number, so "%" is replaced by it, while Tansy has none and gets "(none)". The comma
// in "Sorrel, Jr" must survive, although commas also separate the arguments of "[e". Codes such as
// {b+} and {t} leave no characters in the lines, and the underscore of the template becomes a
// space.
TEST_F(TextFormAnimal, AFormExpandsForTheAnimalAsTheBuiltInTemplatesWriteTheirLines)
{
    const LONG sorrel = Add("Meadowbank Sorrel, Jr", "AB 1234");
    const LONG tansy = Add("Brackenhill Tansy", nullptr);
    CTextForm form;
    form.m_settings.m_strTitle = "{b+}<Name>{b-} - record";
    // The conditional of the templates: "[e" the text for an empty value, the pattern with
    // "%" standing for the value, and the value; "[m" keeps a comma of the value.
    form.m_strText = "[e,{b+}[mName]:{t}{b-}%,[m<Name>]]\r\n"
                     "[e(none),Reg. No.: %,[m<RegNo>]]\r\n"
                     "{i+}Kept_since{i-} 1987";
    // The longest expected line, "Name:Meadowbank Sorrel, Jr", has 26 characters, so this limit
    // does not wrap anything.
    form.m_settings.m_nMaxLineLength = 30;
    CString title;
    CStringArray lines;
    ExpandTextForm(form, &m_reg, sorrel, title, lines);
    EXPECT_EQ(std::string(title), "Meadowbank Sorrel, Jr - record");
    EXPECT_EQ(Lines(lines), (Texts{"Name:Meadowbank Sorrel, Jr", "Reg. No.: AB 1234", "Kept since 1987"}));
    // The same title and lines are passed in again, so this also shows that an expansion replaces
    // what they held instead of adding to it.
    ExpandTextForm(form, &m_reg, tansy, title, lines);
    EXPECT_EQ(std::string(title), "Brackenhill Tansy - record");
    EXPECT_EQ(Lines(lines), (Texts{"Name:Brackenhill Tansy", "(none)", "Kept since 1987"}));
}

// A value prints as typed on every kind of form: its braces, brackets, underscores and
// angle brackets are the value's own, not markup codes or text functions of the template.
// "Amber {b+}Knight{b-} <A&B> [uX]_Y" printed as "Amber Knight <A&B> X Y" on the Text page
// and in the HTML form. The template's own functions and codes still work around it.
TEST_F(TextFormAnimal, ValuesWithMarkupCharactersPrintAsTyped)
{
    // Holds each kind of character that means something in a template: braces, angle brackets, an
    // ampersand, square brackets, an underscore and a comma.
    const char* typed = "Amber {b+}Knight{b-} <A&B> [uX]_Y, Jr";
    const LONG amber = Add(typed, "A_1 [x]");
    CTextForm text;
    text.m_settings.m_strTitle = "{b+}<Name>{b-}";
    // The underscore in "Kept_since" belongs to the template and becomes a space, while the one in
    // the value "A_1 [x]" has to stay. Both are checked in the same expansion.
    text.m_strText = "[e,{b+}Name:{b-} %,[m<Name>]]\r\n[e(none),Reg.{t}%,[m<RegNo>]]\r\nKept_since 1987";
    text.m_settings.m_nMaxLineLength = 80;
    CString title;
    CStringArray lines;
    ExpandTextForm(text, &m_reg, amber, title, lines);
    EXPECT_EQ(std::string(title), typed);
    EXPECT_EQ(Lines(lines), (Texts{std::string("Name: ") + typed, "Reg.A_1 [x]", "Kept since 1987"}));

    CHtmlForm html;
    // A backslash makes the next angle bracket plain HTML, so "\\<p>" comes out as a tag while
    // "<RegNo>" is still read as a field. In the values "<", ">" and "&" are written as entities,
    // and braces and square brackets pass through unchanged.
    html.m_strText = "\\<p>[e,Name: %,[m<Name>]]\\</p>\\<p><RegNo>\\</p>";
    CStringArray page;
    ExpandHtmlForm(html, &m_reg, amber, page);
    // Stops the test here if there is no line, since page[0] is read next.
    ASSERT_EQ(page.GetSize(), 1);
    EXPECT_EQ(std::string(page[0]), "<p>Name: Amber {b+}Knight{b-} &lt;A&amp;B&gt; [uX]_Y, Jr</p><p>A_1 [x]</p>");

    // The record's name, as the form pane's status line and the lists show it.
    CString name;
    m_reg.GetRecordName(name, amber);
    EXPECT_EQ(std::string(name), typed);
}

// ---- The properties dialog ----------------------------------------------------------------

class TextFormDialogs : public FormsTest {
protected:
    // The GUI engine has to be running before a test opens a dialog. The register borrows the
    // fixture's field table, and TearDown takes the pointer away again before the base fixture is
    // torn down.
    void SetUp() override
    {
        FormsTest::SetUp();
        VlEnsureGuiEngine();
        reg.m_pFieldTable = &table;
    }
    void TearDown() override
    {
        reg.m_pFieldTable = nullptr;
        FormsTest::TearDown();
    }
    static CString Caption(CDialog* d)
    {
        CString caption;
        d->GetWindowText(caption);
        return caption;
    }

    CFieldTable table;
    CRecordRegister reg;
};

// Returns a new form with the same values at each call, so a test can change one copy and compare
// it with a fresh one. No value that the tests check is left at its default.
CTextForm SampleForm()
{
    CTextForm form;
    form.SetCategory(103);
    form.m_settings.m_strTitle = "Sales list";
    form.m_settings.m_nMaxLineLength = 72;
    form.m_settings.m_nFileType = 3;
    form.m_strText = "<Name>\r\n<RegNo>";
    return form;
}

// Types the same new line length twice and leaves once with Cancel and once with OK. Cancel must
// leave the 72 of the sample, and OK must change it to 40 with all else equal to a fresh sample.
TEST_F(TextFormDialogs, PropertiesShowTheFormAndOkChangesOnlyWhatWasChanged)
{
    for (const int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button == IDOK ? "OK" : "Cancel");
        CTextForm form = SampleForm();
        const CString before = form.GetSettingsString();
        std::string caption, title, text, length;
        VlDialogScript script;
        // The handler runs while EditProperties has the dialog open. It copies the texts out
        // because the controls are gone by the time the checks run.
        script.OnDialog([&](CDialog* d) {
            caption = Caption(d).GetString();
            title = GetText(d, IDC_TEXT_FORM_TITLE).GetString();
            text = GetText(d, IDC_TEXT_FORM_TEXT).GetString();
            length = GetText(d, IDC_TEXT_FORM_LINE_LENGTH).GetString();
            SetText(d, IDC_TEXT_FORM_LINE_LENGTH, "40");
            Click(d, button);
        });
        EXPECT_EQ(bool(form.EditProperties(nullptr, "", FALSE, &reg, 1)), button == IDOK);
        EXPECT_TRUE(script.Errors().empty());
        EXPECT_EQ(caption, "Form Properties");
        EXPECT_EQ(title, "Sales list");
        EXPECT_EQ(text, "<Name>\r\n<RegNo>");
        EXPECT_EQ(length, "72");
        CTextForm expected = SampleForm();
        if (button == IDOK)
            expected.m_settings.m_nMaxLineLength = 40;
        EXPECT_TRUE(form.IsEqual(&expected));
        // After Cancel the saved form of the settings must match too, not just the comparison by
        // IsEqual.
        if (button == IDCANCEL) {
            EXPECT_EQ(form.GetSettingsString(), before);
        }
    }
}

// Tries both ends of the range and the values just outside them: 0 and 1024 are taken, -1 and 1025
// are refused. A refused value shows a message and leaves the dialog open, so the script has to
// cancel it, and the form keeps its 72.
TEST_F(TextFormDialogs, PropertiesRefuseALineLengthOutsideZeroTo1024)
{
    struct Case {
        const char* typed;
        bool accepted;
    };
    const Case cases[] = {{"0", true}, {"1024", true}, {"1025", false}, {"2000", false}, {"-1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CTextForm form = SampleForm();
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            SetText(d, IDC_TEXT_FORM_LINE_LENGTH, c.typed);
            Click(d, IDOK);
            // Refused, the dialog is still open.
            if (!c.accepted)
                Click(d, IDCANCEL);
        });
        // The answer has to be in place before EditProperties runs, because the message box
        // appears during the click on OK. An accepted value shows none, so no answer is prepared
        // for it.
        if (!c.accepted)
            script.AnswerMessageBox(IDOK);
        EXPECT_EQ(bool(form.EditProperties(nullptr, "'Sales' Form Properties", FALSE, &reg, 1)), c.accepted);
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(script.Errors().empty());
        EXPECT_EQ(form.m_settings.m_nMaxLineLength, c.accepted ? atoi(c.typed) : 72);
    }
}

// The last argument of EditProperties is 0 here and 1 in the tests above, and with an empty
// caption argument that decides between "Template Properties" and "Form Properties". The title
// loses its spaces at both ends, and the form text those at its end.
TEST_F(TextFormDialogs, ATemplatesPropertiesSayTemplateAndTheTitleIsTrimmed)
{
    CTextForm form = SampleForm();
    std::string caption;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        caption = Caption(d).GetString();
        SetText(d, IDC_TEXT_FORM_TITLE, "  Price list  ");
        SetText(d, IDC_TEXT_FORM_TEXT, "<Name>   ");
        Click(d, IDOK);
    });
    EXPECT_TRUE(form.EditProperties(nullptr, "", FALSE, &reg, 0));
    EXPECT_EQ(caption, "Template Properties");
    EXPECT_EQ(std::string(form.m_settings.m_strTitle), "Price list");
    EXPECT_EQ(std::string(form.m_strText), "<Name>");
}

// ---- The Configure Form dialog --------------------------------------------------------------

TEST_F(TextFormDialogs, TheFixedFormOfATypeCarriesItsTitle)
{
    CTextFormType type(104, "Gene Frequency Analysis");
    CString text;
    // The built-in text is a settings string, so it is loaded into a form before its title, line
    // length and file type can be checked.
    ASSERT_TRUE(type.GetBuiltInText("Fixed", text));
    CTextForm fixed;
    ASSERT_TRUE(fixed.SetFromSettingsString(text));
    EXPECT_EQ(std::string(fixed.m_settings.m_strTitle), "Gene Frequency Analysis");
    EXPECT_EQ(std::string(fixed.m_strText), "");
    EXPECT_EQ(fixed.m_settings.m_nMaxLineLength, 80);
    EXPECT_EQ(fixed.m_settings.m_nFileType, 16);
    EXPECT_EQ(type.m_nConfigureDialogId, 638u);
    EXPECT_EQ(std::string(type.GetWizardTitle(TRUE)), "Form Wizard");
}

// Follows a choice from the type's dialog into a form. The dialog starts with the values of the
// built-in "Fixed" form and the style numbered 2, "Compact". The values typed over them are then
// loaded into forms in different ways.
TEST_F(TextFormDialogs, WhatIsTypedInTheConfigureDialogReplacesTheBuiltInFormsSettings)
{
    auto* type = new CTextFormType(104, "Gene Frequency Analysis");
    table.AddFormSetToCategory(type);
    table.AddFormSet(type, 0, "Plain", nullptr);
    table.AddFormSet(type, 2, "Compact", nullptr);
    // The last argument asks for the form wording of the wizard title, hence "Form Wizard" as the
    // caption.
    std::unique_ptr<CFormConfigureDialog> dialog(type->CreateConfigureDialog(&reg, "Fixed", 2, nullptr, TRUE));
    ASSERT_NE(dynamic_cast<CConfigureTextFormDlg*>(dialog.get()), nullptr);
    std::string caption, title, length, style;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        caption = Caption(d).GetString();
        title = GetText(d, IDC_TEXT_FORM_TITLE).GetString();
        length = GetText(d, IDC_TEXT_FORM_LINE_LENGTH).GetString();
        style = GetText(d, IDC_CONFIGURE_STYLE).GetString();
        SetText(d, IDC_TEXT_FORM_TITLE, " Frequencies of <Name> ");
        SetText(d, IDC_TEXT_FORM_LINE_LENGTH, "60");
        Click(d, IDOK);
    });
    ASSERT_EQ(dialog->DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(caption, "Form Wizard");
    EXPECT_EQ(title, "Gene Frequency Analysis");
    EXPECT_EQ(length, "80");
    EXPECT_EQ(style, "Compact");

    CTextForm form;
    form.m_strText = "old";
    // With 0 as the first argument the form takes everything from the dialog: the title without
    // its outer spaces, the typed 60, the type's category 104, and the empty text of the built-in
    // form in place of "old".
    type->LoadFormFromConfigureDlg(0, &reg, &form, dialog.get(), nullptr);
    EXPECT_EQ(std::string(form.m_settings.m_strTitle), "Frequencies of <Name>");
    EXPECT_EQ(form.m_settings.m_nMaxLineLength, 60);
    EXPECT_EQ(form.m_settings.m_nFileType, 16);
    EXPECT_EQ(std::string(form.m_strText), "");
    EXPECT_EQ(form.GetCategory(), 104);

    // Only the category asked for: the form keeps everything else.
    CTextForm kept = SampleForm();
    // Starts from a category other than 104, so that the change made by the load can be seen.
    kept.SetCategory(7);
    type->LoadFormFromConfigureDlg(1, &reg, &kept, dialog.get(), nullptr);
    EXPECT_EQ(kept.GetCategory(), 104);
    EXPECT_EQ(std::string(kept.m_settings.m_strTitle), "Sales list");
    EXPECT_EQ(kept.m_settings.m_nMaxLineLength, 72);
    EXPECT_EQ(std::string(kept.m_strText), "<Name>\r\n<RegNo>");

    // Any other dialog loads nothing.
    CTextForm untouched = SampleForm();
    const CTextForm sample = SampleForm();
    type->LoadFormFromConfigureDlg(0, &reg, &untouched, nullptr, nullptr);
    EXPECT_TRUE(untouched.IsEqual(&sample));
}

// Makes the same choice through a page inside a wizard sheet instead of a dialog of its own. The
// "%s" in the wizard title becomes "Template " here because the sheet is created with FALSE,
// giving "Text Pedigree Template Wizard".
TEST_F(TextFormDialogs, TheConfigurePageOfAWizardCarriesTheSameChoice)
{
    auto* type = new CTextFormType(105, "<FullTitledName>");
    type->m_strWizardTitle = "Text Pedigree %sWizard";
    table.AddFormSetToCategory(type);
    table.AddFormSet(type, 0, "Importable", nullptr);
    table.AddFormSet(type, 5, "Compact", nullptr);
    CConfigureFormSheet sheet(&reg, type, nullptr, FALSE);
    CConfigureTextFormPage page(&reg, type, "Fixed", 0, IDD_CONFIGURE_TEXT_FORM_PAGE, FALSE);
    // The sheet works with the address of this local page, so the page has to stay alive until the
    // last use of the sheet below.
    sheet.AddChooserPage(&page);
    EXPECT_EQ(sheet.GetChooserPage(), &page);
    std::string caption;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        caption = Caption(d).GetString();
        SetText(&page, IDC_TEXT_FORM_PAGE_TITLE, "Pedigree of <Name>");
        SetText(&page, IDC_TEXT_FORM_PAGE_LINE_LENGTH, "0");
        // "Compact" is the second style added but has the number 5. The choice read back must be
        // that number and not the position in the list.
        page.m_chooser.m_styleCombo.SelectText("Compact", -1);
        Click(d, IDOK);
    });
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(caption, "Text Pedigree Template Wizard");
    // Read after the sheet has closed.
    EXPECT_EQ(GetFormStyleChoice(page.m_chooser), 5);
    EXPECT_EQ(sheet.GetChoice().m_nIndex, 5);
    CTextForm form;
    // The sheet is passed where the test before passed the dialog, and the load accepts both. The
    // line length of 0 must arrive as 0 and not be taken for a missing value.
    type->LoadFormFromConfigureDlg(0, &reg, &form, &sheet, nullptr);
    EXPECT_EQ(std::string(form.m_settings.m_strTitle), "Pedigree of <Name>");
    EXPECT_EQ(form.m_settings.m_nMaxLineLength, 0);
}

// ---- The organiser and the animal's custom text forms -----------------------------------------

TEST_F(TextFormDialogs, TheOrganiserOfTextFormsNamesItsKind)
{
    // Terms are global, so the replacement of "Organise" by "Organize" lasts until ClearTerms at
    // the end of the test. The caption "Organize Forms" shows that the organiser looks the word
    // up.
    RegisterTerm("Organise", "Organize");
    // A flag of 1 makes a list of forms and 0 a list of templates, which changes both the caption
    // and the label of the New button.
    for (const int flag : {1, 0}) {
        CTextFormList list(flag);
        list.m_pOwner = &reg;
        list.SetAt("Sales list", SampleForm().GetSettingsString(), 103);
        std::string caption, newButton, updateButton;
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            caption = Caption(d).GetString();
            newButton = GetText(d, IDC_LIST_EDITOR_NEW).GetString();
            Click(d, IDCANCEL);
        });
        // Leaving with Cancel makes RunEditor return false.
        EXPECT_FALSE(list.RunEditor(&reg, nullptr, "Sales list"));
        EXPECT_TRUE(script.Errors().empty());
        EXPECT_EQ(caption, flag ? "Organize Forms" : "Text Form Templates");
        EXPECT_EQ(newButton, flag ? "&New Form..." : "&New Template...");
    }
    ClearTerms();
}

// The document form lists: their organisers name their kind like the text form lists, a new
// item is an empty document form, and asking for a new name speaks of a template.
TEST_F(TextFormDialogs, TheOrganiserOfDocumentFormsNamesItsKind)
{
    RegisterTerm("Organise", "Organize");
    for (const int flag : {1, 0}) {
        CDocumentFormList list(flag);
        list.m_pOwner = &reg;
        list.SetAt("Kennel card", CDocumentForm().GetSettingsString(), 3);
        EXPECT_TRUE(list.HasEditor(&reg));
        std::string caption, newButton, prompt;
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            caption = Caption(d).GetString();
            newButton = GetText(d, IDC_LIST_EDITOR_NEW).GetString();
            Click(d, IDCANCEL);
        });
        EXPECT_FALSE(list.RunEditor(&reg, nullptr, "Kennel card"));
        EXPECT_TRUE(script.Errors().empty());
        EXPECT_EQ(caption, flag ? "Organize Forms" : "Document Form Templates");
        EXPECT_EQ(newButton, flag ? "&New Form..." : "&New Template...");

        // A second script answers the name prompt, which is a dialog separate from the organiser.
        // Its text must mention a template for both flags, unlike the caption and the button.
        VlDialogScript asking;
        asking.OnDialog([&](CDialog* d) {
            prompt = GetText(d, IDC_INPUT_PROMPT).GetString();
            Click(d, IDCANCEL);
        });
        CString name;
        EXPECT_FALSE(list.PromptNewName(name, nullptr, 0));
        EXPECT_NE(prompt.find("template"), std::string::npos) << prompt;

        // The caller owns the form that CreateForm returns. The cast checks that it is a document
        // form, and it must have no boxes until the first one is added.
        std::unique_ptr<CFormBase> made(list.CreateForm());
        auto* form = dynamic_cast<CDocumentForm*>(made.get());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->GetBoxCount(), 0);
        EXPECT_EQ(form->AddBox(new CTextBox("Text")), 1);
    }
    ClearTerms();
}

// The click on Update opens the properties dialog from inside the first handler, so the second
// handler runs before the first one goes on to its click on OK. The handlers therefore have to be
// added in the order in which the dialogs open.
TEST_F(TextFormDialogs, UpdateInTheOrganiserOpensTheFormsProperties)
{
    CTextFormList list(1);
    list.m_pOwner = &reg;
    list.SetAt("Sales list", SampleForm().GetSettingsString(), 103);
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        Click(d, IDC_LIST_EDITOR_UPDATE);
        Click(d, IDOK);
    });
    script.OnDialog([&](CDialog* d) {
        EXPECT_NE(dynamic_cast<CTextFormPropertiesDlg*>(d), nullptr);
        SetText(d, IDC_TEXT_FORM_TITLE, "Price list");
        Click(d, IDOK);
    });
    EXPECT_TRUE(list.RunEditor(&reg, nullptr, "Sales list"));
    EXPECT_TRUE(script.Done());
    // Reads the item back from the list to show that the edit was stored. The new title is there
    // and the line length is still 72, so the fields that were not edited survive the round trip.
    CString stored;
    ASSERT_TRUE(list.Lookup("Sales list", stored));
    CTextForm form;
    ASSERT_TRUE(form.SetFromSettingsString(stored));
    EXPECT_EQ(std::string(form.m_settings.m_strTitle), "Price list");
    EXPECT_EQ(form.m_settings.m_nMaxLineLength, 72);
}

// Registers the type twice on purpose: the second call must find the first type and add nothing,
// so the count stays at 1.
TEST_F(TextFormDialogs, TheAnimalHasItsCustomTextFormTypeOnce)
{
    CFieldTable animals;
    RegisterAnimalCustomTextFormType(animals);
    RegisterAnimalCustomTextFormType(animals);
    ASSERT_EQ(animals.GetFormTypeCount(1), 1);
    auto* type = dynamic_cast<CCustomTextFormType*>(animals.GetFormType(1, 0));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(std::string(type->GetFormTypeName()), "Custom Form");
    CString text;
    ASSERT_TRUE(type->GetBuiltInText("Fixed", text));
    CTextForm fixed;
    ASSERT_TRUE(fixed.SetFromSettingsString(text));
    // The title is still a template here, with the field in angle brackets, and is not filled in
    // until the form is expanded for an animal.
    EXPECT_EQ(std::string(fixed.m_settings.m_strTitle), "<FullTitledName>");
}

} // namespace
