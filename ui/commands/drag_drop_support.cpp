/*
 * Turns the desktop's drop notifications and the clipboard commands into a few overridable data
 * operations. CDragDropTarget passes each notification to its owner, where OnDragEnter decides
 * once whether the data is acceptable and OnDragOver relies on that verdict until the next enter.
 * As they stand here, the data operations hold nothing and accept nothing, so a control gains
 * abilities by overriding HasData, FillDataSource, CanAcceptData and InsertData. Clear and a
 * finished move both arrive at InsertData with a null object, which stands for removing the
 * control's own data.
 */
#include "ui/commands/drag_drop_support.h"

#include <cstdlib>

DROPEFFECT CDragDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    return m_pOwner->OnDragEnter(pWnd, pDataObject, dwKeyState, point);
}

DROPEFFECT CDragDropTarget::OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    return m_pOwner->OnDragOver(pWnd, pDataObject, dwKeyState, point);
}

void CDragDropTarget::OnDragLeave(CWnd* pWnd)
{
    m_pOwner->OnDragLeave(pWnd);
}

DROPEFFECT CDragDropTarget::OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                     DROPEFFECT dropList, CPoint point)
{
    return m_pOwner->OnDropEx(pWnd, pDataObject, dropDefault, dropList, point);
}

DROPEFFECT CDragDropTarget::OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point)
{
    return m_pOwner->OnDragScroll(pWnd, dwKeyState, point);
}

BOOL PutOnClipboard(COleDataSource* pSource)
{
    if (!pSource)
        return FALSE;
    if (pSource->SetClipboard())
        return TRUE;
    delete pSource;
    return FALSE;
}

CDragDropSupport::CDragDropSupport()
    : m_bRegistered(FALSE), m_dropTarget(this), m_bDropEnabled(TRUE), m_bDragArmed(FALSE), m_ptDragStart(0, 0),
      m_nFeedbackEffect(DROPEFFECT_NONE), m_bAcceptable(FALSE), m_ptFeedback(-1, -1)
{
}

CDragDropSupport::~CDragDropSupport()
{
    // The drop target keeps a plain pointer to this object, so its registration has to end before
    // the object goes.
    m_dropTarget.Revoke();
}

BOOL CDragDropSupport::Register(CWnd* pWnd)
{
    if (m_bRegistered)
        return TRUE;
    if (!m_dropTarget.Register(pWnd))
        return FALSE;
    // The answer is not looked at: a disabled window is registered too, and IsDropEnabled then
    // turns drops away.
    OnRegister(pWnd);
    m_bRegistered = TRUE;
    return TRUE;
}

BOOL CDragDropSupport::CheckDragStart(CWnd* pWnd, UINT, int x, int y)
{
    if (!m_bDragArmed)
        return FALSE;
    // From (10, 10), a move to (15, 15) gives 5 + 5 = 10 and does nothing yet; (16, 15) gives 11
    // and starts the drag.
    if (std::abs(x - m_ptDragStart.x) + std::abs(y - m_ptDragStart.y) > 10)
        return BeginDrag(pWnd);
    return FALSE;
}

BOOL CDragDropSupport::IsDropEnabled()
{
    return m_bDropEnabled;
}

BOOL CDragDropSupport::OnRegister(CWnd* pWnd)
{
    // The window's enabled state is read here once; enabling or disabling the window later does
    // not change the flag by itself.
    m_bDropEnabled = pWnd && pWnd->IsWindowEnabled();
    return m_bDropEnabled;
}

BOOL CDragDropSupport::CanCopy()
{
    return HasData();
}

BOOL CDragDropSupport::Copy()
{
    auto* pSource = new COleDataSource;
    if (!FillDataSource(pSource)) {
        delete pSource;
        return FALSE;
    }
    return PutOnClipboard(pSource);
}

BOOL CDragDropSupport::CanCut()
{
    return IsDropEnabled() && HasData();
}

BOOL CDragDropSupport::Cut()
{
    // Clear runs after a successful Copy, so data that could not be put on the clipboard is not
    // removed.
    return Copy() && Clear();
}

BOOL CDragDropSupport::CanClear()
{
    return IsDropEnabled() && HasData();
}

BOOL CDragDropSupport::Clear()
{
    // A null object means "put nothing in place of the data"; overrides of PasteData and
    // InsertData must expect it.
    return PasteData(nullptr);
}

BOOL CDragDropSupport::CanPaste()
{
    if (!IsDropEnabled())
        return FALSE;
    COleDataObject data;
    return data.AttachClipboard() && CanPasteData(&data);
}

BOOL CDragDropSupport::Paste()
{
    COleDataObject data;
    if (!data.AttachClipboard())
        return FALSE;
    return PasteData(&data);
}

BOOL CDragDropSupport::HasData()
{
    return FALSE;
}

BOOL CDragDropSupport::FillDataSource(COleDataSource*)
{
    return FALSE;
}

BOOL CDragDropSupport::CanAcceptData(COleDataObject*)
{
    return FALSE;
}

BOOL CDragDropSupport::InsertData(COleDataObject*)
{
    return FALSE;
}

BOOL CDragDropSupport::CanDropData(COleDataObject* pDataObject, DWORD, CPoint)
{
    return CanAcceptData(pDataObject);
}

DROPEFFECT CDragDropSupport::DropData(COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT, CPoint)
{
    // Answering DROPEFFECT_NONE after a failed insert tells the source that nothing was taken, so
    // a move does not delete its data.
    return InsertData(pDataObject) ? dropDefault : DROPEFFECT_NONE;
}

BOOL CDragDropSupport::CanPasteData(COleDataObject* pDataObject)
{
    return CanAcceptData(pDataObject);
}

BOOL CDragDropSupport::PasteData(COleDataObject* pDataObject)
{
    return InsertData(pDataObject);
}

DROPEFFECT CDragDropSupport::GetSourceEffects()
{
    // Without drop permission the content may not change, so a move, which would remove it, is not
    // offered.
    return IsDropEnabled() ? DROPEFFECT_COPY | DROPEFFECT_MOVE : DROPEFFECT_COPY;
}

void CDragDropSupport::OnDragFinished(DROPEFFECT dropEffect)
{
    if (dropEffect & DROPEFFECT_MOVE)
        PasteData(nullptr);
}

BOOL CDragDropSupport::BeginDrag(CWnd* pWnd)
{
    // Disarmed before anything else, so mouse moves that arrive later cannot start a second drag
    // from the same button-down.
    m_bDragArmed = FALSE;
    const DROPEFFECT allowed = GetSourceEffects();
    if (allowed == DROPEFFECT_NONE)
        return FALSE;
    // The control must not take its own data while it is being dragged.
    const BOOL bSaved = m_bDropEnabled;
    m_bDropEnabled = FALSE;
    COleDataSource source;
    if (FillDataSource(&source)) {
        CRect rect;
        pWnd->GetClientRect(&rect);
        pWnd->ClientToScreen(&rect);
        OnDragFinished(source.DoDragDrop(allowed, &rect));
    }
    source.Empty();
    // Restored after OnDragFinished, so IsDropEnabled still answers FALSE by default while a move
    // removes the dragged data. The answer below is TRUE even when there was no data to drag.
    m_bDropEnabled = bSaved;
    return TRUE;
}

void CDragDropSupport::ShowDropFeedback(CWnd*, COleDataObject*, DWORD, CPoint, DROPEFFECT) {}

void CDragDropSupport::HideDropFeedback(CWnd*, BOOL) {}

DROPEFFECT CDragDropSupport::GetDropEffect(CWnd*, COleDataObject*, DWORD dwKeyState, CPoint)
{
    return (dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

DROPEFFECT CDragDropSupport::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (!IsDropEnabled())
        return DROPEFFECT_NONE;
    m_nFeedbackEffect = DROPEFFECT_NONE;
    // A new drag starts with no feedback shown anywhere.
    m_ptFeedback = CPoint(-1, -1);
    // Asked once per drag, since looking into the data on each move could be slow; OnDragOver
    // reads the stored answer.
    m_bAcceptable = CanDropData(pDataObject, dwKeyState, point);
    return m_bAcceptable ? OnDragOver(pWnd, pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

void CDragDropSupport::OnDragLeave(CWnd* pWnd)
{
    if (m_nFeedbackEffect != DROPEFFECT_NONE)
        HideDropFeedback(pWnd, FALSE);
    m_nFeedbackEffect = DROPEFFECT_NONE;
}

DROPEFFECT CDragDropSupport::OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (!IsDropEnabled() || !m_bAcceptable)
        return DROPEFFECT_NONE;
    DROPEFFECT effect = DROPEFFECT_NONE;
    // Shift and Ctrl held together give no effect at all; otherwise GetDropEffect chooses, by
    // default copy with Ctrl and move without.
    if ((dwKeyState & (MK_SHIFT | MK_CONTROL)) != (MK_SHIFT | MK_CONTROL))
        effect = GetDropEffect(pWnd, pDataObject, dwKeyState, point);
    // Notifications repeat while the pointer rests; at the point already marked, the feedback is
    // left alone, which avoids flicker.
    if (point == m_ptFeedback)
        return effect;
    if (m_nFeedbackEffect != DROPEFFECT_NONE)
        HideDropFeedback(pWnd, FALSE);
    m_nFeedbackEffect = effect;
    if (effect != DROPEFFECT_NONE) {
        m_ptFeedback = point;
        ShowDropFeedback(pWnd, pDataObject, dwKeyState, point, effect);
    }
    return effect;
}

DROPEFFECT CDragDropSupport::OnDragScroll(CWnd*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

DROPEFFECT CDragDropSupport::OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                      DROPEFFECT dropList, CPoint point)
{
    // TRUE tells the override that a drop follows, unlike the FALSE passed when the pointer leaves
    // or moves on.
    if (m_nFeedbackEffect != DROPEFFECT_NONE)
        HideDropFeedback(pWnd, TRUE);
    m_nFeedbackEffect = DROPEFFECT_NONE;
    return DropData(pDataObject, dropDefault, dropList, point);
}
