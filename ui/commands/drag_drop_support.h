// Drag-and-drop (as source and target) and the clipboard commands Copy, Cut, Clear and
// Paste for a control, all through a few data operations the control overrides.
#pragma once

#include "platform/transfer/clipboard.h"
#include "platform/transfer/dragdrop.h"

class CDragDropSupport;

// Hands the desktop's drop notifications to the support object.
class CDragDropTarget : public COleDropTarget {
public:
    explicit CDragDropTarget(CDragDropSupport* pOwner) : m_pOwner(pOwner) {}
    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;
    DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT dropList,
                        CPoint point) override;
    DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point) override;

private:
    CDragDropSupport* m_pOwner;
};

// Hands a data source to the clipboard, which owns it afterwards; FALSE when it refuses
// (the source is then deleted here).
BOOL PutOnClipboard(COleDataSource* pSource);

class CDragDropSupport {
public:
    CDragDropSupport();
    virtual ~CDragDropSupport();
    CDragDropSupport(const CDragDropSupport&) = delete;
    CDragDropSupport& operator=(const CDragDropSupport&) = delete;

    BOOL Register(CWnd* pWnd);
    // Called on mouse moves: starts a drag once the pointer has moved more than 10
    // pixels (across plus down) from the armed button-down.
    BOOL CheckDragStart(CWnd* pWnd, UINT nFlags, int x, int y);

    virtual BOOL IsDropEnabled();
    virtual BOOL OnRegister(CWnd* pWnd);
    virtual BOOL CanCopy();
    virtual BOOL Copy();
    virtual BOOL CanCut();
    virtual BOOL Cut();
    virtual BOOL CanClear();
    virtual BOOL Clear();
    virtual BOOL CanPaste();
    virtual BOOL Paste();
    virtual BOOL HasData();
    virtual BOOL FillDataSource(COleDataSource* pSource);
    virtual BOOL CanAcceptData(COleDataObject* pDataObject);
    virtual BOOL InsertData(COleDataObject* pDataObject);
    virtual BOOL CanDropData(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT DropData(COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT dropList,
                                CPoint point);
    virtual BOOL CanPasteData(COleDataObject* pDataObject);
    virtual BOOL PasteData(COleDataObject* pDataObject);
    virtual DROPEFFECT GetSourceEffects();
    virtual void OnDragFinished(DROPEFFECT dropEffect);
    virtual BOOL BeginDrag(CWnd* pWnd);
    virtual void ShowDropFeedback(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point,
                                  DROPEFFECT dropEffect);
    virtual void HideDropFeedback(CWnd* pWnd, BOOL bDropping);
    virtual DROPEFFECT GetDropEffect(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                DROPEFFECT dropList, CPoint point);

    BOOL m_bRegistered;
    CDragDropTarget m_dropTarget;
    BOOL m_bDropEnabled;
    BOOL m_bDragArmed;
    CPoint m_ptDragStart;
    DROPEFFECT m_nFeedbackEffect;
    BOOL m_bAcceptable;
    CPoint m_ptFeedback;
};
