// Tabs, indent changes and pictures inside markup texts.
#include "core/process/shared_objects.h"
#include "core/text/string_helpers.h"
#include "core/text/value_text.h"
#include "values/drawing/drawing.h"
#include "values/markup/markup_state.h"
#include "values/numbers/decimal_value.h"
#include "values/text/text_functions.h"

// Holds what a markup text can contain besides letters: tabs, indent changes and pictures, each
// with a width and height that the layout reads. A picture is parsed from its argument, may keep
// -1 as a size until line breaking settles it, and later draws itself or an error message in its
// box. Palette requests pass from the layout through lines to runs, and the answers are summed on
// the way back.
IMPLEMENT_DYNAMIC(CMarkupElement, CConfigItemBase)
IMPLEMENT_DYNAMIC(CMarkupPicture, CMarkupElement)
IMPLEMENT_DYNAMIC(CMarkupTab, CMarkupElement)
IMPLEMENT_DYNAMIC(CMarkupIndent, CMarkupElement)

CConfigItemBase* CMarkupTab::Clone() const
{
    auto* tab = new CMarkupTab;
    tab->m_width = m_width;
    tab->m_height = m_height;
    return tab;
}

CConfigItemBase* CMarkupIndent::Clone() const
{
    auto* indent = new CMarkupIndent(m_indent);
    indent->m_width = m_width;
    indent->m_height = m_height;
    return indent;
}

// A size of -1 means automatic: PlacePicture fills it in once the room on the line is known.
void CMarkupPicture::Reset()
{
    m_fileName.Empty();
    m_picture.Release();
    m_alignment = 0;
    m_width = m_height = -1;
}

CConfigItemBase* CMarkupPicture::Clone() const
{
    auto* picture = new CMarkupPicture;
    picture->m_fileName = m_fileName;
    picture->m_picture.CopyFrom(m_picture);
    picture->m_alignment = m_alignment;
    picture->m_width = m_width;
    picture->m_height = m_height;
    return picture;
}

namespace {
// A size part: inches (or the unit written) to device pixels; -1 (automatic)
// when it does not read or is negative.
int SizePart(const CString& text, int pixelsPerInch)
{
    DecimalValue inches;
    if (text.IsEmpty() || !ParseMeasurement(text, inches) || inches.negative)
        return -1;
    // Adding a half rounds to the nearest pixel: 1.5 inches at 96 pixels per inch gives 144.
    double pixels = inches.ToDouble() * pixelsPerInch + 0.5;
    // The limit is tested on the double, because converting a value too large for an int is
    // undefined.
    return pixels >= vl::markup::kMaxMarkupSize ? vl::markup::kMaxMarkupSize : static_cast<int>(pixels);
}
} // namespace

// Reads file|width|height|position, of which only the file must be present. Returns FALSE for a
// wrong number of parts, before any member changes.
BOOL CMarkupPicture::Parse(const char* argument, int pixelsPerInchX, int pixelsPerInchY)
{
    CStringArray parts;
    // Empty parts are kept so that later ones hold their place: "a.bmp||2" has an automatic width
    // and a height of 2 inches.
    SplitStringAtChar(argument ? argument : "", parts, '|', SPLIT_TRIM | SPLIT_KEEP_EMPTY);
    if (parts.GetSize() < 1 || parts.GetSize() > 4)
        return FALSE;
    // Done after the split, so that a separator character appearing in the result cannot divide a
    // part.
    for (INT_PTR i = 0; i < parts.GetSize(); ++i)
        UnprotectText(parts[i]);
    m_fileName = parts[0];
    // A file that does not load leaves the reference empty; the picture still
    // takes its place in the text and shows why it is missing.
    m_picture.Acquire(m_fileName);
    m_width = m_height = -1;
    m_alignment = 0;
    if (parts.GetSize() > 1)
        m_width = SizePart(parts[1], pixelsPerInchX);
    if (parts.GetSize() > 2)
        m_height = SizePart(parts[2], pixelsPerInchY);
    if (parts.GetSize() > 3) {
        int position = 0;
        // A position that does not parse leaves the alignment at 0 and does not fail the picture.
        if (ParseCompassPosition(parts[3], &position))
            m_alignment = position;
    }
    return TRUE;
}

void CMarkupPicture::Draw(CDC* dc, const CRect& rect, const CRect& clip, COwningPtrArray* paths, int)
{
    // Pictures have no outline to add, so nothing is drawn while text is captured as paths.
    if (paths || !dc)
        return;
    if (CMarkupPictureObject* picture = m_picture.Get()) {
        CSize size = FitPictureSize(dc, rect.Width(), rect.Height(), picture->GetWidth(), picture->GetHeight());
        CRect box = PlaceInRect(size.cx, size.cy, rect, 0, 0, m_alignment);
        picture->Draw(dc, box, clip);
        return;
    }
    COLORREF oldText = dc->SetTextColor(RGB(0, 0, 0));
    COLORREF oldBack = dc->SetBkColor(RGB(255, 0, 0));
    int oldMode = dc->SetBkMode(OPAQUE);
    CFont* oldFont = g_fontGuiSmall.GetSafeHandle() ? dc->SelectObject(&g_fontGuiSmall)
                                                    : static_cast<CFont*>(dc->SelectStockObject(DEFAULT_GUI_FONT));
    CString text = "** error: unable to display " + m_fileName;
    CRect measured(0, 0, rect.Width(), 0);
    // This pass draws nothing: it wraps the message to the box width and grows measured to the
    // height needed, so that the message can be placed as a block. Without DT_NOPREFIX an
    // ampersand in the file name would become an underline.
    dc->DrawText(text, &measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    CRect box = PlaceInRect(measured.Width(), measured.Height(), rect, 0, 0, 0);
    dc->DrawText(text, &box, DT_WORDBREAK | DT_NOPREFIX);
    if (oldFont)
        dc->SelectObject(oldFont);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
}

// Sums the positive results of the runs, or returns -1 if there are none: results 3, 0 and 2 give
// 5.
int CMarkupLine::RealizePalettes(CWnd* wnd, BOOL foreground) const
{
    int result = -1;
    for (int i = 0; i < GetRunCount(); ++i) {
        int c = GetRun(i)->RealizePalette(wnd, foreground);
        if (c > 0) {
            result = result < 1 ? c : result + c;
            // Only the first run with a positive result is realized as foreground; the others
            // follow as background.
            foreground = FALSE;
        }
    }
    return result;
}

int CMarkupLayout::RealizePalettes(CWnd* wnd, BOOL foreground) const
{
    int result = -1;
    for (int i = 0; i < GetLineCount(); ++i) {
        int c = GetLine(i)->RealizePalettes(wnd, foreground);
        if (c > 0) {
            result = result < 1 ? c : result + c;
            // The foreground role is handed out once for the whole layout, so later lines get
            // FALSE too.
            foreground = FALSE;
        }
    }
    return result;
}
