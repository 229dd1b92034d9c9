// A three-generation pedigree printed through an Ancestors table box to the PDF printer:
// pdftotext finds every ancestor's name, the animal's own missing-ancestor text where the
// pedigree stops, and the generation titles.
#include "animals/animal_record.h"
#include "database/database_doc.h"
#include "forms/model/document_form.h"
#include "forms/printing/print_job.h"
#include "pedigree_reports/ancestors_table/ancestors_table_box.h"
#include "platform/files/process.h"
#include "store/registers/record_register.h"
#include "tests/forms/printing/printing_fixture.h"
#include "tests/store/support/test_record_type.h"
#include "tests/pedigree_reports/scoped_vocabulary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
constexpr DWORD N = CRecord::kNoRecord;
// The animal's own text for an ancestor its pedigree does not know.
constexpr int kShowMissingAncestorsAs = 19;

class CFormPageJob : public CPrintJob {
public:
    CFormPageJob(CDocumentForm& form, CRecordRegister& reg, LONG record) : m_form(form), m_reg(reg), m_record(record)
    {
    }
    BOOL PrintPages() override
    {
        const int top = GetPrintTop();
        if (m_bAborted)
            return FALSE;
        CDC* dc = &m_pDevice->m_dc;
        m_form.BindRecord(&m_reg, DWORD(m_record));
        if (!m_form.LayOutPages(&m_reg, dc, m_rectBody.Width(), m_rectBody.bottom - top, 0))
            return FALSE;
        for (int i = 0; i < m_form.GetBoxCount(); ++i) {
            CFormBox* box = m_form.GetBox(i);
            CRect rect = box->m_layout.rect;
            rect.OffsetRect(CPoint(m_rectBody.left, top));
            box->m_destRect = rect;
            box->DrawContent(dc, 0, 0, rect, m_rectBody, 9, BoxDrawExtras{});
        }
        return TRUE;
    }

private:
    CDocumentForm& m_form;
    CRecordRegister& m_reg;
    LONG m_record;
};

class AncestorsTablePdfTest : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        m_vocabulary = std::make_unique<ScopedDefaultVocabulary>();
        static const bool registered = [] {
            RegisterAnimalKind();
            return true;
        }();
        (void)registered;
        m_contacts.Attach(&m_doc, &testtype::Table(), m_doc.AddRegister(&m_contacts));
        m_reg.Attach(&m_doc, &GetAnimalFieldTable(), m_doc.AddRegister(&m_reg));
        m_reg.m_nHighWater = 1000;
        m_doc.GetTextStyles().SetAt("Default", "Arial,10,Normal", -1);
    }
    void TearDown() override
    {
        m_reg.Reset();
        m_contacts.Reset();
        PrintingTest::TearDown();
        m_vocabulary.reset();
    }

    DWORD Add(const char* name, LONG sex, DWORD father = N, DWORD mother = N, const char* missing = nullptr)
    {
        m_doc.BeginChanges(++m_stamp);
        CRecord* r = m_reg.AddRecord(nullptr, nullptr, 0, nullptr);
        EXPECT_TRUE(r);
        r->SetTextField(kAnimalFieldName, name);
        r->SetFlagField(kAnimalFieldSex, sex);
        if (father != N)
            r->SetLink(kAnimalFieldFather, father);
        if (mother != N)
            r->SetLink(kAnimalFieldMother, mother);
        if (missing) {
            r->SetTextField(kShowMissingAncestorsAs, missing);
        }
        const DWORD n = DWORD(r->m_nRecordNumber);
        m_reg.ApplyRecordChange(r);
        m_doc.CommitChanges(TRUE, nullptr);
        return n;
    }

    testtype::ScopedTestServices m_services;
    std::unique_ptr<ScopedDefaultVocabulary> m_vocabulary;
    CDatabaseDoc m_doc;
    CRecordRegister m_contacts;
    CRecordRegister m_reg;
    DWORD m_stamp = 0;
};

} // namespace

TEST_F(AncestorsTablePdfTest, ThreeGenerationsPrintWithTitlesAndTheMissingText)
{
    const DWORD g1 = Add("Brannoch", kSexMale), g2 = Add("Ysolde", kSexFemale);
    const DWORD g3 = Add("Fennick", kSexMale), g4 = Add("Marra", kSexFemale);
    const DWORD g5 = Add("Quillon", kSexMale), g6 = Add("Hesper", kSexFemale);
    const DWORD g7 = Add("Dunmore", kSexMale);
    const DWORD ff = Add("Corvath", kSexMale, g1, g2), fm = Add("Wrenna", kSexFemale, g3, g4);
    const DWORD mf = Add("Tarrow", kSexMale, g5, g6), mm = Add("Liss", kSexFemale, g7);
    const DWORD father = Add("Aldermoor", kSexMale, ff, fm), mother = Add("Saffie", kSexFemale, mf, mm);
    const DWORD subject = Add("Kestrel", kSexMale, father, mother, "Not recorded");

    for (int grid : {kGridTable, kGridBracketed}) {
        CDocumentForm form;
        auto* box = new CAncestorsTableBox;
        box->m_props.SetFullPage();
        box->m_style.m_gridKind = grid;
        form.AddBox(box);

        CString error;
        CPrinterDevice* device = AcquirePrinterDevice(nullptr, PdfA4(), 0, error);
        ASSERT_NE(device, nullptr) << error.GetString();
        const std::string pdf = TempPath(("ancestors-" + std::to_string(grid) + ".pdf").c_str());
        device->m_strOutputPath = pdf.c_str();
        CFormPageJob job(form, m_reg, LONG(subject));
        EXPECT_TRUE(job.Run(&m_doc.GetTextStyles().m_settings, nullptr, device, 1, "Pedigree", "", "", "", "", 0, 0));
        ReleasePrinterDevice(device);
        EXPECT_EQ(box->GetSlotCount(), 14);
        EXPECT_TRUE(box->GetDrawingLayout().IsComputed()) << grid;
        if (VlFindProgram("pdftotext").IsEmpty())
            GTEST_SKIP() << "pdftotext is not installed";

        const std::string printed = PdfText(pdf);
        for (const char* name : {"Parents", "Grandparents", "Great Grandparents", "Aldermoor", "Saffie", "Corvath",
                                 "Wrenna", "Tarrow", "Liss", "Brannoch", "Ysolde", "Fennick", "Marra", "Quillon",
                                 "Hesper", "Dunmore", "Not recorded"})
            EXPECT_NE(printed.find(name), std::string::npos) << name << " (grid " << grid << ") in\n" << printed;
        // The known great grandparents come down the page in cell order.
        std::size_t from = 0;
        for (const char* name : {"Brannoch", "Ysolde", "Fennick", "Marra", "Quillon", "Hesper", "Dunmore"}) {
            const std::size_t at = printed.find(name, from);
            ASSERT_NE(at, std::string::npos) << name << " (grid " << grid << ") in\n" << printed;
            from = at;
        }
        for (const char* code : {"{k", "ShortTitledName", "[s", "<", "^"})
            EXPECT_EQ(printed.find(code), std::string::npos) << code << " in\n" << printed;
    }
}
