// The form types that offer the ancestor reports on a record type's Form menu, as document
// forms and as text forms, with one form set per report kind and sort order and, in each,
// a built-in form for every even number of generations from 2 to 32.
#pragma once

#include "forms/types/generation_report_types.h"

class CFieldTable;

class CAncestorsFormType : public CGenerationReportFormType {
    DECLARE_DYNAMIC(CAncestorsFormType)
public:
    // subjectReference: what the form's title line names ("<FullTitledName>" for animals).
    explicit CAncestorsFormType(const char* subjectReference);
    CFormConfigureDialog* CreateConfigureDialog(CRecordRegister* reg, const char* formName, int formSet,
                                                CWnd* parent, BOOL forForm) override;
    void BuildReportText(CString& text, CRecordRegister* context, CFormBase* form, int formSet,
                         const CGenerationCountOption& option, const char* data) override;
    CString m_strSubject;
};

class CAncestorsTextFormType : public CGenerationReportTextFormType {
    DECLARE_DYNAMIC(CAncestorsTextFormType)
public:
    explicit CAncestorsTextFormType(const char* subjectReference);
    CFormConfigureDialog* CreateConfigureDialog(CRecordRegister* reg, const char* formName, int formSet,
                                                CWnd* parent, BOOL forForm) override;
    void BuildReportText(CString& text, CRecordRegister* context, CFormBase* form, int formSet,
                         const CGenerationCountOption& option, const char* data) override;
    CString m_strSubject;
};

class CDescendantsFormType : public CGenerationReportFormType {
    DECLARE_DYNAMIC(CDescendantsFormType)
public:
    explicit CDescendantsFormType(const char* subjectReference);
    CFormConfigureDialog* CreateConfigureDialog(CRecordRegister* reg, const char* formName, int formSet,
                                                CWnd* parent, BOOL forForm) override;
    void BuildReportText(CString& text, CRecordRegister* context, CFormBase* form, int formSet,
                         const CGenerationCountOption& option, const char* data) override;
    CString m_strSubject;
};

class CDescendantsTextFormType : public CGenerationReportTextFormType {
    DECLARE_DYNAMIC(CDescendantsTextFormType)
public:
    explicit CDescendantsTextFormType(const char* subjectReference);
    CFormConfigureDialog* CreateConfigureDialog(CRecordRegister* reg, const char* formName, int formSet,
                                                CWnd* parent, BOOL forForm) override;
    void BuildReportText(CString& text, CRecordRegister* context, CFormBase* form, int formSet,
                         const CGenerationCountOption& option, const char* data) override;
    CString m_strSubject;
};

// Registers both form types with their form sets and captions in the record type's table.
void RegisterAncestorReports(CFieldTable& table, const char* titleReference);
// The same for the descendants reports: six kinds by four sorts, 1 to 30 generations each.
void RegisterDescendantsForms(CFieldTable& table, const char* titleReference);
