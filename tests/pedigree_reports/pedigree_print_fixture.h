// Printing pedigrees in the tests: a database with a register of animals (and a contacts
// register beside it) in which a test builds its pedigree, and a print job that lays out
// and draws one form for one animal, to the PDF printer. The program's default vocabulary
// is in place while a test runs, and the term dictionary is as it was afterwards.
#pragma once

#include "animals/animal_record.h"
#include "database/document/database_doc.h"
#include "forms/model/document_form.h"
#include "forms/printing/print_job.h"
#include "platform/files/process.h"
#include "store/registers/record_register.h"
#include "tests/forms/printing/printing_fixture.h"
#include "tests/pedigree_reports/scoped_vocabulary.h"
#include "tests/store/support/test_record_type.h"

#include <gtest/gtest.h>

#include <memory>

namespace pedigree_printing {
constexpr DWORD N = CRecord::kNoRecord;
// The animal's own text for an ancestor its pedigree does not know.
constexpr int kShowMissingAncestorsAs = 19;

class CFormPageJob : public CPrintJob {
public:
    CFormPageJob(CDocumentForm& form, CRecordRegister& reg, LONG record)
        : m_form(form), m_reg(reg), m_record(record) { }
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

class PedigreePrintTest : public PrintingTest {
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

} // namespace pedigree_printing
