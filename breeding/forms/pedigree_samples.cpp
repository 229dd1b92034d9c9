// The pedigree samples of matings and trial matings: a landscape page with a logo, the
// parents' details and their ancestors, decorated in one of three ways (an ornate page
// border with corner pieces and a decorative picture of the word "Pedigree", a tiled text
// watermark, a picture watermark behind framed boxes). Each page carries a note telling
// the user how the effect was achieved and how to change it.
//
// The pictures are named as the program's picture folders hold them; a picture that is
// missing leaves its place empty and the rest of the form prints as it is.
#include "breeding/forms/mating_form_templates.h"

#include "forms/boxes/logo_box.h"
#include "forms/boxes/text_box.h"
#include "forms/model/document_form.h"
#include "pedigree_reports/ancestors_table/ancestors_table_box.h"
#include "pedigree_reports/details/details_box.h"
#include "pedigree_reports/options/sample_form_building.h"
#include "pedigree_reports/options/subject_codes.h"

#include <initializer_list>

namespace {

using namespace samplebuild;

// The high byte is set, which RGB() leaves at zero, so this value differs from every colour RGB()
// can make.
constexpr COLORREF kDefaultColour = 0xFF000000;
constexpr COLORREF kBlueGrey = RGB(0x7b, 0x7b, 0xc0);
constexpr COLORREF kPink = RGB(0xff, 0xc0, 0xcb);
constexpr COLORREF kSteelBlue = RGB(0x7d, 0x9e, 0xc0);

constexpr char kSignatureText[] = "I certify that this pedigree is correct to the best of my knowledge. "
                                  "Signed...................................... Date..................";

// The notes send the user to particular pages and boxes, so they hold only while the builder uses
// the same means: here the page border for the ornament and the Logo box for the decorative word.
// Change a note together with its builder.
constexpr char kCopperplateNote[] =
    "This is an example of a ~litter~ pedigree form that has been ~customised~ to include an ornate border and a "
    "special, decorative, form of the word 'Pedigree'.\r\n\r\n"
    "The border is the page border of the form: select Form Properties from the Form menu and look at its Page "
    "Border page to change its lines or its corner pieces. The word 'Pedigree' is a picture shown by the Logo box: "
    "in Design Mode, double-click the box and choose another picture on its Logo page, or the default logo of your "
    "Preferences.";
constexpr char kTextWatermarkNote[] =
    "This is an example of a ~litter~ pedigree form that has been ~customised~ to print the word 'Pedigree' over "
    "and over, faintly, behind the whole page.\r\n\r\n"
    "The word is a watermark picture repeated across the page: select Form Properties from the Form menu and look "
    "at its Watermark page to choose another picture, its size, its transparency, or to stop it repeating.";
constexpr char kWatermarkNote[] =
    "This is an example of a ~litter~ pedigree form with a picture printed faintly behind its boxes, and a plain "
    "frame around the page and around each box.\r\n\r\n"
    "The picture is the watermark of the form and the outer frame its page border: select Form Properties from the "
    "Form menu and look at its Watermark and Page Border pages to change them. In Design Mode, double-click a box "
    "to change its own frame on its Border page.";
constexpr char kTrialTextWatermarkNote[] =
    "This is an example of a trial mating pedigree form that has been ~customised~ to print the words 'Trial "
    "Pedigree' over and over, faintly, behind the whole page, with a three-line frame around the details.\r\n\r\n"
    "The words are a watermark picture repeated across the page: select Form Properties from the Form menu and look "
    "at its Watermark page to change it. In Design Mode, double-click the Details box to change its frame.";
constexpr char kTrialCopperplateNote[] =
    "This is an example of a trial mating pedigree form that has been ~customised~ to include an ornate border and "
    "a special, decorative, form of the words 'Trial Pedigree'.\r\n\r\n"
    "The border is the page border of the form: select Form Properties from the Form menu and look at its Page "
    "Border page to change it. The words are a picture shown by the Logo box: in Design Mode, double-click the box "
    "and choose another picture on its Logo page.";
constexpr char kTrialWatermarkNote[] =
    "This is an example of a trial mating pedigree form with a picture printed faintly behind its boxes, and "
    "pictures at the sides of the details.\r\n\r\n"
    "The picture is the watermark of the form: select Form Properties from the Form menu and look at its Watermark "
    "page to change it. In Design Mode, double-click the Details box and look at its Border page to change the "
    "pictures at its sides.";

// From the right margin, its top level with the reference box's and as high as it.
void PlaceBesides(CFormBox& box, double width, int referenceId)
{
    // The box hangs on the right margin, not on the reference box, so the gap between the two is
    // whatever their widths leave: a logo of 28 and details of 71 leave 1 of 100. Changing one
    // width means changing the other.
    box.m_props.m_horizontal.Set(FromEndMargin, Length(0), 0);
    box.m_props.m_vertical.Set(AlignStarts, Length(0), referenceId);
    box.m_props.m_width = PageShare(width);
    box.m_props.m_height = BoxShare(100, referenceId);
}

// Serves boxes and the page border alike, as both hold a CFrameStyle, and gives them the same two
// measures so that only the colour varies between samples.
void SetPlainFrame(CFrameStyle& frame, COLORREF colour)
{
    frame.SetPlainFrame(Inches(0.005), Inches(0.02), colour);
}

// Has to be the first step of a builder: it resets the form, and the border, watermark and boxes
// are set on what is left. The reset also lets a caller pass a form that was used before.
void StartPage(CDocumentForm& form, const char* sampleName, const char* note)
{
    form.ResetForm();
    form.m_pageSettings.m_strPrinterConfig = "Default-Landscape";
    form.m_pageSettings.m_strNote = note;
    // The key is a name of its own, not the template's name in the table:
    // "Mating_CopperplatePedigree" belongs to "Pedigree - Custom - 4 G Copperplate".
    form.m_pageSettings.m_strNoteKey = sampleName;
}

CLogoBox* MakeLogo(const char* pictureFile)
{
    auto* logo = new CLogoBox;
    // With null the box keeps the settings it was constructed with. A file name is stored together
    // with the kind LogoOtherPicture, so the two always change as a pair.
    if (pictureFile) {
        logo->m_settings.m_nKind = LogoOtherPicture;
        logo->m_settings.m_strPictureFile = pictureFile;
    }
    return logo;
}

// A details box of the pair: its default details for the subject, or the samples' own
// heading and details texts in the given styles.
CDetailsBox* MakeDetails(bool forTrial, const char* headingStyle, const char* detailsStyle)
{
    auto* details =
        new CDetailsBox(forTrial ? FORM_SUBJECT_TRIAL_MATING_PEDIGREE : FORM_SUBJECT_LITTER_PEDIGREE);
    // The defaults come first, so that the custom texts below are laid over them.
    details->SetDefaults();
    // Only the heading style is tested, so callers pass both styles or neither. The two
    // Copperplate samples pass both and get the custom texts; the other four pass null and keep
    // the default details.
    if (headingStyle) {
        details->m_textSettings.m_bUseCustomText = 1;
        details->m_textSettings.m_customText.SetArea(1, headingStyle, BreedingPedigreeHeading(forTrial));
        details->m_textSettings.m_customText.SetArea(8, detailsStyle, BreedingPedigreeDetails(forTrial));
    }
    return details;
}

// The number of shares is also the number of generations: {21, 22, 25, 32} gives four columns and
// {15, 15, 20, 25, 25} gives five. Both lists add up to 100, which a changed list should keep to.
CAncestorsTableBox* MakeAncestors(int gridKind, std::initializer_list<int> shares)
{
    auto* table = new CAncestorsTableBox;
    CAncestorsTableStyle& style = table->m_style;
    style.m_gridKind = gridKind;
    style.m_nGenerationCount = int(shares.size());
    // Comes after the generation count and before the loop, which then replaces the width of each
    // generation in the list with its share.
    style.SetDefaultWidths();
    int g = 0;
    for (int share : shares)
        style.m_shares[std::size_t(g++)] = Amount(share, 5);
    // Every cell reads its ancestor through the pair's own father and mother.
    table->m_fatherOwnPrefix = "Father";
    table->m_motherOwnPrefix = "Mother";
    return table;
}

CTextBox* MakeSignature()
{
    auto* signature = new CTextBox("Signature");
    signature->m_text.Set("Pedigree - Signature", kSignatureText);
    return signature;
}

// The builders share one pattern. A box is set up and placed completely before AddBox, and the id
// AddBox returns is what later boxes are placed by, so a reference box has to be added before the
// boxes that hang on it. Here the details and the ancestors hang on the logo, and the signature on
// the ancestors.
void BuildCopperplate(CDocumentForm& form)
{
    StartPage(form, "Mating_CopperplatePedigree", kCopperplateNote);
    SetCopperplateBorder(form.m_pageSettings.m_border);

    CLogoBox* logo = MakeLogo("DecorativeText\\Pedigree\\Fancy-01.qgf");
    PlaceAtMargins(*logo, 28, 25);
    const int logoId = form.AddBox(logo);

    CDetailsBox* details = MakeDetails(false, "Litter Pedigree - Heading", "Litter Pedigree - Details");
    PlaceBesides(*details, 71, logoId);
    form.AddBox(details);

    CAncestorsTableBox* ancestors = MakeAncestors(kGridTable, {21, 22, 25, 32});
    ancestors->m_style.m_bGenderCoded = 1;
    ancestors->m_style.m_femaleBackground = kPink;
    ancestors->m_style.m_maleBackground = kSteelBlue;
    ancestors->m_style.m_lineThickness = Inches(0.005);
    // Calls the frame's own method because this frame takes other measures than the helper above
    // gives.
    ancestors->m_props.m_frame.SetPlainFrame(Inches(0.01), Inches(0), kDefaultColour);
    // The vertical figures fill the page: logo 25, gap 1, ancestors 67, gap 3 and signature 4 make
    // 100. Samples without a signature give the ancestors 74 instead, which is 67 + 3 + 4.
    PlaceBelow(*ancestors, 1, logoId, 100, 67);
    const int ancestorsId = form.AddBox(ancestors);

    CTextBox* signature = MakeSignature();
    PlaceBelow(*signature, 3, ancestorsId, 100, 4);
    form.AddBox(signature);
}

void BuildTextWatermark(CDocumentForm& form)
{
    StartPage(form, "Mating_TextTiledWatermark", kTextWatermarkNote);
    SetWatermark(form.m_pageSettings, "DecorativeText\\Pedigree\\Italic-01.qgf", true, 25, 95);

    CLogoBox* logo = MakeLogo(nullptr);
    PlaceAtMargins(*logo, 28, 25);
    const int logoId = form.AddBox(logo);

    CDetailsBox* details = MakeDetails(false, nullptr, nullptr);
    SetPlainFrame(details->m_props.m_frame, kBlueGrey);
    PlaceBesides(*details, 71, logoId);
    form.AddBox(details);

    CAncestorsTableBox* ancestors = MakeAncestors(kGridVariableTable, {21, 22, 25, 32});
    ancestors->m_style.m_lineColour = kBlueGrey;
    PlaceBelow(*ancestors, 1, logoId, 100, 74);
    form.AddBox(ancestors);
}

void BuildWatermark(CDocumentForm& form)
{
    StartPage(form, "Form_Watermark", kWatermarkNote);
    SetWatermark(form.m_pageSettings, "SamplePictures\\SampleWatermark2.qgf", false, 100, 90);
    SetPlainFrame(form.m_pageSettings.m_border, kBlueGrey);

    // This sample has no logo, so the details take the full width and are the box that the
    // ancestors are placed under.
    CDetailsBox* details = MakeDetails(false, nullptr, nullptr);
    SetPlainFrame(details->m_props.m_frame, kBlueGrey);
    PlaceAtMargins(*details, 100, 25);
    const int detailsId = form.AddBox(details);

    CAncestorsTableBox* ancestors = MakeAncestors(kGridBracketed, {21, 22, 25, 32});
    PlaceBelow(*ancestors, 1, detailsId, 100, 67);
    const int ancestorsId = form.AddBox(ancestors);

    CTextBox* signature = MakeSignature();
    SetPlainFrame(signature->m_props.m_frame, kBlueGrey);
    PlaceBelow(*signature, 3, ancestorsId, 100, 4);
    form.AddBox(signature);
}

void BuildTrialTextWatermark(CDocumentForm& form)
{
    StartPage(form, "TrialMating_TextWatermarkPedigree", kTrialTextWatermarkNote);
    SetWatermark(form.m_pageSettings, "DecorativeText\\TrialPedigree\\TwoLine\\Italic-01.qgf", true, 40, 95);

    CLogoBox* logo = MakeLogo(nullptr);
    PlaceAtMargins(*logo, 28, 25);
    const int logoId = form.AddBox(logo);

    CDetailsBox* details = MakeDetails(true, nullptr, nullptr);
    CFrameStyle& frame = details->m_props.m_frame;
    // The plain frame is the base; the loop below then gives line entries 0 to 2 their own width
    // and colour, light grey on both sides of a darker grey, which makes the three-line frame the
    // note speaks of.
    SetPlainFrame(frame, RGB(0xc0, 0xc0, 0xc0));
    const COLORREF lines[] = {RGB(0xc0, 0xc0, 0xc0), RGB(0x7f, 0x7f, 0x7f), RGB(0xc0, 0xc0, 0xc0)};
    for (int i = 0; i < 3; ++i) {
        frame.m_lines[i].width = Inches(0.01);
        frame.m_lines[i].colour = lines[i];
    }
    PlaceBesides(*details, 71, logoId);
    form.AddBox(details);

    CAncestorsTableBox* ancestors = MakeAncestors(kGridBracketed, {21, 22, 25, 32});
    PlaceBelow(*ancestors, 1, logoId, 100, 74);
    form.AddBox(ancestors);
}

void BuildTrialCopperplate(CDocumentForm& form)
{
    StartPage(form, "TrialMating_CopperplatePedigree", kTrialCopperplateNote);
    SetCopperplateBorder(form.m_pageSettings.m_border);

    CLogoBox* logo = MakeLogo("DecorativeText\\TrialPedigree\\TwoLine\\Fancy-01.qgf");
    // The logo is 38 wide here instead of 28, so the details shrink from 71 to 61 and the gap
    // stays 1.
    PlaceAtMargins(*logo, 38, 25);
    const int logoId = form.AddBox(logo);

    CDetailsBox* details = MakeDetails(true, "Trial Mating - Heading", "Trial Mating - Details");
    PlaceBesides(*details, 61, logoId);
    form.AddBox(details);

    CAncestorsTableBox* ancestors = MakeAncestors(kGridTable, {15, 15, 20, 25, 25});
    PlaceBelow(*ancestors, 1, logoId, 100, 74);
    form.AddBox(ancestors);
}

void BuildTrialWatermark(CDocumentForm& form)
{
    StartPage(form, "TrialMating_PedigreeWithWatermark", kTrialWatermarkNote);
    SetWatermark(form.m_pageSettings, "SamplePictures\\SampleWatermark2.qgf", false, 100, 90);

    CLogoBox* logo = MakeLogo(nullptr);
    PlaceAtMargins(*logo, 28, 25);
    const int logoId = form.AddBox(logo);

    // The pictures stand at the details' left and right sides, one in each corner of a
    // side, with no line between them.
    CDetailsBox* details = MakeDetails(true, nullptr, nullptr);
    CFrameStyle& frame = details->m_props.m_frame;
    // Clears whatever frame the details box came with, so that just the left and right sides are
    // switched on.
    frame.Reset();
    frame.m_bLeft = frame.m_bRight = TRUE;
    // Even corners take the left picture and odd ones the right, so the list must follow the order
    // of m_corners. With a larger kCorners the entries not listed here would be null.
    const char* const pictures[CFrameStyle::kCorners] = {"Std-DogSilhouette1Left", "Std-DogSilhouette1Right",
                                                        "Std-DogSilhouette1Left", "Std-DogSilhouette1Right"};
    for (int c = 0; c < CFrameStyle::kCorners; ++c) {
        frame.m_corners[c].styleName = pictures[c];
        frame.m_corners[c].size = Inches(0.4);
    }
    PlaceBesides(*details, 71, logoId);
    form.AddBox(details);

    CAncestorsTableBox* ancestors = MakeAncestors(kGridVariableTable, {15, 15, 20, 25, 25});
    ancestors->m_style.m_lineThickness = Inches(0.02);
    ancestors->m_style.m_lineColour = kBlueGrey;
    PlaceBelow(*ancestors, 1, logoId, 100, 74);
    form.AddBox(ancestors);
}

// The details of one parent: the label, then the items whose value is set, each as its
// label, a colon and the value, joined with commas.
CString ParentDetailsLine(const char* label, const char* parent, bool forTrial)
{
    // field is the part of a field name after the parent's prefix: "Var" becomes FatherVar or
    // MotherVar.
    struct Item {
        const char* label;
        const char* field;
    };
    static const Item kMatingItems[] = {
        {"Breed", "Breed"}, {"Variety", "Var"}, {"Legs", "Legs"}, {"GC#", "GCNumber"}, {"D.o.B", "DateOfBirth"}};
    static const Item kTrialItems[] = {{"Variety", "Var"}, {"Points", "Points"}, {"Legs", "Legs"}, {"GC#", "GCNumber"}};
    CString items;
    // For "Breed" and Father this appends "[e,Breed: %,[m<FatherBreed>]]" and a line break. The
    // value stands in for the %, and the whole item, label included, drops out when the value is
    // empty. The line break keeps the items apart for the [j...] that encloses them at the end.
    auto add = [&items, parent](const char* itemLabel, const char* field) {
        items += CString("[e,") + itemLabel + ": %,[m<" + parent + field + ">]]\r\n";
    };
    if (forTrial) {
        for (const Item& item : kTrialItems)
            add(item.label, item.field);
        // One item when the breeder is also the owner, else one each.
        const CString breeder = CString("[m<") + parent + "BreederFullName>]";
        // The [s...] below compares the breeder's name with the owner's. When they are equal it
        // gives the single "Breeder/Owner" item, otherwise a "Breeder" and an "Owner" item with a
        // line break between them, so that these two are joined like the other items.
        const CString owner = CString("[m<") + parent + "OwnerFullName>]";
        items += "[s" + breeder + "," + owner + ",[e,Breeder/Owner: %," + breeder + "],[e,Breeder: %," + breeder +
            "]\r\n[e,Owner: %," + owner + "]]";
    } else {
        for (const Item& item : kMatingItems)
            add(item.label, item.field);
    }
    return CString("{b+}") + label + ":{b-} [j" + items + "]";
}

// Puts the titled name in its highlight style inside a heading of the given percentage, for Father
// and 30 starting with "{h+30%}{k+}<FatherTitleHighlightStyle><FatherFullTitledName>{k-}". The
// additional titles follow in an [e...] that also holds the space before them and their style, so
// a parent without such titles leaves no stray space.
CString ParentHeading(const char* parent, const char* percent)
{
    const CString p(parent);
    return CString("{h+") + percent + "%}{k+}<" + p + "TitleHighlightStyle><" + p + "FullTitledName>{k-}[e, {k+}<" + p +
        "AdditionalTitlesHighlightStyle>%{k-},[m[j<" + p + "AdditionalTitles>]]]{h-}";
}

} // namespace

CString BreedingPedigreeHeading(BOOL forTrial)
{
    const char* percent = forTrial ? "20" : "30";
    return ParentHeading("Father", percent) + "\r\nx\r\n" + ParentHeading("Mother", percent);
}

CString BreedingPedigreeDetails(BOOL forTrial)
{
    // BOOL is an integer type, so any nonzero value counts as a trial mating.
    const bool trial = forTrial != FALSE;
    return ParentDetailsLine("Sire", "Father", trial) + "\r\n" + ParentDetailsLine("Dam", "Mother", trial);
}

// The numbers are those in the sample column of the template rows, so renumber both together. For
// any other number the form is left untouched, not even reset.
BOOL BuildBreedingPedigreeSample(int sample, CDocumentForm& form)
{
    switch (sample) {
    case 0: BuildCopperplate(form); return TRUE;
    case 1: BuildTextWatermark(form); return TRUE;
    case 2: BuildWatermark(form); return TRUE;
    case 3: BuildTrialTextWatermark(form); return TRUE;
    case 4: BuildTrialCopperplate(form); return TRUE;
    case 5: BuildTrialWatermark(form); return TRUE;
    default: return FALSE;
    }
}
