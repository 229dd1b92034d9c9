// A hand-made pedigree of three generations: the generated name line of every ancestor
// cell, expanded for the animal in a text box and printed to the PDF printer, reads back
// with pdftotext in cell order, the missing-ancestor text standing for an unknown parent.
#include "forms/boxes/text_box.h"
#include "pedigree_reports/options/ancestor_markup.h"
#include "tests/pedigree_reports/pedigree_print_fixture.h"

#include <string>
#include <vector>

namespace {
using namespace pedigree_printing;
class PedigreePdfTest : public PedigreePrintTest { };

// The field prefixes of the cells of generations 0 to 2, in cell order: even cells sires,
// the parents of cell j in the next generation at 2j and 2j + 1.
std::vector<std::string> CellPrefixes(int generations)
{
    std::vector<std::string> all, previous = {""};
    for (int g = 0; g < generations; ++g) {
        std::vector<std::string> next;
        for (const std::string& child : previous)
            for (const char* side : {"Father", "Mother"})
                next.push_back(child + side);
        all.insert(all.end(), next.begin(), next.end());
        previous = next;
    }
    return all;
}
} // namespace

TEST_F(PedigreePdfTest, NameLinesOfThreeGenerationsPrintInCellOrder)
{
    // Generation 2 is complete but for the dam's dam's dam.
    const DWORD g1 = Add("Brannoch", kSexMale), g2 = Add("Ysolde", kSexFemale);
    const DWORD g3 = Add("Fennick", kSexMale), g4 = Add("Marra", kSexFemale);
    const DWORD g5 = Add("Quillon", kSexMale), g6 = Add("Hesper", kSexFemale);
    const DWORD g7 = Add("Dunmore", kSexMale);
    const DWORD ff = Add("Corvath", kSexMale, g1, g2), fm = Add("Wrenna", kSexFemale, g3, g4);
    const DWORD mf = Add("Tarrow", kSexMale, g5, g6), mm = Add("Liss", kSexFemale, g7);
    const DWORD father = Add("Aldermoor", kSexMale, ff, fm), mother = Add("Saffie", kSexFemale, mf, mm);
    const DWORD subject = Add("Kestrel", kSexMale, father, mother, "Not recorded");

    // The Ancestors table's flags: the missing-ancestor test and title highlighting.
    const DisplayStyle style;
    std::string text;
    for (const std::string& prefix : CellPrefixes(3))
        text += std::string(BuildAncestorNameMarkup(style, NAME_MISSING_TEST | NAME_HIGHLIGHT_TITLES, prefix.c_str(),
                                                    "^", 0, 0, FALSE, nullptr)) +
            "\r\n";

    CDocumentForm form;
    auto* box = new CTextBox("Pedigree");
    box->m_props.SetFullPage();
    box->m_text.m_strText = text.c_str();
    form.AddBox(box);

    CString error;
    CPrinterDevice* device = AcquirePrinterDevice(nullptr, PdfA4(), 0, error);
    ASSERT_NE(device, nullptr) << error.GetString();
    const std::string pdf = TempPath("three-generations.pdf");
    device->m_strOutputPath = pdf.c_str();
    CFormPageJob job(form, m_reg, LONG(subject));
    EXPECT_TRUE(job.Run(&m_doc.GetTextStyles().m_settings, nullptr, device, 1, "Pedigree", "", "", "", "", 0, 0));
    ReleasePrinterDevice(device);
    if (VlFindProgram("pdftotext").IsEmpty())
        GTEST_SKIP() << "pdftotext is not installed";

    const std::string printed = PdfText(pdf);
    const std::vector<std::string> expected = {"Aldermoor", "Saffie",   "Corvath", "Wrenna",      "Tarrow",
                                               "Liss",      "Brannoch", "Ysolde",  "Fennick",     "Marra",
                                               "Quillon",   "Hesper",   "Dunmore", "Not recorded"};
    std::size_t from = 0;
    for (const std::string& name : expected) {
        const std::size_t at = printed.find(name, from);
        ASSERT_NE(at, std::string::npos) << name << " after offset " << from << " in\n" << printed;
        from = at + name.size();
    }
    // Nothing of the markup reaches the page.
    for (const char* code : {"{k", "ShortTitledName", "[s", "<", "^"})
        EXPECT_EQ(printed.find(code), std::string::npos) << code << " in\n" << printed;
}
