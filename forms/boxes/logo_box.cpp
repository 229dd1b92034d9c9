/*
 * Turns a choice of logo into the texts of nine areas and lets the text area box measure, prepare
 * and draw them. The settings hold only the choice, the picture name and the custom areas;
 * BuildTextAreas derives the shown areas anew for each measuring and preparing, so nothing derived
 * has to be kept in step. Saving nests the logo settings string in the list of the box, next to
 * the common properties.
 */
#include "forms/boxes/logo_box.h"

#include "core/files/paths.h"
#include "core/text/compact_list.h"
#include "forms/model/global_merge_fields.h"
#include "pictures/picture_object.h"
#include "platform/files/output_path.h"
#include "ui/preferences/preferences.h"
#include "values/terms_service.h"
#include "values/text/text_functions.h"

namespace {

constexpr char kLogoStyleName[] = "Logo";

// Any value other than custom or other picture is written as "d", so the string always carries a
// letter the reader accepts.
const char* KindLetter(int kind)
{
    return kind == LogoCustom ? "t" : kind == LogoOtherPicture ? "o" : "d";
}

} // namespace

// ---- Settings -------------------------------------------------------------------------

CLogoSettings& CLogoSettings::operator=(const CLogoSettings& other)
{
    if (&other != this) {
        m_customAreas.Copy(other.m_customAreas);
        m_strPictureFile = other.m_strPictureFile;
        m_nKind = other.m_nKind;
    }
    return *this;
}

void CLogoSettings::Reset()
{
    m_customAreas.Reset();
    // Only the centre gets the style "Logo"; the other eight areas keep the default style.
    m_customAreas.m_strStyleNames[0] = kLogoStyleName;
    m_customAreas.m_strTexts[0] = ExpandedTerms("Sample custom logo");
    m_strPictureFile.Empty();
    m_nKind = LogoDefault;
}

BOOL CLogoSettings::IsEqual(const CLogoSettings& other) const
{
    return m_customAreas.IsEqual(other.m_customAreas) && m_strPictureFile == other.m_strPictureFile &&
        m_nKind == other.m_nKind;
}

CString CLogoSettings::GetSettingsString() const
{
    CStringArray list;
    list.Add("a");
    list.Add("i");
    list.Add(KindLetter(m_nKind));
    list.Add(m_strPictureFile);
    list.Add(m_customAreas.GetSettingsString());
    return EncodeStringList(list);
}

BOOL CLogoSettings::SetFromSettingsString(const char* text)
{
    Reset();
    CStringArray list;
    if (!DecodeStringList(text ? text : "", list, 6) || list.GetSize() == 0 || list[0] != "a" || list.GetSize() != 5)
        return FALSE;
    // The letter "a" is read as the default logo too; saving writes it back as "d".
    const CString& letter = list[2];
    if (letter == "t")
        m_nKind = LogoCustom;
    else if (letter == "o")
        m_nKind = LogoOtherPicture;
    else if (letter == "d" || letter == "a")
        m_nKind = LogoDefault;
    else
        return FALSE;
    m_strPictureFile = list[3];
    return m_customAreas.SetFromSettingsString(list[4]);
}

void CLogoSettings::BuildTextAreas(CBoxTextAreas& areas, BOOL forPaper) const
{
    areas.Reset();
    if (m_nKind == LogoCustom) {
        areas.Copy(m_customAreas);
        return;
    }
    // SetAreaText skips the term expansion of SetArea, which could alter a file name with "~" in
    // it. Without a name all areas stay empty.
    if (m_nKind == LogoOtherPicture) {
        // The file name goes inside a picture code of a template: every character the
        // code, the text functions or the field references would read ("}", "|", ",", "[",
        // "<" ...) is protected so that the name arrives whole.
        if (!m_strPictureFile.IsEmpty())
            areas.SetAreaText(0, "{p" + ProtectMarkupText(m_strPictureFile) + "}");
        return;
    }
    // With both flags set, the picture goes to the North-East and the text to the South-West; with
    // one of them, "$Logo" alone fills the centre.
    if (DefaultLogoIsText && DefaultLogoIsPath) {
        areas.SetArea(5, kLogoStyleName, "{p<$LogoPath>}");
        areas.SetArea(8, kLogoStyleName, "<$LogoText>");
    } else if (DefaultLogoIsText || DefaultLogoIsPath) {
        areas.SetArea(0, kLogoStyleName, "<$Logo>");
    } else if (!forPaper) {
        // A guide for the user on screen; a printed form leaves the box empty.
        areas.SetArea(0, kLogoStyleName, kLogoNotSetText);
    }
}

void CLogoSettings::CutTextAt(const CStringArray& texts)
{
    for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
        if (texts[i].IsEmpty())
            continue;
        // The order of the texts decides, not the place in the name. With "Graphics",
        // "C:\Data\Graphics\tree.jpg" is cut to "Graphics\tree.jpg" before the extension is
        // replaced; a name with no match is left alone.
        const int at = m_strPictureFile.Find(texts[i]);
        if (at < 0)
            continue;
        m_strPictureFile = m_strPictureFile.Mid(at);
        ReplaceExtensionWithOwnGraphics(m_strPictureFile);
        return;
    }
}

// ---- The box --------------------------------------------------------------------------

void CLogoBox::SetDefaults()
{
    m_settings.Reset();
    m_props.m_strName = kLogoBoxName;
}

CConfigItemBase* CLogoBox::Clone() const
{
    // The caller owns the new box. Its constructor sets defaults first, and the assignments then
    // replace them.
    auto* copy = new CLogoBox;
    copy->CopyLayoutResults(*this);
    copy->m_destRect = m_destRect;
    copy->m_slots.CopyFrom(m_slots);
    copy->m_settings = m_settings;
    return copy;
}

BOOL CLogoBox::IsEqual(const CConfigItemBase* other) const
{
    auto* box = dynamic_cast<const CLogoBox*>(other);
    return box && IsEqualBase(*box) && m_settings.IsEqual(box->m_settings);
}

void CLogoBox::Reset()
{
    // The base goes first, so that the defaults of a logo box, its name included, are set last.
    CTextAreaBox::Reset();
    SetDefaults();
}

CString CLogoBox::GetSettingsString() const
{
    CStringArray list;
    list.Add("a");
    list.Add(CFormBox::GetSettingsString());
    list.Add(m_settings.GetSettingsString());
    return EncodeStringList(list);
}

BOOL CLogoBox::SetFromSettingsString(const char* text)
{
    CStringArray list;
    // The list is checked before the box is changed. If the logo settings fail later, the common
    // properties read before them stay.
    if (!DecodeStringList(text ? text : "", list, 4) || list.GetSize() == 0 || list[0] != "a" || list.GetSize() != 3)
        return FALSE;
    if (!CFormBox::SetFromSettingsString(list[1]))
        return FALSE;
    return m_settings.SetFromSettingsString(list[2]);
}

BOOL CLogoBox::MeasureContent(CSize& size, CRecordRegister* reg, CDocumentForm*, CDC* dc, CSize limit,
                              int spaceLeftOnPage, int largestUsableHeight)
{
    // Built with the same m_bForPaper as in PrepareContent, so that the measured texts match the
    // prepared ones.
    CBoxTextAreas areas;
    m_settings.BuildTextAreas(areas, m_bForPaper);
    size = MeasureTexts(reg, dc, limit.cx, limit.cy, spaceLeftOnPage, largestUsableHeight, areas, 0, FALSE);
    return TRUE;
}

void CLogoBox::PrepareContent(CRecordRegister* reg, DWORD record)
{
    CBoxTextAreas areas;
    m_settings.BuildTextAreas(areas, m_bForPaper);
    PrepareTexts(reg, record, areas);
}

void RegisterLogoBoxKind()
{
    // The letter must match GetTypeLetter. The cast makes the lambda return CFormBox*, not
    // CLogoBox*.
    RegisterFormBoxKind('l', [] { return static_cast<CFormBox*>(new CLogoBox); });
}

void CLogoBox::DrawContent(CDC* dc, int offsetX, int offsetY, const CRect& content, const CRect& visible, int flags,
                           const BoxDrawExtras& extras)
{
    // Default and custom logos, and drawing without kBoxDrawOutput, go straight to the base class.
    if ((flags & kBoxDrawOutput) && m_settings.m_nKind == LogoOtherPicture) {
        const CString path = ResolvePathInSearchList(m_settings.m_strPictureFile, GetPictureSearchFolders());
        if (path.IsEmpty() || !VlIsRegularFileToRead(path))
            return;
    }
    CTextAreaBox::DrawContent(dc, offsetX, offsetY, content, visible, flags, extras);
}
