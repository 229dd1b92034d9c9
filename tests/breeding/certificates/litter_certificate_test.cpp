// The litter certificate: the form type's names and wizard, the five boxes of "Standard"
// stacked down the page with their hand-worked heights and gaps, their texts, and the
// texts the boxes hold once prepared for a mating with three litter mates (three filled
// lines of the table, the other twelve empty).
#include "breeding/certificates/litter_certificate_form_type.h"
#include "forms/model/document_form.h"
#include "tests/breeding/certificates/certificate_print_fixture.h"
#include "tests/forms/printing/pdf_text.h"
#include "tests/pedigree_reports/scoped_vocabulary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace matings;

namespace {

double Percent(const CBoxPosition& position)
{
    return position.m_percentage.ToDouble();
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find("\r\n", from);
        if (at == std::string::npos) {
            if (from < text.size())
                lines.push_back(text.substr(from));
            return lines;
        }
        lines.push_back(text.substr(from, at - from));
        from = at + 2;
    }
}

} // namespace

TEST(LitterCertificateType, NamesCategoryAndWizard)
{
    ScopedDefaultVocabulary vocabulary;
    CLitterCertificateFormType type;
    EXPECT_STREQ(type.GetFormTypeName(), "Litter Certificate");
    EXPECT_STREQ(type.m_strMenuCaption, "Litter Certificate");
    EXPECT_STREQ(type.m_strSingular, "Litter Certificate");
    EXPECT_STREQ(type.m_strPlural, "Litter Certificates");
    EXPECT_EQ(type.m_nCategory, 87);
    EXPECT_EQ(type.m_nFormSubjectCode, 8);
    EXPECT_EQ(type.m_style.m_nGenerationCount, 3);
    EXPECT_STREQ(type.m_strWizardTitle, "Litter Certificate %sWizard");
    EXPECT_TRUE(type.IsKindOf(RUNTIME_CLASS(CPedigreeFormType)));
    EXPECT_EQ(type.GetBuiltInFormCount(), 0);

    AddStandardLitterCertificate(type);
    EXPECT_STREQ(type.m_defaultChoice.m_strName, "Standard");
    CStringArray names;
    CDWordArray values;
    type.ListFlaggedBuiltInForms(names, values);
    ASSERT_EQ(names.GetSize(), 1);
    EXPECT_STREQ(names[0], "Standard");
    EXPECT_EQ(values[0], 1u);
    // Registered with -1, the form takes the type's own category.
    LONG category = 0;
    EXPECT_TRUE(type.GetBuiltInCategory("Standard", category));
    EXPECT_EQ(category, 87);
}

TEST(LitterCertificateStandard, FiveBoxesDownThePage)
{
    ScopedDefaultVocabulary vocabulary;
    RegisterRealBoxKinds();
    CLitterCertificateFormType type;
    AddStandardLitterCertificate(type);
    CString text;
    ASSERT_TRUE(type.GetBuiltInText("Standard", text));
    CDocumentForm form;
    form.ResetForm();
    ASSERT_TRUE(form.SetFromSettingsString(text));
    EXPECT_EQ(form.GetSettingsString(), text);
    EXPECT_STREQ(form.m_pageSettings.m_strPrinterConfig, "Default-Portrait");

    CFrameStyle plain;
    DecimalValue line(8), pad(8);
    line.FromDouble(0.005);
    pad.FromDouble(0.02);
    plain.SetPlainFrame(line, pad, 0);
    const CString none = CFrameStyle().GetSettingsString();

    struct Row {
        const char* name;
        char letter;
        int gap; // percent of the page below the box before; -1 at the top margin
        int height;
        const char* style; // null: not a text box
        int position;
        bool framed;
    };
    const Row rows[] = {
        {"Caption", 's', -1, 5, "Litter Cert. - Caption", 0, false},
        {"Top", 's', 1, 10, "Litter Cert. - Details", 6, true},
        {"Litter Mates", 's', 1, 32, "Litter Cert. - Details", 6, true},
        {"Ancestors", 'r', 1, 38, nullptr, 0, false},
        {"Bottom", 's', 2, 10, "Litter Cert. - Details", 6, true},
    };
    ASSERT_EQ(form.GetBoxCount(), 5);
    int total = 0;
    for (int i = 0; i < 5; ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.name);
        CFormBox* box = form.GetBox(i);
        const CBoxCommonProperties& p = box->m_props;
        EXPECT_STREQ(p.m_strName, r.name);
        EXPECT_EQ(box->GetTypeLetter(), r.letter);
        EXPECT_EQ(p.m_nId, i + 1);
        EXPECT_EQ(p.m_horizontal.m_nCode, FromStartMargin);
        EXPECT_EQ(p.m_horizontal.m_spacing.m_nMode, FixedAmount);
        EXPECT_DOUBLE_EQ(p.m_horizontal.m_spacing.m_length.ToDouble(), 0);
        EXPECT_EQ(p.m_width.m_nMode, PercentOfPage);
        EXPECT_DOUBLE_EQ(Percent(p.m_width), 100);
        EXPECT_EQ(p.m_height.m_nMode, PercentOfPage);
        EXPECT_DOUBLE_EQ(Percent(p.m_height), r.height);
        if (r.gap < 0) {
            EXPECT_EQ(p.m_vertical.m_nCode, FromStartMargin);
            EXPECT_DOUBLE_EQ(p.m_vertical.m_spacing.m_length.ToDouble(), 0);
        } else {
            EXPECT_EQ(p.m_vertical.m_nCode, AfterBox);
            EXPECT_EQ(p.m_vertical.m_nReferenceBox, i);
            EXPECT_EQ(p.m_vertical.m_spacing.m_nMode, PercentOfPage);
            EXPECT_DOUBLE_EQ(Percent(p.m_vertical.m_spacing), r.gap);
            total += r.gap;
        }
        total += r.height;
        EXPECT_EQ(p.m_frame.GetSettingsString(), r.framed ? plain.GetSettingsString() : none);
        if (r.style) {
            auto* textBox = dynamic_cast<CTextBox*>(box);
            ASSERT_NE(textBox, nullptr);
            EXPECT_STREQ(textBox->m_text.m_strStyleName, r.style);
            EXPECT_EQ(textBox->m_text.m_nPosition, r.position);
        }
    }
    // 5 + 1 + 10 + 1 + 32 + 1 + 38 + 2 + 10: the whole page.
    EXPECT_EQ(total, 100);

    EXPECT_STREQ(dynamic_cast<CTextBox*>(form.GetBox(0))->m_text.m_strText, "Litter Certificate");
    EXPECT_STREQ(dynamic_cast<CTextBox*>(form.GetBox(1))->m_text.m_strText,
                 "{T14,50,74}{b+}Breeder:{b-}{t}<MotherOwnerFullName>{t}{b+}Date Of Birth:{b-}{t}<DateOfBirth>\r\n");
    EXPECT_STREQ(dynamic_cast<CTextBox*>(form.GetBox(4))->m_text.m_strText, "");

    const std::vector<std::string> table = Lines(dynamic_cast<CTextBox*>(form.GetBox(2))->m_text.m_strText.GetString());
    ASSERT_EQ(table.size(), 16u);
    EXPECT_EQ(table[0], "{T40,50,70}{b+}Name{b-}{t}{b+}Sex{b-}{t}{b+}Reg. #{b-}{t}{b+}Full Breed Desc.{b-}");
    EXPECT_EQ(table[1], "<LitterMate1Name>{t}<LitterMate1Sex>{t}<LitterMate1RegNo>{t}<LitterMate1AbbrevType>");
    EXPECT_EQ(table[15], "<LitterMate15Name>{t}<LitterMate15Sex>{t}<LitterMate15RegNo>{t}<LitterMate15AbbrevType>");

    auto* ancestors = dynamic_cast<CAncestorsTableBox*>(form.GetBox(3));
    ASSERT_NE(ancestors, nullptr);
    EXPECT_EQ(ancestors->m_style.m_nGenerationCount, 3);
    EXPECT_EQ(ancestors->m_style.m_gridKind, kGridTable);
    EXPECT_STREQ(ancestors->m_fatherPathPrefix, "");
    EXPECT_STREQ(ancestors->m_fatherOwnPrefix, "Father");
    EXPECT_STREQ(ancestors->m_motherPathPrefix, "");
    EXPECT_STREQ(ancestors->m_motherOwnPrefix, "Mother");
}

class LitterCertificatePrintTest : public MatingTest {};

// Prepared for a mating with three litter mates, the table has its heading, three filled
// lines and twelve empty ones; the top line names the mother's owner as breeder and the
// litter's date of birth; the ancestors table holds both parents and their parents.
TEST_F(LitterCertificatePrintTest, TheBoxesHoldTheMatingsLitter)
{
    RegisterRealBoxKinds();
    const DWORD gf = AddAnimal("Oakwood Duke", kSexMale), gm = AddAnimal("Hazel Mere", kSexFemale);
    const DWORD sire = AddAnimal("Brannoch", kSexMale, gf, gm);
    const DWORD dam = AddAnimal("Wrenna", kSexFemale);
    const DateValue born(2025, 4, 10);
    const DWORD m = AddMating(sire, dam, [&](CRecord& r) { r.SetDate(kMatingFieldDateOfBirth, born); });
    AddAnimal("Ash", kSexMale, sire, dam, born, [](CRecord& r) { r.SetTextField(kAnimalFieldRegNo, "R-101"); });
    AddAnimal("Birk", kSexFemale, sire, dam, born);
    AddAnimal("Corra", kSexFemale, sire, dam, born, [](CRecord& r) { r.SetTextField(kAnimalFieldRegNo, "R-103"); });
    // Another litter of the pair is not this one's.
    AddAnimal("Dunn", kSexMale, sire, dam, DateValue(2024, 1, 1));

    CDocumentForm form;
    BuildStandardLitterCertificate(form);
    for (int i = 0; i < form.GetBoxCount(); ++i)
        form.GetBox(i)->PrepareContent(&Matings(), m);

    auto* top = dynamic_cast<CTextBox*>(form.FindBoxByName("Top"));
    ASSERT_NE(top, nullptr);
    const std::string topText = top->GetSlots().GetText(6).GetString();
    // The mother has no owner here: the breeder's place stays empty.
    EXPECT_EQ(topText, "{T14,50,74}{b+}Breeder:{b-}{t}{t}{b+}Date Of Birth:{b-}{t}10/04/2025\r\n");

    auto* mates = dynamic_cast<CTextBox*>(form.FindBoxByName("Litter Mates"));
    ASSERT_NE(mates, nullptr);
    const std::vector<std::string> lines = Lines(mates->GetSlots().GetText(6).GetString());
    ASSERT_EQ(lines.size(), 16u);
    // Name, sex, registration number and breed (none given here), by name.
    EXPECT_EQ(lines[1], "Ash{t}Male{t}R-101{t}");
    EXPECT_EQ(lines[2], "Birk{t}Female{t}{t}");
    EXPECT_EQ(lines[3], "Corra{t}Female{t}R-103{t}");
    for (std::size_t i = 4; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], "{t}{t}{t}") << i;
    for (const std::string& l : lines)
        EXPECT_EQ(l.find("Dunn"), std::string::npos) << l;

    auto* ancestors = dynamic_cast<CAncestorsTableBox*>(form.FindBoxByName("Ancestors"));
    ASSERT_NE(ancestors, nullptr);
    std::string cells;
    for (int i = 0; i < ancestors->GetSlotCount(); ++i)
        for (int area = 0; area < kTextAreaCount; ++area)
            cells += std::string(ancestors->GetSlot(i)->GetText(area).GetString()) + "|";
    for (const char* name : {"Brannoch", "Wrenna", "Oakwood Duke", "Hazel Mere"})
        EXPECT_NE(cells.find(name), std::string::npos) << name << " in " << cells;
}

// Printed through the print dialog to the PDF printer, pdftotext finds the caption, the
// breeder line, each litter mate's name, sex and registration number and the three
// generations of the litter's ancestors.
class LitterCertificatePdfTest : public CertificatePrintTest {};

TEST_F(LitterCertificatePdfTest, PrintsTheLitterAndItsAncestors)
{
    const DWORD ff = AddAnimal("Elderflower Jack", kSexMale), fm = AddAnimal("Ember Queen", kSexFemale);
    const DWORD mf = AddAnimal("Amber Knight", kSexMale), mm = AddAnimal("Yarrow Sunset", kSexFemale);
    const DWORD f = AddAnimal("Fenland Rover", kSexMale, ff, fm), m = AddAnimal("Quince Blossom", kSexFemale, mf, mm);
    const DWORD sire = AddAnimal("Kestrel Gold", kSexMale, f, m);
    const DWORD dam = AddAnimal("Hazel Dawn", kSexFemale, f, m);
    const DateValue born(2025, 4, 7);
    const DWORD mating = AddMating(sire, dam, [&](CRecord& r) { r.SetDate(kMatingFieldDateOfBirth, born); });
    AddAnimal("Copper Kettle", kSexMale, sire, dam, born, [](CRecord& r) { r.SetTextField(kAnimalFieldRegNo, "XY 101"); });
    AddAnimal("Clover Bud", kSexFemale, sire, dam, born);

    CDocumentForm form;
    BuildStandardLitterCertificate(form);
    const std::string pdf = PrintToPdf(form, mating, "litter-certificate.pdf");
    ASSERT_FALSE(pdf.empty());
    if (VlFindProgram("pdftotext").IsEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const std::string printed = PdfText(pdf);
    // The caption is in small capitals: some readers give it in capitals.
    EXPECT_TRUE(printed.find("Litter Certificate") != std::string::npos ||
                printed.find("LITTER CERTIFICATE") != std::string::npos)
        << printed;
    for (const char* text : {"Breeder:", "Date Of Birth:", "07/04/2025", "Copper Kettle",
                             "Male", "XY 101", "Clover Bud", "Female", "Kestrel Gold", "Hazel Dawn", "Fenland Rover",
                             "Quince Blossom", "Elderflower Jack", "Ember Queen", "Amber Knight", "Yarrow Sunset"})
        EXPECT_NE(printed.find(text), std::string::npos) << text << " in\n" << printed;
}

// The litter is found through the animals' index by mother, whether that index was kept
// up to date record by record or rebuilt whole before the litter was entered.
TEST_F(LitterCertificatePrintTest, LitterMatesAfterTheAnimalIndexesAreRebuilt)
{
    RegisterRealBoxKinds();
    std::vector<DWORD> others;
    for (const char* name : {"Amber Knight", "Apricot Fancy", "Bramble Lad", "Ember Queen", "Zephyr Ace"})
        others.push_back(AddAnimal(name, kSexMale));
    const DWORD sire = AddAnimal("Kestrel Gold", kSexMale, others[0], others[1]);
    const DWORD dam = AddAnimal("Hazel Dawn", kSexFemale, others[2], others[3]);
    AddAnimal("Other Pup", kSexFemale, others[2], others[3]);
    const DateValue born(2025, 4, 7);
    const DWORD m = AddMating(sire, dam, [&](CRecord& r) { r.SetDate(kMatingFieldDateOfBirth, born); });
    Animals().RebuildOtherIndexes(nullptr);
    AddAnimal("Copper Kettle", kSexMale, sire, dam, born);
    AddAnimal("Clover Bud", kSexFemale, sire, dam, born);
    EXPECT_EQ(Field(m, "LitterMate1Name"), "Clover Bud");
    EXPECT_EQ(Field(m, "LitterMateCount"), "2");
}

// Whatever order the dates are written in, the litter is the animals born on the mating's
// date of birth.
TEST_F(LitterCertificatePrintTest, LitterMatesWithMonthFirstDates)
{
    OutputDateFormat = "mm/dd/yyyy";
    const DWORD sire = AddAnimal("Kestrel Gold", kSexMale), dam = AddAnimal("Hazel Dawn", kSexFemale);
    const DateValue born(2025, 4, 7);
    const DWORD m = AddMating(sire, dam, [&](CRecord& r) { r.SetDate(kMatingFieldDateOfBirth, born); });
    AddAnimal("Copper Kettle", kSexMale, sire, dam, born);
    AddAnimal("Clover Bud", kSexFemale, sire, dam, born);
    EXPECT_EQ(Field(m, "LitterMate1Name"), "Clover Bud");
    EXPECT_EQ(Field(m, "LitterMate2Name"), "Copper Kettle");
    EXPECT_EQ(Field(m, "DateOfBirth"), "04/07/2025");
}
