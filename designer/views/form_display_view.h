// The right-hand pane's page of a record type: a strip with a caption naming the form shown
// (and " (no record to display)" while the type's list has no current record), above the
// pages that show the current record through a form of the type. The record list tells it
// of every new current record (CRecordPagesWnd::SetRecord).
//
// Of its three pages the document page is built: the type's current document form on a
// zoomable canvas, and the form designer (CDocumentFormView).
#pragma once

#include "platform/controls/controls.h"
#include "ui/windows/record_pages_wnd.h"

class CDocumentFormView;

constexpr UINT IDC_FORM_DISPLAY_CAPTION = 39378;

class CFormDisplayView : public CRecordPagesWnd {
    DECLARE_DYNCREATE(CFormDisplayView)
public:
    CFormDisplayView();
    ~CFormDisplayView() override;

    void GetPageRect(LPRECT lpRect) override;
    BOOL CreateControls() override;
    void RepositionPages() override;
    void AddInitialPages(void* pContext) override;
    void OnPageChanged(int nOldIndex, int nNewIndex) override;
    void SetRecord(CRecordRegister* reg, CRecordIndex* index, DWORD record) override;

    CDocumentFormView* GetDocumentView() const;
    // The caption's place in client coordinates; empty before it exists.
    CRect GetCaptionRect() const;
    // The form name of the current page, and " (no record to display)" without a record.
    void RefreshCaption();

    CStatic m_caption;
    int m_nStripHeight = 0;
};
