/*
 * Supplies the ready-made animal forms: stud cards, a sale agreement and pedigrees in many
 * layouts. BuildAnimalTemplateForm takes a row number counted from 1 and fills a form with page
 * settings and boxes, through a builder of its own or the shared BuildHeaderPedigree. On its first
 * call GetAnimalFormTemplates does this for each row of kRows, turns the form into a settings
 * string, in an older format where the row asks for it, and stores the string in a static table.
 * Row numbers tie the switch, kHeaderPedigrees and kRows together, so they must be changed
 * together.
 */
#include "pedigree_reports/animal_forms/animal_form_templates.h"

#include "core/text/compact_list.h"
#include "core/text/value_text.h"
#include "forms/boxes/logo_box.h"
#include "forms/boxes/multipart_text_box.h"
#include "forms/boxes/picture_box.h"
#include "forms/boxes/text_box.h"
#include "forms/model/document_form.h"
#include "pedigree_reports/ancestors_table/ancestors_table_box.h"
#include "pedigree_reports/animal_forms/animal_template_texts.h"
#include "pedigree_reports/details/details_box.h"
#include "pedigree_reports/options/sample_form_building.h"
#include "pedigree_reports/options/subject_codes.h"
#include "store/fields/record_type_forms.h"

#include <initializer_list>
#include <iterator>
#include <vector>

namespace {

using namespace samplebuild;

// The RGB macro leaves the top byte 0, so this value can't be mistaken for a colour made with it,
// not even for black.
constexpr COLORREF kDefaultColour = 0xFF000000;
constexpr COLORREF kNavy = RGB(0x1f, 0x2f, 0x5f);
constexpr COLORREF kPink = RGB(0xff, 0xc0, 0xcb);
constexpr COLORREF kSteelBlue = RGB(0x7d, 0x9e, 0xc0);

// BuildHeaderPedigree tells portrait from landscape by comparing addresses, so the tables must use
// these two arrays and not repeat their text as literals.
constexpr char kPortrait[] = "Default-Portrait";
constexpr char kLandscape[] = "Default-Landscape";

constexpr char kWatermark[] = "SamplePictures\\SampleWatermark.qgf";
constexpr char kWatermark2[] = "SamplePictures\\SampleWatermark2.qgf";
constexpr char kWatermarkTile[] = "SamplePictures\\SampleWatermarkTile.qgf";
constexpr char kTextWatermark[] = "DecorativeText\\PedigreeCertificate\\OneLine\\Italic-01.qgf";
constexpr char kCopperplateTitle[] = "DecorativeText\\PedigreeCertificate\\OneLine\\Fancy-01.qgf";

// Level with the reference box and as high as it: from the right margin, or after the
// box before it with a gap of 1 % of the page.
void PlaceAtRightMargin(CFormBox& box, double width, int referenceId)
{
    box.m_props.m_horizontal.Set(FromEndMargin, Length(0), 0);
    box.m_props.m_vertical.Set(AlignStarts, Length(0), referenceId);
    box.m_props.m_width = PageShare(width);
    box.m_props.m_height = BoxShare(100, referenceId);
}

// The two ids have different roles: previousId decides where the box starts across the page,
// referenceId decides its top and height. Both must come from earlier AddBox calls.
void PlaceAfter(CFormBox& box, double width, int previousId, int referenceId)
{
    box.m_props.m_horizontal.Set(AfterBox, PageShare(1), previousId);
    box.m_props.m_vertical.Set(AlignStarts, Length(0), referenceId);
    box.m_props.m_width = PageShare(width);
    box.m_props.m_height = BoxShare(100, referenceId);
}

void SetPlainFrame(CFrameStyle& frame, double width, COLORREF colour)
{
    frame.SetPlainFrame(Inches(width), Inches(0.02), colour);
}

// An unknown name leaves the frame as it was. A known style is copied, so a builder can go on to
// change its own frame without altering the standard one.
void SetStandardFrame(CFrameStyle& frame, const char* name)
{
    if (const CFrameStyle* style = FindStandardFrameStyle(name))
        frame = *style;
}

// The builders call this first. ResetForm clears what the form held, so a box or setting made
// earlier would be lost. A null note or key is stored as an empty string.
void StartPage(CDocumentForm& form, const char* paper, const char* note, const char* noteKey, int dpi)
{
    form.ResetForm();
    form.m_pageSettings.m_strPrinterConfig = paper;
    form.m_pageSettings.m_strNote = note ? note : "";
    form.m_pageSettings.m_strNoteKey = noteKey ? noteKey : "";
    form.m_pageSettings.m_nDpi = dpi;
}

// Null keeps the kind of logo that a new box starts with; a file name sets kind and file together.
// As with the other Make functions, the box comes from new and nothing here deletes it, so the
// caller has to pass it on to AddBox.
CLogoBox* MakeLogo(const char* pictureFile)
{
    auto* logo = new CLogoBox;
    if (pictureFile) {
        logo->m_settings.m_nKind = LogoOtherPicture;
        logo->m_settings.m_strPictureFile = pictureFile;
    }
    return logo;
}

CDetailsBox* MakeDetails(const char* name)
{
    auto* details = new CDetailsBox(FORM_SUBJECT_ANIMAL_PEDIGREE);
    // The defaults go in first, because the subject's style and the name are written over them. A
    // null name leaves the default one.
    details->SetDefaults();
    SetDefaultSubjectStyle(FORM_SUBJECT_ANIMAL_PEDIGREE, GetDefaultDetailVariant(), details->m_textSettings.m_details);
    if (name)
        details->m_props.m_strName = name;
    return details;
}

CPictureBox* MakePicture(const char* name)
{
    auto* picture = new CPictureBox;
    picture->m_props.m_strName = name;
    return picture;
}

CAncestorsTableBox* MakeAncestors(const char* name, int gridKind, int generations)
{
    auto* table = new CAncestorsTableBox;
    table->m_props.m_strName = name;
    CAncestorsTableStyle& style = table->m_style;
    style.m_gridKind = gridKind;
    style.m_nGenerationCount = generations;
    // Called after the grid kind and the generation count are set: it takes no arguments, so the
    // style itself is all it can work from.
    style.SetDefaultWidths();
    return table;
}

CTextBox* MakeText(const char* name, const char* style, const char* text, int position, int justification)
{
    auto* box = new CTextBox(name);
    box->m_text.Set(style, text);
    box->m_text.m_nPosition = position;
    box->m_text.m_nJustification = justification;
    return box;
}

CTextBox* MakeSignature()
{
    return MakeText("Signature", "Pedigree - Signature", kTemplateSignatureText, 0, 1);
}

// ---- Stud cards ------------------------------------------------------------------------

// The stud card's reverse: the details at the top, four generations below.
void BuildStudCardReverse(CDocumentForm& form)
{
    StartPage(form, kPortrait, kStudCardNote, "Animal_StudCards", 72);
    CDetailsBox* details = MakeDetails(nullptr);
    SetPlainFrame(details->m_props.m_frame, 0, kDefaultColour);
    // The pads follow SetPlainFrame, which is given a pad of its own and would otherwise have the
    // last word.
    details->m_props.m_frame.m_padH = details->m_props.m_frame.m_padV = Inches(0.01);
    PlaceAtMargins(*details, 100, 20);
    const int detailsId = form.AddBox(details);
    CAncestorsTableBox* ancestors = MakeAncestors("Ancestors", kGridBracketed, 4);
    SetPlainFrame(ancestors->m_props.m_frame, 0, kDefaultColour);
    ancestors->m_props.m_frame.m_padH = ancestors->m_props.m_frame.m_padV = Inches(0.01);
    // Details 20, gap 2 and ancestors 78 add up to the full 100 % of the height. When one share
    // changes, another has to give way, or the last box runs past the margin.
    PlaceBelow(*ancestors, 2, detailsId, 100, 78);
    form.AddBox(ancestors);
}

// A stud card's front: the animal's picture fills the page behind one multipart text
// whose title, details and owner stand along the left or the right edge, in black or
// white; with edge bleed the picture runs to the paper's edges.
void BuildStudCardFront(CDocumentForm& form, bool right, bool white, bool bleed)
{
    StartPage(form, kPortrait, kStudCardNote, "Animal_StudCards", 300);
    form.m_nFormOption = 1;
    CFormPageSettings& page = form.m_pageSettings;
    // With this flag at 0 the picture is taken from the field below and not from a fixed file, so
    // each card shows its own animal.
    page.m_nWatermarkIsFile = 0;
    page.m_strWatermarkField = "<PictureFileName1>";
    page.m_nAlignment = 6; // north-west
    page.m_nStretch = 1;
    page.m_nBleed = bleed ? 1 : 0;
    SetStandardFrame(page.m_border, "Frame - Single Line");

    auto* text = new CMultipartTextBox;
    text->m_props.m_strName = "Multipart Text";
    text->m_props.SetFullPage();
    CBoxTextAreas& areas = text->m_settings.m_areas;
    const int justification = right ? 2 : 0;
    // The text areas are numbered, with the odd numbers used here for the right edge and the even
    // ones for the left. A right-aligned card fills 5, 3 and 7; a left-aligned one fills 6, 4 and
    // 8.
    const int title = right ? 5 : 6, middle = right ? 3 : 4, bottom = right ? 7 : 8;
    // The title changes colour through its style name. The other two areas keep one style and
    // switch to a different text for white.
    areas.SetArea(title, white ? "Stud Card - Title - White" : "Stud Card - Title - Black", kStudCardTitleText);
    areas.SetArea(middle, "Stud Card - Parents", white ? kStudCardWhiteDetailsText : kStudCardDetailsText);
    areas.SetArea(bottom, "Stud Card - G-Parents", white ? kStudCardWhiteOwnerText : kStudCardOwnerText);
    // Justification is held per area, so it is set for the three areas in use and the others stay
    // as they were.
    for (int area : {title, middle, bottom})
        areas.m_nJustifications[area] = justification;
    form.AddBox(text);
}

// ---- The agreement and the split and notes pedigrees --------------------------------

void BuildSaleAgreement(CDocumentForm& form)
{
    StartPage(form, kPortrait, nullptr, nullptr, 72);
    SetStandardFrame(form.m_pageSettings.m_border, "Frame - Double Line With Curly Corners");
    CLogoBox* logo = MakeLogo(nullptr);
    PlaceAtMargins(*logo, 100, 15);
    const int logoId = form.AddBox(logo);
    CTextBox* text = MakeText("Text", "Letter", kSaleAgreementText, 6, 0);
    // The logo's 15, the gap of 2 and this 83 fill the height.
    PlaceBelow(*text, 2, logoId, 100, 83);
    form.AddBox(text);
}

void BuildSplitPedigree(CDocumentForm& form)
{
    StartPage(form, kPortrait, kSplitPedigreeNote, "Animal_SplitPedigree", 72);
    SetStandardFrame(form.m_pageSettings.m_border, "Frame - Double Line");
    CTextBox* text = MakeText("Text", "Pedigree - Details", kSplitPedigreeText, 6, 0);
    PlaceAtMargins(*text, 100, 16);
    // This replaces the whole frame of the text box, so a change to its pads or lines belongs
    // after this call.
    SetStandardFrame(text->m_props.m_frame, "Separator Below - Single Line");
    const int textId = form.AddBox(text);
    // Five generations down the rest of the page; the table splits its columns in two so
    // that the later generations have room for their names.
    CAncestorsTableBox* ancestors = MakeAncestors("Cat's Ancestors", kGridTable, 5);
    ancestors->m_style.m_nSidewaysColumns = 2;
    // The text's 16, the gap of 1 and this 83 fill the height.
    PlaceBelow(*ancestors, 1, textId, 100, 83);
    form.AddBox(ancestors);
}

void BuildPedigreeWithNotes(CDocumentForm& form)
{
    StartPage(form, kPortrait, kPedigreeWithNotesNote, "Animal_PedWithNotes", 72);
    SetStandardFrame(form.m_pageSettings.m_border, "Frame - Single Line");
    CDetailsBox* details = MakeDetails("Cat's Details");
    PlaceAtMargins(*details, 65, 20);
    const int detailsId = form.AddBox(details);
    CPictureBox* picture = MakePicture("Cat's Picture");
    // The details take 65 % of the width and the picture 33, which leaves 2 between them. The
    // details' id gives the picture the same top and height.
    PlaceAtRightMargin(*picture, 33, detailsId);
    form.AddBox(picture);
    CTextBox* notes = MakeText("Text", "Pedigree - Details", kNotesBoxText, 6, 0);
    // Hung from the bottom margin, the notes need no other box's id and can be added before the
    // ancestors. Details 20, gap 1, ancestors 60 and notes 18 make 99, which leaves 1 % free above
    // the notes.
    notes->m_props.m_horizontal.Set(FromStartMargin, Length(0), 0);
    notes->m_props.m_vertical.Set(FromEndMargin, Length(0), 0);
    notes->m_props.m_width = PageShare(100);
    notes->m_props.m_height = PageShare(18);
    SetPlainFrame(notes->m_props.m_frame, 0.005, kDefaultColour);
    form.AddBox(notes);
    CAncestorsTableBox* ancestors = MakeAncestors("Cat's Ancestors", kGridBracketed, 4);
    PlaceBelow(*ancestors, 1, detailsId, 100, 60);
    form.AddBox(ancestors);
}

void BuildLargeTitlePedigree(CDocumentForm& form)
{
    StartPage(form, kLandscape, kTiledWatermarkNote, "Form_PedigreeWithTiledWatermark", 100);
    SetWatermark(form.m_pageSettings, kWatermarkTile, true, 100, 90);
    SetStandardFrame(form.m_pageSettings.m_border, "Frame - Triple Line With Fancy Corners");
    CTextBox* title = MakeText("Text", "Pedigree - Name", kLargeTitleText, 0, 1);
    PlaceAtMargins(*title, 100, 14);
    const int titleId = form.AddBox(title);
    CDetailsBox* details = MakeDetails("Dog's Details");
    SetPlainFrame(details->m_props.m_frame, 0.005, kNavy);
    PlaceBelow(*details, 1, titleId, 100, 16);
    const int detailsId = form.AddBox(details);
    CAncestorsTableBox* ancestors = MakeAncestors("Dam's Ancestors", kGridVariableTable, 4);
    ancestors->m_style.m_lineColour = kNavy;
    // Title 14, gap 1, details 16, gap 1 and ancestors 68 make 100.
    PlaceBelow(*ancestors, 1, detailsId, 100, 68);
    form.AddBox(ancestors);
}

// ---- The pedigrees with a header of logo, details and picture -------------------------

enum Decoration {
    Pictorial,           // as plain: the picture is the point
    PictorialFramed,     // the same in a double-lined page border
    Watermark,           // a picture faintly behind the page
    WatermarkTiledBorder,// a tiled watermark and a border of repeated pictures
    TextWatermark,       // a decorative word repeated faintly over the page
    Copperplate,         // the ornate border with corner pieces and a decorative title
};

// The choices that set one header pedigree apart from the next. BuildHeaderPedigree works out the
// box sizes from them, so a new variant usually needs a line in the table and no new code.
struct HeaderPedigree {
    int row;
    const char* paper;
    int generations;
    Decoration decoration;
    bool picture;
    bool signature;
    const char* watermark; // Copperplate rows with a watermark; the others take their own
    int dpi;
};

// Looked up by row and not by index: the first entry is row 13, and 16 is absent because it has
// its own builder. Entries decorated with Watermark, WatermarkTiledBorder or TextWatermark must
// name a picture, since DecoratePage passes it on untested. A null is meant for the pictorial
// entries, which don't read it, and for Copperplate, where it stands for no watermark.
constexpr HeaderPedigree kHeaderPedigrees[] = {
    {13, kLandscape, 3, Pictorial, true, false, nullptr, 72},
    {14, kLandscape, 3, Watermark, false, false, kWatermark, 72},
    {15, kLandscape, 3, WatermarkTiledBorder, false, false, kWatermarkTile, 72},
    {17, kLandscape, 4, PictorialFramed, true, false, nullptr, 72},
    {18, kLandscape, 4, Watermark, false, false, kWatermark2, 72},
    {19, kLandscape, 4, WatermarkTiledBorder, false, false, kWatermarkTile, 300},
    {20, kLandscape, 5, TextWatermark, false, true, kTextWatermark, 72},
    {21, kPortrait, 6, Copperplate, false, false, kWatermark, 150},
    {22, kLandscape, 3, Copperplate, false, false, nullptr, 72},
    {23, kLandscape, 3, Copperplate, true, false, nullptr, 72},
    {24, kLandscape, 3, Copperplate, true, true, nullptr, 72},
    {25, kLandscape, 3, Copperplate, false, true, nullptr, 72},
    {26, kLandscape, 3, Copperplate, false, true, kWatermark, 72},
    {27, kLandscape, 3, Copperplate, false, false, kWatermark2, 72},
    {28, kLandscape, 4, Copperplate, false, false, nullptr, 72},
    {29, kLandscape, 4, Copperplate, true, false, nullptr, 72},
    {30, kLandscape, 4, Copperplate, true, true, nullptr, 72},
    {31, kLandscape, 4, Copperplate, false, true, nullptr, 72},
    {32, kLandscape, 4, Copperplate, false, true, kWatermark, 72},
    {33, kLandscape, 4, Copperplate, false, false, kWatermark2, 72},
};

void DecoratePage(CDocumentForm& form, const HeaderPedigree& p)
{
    CFormPageSettings& page = form.m_pageSettings;
    switch (p.decoration) {
    case Pictorial:
        break;
    case PictorialFramed:
        SetStandardFrame(page.m_border, "Frame - Double Line");
        break;
    case Watermark:
        SetWatermark(page, p.watermark, false, 100, 90);
        break;
    case WatermarkTiledBorder:
        SetWatermark(page, p.watermark, true, 100, 95);
        SetStandardFrame(page.m_border, "Frame - Tiny Paws Walking");
        break;
    case TextWatermark:
        SetWatermark(page, p.watermark, true, 20, 95);
        break;
    case Copperplate:
        SetCopperplateBorder(page.m_border);
        // Copperplate is the one decoration with an optional watermark, so it alone tests for
        // null.
        if (p.watermark)
            SetWatermark(page, p.watermark, false, 100, 80);
        break;
    }
}

void BuildHeaderPedigree(CDocumentForm& form, const HeaderPedigree& p)
{
    const bool portrait = p.paper == kPortrait;
    // Both pictorial decorations keep these values by way of the default case; the others replace
    // note and key as a pair.
    const char* note = kPictorialNote;
    const char* noteKey = "Animal_PictorialPedigree";
    switch (p.decoration) {
    case Watermark: note = kWatermarkNote; noteKey = "Form_Watermark"; break;
    case WatermarkTiledBorder: note = kWatermarkTiledBorderNote; noteKey = "Form_WatermarkWithTiledBorder"; break;
    case TextWatermark: note = kTextWatermarkNote; noteKey = "Animal_TextTiledWatermark"; break;
    case Copperplate: note = kCopperplateNote; noteKey = "Animal_CopperplatePedigree"; break;
    default: break;
    }
    StartPage(form, p.paper, note, noteKey, p.dpi);
    // The decoration comes after StartPage, whose reset would undo it.
    DecoratePage(form, p);
    const bool copperplate = p.decoration == Copperplate;

    // Shares of the page in per cent. The logo, details and picture have the same height, because
    // the last two take theirs from the logo's id.
    const double headerHeight = portrait ? 18 : 25;
    const double logoWidth = portrait ? 33 : 28;
    CLogoBox* logo = MakeLogo(copperplate ? kCopperplateTitle : nullptr);
    PlaceAtMargins(*logo, logoWidth, headerHeight);
    const int logoId = form.AddBox(logo);

    CDetailsBox* details = MakeDetails(nullptr);
    if (p.decoration == Watermark || p.decoration == WatermarkTiledBorder)
        SetPlainFrame(details->m_props.m_frame, 0.005, kSteelBlue);
    if (p.picture) {
        // On landscape paper the details get 100 - 28 - 25 - 2 = 45. They start 1 % after the logo
        // and end at 74, and the picture's 24 at the right margin begins at 76.
        PlaceAfter(*details, 100 - logoWidth - 25 - 2, logoId, logoId);
        const int detailsId = form.AddBox(details);
        (void)detailsId;
        CPictureBox* picture = MakePicture("Picture");
        PlaceAtRightMargin(*picture, 24, logoId);
        form.AddBox(picture);
    } else {
        // Without a picture the details take the rest of the width less a gap of 1: 71 on
        // landscape paper and 66 on portrait.
        PlaceAtRightMargin(*details, 100 - logoWidth - 1, logoId);
        form.AddBox(details);
    }

    const bool pictorial = p.decoration == Pictorial || p.decoration == PictorialFramed;
    // Copperplate gets the table, the two pictorial decorations get boxes, and the three kinds of
    // watermark get brackets.
    const int grid = copperplate ? kGridTable : pictorial ? kGridBoxes : kGridBracketed;
    CAncestorsTableBox* ancestors = MakeAncestors("Ancestors", grid, p.generations);
    if (copperplate) {
        ancestors->m_style.m_bGenderCoded = 1;
        ancestors->m_style.m_femaleBackground = kPink;
        ancestors->m_style.m_maleBackground = kSteelBlue;
        ancestors->m_style.m_lineThickness = Inches(0.005);
        ancestors->m_props.m_frame.SetPlainFrame(Inches(0.01), Inches(0), kDefaultColour);
    }
    // The signature box takes 4 % and the gap above it 3. On landscape paper the ancestors then
    // have 100 - 25 - 1 - 7 = 67 instead of 74, and header, gap, ancestors, gap and signature come
    // to 100 again.
    const double signatureHeight = p.signature ? 4 + 3 : 0;
    PlaceBelow(*ancestors, 1, logoId, 100, 100 - headerHeight - 1 - signatureHeight);
    const int ancestorsId = form.AddBox(ancestors);
    if (p.signature) {
        CTextBox* signature = MakeSignature();
        PlaceBelow(*signature, 3, ancestorsId, 100, 4);
        form.AddBox(signature);
    }
}

// ---- The table --------------------------------------------------------------------------

struct TemplateSource {
    const char* name;
    const char* lookupName; // null: the name
    DWORD category;
    DWORD flags;
    int version; // 0 current, 1 form version "a", 2 the oldest versions throughout
};

// The position decides which form a name gets: the entry at index i is built as row i + 1. Moving
// or inserting a line therefore shifts the names after it away from their builders. If the count
// were raised without a new line here, the last entry would be zero-filled and have a null name.
constexpr TemplateSource kRows[kAnimalBoxTemplateCount] = {
    {"Stud Card - Reverse", nullptr, kStudCardTemplateCategory, 0, 2},
    {"Agreement - Custom - Sale Agreement, Fancy Style", "Agreements - Sale Agreement, Fancy Style",
     kAgreementTemplateCategory, 0, 1},
    {"Pedigree - Custom - 5 G Split", "Pedigree - 5 G Split", kPedigreeTemplateCategory, 0x200, 1},
    {"Stud Card - Front - Left Aligned White Text - With Edge Bleed", nullptr, kStudCardTemplateCategory, 0, 0},
    {"Pedigree - Custom - 4 G Portrait With Notes", "Pedigree - 4 G Portrait With Notes", kPedigreeTemplateCategory,
     0, 0},
    {"Stud Card - Front - Left Aligned Black Text - Normal Margins", nullptr, kStudCardTemplateCategory, 0, 0},
    {"Stud Card - Front - Left Aligned Black Text - With Edge Bleed", nullptr, kStudCardTemplateCategory, 0, 0},
    {"Stud Card - Front - Left Aligned White Text - Normal Margins", nullptr, kStudCardTemplateCategory, 0, 0},
    {"Stud Card - Front - Right Aligned Black Text - Normal Margins", nullptr, kStudCardTemplateCategory, 0, 0},
    {"Stud Card - Front - Right Aligned Black Text - With Edge Bleed", nullptr, kStudCardTemplateCategory, 0, 0},
    {"Stud Card - Front - Right Aligned White Text - Normal Margins", nullptr, kStudCardTemplateCategory, 0, 0},
    {"Stud Card - Front - Right Aligned White Text - With Edge Bleed", nullptr, kStudCardTemplateCategory, 0, 0},
    {"Pedigree - Custom - 3 G Pictorial", "Pedigree - 3 G Pictorial", kPedigreeTemplateCategory, 0, 0},
    {"Pedigree - Custom - 3 G With Watermark", "Pedigree - 3 G With Watermark", kPedigreeTemplateCategory, 0, 0},
    {"Pedigree - Custom - 3 G With Watermark, Tiled Border", "Pedigree - 3 G With Watermark, Tiled Border",
     kPedigreeTemplateCategory, 0, 0},
    {"Pedigree - Custom - 4 G Large Title", "Pedigree - 4 G Large Title", kPedigreeTemplateCategory, 0, 0},
    {"Pedigree - Custom - 4 G Pictorial", "Pedigree - 4 G Pictorial", kPedigreeTemplateCategory, 0, 0},
    {"Pedigree - Custom - 4 G With Watermark", "Pedigree - 4 G With Watermark", kPedigreeTemplateCategory, 0, 0},
    {"Pedigree - Custom - 4 G With Watermark, Tiled Border", "Pedigree - 4 G With Watermark, Tiled Border",
     kPedigreeTemplateCategory, 0, 0},
    {"Pedigree - Custom - 5 G With Text Watermark", "Pedigree - 5 G With Text Watermark", kPedigreeTemplateCategory,
     0, 0},
    {"Pedigree - Custom - 6 G Copperplate Portrait", "Pedigree - 6 G Copperplate Portrait",
     kPedigreeTemplateCategory, 0, 0},
    {"Pedigree - Custom - 3 G Copperplate - Standard", "Pedigree - 3 G Copperplate - Standard",
     kPedigreeTemplateCategory, 0, 0},
    {"Pedigree - Custom - 3 G Copperplate - With Picture", "Pedigree - 3 G Copperplate - With Picture",
     kPedigreeTemplateCategory, 0, 0},
    {"Pedigree - 3 G Copperplate - With Picture, Signature", nullptr, kPedigreeTemplateCategory, 0, 0},
    {"Pedigree - 3 G Copperplate - With Signature", nullptr, kPedigreeTemplateCategory, 0, 0},
    {"Pedigree - 3 G Copperplate - With Signature, Watermark", nullptr, kPedigreeTemplateCategory, 0, 0},
    {"Pedigree - 3 G Copperplate - With Watermark", nullptr, kPedigreeTemplateCategory, 0, 0},
    {"Pedigree - 4 G Copperplate - Standard", nullptr, kPedigreeTemplateCategory, 0, 0},
    {"Pedigree - Custom - 4 G Copperplate - With Picture", "Pedigree - 4 G Copperplate - With Picture",
     kPedigreeTemplateCategory, 0, 0},
    {"Pedigree - 4 G Copperplate - With Picture, Signature", nullptr, kPedigreeTemplateCategory, 0, 0},
    {"Pedigree - 4 G Copperplate - With Signature", nullptr, kPedigreeTemplateCategory, 0, 0},
    {"Pedigree - 4 G Copperplate - With Signature, Watermark", nullptr, kPedigreeTemplateCategory, 0, 0},
    {"Pedigree - 4 G Copperplate - With Watermark", nullptr, kPedigreeTemplateCategory, 0, 0},
};

// The page settings of version "d": the first 23 elements, with "a" in the two places the
// reader skips and the print colours as black and white.
CString OldestPageSettings(const CFormPageSettings& settings)
{
    CStringArray list;
    DecodeStringList(settings.GetSettingsString(), list, 29);
    // Besides cutting off the later elements, this makes sure that the indexes written below
    // exist, even if fewer elements were decoded.
    list.SetSize(23);
    list[0] = "d";
    list[9] = "a";
    list[10] = "1";
    list[12] = "a";
    return EncodeStringList(list);
}

// A box's settings list with its common properties (always the second element) in
// version "a": the frame becomes the line width, the pad and the line colour of a plain
// frame.
CString OldestBoxString(const CFormBox& box)
{
    CStringArray list;
    // The limit is far above what a box is expected to need, so that its own settings come through
    // whole and only the second element is rewritten.
    DecodeStringList(box.GetSettingsString(), list, 1000);
    const CBoxCommonProperties& props = box.m_props;
    CStringArray common;
    DecodeStringList(props.GetSettingsString(), common, 16);
    const CFrameStyle& frame = props.m_frame;
    // The old format has one width and one colour for the whole frame, so a frame counts only when
    // it has its four sides. One with just a lower line is written with width 0 and the default
    // colour.
    const bool framed = frame.m_bTop && frame.m_bRight && frame.m_bBottom && frame.m_bLeft;
    common[0] = "a";
    // The first line stands for the four sides; differences between them are not carried over.
    common[8] = FormatMeasurement(framed ? frame.m_lines[0].width : Inches(0));
    // There is one pad in this format as well, and the horizontal one is used.
    common[9] = FormatMeasurement(frame.m_padH);
    common[12] = FormatColourHex(framed ? frame.m_lines[0].colour : kDefaultColour);
    // Done after the replacements, the last of which is at index 12, so that the elements from 14
    // on are dropped.
    common.SetSize(14);
    // A box whose settings have no second element keeps its list as it is.
    if (list.GetSize() > 1)
        list[1] = EncodeStringList(common);
    // The type letter stands in front of the encoded list and not inside it, just as for boxes in
    // the current format.
    return CString(box.GetTypeLetter()) + EncodeStringList(list);
}

} // namespace

// FALSE, with the form untouched, for a number that has neither a case nor an entry in
// kHeaderPedigrees. On TRUE the form's earlier content has been replaced.
BOOL BuildAnimalTemplateForm(int row, CDocumentForm& form)
{
    switch (row) {
    case 1: BuildStudCardReverse(form); return TRUE;
    case 2: BuildSaleAgreement(form); return TRUE;
    case 3: BuildSplitPedigree(form); return TRUE;
    // The three arguments are right, white and bleed, and they must agree with the name in kRows.
    // Row 4 is left-aligned white text with edge bleed, hence false, true, true.
    case 4: BuildStudCardFront(form, false, true, true); return TRUE;
    case 5: BuildPedigreeWithNotes(form); return TRUE;
    case 6: BuildStudCardFront(form, false, false, false); return TRUE;
    case 7: BuildStudCardFront(form, false, false, true); return TRUE;
    case 8: BuildStudCardFront(form, false, true, false); return TRUE;
    case 9: BuildStudCardFront(form, true, false, false); return TRUE;
    case 10: BuildStudCardFront(form, true, false, true); return TRUE;
    case 11: BuildStudCardFront(form, true, true, false); return TRUE;
    case 12: BuildStudCardFront(form, true, true, true); return TRUE;
    case 16: BuildLargeTitlePedigree(form); return TRUE;
    default: break;
    }
    // Numbers without a case of their own are searched for here, so a case added above would hide
    // an entry with the same row.
    for (const HeaderPedigree& p : kHeaderPedigrees)
        if (p.row == row) {
            BuildHeaderPedigree(form, p);
            return TRUE;
        }
    return FALSE;
}

// Writes the form as list version "a": the mark, the base settings, the page settings, the number
// of boxes and then one element per box. A form with two boxes thus has six elements. When oldest
// is FALSE only this outer list is in the older format, and page and boxes keep their current
// strings. When it is TRUE they are rewritten as well.
CString WriteFormInOlderVersions(const CDocumentForm& form, BOOL oldest)
{
    CStringArray list;
    list.Add("a");
    list.Add(form.GetBaseSettingsString());
    list.Add(oldest ? OldestPageSettings(form.m_pageSettings) : form.m_pageSettings.GetSettingsString());
    list.Add(IntToText(form.GetBoxCount()));
    // Boxes are written in the order in which the builder added them, which matters because they
    // refer to each other by id.
    for (int i = 0; i < form.GetBoxCount(); ++i) {
        const CFormBox* box = form.GetBox(i);
        list.Add(oldest ? OldestBoxString(*box) : CString(box->GetTypeLetter()) + box->GetSettingsString());
    }
    return EncodeStringList(list);
}

const CFormTemplateTable& GetAnimalFormTemplates()
{
    // Both statics are set up on the first call, and the language makes other threads wait until
    // the table is filled. Later calls return the same table, so the reference stays good for the
    // rest of the run.
    static CFormTemplateTable table;
    static const bool filled = [] {
        for (int i = 0; i < kAnimalBoxTemplateCount; ++i) {
            const TemplateSource& source = kRows[i];
            // A new form for each row; it is gone at the end of the round, and the table is given
            // its settings string.
            CDocumentForm form;
            BuildAnimalTemplateForm(i + 1, form);
            // Version 0 uses the form's own current string. Version 1 goes through the older
            // writer with FALSE and version 2 with TRUE.
            const CString definition =
                source.version == 0 ? form.GetSettingsString() : WriteFormInOlderVersions(form, source.version == 2);
            table.AddDocumentForm(source.name, source.lookupName, definition, source.category, source.flags);
        }
        // These rows arrive complete and need no builder. They are added last, so the built forms
        // keep the first places in the table.
        for (const FormTemplateRow& row : GetAnimalInbreedingAnalysisRows())
            table.Add(row);
        return true;
    }();
    (void)filled;
    return table;
}

// The first call also pays for building the forms, as the table is filled on demand.
void RegisterBuiltInFormTemplates(CRecordTypeForms& animalForms)
{
    HandAnimalFormTemplates(animalForms, GetAnimalFormTemplates());
}
