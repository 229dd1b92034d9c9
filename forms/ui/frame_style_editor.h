// The controls through which the user edits one frame style, with their logic and a live
// preview: either one of the standard styles, or a customised style made of the four sides,
// nine lines and four corners. The window that holds the controls (a box's Border page, the
// Page Border page and dialog) owns the editor and forwards to it its data exchange, its
// initialisation, its paint message and the notifications of the controls.
#pragma once

#include "controls/colour_chooser.h"
#include "forms/model/frame_style.h"
#include "platform/base/geometry.h"

class CDataExchange;
class CDC;
class CWnd;

// The ids the windows' templates give the editor's controls.
enum FrameStyleEditorControl {
    IDC_FRAME_SAMPLE = 39476,
    IDC_CORNER_COLOUR = 39477,
    IDC_CORNER_FADE = 39478,
    IDC_CORNER_GAP_X = 39479,
    IDC_CORNER_GAP_Y = 39480,
    IDC_CORNER_MAG = 39481,
    IDC_CORNER_POS = 39482,
    IDC_CORNERS_SEPARATELY = 39487,
    IDC_CORNER_SIZE = 39488,
    IDC_CORNER_PAD_X = 39489,
    IDC_CORNER_PAD_Y = 39490,
    IDC_CORNER_STYLE = 39491,
    IDC_CORNER_TRANSPARENT = 39492,
    IDC_LINE_DPI = 39493,
    IDC_LINE_COLOUR = 39494,
    IDC_SIDE_RIGHT = 39495,
    IDC_LINE_FADE = 39496,
    IDC_LINE_NUMBER = 39497,
    IDC_LINE_MAG = 39498,
    IDC_SIDE_TOP = 39499,
    IDC_SIDE_BOTTOM = 39500,
    IDC_LINE_NUMBER_SPIN = 39501,
    IDC_LINE_SIZE = 39505,
    IDC_FRAME_PAD_X = 39506,
    IDC_FRAME_PAD_Y = 39507,
    IDC_LINE_STRETCH = 39508,
    IDC_LINE_STYLE = 39509,
    IDC_LINE_TILING = 39510,
    IDC_LINE_TRANSPARENT = 39511,
    IDC_SIDE_LEFT = 39512,
    IDC_STANDARD_STYLES = 39513,
    IDC_USE_CUSTOMISED = 39516,
    IDC_USE_STANDARD = 39517,
};

class CFrameStyleEditor {
public:
    CFrameStyleEditor() = default;
    CFrameStyleEditor(const CFrameStyleEditor&) = delete;
    CFrameStyleEditor& operator=(const CFrameStyleEditor&) = delete;

    // Loading binds the controls (once) and takes a copy of the window's style; saving reads
    // the controls back and gives the window the edited style.
    void Exchange(CDataExchange* pDX, CFrameStyle& style);
    // After the window's first data exchange: the preview area is the sample box grown by
    // the band around it, as wide as its narrowest margin in the client area.
    void SetPreviewArea(const CRect& client);
    void SetPreviewArea(const CRect& client, const CRect& sample);
    void Init();
    // The sample box is a page (the whole preview area when the box does not lie inside
    // the client area): white, with the frame along its inside as a box or a page has it,
    // scaled down where its widest side would take more than a third of the page, and the
    // outline of where the content goes.
    void PaintPreview(CDC* dc);
    const CRect& GetSamplePage() const { return m_nBand >= 1 ? m_rectSample : m_rectPreview; }
    // A notification of one of the editor's controls; FALSE for any other control.
    BOOL OnCommand(UINT id, UINT code);

    void OnLineNumberChanged();
    void OnEdgeControlChanged();
    void OnSidesChanged();
    void OnCornerPositionChanged();
    void OnCornerControlChanged();
    void OnSetSeparatelyClicked();
    void OnStyleSourceChanged();
    void OnStandardStyleChanged();

    void LoadLineControls();
    void SaveLineControls();
    void LoadSidesControls();
    void SaveSidesControls();
    void LoadCornerControls();
    void SaveCornerControls();
    void CopyFirstCornerToAll();
    void UpdateSetSeparately();
    void SelectStandardStyle(const char* name);
    void UpdateStandardControls();
    void EnableEdgeControls();
    void EnableCornerControls();
    void InvalidatePreview();

    const CFrameStyle& GetStyle() const { return m_style; }
    int GetCurrentLine() const { return m_nLine; }
    int GetCurrentCorner() const { return m_nCorner; }
    const CString& GetStandardName() const { return m_strStandard; }
    int GetUpdateCounter() const { return m_nUpdating; }
    const CRect& GetPreviewArea() const { return m_rectPreview; }
    int GetBandWidth() const { return m_nBand; }

private:
    // Raised while controls are loaded: the notifications they cause do nothing.
    class CUpdating {
    public:
        explicit CUpdating(CFrameStyleEditor& editor) : m_editor(editor) { ++m_editor.m_nUpdating; }
        ~CUpdating() { --m_editor.m_nUpdating; }
        CUpdating(const CUpdating&) = delete;
        CUpdating& operator=(const CUpdating&) = delete;

    private:
        CFrameStyleEditor& m_editor;
    };

    CString Text(int id) const;
    void SetText(int id, const char* text);
    BOOL IsChecked(int id) const;
    void SetCheck(int id, BOOL on);
    void Enable(int id, BOOL on);
    void SelectCornerInList(int position);
    void FillList(int id, const CStringArray& names);
    void SelectListText(int id, const char* text);
    CString ListText(int id) const;

    CWnd* m_pWnd = nullptr;
    CFrameStyle m_style;
    int m_nLine = 0;
    int m_nCorner = 6;
    CString m_strStandard;
    int m_nUpdating = 1;
    CRect m_rectPreview;
    CRect m_rectSample;
    int m_nBand = -1;
    CColourButton m_lineColour;
    CColourButton m_cornerColour;
};
