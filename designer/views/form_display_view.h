// The right-hand pane's page of a record type: a strip with the " Display " button and a
// caption naming the form shown (and " (no record to display)" while the type's list has no
// current record), above one page per form kind that shows the current record through the
// record type's current form of that kind. The record list tells it of every new current
// record (CRecordPagesWnd::SetRecord).
//
// The Display button drops down the record type's forms (grouped by " - ", the current one
// checked, each group with its "How To Add New ..." entry), then New Form and Organise
// Forms; choosing a form shows it on the page of its kind.
#pragma once

#include "controls/browse_button.h"
#include "designer/views/form_view_base.h"
#include "records/common/form_options.h"
#include "platform/controls/controls.h"
#include "ui/windows/record_pages_wnd.h"

class CDocumentFormView;
class CPopupMenuEx;
class CRecordRegister;

constexpr UINT IDC_FORM_DISPLAY_CAPTION = 39378;
constexpr UINT IDC_FORM_DISPLAY_BUTTON = 39379;

// The pages of the pane, one per form kind, in page order: the view class of each kind is
// listed in form_display_view.cpp next to the document form view's.
struct FormDisplayPage {
    int kind;
    const char* title;
    const CRuntimeClass* viewClass;
    const char* tooltip;
};
// The kinds the pane shows, in page order.
const FormDisplayPage* GetFormDisplayPages(int& count);

class CFormDisplayView : public CRecordPagesWnd, public CFormViewParent {
    DECLARE_DYNCREATE(CFormDisplayView)
public:
    CFormDisplayView();
    ~CFormDisplayView() override;

    void GetPageRect(LPRECT lpRect) override;
    // The Display button and the caption; FALSE (and no page) when either cannot be made.
    BOOL CreateControls() override;
    void RepositionPages() override;
    void AddInitialPages(void* pContext) override;
    void OnPageChanged(int nOldIndex, int nNewIndex) override;
    void SetRecord(CRecordRegister* reg, CRecordIndex* index, DWORD record) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CDocumentFormView* GetDocumentView() const;
    // The view of the current page; null before the pages exist.
    CWnd* GetCurrentFormView() const;
    // The register the current page's view shows records of; null before the list told it.
    CRecordRegister* GetRegister() const;
    // The form kind (0 document, 1 text, 2 HTML) of the current page; -1 without one.
    int GetCurrentKind() const;
    // The page that shows forms of the kind; -1 when the pane has none.
    int FindKindPage(int kind) const;
    // The caption's place in client coordinates; empty before it exists.
    CRect GetCaptionRect() const override;
    // The form name of the current page, and " (no record to display)" without a record.
    // The views ask for it whenever their form or record changes.
    void RefreshCaption() override;
    // Makes the named form of the kind the record type's current form and shows it on the
    // page of its kind.
    void ShowForm(int kind, const char* name);
    // The Display button: the forms menu below the button, the chosen command posted to the
    // main window. Refused while a form is designed.
    void OnDisplayButton();
    // The menu the Display button drops down: the forms, a separator, New Form and Organise
    // Forms. The forms menu is built afresh from the record type's forms lists each time,
    // so it always lists the forms as they are. The number of forms entries written at the
    // top; 0 (and nothing written) when the record type has no forms or the pane no register.
    int BuildDisplayMenu(CPopupMenuEx& menu);
    // A command of the forms menu last built: a form is shown, an explanation is shown in a
    // box. FALSE for an id the forms menu does not know.
    BOOL RunFormsMenuCommand(UINT nID);

    // The forms of the last Display menu, and the register they are of.
    CFormsMenu m_formsMenu;
    CRecordRegister* m_pMenuRegister = nullptr;
    CBrowseButton m_displayButton;
    CStatic m_caption;
    int m_nButtonWidth = 0;
    int m_nStripHeight = 0;
};

// The singular and plural nouns of a form type of the forms engine; FALSE for another kind.
BOOL FormTypeNouns(const CRecordFormType* type, CString& singular, CString& plural);
// The record type's forms as its forms lists know them (the field table unless a list says
// otherwise).
const CRecordTypeForms* RegisterRecordForms(CRecordRegister& reg);

// The pane's page of the register in the main window, if there is one.
CFormDisplayView* FindFormDisplayView(const CRecordRegister* reg);
// Shows the form on the register's page of the pane; only records the choice when there is
// no pane (the views read it when they next show a form).
void ShowFormInPane(CRecordRegister& reg, int kind, const char* name);
