/*
 * Generates the built-in pedigree layouts from a table of header styles and registers them with a
 * form type. ForEachCertificateLayout walks through the combinations of depth, style and
 * signature. For each one BuildLayout fills a new form with the header boxes, the Ancestors table
 * and perhaps a signature line, and works out the layout's name and flags on the way. Boxes refer
 * to each other by the ids AddBox returns, so a box must be added before another can be placed
 * against it.
 */
#include "breeding/certificates/pedigree_certificate_layouts.h"

#include "breeding/certificates/certificate_boxes.h"
#include "forms/boxes/logo_box.h"
#include "forms/boxes/multipart_text_box.h"
#include "forms/boxes/picture_box.h"
#include "forms/boxes/text_box.h"
#include "forms/model/document_form.h"
#include "forms/types/form_type.h"
#include "pedigree_reports/ancestors_table/ancestors_table_box.h"
#include "pedigree_reports/details/details_box.h"
#include "pedigree_reports/options/subject_codes.h"
#include "values/terms_service.h"

#include <memory>

namespace {

enum HeaderKind { None, Logo, Details, SirePicture, DamPicture, NameAddress, Blank };

// For the first box of a style only kind and width count, as BuildLayout puts it at the left and
// top margins.
struct HeaderBox {
    HeaderKind kind;
    int width;      // percent of the page
    int gap;        // percent of the page before it, after the previous box
    // The gap is not used then; the space is what the widths leave over: Logo 28 and Details 71
    // leave 1 % between them.
    bool fromRight; // anchored 0 in from the right margin instead of after the previous box
};

// Only the first count entries are read; the rest of the four are zero-filled and never become
// boxes.
struct HeaderStyle {
    int count;
    HeaderBox boxes[4];
};

// Boxes that follow another one start 1 % of the page to its right; the blank header
// texts keep their own gaps.
constexpr HeaderStyle kStyles[kCertificateHeaderStyleCount] = {
    {2, {{Logo, 28, 0, false}, {Details, 71, 0, true}}},
    {3, {{Logo, 28, 0, false}, {Details, 42, 1, false}, {NameAddress, 28, 1, false}}},
    {3, {{Logo, 28, 0, false}, {Details, 42, 1, false}, {SirePicture, 28, 1, false}}},
    {3, {{Logo, 28, 0, false}, {Details, 42, 1, false}, {DamPicture, 28, 1, false}}},
    {4, {{Logo, 19, 0, false}, {Details, 39, 1, false}, {SirePicture, 19, 1, false}, {NameAddress, 20, 1, false}}},
    {4, {{Logo, 19, 0, false}, {Details, 39, 1, false}, {DamPicture, 19, 1, false}, {NameAddress, 20, 1, false}}},
    {4, {{Logo, 20, 0, false}, {Details, 39, 1, false}, {SirePicture, 19, 1, false}, {DamPicture, 19, 1, false}}},
    {2, {{Details, 73, 0, false}, {SirePicture, 25, 0, true}}},
    {2, {{Details, 73, 0, false}, {DamPicture, 25, 0, true}}},
    {3, {{Details, 43, 0, false}, {SirePicture, 27, 1, false}, {NameAddress, 28, 1, false}}},
    {3, {{Details, 43, 0, false}, {DamPicture, 27, 1, false}, {NameAddress, 28, 1, false}}},
    {3, {{Details, 50, 0, false}, {SirePicture, 24, 1, false}, {DamPicture, 24, 1, false}}},
    {1, {{Details, 100, 0, false}}},
    {2, {{Details, 73, 0, false}, {NameAddress, 25, 0, true}}},
    {0, {}},
    {3, {{Blank, 33, 0, false}, {Blank, 32, 1, false}, {Blank, 33, 1, false}}},
    {2, {{Blank, 49, 0, false}, {Blank, 49, 2, false}}},
    {2, {{Blank, 33, 0, false}, {Blank, 66, 1, false}}},
    {2, {{Blank, 66, 0, false}, {Blank, 33, 1, false}}},
    {1, {{Blank, 100, 0, false}}},
};

// Both constants are row numbers in kStyles, so adding or moving a row means adapting them, along
// with the style numbers listed in BuildLayout.
constexpr int kNoHeaderStyle = 14;
constexpr int kFirstBlankStyle = 15;

// The father's owner, with each contact line only when it has a value.
constexpr char kNameAddressText[] =
    "{i+}~Owner~ ~of~ ~Father~:{i-}\r\n<FatherOwnerFullName>\r\n<FatherOwnerAddress>[e,\r\n[m~Phone~]: %,"
    "[m<FatherOwnerPhone>]][e,\r\n[m~Fax~]: %,[m<FatherOwnerFax>]][e,\r\n[m~Email~]: %,[m[u<FatherOwnerEmail>]]]"
    "[e,\r\n[m~Web~]: %,[m[u<FatherOwnerWebsite>]]]";
constexpr char kSignatureText[] =
    "~PedigreeCertification~. ~Signed~...................................... ~Date~..................";

// An empty name gets no leading plus: "Logo" and then "Details" give "Logo", then "Logo+Details".
void AppendWithSeparator(CString& name, const char* part)
{
    if (!name.IsEmpty())
        name += "+";
    name += part;
}

std::unique_ptr<CPictureBox> ParentPicture(const char* prefix, const char* name)
{
    auto box = std::make_unique<CPictureBox>();
    // This name also becomes part of the layout's name, so changing it renames the built-in forms
    // with that picture.
    box->m_props.m_strName = name;
    box->m_source.m_strLabel = "<ShortTitledName>";
    box->m_strFieldPrefix = prefix;
    return box;
}

// A header box of the kind; styles 0 to 13 put its name into the form's name.
std::unique_ptr<CFormBox> MakeHeaderBox(HeaderKind kind, int number, int formSubjectCode)
{
    switch (kind) {
    case Logo:
        // Logo and details boxes are given no name here; the layout's name uses the one they bring
        // along.
        return std::make_unique<CLogoBox>();
    case Details: {
        auto box = std::make_unique<CDetailsBox>(formSubjectCode);
        SetPlainBoxFrame(*box);
        return box;
    }
    case SirePicture:
        return ParentPicture("Father", "Sire Picture");
    case DamPicture:
        return ParentPicture("Mother", "Dam Picture");
    case NameAddress: {
        auto box = std::make_unique<CTextBox>("Name & Address");
        box->m_text.Set("Trial Mating - Name & Address", ExpandedTerms(kNameAddressText));
        box->m_text.m_nPosition = 0;
        box->m_text.m_nJustification = 0;
        SetPlainBoxFrame(*box);
        return box;
    }
    case Blank:
    default: {
        auto box = std::make_unique<CMultipartTextBox>();
        // Numbered from 1 within the style, so three blank boxes are "Header 1" to "Header 3".
        box->m_props.m_strName.Format("Header %d", number);
        SetPlainBoxFrame(*box);
        return box;
    }
    }
}

void BuildLayout(int style, bool deep, bool signature, int formSubjectCode, CDocumentForm& form,
                 CertificateLayout& layout)
{
    form.ResetForm();
    form.m_pageSettings.m_strPrinterConfig = "Default-Landscape";

    const bool headerless = style == kNoHeaderStyle;
    const int header = headerless ? 0 : (deep ? 32 : 25);
    const int headerGap = headerless ? 0 : 1;
    const int signatureGap = signature ? 3 : 0;
    const int signatureHeight = signature ? 4 : 0;
    // The table takes what is left. A normal header with a signature leaves 100 - 25 - 1 - 3 - 4 =
    // 67, a deep one 60; without header and signature it gets the full 100.
    const int ancestorsHeight = 100 - header - headerGap - signatureGap - signatureHeight;

    layout.listed = 1;
    // These are starting values: the header boxes, the style list and the headerless and blank
    // cases below can only lower them to 0.
    layout.value = !deep && !signature ? 1 : 0;
    layout.name.Empty();

    const bool blank = style >= kFirstBlankStyle;
    int firstId = 0, previousId = 0;
    const HeaderStyle& boxes = kStyles[style];
    for (int i = 0; i < boxes.count; ++i) {
        const HeaderBox& h = boxes.boxes[i];
        std::unique_ptr<CFormBox> box = MakeHeaderBox(h.kind, i + 1, formSubjectCode);
        CBoxCommonProperties& props = box->m_props;
        props.m_width = PageShare(h.width);
        if (i == 0) {
            props.m_horizontal.Set(FromStartMargin, NoLength(), 0);
            props.m_vertical.Set(FromStartMargin, NoLength(), 0);
            props.m_height = PageShare(header);
        } else {
            if (h.fromRight)
                props.m_horizontal.Set(FromEndMargin, NoLength(), 0);
            else
                props.m_horizontal.Set(AfterBox, PageShare(h.gap), previousId);
            // A blank header text lines up with the box before it, the others with the first.
            const int reference = blank ? previousId : firstId;
            props.m_vertical.Set(AlignStarts, NoLength(), reference);
            // The height is taken from the reference box rather than from the page, so the whole
            // header row follows the height of its first box.
            props.m_height = ShareOfBox(100, reference);
        }
        // The name is copied while the box is still held here: release() empties the pointer, and
        // props then refers to a box that has been given to the form.
        const CString boxName = props.m_strName;
        previousId = form.AddBox(box.release());
        if (i == 0)
            firstId = previousId;
        if (!blank)
            AppendWithSeparator(layout.name, boxName);
        // One name and address box takes the layout off the list, which applies to styles 1, 4, 5,
        // 9, 10 and 13.
        if (h.kind == NameAddress)
            layout.listed = 0;
    }
    // These are the headers with a name and address, plus 3 and 8, which show the dam's picture
    // without the sire's. Styles 0, 2, 6, 7, 11 and 12 keep their 1 when shallow and unsigned.
    if (style == 1 || style == 3 || style == 4 || style == 5 || style == 8 || style == 9 || style == 10 ||
        style == 13)
        layout.value = 0;
    // Neither kind collected a name from its boxes, so the name is assigned whole here. This must
    // happen before the signature and depth suffixes are appended, or they would be overwritten.
    if (headerless) {
        layout.name = "No header boxes";
        layout.listed = signature ? 0 : 1;
        layout.value = 0;
    } else if (blank) {
        layout.listed = 0;
        layout.value = 0;
        // Styles 15 to 19 become the letters A to E: 15 + 50 = 65 is 'A'.
        layout.name.Format("Blank header style %c", char(style + 50));
    }

    auto* ancestors = new CAncestorsTableBox;
    ancestors->m_props.m_horizontal.Set(FromStartMargin, NoLength(), 0);
    ancestors->m_props.m_width = PageShare(100);
    // An id of 0 stands for no header, the same convention as in PlaceFullWidth. Hanging the table
    // on the first box is enough because the other header boxes match its height.
    if (firstId)
        ancestors->m_props.m_vertical.Set(AfterBox, PageShare(headerGap), firstId);
    else
        ancestors->m_props.m_vertical.Set(FromStartMargin, NoLength(), 0);
    ancestors->m_props.m_height = PageShare(ancestorsHeight);
    // Each half of the table reads its parent's own fields under the parent's prefix.
    ancestors->m_fatherOwnPrefix = "Father";
    ancestors->m_motherOwnPrefix = "Mother";
    const int ancestorsId = form.AddBox(ancestors);

    if (signature) {
        // Together with the depth suffix, style 0 ends up as "Logo+Details+Signature (deep
        // header)".
        AppendWithSeparator(layout.name, "Signature");
        auto* box = new CTextBox("Signature");
        PlaceFullWidth(*box, ancestorsId, signatureGap, signatureHeight);
        box->m_text.m_nPosition = 0;
        box->m_text.Set("Pedigree - Signature", ExpandedTerms(kSignatureText));
        form.AddBox(box);
    }
    if (deep)
        layout.name += " (deep header)";
    // Taken last, so that the text holds all the boxes added above.
    layout.definition = form.GetSettingsString();
}

void RegisterLayouts(CFormType& type, int formSubjectCode)
{
    ForEachCertificateLayout(formSubjectCode, [&type](const CertificateLayout& layout) {
        type.AddBuiltInForm(layout.name, layout.definition, -1, layout.listed, layout.value);
    });
}

} // namespace

void ForEachCertificateLayout(int formSubjectCode, const std::function<void(const CertificateLayout&)>& visit)
{
    for (const bool deep : {false, true}) {
        for (int style = 0; style < kCertificateHeaderStyleCount; ++style) {
            for (const bool signature : {true, false}) {
                // Form and layout are new for each combination and gone after the visit, so a
                // visitor must copy what it wants to keep.
                CDocumentForm form;
                CertificateLayout layout;
                BuildLayout(style, deep, signature, formSubjectCode, form, layout);
                visit(layout);
            }
        }
    }
}

void BuildLitterPedigreeLayouts(CFormType& type)
{
    RegisterLayouts(type, FORM_SUBJECT_LITTER_PEDIGREE);
}

void BuildTrialMatingPedigreeLayouts(CFormType& type)
{
    RegisterLayouts(type, FORM_SUBJECT_TRIAL_MATING_PEDIGREE);
}
