/*
 * Builds, copies and adjusts the part of a pedigree style that HTML output adds to the shared base
 * style. Construction runs the base first, then either sets the defaults or copies the other
 * style's HTML fields. The generation count lives in the base and steers the rest: the default
 * column widths and the variant's details are both chosen for it, so callers set it before asking
 * for either.
 */
#include "pedigree_reports/html_pedigree/html_pedigree_style.h"

#include "pedigree_reports/options/subject_codes.h"

namespace {

// Per cent of the ancestors table's width, by the number of generations, parents first.
constexpr int kShares[6][6] = {
    {100, 0, 0, 0, 0, 0},     {40, 60, 0, 0, 0, 0},     {20, 30, 50, 0, 0, 0},
    {21, 22, 25, 32, 0, 0},   {15, 15, 20, 25, 25, 0},  {13, 15, 17, 17, 18, 20},
};

} // namespace

CHtmlPedigreeStyle::CHtmlPedigreeStyle()
{
    SetHtmlDefaults();
}

CHtmlPedigreeStyle::CHtmlPedigreeStyle(const CHtmlPedigreeStyle& other) : CPedigreeStyle(other)
{
    CopyHtmlFrom(other);
}

CHtmlPedigreeStyle& CHtmlPedigreeStyle::operator=(const CHtmlPedigreeStyle& other)
{
    CPedigreeStyle::operator=(other);
    CopyHtmlFrom(other);
    return *this;
}

void CHtmlPedigreeStyle::SetHtmlDefaults()
{
    // The count comes first because SetDefaultShares, at the end, reads it to pick its row of
    // widths.
    m_nGenerationCount = 3;
    m_ancestorBackground = RGB(255, 255, 224);
    m_generationLabelBackground = RGB(255, 215, 0);
    m_generationLabelTextColour = RGB(0, 0, 139);
    m_strUrlPrefix.Empty();
    m_bUseUrlPrefix = 0;
    m_titleBackground = RGB(192, 192, 192);
    m_titleTextColour = RGB(0, 0, 139);
    m_strTitleFontFace = "Verdana";
    m_nTitleFontSize = 5;
    m_bTitleBold = 1;
    m_bTitleItalic = 0;
    m_headingDetails.Clear();
    m_mainBackground = RGB(255, 255, 224);
    // Taken from the title's text colour set above, as the ancestors' text colour is below, so the
    // title's assignment has to stay before both.
    m_mainTextColour = m_titleTextColour;
    m_strMainFontFace = "Verdana";
    m_nMainFontSize = 4;
    m_bMainBold = 0;
    m_bMainItalic = 0;
    m_bShowPicture = 0;
    m_nPictureFieldId = 21;
    m_nPictureWidth = 200;
    m_nPictureHeight = 160;
    m_ancestorTextColour = m_titleTextColour;
    m_strAncestorFontFace = "Verdana";
    m_nAncestorFontSize = 5;
    m_bAncestorBold = 0;
    m_bAncestorItalic = 0;
    m_bReduceAncestorFontSize = 1;
    m_nAncestorPictureWidth = 100;
    m_nAncestorPictureHeight = 80;
    m_bTitleHighlighting = 1;
    SetDefaultShares();
}

void CHtmlPedigreeStyle::SetDefaultShares()
{
    // The row is count - 1 and the column is the generation: a count of 3 reads row 2 and gives
    // parents 20, grandparents 30 and great-grandparents 50. Each row adds up to 100. Shares
    // beyond the count keep their old values.
    const int count = m_nGenerationCount;
    if (count < kMinGenerations || count > kMaxGenerations)
        return;
    for (int g = 0; g < count; ++g) {
        DecimalValue share(5);
        share.whole = static_cast<DWORD>(kShares[count - 1][g]);
        m_shares[static_cast<std::size_t>(g)] = share;
    }
}

// Covers this class's own fields only; the count, shares and label colours belong to the base and
// are copied by its constructor or assignment. A field added to the class must be added here too,
// or copies of the style will lose its value without any error.
void CHtmlPedigreeStyle::CopyHtmlFrom(const CHtmlPedigreeStyle& other)
{
    if (&other == this)
        return;
    m_strUrlPrefix = other.m_strUrlPrefix;
    m_bUseUrlPrefix = other.m_bUseUrlPrefix;
    m_titleBackground = other.m_titleBackground;
    m_titleTextColour = other.m_titleTextColour;
    m_strTitleFontFace = other.m_strTitleFontFace;
    m_nTitleFontSize = other.m_nTitleFontSize;
    m_bTitleBold = other.m_bTitleBold;
    m_bTitleItalic = other.m_bTitleItalic;
    m_headingDetails.CopyFrom(other.m_headingDetails);
    m_mainBackground = other.m_mainBackground;
    m_mainTextColour = other.m_mainTextColour;
    m_strMainFontFace = other.m_strMainFontFace;
    m_nMainFontSize = other.m_nMainFontSize;
    m_bMainBold = other.m_bMainBold;
    m_bMainItalic = other.m_bMainItalic;
    m_bShowPicture = other.m_bShowPicture;
    m_nPictureFieldId = other.m_nPictureFieldId;
    m_nPictureWidth = other.m_nPictureWidth;
    m_nPictureHeight = other.m_nPictureHeight;
    m_ancestorTextColour = other.m_ancestorTextColour;
    m_strAncestorFontFace = other.m_strAncestorFontFace;
    m_nAncestorFontSize = other.m_nAncestorFontSize;
    m_bAncestorBold = other.m_bAncestorBold;
    m_bAncestorItalic = other.m_bAncestorItalic;
    m_bReduceAncestorFontSize = other.m_bReduceAncestorFontSize;
    m_nAncestorPictureWidth = other.m_nAncestorPictureWidth;
    m_nAncestorPictureHeight = other.m_nAncestorPictureHeight;
    m_bTitleHighlighting = other.m_bTitleHighlighting;
}

void CHtmlPedigreeStyle::ApplyVariant(int variant, int formSubjectCode)
{
    // Uses the count already in the style, so a new count must be stored before this call.
    ApplyDefaultDetails(variant);
    SetDefaultSubjectStyle(formSubjectCode, variant, m_headingDetails);
}

CString CHtmlPedigreeStyle::GetPictureFieldName() const
{
    // Id 89 is at index 1 and so gives "PictureFileName2".
    for (int i = 0; i < 4; ++i)
        if (kPictureFieldIds[i] == m_nPictureFieldId) {
            CString name;
            name.Format("PictureFileName%d", i + 1);
            return name;
        }
    return "PictureFileName1";
}
