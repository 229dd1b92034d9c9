/*
 * Prepares Ancestors table styles for the pedigree wizard, from fixed defaults or from a short
 * layout code. Where the generation count changes, it is set before SetDefaultWidths, because the
 * default widths go by that count.
 */
#include "pedigree_reports/ancestors_table/pedigree_wizard_style.h"

#include "pedigree_reports/options/subject_codes.h"

void CPedigreeWizardStyle::SetDefaults()
{
    m_nGenerationCount = 3;
    m_headingDetails.Clear();
    SetDefaultWidths();
}

void CPedigreeWizardStyle::ApplyLayoutOptions(int variant, int formSubjectCode)
{
    ApplyDefaultDetails(variant);
    SetDefaultSubjectStyle(formSubjectCode, variant, m_headingDetails);
}

void ApplyPedigreeLayoutCode(CAncestorsTableStyle& style, const char* code, int variant)
{
    if (!code || !*code)
        return;
    switch (code[0]) {
    case 'x':
        style.m_gridKind = kGridBoxes;
        break;
    case 't':
        style.m_gridKind = kGridTable;
        break;
    case 'v':
        style.m_gridKind = kGridVariableTable;
        break;
    case 'k':
        style.m_gridKind = kGridBracketed;
        break;
    default:
        break;
    }
    const char* digits = code + 1;
    int count = 0;
    int length = 0;
    // Stopping after three digits keeps count at 999 or less, so it cannot overflow. Anything left
    // over is then refused: "t5" gives 5, while "t5a" and "t0005" change only the grid.
    for (; digits[length] >= '0' && digits[length] <= '9' && length < 3; ++length)
        count = count * 10 + (digits[length] - '0');
    if (length == 0 || digits[length] != '\0')
        return;
    if (count < CAncestorsTableStyle::kMinTableGenerations || count > CAncestorsTableStyle::kMaxTableGenerations)
        return;
    style.m_nGenerationCount = count;
    style.SetDefaultWidths();
    style.ApplyDefaultDetails(variant);
}
