// The form types that offer the ancestor reports on a record type's Form menu, as document
// forms and as text forms, with one form set per report kind and sort order and, in each,
// a built-in form for every even number of generations from 2 to 32.
#pragma once

#include "forms/types/generation_report_types.h"

class CFieldTable;

class CRecord;

// Which of the owner record type's built-in form texts a family of forms receives
// (CRecord::GetAncestorsFormText or GetDescendantsFormText): the form kind (0 document,
// 1 text), the layout code, the generations chosen and the form's own generations, read
// from its entry's generation text (0 when that is no plain number).
using RecordFormTextOperation = CString (CRecord::*)(int formKind, int layoutCode, int generations,
                                                     int formGenerations) const;

// The document and text form types of one family of ancestry reports: the Configure Form
// dialogs offer the family's range of generations, and the form receives the text the
// owner record type gives for it, so each type titles the forms with its own subject.
class CAncestryDocumentFormType : public CGenerationReportFormType {
public:
    CAncestryDocumentFormType(const char* name, int category, const char* caption, RecordFormTextOperation formText,
                              int minGenerations, int maxGenerations);
    CFormConfigureDialog* CreateConfigureDialog(CRecordRegister* reg, const char* formName, int formSet,
                                                CWnd* parent, BOOL forForm) override;
    void BuildReportText(CString& text, CRecordRegister* context, CFormBase* form, int formSet,
                         const CGenerationCountOption& option, const char* data) override;
    RecordFormTextOperation m_pFormText;
    int m_nMinGenerations, m_nMaxGenerations;
};

class CAncestryTextFormType : public CGenerationReportTextFormType {
public:
    CAncestryTextFormType(const char* name, int category, const char* fixedText, RecordFormTextOperation formText,
                          int minGenerations, int maxGenerations);
    CFormConfigureDialog* CreateConfigureDialog(CRecordRegister* reg, const char* formName, int formSet,
                                                CWnd* parent, BOOL forForm) override;
    void BuildReportText(CString& text, CRecordRegister* context, CFormBase* form, int formSet,
                         const CGenerationCountOption& option, const char* data) override;
    RecordFormTextOperation m_pFormText;
    int m_nMinGenerations, m_nMaxGenerations;
};

class CAncestorsFormType : public CAncestryDocumentFormType {
    DECLARE_DYNAMIC(CAncestorsFormType)
public:
    CAncestorsFormType();
};

// subjectReference: what the fixed text form names ("<FullTitledName>" for animals).

class CAncestorsTextFormType : public CAncestryTextFormType {
    DECLARE_DYNAMIC(CAncestorsTextFormType)
public:
    explicit CAncestorsTextFormType(const char* subjectReference);
};

class CDescendantsFormType : public CAncestryDocumentFormType {
    DECLARE_DYNAMIC(CDescendantsFormType)
public:
    CDescendantsFormType();
};

class CDescendantsTextFormType : public CAncestryTextFormType {
    DECLARE_DYNAMIC(CDescendantsTextFormType)
public:
    explicit CDescendantsTextFormType(const char* subjectReference);
};

// Registers both form types with their form sets and captions in the record type's table;
// the record type gives the forms' texts (CRecord::GetAncestorsFormText).
void RegisterAncestorReports(CFieldTable& table, const char* titleReference);
// The same for the descendants reports (CRecord::GetDescendantsFormText): six kinds by four
// sorts, 1 to 30 generations each.
void RegisterDescendantsForms(CFieldTable& table, const char* titleReference);
