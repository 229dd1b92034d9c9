/*
 * Fills a field table with the report layouts and form types of a health record type. The layouts
 * come from crossing the caller's column sets with its groupings. The form types are added one
 * after another, with a lookup by kind and name ahead of the letter and the custom text form. The
 * Record Details captions are set last, on whichever of those types the table then holds.
 */
#include "health/health_forms.h"

#include "breeding/trial_matings/trial_mating_forms.h"
#include "forms/types/custom_form_type.h"
#include "forms/types/letter_form_types.h"
#include "forms/types/merge_form_registration.h"
#include "forms/types/text/text_form.h"
#include "store/fields/field_table.h"

void RegisterHealthReportLayouts(CFieldTable& table, const HealthGrouping* groupings, int groupingCount,
                                 const HealthReportLayout* layouts, int layoutCount)
{
    // The two counts multiply: 2 groupings and 3 layouts give 6 entries, the 3 of the first
    // grouping ahead of those of the second. A count of zero adds nothing.
    for (int g = 0; g < groupingCount; ++g)
        for (int l = 0; l < layoutCount; ++l)
            table.AddStandardReportLayout(layouts[l].name, groupings[g].label,
                                          MakeStandardReportLayout(layouts[l].columns, layouts[l].count,
                                                                   groupings[g].field, layouts[l].printerConfig),
                                          TRUE, FALSE);
}

void RegisterHealthFormTypes(CFieldTable& table, const char* textTitle, const RecordDetailsFormSet* detailSets,
                             int detailCount, int letterSample, int letterBlank)
{
    RegisterRecordDetailsDocumentForms(table, detailSets, detailCount);
    // When the table already has a letter under kind 0, neither the type nor its two form sets are
    // added. The new type goes to the table before its sets do.
    if (!table.FindFormType(0, "Letter")) {
        // The database owner's own name, address and numbers head the letter.
        auto* letter = new CLetterFormType("Letter", kTrialMatingLetterhead, LetterNoPictures);
        letter->m_strMenuCaption = "Letter";
        letter->m_strSingular = "Letter";
        letter->m_strPlural = "Letters";
        table.AddFormSetToCategory(letter);
        table.AddFormSet(letter, letterSample, "Sample", "");
        table.AddFormSet(letter, letterBlank, "Blank", "");
        table.SetFormSetCaption(letter, "Letter - Sample", "Sample Letter", FALSE);
    }
    // The custom document forms of a record about one animal, and the merge forms.
    RegisterAnimalLinkedCustomFormType(table);
    RegisterMergeFormTypeFor(table, 0);
    RegisterRecordDetailsTextForms(table, textTitle, detailSets, detailCount);
    if (!table.FindFormType(1, "Custom Form"))
        table.AddFormSetToCategory(new CCustomTextFormType(textTitle));
    // "All Details" is what Record Details shows first, as a document and as a text form.
    for (int kind : {0, 1})
        if (CRecordFormType* details = table.FindFormType(kind, "Record Details"))
            table.SetFormSetCaption(details, "Record Details - All Details", "All Details", TRUE);
}
