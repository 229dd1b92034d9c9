// The form types that offer the ancestor reports on a record type's Form menu, as document
// forms and as text forms, with one form set per report kind and sort order and, in each,
// a built-in form for every even number of generations from 2 to 32.
#pragma once

#include "forms/types/generation_report_types.h"

class CFieldTable;

// The text of a built-in form of a report family, for a subject reference, a form kind
// (0 document, 1 text), a layout code, the generations chosen and the form's generation text.
using ReportFormTextBuilder = CString (*)(const char* subject, int formKind, int layoutCode, int generations,
                                          const char* generationText);

// The document and text form types of one family of ancestry reports: the Configure Form
// dialogs offer the family's range of generations, and the form receives the family's text.
class CAncestryDocumentFormType : public CGenerationReportFormType {
public:
    CAncestryDocumentFormType(const char* name, int category, const char* caption, const char* subject,
                              ReportFormTextBuilder builder, int minGenerations, int maxGenerations);
    CFormConfigureDialog* CreateConfigureDialog(CRecordRegister* reg, const char* formName, int formSet,
                                                CWnd* parent, BOOL forForm) override;
    void BuildReportText(CString& text, CRecordRegister* context, CFormBase* form, int formSet,
                         const CGenerationCountOption& option, const char* data) override;
    CString m_strSubject;
    ReportFormTextBuilder m_pBuilder;
    int m_nMinGenerations, m_nMaxGenerations;
};

class CAncestryTextFormType : public CGenerationReportTextFormType {
public:
    CAncestryTextFormType(const char* name, int category, const char* subject, ReportFormTextBuilder builder,
                          int minGenerations, int maxGenerations);
    CFormConfigureDialog* CreateConfigureDialog(CRecordRegister* reg, const char* formName, int formSet,
                                                CWnd* parent, BOOL forForm) override;
    void BuildReportText(CString& text, CRecordRegister* context, CFormBase* form, int formSet,
                         const CGenerationCountOption& option, const char* data) override;
    CString m_strSubject;
    ReportFormTextBuilder m_pBuilder;
    int m_nMinGenerations, m_nMaxGenerations;
};

// subjectReference: what the forms' title line names ("<FullTitledName>" for animals).
class CAncestorsFormType : public CAncestryDocumentFormType {
    DECLARE_DYNAMIC(CAncestorsFormType)
public:
    explicit CAncestorsFormType(const char* subjectReference);
};

class CAncestorsTextFormType : public CAncestryTextFormType {
    DECLARE_DYNAMIC(CAncestorsTextFormType)
public:
    explicit CAncestorsTextFormType(const char* subjectReference);
};

class CDescendantsFormType : public CAncestryDocumentFormType {
    DECLARE_DYNAMIC(CDescendantsFormType)
public:
    explicit CDescendantsFormType(const char* subjectReference);
};

class CDescendantsTextFormType : public CAncestryTextFormType {
    DECLARE_DYNAMIC(CDescendantsTextFormType)
public:
    explicit CDescendantsTextFormType(const char* subjectReference);
};

// Registers both form types with their form sets and captions in the record type's table.
void RegisterAncestorReports(CFieldTable& table, const char* titleReference);
// The same for the descendants reports: six kinds by four sorts, 1 to 30 generations each.
void RegisterDescendantsForms(CFieldTable& table, const char* titleReference);
