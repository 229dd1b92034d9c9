// The "Merge" form type every record type offers: its forms print a record's data onto the
// pages of a ready-made form (typically a PDF form shown as each page's watermark), one
// merge page box per page. Its one built-in form, "Fixed", holds nine page boxes "Page 1"
// to "Page 9", each covering a printable page and each page below the one before; the
// record type's page-count entries "1 page" to "9 pages" choose how many of them a new
// form keeps.
#pragma once

#include "forms/types/document_form_type.h"

class CRecordTypeForms;

// The Configure Form dialog of merge forms: the number of pages and the printer/paper
// configuration.
constexpr UINT IDD_CONFIGURE_MERGE_FORM = 524;
// The type code of merge forms.
constexpr LONG kMergeFormTypeCode = 84;

class CMergeFormType : public CDocumentFormType {
    DECLARE_DYNAMIC(CMergeFormType)
public:
    explicit CMergeFormType(const char* name);

    // Trims a loaded "Fixed" form to the entry's number of pages: the record type's own
    // rule first (AdjustMergeForm of the register's record object), then the entries'
    // numbering, which gives the same pages and serves the record types without a rule.
    void AfterLoadForm(CRecordRegister* owner, CFormBase* form, int formSet, const char* data) override;

    // The definition text of "Fixed".
    static CString BuildFixedFormText();

    // The option value of the entry "1 page".
    int m_nFirstPageOption = 0;
};

// The page-count entries of the merge type for n = 1 to the maximum: "1 page", then
// "%d pages", with the option values firstOptionValue + n - 1.
void AddMergePageCountEntries(CMergeFormType* type, int maximum, int firstOptionValue, CRecordTypeForms& forms);

// Makes the merge type with its nine page-count entries the one every record type asks for,
// the animal kind's among them; once at start-up.
void InstallMergeFormType();
