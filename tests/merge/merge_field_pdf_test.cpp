// A list of merge fields printed for a sample animal to the PDF printer, as a merge form's
// page prints it: every field prepared, its questions answered, its value read, then drawn
// at its place. pdftotext finds the animal's name one letter to a cell, the answer of a date
// question, a flag field as its word and a custom text that names a field.
#include "controls/prompts/prompt_list.h"
#include "merge/merge_field.h"
#include "merge/sources/field_sources.h"
#include "tests/pedigree_reports/pedigree_print_fixture.h"

#include <string>

namespace {

using namespace pedigree_printing;

constexpr int kAnimalFieldIsForBreeding = 426;

// The merge page box as the sources see it: its list of fields.
class CListBox : public CMergeOutputBox {
public:
    explicit CListBox(CMergeFieldList& list) : m_list(list) { }
    CMergeReferencedField* FindActiveField(const char* id) override { return m_list.FindById(id); }

private:
    CMergeFieldList& m_list;
};

// Prints the fields of a list for one record on one page, as the merge page box does.
class CMergeFieldsJob : public CPrintJob {
public:
    CMergeFieldsJob(CMergeFieldList& list, CRecordRegister& reg, DWORD record)
        : m_list(list), m_reg(reg), m_record(record)
    {
    }
    BOOL PrintPages() override
    {
        const int top = GetPrintTop();
        if (m_bAborted)
            return FALSE;
        CDC* dc = &m_pDevice->m_dc;
        CListBox box(m_list);
        CPromptList prompts;
        const DWORD printing = kMergeOutAskQuestions | kMergeOutAskRecords | kMergeOutPrinter;
        for (int i = 0; i < m_list.GetCount(); ++i) {
            m_list.GetAt(i)->m_nResolved = 0;
            if (!m_list.GetAt(i)->AddPrompts(&box, dc, &m_reg, m_record, &prompts, printing | kMergeOutPreparing,
                                             "Certificate"))
                return FALSE;
        }
        // The answers are read in passes: a field that refers to another waits for it.
        for (int pass = 0; pass < m_list.GetCount(); ++pass)
            for (int i = 0; i < m_list.GetCount(); ++i) {
                CMergeField* field = m_list.GetAt(i);
                if (!field->m_nResolved &&
                    field->ReadAnswers(&box, dc, &m_reg, m_record, &prompts, printing | kMergeOutAnswering,
                                       "Certificate"))
                    field->m_nResolved = 1;
            }
        const int unitsX = dc->GetDeviceCaps(LOGPIXELSX), unitsY = dc->GetDeviceCaps(LOGPIXELSY);
        for (int i = 0; i < m_list.GetCount(); ++i) {
            CMergeField* field = m_list.GetAt(i);
            MergeFieldDrawing drawing;
            drawing.dc = dc;
            drawing.rect = CRect(int(field->m_x.ToDouble() * unitsX + 0.5), int(field->m_y.ToDouble() * unitsY + 0.5),
                                 int((field->m_x.ToDouble() + field->m_width.ToDouble()) * unitsX + 0.5),
                                 int((field->m_y.ToDouble() + field->m_height.ToDouble()) * unitsY + 0.5));
            drawing.rect.OffsetRect(m_rectBody.left, top);
            drawing.clip = m_rectBody;
            drawing.drawFlags = 9;
            drawing.unitsPerInchX = unitsX;
            drawing.unitsPerInchY = unitsY;
            field->Draw(drawing);
        }
        return TRUE;
    }

private:
    CMergeFieldList& m_list;
    CRecordRegister& m_reg;
    DWORD m_record;
};

class MergeFieldPdfTest : public PedigreePrintTest { };

CMergeField* AddField(CMergeFieldList& list, const char* id, int kind, int rendition, double y)
{
    auto* field = new CMergeField;
    field->m_strId = id;
    field->m_nKind = kind;
    field->m_nRendition = rendition;
    field->m_x = MergeLength(0.5);
    field->m_y = MergeLength(y);
    field->m_width = MergeLength(6);
    field->m_height = MergeLength(0.4);
    field->m_strStyleName = "Arial,14,Normal";
    list.Add(field);
    return field;
}

} // namespace

TEST_F(MergeFieldPdfTest, NameInCellsDateAnswerFlagWordAndCustomTextPrint)
{
    m_doc.BeginChanges(++m_stamp);
    CRecord* record = m_reg.AddRecord(nullptr, nullptr, 0, nullptr);
    ASSERT_TRUE(record);
    record->SetTextField(kAnimalFieldName, "Brannoch");
    record->SetFlagField(kAnimalFieldSex, kSexMale);
    record->SetFlagField(kAnimalFieldIsForBreeding, 1);
    const DWORD animal = DWORD(record->m_nRecordNumber);
    m_reg.ApplyRecordChange(record);
    m_doc.CommitChanges(TRUE, nullptr);

    CMergeFieldList list;
    CMergeField* name = AddField(list, "Name", kMergeFieldText, kMergeText, 0.5);
    name->m_nFieldReference = MakeMergeReference(kAnimalFieldName, 0);
    name->m_textRendition.m_nFlags = kTextRenditionCells;
    name->m_textRendition.m_nCase = 1; // upper case, one letter to a cell
    name->m_textRendition.m_CellSize = MergeLength(0.3);
    name->m_textRendition.m_CellGap = MergeLength(0.1);

    CMergeField* date = AddField(list, "Mated", kMergeAskDate, kMergeText, 1.5);
    auto& dateSource = std::get<kSourceTextFromAskDate>(date->m_sources);
    dateSource.m_strPrompt = "Date of mating";
    dateSource.m_DefaultDate = DateValue(2025, 3, 14);
    dateSource.m_strDateFormat = "dd/mm/yyyy";

    CMergeField* breeding = AddField(list, "Breeding", kMergeFieldFlag, kMergeText, 2.5);
    breeding->m_nFieldReference = MakeMergeReference(kAnimalFieldIsForBreeding, 0);
    auto& flagSource = std::get<kSourceTextFromBoolField>(breeding->m_sources);
    flagSource.m_strTrueText = "Offered for breeding";
    flagSource.m_strFalseText = "Not for breeding";

    CMergeField* custom = AddField(list, "Note", kMergeCustomText, kMergeText, 3.5);
    std::get<kSourceTextFromCustom>(custom->m_sources).m_strCustomText = "Certified for ?Name on ?Mated";

    CString error;
    CPrinterDevice* device = AcquirePrinterDevice(nullptr, PdfA4(), 0, error);
    ASSERT_NE(device, nullptr) << error.GetString();
    const std::string pdf = TempPath("merge-fields.pdf");
    device->m_strOutputPath = pdf.c_str();
    CMergeFieldsJob job(list, m_reg, animal);
    EXPECT_TRUE(job.Run(&m_doc.GetTextStyles().m_settings, nullptr, device, 1, "Certificate", "", "", "", "", 0, 0));
    ReleasePrinterDevice(device);
    for (int i = 0; i < list.GetCount(); ++i)
        EXPECT_TRUE(list.GetAt(i)->m_nResolved) << list.GetAt(i)->m_strId.GetString();
    if (VlFindProgram("pdftotext").IsEmpty())
        GTEST_SKIP() << "pdftotext is not installed";

    const std::string printed = PdfText(pdf);
    // The name comes first, in capitals, one letter to a cell 0.3 in wide with 0.1 in
    // between, so pdftotext reads the letters apart.
    const std::size_t answer = printed.find("14/03/2025");
    ASSERT_NE(answer, std::string::npos) << printed;
    const std::string cells = printed.substr(0, answer);
    std::string letters;
    for (char c : cells)
        if (c != ' ' && c != '\n' && c != '\f')
            letters += c;
    EXPECT_EQ("BRANNOCH", letters) << printed;
    EXPECT_EQ(cells.find("BRANNOCH"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Offered for breeding"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Certified for Brannoch on 14/03/2025"), std::string::npos) << printed;
}
