// The tip of the day: one short tip at a time (title, marked-up body, counter), with Next
// Tip, Previous Tip, Tell Me More and the switch that shows the tips at start-up. The tips
// are a byte stream in the program's raw data resources; each opening continues with the
// tip after the one shown last.
#pragma once

#include "platform/controls/controls.h"
#include "platform/drawing/gdi.h"
#include "ui/preferences/settings_dialogs.h"
#include "values/markup/markup.h"

#include <vector>

constexpr UINT IDD_TIP_OF_THE_DAY = 646;
constexpr int IDC_TIP_COUNTER = 40208;
constexpr int IDC_TIP_EXTRA = 40209;
constexpr int IDC_TIP_TITLE = 40210;
constexpr int IDC_TIP_BITMAP_FRAME = 40211;
constexpr int IDC_TIP_TELL_ME_MORE = 40212;
constexpr int IDC_TIP_NEXT = 40213;
constexpr int IDC_TIP_PREVIOUS = 40214;
constexpr int IDC_TIP_AREA = 40215;
constexpr int IDC_TIP_SHOW_AT_STARTUP = 40216;
constexpr int IDC_TIP_TEXT = 40217;
constexpr UINT IDR_TIP_DIRECTORY = 50;
constexpr UINT IDB_TIP = 1352;

// Section "TipOfTheDay": "ShowAtStartup" (default 1) and "TipNext" (default 0), the index of
// the tip shown last.
extern int TipShowAtStartup;
extern int TipNext;
// With a window (around the dialog) only "ShowAtStartup"; without one both values.
BOOL ExchangeTipOfTheDaySettings(CWnd* window, BOOL load);

// What one tip holds once read.
struct CTipText {
    CString title;
    CString body;
    CString extra;
    DWORD helpTopic = 0;
};

// The tips as stored. A stream whose count or entries point outside it reads as no tips
// or as a tip that cannot be read; nothing is read past its end.
class CTipData {
public:
    // The tips of the program's resources, opened once per process.
    static CTipData& Program();

    // Reads a stream from memory (tests) instead of the resources.
    explicit CTipData(const BYTE* bytes, DWORD length);
    CTipData() = default;

    int GetCount() const { return m_count; }
    // FALSE when the tip cannot be read; the texts are as stored (no joining, no terms).
    BOOL ReadTip(int index, CTipText& tip);

private:
    BOOL ReadAt(DWORD offset, void* buffer, DWORD count);
    BOOL OpenResources();

    std::vector<BYTE> m_bytes;
    int m_count = 0;
};

// Single line breaks of a stored body become blanks; an empty line stays a paragraph break.
CString JoinTipBodyLines(const char* body);

class CTipOfTheDayDlg : public CSettingsDlg {
    DECLARE_DYNAMIC(CTipOfTheDayDlg)
public:
    explicit CTipOfTheDayDlg(CWnd* parent = nullptr, CTipData* data = nullptr);
    ~CTipOfTheDayDlg() override;

    void NextTip() { LoadTip(+1); }
    void PreviousTip() { LoadTip(-1); }
    void LoadTip(int delta);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;

    CString m_strBody;
    CString m_strExtra;
    CString m_strTitle;
    DWORD m_nHelpTopic = 0;
    CString m_strCounter;
    CRect m_textRect;
    CRect m_bitmapFrame;
    BOOL m_bLayoutNeeded = TRUE;
    CMarkupLayout m_layout;
    // The title's font: it lives as long as the dialog, which the title control refers to.
    CFont m_titleFont;
    CBitmap m_bitmap;
    int m_nBitmapWidth = 0;
    int m_nBitmapHeight = 0;
    // The body's point size after the last layout (10, 9 or 8).
    int m_nBodyPoints = 10;

private:
    void ShowTip();
    void LayOutBody(CDC* dc);
    CTipData* m_pData;
};
