#include "ui/dialogs/tip_of_the_day_dlg.h"

#include "core/desktop/shared_drawing.h"
#include "core/files/resource_stream.h"
#include "platform/dialogs/ddx.h"
#include "platform/drawing/dc.h"
#include "platform/resources/resources.h"
#include "platform/windows/messages.h"
#include "platform/windows/sysmetrics.h"
#include "platform/windows/winapp.h"
#include "ui/preferences/settings_exchange.h"
#include "ui/windows/layout_utils.h"
#include "values/terms_service.h"

#include <cstdio>
#include <cstring>

IMPLEMENT_DYNAMIC(CTipOfTheDayDlg, CSettingsDlg)

int TipShowAtStartup = 1;
int TipNext = 0;

namespace {

constexpr const char* kSection = "TipOfTheDay";
constexpr const char* kNoTips = "Sorry, tip data is not available";

DWORD ReadDword(const BYTE* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24);
}
WORD ReadWord(const BYTE* p)
{
    return static_cast<WORD>(p[0] | (p[1] << 8));
}

} // namespace

BOOL ExchangeTipOfTheDaySettings(CWnd* window, BOOL load)
{
    BOOL changed = FALSE;
    ExchangeIntSetting(&changed, load, kSection, "ShowAtStartup", 1, &TipShowAtStartup, nullptr);
    if (!window)
        ExchangeIntSetting(&changed, load, kSection, "TipNext", 0, &TipNext, nullptr);
    return changed;
}

// ---- The stored tips ---------------------------------------------------------------------

CTipData& CTipData::Program()
{
    static CTipData data;
    static bool opened = false;
    if (!opened) {
        opened = true;
        data.OpenResources();
    }
    return data;
}

CTipData::CTipData(const BYTE* bytes, DWORD length)
{
    if (bytes && length)
        m_bytes.assign(bytes, bytes + length);
    // The index must lie inside the stream; a count that points past it is damage.
    if (m_bytes.size() >= 4) {
        const DWORD count = ReadDword(m_bytes.data());
        if (count <= (m_bytes.size() - 4) / 16)
            m_count = static_cast<int>(count);
    }
}

BOOL CTipData::OpenResources()
{
    CResourceStreamFile stream;
    if (!stream.OpenResources(AfxGetResourceHandle(), IDR_TIP_DIRECTORY))
        return FALSE;
    const ULONGLONG length = stream.GetLength();
    // Two pieces of at most 64K each: anything larger is not a stream of this program.
    if (length < 4 || length > 0x20000)
        return FALSE;
    std::vector<BYTE> bytes(static_cast<std::size_t>(length));
    if (stream.Seek(0, CFile::begin) != 0 || stream.Read(bytes.data(), static_cast<UINT>(length)) != length)
        return FALSE;
    *this = CTipData(bytes.data(), static_cast<DWORD>(bytes.size()));
    return TRUE;
}

BOOL CTipData::ReadAt(DWORD offset, void* buffer, DWORD count)
{
    if (static_cast<ULONGLONG>(offset) + count > m_bytes.size())
        return FALSE;
    if (count)
        std::memcpy(buffer, m_bytes.data() + offset, count);
    return TRUE;
}

BOOL CTipData::ReadTip(int index, CTipText& tip)
{
    tip = CTipText();
    if (index < 0 || index >= m_count)
        return FALSE;
    BYTE entry[16];
    if (!ReadAt(4 + 16 * static_cast<DWORD>(index), entry, sizeof(entry)))
        return FALSE;
    const DWORD offset = ReadDword(entry);
    const DWORD lengths[3] = {ReadWord(entry + 8), ReadWord(entry + 10), ReadWord(entry + 12)};
    if (static_cast<ULONGLONG>(offset) + lengths[0] + lengths[1] + lengths[2] > m_bytes.size())
        return FALSE;
    CString* texts[3] = {&tip.title, &tip.body, &tip.extra};
    DWORD at = offset;
    for (int i = 0; i < 3; ++i) {
        *texts[i] = CString(reinterpret_cast<const char*>(m_bytes.data() + at), static_cast<int>(lengths[i]));
        at += lengths[i];
    }
    tip.helpTopic = ReadDword(entry + 4);
    return TRUE;
}

CString JoinTipBodyLines(const char* body)
{
    CString result;
    for (const char* p = body ? body : ""; *p; ++p) {
        if (p[0] == '\n' && p[1] == '\n') {
            result += "\n\n";
            ++p;
        } else if (*p == '\n') {
            result += ' ';
        } else {
            result += *p;
        }
    }
    return result;
}

// ---- The dialog ---------------------------------------------------------------------------

CTipOfTheDayDlg::CTipOfTheDayDlg(CWnd* parent, CTipData* data)
    : CSettingsDlg(IDD_TIP_OF_THE_DAY, parent, &ExchangeTipOfTheDaySettings),
      m_pData(data ? data : &CTipData::Program())
{
    NextTip();
}

CTipOfTheDayDlg::~CTipOfTheDayDlg() = default;

void CTipOfTheDayDlg::LoadTip(int delta)
{
    m_bLayoutNeeded = TRUE;
    if (GetSafeHwnd())
        InvalidateRect(&m_textRect);
    const int count = m_pData->GetCount();
    CTipText tip;
    BOOL read = FALSE;
    if (count > 0) {
        if (TipNext < 0)
            TipNext = 0;
        if (TipNext > count - 1)
            TipNext = count - 1;
        const int index = (count + TipNext + delta % count) % count;
        TipNext = index;
        SetSettingsChanged(TRUE);
        char counter[32];
        std::snprintf(counter, sizeof(counter), "%d/%d", index + 1, count);
        m_strCounter = counter;
        read = m_pData->ReadTip(index, tip);
    }
    if (!read) {
        m_nHelpTopic = 0;
        m_strTitle.Empty();
        m_strExtra.Empty();
        m_strBody = kNoTips;
        return;
    }
    m_nHelpTopic = tip.helpTopic;
    m_strTitle = ExpandedTerms(tip.title);
    m_strBody = ExpandedTerms(JoinTipBodyLines(tip.body));
    m_strExtra = ExpandedTerms(tip.extra);
}

void CTipOfTheDayDlg::DoDataExchange(CDataExchange* pDX)
{
    CSettingsDlg::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_TIP_SHOW_AT_STARTUP, TipShowAtStartup);
    DDX_Text(pDX, IDC_TIP_EXTRA, m_strExtra);
    DDX_Text(pDX, IDC_TIP_TITLE, m_strTitle);
    DDX_Text(pDX, IDC_TIP_COUNTER, m_strCounter);
}

BOOL CTipOfTheDayDlg::OnInitDialog()
{
    const BOOL result = CSettingsDlg::OnInitDialog();
    if (m_bitmap.Attach(LoadSysColorBitmapById(static_cast<WORD>(IDB_TIP), nullptr, 0))) {
        BITMAP info{};
        if (m_bitmap.GetBitmap(&info)) {
            m_nBitmapWidth = info.bmWidth;
            m_nBitmapHeight = info.bmHeight;
        }
    }
    if (CWnd* text = GetDlgItem(IDC_TIP_TEXT)) {
        text->GetWindowRect(&m_textRect);
        ScreenToClient(&m_textRect);
    }
    if (CWnd* frame = GetDlgItem(IDC_TIP_BITMAP_FRAME)) {
        frame->GetWindowRect(&m_bitmapFrame);
        ScreenToClient(&m_bitmapFrame);
        // It only marks where the picture goes.
        frame->ShowWindow(SW_HIDE);
    }
    if (m_textRect.left < m_bitmapFrame.right)
        m_textRect.OffsetRect(m_bitmapFrame.right - m_textRect.left, 0);
    if (CWnd* text = GetDlgItem(IDC_TIP_TEXT))
        text->DestroyWindow();
    if (CWnd* counter = GetDlgItem(IDC_TIP_COUNTER)) {
        CRect r;
        counter->GetWindowRect(&r);
        ScreenToClient(&r);
        r.right = m_bitmapFrame.left + m_nBitmapWidth;
        if (r.right > r.left)
            counter->MoveWindow(&r);
    }
    if (CWnd* more = GetDlgItem(IDC_TIP_TELL_ME_MORE))
        more->EnableWindow(m_nHelpTopic != 0);
    LOGFONT font{};
    font.lfHeight = -16;
    font.lfWeight = FW_BOLD;
    std::snprintf(font.lfFaceName, sizeof(font.lfFaceName), "%s", "Arial");
    if (m_titleFont.CreateFontIndirect(&font))
        if (CWnd* title = GetDlgItem(IDC_TIP_TITLE))
            title->SetFont(&m_titleFont);
    return result;
}

void CTipOfTheDayDlg::ShowTip()
{
    // The texts only: the check box keeps what the user has ticked so far.
    SetDlgItemText(IDC_TIP_TITLE, m_strTitle);
    SetDlgItemText(IDC_TIP_EXTRA, m_strExtra);
    SetDlgItemText(IDC_TIP_COUNTER, m_strCounter);
    if (CWnd* more = GetDlgItem(IDC_TIP_TELL_ME_MORE))
        more->EnableWindow(m_nHelpTopic != 0);
    Invalidate();
}

BOOL CTipOfTheDayDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_TIP_NEXT:
            NextTip();
            ShowTip();
            return TRUE;
        case IDC_TIP_PREVIOUS:
            PreviousTip();
            ShowTip();
            return TRUE;
        case IDC_TIP_TELL_ME_MORE:
            if (m_nHelpTopic != 0)
                if (CWinApp* app = AfxGetApp())
                    app->WinHelp(m_nHelpTopic, HELP_CONTEXT);
            return TRUE;
        default:
            break;
        }
    }
    return CSettingsDlg::OnCommand(wParam, lParam);
}

HBRUSH CTipOfTheDayDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    const int id = pWnd ? pWnd->GetDlgCtrlID() : 0;
    if (id == IDC_TIP_COUNTER) {
        pDC->SetBkMode(TRANSPARENT);
        return GetSysColorBrush(COLOR_BTNSHADOW);
    }
    if (id == IDC_TIP_EXTRA || id == IDC_TIP_TITLE || id == IDC_TIP_TEXT) {
        pDC->SetBkColor(RGB(255, 255, 255));
        return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    }
    return CSettingsDlg::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CTipOfTheDayDlg::LayOutBody(CDC* dc)
{
    // 10 points, then 9 and 8 while the body is taller than its room; 8 even when it
    // still does not fit.
    for (int points = 10; points >= 8; --points) {
        CMapStringToString styles;
        char style[32];
        std::snprintf(style, sizeof(style), "Arial,%d", points);
        styles.SetAt("Default", style);
        m_layout.Clear();
        m_layout.RenderMarkupText(&styles, dc, m_textRect.Width(), m_textRect.Height(), 0, m_strBody, "Default");
        m_nBodyPoints = points;
        if (m_layout.m_height <= m_textRect.Height())
            break;
    }
    m_layout.AlignLines(0, 1);
    m_bLayoutNeeded = FALSE;
}

void CTipOfTheDayDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect area;
    if (CWnd* frame = GetDlgItem(IDC_TIP_AREA)) {
        frame->GetWindowRect(&area);
        ScreenToClient(&area);
        area.DeflateRect(6, 6);
    }
    dc.FillSolidRect(&area, RGB(255, 255, 255));
    const CRect bitmapRect(m_bitmapFrame.left, m_bitmapFrame.top, m_bitmapFrame.left + m_nBitmapWidth,
                           m_bitmapFrame.top + m_nBitmapHeight);
    for (int id : {IDC_TIP_TITLE, IDC_TIP_EXTRA}) {
        if (CWnd* control = GetDlgItem(id)) {
            CRect r;
            control->GetWindowRect(&r);
            ScreenToClient(&r);
            if (r.left < bitmapRect.right) {
                r.OffsetRect(bitmapRect.right - r.left, 0);
                control->MoveWindow(&r);
            }
        }
    }
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    dc.FillSolidRect(area.left, area.top, bitmapRect.right - area.left, area.Height(), shadow);
    if (m_bitmap.GetSafeHandle()) {
        CDC source;
        if (source.CreateCompatibleDC(&dc)) {
            CBitmap* old = source.SelectObject(&m_bitmap);
            // The picture's white ground gives way to the grey strip it sits on.
            dc.TransparentBlt(bitmapRect.left, bitmapRect.top, m_nBitmapWidth, m_nBitmapHeight, &source, 0, 0,
                              m_nBitmapWidth, m_nBitmapHeight, RGB(255, 255, 255));
            source.SelectObject(old);
        }
    }
    if (m_bLayoutNeeded)
        LayOutBody(&dc);
    const CRect block = AlignRect(m_layout.GetMaxLineWidth(), m_layout.m_height, m_textRect.left, m_textRect.top,
                                  m_textRect.right, m_textRect.bottom, 0, 0, 6);
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(&m_textRect);
    m_layout.DrawMarkupText(&dc, block, m_textRect);
    dc.RestoreDC(saved);
}
