/*
 * Holds a text style as a list item and lets the user edit it. The item wraps a CTextStyleValue
 * and an index number; comparing, loading and resetting all work on these two. EditProperties
 * gives the dialog a copy, the dialog's data exchange moves that copy to and from the controls,
 * and only OK brings it back to the item. Inside the exchange the effects have to come before the
 * face, because the fixed width flag decides which faces are offered.
 */
#include "forms/styles/named_text_style.h"

#include "controls/combo_functions.h"
#include "platform/dialogs/ddx.h"

// The style can be created from its runtime class, which the choosers and the organiser receive,
// and so it needs a constructor without arguments. The dialog's constructor takes arguments, so it
// gets type information only.
IMPLEMENT_DYNCREATE(CNamedTextStyle, CNamedItem)
IMPLEMENT_DYNAMIC(CTextStyleDlg, CDocItemDlg)

// ---- The style --------------------------------------------------------------------------

CNamedTextStyle::CNamedTextStyle()
{
    Reset();
}

// Returns a new object made with new, which the caller takes over. The value is copied whole, so
// later changes to one do not show in the other.
CConfigItemBase* CNamedTextStyle::Clone() const
{
    auto* copy = new CNamedTextStyle;
    copy->m_style = m_style;
    return copy;
}

BOOL CNamedTextStyle::IsEqual(const CConfigItemBase* other) const
{
    // The cast gives null for a null pointer and for an item of another class, and both compare as
    // not equal.
    const auto* style = dynamic_cast<const CNamedTextStyle*>(other);
    return style && style->m_nPicture == m_nPicture && style->m_style.m_effects == m_style.m_effects &&
        style->m_style.m_colour == m_style.m_colour && style->m_style.m_size == m_style.m_size &&
        style->m_style.m_face == m_style.m_face;
}

// Also sets the index, which is not part of the settings string and so could not come back from
// LoadFromString.
void CNamedTextStyle::Reset()
{
    m_style = CTextStyleValue();
    m_nPicture = kTextStyleIndex;
}

// Reading goes over what the style already holds, so it starts from the defaults; otherwise parts
// that the text leaves out could remain from the style before. After a failed read the former
// value is gone too, since the reset comes first.
BOOL CNamedTextStyle::LoadFromString(const char* text)
{
    Reset();
    return SetFromSettingsString(text);
}

// Cancel returns FALSE and leaves this style as it was. The two unnamed parameters, whether the
// item is new and the extra value, play no part here.
BOOL CNamedTextStyle::EditProperties(CWnd* parent, const char* caption, BOOL, CObject* context, DWORD_PTR)
{
    CTextStyleDlg dialog(*this, context, parent);
    // A null or empty caption leaves the dialog with its own title.
    if (caption && *caption)
        dialog.SetDialogCaption(caption);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    m_nPicture = dialog.m_style.m_nPicture;
    m_style = dialog.m_style.m_style;
    return TRUE;
}

// ---- The dialog -------------------------------------------------------------------------

CTextStyleDlg::CTextStyleDlg(const CNamedTextStyle& style, CObject* document, CWnd* parent)
    : CDocItemDlg(document, IDD_TEXT_STYLE, parent)
{
    // The dialog works on its own m_style, so the caller's style does not change while the user
    // edits.
    m_style.m_nPicture = style.m_nPicture;
    m_style.m_style = style.m_style;
    // These ids tell DDX_TextEffects which control stands for which effect; the exchange below
    // passes them on with every call.
    m_controls.m_boldId = IDC_TEXT_STYLE_BOLD;
    m_controls.m_underlineId = IDC_TEXT_STYLE_UNDERLINE;
    m_controls.m_italicId = IDC_TEXT_STYLE_ITALIC;
    m_controls.m_smallCapsId = IDC_TEXT_STYLE_SMALLCAPS;
    m_controls.m_allCapsId = IDC_TEXT_STYLE_ALLCAPS;
    m_controls.m_colourId = IDC_TEXT_STYLE_COLOUR;
}

// Runs in both directions over the same members: on loading they fill the controls, on saving they
// take what the user entered.
void CTextStyleDlg::DoDataExchange(CDataExchange* pDX)
{
    CDocItemDlg::DoDataExchange(pDX);
    // The flags without a check box (one point bigger, fixed width) pass through.
    TextEffects effects;
    // The value goes through a TextEffects and back. All flags are put in before the exchange, so
    // those without a control are still there when the flags are stored again.
    effects.flags = m_style.m_style.m_effects;
    effects.colour = m_style.m_style.m_colour;
    DDX_TextEffects(pDX, m_controls, effects);
    m_style.m_style.m_effects = effects.flags;
    m_style.m_style.m_colour = effects.colour;
    // Taken before the font box is exchanged, as that may leave m_face empty; this copy is then
    // the face to fall back on.
    const CString face = m_style.m_style.m_face;
    // The last argument limits the box to fixed-pitch faces. It reads the flags stored just above,
    // so this call must stay after the effects exchange.
    DDX_FontCombo(pDX, IDC_TEXT_STYLE_FACE, m_faceCombo, m_style.m_style.m_face,
                  (m_style.m_style.m_effects & TEXTFX_FIXEDWIDTH) ? TRUE : FALSE);
    // A style always has a face: with nothing chosen it keeps the one it had.
    if (m_style.m_style.m_face.IsEmpty())
        m_style.m_style.m_face = face;
    // A face this machine lacks stays the style's face unless the user picks another.
    if (!pDX->m_bSaveAndValidate)
        m_faceCombo.SelectOrAddFace(m_style.m_style.m_face);
    SetSpinRange(pDX, IDC_TEXT_STYLE_SIZE, kTextStyleDialogMinSize, kTextStyleDialogMaxSize);
    // The range check follows its own field directly, because a failed check sends the user back
    // to the field exchanged last. Sizes 3 and 72 are accepted; 2 and 73 are not.
    DDX_Text(pDX, IDC_TEXT_STYLE_SIZE, m_style.m_style.m_size);
    DDV_MinMaxInt(pDX, m_style.m_style.m_size, kTextStyleDialogMinSize, kTextStyleDialogMaxSize);
}
