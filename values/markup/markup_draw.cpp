// Drawing a laid-out markup text scaled into any rectangle: fonts made anew for
// the scale, runs stretched to their scaled widths, ellipses, text captured as
// paths, rotated text, and the alignment and clamping of lines before drawing.
#include "values/markup/colour_words.h"
#include "values/markup/markup_state.h"

#include <algorithm>
#include <cstdlib>

namespace {
// Draws a laid-out markup text scaled into a rectangle, or captures its letters as paths. Control
// runs from the layout through its lines to their runs, each scaling its box from layout units and
// skipping what lies outside the clip. All boxes are worked out as if the text were upright;
// RotateMarkupRect turns them only for clip tests and output. The levels share m_state, which
// holds the target size, the current font, the open path and the device settings to put back; it
// exists only during a drawing call. Lines are aligned and clamped beforehand, since drawing only
// reads their edges.
bool Meets(const CRect& a, const CRect& b)
{
    CRect r;
    return r.IntersectRect(&a, &b) != FALSE;
}
bool HasArea(const CRect& r)
{
    return r.Width() > 0 && r.Height() > 0;
}
} // namespace

// Maps an upright box to its place in dest when the text runs upwards. With dest (0,0,100,200) and
// r (0,0,50,10) the result is (0,150,10,200): the start of the line lands at the bottom left. If
// given, points receives three corners as the reader of the text sees them: top left, top right,
// bottom left.
CRect RotateMarkupRect(const CRect& r, int rotated, const CRect& dest, POINT* points)
{
    if (!rotated) {
        if (points) {
            points[0] = POINT{r.left, r.top};
            points[1] = POINT{r.right, r.top};
            points[2] = POINT{r.left, r.bottom};
        }
        return r;
    }
    CRect d;
    d.left = dest.left + (r.top - dest.top);
    d.top = dest.top + (dest.bottom - dest.top) + dest.left - r.right;
    d.right = d.left + (r.bottom - r.top);
    d.bottom = d.top + (r.right - r.left);
    if (points) {
        points[0] = POINT{d.left, d.bottom};
        points[1] = POINT{d.left, d.top};
        points[2] = POINT{d.right, d.bottom};
    }
    return d;
}

// Adds extra pixels, positive or negative, to the advances so that they sum exactly to extra. The
// fraction left by each truncation is carried on: 5 over 3 characters gives 1, 2 and 2, and -5
// gives -1, -2 and -2.
void SpreadMarkupSpacing(int extra, int count, int* advances)
{
    double per = count > 0 ? static_cast<double>(extra) / count : 0, acc = 0;
    int left = extra;
    for (int i = 0; i < count && left != 0; ++i) {
        int add;
        if (i == count - 1) {
            // The last character takes whatever remains, so floating-point error cannot change the
            // total.
            add = left;
        } else {
            acc += per;
            add = static_cast<int>(acc);
            acc -= add;
        }
        advances[i] += add;
        left -= add;
    }
}

void CMarkupLayout::DrawMarkupText(CDC* dc, const CRect& dest, const CRect& clip, COwningPtrArray* paths, int flags,
                                   int lineCount)
{
    if (!dc || !HasArea(clip) || !HasArea(dest))
        return;
    // Layout sizes are those of upright text, so for rotated text the width of the layout is
    // scaled to the height of dest.
    const int w = m_rotated ? dest.Height() : dest.Width();
    const int h = m_rotated ? dest.Width() : dest.Height();
    // A negative or too large count means all lines. A smaller one makes the last line drawn, not
    // the last of the layout, the one that may get an ellipsis.
    if (lineCount < 0 || lineCount > GetLineCount())
        lineCount = GetLineCount();
    bool modeChanged = false;
    int oldMode = 0;
    for (int i = 0; i < lineCount; ++i) {
        if (!m_state) {
            m_state = new CMarkupLayoutState;
            m_state->dc = dc;
            m_state->destLeft = dest.left;
            m_state->destTop = dest.top;
            m_state->destRight = dest.left + w;
            m_state->destBottom = dest.top + h;
            m_state->destWidth = w;
            m_state->destHeight = h;
        }
        const CMarkupLine* line = GetLine(i);
        // Line edges do not include the left overhang of the layout, so it is added before
        // scaling; glyphs reaching left of their origin then stay inside dest.
        CRect r(MulDiv(vl::markup::AddExtent(line->m_left, m_leftOverhang), w, m_width),
                MulDiv(line->m_top, h, m_height),
                MulDiv(vl::markup::AddExtent(line->m_right, m_leftOverhang), w, m_width),
                MulDiv(line->m_bottom, h, m_height));
        r.OffsetRect(dest.left, dest.top);
        CRect d = RotateMarkupRect(r, m_rotated, dest);
        if (!Meets(d, clip))
            continue;
        if (!modeChanged) {
            oldMode = dc->SetBkMode(TRANSPARENT);
            modeChanged = true;
        }
        int lineFlags = flags;
        const bool last = i == lineCount - 1;
        if (last && (flags & MARKUP_DRAW_ELLIPSIS))
            lineFlags |= MARKUP_LINE_ELLIPSIS;
        // Rotated text advances towards smaller y, so it leaves the clip at the top rather than at
        // the right.
        if (last && (flags & MARKUP_DRAW_ELLIPSIS_AT_CLIP) && (m_rotated ? d.top < clip.top : d.right > clip.right))
            lineFlags |= MARKUP_LINE_ELLIPSIS;
        line->Draw(*this, dc, r, dest, clip, paths, lineFlags);
    }
    // The original font goes back first, because deleting m_state destroys the drawing font, which
    // must not be selected then. An open path is also closed before the delete, as EndTextPath
    // works on m_state.
    if (m_state) {
        if (m_state->initialRecorded && m_state->initialFont)
            dc->SelectObject(m_state->initialFont);
        if (m_state->pathOpen)
            EndTextPath(dc, paths);
        if (modeChanged)
            dc->SetBkMode(oldMode);
        if (m_state->textColourSaved)
            dc->SetTextColor(m_state->oldTextColour);
        delete m_state;
        m_state = nullptr;
    }
}

void CMarkupLine::Draw(CMarkupLayout& layout, CDC* dc, const CRect& rect, const CRect& dest, const CRect& clip,
                       COwningPtrArray* paths, int flags) const
{
    if (!HasArea(clip) || !HasArea(rect))
        return;
    const CMarkupLayoutState& s = *layout.m_state;
    int x = m_startX;
    for (int i = 0; i < GetRunCount(); ++i) {
        const CMarkupRun* run = GetRun(i);
        // Both edges scaled from where the layout put them, so that a run ends where the
        // next one begins and rounding never adds up along the line.
        int sx = MulDiv(x, s.destWidth, layout.m_width);
        // The position moves on before the clip test, so skipped runs still push later ones along.
        // Three runs of 5 in a layout 30 wide, drawn 20 wide, end at 3, 7 and 10; scaling each
        // width alone would end at 9.
        x = vl::markup::AddExtent(x, run->m_width);
        CRect r(rect.left + sx, rect.top, rect.left + MulDiv(x, s.destWidth, layout.m_width), rect.bottom);
        CRect d = RotateMarkupRect(r, layout.m_rotated, dest);
        if (!Meets(d, clip))
            continue;
        int runFlags = flags;
        // The ellipsis goes to the run that reaches the clip edge, because later runs beyond that
        // edge are skipped, or else to the last run of the line.
        if ((flags & MARKUP_LINE_ELLIPSIS) &&
            ((layout.m_rotated ? clip.top >= d.top : d.right >= clip.right) || i == GetRunCount() - 1))
            runFlags |= MARKUP_RUN_ELLIPSIS;
        // The baseline comes from the tallest ascent of the line and is the same for each run, so
        // that runs in different fonts stand level.
        int baseline = MulDiv(m_ascent, s.destHeight, layout.m_height);
        run->Draw(layout, dc, r, dest, clip, baseline, paths, runFlags);
    }
}

void CMarkupRun::Draw(CMarkupLayout& layout, CDC* dc, CRect rect, const CRect& dest, const CRect& clip, int baseline,
                      COwningPtrArray* paths, int flags) const
{
    if (!HasArea(clip) || !HasArea(rect))
        return;
    CRect d = RotateMarkupRect(rect, layout.m_rotated, dest);
    if (m_element) {
        m_element->Draw(dc, d, clip, paths, flags);
        return;
    }
    if (m_text.IsEmpty())
        return;
    // This must come before any measuring and before BeginTextPath: it sets the metrics and the
    // text colour they read, and may close a path of another colour.
    layout.SelectDrawFont(dc, m_fontIndex, flags, paths);
    CMarkupLayoutState& s = *layout.m_state;
    CString text = m_text;
    int n = text.GetLength();
    if (m_leadingBlanks > 0 && m_width > 0) {
        // The blanks are not drawn: what follows them starts at its scaled place.
        int blanks = 0;
        while (blanks < n && text[blanks] == ' ')
            ++blanks;
        // With a run 60 wide, 12 of it blanks, drawn into 30 pixels, the text starts 6 pixels in.
        rect.left += MulDiv(m_leadingBlanks, rect.Width(), m_width);
        text = text.Mid(blanks);
        n -= blanks;
        d = RotateMarkupRect(rect, layout.m_rotated, dest);
        if (n <= 0 || rect.Width() <= 0)
            return;
    }
    int textWidth = dc->GetTextExtent(text, n).cx;
    if (flags & MARKUP_RUN_ELLIPSIS) {
        const int ellipsis = dc->GetTextExtent("...", 3).cx;
        // n can reach 0, and then the dots are drawn alone.
        while (n > 0 && rect.left + dc->GetTextExtent(text, n).cx + ellipsis > clip.right)
            --n;
        int shortened = dc->GetTextExtent(text, n).cx + ellipsis;
        // The box changes by as much as the text does, so the extra computed below is the same as
        // for the uncut text.
        rect.right += shortened - textWidth;
        textWidth = shortened;
        text = text.Left(n) + "...";
        n += 3;
        d = RotateMarkupRect(rect, layout.m_rotated, dest);
    }
    // Scaled text fills exactly the scaled width of its run: the difference is
    // spread over the characters' advances.
    std::vector<int> dx;
    int extra = rect.Width() - textWidth;
    if (extra != 0 && n > 0) {
        dx.assign(static_cast<std::size_t>(n), 0);
        GCP_RESULTS gcp{};
        gcp.lStructSize = sizeof(gcp);
        gcp.lpDx = dx.data();
        gcp.nGlyphs = static_cast<UINT>(n);
        // The call fills dx with the natural advances, to which the extra is added. If it fails or
        // yields another number of glyphs, the advances no longer match the characters, and the
        // text is drawn unstretched.
        if (dc->GetCharacterPlacement(text, n, 0, &gcp, 0) && gcp.nGlyphs == static_cast<UINT>(n)) {
            SpreadMarkupSpacing(extra, n, dx.data());
        } else {
            dx.clear();
        }
    }
    if (paths && !s.pathOpen)
        layout.BeginTextPath(dc, paths);
    const int* widths = dx.empty() ? nullptr : dx.data();
    UINT options = paths ? 0 : ETO_CLIPPED;
    if (!layout.m_rotated) {
        // Text is placed by the top of its cell. With a baseline at 20 and a font ascent of 14 it
        // starts 6 pixels below the top of the line.
        dc->ExtTextOut(rect.left, rect.top + baseline - s.metrics.tmAscent, options, &clip, text, static_cast<UINT>(n),
                       widths);
    } else {
        // The drawing font runs upwards; the text's top-left corner sits at the
        // lower left of its rotated box.
        dc->ExtTextOut(d.left + baseline - s.metrics.tmAscent, d.bottom, options, &clip, text, static_cast<UINT>(n),
                       widths);
    }
}

// Makes the font for one style at the current scale and selects it with its colour. Only one
// drawing font is held at a time, so a return to an earlier index creates it again. The index
// addresses m_logFonts, m_textMetrics and m_styles alike.
void CMarkupLayout::SelectDrawFont(CDC* dc, int index, int flags, COwningPtrArray* paths)
{
    CMarkupLayoutState& s = *m_state;
    if (s.initialRecorded && index == s.selectedFont)
        return;
    if (index < 0 || index >= static_cast<int>(m_logFonts.size()))
        return;
    s.selectedFont = index;
    LOGFONT lf = m_logFonts[static_cast<std::size_t>(index)];
    const TEXTMETRIC& tm = m_textMetrics[static_cast<std::size_t>(index)];
    lf.lfWidth = MulDiv(tm.tmAveCharWidth, s.destWidth, m_width);
    lf.lfHeight = MulDiv(tm.tmHeight, s.destHeight, m_height);
    // Angles count tenths of a degree anticlockwise, so 900 makes the text run upwards.
    if (m_rotated)
        lf.lfEscapement = lf.lfOrientation = 900;
    if (s.initialRecorded && s.initialFont)
        dc->SelectObject(s.initialFont);
    auto font = std::make_unique<CFont>();
    if (!font->CreateFontIndirect(&lf))
        font->CreateStockObject(SYSTEM_FONT);
    CFont* before = dc->SelectObject(font.get());
    // The assignment destroys the previous drawing font, which is no longer selected by now.
    s.drawFont = std::move(font);
    // Only the first selection returns the caller's font; a later one would return a font of ours.
    if (!s.initialRecorded) {
        s.initialFont = before;
        s.initialRecorded = true;
    }
    dc->GetTextMetrics(&s.metrics);
    COLORREF colour = m_styles[static_cast<std::size_t>(index)].m_colour;
    if (colour == COLOUR_DEFAULT)
        colour = vl::colours::DefaultTextColour(dc);
    if (flags & MARKUP_DRAW_BLACK)
        colour = RGB(0, 0, 0);
    // A captured path has a single colour, so a change ends it here and the run then begins a new
    // one.
    if (paths && s.pathOpen && colour != dc->GetTextColor())
        EndTextPath(dc, paths);
    COLORREF old = dc->SetTextColor(colour);
    if (!s.textColourSaved) {
        s.textColourSaved = true;
        s.oldTextColour = old;
    }
}

// Records the current text colour with the path and puts it last in paths, where EndTextPath looks
// for it.
void CMarkupLayout::BeginTextPath(CDC* dc, COwningPtrArray* paths)
{
    auto* path = new CMarkupPath;
    path->m_colour = dc->GetTextColor();
    paths->Add(path);
    m_state->pathOpen = 1;
    dc->BeginPath();
}

void CMarkupLayout::EndTextPath(CDC* dc, COwningPtrArray* paths)
{
    m_state->pathOpen = 0;
    dc->EndPath();
    if (!paths || paths->GetSize() == 0)
        return;
    auto* path = static_cast<CMarkupPath*>(paths->GetAt(paths->GetSize() - 1));
    // Asked with a count of 0, GetPath returns the number of points without copying them; it
    // returns -1 on failure.
    int count = dc->GetPath(nullptr, nullptr, 0);
    path->m_pointCount = std::max(count, 0);
    if (count <= 0)
        return;
    path->m_points = static_cast<POINT*>(std::malloc(sizeof(POINT) * static_cast<std::size_t>(count)));
    path->m_types = static_cast<BYTE*>(std::malloc(static_cast<std::size_t>(count)));
    // On any failure both arrays are freed and the count is zeroed, so the entry left in paths is
    // an empty path, never a half-filled one.
    if (!path->m_points || !path->m_types || dc->GetPath(path->m_points, path->m_types, count) != count) {
        std::free(path->m_points);
        std::free(path->m_types);
        path->m_points = nullptr;
        path->m_types = nullptr;
        path->m_pointCount = 0;
    }
    // GetPath leaves the path in the device context, so it is discarded here.
    dc->AbortPath();
}

int CMarkupLayout::GetMaxLineWidth() const
{
    int widest = 0;
    for (int i = 0; i < GetLineCount(); ++i)
        widest = std::max(widest, GetLine(i)->Width());
    return widest;
}

// Moves whole lines against the widest one: mode 1 centres, 2 aligns right, others align left.
// With a widest line of 100, a line of 60 starts at 20 or 40. Runs are placed from the left edge
// of their line and move with it.
void CMarkupLayout::AlignLines(int mode, int noNegative)
{
    const int widest = GetMaxLineWidth();
    for (int i = 0; i < GetLineCount(); ++i) {
        CMarkupLine* line = GetLine(i);
        int w = line->Width();
        int left = mode == 1 ? (widest - w) / 2 : mode == 2 ? widest - w : 0;
        if (noNegative && left < 0)
            left = 0;
        line->m_left = left;
        line->m_right = left + w;
    }
}

void CMarkupLayout::ClampToSize(int width, int height)
{
    // The layout is stored upright, so the limits of a rotated text change places.
    if (m_rotated)
        std::swap(width, height);
    width = std::max(width, 0);
    height = std::max(height, 0);
    m_width = std::min(m_width, width);
    m_height = std::min(m_height, height);
    for (int i = 0; i < GetLineCount(); ++i) {
        CMarkupLine* line = GetLine(i);
        line->m_left = std::min(line->m_left, width);
        line->m_right = std::min(line->m_right, width);
        // A line wholly below the limit ends with equal top and bottom; such an empty box meets no
        // clip and is not drawn.
        line->m_top = std::min(line->m_top, height);
        line->m_bottom = std::min(line->m_bottom, height);
    }
}
