/*
 * Builds letter forms as documents with up to three heading boxes above one text body, and
 * registers the letter types of the animal record. The base constructor runs the rows of kLayouts
 * through BuildLayout and registers the definition text of those that fit the type's picture
 * option. The body is left empty there; AfterLoadForm fills in a sample from the owner's prototype
 * record once a form is loaded. Table rows refer to boxes by index and the document by id, so
 * BuildLayout adds the boxes in table order and translates as it goes.
 */
#include "forms/types/letter_form_types.h"

#include "forms/boxes/logo_box.h"
#include "forms/boxes/picture_box.h"
#include "forms/boxes/text_box.h"
#include "forms/model/document_form.h"
#include "platform/dialogs/msgbox.h"
#include "store/fields/record_type_forms.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "values/terms_service.h"

IMPLEMENT_DYNAMIC(CLetterFormTypeBase, CDocumentFormType)
IMPLEMENT_DYNAMIC(CLetterFormType, CLetterFormTypeBase)
IMPLEMENT_DYNAMIC(CAddressedLetterFormType, CLetterFormTypeBase)

namespace {

constexpr char kLetterStyleName[] = "Letter";
constexpr char kAddressBoxName[] = "Name & Address";
constexpr char kBodyBoxName[] = "Text";
constexpr char kLayoutPrinterConfig[] = "Default-Portrait";
// Entries of StandardBoxPosition: no spacing, and one per cent of the printable page.
constexpr int kNoSpacing = 101;
constexpr int kOnePercent = 1;
// The body's share of the printable page's height; it grows with its text all the same.
constexpr int kBodyHeightPercent = 85;
// The caption above every picture: the animal's name with its short title.
constexpr char kPictureCaption[] = "<ShortTitledName>";

// Logo and Address also matter to the body, which is hung below one of them; a Picture box is
// never its anchor.
enum HeadingKind { Logo, Address, Picture };
// Where a heading box's left edge goes: at the left or the right margin, or beside an
// earlier heading box (1 % of the page apart).
enum HeadingPlace { AtLeft, AtRight, LeftOf, RightOf };

// One heading box of a layout. beside and heightOf must be smaller than the box's own index,
// because ids are known just for boxes already added. A height of 15 with heightOf -1 is 15 % of
// the page; 100 with heightOf 0 is exactly as high as the first box.
struct HeadingBox {
    HeadingKind kind;
    const char* name;   // a picture box's name; null keeps the kind's own
    const char* prefix; // a picture box's field prefix: whose picture it shows
    HeadingPlace place;
    int beside;        // for LeftOf/RightOf: index of the earlier heading box
    int widthPercent;  // of the printable page
    int heightPercent; // of the page, or of the box heightOf when that is not -1
    int heightOf;      // index of an earlier heading box, or -1
};

// Only the first count entries of boxes are read. The array's size of three is matched by ids in
// BuildLayout, and both must grow together.
struct LetterLayout {
    const char* name;
    int pictureOption; // -1: every option
    int count;
    HeadingBox boxes[3];
};

// The place and the zero sizes here are not final: the table passes both constants through Placed,
// which sets them and keeps kind, name and prefix.
constexpr HeadingBox kSire = {Picture, "Sire Picture", "Father", AtLeft, -1, 0, 0, -1};
constexpr HeadingBox kDam = {Picture, "Dam Picture", "Mother", AtLeft, -1, 0, 0, -1};

constexpr HeadingBox Placed(HeadingBox box, HeadingPlace place, int beside, int width, int height, int heightOf)
{
    box.place = place;
    box.beside = beside;
    box.widthPercent = width;
    box.heightPercent = height;
    box.heightOf = heightOf;
    return box;
}

// The index of a row is the layout number the methods below take. A row needs a logo or an address
// box as the body's anchor. Widths in a row stay below 100 to leave room for gaps: 32 + 33 + 33 =
// 98 leaves 1 % on each side of the middle box. With the logo and both parents, the dam comes
// before the sire because the sire is placed to the left of it.
const LetterLayout kLayouts[kLetterLayoutCount] = {
    {"Logo box only", -1, 1, {{Logo, nullptr, nullptr, AtLeft, -1, 100, 15, -1}}},
    {"Logo & Address boxes",
     -1,
     2,
     {{Logo, nullptr, nullptr, AtLeft, -1, 66, 15, -1}, {Address, nullptr, nullptr, AtRight, -1, 33, 100, 0}}},
    {"Address box only", -1, 1, {{Address, nullptr, nullptr, AtLeft, -1, 100, 15, -1}}},
    {"Logo & Picture boxes",
     LetterRecordPicture,
     2,
     {{Logo, nullptr, nullptr, AtLeft, -1, 66, 15, -1}, {Picture, nullptr, nullptr, AtRight, -1, 33, 100, 0}}},
    {"Logo & ~Father~ Picture boxes",
     LetterParentPictures,
     2,
     {{Logo, nullptr, nullptr, AtLeft, -1, 66, 15, -1}, Placed(kSire, AtRight, -1, 33, 100, 0)}},
    {"Logo & ~Mother~ Picture boxes",
     LetterParentPictures,
     2,
     {{Logo, nullptr, nullptr, AtLeft, -1, 66, 15, -1}, Placed(kDam, AtRight, -1, 33, 100, 0)}},
    {"Logo & ~Father~ & ~Mother~ Picture boxes",
     LetterParentPictures,
     3,
     {{Logo, nullptr, nullptr, AtLeft, -1, 32, 15, -1},
      Placed(kDam, AtRight, -1, 33, 100, 0),
      Placed(kSire, LeftOf, 1, 33, 100, 1)}},
    {"Picture & Logo boxes",
     LetterRecordPicture,
     2,
     {{Picture, nullptr, nullptr, AtLeft, -1, 49, 15, -1}, {Logo, nullptr, nullptr, AtRight, -1, 49, 15, -1}}},
    {"~Father~ Picture & Logo boxes",
     LetterParentPictures,
     2,
     {Placed(kSire, AtLeft, -1, 49, 15, -1), {Logo, nullptr, nullptr, AtRight, -1, 49, 15, -1}}},
    {"~Mother~ Picture & Logo boxes",
     LetterParentPictures,
     2,
     {Placed(kDam, AtLeft, -1, 49, 15, -1), {Logo, nullptr, nullptr, AtRight, -1, 49, 15, -1}}},
    {"~Father~ & ~Mother~ Picture & Logo boxes",
     LetterParentPictures,
     3,
     {Placed(kSire, AtLeft, -1, 33, 15, -1),
      Placed(kDam, RightOf, 0, 33, 15, -1),
      {Logo, nullptr, nullptr, AtRight, -1, 32, 15, -1}}},
};

// boxId is the id that AddBox returned, not an index into the table.
CBoxPosition PercentOfBoxHeight(int percent, int boxId)
{
    DecimalValue amount(5);
    amount.FromDouble(percent);
    return CBoxPosition(PercentOfBox, amount, boxId);
}

// Sets just what depends on the kind. The box comes from new without a position or size;
// BuildLayout sets these and hands it to the form.
CFormBox* MakeHeadingBox(const HeadingBox& heading, const char* addressMarkup)
{
    switch (heading.kind) {
    case Logo:
        return new CLogoBox;
    case Address: {
        auto* box = new CTextBox(kAddressBoxName);
        box->m_text.m_nPosition = 5;
        // ExpandedTerms runs when the layout is built, so its result, and not the raw markup, goes
        // into the registered definition. Null markup gives an address box with empty text.
        box->m_text.Set(kLetterStyleName, ExpandedTerms(addressMarkup ? addressMarkup : ""));
        return box;
    }
    case Picture:
    default: {
        auto* box = new CPictureBox;
        box->m_source.m_strLabel = kPictureCaption;
        if (heading.name)
            box->m_props.m_strName = heading.name;
        if (heading.prefix)
            box->m_strFieldPrefix = heading.prefix;
        return box;
    }
    }
}

} // namespace

// ---- The type ---------------------------------------------------------------------------

CLetterFormTypeBase::CLetterFormTypeBase(const char* typeName, const char* addressMarkup, int pictureOption)
{
    m_nFormOption = 1;
    // 0 makes AfterLoadForm ask for the document sample; a deriving type sets 1 for the letter
    // sample.
    m_nSampleTextFlag = 0;
    m_strTypeName = typeName ? typeName : "";
    if (m_strMenuCaption.IsEmpty())
        m_strMenuCaption = m_strTypeName;
    m_nCategory = kLetterFormCategory;
    // "Letter %sWizard": the "%s" stays for the word that tells templates apart.
    m_strWizardTitle = m_strTypeName + " %sWizard";

    for (int layout = 0; layout < kLetterLayoutCount; ++layout) {
        CDocumentForm form;
        // Layouts for another picture option are left out, so the position among the built-in
        // forms is not the layout number. With LetterRecordPicture, rows 0, 1, 2, 3 and 7 remain,
        // and row 7 is the fifth form registered.
        if (!BuildLayout(layout, addressMarkup, pictureOption, form))
            continue;
        AddBuiltInForm(kLayouts[layout].name, form.GetSettingsString(), -1, 1, 1);
    }
    m_nConfigureDialogId = kLetterConfigureDialogId;
}

const char* CLetterFormTypeBase::GetLayoutName(int layout)
{
    return layout >= 0 && layout < kLetterLayoutCount ? kLayouts[layout].name : "";
}

BOOL CLetterFormTypeBase::LayoutApplies(int layout, int pictureOption)
{
    if (layout < 0 || layout >= kLetterLayoutCount)
        return FALSE;
    return kLayouts[layout].pictureOption == -1 || kLayouts[layout].pictureOption == pictureOption;
}

BOOL CLetterFormTypeBase::BuildLayout(int layout, const char* addressMarkup, int pictureOption, CDocumentForm& form)
{
    // Done before the check, so a refused layout leaves the form reset and not as it was passed
    // in.
    form.ResetForm();
    if (!LayoutApplies(layout, pictureOption))
        return FALSE;
    form.m_pageSettings.m_strPrinterConfig = kLayoutPrinterConfig;

    const LetterLayout& definition = kLayouts[layout];
    int ids[3] = {0, 0, 0};
    // 0 means that the layout has no such box, which relies on AddBox not giving 0 as an id.
    int logoId = 0, addressId = 0;
    for (int i = 0; i < definition.count; ++i) {
        const HeadingBox& heading = definition.boxes[i];
        CFormBox* box = MakeHeadingBox(heading, addressMarkup);
        CBoxCommonProperties& props = box->m_props;
        props.m_vertical.Set(FromStartMargin, StandardBoxPosition(kNoSpacing), 0);
        switch (heading.place) {
        case AtLeft:
            props.m_horizontal.Set(FromStartMargin, StandardBoxPosition(kNoSpacing), 0);
            break;
        case AtRight:
            props.m_horizontal.Set(FromEndMargin, StandardBoxPosition(kNoSpacing), 0);
            break;
        case LeftOf:
            // The neighbour must have been added in an earlier pass, or its id would still be 0
            // here.
            props.m_horizontal.Set(BeforeBox, StandardBoxPosition(kOnePercent), ids[heading.beside]);
            break;
        case RightOf:
            props.m_horizontal.Set(AfterBox, StandardBoxPosition(kOnePercent), ids[heading.beside]);
            break;
        }
        props.m_width = StandardBoxPosition(heading.widthPercent);
        // A height tied to another box follows that box: 100 % of a logo that takes 15 % of the
        // page is the same 15 %.
        props.m_height = heading.heightOf >= 0 ? PercentOfBoxHeight(heading.heightPercent, ids[heading.heightOf])
                                               : StandardBoxPosition(heading.heightPercent);
        ids[i] = form.AddBox(box);
        if (heading.kind == Logo)
            logoId = ids[i];
        else if (heading.kind == Address)
            addressId = ids[i];
    }

    // The body: the whole width, below the logo (or the address when there is no logo),
    // continuing on later pages as its text needs.
    auto* body = new CTextBox(kBodyBoxName);
    body->m_props.m_nAllowPageSpanning = 1;
    body->m_props.m_nStretchHeight = 1;
    body->m_props.m_horizontal.Set(FromStartMargin, StandardBoxPosition(kNoSpacing), 0);
    body->m_props.m_width = StandardBoxPosition(100);
    // The logo comes first as anchor. Where a layout has both, the address box is as high as the
    // logo, so the body clears it too.
    body->m_props.m_vertical.Set(AfterBox, StandardBoxPosition(kNoSpacing), logoId ? logoId : addressId);
    // Heading boxes take 15 % of the page's height, so the 85 % here fills the rest.
    body->m_props.m_height = StandardBoxPosition(kBodyHeightPercent);
    body->m_text.m_nPosition = kDefaultTextPosition;
    body->m_text.Set(kLetterStyleName, "");
    form.AddBox(body);
    return TRUE;
}

void CLetterFormTypeBase::AfterLoadForm(CRecordRegister* owner, CFormBase* form, int formSet, const char* data)
{
    auto* document = dynamic_cast<CDocumentForm*>(form);
    if (!document)
        return;
    const CRecord* prototype = owner ? owner->m_pPrototype : nullptr;
    CString sample;
    // Without an owner or a prototype the sample stays empty, and SetTextBoxText is still called
    // with that empty text.
    if (prototype)
        sample = m_nSampleTextFlag ? prototype->GetLetterSample(form->GetFormKind(), formSet, data)
                                   : prototype->GetDocumentSample(form->GetFormKind(), formSet, data);
    document->SetTextBoxText(sample);
}

CLetterFormType::CLetterFormType(const char* typeName, const char* addressMarkup, int pictureOption)
    : CLetterFormTypeBase(typeName, addressMarkup, pictureOption)
{
}

CAddressedLetterFormType::CAddressedLetterFormType(const char* typeName, const char* addressMarkup, int pictureOption)
    : CLetterFormTypeBase(typeName, addressMarkup, pictureOption)
{
    // The base constructor has just set 0, so this must come after it. The layouts already built
    // are not affected, as the flag is read only when a form is loaded.
    m_nSampleTextFlag = 1;
}

// ---- The animal's letters ---------------------------------------------------------------

const char kAnimalLetterAddressMarkup[] =
    "[\r\nj<BreederFullName>\r\n<BreederAddress>[e,\r\n[m~Phone~]: ,[m<BreederPhone>]][e,\r\n[m~Fax~]: ,"
    "[m<BreederFax>]][e,\r\n[m~Email~]: ,[m[u<BreederEmail>]]][e,\r\n[m~Web~]: ,[m[u<BreederWebsite>]]]]";

void RegisterAnimalLetterFormTypes(CRecordTypeForms& animalForms)
{
    // Either type being there already stops the whole registration, so a second call adds nothing
    // twice.
    if (animalForms.FindFormType(0, "Letter") || animalForms.FindFormType(0, "Agreement"))
        return;

    auto* agreement = new CLetterFormType("Agreement", kAnimalLetterAddressMarkup, LetterRecordPicture);
    agreement->m_strMenuCaption = "Agreements";
    agreement->m_strSingular = "Agreement";
    agreement->m_strPlural = "Agreements";
    animalForms.AddFormSetToCategory(agreement);
    // "Baby/Vivezud Sale Agreement" in the words of the default species.
    animalForms.AddFormSet(agreement, 0, "~Child~/~Animal~ Sale Agreement", "");
    // The numbers are given per type and do not follow the order of adding: "Blank" is 2 here but
    // 1 for the Letter type.
    animalForms.AddFormSet(agreement, 2, "Blank", "");
    animalForms.AddFormSet(agreement, 1, "New", "");

    CAddressedLetterFormType* letter =
        RegisterAddressedLetterFormType(animalForms, kAnimalLetterAddressMarkup, LetterRecordPicture);
    // The entries the animal's Form menu offers ("Agreements - Baby Sale Agreement").
    animalForms.SetFormSetCaption(agreement, "Agreement - ~Child~/~Animal~ Sale Agreement", "~Child~ Sale Agreement",
                                  FALSE);
    // The text "Agreement - New" joins the type's name and the form set's name used above; if one
    // of them changes, this has to change with it.
    animalForms.SetFormSetCaption(agreement, "Agreement - New", "New Agreement", FALSE);
    if (letter)
        animalForms.SetFormSetCaption(letter, "Letter - Sample", "Sample Letter", FALSE);
}

CAddressedLetterFormType* RegisterAddressedLetterFormType(CRecordTypeForms& forms, const char* addressMarkup,
                                                          int pictureOption)
{
    // A null result means that a Letter type was there before and nothing was added, so callers
    // must test the pointer before using it.
    if (forms.FindFormType(0, "Letter"))
        return nullptr;
    auto* letter = new CAddressedLetterFormType("Letter", addressMarkup, pictureOption);
    letter->m_strMenuCaption = "Letter";
    letter->m_strSingular = "Letter";
    letter->m_strPlural = "Letters";
    // The type joins the category first and its form sets follow; the caller gets the same pointer
    // back to set captions on.
    forms.AddFormSetToCategory(letter);
    forms.AddFormSet(letter, 1, "Blank", "");
    forms.AddFormSet(letter, 0, "Sample", "");
    return letter;
}
