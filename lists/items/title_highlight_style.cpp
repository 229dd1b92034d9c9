/*
 * Defines a highlight style as a set of text effects with a picture number, keeps such styles by
 * name and turns them into output. An item converts to and from its settings string through
 * TextEffects, and its dialog works on a separate style that is taken back only on OK. The list
 * supplies the built-in styles and names the protected ones. The functions at the end find a style
 * by name in a settings map through FindStyle, and give an empty string or the default colour when
 * there is none, so callers need no check of their own.
 */
#include "lists/items/title_highlight_style.h"

#include "core/process/services.h"
#include "core/process/shared_objects.h"
#include "lists/items/list_editor_dlg.h"
#include "lists/items/named_item_kind.h"
#include "platform/dialogs/ddx.h"

IMPLEMENT_DYNCREATE(CTitleHighlightStyle, CNamedItem)
IMPLEMENT_DYNAMIC(CTitleHighlightStyleDlg, CDocItemDlg)
IMPLEMENT_DYNAMIC(CTitleHighlightStyleList, CDocItemList)

namespace {

// Only the first call uses the text; later calls return the caller's static string as it was
// filled then.
const CString& Expanded(const char* text, CString& cache, bool& done)
{
    if (!done) {
        vl::services::ExpandTerms(text, cache);
        done = true;
    }
    return cache;
}

struct BuiltInStyle {
    const char* name; // null: the "none" word
    const char* settings;
};
// The entry without a name takes its word at run time from TitleHighlightNoneName. The other names
// are repeated in GetFixedItemNames and GetReadOnlyItemNames, so a name changed here must be
// changed there to stay protected.
const BuiltInStyle kBuiltIn[] = {
    {"Default", "Red"}, {nullptr, "Normal"}, {"Bold", "Bold"}, {"Blue", "Blue"}, {"Indigo", "Indigo"},
};

// The style stored under the name, FALSE when there is none.
BOOL FindStyle(const CNamedStringMap& settings, const char* name, CTitleHighlightStyle& style)
{
    // A null or empty name means no style and never reaches the map.
    if (!name || !*name)
        return FALSE;
    CString text;
    if (!settings.Lookup(name, text))
        return FALSE;
    // LoadFromString always succeeds for this kind, so FALSE from this function means that the
    // name is missing.
    return style.LoadFromString(text);
}

using TitleHighlightSteps =
    NamedItemKindSteps<CTitleHighlightStyle, &TitleHighlightKindName, &TitleHighlightDescription>;

} // namespace

const CString& TitleHighlightKindName()
{
    static CString text;
    static bool done = false;
    return Expanded("~AnimalTitle~ Highlight Style", text, done);
}

const CString& TitleHighlightPluralName()
{
    static CString text;
    static bool done = false;
    return Expanded("~AnimalTitle~ Highlight Styles", text, done);
}

const CString& TitleHighlightDescription()
{
    static CString text;
    static bool done = false;
    return Expanded(
        "A ~animaltitle~ highlight style determines how the text of a titled ~animal~ is highlighted in a printout. "
        "A typical use is to highlight champions in red. The highlight style can be set separately for the main "
        "~animaltitle~ (the 'before' ~animaltitle~) and any additional ~animaltitles~ (the 'after' "
        "~animaltitles~).\r\n\r\nVellory supports multiple highlight styles, e.g. grand champions in blue.\r\n\r\n"
        "You can ~customise~ the available styles by selecting ~AnimalTitle~ Highlight Styles... from the Configure "
        "menu.",
        text, done);
}

CString TitleHighlightNoneName()
{
    // The word is read afresh on each call and serves as a map key. If g_strNone changes,
    // FillDefaults adds an entry under the new word and the entry under the old one stays.
    return g_strNone.IsEmpty() ? CString("None") : g_strNone;
}

// ---- The style --------------------------------------------------------------------------

CTitleHighlightStyle::CTitleHighlightStyle()
{
    m_nPicture = kTitleHighlightPicture;
}

CConfigItemBase* CTitleHighlightStyle::Clone() const
{
    auto* copy = new CTitleHighlightStyle;
    copy->m_effects = m_effects;
    return copy;
}

BOOL CTitleHighlightStyle::IsEqual(const CConfigItemBase* other) const
{
    // The cast gives null for a null pointer or another kind of item, which then counts as
    // different. Flags and colour are compared one by one, so a further field of TextEffects that
    // matters must be added here.
    const auto* style = dynamic_cast<const CTitleHighlightStyle*>(other);
    return style && style->m_nPicture == m_nPicture && style->m_effects.flags == m_effects.flags &&
        style->m_effects.colour == m_effects.colour;
}

void CTitleHighlightStyle::Reset()
{
    m_nPicture = kTitleHighlightPicture;
    m_effects = TextEffects();
}

void CTitleHighlightStyle::SaveToString(CString& text)
{
    TextEffects written = m_effects;
    // The flag is cleared on a copy, so the item in memory keeps it. A style that is bold and
    // smaller is written as bold only, and loading that text gives a style without the smaller
    // effect.
    written.flags &= ~DWORD(TEXTFX_SMALLER);
    text = written.ToText();
}

BOOL CTitleHighlightStyle::LoadFromString(const char* text)
{
    // Clears the effects first, so that nothing of an earlier style remains. The picture goes back
    // to the kind's own too, which is why a caller with a stored picture sets it after loading.
    Reset();
    m_effects.FromText(text);
    // No text is refused, so EditItemProperties never beeps for this kind.
    return TRUE;
}

void CTitleHighlightStyle::GetDescription(CString& text)
{
    text = m_effects.Describe();
}

BOOL CTitleHighlightStyle::EditProperties(CWnd* parent, const char* caption, BOOL, CObject* context, DWORD_PTR)
{
    CTitleHighlightStyleDlg dialog(context, parent);
    // The dialog gets its own copy of picture and effects, so Cancel leaves this item as it was.
    dialog.m_style.m_nPicture = m_nPicture;
    dialog.m_style.m_effects = m_effects;
    if (caption && *caption)
        dialog.SetDialogCaption(caption);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    m_nPicture = dialog.m_style.m_nPicture;
    m_effects = dialog.m_style.m_effects;
    return TRUE;
}

// ---- The dialog -------------------------------------------------------------------------

CTitleHighlightStyleDlg::CTitleHighlightStyleDlg(CObject* document, CWnd* parent)
    : CDocItemDlg(document, IDD_TITLE_HIGHLIGHT_STYLE, parent)
{
    // The ids must be in place before the dialog opens, because the data exchange finds the
    // controls through them.
    m_controls.m_boldId = IDC_HIGHLIGHT_BOLD;
    m_controls.m_italicId = IDC_HIGHLIGHT_ITALIC;
    m_controls.m_underlineId = IDC_HIGHLIGHT_UNDERLINE;
    m_controls.m_smallCapsId = IDC_HIGHLIGHT_SMALLCAPS;
    m_controls.m_allCapsId = IDC_HIGHLIGHT_ALLCAPS;
    m_controls.m_biggerId = IDC_HIGHLIGHT_BIGGER;
    m_controls.m_colourId = IDC_HIGHLIGHT_COLOUR;
}

void CTitleHighlightStyleDlg::DoDataExchange(CDataExchange* pDX)
{
    CDocItemDlg::DoDataExchange(pDX);
    // One call serves both directions: effects to controls when the dialog opens, controls to
    // effects when it is accepted.
    DDX_TextEffects(pDX, m_controls, m_style.m_effects);
}

// ---- The list ---------------------------------------------------------------------------

CTitleHighlightStyleList::CTitleHighlightStyleList() : CDocItemList(103)
{
    m_strKindName = TitleHighlightKindName();
    m_strPluralName = TitleHighlightPluralName();
    m_strListDescription = TitleHighlightDescription();
    m_callbacks = TitleHighlightSteps::Table();
}

void CTitleHighlightStyleList::FillDefaults(CObject*)
{
    for (const BuiltInStyle& style : kBuiltIn) {
        const CString name = style.name ? CString(style.name) : TitleHighlightNoneName();
        // Every settings string loads, so only a missing entry takes its built-in form.
        CString stored;
        // Each built-in style is checked by itself, so a missing one is put back even in a list
        // that holds other items, while a "Default" changed by the user keeps its settings.
        if (Lookup(name, stored))
            continue;
        SetAt(name, style.settings, kTitleHighlightPicture);
    }
}

void CTitleHighlightStyleList::GetFixedItemNames(CStringArray& names) const
{
    // Empties the caller's array first, so names collected in it before the call are lost.
    names.RemoveAll();
    names.Add(TitleHighlightNoneName());
    names.Add("Bold");
    names.Add("Blue");
    names.Add("Indigo");
}

void CTitleHighlightStyleList::GetReadOnlyItemNames(CStringArray& names) const
{
    GetFixedItemNames(names);
    // Has to follow GetFixedItemNames, which empties the array. "Default" is protected in the
    // organiser but is not a fixed name, so EditItemProperties still lets its effects be changed.
    names.Add("Default");
}

CListEditorDlg* CTitleHighlightStyleList::CreateEditorDialog(CWnd* parent, CObject* context)
{
    auto* dialog = new CDocListEditorDlg(context, kListEditorTemplate, parent, 0);
    dialog->TakeKind(*this, RUNTIME_CLASS(CTitleHighlightStyle), "Style");
    return dialog;
}

// ---- Applying a style -------------------------------------------------------------------

CString GetTitleHighlightMarkup(const CNamedStringMap& settings, const char* name)
{
    CTitleHighlightStyle style;
    // The settings string is parsed anew on each call, so a change in the map shows at once.
    return FindStyle(settings, name, style) ? style.m_effects.ToMarkup() : CString();
}

CString GetTitleHighlightHtmlColour(const CNamedStringMap& settings, const char* name)
{
    CTitleHighlightStyle style;
    return FindStyle(settings, name, style) ? style.m_effects.ColourToHtmlHex() : CString();
}

CString GetTitleHighlightHtmlTags(const CNamedStringMap& settings, const char* name, BOOL opening)
{
    CTitleHighlightStyle style;
    // Opening and closing tags come from separate lookups, so they match only if both calls get
    // the same name and the style has not changed in between.
    return FindStyle(settings, name, style) ? style.m_effects.ToHtmlTags(opening) : CString();
}

COLORREF GetTitleHighlightColour(const CNamedStringMap& settings, const char* name)
{
    CTitleHighlightStyle style;
    // COLOUR_DEFAULT is the answer for an empty or unknown name.
    return FindStyle(settings, name, style) ? style.m_effects.colour : COLOUR_DEFAULT;
}
