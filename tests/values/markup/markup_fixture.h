// A white memory page at 96 dpi to lay markup out on and draw into, with the
// named styles the tests refer to.
#pragma once

#include "platform/drawing/dc.h"
#include "values/markup/markup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// Gives each test a white bitmap in memory and one layout to fill. Render lays text out through
// the shared device context, and Lines and StyleOf then read that same layout, so they describe
// the latest Render. Extent and Metrics select fonts of their own into the context to supply
// expected values, while Ink and InkBox examine the bitmap's pixels.
class MarkupPage : public ::testing::Test {
protected:
    static constexpr COLORREF kWhite = RGB(255, 255, 255);
    void SetUp() override
    {
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        // 32 bits per pixel keep colours exact, so comparing a pixel with kWhite is reliable.
        ASSERT_TRUE(bitmap.CreateBitmap(W, H, 1, 32, nullptr));
        // A new memory context has only a 1 by 1 monochrome bitmap, so this must come before
        // Clear.
        dc.SelectObject(&bitmap);
        Clear();
        styles.SetAt("Default", "Arial,10,Normal");
        styles.SetAt("Heading", "Times New Roman,14,Bold");
    }
    // Runs before the members are destroyed, so the bitmap is no longer selected in a context when
    // its own destructor runs.
    void TearDown() override { dc.DeleteDC(); }
    void Clear() { dc.FillSolidRect(0, 0, W, H, kWhite); }
    // A height or pageHeight of -1 sets no limit. With paging, firstPage is the room left on the
    // first page: 30 with a pageHeight of 100 moves a 40 pixel line down to 30.
    void Render(const char* text, int width = 1000, int height = -1, int flags = 0, int spacing = 0, int firstPage = -1,
                int pageHeight = -1, int pageGap = 0)
    {
        layout.RenderMarkupText(&styles, &dc, width, height, spacing, text, "Default", firstPage, pageHeight, flags,
                                pageGap);
    }
    // The drawn text of the layout, lines separated by "|".
    std::string Lines() const
    {
        std::string out;
        for (int i = 0; i < layout.GetLineCount(); ++i) {
            if (i)
                out += "|";
            const CMarkupLine* line = layout.GetLine(i);
            for (int r = 0; r < line->GetRunCount(); ++r)
                out += line->GetRun(r)->m_text.GetString();
        }
        return out;
    }
    // The style of the font the first run containing ch is drawn in.
    const CTextStyleValue* StyleOf(char ch) const
    {
        for (int i = 0; i < layout.GetLineCount(); ++i)
            for (int r = 0; r < layout.GetLine(i)->GetRunCount(); ++r) {
                const CMarkupRun* run = layout.GetLine(i)->GetRun(r);
                // Runs that hold an element are skipped, as their text is not drawn as characters.
                if (!run->m_element && std::strchr(run->m_text, ch))
                    return &layout.m_styles[static_cast<std::size_t>(run->m_fontIndex)];
            }
        return nullptr;
    }
    // Text extent and metrics in a font made here, independently of the engine.
    CSize Extent(const char* face, int lfHeight, int weight, const char* text)
    {
        LOGFONT lf{};
        // A negative height asks for the character height, a positive one for the cell height.
        lf.lfHeight = lfHeight;
        lf.lfWeight = weight;
        std::strcpy(lf.lfFaceName, face);
        CFont f;
        f.CreateFontIndirect(&lf);
        CFont* old = dc.SelectObject(&f);
        CSize size = dc.GetTextExtent(text, static_cast<int>(std::strlen(text)));
        // The font must leave the context before f is destroyed at the end of the scope.
        dc.SelectObject(old);
        return size;
    }
    TEXTMETRIC Metrics(const char* face, int lfHeight)
    {
        LOGFONT lf{};
        lf.lfHeight = lfHeight;
        lf.lfWeight = FW_NORMAL;
        std::strcpy(lf.lfFaceName, face);
        CFont f;
        f.CreateFontIndirect(&lf);
        CFont* old = dc.SelectObject(&f);
        TEXTMETRIC tm{};
        dc.GetTextMetrics(&tm);
        dc.SelectObject(old);
        return tm;
    }
    // Pixels that are not white in r.
    int Ink(const CRect& r) const
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += dc.GetPixel(x, y) != kWhite;
        return n;
    }
    CRect InkBox(const CRect& r) const
    {
        // Starts inside out so that the first inked pixel sets all four sides: a lone pixel at (3,
        // 4) gives (3, 4, 4, 5). Without ink the box stays inverted, right less than left.
        CRect box(r.right, r.bottom, r.left - 1, r.top - 1);
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (dc.GetPixel(x, y) != kWhite) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
        return box;
    }
    static constexpr int W = 400, H = 300;
    // Arial 10 points at 96 dpi: -(10 x 96 / 72) = -13 pixels.
    static constexpr int kArial10 = -13;
    CDC dc;
    CBitmap bitmap;
    CMapStringToString styles;
    CMarkupLayout layout;
};
