// What the pedigree wizard's Details page edits and a pedigree form type starts it from:
// an Ancestors table style with the details of the form's subject that its "Details" box
// shows (the heading details).
#pragma once

#include "pedigree_reports/ancestors_table/ancestors_table_style.h"

class CPedigreeWizardStyle : public CAncestorsTableStyle {
public:
    CPedigreeWizardStyle() = default;
    CPedigreeWizardStyle(const CPedigreeWizardStyle& other) : CAncestorsTableStyle(other)
    {
        m_headingDetails = other.m_headingDetails;
    }
    CPedigreeWizardStyle& operator=(const CPedigreeWizardStyle& other)
    {
        CopyAllFrom(other);
        m_headingDetails = other.m_headingDetails;
        return *this;
    }

    // Three generations, no heading details, the default widths of three generations.
    void SetDefaults();
    // Every generation in use and the heading take the defaults of the detail variant for
    // the form subject code.
    void ApplyLayoutOptions(int variant, int formSubjectCode);

    DisplayStyle m_headingDetails;
};

// A wizard layout code: its first letter chooses the grid ("x" Boxes, "t" Table, "v"
// Variable Table, "k" Bracketed; any other leaves it), and a number of 3 to 8 after it
// the generation count, with that count's default widths and the variant's details.
// Anything else after the letter leaves the count, widths and details as they are.
void ApplyPedigreeLayoutCode(CAncestorsTableStyle& style, const char* code, int variant);
