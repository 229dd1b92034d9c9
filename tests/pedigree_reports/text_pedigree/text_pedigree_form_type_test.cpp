// The text pedigree form type: the writer options of its built-in layouts, the layouts it
// registers, the form it writes, and the importable form read back by its decoding format.
#include "core/files/text_files.h"
#include "forms/printing/record_form_printing.h"
#include "forms/types/text/text_form_expansion.h"
#include "pedigree_reports/options/subject_codes.h"
#include "pedigree_reports/text_pedigree/text_pedigree_form_type.h"
#include "pedigree_reports/text_pedigree/text_pedigree_tree.h"
#include "pedigree_reports/text_pedigree/text_pedigree_wizard.h"
#include "tests/pedigree_reports/display_style_builders.h"
#include "tests/pedigree_reports/text_lines.h"
#include "tests/pedigree_reports/pedigree_print_fixture.h"
#include "values/formats/element_definitions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using pedtest::S;

using namespace pedigree_printing;

namespace {

// One row gives an options text and the three style values expected after it is applied. A
// generations value of 5 means the count was left alone.
struct OptionCase {
    const char* options;
    int compact;
    int importable;
    int generations;
};

// The standard form whose caption is given, with its writer options and label.
bool FindEntry(const CRecordTypeForms& forms, const char* caption, CString* options, CString* label = nullptr)
{
    // The result tells whether the caption exists at all. The null arguments are details of the
    // form that these tests do not ask for, and label is null too unless the caller wants it.
    return forms.FindStandardForm(1, caption, nullptr, nullptr, nullptr, nullptr, nullptr, options, label) != FALSE;
}

} // namespace

TEST(TextPedigreeOptions, LettersThenCountAdjustTheStyle)
{
    const OptionCase cases[] = {
        {"ci3", 1, 1, 3}, // compact importable, three generations
        {"s", 0, 0, 5},   // spaced; the count stays
        {"c17", 1, 0, 5}, // beyond 16: the count stays
        {"c0", 1, 0, 5},
        {"x4", 0, 0, 4}, // an unknown letter is passed over
        {"", 0, 0, 5},
    };
    for (const OptionCase& c : cases) {
        // Each case starts from a new style, so a flag set by one options text cannot show up in
        // the next.
        CTextPedigreeStyle style;
        // No case asks for 5, so a 5 afterwards can only be the count set here. That is how a
        // refused 17 or 0 is told from an accepted 3 or 4.
        style.m_nGenerationCount = 5;
        ApplyTextPedigreeOptions(style, c.options, DETAIL_VARIETY, FORM_SUBJECT_ANIMAL_PEDIGREE);
        EXPECT_EQ(style.m_bCompact, c.compact) << c.options;
        EXPECT_EQ(style.m_bImportable, c.importable) << c.options;
        EXPECT_EQ(style.m_nGenerationCount, c.generations) << c.options;
    }
}

TEST(TextPedigreeOptions, ANewCountTakesTheVariantsDefaultDetails)
{
    CTextPedigreeStyle style;
    // All details are emptied first, so whatever the comparison below finds in them was put there
    // by the call.
    for (auto& details : style.m_details)
        details.Clear();
    ApplyTextPedigreeOptions(style, "c4", DETAIL_VARIETY, FORM_SUBJECT_ANIMAL_PEDIGREE);
    DisplayStyle expected;
    // Generations are counted from 0, so index 3 is the last of the four that "c4" asks for.
    ApplyDetailVariantToGeneration(DETAIL_VARIETY, 3, 4, expected);
    EXPECT_TRUE(style.m_details[3] == expected);
    EXPECT_FALSE(style.m_headingDetails.ToText().IsEmpty());
}

TEST(TextPedigreeLayouts, AnimalRegistersItsVariantsAndExtraLayouts)
{
    CRecordTypeForms forms;
    // The pointer is the one the forms list returns when asked for the type by name, so the test
    // uses it without deleting it.
    CTextPedigreeFormType* type = RegisterTextPedigreeFormType(forms, FORM_SUBJECT_ANIMAL_PEDIGREE);
    ASSERT_TRUE(type);
    EXPECT_EQ(forms.FindFormType(1, "Text Pedigree"), type);
    EXPECT_FALSE(RegisterTextPedigreeFormType(forms, FORM_SUBJECT_ANIMAL_PEDIGREE)); // only once

    const CString variety = GetDetailVariantName(DETAIL_VARIETY);
    CString options, label;
    // Captions are built from the variant's name, the spacing and the count. The options text is
    // the short form of the last two, so "Compact - 3 G" goes with "c3" and "Spaced - 3 G" with
    // "s3".
    ASSERT_TRUE(FindEntry(forms, "Text Pedigree - " + variety + " - Compact - 3 G", &options));
    EXPECT_EQ(S(options), "c3");
    ASSERT_TRUE(FindEntry(forms, "Text Pedigree - " + variety + " - Spaced - 3 G", &options, &label));
    EXPECT_EQ(S(options), "s3");
    EXPECT_NE(S(label).find("3 G Spaced"), std::string::npos);
    // Importable captions name no spacing, because these layouts are compact throughout: the
    // options hold both "c" and "i".
    ASSERT_TRUE(FindEntry(forms, "Text Pedigree - Importable - 2 G", &options));
    EXPECT_EQ(S(options), "ci2");
    ASSERT_TRUE(FindEntry(forms, "Text Pedigree - Importable - 6 G", &options));
    EXPECT_EQ(S(options), "ci6");
    // The two misses mark the limits of the importable layouts: 6 generations are offered but 8
    // are not, and there is no spaced form.
    EXPECT_FALSE(FindEntry(forms, "Text Pedigree - Importable - 8 G", &options));
    EXPECT_FALSE(FindEntry(forms, "Text Pedigree - Importable - Spaced - 3 G", &options));
    const CString inbreeding = GetDetailVariantName(0x42);
    // The count in an options text may have two digits, as "c10" shows.
    ASSERT_TRUE(FindEntry(forms, "Text Pedigree - " + inbreeding + " - Compact - 10 G", &options));
    EXPECT_EQ(S(options), "c10");
    // No standard layout under the full breed: the variant alone, with the fixed form.
    const CString fullBreed = GetDetailVariantName(DETAIL_FULL_BREED);
    ASSERT_TRUE(FindEntry(forms, "Text Pedigree - " + fullBreed, &options));
    EXPECT_EQ(S(options), "");

    // Every extra layout got its label; the default is the 4 G compact with inbreeding.
    int labelled = 0;
    // The loop asks for the label alone. Standard forms without a label are passed over, so the
    // total counts just the extra layouts.
    for (int i = 0; i < forms.GetStandardFormCount(1); ++i) {
        CString entryLabel;
        forms.GetStandardForm(1, i, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &entryLabel);
        labelled += entryLabel.IsEmpty() ? 0 : 1;
    }
    EXPECT_EQ(labelled, 11);
    EXPECT_NE(S(forms.GetDefaultFormLabel(1)).find("4 G Compact, Inbreeding"), std::string::npos);
}

TEST(TextPedigreeLayouts, LitterAndTrialMatingHaveTheirFiveExtrasAndNoImportable)
{
    for (int code : {FORM_SUBJECT_LITTER_PEDIGREE, FORM_SUBJECT_TRIAL_MATING_PEDIGREE}) {
        // Each subject gets its own list, so the count below cannot include forms registered for
        // the other one.
        CRecordTypeForms forms;
        CTextPedigreeFormType* type = RegisterTextPedigreeFormType(forms, code);
        ASSERT_TRUE(type);
        int labelled = 0;
        for (int i = 0; i < forms.GetStandardFormCount(1); ++i) {
            CString caption, entryLabel;
            forms.GetStandardForm(1, i, &caption, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &entryLabel);
            labelled += entryLabel.IsEmpty() ? 0 : 1;
            // This is checked for every standard form, labelled or not, since an importable layout
            // must not turn up under any caption.
            EXPECT_EQ(S(caption).find("Importable"), std::string::npos);
        }
        EXPECT_EQ(labelled, 5) << code;
    }
    // 5 is not an accepted subject code, and registering it returns null. The temporary list lives
    // until the end of the statement, which is enough because nothing from it is kept.
    EXPECT_FALSE(RegisterTextPedigreeFormType(*std::make_unique<CRecordTypeForms>(), 5));
}

class TextPedigreeWriterTest : public PedigreePrintTest {
protected:
    // The form text the type writes from a wizard that is never shown, with the options.
    CTextForm Write(CTextPedigreeFormType& type, int variant, const char* options, int flags = 0)
    {
        // The caller owns the dialog that CreateConfigureDialog returns. The unique_ptr deletes it
        // when Write returns, after the text has been made from it.
        std::unique_ptr<CFormConfigureDialog> wizard(type.CreateConfigureDialog(&m_reg, "", variant, nullptr, TRUE));
        // The writer takes its style from this kind of wizard, so any other dialog would make the
        // form text meaningless.
        EXPECT_TRUE(dynamic_cast<CTextPedigreeWizardDlg*>(wizard.get()));
        CString text;
        LONG category = -1;
        type.MakeFormText(flags, &m_reg, wizard.get(), text, category, options);
        CTextForm form;
        // Flag 1 asks for the category alone and leaves the text empty, so there is nothing to
        // read into the form.
        if (!(flags & 1)) {
            EXPECT_TRUE(form.SetFromSettingsString(text));
        }
        // The category comes back in an argument of its own, beside the text, and is therefore put
        // on the form separately.
        form.SetCategory(category);
        return form;
    }
};

TEST_F(TextPedigreeWriterTest, CompactThreeGenerationsNeverWrapAndNameTheSubject)
{
    CRecordTypeForms forms;
    CTextPedigreeFormType* type = RegisterTextPedigreeFormType(forms, FORM_SUBJECT_ANIMAL_PEDIGREE);
    ASSERT_TRUE(type);
    const CTextForm form = Write(*type, DETAIL_VARIETY, "c3");
    // A maximum of 0 means lines are not wrapped. A wrapped line would break the tree's drawing
    // and the line counts below.
    EXPECT_EQ(form.m_settings.m_nMaxLineLength, 0);
    const auto lines = pedtest::CrLfLines(form.m_strText);
    // The subject and three generations make 1 + 2 + 4 + 8 = 15 lines, and the heading comes on
    // top of these.
    ASSERT_GE(lines.size(), 15u);
    EXPECT_EQ(lines[0].rfind("Pedigree Of ", 0), 0u) << lines[0];
    // The tree closes the text: fifteen lines, the all-mothers ancestor last, three
    // generations deep (indent 3 + 7 * 2).
    int treeLines = 0;
    std::string lastTreeLine;
    for (const std::string& line : lines)
        if (line.find("+-- ") != std::string::npos) {
            ++treeLines;
            lastTreeLine = line;
        }
    EXPECT_EQ(treeLines, 15);
    // 3 + 7 * 2 = 17 blanks stand before the connector. The search backwards from position 0
    // matches only at the line's start, so neither more nor fewer blanks would pass.
    EXPECT_EQ(lastTreeLine.rfind(std::string(17, ' ') + "+-- ", 0), 0u) << lastTreeLine;
    EXPECT_NE(lastTreeLine.find("<MotherMotherMotherShortTitledName>"), std::string::npos);
}

TEST_F(TextPedigreeWriterTest, CategoryOnlyWritesNoText)
{
    CRecordTypeForms forms;
    CTextPedigreeFormType* type = RegisterTextPedigreeFormType(forms, FORM_SUBJECT_ANIMAL_PEDIGREE);
    ASSERT_TRUE(type);
    std::unique_ptr<CFormConfigureDialog> wizard(type->CreateConfigureDialog(&m_reg, "", DETAIL_VARIETY, nullptr, 1));
    CString text;
    LONG category = -1;
    // Flag 1 stops the writer before any text is made, but the category is still filled in,
    // replacing the -1 set above.
    type->MakeFormText(1, &m_reg, wizard.get(), text, category, "c3");
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(category, 105);
    // Another kind of dialog leaves the new form as created.
    std::unique_ptr<CTextForm> form(new CTextForm);
    // A null dialog is not a text pedigree wizard either. The call must return without touching
    // the form, even though the options are valid.
    type->LoadFormFromConfigureDlg(0, &m_reg, form.get(), nullptr, "c3");
    EXPECT_TRUE(form->m_strText.IsEmpty());
}

TEST_F(TextPedigreeWriterTest, ImportableOutputDecodesWithItsFormat)
{
    // Variables are named by the path from the subject, so mf is the mother's father. Parents are
    // added before their offspring because Add takes their record numbers, and the second argument
    // is 1 for the males and 2 for the females.
    const DWORD ff = Add("Ch. Arrow", 1);
    const DWORD fm = Add("Bramble", 2);
    const DWORD mf = Add("Corin", 1);
    const DWORD mm = Add("Dalia", 2);
    const DWORD f = Add("Ember", 1, ff, fm);
    const DWORD m = Add("Fenna", 2, mf, mm);
    const DWORD s = Add("Gale", 2, f, m);

    CRecordTypeForms forms;
    CTextPedigreeFormType* type = RegisterTextPedigreeFormType(forms, FORM_SUBJECT_ANIMAL_PEDIGREE);
    ASSERT_TRUE(type);
    const CTextForm form = Write(*type, DETAIL_IMPORTABLE, "ci2");
    // The form text still holds field references. Expanding it for the record of Gale replaces
    // them with the names added above.
    const CString output = ExpandTextFormTemplate(&m_reg, LONG(s), form.m_strText);

    // The format decodes the tree, which starts at the first "+-- " line.
    const std::string all = S(output);
    // The search goes back from the first connector to the line break before it. Adding 2 for CR
    // LF then gives the start of the tree, with the heading lines cut off.
    const std::size_t treeStart = all.rfind("\r\n", all.find("+-- "));
    ASSERT_NE(treeStart, std::string::npos) << all;
    CTextPedigreeStyle style;
    // The format is built from a style and has to match the output line by line. This style
    // therefore repeats what "ci2" stands for: two generations, compact and importable, with the
    // same variant's details.
    style.m_nGenerationCount = 2;
    style.m_bImportable = style.m_bCompact = 1;
    style.ApplyDefaultDetails(DETAIL_IMPORTABLE, FORM_SUBJECT_ANIMAL_PEDIGREE);
    CElementDefinition definition;
    // Parse returns an error text, so an empty result means the format was accepted.
    ASSERT_EQ(S(definition.Parse(BuildDecodingFormat(style))), "");
    // The import reads each line without its indentation, as the format's lines are kept.
    CString tree;
    // Only the blanks on the left are removed. Each line gets its CR LF back, including the last
    // one.
    for (const std::string& line : pedtest::CrLfLines(CString(all.substr(treeStart + 2).c_str()))) {
        CString trimmed(line.c_str());
        trimmed.TrimLeft();
        tree += trimmed + "\r\n";
    }
    EXPECT_EQ(S(definition.Match(tree, FALSE)), "") << S(tree);
    // Looks up an element by name and returns the text that Match assigned to it, so it is of use
    // only after a successful match.
    auto value = [&](const char* name) { return S(definition.GetValue(definition.FindElement(name, 0, FALSE, FALSE))); };
    // The letters before the underscore give the path from the subject outwards, S for father and
    // D for mother. "SD" is the father's mother, "DS" the mother's father, and no letters at all
    // mean the subject.
    EXPECT_EQ(value("SS_TitledName"), "Ch. Arrow");
    EXPECT_EQ(value("SD_TitledName"), "Bramble");
    EXPECT_EQ(value("S_TitledName"), "Ember");
    EXPECT_EQ(value("_TitledName"), "Gale");
    EXPECT_EQ(value("DS_TitledName"), "Corin");
    EXPECT_EQ(value("DD_TitledName"), "Dalia");
    EXPECT_EQ(value("D_TitledName"), "Fenna");
}

TEST_F(TextPedigreeWriterTest, AnUnknownAncestorShowsTheSubjectsMissingAncestorText)
{
    const DWORD m = Add("Fenna", 2);
    // N stands in the father's place for no record, and the last argument is the text Gale's
    // record shows for a missing ancestor.
    const DWORD s = Add("Gale", 2, N, m, "Unknown");
    CRecordTypeForms forms;
    CTextPedigreeFormType* type = RegisterTextPedigreeFormType(forms, FORM_SUBJECT_ANIMAL_PEDIGREE);
    ASSERT_TRUE(type);
    // One generation gives a tree of three lines: father, subject, mother. They are counted from
    // the end because the heading stands before them.
    const CTextForm form = Write(*type, DETAIL_VARIETY, "c1");
    const auto lines = pedtest::CrLfLines(ExpandTextFormTemplate(&m_reg, LONG(s), form.m_strText));
    // The size is unsigned, so with fewer than three lines size() - 3 would wrap round to a huge
    // index. The assertion stops the test before that.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3].rfind("   +-- Unknown", 0), 0u) << lines[lines.size() - 3];
    EXPECT_EQ(lines[lines.size() - 2].rfind(" +-- Gale", 0), 0u) << lines[lines.size() - 2];
    EXPECT_EQ(lines.back().rfind("   +-- Fenna", 0), 0u) << lines.back();
}

TEST_F(TextPedigreeWriterTest, SaveAsWritesTheTreeForTheRecordToATextFile)
{
    const DWORD ff = Add("Ch. Arrow", 1);
    const DWORD f = Add("Ember", 1, ff);
    const DWORD s = Add("Gale", 2, f);
    CRecordTypeForms forms;
    CTextPedigreeFormType* type = RegisterTextPedigreeFormType(forms, FORM_SUBJECT_ANIMAL_PEDIGREE);
    ASSERT_TRUE(type);
    std::unique_ptr<CFormConfigureDialog> wizard(type->CreateConfigureDialog(&m_reg, "", DETAIL_VARIETY, nullptr, 1));
    CString definition;
    LONG category = -1;
    // Flags 0 asks for the whole definition. It is not tied to a record yet; that happens when the
    // file is written for Gale.
    type->MakeFormText(0, &m_reg, wizard.get(), definition, category, "c2");

    // The name holds blanks and a letter outside ASCII, given as its two UTF-8 bytes, so the same
    // path has to work for both writing and reading.
    const CString path = CString(TempPath("pedigree of Gale \xC3\xBC.txt").c_str());
    CString error;
    ASSERT_TRUE(WriteFormFileForRecord(&m_reg, 1, definition, LONG(s), path, &error)) << S(error);
    CStringArray lines;
    ASSERT_TRUE(ReadTextFileLines(lines, path, 0, 0, FALSE, &error)) << S(error);
    // The title, a blank line, the heading; the grandfather on the tree's first line.
    ASSERT_GE(lines.GetSize(), 10);
    EXPECT_EQ(S(lines[0]), "Gale");
    EXPECT_EQ(S(lines[1]), "");
    EXPECT_EQ(S(lines[2]).rfind("Pedigree Of Gale", 0), 0u) << S(lines[2]);
    bool grandfather = false;
    // The grandfather is two generations up, so his line starts with 3 + 7 = 10 blanks. The whole
    // file is searched because the length of the heading is not fixed here.
    for (int i = 0; i < lines.GetSize(); ++i)
        grandfather = grandfather || S(lines[i]).rfind("          +-- Ch. Arrow", 0) == 0;
    EXPECT_TRUE(grandfather);
    // The same definition and record with 2 instead of 1 must be refused, and the refusal has to
    // come with an error text.
    EXPECT_FALSE(WriteFormFileForRecord(&m_reg, 2, definition, LONG(s), path, &error));
    EXPECT_FALSE(error.IsEmpty());
}
