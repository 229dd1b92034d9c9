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

// The parent's lines, each printed only when its field is not empty.
void AppendParentLines(CString& text, const char* parent)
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
    for (const auto& line : lines)
        text += CString("[e,[m") + line.caption + "]: %\r\n,[m<" + parent + line.field + ">]]";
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
    CString text = "~MatingPredictions~\r\n\r\n~Father~: <FatherFullTitledName>\r\n";
    AppendParentLines(text, "Father");
    text += "\r\n\r\n~Mother~: <MotherFullTitledName>\r\n";
    AppendParentLines(text, "Mother");
    text += "\r\n \r\n \r\n";
    if (variant >= 0 && variant <= 4) {
        AppendSection(text, kSections[variant]);
    } else if (variant == 5) {
        for (const ExpectedSection& section : kSections)
            AppendSection(text, section);
    }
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
