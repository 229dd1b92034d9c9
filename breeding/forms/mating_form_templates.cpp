/*
 * Turns two fixed lists of rows into the built-in document form templates of matings and trial
 * matings. A row names either a numbered pedigree sample or an inbreeding sheet; Fill builds it in
 * a temporary form, takes the form's settings text and adds that text to the table under the row's
 * name. The two getters fill their table on the first call and return the same table afterwards.
 * Registration hands the mating table to the record type's forms and adds the registration
 * category, but does neither when the forms already hold templates.
 */
#include "breeding/forms/mating_form_templates.h"

#include "forms/model/document_form.h"
#include "store/fields/record_type_forms.h"

#include <iterator>

namespace {

// One row of a table as it is written down: the definition comes from a sample or a sheet.
struct TemplateSource {
    const char* name;
    const char* lookupName; // null: the name
    DWORD category;
    int sample;     // a pedigree sample, or -1 for a sheet
    // Read only when sample is -1. Pedigree rows hold 0 here, which is also the value of
    // kSheetCoefficientTo, so the kind alone cannot tell a pedigree row from a sheet row.
    int sheetKind;  // InbreedingSheetKind
    int generations;
};

constexpr TemplateSource kMatingRows[] = {
    {"Pedigree - Custom - 4 G Copperplate", "Pedigree - 4 G Copperplate", kLitterPedigreeCategory, 0, 0, 0},
    {"Pedigree - Custom - 4 G With Text Watermark", "Pedigree - 4 G With Text Watermark", kLitterPedigreeCategory, 1,
     0, 0},
    {"Pedigree - Custom - 4 G With Watermark", "Pedigree - 4 G With Watermark", kLitterPedigreeCategory, 2, 0, 0},
    {"Inbreeding Analysis - Coefficient To 16 G", nullptr, kInbreedingAnalysisCategory, -1, kSheetCoefficientTo, 16},
    {"Inbreeding Analysis - Coefficient To 24 G", nullptr, kInbreedingAnalysisCategory, -1, kSheetCoefficientTo, 24},
    {"Inbreeding Analysis - Coefficient To 32 G", nullptr, kInbreedingAnalysisCategory, -1, kSheetCoefficientTo, 32},
    {"Inbreeding Analysis - Coefficients To 8 16 24 32 G", nullptr, kInbreedingAnalysisCategory, -1,
     kSheetCoefficientsTable, 32},
    {"Inbreeding Analysis - Coefficient To 8 G", nullptr, kInbreedingAnalysisCategory, -1, kSheetCoefficientTo, 8},
    {"Inbreeding Analysis - Optimization Comparison 2 to 10 G", nullptr, kInbreedingAnalysisCategory, -1,
     kSheetOptimization, 10},
    {"Inbreeding Analysis - Optimization Comparison 2 to 16 G", nullptr, kInbreedingAnalysisCategory, -1,
     kSheetOptimization, 16},
    {"Inbreeding Analysis - Rate Of Inbreeding 2 to 10 G", nullptr, kInbreedingAnalysisCategory, -1, kSheetRate, 10},
    {"Inbreeding Analysis - Rate Of Inbreeding 2 to 16 G", nullptr, kInbreedingAnalysisCategory, -1, kSheetRate, 16},
};

// The samples go on from 3 because both lists share the one numbering of
// BuildBreedingPedigreeSample. The nine sheets repeat the names, kinds and generations of the
// mating rows in a slightly different order; their text differs because this list is filled with
// forTrial TRUE.
constexpr TemplateSource kTrialRows[] = {
    {"Trial Mating Pedigree - Custom - 4 G With Text Watermark", "Pedigree - 4 G With Text Watermark",
     kTrialMatingPedigreeCategory, 3, 0, 0},
    {"Trial Mating Pedigree - Custom - 5 G Copperplate", "Pedigree - 5 G Copperplate", kTrialMatingPedigreeCategory,
     4, 0, 0},
    {"Trial Mating Pedigree - Custom - 5 G With Watermark", "Pedigree - 5 G With Watermark",
     kTrialMatingPedigreeCategory, 5, 0, 0},
    {"Inbreeding Analysis - Coefficient To 16 G", nullptr, kInbreedingAnalysisCategory, -1, kSheetCoefficientTo, 16},
    {"Inbreeding Analysis - Coefficient To 24 G", nullptr, kInbreedingAnalysisCategory, -1, kSheetCoefficientTo, 24},
    {"Inbreeding Analysis - Coefficient To 32 G", nullptr, kInbreedingAnalysisCategory, -1, kSheetCoefficientTo, 32},
    {"Inbreeding Analysis - Coefficient To 8 G", nullptr, kInbreedingAnalysisCategory, -1, kSheetCoefficientTo, 8},
    {"Inbreeding Analysis - Optimization Comparison 2 to 10 G", nullptr, kInbreedingAnalysisCategory, -1,
     kSheetOptimization, 10},
    {"Inbreeding Analysis - Optimization Comparison 2 to 16 G", nullptr, kInbreedingAnalysisCategory, -1,
     kSheetOptimization, 16},
    {"Inbreeding Analysis - Rate Of Inbreeding 2 to 10 G", nullptr, kInbreedingAnalysisCategory, -1, kSheetRate, 10},
    {"Inbreeding Analysis - Rate Of Inbreeding 2 to 16 G", nullptr, kInbreedingAnalysisCategory, -1, kSheetRate, 16},
    {"Inbreeding Analysis - Coefficients To 8 16 24 32 G", nullptr, kInbreedingAnalysisCategory, -1,
     kSheetCoefficientsTable, 32},
};

// Fills the table from its sources, in order.
void Fill(CFormTemplateTable& table, const TemplateSource* rows, int count, BOOL forTrial)
{
    for (int i = 0; i < count; ++i) {
        const TemplateSource& source = rows[i];
        // A new form for each row, so that no box or page setting of one template carries over
        // into the next.
        CDocumentForm form;
        // forTrial reaches the sheets only: whether a pedigree is for a trial mating is already
        // settled by its sample number.
        if (source.sample >= 0)
            BuildBreedingPedigreeSample(source.sample, form);
        else
            BuildInbreedingSheet(source.sheetKind, source.generations, forTrial, form);
        const CString definition = form.GetSettingsString();
        // Every row is always offered.
        table.AddDocumentForm(source.name, source.lookupName, definition, source.category, 0);
    }
}

} // namespace

const CFormTemplateTable& GetMatingFormTemplates()
{
    static CFormTemplateTable table;
    // The initialiser of a static runs once, so the comma expression fills the table on the first
    // call and yields true as the value to keep. The table has to be declared first, since it must
    // be constructed before Fill adds to it.
    static const bool filled = (Fill(table, kMatingRows, int(std::size(kMatingRows)), FALSE), true);
    (void)filled;
    return table;
}

const CFormTemplateTable& GetTrialMatingFormTemplates()
{
    static CFormTemplateTable table;
    static const bool filled = (Fill(table, kTrialRows, int(std::size(kTrialRows)), TRUE), true);
    (void)filled;
    return table;
}

void RegisterMatingFormTemplates(CRecordTypeForms& matingForms)
{
    // The forms hold these templates once they were handed over.
    if (matingForms.CountBuiltInFormTemplates(0) > 0)
        return;
    // The test above counts templates but covers the category as well: both steps run, or neither
    // does.
    GetMatingFormTemplates().HandTo(matingForms);
    matingForms.AddFormCategory("~Litter~ Registration Form", "~Litter~ Registration Forms", nullptr, 0);
}
