// Breaking paragraphs into lines: words, runs of one font or one element,
// measured with the device's own advances and glyph overhangs, tab stops,
// automatic picture sizes and pages.
#include "values/markup/markup_state.h"

#include <algorithm>
#include <climits>

using vl::markup::IsSpace;

// Breaks paragraphs into lines and lines into runs of one font or one element. LayOutParagraph
// appends a word to the current line, lets BuildRuns measure it, and takes it back with
// RemoveLastWord if it does not fit; Finish then closes the line and it gets its place, page
// breaks included. Until then a line keeps its characters, fonts and elements in three parallel
// pending arrays, of which the first m_consumed entries are already in runs. Measuring depends on
// the font selected in the shared layout state, so SelectMeasureFont comes before MeasureText.
IMPLEMENT_DYNAMIC(CMarkupRun, CConfigItemBase)
IMPLEMENT_DYNAMIC(CMarkupLine, CConfigItemBase)

CConfigItemBase* CMarkupRun::Clone() const
{
    auto* run = new CMarkupRun;
    run->m_ascent = m_ascent;
    run->m_descent = m_descent;
    run->m_width = m_width;
    run->m_fontIndex = m_fontIndex;
    run->m_leftOverhang = m_leftOverhang;
    run->m_rightOverhang = m_rightOverhang;
    run->m_leadingBlanks = m_leadingBlanks;
    run->m_text = m_text;
    // The element is shared, not cloned: the copy points to the same object, which must outlive
    // both runs.
    run->m_element = m_element;
    return run;
}

void CMarkupLine::Reset()
{
    m_left = m_top = m_right = m_bottom = 0;
    m_startX = 0;
    m_leftOverhang = m_leftOverhangValid = m_rightOverhang = m_rightOverhangValid = 0;
    m_runs.DeleteAll();
    m_consumed = 0;
    m_pending.clear();
    m_pendingFonts.clear();
    m_pendingElements.clear();
    m_finished = 0;
    // -1 in the saved counts means that there is no word to take back.
    m_ascent = m_descent = m_savedChars = m_savedRuns = -1;
}

CConfigItemBase* CMarkupLine::Clone() const
{
    auto* line = new CMarkupLine;
    line->m_left = m_left;
    line->m_top = m_top;
    line->m_right = m_right;
    line->m_bottom = m_bottom;
    line->m_startX = m_startX;
    line->m_leftOverhang = m_leftOverhang;
    line->m_leftOverhangValid = m_leftOverhangValid;
    line->m_rightOverhang = m_rightOverhang;
    line->m_rightOverhangValid = m_rightOverhangValid;
    line->m_ascent = m_ascent;
    line->m_descent = m_descent;
    line->m_consumed = m_consumed;
    line->m_pending = m_pending;
    line->m_pendingFonts = m_pendingFonts;
    line->m_pendingElements = m_pendingElements;
    line->m_finished = m_finished;
    line->m_savedChars = m_savedChars;
    line->m_savedRuns = m_savedRuns;
    line->m_runs.CopyFrom(m_runs);
    return line;
}

// Notes the sizes before the word, so that RemoveLastWord can undo this one append; an earlier
// append can no longer be undone. chars and fonts must both hold count entries.
void CMarkupLine::AppendText(const char* chars, const int* fonts, int count)
{
    m_savedChars = static_cast<int>(m_pending.size());
    m_savedRuns = GetRunCount();
    m_pending.append(chars, static_cast<std::size_t>(count));
    m_pendingFonts.insert(m_pendingFonts.end(), fonts, fonts + count);
    m_pendingElements.insert(m_pendingElements.end(), static_cast<std::size_t>(count), nullptr);
}

void CMarkupLine::AppendElement(int fontIndex, CMarkupElement* element)
{
    m_savedChars = static_cast<int>(m_pending.size());
    m_savedRuns = GetRunCount();
    // The placeholder keeps the three arrays equally long. What marks an element is its pointer,
    // so a typed exclamation mark is still text.
    m_pending.push_back('!');
    m_pendingFonts.push_back(fontIndex);
    m_pendingElements.push_back(element);
}

// Takes runs off the end and gives their characters back to the pending part, where BuildRuns can
// form them anew.
void CMarkupLine::RemoveRunsFrom(int index)
{
    while (GetRunCount() > std::max(index, 0)) {
        int last = GetRunCount() - 1;
        CMarkupRun* run = GetRun(last);
        m_consumed -= run->m_text.GetLength();
        m_right = vl::markup::AddExtent(m_right, -static_cast<long long>(run->m_width));
        delete run;
        m_runs.RemoveAt(last);
    }
    m_consumed = std::max(m_consumed, 0);
    // The stored overhangs were computed with the removed runs, so they must be computed again.
    m_leftOverhangValid = m_rightOverhangValid = 0;
}

void CMarkupLine::RemoveLastWord()
{
    if (m_savedChars < 0)
        return;
    std::size_t n = static_cast<std::size_t>(m_savedChars);
    m_pending.resize(n);
    m_pendingFonts.resize(n);
    m_pendingElements.resize(n);
    // A run formed since the append may hold only older characters. If "abc" became a run because
    // "de" came in another font, that run goes too, but "abc" stays pending and is formed again
    // later.
    RemoveRunsFrom(m_savedRuns);
    m_consumed = std::min(m_consumed, m_savedChars);
}

int CMarkupLine::ComputeLeftOverhang()
{
    if (!m_leftOverhangValid) {
        int best = 0, before = 0;
        for (int i = 0; i < GetRunCount(); ++i) {
            // A run sticks out on the left only by what exceeds the runs before it: an overhang of
            // 6 after a run 3 wide counts as 3.
            best = std::max(best, GetRun(i)->m_leftOverhang - before);
            before = vl::markup::AddExtent(before, GetRun(i)->m_width);
        }
        m_leftOverhang = best;
        m_leftOverhangValid = 1;
    }
    return m_leftOverhang;
}

int CMarkupLine::ComputeRightOverhang()
{
    if (!m_rightOverhangValid) {
        int best = 0, after = 0;
        // Counted from the end, since the runs after a run cover its right overhang.
        for (int i = GetRunCount() - 1; i >= 0; --i) {
            best = std::max(best, GetRun(i)->m_rightOverhang - after);
            after = vl::markup::AddExtent(after, GetRun(i)->m_width);
        }
        m_rightOverhang = best;
        m_rightOverhangValid = 1;
    }
    return m_rightOverhang;
}

// Measures text in the selected font and finds how far its ink reaches beyond the advance box.
// Without a TrueType font and its width table both overhangs are 0.
void CMarkupLine::MeasureText(CMarkupLayout& layout, CDC* dc, const CString& text, CSize* size, int* left, int* right)
{
    CMarkupLayoutState& s = *layout.m_state;
    *size = dc->GetTextExtent(text);
    *left = *right = 0;
    int font = s.selectedFont;
    if (!(s.metrics.tmPitchAndFamily & TMPF_TRUETYPE) || font < 0 || font >= static_cast<int>(s.charWidths.size()) ||
        !s.charWidths[static_cast<std::size_t>(font)])
        return;
    const CMarkupCharWidths& w = *s.charWidths[static_cast<std::size_t>(font)];
    int x = 0, lo = 0, hi = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        unsigned c = static_cast<unsigned char>(text[i]);
        if (!w.Covers(c))
            continue;
        const ABC& abc = w.table[c - static_cast<unsigned>(w.first)];
        // x is the pen: A leads to the ink, B crosses it, C leads to the next character. One glyph
        // with A -2, B 10 and C -1 has ink from -2 to 8 and ends at 7, so it overhangs by 2 on the
        // left and 1 on the right.
        x += abc.abcA;
        lo = std::min(lo, x);
        x += static_cast<int>(abc.abcB);
        hi = std::max(hi, x);
        x += abc.abcC;
        hi = std::max(hi, x);
    }
    *left = -lo;
    *right = hi - x;
}

namespace {
CString Displayed(const std::string& pending, std::size_t from, std::size_t to)
{
    // Replacements are made on a copy, so the pending text keeps its own characters for the
    // trimming in Finish.
    std::string text = pending.substr(from, to - from);
    vl::markup::ApplyDisplayReplacements(text);
    return CString(text.c_str(), static_cast<int>(text.size()));
}

int TabWidth(const CMarkupLayoutState& s, int right)
{
    int avg = s.metrics.tmAveCharWidth;
    if (s.tabStops.empty()) {
        // At least 1, as the next line divides by it.
        int interval = std::max(1, vl::markup::HoldSize(static_cast<long long>(s.tabInterval) * avg));
        // With an interval of 48 a tab at 100 is 44 wide and ends at 144. A tab already on a stop,
        // such as 96, goes on to the next one.
        return (right / interval) * interval + interval - right;
    }
    // Takes the first stop in list order that lies beyond the position, so the stops are expected
    // in ascending order. Past the last one a tab is 1 pixel wide.
    for (unsigned stop : s.tabStops) {
        long long at = static_cast<long long>(stop) * avg;
        if (at > right)
            return vl::markup::HoldSize(at - right);
    }
    return 1;
}
} // namespace

// Turns pending characters into runs as far as their ends are certain, then reports size and
// overhangs of the whole line, including the open rest. Each output pointer may be null.
void CMarkupLine::BuildRuns(CMarkupLayout& layout, CDC* dc, CSize* size, int* leftOverhang, int* rightOverhang)
{
    const int n = static_cast<int>(m_pending.size());
    while (m_consumed < n) {
        const int start = m_consumed;
        const int font = m_pendingFonts[static_cast<std::size_t>(start)];
        int end = -1;
        if (m_pendingElements[static_cast<std::size_t>(start)]) {
            end = start + 1;
        } else {
            for (int j = start + 1; j < n; ++j)
                if (m_pendingElements[static_cast<std::size_t>(j)] ||
                    m_pendingFonts[static_cast<std::size_t>(j)] != font) {
                    end = j;
                    break;
                }
            // The last stretch of text stays open while the line grows, because the next word may
            // continue it in the same font; only a finished line closes it.
            if (end < 0 && m_finished)
                end = n;
        }
        if (end < 0)
            break;
        auto* run = new CMarkupRun;
        run->m_fontIndex = font;
        if (CMarkupElement* element = m_pendingElements[static_cast<std::size_t>(start)]) {
            if (dynamic_cast<CMarkupTab*>(element)) {
                layout.SelectMeasureFont(font);
                // A tab's width depends on where it begins, so it is worked out each time its run
                // is formed, with the average character width of its own font.
                element->m_width = TabWidth(*layout.m_state, m_right);
                element->m_height = 0;
            }
            run->m_ascent = element->m_height;
            // With its full height as ascent, an element stands on the baseline.
            run->m_descent = 0;
            run->m_width = element->m_width;
            run->m_text = "!";
            run->m_element = element;
        } else {
            run->m_text = Displayed(m_pending, static_cast<std::size_t>(start), static_cast<std::size_t>(end));
            layout.SelectMeasureFont(font);
            CSize extent;
            MeasureText(layout, dc, run->m_text, &extent, &run->m_leftOverhang, &run->m_rightOverhang);
            run->m_width = extent.cx;
            int blanks = 0;
            while (blanks < run->m_text.GetLength() && run->m_text[blanks] == ' ')
                ++blanks;
            // A run of blanks only keeps 0 here, so that drawing does not skip it as if text
            // followed.
            if (blanks > 0 && blanks < run->m_text.GetLength())
                run->m_leadingBlanks =
                    std::clamp(static_cast<int>(dc->GetTextExtent(run->m_text, blanks).cx), 0, run->m_width);
            run->m_ascent = layout.m_state->metrics.tmAscent;
            run->m_descent = layout.m_state->metrics.tmDescent;
        }
        m_runs.Add(run);
        m_leftOverhangValid = m_rightOverhangValid = 0;
        m_right = vl::markup::AddExtent(m_right, run->m_width);
        m_consumed = end;
    }
    CSize tail(0, 0);
    int tailLeft = 0, tailRight = 0;
    // The open rest is measured without making a run of it, so the caller learns the width the
    // line would have now.
    if (!m_finished && m_consumed < n) {
        layout.SelectMeasureFont(m_pendingFonts[static_cast<std::size_t>(m_consumed)]);
        MeasureText(layout, dc, Displayed(m_pending, static_cast<std::size_t>(m_consumed), static_cast<std::size_t>(n)),
                    &tail, &tailLeft, &tailRight);
    }
    const int formed = m_right - m_left;
    if (size)
        *size = CSize(vl::markup::AddExtent(formed, tail.cx), std::max(m_bottom - m_top, static_cast<int>(tail.cy)));
    if (leftOverhang)
        *leftOverhang = std::max(ComputeLeftOverhang(), std::max(tailLeft - formed, 0));
    if (rightOverhang)
        *rightOverhang = std::max(std::max(ComputeRightOverhang() - static_cast<int>(tail.cx), 0), tailRight);
}

// Closes the line: trims blanks at its end, forms the remaining runs and sets its height. A line
// of blanks only ends with no runs and no height.
CSize CMarkupLine::Finish(CMarkupLayout& layout, CDC* dc)
{
    // Set before BuildRuns, which otherwise would leave the last stretch without a run.
    m_finished = 1;
    std::size_t n = m_pending.size();
    while (n > 0 && !m_pendingElements[n - 1] && IsSpace(m_pending[n - 1]))
        --n;
    m_pending.resize(n);
    m_pendingFonts.resize(n);
    m_pendingElements.resize(n);
    // A run reaching into the trimmed blanks is removed whole, and BuildRuns makes it again from
    // what is left.
    while (GetRunCount() > 0 && m_consumed > static_cast<int>(n))
        RemoveRunsFrom(GetRunCount() - 1);
    BuildRuns(layout, dc, nullptr, nullptr, nullptr);
    m_ascent = m_descent = 0;
    for (int i = 0; i < GetRunCount(); ++i) {
        // Ascent and descent are taken separately: runs of 12 + 3 and 10 + 5 give a line of 12 + 5
        // = 17, as they share a baseline.
        m_ascent = std::max(m_ascent, GetRun(i)->m_ascent);
        m_descent = std::max(m_descent, GetRun(i)->m_descent);
    }
    m_bottom = vl::markup::AddExtent(m_top, static_cast<long long>(m_ascent) + m_descent);
    m_consumed = 0;
    m_pending.clear();
    m_pendingFonts.clear();
    m_pendingElements.clear();
    return CSize(m_right - m_left, m_bottom - m_top);
}

// Replaces the automatic sizes of a picture by the room left, before the picture joins the line.
// The sizes are stored in the picture, so they stay the same if it is then moved to the next line.
void CMarkupLayout::PlacePicture(CMarkupLine* line, CMarkupPicture* picture, CDC* dc, int width, int available,
                                 int used)
{
    CSize measured;
    line->BuildRuns(*this, dc, &measured, nullptr, nullptr);
    // A line that already overflows, or a height used up, leaves no room rather than less.
    int availWidth = std::max(0, width - static_cast<int>(measured.cx));
    // An available height of -1 means no limit; the free width then serves as the height to fit
    // into.
    int availHeight = available == -1 ? availWidth : std::max(0, available - used);
    if (CMarkupPictureObject* p = picture->m_picture.Get()) {
        if (picture->m_width == -1 && picture->m_height == -1) {
            CSize fit = FitPictureSize(dc, availWidth, availHeight, p->GetWidth(), p->GetHeight());
            picture->m_width = fit.cx;
            picture->m_height = fit.cy;
        } else if (picture->m_width == -1) {
            picture->m_width = FitPictureSize(dc, INT_MAX, availHeight, p->GetWidth(), p->GetHeight()).cx;
        } else {
            picture->m_height = FitPictureSize(dc, availWidth, INT_MAX, p->GetWidth(), p->GetHeight()).cy;
        }
        return;
    }
    if (picture->m_width == -1)
        picture->m_width = availWidth;
    if (picture->m_height == -1)
        picture->m_height = available == -1 ? picture->m_width : availHeight;
}

void CMarkupLayout::LayOutParagraph(CDC* dc, const char* chars, const int* fonts, CMarkupElement* const* elements,
                                    int count, int spacing, int width, int available, int flags)
{
    CMarkupLayoutState& s = *m_state;
    std::vector<int> words;
    // Cuts the paragraph into stretches of blanks, stretches of other characters, and single
    // elements: "ab  cd" gives 2, 2, 2. A change of font does not end a word.
    for (int i = 0; i < count;) {
        int start = i++;
        if (!elements[start]) {
            bool space = IsSpace(chars[start]);
            while (i < count && !elements[i] && IsSpace(chars[i]) == space)
                ++i;
        }
        words.push_back(i - start);
    }

    // The spacing counts 72nds of an inch: 12 at 96 pixels per inch gives 16 pixels.
    const int spacingPx = vl::markup::HoldSize(static_cast<long long>(spacing) * m_pixelsPerInchY / 72);
    auto newLine = [&](int top) {
        auto* line = new CMarkupLine;
        line->m_top = top;
        // m_left is not moved, so the width of a line includes its indent, and tabs are measured
        // from the unindented edge.
        line->m_startX = line->m_right =
            vl::markup::HoldSize(static_cast<long long>(s.indent) * s.metrics.tmAveCharWidth);
        m_lines.Add(line);
        return line;
    };
    CMarkupLine* line = newLine(vl::markup::AddExtent(m_height, spacingPx));
    // -1 means that the text is not divided into pages. Otherwise the spacing uses up page room
    // too, and each page passed adds the gap between pages to the line's top.
    if (s.pageSpaceLeft != -1) {
        s.pageSpaceLeft -= spacingPx;
        long long pages = 0;
        s.pageSpaceLeft = vl::markup::PageSpaceAfter(s.pageSpaceLeft, s.pageHeight, true, &pages);
        line->m_top = vl::markup::AddExtent(line->m_top, pages * s.pageGap);
    }
    int used = 0, widest = 0, mostLeft = 0, mostRight = 0;

    auto place = [&](CMarkupLine* l) {
        CSize size;
        int lo = 0, ro = 0;
        // The line is finished and has nothing pending, so this forms no runs and only reports its
        // size.
        l->BuildRuns(*this, dc, &size, &lo, &ro);
        int h = size.cy;
        long long pages = 0;
        if (s.pageSpaceLeft != -1) {
            if (h > s.pageSpaceLeft && s.pageSpaceLeft != s.pageHeight) {
                // The line goes to the top of the next page's room: past what is left of
                // this page's and past the gap between the two.
                const int skip = vl::markup::AddExtent(s.pageSpaceLeft, s.pageGap);
                l->m_top = vl::markup::AddExtent(l->m_top, skip);
                used = vl::markup::AddExtent(used, skip);
                s.pageSpaceLeft = s.pageHeight;
            }
            s.pageSpaceLeft -= h;
            // A line taller than a page runs on over the next pages; what follows it
            // goes on after it on the page where it ends, never back over it.
            s.pageSpaceLeft = vl::markup::PageSpaceAfter(s.pageSpaceLeft, s.pageHeight, false, &pages);
        }
        l->m_bottom = vl::markup::AddExtent(l->m_top, h);
        // The next line starts at m_height, so a line must be placed before newLine is called.
        m_height = vl::markup::AddExtent(l->m_bottom, pages * s.pageGap);
        used = vl::markup::AddExtent(used, h);
        widest = std::max(widest, static_cast<int>(size.cx));
        mostLeft = std::max(mostLeft, lo);
        mostRight = std::max(mostRight, ro);
    };

    int pos = 0;
    for (std::size_t w = 0; w < words.size();) {
        const int len = words[w];
        const bool hadChars = !line->m_pending.empty();
        CMarkupElement* element = elements[pos];
        if (element) {
            if (auto* indent = dynamic_cast<CMarkupIndent*>(element))
                s.indent = indent->m_indent;
            else if (auto* picture = dynamic_cast<CMarkupPicture*>(element);
                     picture && (picture->m_width == -1 || picture->m_height == -1))
                PlacePicture(line, picture, dc, width, available, used);
            line->AppendElement(fonts[pos], element);
        } else {
            line->AppendText(chars + pos, fonts + pos, len);
        }
        // The first word of a line is taken however wide it is, or the loop would never get past
        // it. Blanks are taken unmeasured, because Finish trims them if the line ends there.
        bool accept = !hadChars || (!element && IsSpace(chars[pos]));
        if (!accept) {
            CSize size;
            int lo = 0, ro = 0;
            line->BuildRuns(*this, dc, &size, &lo, &ro);
            if (lo + size.cx + ro <= width)
                accept = true;
            else if ((flags & MARKUP_KEEP_REST) && available - used - size.cy < size.cy)
                accept = true;
        }
        if (accept) {
            pos += len;
            ++w;
            continue;
        }
        // Neither pos nor w has moved, so the refused word is tried again on the new line, where
        // it comes first and is accepted.
        line->RemoveLastWord();
        line->Finish(*this, dc);
        place(line);
        line = newLine(m_height);
    }
    line->Finish(*this, dc);
    place(line);
    m_leftOverhang = std::max(m_leftOverhang, mostLeft);
    m_rightOverhang = std::max(m_rightOverhang, mostRight);
    // Room for the widest overhangs is added on both sides, so glyphs reaching beyond their
    // advance stay inside the width; drawing shifts the lines by the same left overhang.
    m_width =
        std::max(m_width, vl::markup::AddExtent(static_cast<long long>(m_leftOverhang) + widest, m_rightOverhang));
}
