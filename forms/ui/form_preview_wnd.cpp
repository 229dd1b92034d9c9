/*
 * Holds the record and form to show and turns changes to them into a dropped layout and a repaint
 * request. The setters store their values first and then go through Refresh, so they also work
 * before the window exists. Nothing is laid out here; that waits for the derived window.
 */
#include "forms/ui/form_preview_wnd.h"

#include "platform/drawing/gdi.h"
#include "platform/windows/cursor.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"

#include <cstdint>

IMPLEMENT_DYNAMIC(CFormPreviewWnd, CScrollWnd)

namespace {
constexpr char kFormWindowClass[] = "VelloryFormWindow";
// One drawing context shared by the windows of the class.
constexpr UINT kClassDc = 0x0040;
}

long long FormPreviewChangeCount(const CRecordRegister* reg)
{
    if (!reg || !reg->m_pDocument)
        return -1;
    return static_cast<long long>(reg->m_pDocument->GetChangeCount());
}

CFormPreviewWnd::CFormPreviewWnd(int mode) : m_nModeValue(mode) {}

CFormPreviewWnd::~CFormPreviewWnd() = default;

const char* CFormPreviewWnd::GetWindowClassName()
{
    static bool registered = false;
    if (!registered) {
        WNDCLASS wc{};
        wc.style = kClassDc | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        // Windows takes a system colour in place of a brush only as its index plus one.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1));
        wc.lpszClassName = kFormWindowClass;
        registered = RegisterClass(&wc) != 0 || GetClassInfo(nullptr, kFormWindowClass, nullptr);
    }
    return kFormWindowClass;
}

int CFormPreviewWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    return CScrollWnd::OnCreate(lpcs) == -1 ? -1 : 0;
}

void CFormPreviewWnd::OnSize(UINT nType, int cx, int cy)
{
    CScrollWnd::OnSize(nType, cx, cy);
    // A size message that arrives while the layout is being dropped stops here, so the two cannot
    // recurse.
    if (m_bInSize)
        return;
    m_bInSize = TRUE;
    if (!m_bSuspendSizeRefresh) {
        InvalidateLayout();
        Invalidate(TRUE);
    }
    m_bInSize = FALSE;
}

void CFormPreviewWnd::SetRecord(CRecordRegister* reg, DWORD record)
{
    BOOL changed = reg != m_pRegister || record != m_nRecord || m_bForceRefresh;
    // With the same register and record, a stamp of 41 against a count of 42 still redraws. The
    // stamp and the force flag are only read here, not updated.
    if (!changed && reg && FormPreviewChangeCount(reg) != m_nChangeStamp)
        changed = TRUE;
    m_pRegister = reg;
    m_nRecord = record;
    if (!changed)
        return;
    if (record == kFormPreviewNoRecord)
        SetScrollSizes(1, 1, SIZE{0, 0}, SIZE{0, 0});
    Refresh();
}

void CFormPreviewWnd::SetFormName(const char* name, BOOL redraw)
{
    const CString newName = name ? name : "";
    // Must be compared before the new name is stored. Setting "A" twice leaves the flag FALSE the
    // second time, as does an empty or null name.
    m_bNameChanged = !newName.IsEmpty() && newName != m_strFormName;
    m_strFormName = newName;
    m_bByName = TRUE;
    if (redraw)
        Refresh();
}

void CFormPreviewWnd::SetFormDefinition(const char* text, BOOL redraw)
{
    m_strFormDefinition = text ? text : "";
    m_bByName = FALSE;
    if (redraw)
        Refresh();
}

BOOL CFormPreviewWnd::Refresh()
{
    if (!GetSafeHwnd())
        return FALSE;
    InvalidateLayout();
    Invalidate(TRUE);
    return TRUE;
}
