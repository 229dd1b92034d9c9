/*
 * Builds the boxes of custom form elements from the string fields that describe them.
 * InstallWizardElementBoxes hands the makers over, and each one then works from its field list
 * alone. Item reads a field past the end as an empty string, so a short list gives empty prefixes
 * instead of failing.
 */
#include "pedigree_reports/details/wizard_element_boxes.h"

#include "core/text/value_text.h"
#include "forms/boxes/picture_box.h"
#include "forms/types/custom_form_type.h"
#include "pedigree_reports/ancestors_table/ancestors_table_box.h"
#include "pedigree_reports/circular/circular_pedigree_box.h"
#include "pedigree_reports/details/details_box.h"
#include "pedigree_reports/options/subject_codes.h"

namespace {

CString Item(const CStringArray& fields, int i)
{
    return i < fields.GetSize() ? fields[i] : CString();
}

int Generations(const CStringArray& fields, int low, int high)
{
    // The fallback of 3 passes through the range check too, so a box whose minimum were 4 would
    // get 4. It is assigned again after a failed parse in case the parse changed the value.
    int generations = 3;
    if (!TextToInt32(Item(fields, 0), &generations))
        generations = 3;
    // A stored count outside what the box draws is held to its range.
    return generations < low ? low : generations > high ? high : generations;
}

} // namespace

CFormBox* MakeDetailsElementBox(const CStringArray& kindFields)
{
    int kind = 0;
    if (!ParseRelationLetter(Item(kindFields, 0), kind))
        return nullptr;
    auto* details = new CDetailsBox(kind);
    // SetDefaults clears the details and the prefix but keeps the code, so the default style and
    // the prefix must be filled in after it.
    details->SetDefaults();
    SetDefaultSubjectStyle(kind, GetDefaultDetailVariant(), details->m_textSettings.m_details);
    details->m_strFieldPrefix = Item(kindFields, 1);
    return details;
}

CFormBox* MakeAncestorsElementBox(const CStringArray& kindFields)
{
    auto* table = new CAncestorsTableBox;
    table->m_style.m_nGenerationCount =
        Generations(kindFields, CAncestorsTableStyle::kMinTableGenerations, CAncestorsTableStyle::kMaxTableGenerations);
    table->m_style.SetDefaultWidths();
    // Fields 1 and 2 are the father's path and own prefixes, 3 and 4 the mother's; the circular
    // chart reads the same order.
    table->m_fatherPathPrefix = Item(kindFields, 1);
    table->m_fatherOwnPrefix = Item(kindFields, 2);
    table->m_motherPathPrefix = Item(kindFields, 3);
    table->m_motherOwnPrefix = Item(kindFields, 4);
    return table;
}

CFormBox* MakeCircularAncestorsElementBox(const CStringArray& kindFields)
{
    auto* chart = new CCircularPedigreeBox;
    chart->m_style.m_nGenerationCount = Generations(kindFields, CCircularPedigreeStyle::kMinChartGenerations,
                                                    CCircularPedigreeStyle::kMaxChartGenerations);
    chart->m_style.SetDefaultSizes();
    chart->m_fatherPathPrefix = Item(kindFields, 1);
    chart->m_fatherOwnPrefix = Item(kindFields, 2);
    chart->m_motherPathPrefix = Item(kindFields, 3);
    chart->m_motherOwnPrefix = Item(kindFields, 4);
    return chart;
}

void InstallWizardElementBoxes()
{
    SetWizardElementBoxMaker(kWizardDetailsElement, MakeDetailsElementBox);
    SetWizardElementBoxMaker(kWizardAncestorsElement, MakeAncestorsElementBox);
    SetWizardElementBoxMaker(kWizardCircularAncestorsElement, MakeCircularAncestorsElementBox);
}
