// The inbreeding-analysis sheets of matings and trial matings: one portrait page with one
// text box, whose text lists the values of the computed field InbreedingCoefficient
// (variant, generations[, optimisation]) for the pair under labels of its own.
#include "breeding/forms/mating_form_templates.h"

#include "forms/boxes/text_box.h"
#include "forms/model/document_form.h"

namespace {

constexpr char kNewLine[] = "\r\n";

// Produces field markup for the form to resolve, not a number: Reference(0, 8) gives
// "<InbreedingCoefficient,0,8>".
CString Reference(int variant, int generations)
{
    CString text;
    text.Format("<InbreedingCoefficient,%d,%d>", variant, generations);
    return text;
}

CString Reference(int variant, int generations, int optimisation)
{
    CString text;
    text.Format("<InbreedingCoefficient,%d,%d,%d>", variant, generations, optimisation);
    return text;
}

// A bold label, then the value; the whole line is left out when the value is empty. The
// value's commas are protected so that they cannot end the conditional early.
CString LabelledLine(const char* label, const char* separator, const char* prefix, const char* value)
{
    // For "Start Date" with a space and no prefix the result is "[e,{b+}Start Date:
    // {b-}%,[m<StartDate>]]" and a line break: the percent sign holds the value's place and [m...]
    // guards its commas.
    return CString("[e,{b+}") + label + ":" + separator + "{b-}" + prefix + "%,[m" + value + "]]" + kNewLine;
}

// The sire and dam lines and, for a mating, a blank line and the five date lines.
CString SheetHeader(bool tabbed, bool forTrial)
{
    // The two coefficient sheets have their first tab stop at 35, leaving room for these labels.
    // The optimization and rate sheets start at 8 and 15 for narrow generation columns, so there a
    // space follows the label.
    const char* separator = tabbed ? "{t}" : " ";
    CString text = LabelledLine("Sire", separator, "<FatherTitleHighlightStyle>", "<FatherShortTitledName>");
    text += LabelledLine("Dam", separator, "<MotherTitleHighlightStyle>", "<MotherShortTitledName>");
    if (!forTrial) {
        text += kNewLine;
        text += LabelledLine("Start Date", separator, "", "<StartDate>");
        text += LabelledLine("End Date", separator, "", "<EndDate>");
        text += LabelledLine("Gestation Period", separator, "", "<MotherGestationPeriodDescription>");
        text += LabelledLine("Due Date", separator, "", "<ExpectedDateOfBirth>");
        text += LabelledLine("Actual Date Of Birth", separator, "", "<DateOfBirth>");
    }
    return text;
}

// The two labels differ only in capitals, in the rate and the loss rows. The variant is the first
// argument of the computed field and does not follow the listing order: 0, 10 and 11 come before 1
// to 8.
struct VariantLine {
    const char* label;
    const char* tableLabel; // the label in the four-column sheet
    int variant;
};

// The eleven values of the coefficient sheets, in the order they are listed.
constexpr VariantLine kVariantLines[] = {
    {"Inbreeding Coefficient(F)", "Inbreeding Coefficient(F)", 0},
    {"Rate of inbreeding", "Rate of Inbreeding", 10},
    {"Loss of heterozygosity", "Loss of Heterozygosity", 11},
    {"Generations found", "Generations found", 1},
    {"Full generations found", "Full generations found", 2},
    {"Theoretical max. ancestors", "Theoretical max. ancestors", 3},
    {"Total ancestors found", "Total ancestors found", 4},
    {"Unique ancestors", "Unique ancestors", 5},
    {"Common ancestors", "Common ancestors", 6},
    {"Duplicate ancestors", "Duplicate ancestors", 7},
    {"CPU time to calculate F", "CPU time to calculate F", 8},
};

constexpr char kOptimizationNote[] =
    "The above table demonstrates the effects of the differing optimization settings available for the inbreeding "
    "calculation. For further information please select {b+}Help Topics{b-} from the {b+}Help{b-} menu and search "
    "for the section on {b+}Inbreeding Configuration{b-}.";

CString CoefficientToBody(int generations)
{
    CString text;
    text.Format("{b+}Max generations:{t}{b-}%d", generations);
    text += kNewLine;
    for (const VariantLine& line : kVariantLines)
        text += LabelledLine(line.label, "{t}", "", Reference(line.variant, generations));
    text += kNewLine;
    // Variant 9 is added without a label or a conditional around it, set off by the blank line.
    text += Reference(9, generations);
    return text;
}

CString CoefficientsTableBody()
{
    // These four columns belong with the tab stops 35, 52, 71 and 90 in BuildInbreedingSheetText;
    // a column added here needs a stop there.
    static const int kColumns[] = {8, 16, 24, 32};
    CString text = "{b+}Max generations:";
    for (int g : kColumns) {
        CString column;
        column.Format("{t}%d", g);
        text += column;
    }
    text += CString("{b-}") + kNewLine;
    for (const VariantLine& line : kVariantLines) {
        text += CString("{b+}") + line.tableLabel + ":{b-}";
        // Cells are joined by tabs without the conditional of LabelledLine, so an empty value
        // leaves a gap and the later columns stay in place.
        for (int g : kColumns)
            text += "{t}" + Reference(line.variant, g);
        text += kNewLine;
    }
    text += kNewLine;
    text += Reference(9, 32);
    return text;
}

CString OptimizationBody(int generations)
{
    CString text = "{b+}{t}F%{t}F%{t}F%{t}F%";
    text += kNewLine;
    text += CString("{t}Strict+{t}Strict+{t}Relaxed+{t}Relaxed+") + kNewLine;
    text += CString("{t}Minimum{t}Maximum{t}Prefer{t}Prefer") + kNewLine;
    text += CString("#G{t}CmnAnc F%{t}CmnAnc F%{t}Max F%{t}Max Speed{b-}") + kNewLine;
    // Rows start at two generations, so 5 gives 2G to 5G, and anything below 2 gives only the
    // headings and the note. Optimisation numbers 1 to 4 follow the headings from left to right,
    // from the Strict+ minimum to the Relaxed+ maximum speed.
    for (int k = 2; k <= generations; ++k) {
        CString row;
        row.Format("%dG:", k);
        for (int optimisation = 1; optimisation <= 4; ++optimisation)
            row += "{t}" + Reference(0, k, optimisation);
        text += row + kNewLine;
    }
    text += kNewLine;
    text += kOptimizationNote;
    return text;
}

CString RateBody(int generations)
{
    CString text = CString("{b+}#G{t}F%{t}Rate%{t}LOH%{b-}") + kNewLine;
    for (int k = 2; k <= generations; ++k) {
        CString row;
        row.Format("%dG:", k);
        for (int variant : {0, 10, 11})
            row += "{t}" + Reference(variant, k);
        text += row + kNewLine;
    }
    // Three tabs put variant 13 at the third stop, under the LOH% column; in the rows above, the
    // first two tabs lead to F% and Rate%.
    text += "Max LOH:{t}{t}{t}" + Reference(13, generations) + kNewLine;
    text += kNewLine;
    text += Reference(9, generations);
    return text;
}

} // namespace

// The tab stops lead the text because the lines after them rely on them. The coefficients table
// has fixed columns and takes no notice of generations; an unknown kind gives an empty text.
CString BuildInbreedingSheetText(int kind, int generations, BOOL forTrial)
{
    const bool trial = forTrial != FALSE;
    switch (kind) {
    case kSheetCoefficientTo:
        return "{T35}" + SheetHeader(true, trial) + kNewLine + CoefficientToBody(generations);
    case kSheetCoefficientsTable:
        return "{T35,52,71,90}" + SheetHeader(true, trial) + kNewLine + CoefficientsTableBody();
    case kSheetOptimization:
        return "{T8,28,48,68}" + SheetHeader(false, trial) + kNewLine + OptimizationBody(generations);
    case kSheetRate:
        return "{T15,35,53}" + SheetHeader(false, trial) + kNewLine + RateBody(generations);
    default:
        return CString();
    }
}

// The form is reset before the settings and the box are put in. An unknown kind still yields a
// page with its box, only with empty text. The new box is handed to the form and not deleted here.
void BuildInbreedingSheet(int kind, int generations, BOOL forTrial, CDocumentForm& form)
{
    form.ResetForm();
    form.m_pageSettings.m_strPrinterConfig = "Default-Portrait";
    auto* box = new CTextBox("Text");
    box->m_props.SetFullPage();
    box->m_text.Set("Default", BuildInbreedingSheetText(kind, generations, forTrial));
    form.AddBox(box);
}
