/*
 * Supplies the frame, sizes, names and menu captions that built-in pedigree layouts share, and
 * decides whether a layout is offered. IsPedigreeLayoutIncluded and CaptionExtraLayouts read the
 * same kind of extras table. The type name, which NamePedigreeFormType stores, must be set before
 * CaptionExtraLayouts runs, because its keys start with that name.
 */
#include "pedigree_reports/options/layout_registration.h"

#include "forms/model/form_box.h"
#include "forms/types/form_type.h"
#include "pedigree_reports/options/subject_codes.h"
#include "values/terms_service.h"

void SetPlainBoxFrame(CFormBox& box)
{
    DecimalValue line(8), pad(8);
    line.FromDouble(0.005);
    pad.FromDouble(0.02);
    box.m_props.m_frame.SetPlainFrame(line, pad, 0);
}

CBoxPosition ShareOfBox(int percent, int boxId)
{
    DecimalValue amount(5);
    amount.FromDouble(percent);
    return CBoxPosition(PercentOfBox, amount, boxId);
}

void NamePedigreeFormType(CFormType& type, const char* name, const char* categoryCaption)
{
    type.m_strTypeName = name;
    type.m_strMenuCaption = categoryCaption;
    type.m_strSingular = "Pedigree Layout";
    type.m_strPlural = "Pedigree Layouts";
}

bool IsPedigreeLayoutIncluded(const CString& layoutName, int variant, bool standard, int generations,
                              int defaultGenerations, const PedigreeExtraLayout* extras, int extraCount)
{
    if (standard && generations == defaultGenerations)
        return true;
    // With extraCount 0 the loop never touches extras, which may then be null.
    for (int e = 0; e < extraCount; ++e)
        if (extras[e].variant == variant && layoutName == extras[e].name)
            return true;
    return false;
}

void CaptionExtraLayouts(CRecordTypeForms& forms, CFormType& type, const PedigreeExtraLayout* extras,
                         int extraCount)
{
    for (int e = 0; e < extraCount; ++e) {
        // An importable extra named "A" of a type named "T" has the key "T - Importable - A"; the
        // caption plays no part in it.
        const CString key =
            type.m_strTypeName + " - " + GetDetailVariantName(extras[e].variant) + " - " + extras[e].name;
        forms.SetFormSetCaption(&type, key, ExpandedTerms(extras[e].caption), extras[e].makeDefault ? TRUE : FALSE);
    }
}
