#include "breeding/predictions/mating_predictions.h"

#include "breeding/mating_record.h"
#include "forms/model/document_form.h"
#include "forms/types/text/text_form.h"
#include "store/fields/field_table.h"
#include "store/registers/record_register.h"
#include "values/terms_service.h"

// Each type has a class of its own: the field table tells form sets apart by it.
IMPLEMENT_DYNAMIC(CMatingPredictionsFormType, CDocumentFormType)
IMPLEMENT_DYNAMIC(CMatingPredictionsTextFormType, CTextFormType)

const char* const kMatingTextFormTitle =
    "<StartDate>, <FatherShortTitledName> x <MotherShortTitledName>[:e:, ~DOB~ :<DateOfBirth>]";

namespace {

constexpr int kPredictionsCategory = 100;

// Without a usable genetics configuration every parent's phenotype and every expected section
// would say the same thing: why there is no prediction. The text decides for each record as it
// is filled (the configuration may be set up while the form is open), through the expected
// offspring: a text that begins "unavailable - " gives the reason. The functions' parts are
// split at a character that no value holds.
constexpr char kOffspring[] = "<ExpectedOffspring,2,1>";
constexpr char kUnavailable[] = "unavailable - ";
constexpr char kPart = '\x01';

// "then" when the expected offspring are unavailable, else "otherwise".
CString IfOffspringUnavailable(const CString& then, const CString& otherwise)
{
    CString text;
    text.Format("[%cs[xl%d,%s]%c%s%c", kPart, int(sizeof kUnavailable) - 1, kOffspring, kPart, kUnavailable, kPart);
    return text + then + CString(kPart) + otherwise + "]";
}

// The line unless its value is the very reason the expected offspring give.
CString UnlessTheReason(const CString& field, const CString& line)
{
    return CString("[") + kPart + "s" + kUnavailable + field + kPart + kOffspring + kPart + kPart + line + "]";
}

// The parent's lines, each printed only when its field is not empty; with expected sections
// to follow, the phenotype and the carried traits also only when they do not repeat why
// nothing can be predicted.
void AppendParentLines(CString& text, const char* parent, bool sectionsFollow)
{
    static const struct {
        const char* caption;
        const char* field;
    } lines[] = {
        {"~FullBreed~", "Type"},
        {"~Breed~ ~Genotype~", "BreedGenotype"},
        {"~CoatPattern~ ~Genotype~", "CoatPatternGenotype"},
        {"~CoatColour~ ~Genotype~", "CoatColourGenotype"},
        {"~EyeColour~ ~Genotype~", "EyeColourGenotype"},
        {"~Other~ ~Genotype~", "Genotype"},
        {"~Disease~ ~Genotype~", "DiseaseGenotype"},
        {"~Assumed~ ~Genotype~", "AssumedGenotype"},
        {"~Phenotype~", "Phenotype"},
        {"~CarriedTraits~", "CarriedTraits"},
    };
    for (const auto& line : lines) {
        const CString field = CString("<") + parent + line.field + ">";
        const CString printed = CString("[e,[m") + line.caption + "]: %\r\n,[m" + field + "]]";
        const bool genetic = CString(line.field) == "Phenotype" || CString(line.field) == "CarriedTraits";
        text += genetic && sectionsFollow ? UnlessTheReason(field, printed) : printed;
    }
}

struct ExpectedSection {
    const char* heading;
    int listing;
};

// By form set 0 to 4; "All Information" (5) prints the five in the order 0, 1, 2, 3, 4.
const ExpectedSection kSections[] = {
    {"~Expected~ ~genotypes~", 1},
    {"~Expected~ ~phenotypes~", 2},
    {"~Expected~ ~phenotypeswithcarriedtraits~", 3},
    {"~Expected~ ~carriedtraits~", 5},
    {"~Expected~ ~genotypeswithassociatedphenotypes~", 4},
};

void AppendSection(CString& text, const ExpectedSection& section)
{
    CString listing;
    listing.Format("%d", section.listing);
    text += CString(section.heading) + ":\r\n<ExpectedOffspring," + listing + ",1>\r\n\r\n";
}

// The form sets in the order they are registered: number and name.
const struct {
    int number;
    const char* name;
} kFormSets[] = {
    {0, "~Genotypes~"},
    {4, "~GenotypesWithAssociatedPhenotypes~"},
    {1, "~Phenotypes~"},
    {2, "~PhenotypesWithCarriedTraits~"},
    {3, "~CarriedTraits~"},
    {5, "All Information"},
};

CString PredictionsOf(CRecordRegister* owner, int kind, int formSet)
{
    const CRecord* prototype = owner ? owner->m_pPrototype : nullptr;
    return prototype ? prototype->GetPredictionsFormText(kind, formSet, 0) : CString();
}

} // namespace

CString WriteMatingPredictionsText(int variant)
{
    const bool sectionsFollow = variant >= 0 && variant <= 5;
    CString text = "~MatingPredictions~\r\n\r\n~Father~: <FatherFullTitledName>\r\n";
    AppendParentLines(text, "Father", sectionsFollow);
    text += "\r\n\r\n~Mother~: <MotherFullTitledName>\r\n";
    AppendParentLines(text, "Mother", sectionsFollow);
    text += "\r\n \r\n \r\n";
    CString sections;
    if (variant >= 0 && variant <= 4) {
        AppendSection(sections, kSections[variant]);
    } else if (variant == 5) {
        for (const ExpectedSection& section : kSections)
            AppendSection(sections, section);
    }
    // One reason in place of the sections, however many the form set prints.
    if (!sections.IsEmpty())
        text += IfOffspringUnavailable(CString("~Expected~ ~Offspring~:\r\n") + kOffspring + "\r\n\r\n", sections);
    return ExpandedTerms(text);
}

CString CMatingRecord::GetPredictionsFormText(int, int variant, int) const
{
    return WriteMatingPredictionsText(variant);
}

CMatingPredictionsFormType::CMatingPredictionsFormType()
    : CAnalysisDocumentFormType("Mating Predictions", kPredictionsCategory)
{
    m_strMenuCaption = "Mating Predictions - Document Forms";
}

void CMatingPredictionsFormType::AfterLoadForm(CRecordRegister* owner, CFormBase* form, int formSet, const char*)
{
    if (auto* document = dynamic_cast<CDocumentForm*>(form))
        document->SetTextBoxText(PredictionsOf(owner, form->GetFormKind(), formSet));
}

CMatingPredictionsTextFormType::CMatingPredictionsTextFormType(const char* textFormTitle)
    : CAnalysisTextFormType("Mating Predictions", kPredictionsCategory, textFormTitle)
{
    m_strMenuCaption = "Mating Predictions";
}

void CMatingPredictionsTextFormType::AfterLoadForm(CRecordRegister* owner, CFormBase* form, int formSet,
                                                   const char*)
{
    if (auto* text = dynamic_cast<CTextForm*>(form))
        text->m_strText = ExpandedTerms(PredictionsOf(owner, form->GetFormKind(), formSet));
}

void RegisterMatingPredictionsForms(CFieldTable& table, const char* textFormTitle)
{
    auto* document = new CMatingPredictionsFormType();
    table.AddFormSetToCategory(document);
    auto* text = new CMatingPredictionsTextFormType(textFormTitle);
    table.AddFormSetToCategory(text);
    for (const auto& set : kFormSets) {
        table.AddFormSet(document, set.number, set.name, "");
        table.AddFormSet(text, set.number, set.name, "");
    }
    for (const auto& set : kFormSets) {
        const CString caption = CString("Mating Predictions - ") + set.name;
        table.SetFormSetCaption(document, caption, set.name, FALSE);
        table.SetFormSetCaption(text, caption, set.name, FALSE);
    }
}
