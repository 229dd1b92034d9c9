#include "pedigree_reports/animal_forms/animal_pedigree_forms.h"

#include "forms/boxes/logo_box.h"
#include "forms/boxes/picture_box.h"
#include "forms/boxes/text_box.h"
#include "forms/model/document_form.h"
#include "forms/types/form_type.h"
#include "pedigree_reports/details/details_box.h"
#include "pedigree_reports/options/layout_registration.h"
#include "pedigree_reports/options/subject_codes.h"
#include "values/terms_service.h"

#include <memory>

namespace {

// Entries of the standard positions: whole percentages of the page, then fixed lengths.
constexpr int kNoGap = 101;
constexpr int kEdgeGap = 102; // 0.02 in, from the right margin
// The boxes' heights add up to the whole printable page, and the widths of a row of header
// boxes with their gaps too, so the first box stands at the top and left margins
// themselves: 0.02 in further in would push the last box past the page's end (and a box
// that does not fit is printed on the next page) or past its right margin.
constexpr int kStartGap = kNoGap;
// A box of "auto" width runs from the left margin to the right one.
constexpr int kAutoWidth = 100;

constexpr int kFooterHeight = 4;
constexpr int kFooterGap = 3;

enum HeaderKind { Logo, Details, BasicDetails, Picture, NameAddress, HeaderText };
enum Placement { First, RightOfPrevious, FromRightMargin };

struct HeaderBox {
    HeaderKind kind;
    int width; // percent of the page; 0: auto
    Placement place;
    int gap; // percent of the page, for RightOfPrevious
};

struct HeaderStyle {
    const char* name; // a whole name; null: built from the boxes' captions
    int count;
    HeaderBox boxes[4];
    int listed;      // the flag of the forms the wizard lists: 1, 0, or -1 for "only without footer"
    int secondValue; // the value handed with the listed forms
    bool byLine;     // the footer is the "Printed by" line, and there is no form without it
};

constexpr HeaderStyle kStyles[kPedigreeHeaderStyleCount] = {
    {nullptr, 2, {{Logo, 33, First, 0}, {Details, 66, FromRightMargin, 0}}, 1, 1, false},
    {nullptr,
     3,
     {{Logo, 33, First, 0}, {Details, 32, RightOfPrevious, 1}, {NameAddress, 33, RightOfPrevious, 1}},
     0,
     1,
     false},
    {nullptr,
     3,
     {{Logo, 33, First, 0}, {Details, 32, RightOfPrevious, 1}, {Picture, 33, RightOfPrevious, 1}},
     1,
     1,
     false},
    {nullptr,
     4,
     {{Logo, 24, First, 0},
      {Details, 24, RightOfPrevious, 1},
      {Picture, 24, RightOfPrevious, 1},
      {NameAddress, 25, RightOfPrevious, 1}},
     0,
     0,
     false},
    {nullptr, 1, {{Details, 0, First, 0}}, 1, 1, false},
    {nullptr, 2, {{Details, 49, First, 0}, {NameAddress, 49, FromRightMargin, 0}}, 0, 0, false},
    {nullptr, 2, {{Details, 49, First, 0}, {Picture, 49, FromRightMargin, 0}}, 1, 1, false},
    {nullptr,
     3,
     {{Details, 33, First, 0}, {Picture, 32, RightOfPrevious, 1}, {NameAddress, 33, RightOfPrevious, 1}},
     0,
     0,
     false},
    {"No header boxes", 0, {}, -1, 0, false},
    {"Basic header", 1, {{BasicDetails, 0, First, 0}}, -1, 0, false},
    {nullptr, 2, {{Logo, 33, First, 0}, {Details, 66, FromRightMargin, 0}}, 1, 1, true},
    {"Blank header style A",
     3,
     {{HeaderText, 33, First, 0}, {HeaderText, 32, RightOfPrevious, 1}, {HeaderText, 33, RightOfPrevious, 1}},
     0,
     0,
     false},
    {"Blank header style B", 2, {{HeaderText, 49, First, 0}, {HeaderText, 49, RightOfPrevious, 2}}, 0, 0, false},
    {"Blank header style C", 2, {{HeaderText, 33, First, 0}, {HeaderText, 66, RightOfPrevious, 1}}, 0, 0, false},
    {"Blank header style D", 2, {{HeaderText, 66, First, 0}, {HeaderText, 33, RightOfPrevious, 1}}, 0, 0, false},
    {"Blank header style E", 1, {{HeaderText, 100, First, 0}}, 0, 0, false},
};

constexpr char kNameAddressText[] =
    "{i+}~Breeder~:{i-}\r\n<BreederFullName>\r\n<BreederAddress>[e,\r\n[m~Phone~]: %,[m<BreederPhone>]][e,\r\n"
    "[m~Fax~]: %,[m<BreederFax>]][e,\r\n[m~Email~]: %,[m[u<BreederEmail>]]][e,\r\n[m~Web~]: %,[m[u<BreederWebsite>]]]";
constexpr char kSignatureText[] =
    "~PedigreeCertification~. ~Signed~...................................... ~Date~..................";
constexpr char kByLineText[] = "Printed by <$LicencedUserFullName>";

CBoxPosition PageShare(int percent)
{
    DecimalValue amount(5);
    amount.FromDouble(percent);
    return CBoxPosition(PercentOfPage, amount);
}

// A header box of the kind with its caption; framed where the kind is.
std::unique_ptr<CFormBox> MakeHeaderBox(HeaderKind kind, int headerNumber, CString& caption)
{
    switch (kind) {
    case Logo:
        caption = "Logo";
        return std::make_unique<CLogoBox>();
    case Details:
    case BasicDetails: {
        caption = "Details";
        auto box = std::make_unique<CDetailsBox>(FORM_SUBJECT_ANIMAL_PEDIGREE);
        const int variant = kind == BasicDetails ? DETAIL_IMPORTABLE : GetDefaultDetailVariant();
        SetDefaultSubjectStyle(FORM_SUBJECT_ANIMAL_PEDIGREE, variant, box->m_textSettings.m_details);
        SetPlainBoxFrame(*box);
        return box;
    }
    case Picture: {
        caption = "Picture";
        auto box = std::make_unique<CPictureBox>();
        box->m_props.m_strName = "Picture";
        return box;
    }
    case NameAddress: {
        caption = "Name & Address";
        auto box = std::make_unique<CTextBox>("Name & Address");
        box->m_text.Set("Pedigree - Name & Address", ExpandedTerms(kNameAddressText));
        SetPlainBoxFrame(*box);
        return box;
    }
    case HeaderText:
    default: {
        caption.Format("Header %d", headerNumber);
        auto box = std::make_unique<CTextBox>(caption);
        SetPlainBoxFrame(*box);
        return box;
    }
    }
}

void BuildForm(const HeaderStyle& style, bool footer, bool circular, const CFormBox& prototype, CDocumentForm& form,
               CString& formName)
{
    form.ResetForm();
    form.m_pageSettings.m_strPrinterConfig = circular ? "Default-Portrait" : "Default-Landscape";

    const bool hasHeader = style.count > 0;
    const int headerHeight = hasHeader ? (circular ? 18 : 25) : 0;
    const int headerGap = hasHeader ? 1 : 0;
    const int footerHeight = footer ? kFooterHeight : 0;
    const int footerGap = footer ? kFooterGap : 0;
    const int pedigreeHeight = 100 - headerHeight - headerGap - footerHeight - footerGap;

    formName = style.name ? style.name : "";
    int firstId = 0, previousId = 0;
    for (int i = 0; i < style.count; ++i) {
        const HeaderBox& h = style.boxes[i];
        CString caption;
        std::unique_ptr<CFormBox> box = MakeHeaderBox(h.kind, i + 1, caption);
        CBoxCommonProperties& props = box->m_props;
        props.m_width = PageShare(h.width > 0 ? h.width : kAutoWidth);
        if (h.place == First) {
            props.m_horizontal.Set(FromStartMargin, StandardBoxPosition(kStartGap), 0);
            props.m_vertical.Set(FromStartMargin, StandardBoxPosition(kStartGap), 0);
            props.m_height = PageShare(headerHeight);
        } else {
            if (h.place == RightOfPrevious)
                props.m_horizontal.Set(AfterBox, PageShare(h.gap), previousId);
            else
                props.m_horizontal.Set(FromEndMargin, StandardBoxPosition(kEdgeGap), 0);
            // Blank header texts line up with the box before them, the others with the first.
            const int reference = h.kind == HeaderText ? previousId : firstId;
            props.m_vertical.Set(AlignStarts, StandardBoxPosition(kNoGap), reference);
            props.m_height = ShareOfBox(100, reference);
        }
        previousId = form.AddBox(box.release());
        if (i == 0)
            firstId = previousId;
        if (!style.name) {
            if (!formName.IsEmpty())
                formName += "+";
            formName += caption;
        }
    }

    CFormBox* pedigree = static_cast<CFormBox*>(prototype.Clone());
    pedigree->m_props.m_horizontal.Set(FromStartMargin, StandardBoxPosition(kStartGap), 0);
    pedigree->m_props.m_width = PageShare(kAutoWidth);
    if (hasHeader)
        pedigree->m_props.m_vertical.Set(AfterBox, PageShare(headerGap), firstId);
    else
        pedigree->m_props.m_vertical.Set(FromStartMargin, StandardBoxPosition(kStartGap), 0);
    pedigree->m_props.m_height = PageShare(pedigreeHeight);
    const int pedigreeId = form.AddBox(pedigree);

    if (!footer)
        return;
    const char* footerName = style.byLine ? "ByLine" : "Signature";
    auto* box = new CTextBox(footerName);
    box->m_props.m_horizontal.Set(FromStartMargin, StandardBoxPosition(kStartGap), 0);
    box->m_props.m_width = PageShare(kAutoWidth);
    box->m_props.m_vertical.Set(AfterBox, PageShare(footerGap), pedigreeId);
    box->m_props.m_height = PageShare(footerHeight);
    box->m_text.Set("Pedigree - Signature", style.byLine ? CString(kByLineText) : ExpandedTerms(kSignatureText));
    box->m_text.m_nPosition = style.byLine ? 4 : 0;
    form.AddBox(box);
    formName += "+";
    formName += footerName;
}

} // namespace

void BuildAnimalPedigreeForms(CFormType& type, const CFormBox& prototype)
{
    const bool circular = prototype.GetTypeLetter() == 'c';
    for (const HeaderStyle& style : kStyles) {
        for (const bool footer : {true, false}) {
            // The "Printed by" header exists only with its footer; without it, it would
            // repeat the first style's form.
            if (style.byLine && !footer)
                continue;
            CDocumentForm form;
            CString name;
            BuildForm(style, footer, circular, prototype, form, name);
            const int listed = style.listed < 0 ? (footer ? 0 : 1) : style.listed;
            type.AddBuiltInForm(name, form.GetSettingsString(), -1, listed, style.secondValue);
        }
    }
}
