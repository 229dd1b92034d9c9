/*
 * Fills a combo box with the screen's TrueType faces and paints each name in its own face. m_fonts
 * holds the LOGFONTs in the order they were added, and each item's data holds an index into it, so
 * an item's place in the list need not match its font's place in m_fonts. Reading the selection
 * and drawing both go through GetFontIndex for that reason. Fill rebuilds the items and m_fonts
 * together, and SelectOrAddFace extends both.
 */
#include "controls/font_combo.h"

#include "controls/control_ddx.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "platform/drawing/dc.h"
#include "platform/windows/sysmetrics.h"

#include <cstring>

namespace {

int CollectFont(const LOGFONT* font, const TEXTMETRIC* metrics, DWORD type, LPARAM lParam)
{
    auto* combo = reinterpret_cast<CFontComboBox*>(lParam);
    // Returning 1 tells EnumFonts to go on, so a rejected font is skipped without ending the
    // listing.
    if (type != TRUETYPE_FONTTYPE || font->lfCharSet != ANSI_CHARSET)
        return 1;
    // The pitch bit marks fonts that are not fixed pitch.
    if (combo->m_bFixedPitchOnly && (metrics->tmPitchAndFamily & TMPF_FIXED_PITCH))
        return 1;
    const int index = static_cast<int>(combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(font->lfFaceName)));
    if (index >= 0) {
        // The size is taken before push_back and so is the new font's index: with 5 fonts stored,
        // the item gets 5 and the font becomes m_fonts[5].
        combo->SetItemData(index, static_cast<DWORD_PTR>(combo->m_fonts.size()));
        combo->m_fonts.push_back(*font);
    }
    return 1;
}

} // namespace

void CFontComboBox::Fill()
{
    ResetContent();
    m_fonts.clear();
    CClientDC dc(this);
    EnumFonts(dc.GetSafeHdc(), nullptr, CollectFont, reinterpret_cast<LPARAM>(this));
}

int CFontComboBox::GetFontIndex(int item) const
{
    if (item < 0 || item >= GetCount())
        return -1;
    const DWORD_PTR data = GetItemData(item);
    return data < m_fonts.size() ? static_cast<int>(data) : -1;
}

// The pointer leads into m_fonts, so a later Fill or SelectOrAddFace can invalidate it.
const LOGFONT* CFontComboBox::GetSelectedFont() const
{
    const int font = GetFontIndex(GetCurSel());
    return font < 0 ? nullptr : &m_fonts[static_cast<std::size_t>(font)];
}

CString CFontComboBox::GetSelectedFace() const
{
    const LOGFONT* font = GetSelectedFont();
    return font ? CString(font->lfFaceName) : CString();
}

void CFontComboBox::SelectFace(const char* face)
{
    if (SelectString(-1, face ? face : "") < 0 && GetCount() > 0)
        SetCurSel(0);
}

void CFontComboBox::SelectOrAddFace(const char* face)
{
    if (!face || !*face)
        return;
    // An exact search is needed here: a prefix search for "Arial" could settle on "Arial Black"
    // and the missing face would not be added.
    int item = FindStringExact(-1, face);
    if (item < 0) {
        LOGFONT lf = {};
        // Copies at most LF_FACESIZE - 1 characters; the zeroed structure supplies the terminator.
        std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
        lf.lfWeight = FW_NORMAL;
        item = static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lf.lfFaceName)));
        if (item < 0)
            return;
        SetItemData(item, static_cast<DWORD_PTR>(m_fonts.size()));
        m_fonts.push_back(lf);
    }
    SetCurSel(item);
}

LRESULT CFontComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        const LRESULT result = CItemComboBox::WindowProc(message, wParam, lParam);
        // A result of -1 means the creation failed, so there is no list to fill.
        if (result != -1)
            Fill();
        return result;
    }
    return CItemComboBox::WindowProc(message, wParam, lParam);
}

void CFontComboBox::DrawItem(LPDRAWITEMSTRUCT dis)
{
    CDC* dc = CDC::FromHandle(dis->hDC);
    if (!dc)
        return;
    const bool selected = (dis->itemState & ODS_SELECTED) != 0;
    const COLORREF back = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    const COLORREF text = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CRect rect(dis->rcItem);
    CBrush brush(back);
    dc->FillRect(&rect, &brush);
    const COLORREF oldText = dc->SetTextColor(text);
    // An itemID of -1, sent for an empty box, gives no font, and only the background is painted.
    const int font = GetFontIndex(static_cast<int>(dis->itemID));
    if (font >= 0) {
        LOGFONT lf = m_fonts[static_cast<std::size_t>(font)];
        // CreatePointFontIndirect reads the height in tenths of a point, so 90 shows each face at
        // 9 points.
        lf.lfHeight = 90;
        lf.lfWidth = 0;
        CFont face;
        if (face.CreatePointFontIndirect(&lf, dc)) {
            CFont* old = dc->SelectObject(&face);
            dc->DrawText(lf.lfFaceName, -1, &rect, DT_VCENTER | DT_SINGLELINE);
            // The old font goes back before face is destroyed, since a font still selected into a
            // device context must not be deleted.
            dc->SelectObject(old);
        }
    }
    dc->SetTextColor(oldText);
    dc->SetBkMode(oldMode);
}

void DDX_FontCombo(CDataExchange* pDX, int nIDC, CFontComboBox& combo, CString& face, BOOL fixedPitchOnly)
{
    DDX_ControlDlgFont(pDX, nIDC, combo);
    if (pDX->m_bSaveAndValidate) {
        face = combo.GetSelectedFace();
        return;
    }
    // The fixed-pitch choice takes effect only when the list is filled here; a list that already
    // has items keeps its contents.
    if (combo.GetCount() == 0) {
        combo.m_bFixedPitchOnly = fixedPitchOnly;
        combo.Fill();
    }
    combo.SelectFace(face);
}
