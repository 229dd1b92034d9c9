// The property sheet of one box of a document form, and the base of its pages. The sheet
// always begins with the General page and, for a box with a frame, the Border page; each
// kind adds its own pages after them. The pages work on copies: nothing reaches the box
// before OK, when the box takes the values back (CFormBox::ApplyPropertyPages).
#pragma once

#include "forms/model/document_form.h"
#include "ui/windows/my_property_sheet.h"

class CFormBox;
class CNamedItemList;
class CRecordRegister;

class CFormBoxPropertiesSheet : public CMyPropertySheet {
    DECLARE_DYNAMIC(CFormBoxPropertiesSheet)
public:
    // The sheet owns the pages added to it.
    CFormBoxPropertiesSheet(CObject* form, CObject* context, CObject* extra, CWnd* parent, const CStringArray& names,
                            const CArray<int, int>& ids);
    ~CFormBoxPropertiesSheet() override;

    // Reads the form definition text into the scratch form; a text it cannot read gives 3
    // and the sheet is not shown. Otherwise the button that closed the sheet.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;

    // The caption format with the box name in place of its "%s".
    CString FormatCaption() const;
    // Shows FormatCaption() (after a rename).
    void UpdateCaption();

    CObject* m_pForm;
    CObject* m_pContext;
    // The record the form is shown for, when the caller has one (pages that preview a
    // record's values use it): its register and number, 0x100000 for none.
    CRecordRegister* m_pRegister = nullptr;
    DWORD m_nRecord = 0x100000;
    CObject* m_pExtra;
    CString m_strCaptionFormat;
    CString m_strBoxName;
    CString m_strCallerText;
    CString m_strDefinition;
    // The names and ids of every box of the form, the edited box included, in form order;
    // a rename on the General page changes the name here.
    CStringArray m_boxNames;
    CArray<int, int> m_boxIds;
    // The form as the definition text gave it, with the General page's accepted rules: the
    // check of circular rules runs on it.
    CDocumentForm m_scratchForm;
};

// The list of named items that the sheet's context holds (the database document's text
// styles), or null when the context holds none.
CNamedItemList* GetContextItemList(CObject* context);

class CBoxPropertyPage : public CMyPropertyPage {
    DECLARE_DYNAMIC(CBoxPropertyPage)
public:
    CBoxPropertyPage(CObject* context, UINT templateId);

    // The sheet the page belongs to, or null.
    CFormBoxPropertiesSheet* GetBoxSheet() const;

    CObject* m_pContext;
    // The box being edited: set on every box page before the sheet opens.
    CFormBox* m_pBox = nullptr;
};
