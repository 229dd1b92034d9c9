/*
 * Registers the ancestor and descendants reports as form types and supplies the text of their
 * forms. The two Register functions create a document type and a text type per family and add the
 * same form sets to both, each set numbered with a layout code that packs report kind and sort
 * key. When a form needs its text, BuildReportText hands that number on as the layout code, with
 * the chosen generations and the entry's generation text, to OwnerFormText, which calls the
 * family's CRecord operation on the register's prototype record.
 */
#include "pedigree_reports/ancestry_reports/ancestry_form_types.h"

#include "forms/ui/configure/generation_report_dlgs.h"
#include "pedigree_reports/ancestry_reports/ancestor_report.h"
#include "pedigree_reports/ancestry_reports/descendants_report.h"
#include "store/fields/field_table.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"

#include <charconv>
#include <cstring>

IMPLEMENT_DYNAMIC(CAncestorsFormType, CAncestryDocumentFormType)
IMPLEMENT_DYNAMIC(CAncestorsTextFormType, CAncestryTextFormType)
IMPLEMENT_DYNAMIC(CDescendantsFormType, CAncestryDocumentFormType)
IMPLEMENT_DYNAMIC(CDescendantsTextFormType, CAncestryTextFormType)

namespace {

constexpr int kAncestorsCategory = 82;
constexpr int kDescendantsCategory = 83;

struct SetInfo {
    const char* setName;
    const char* paper;
};
// Indexed by CAncestorReport::Kind. The set names are part of the form names spelled out in the
// caption table of RegisterAncestorReports, so the two change together.
const SetInfo kAncestorSets[4] = {
    {"All Ancestors", "Default-Portrait"},
    {"Common Ancestors", "Default-Portrait"},
    {"Ancestors Analysis", "Default-Landscape"},
    {"Linechaser Info", "Default-Portrait"},
};
// The sort keys in the order of the built-in sets, with their names there.
const struct {
    // The sort key that ancestor_report.cpp uses as an index, not the position in this list: "No.
    // Of Occurrences" comes third here but has key 4.
    int key;
    const char* name;
} kAncestorSetSorts[6] = {{0, "Name"},  {1, "Closest Ancestor"}, {4, "No. Of Occurrences"},
                          {2, "Homozygosity"}, {3, "% Of Blood"}, {5, "Sex Linkage Probability"}};

} // namespace

namespace {

// A built-in form's generation text as a number; 0 unless it is plain decimal digits.
int FormGenerations(const char* text)
{
    if (!text || !*text)
        return 0;
    const char* end = text + std::strlen(text);
    int value = 0;
    const auto [stop, error] = std::from_chars(text, end, value);
    // The number must fill the whole text and be above zero, so "8 G", "-4" and a value too large
    // for int give 0. No upper limit applies here: "40" passes as 40, although the ancestor
    // reports stop at 32.
    return error == std::errc() && stop == end && value > 0 ? value : 0;
}

// The owner record type's text for the form; empty without an owner.
CString OwnerFormText(RecordFormTextOperation formText, CRecordRegister* owner, int formKind, int layoutCode,
                      int generations, const char* generationText)
{
    // The text is asked of the register's prototype, so no particular animal is involved. A
    // missing prototype or a null operation gives an empty text, just as a missing owner does.
    const CRecord* prototype = owner ? owner->m_pPrototype : nullptr;
    if (!prototype || !formText)
        return CString();
    return (prototype->*formText)(formKind, layoutCode, generations, FormGenerations(generationText));
}

} // namespace

// The bounds are only stored here for CreateConfigureDialog; BuildReportText does not hold the
// generations to them.
CAncestryDocumentFormType::CAncestryDocumentFormType(const char* name, int category, const char* caption,
                                                     RecordFormTextOperation formText, int minGenerations,
                                                     int maxGenerations)
    : CGenerationReportFormType(name, category), m_pFormText(formText), m_nMinGenerations(minGenerations),
      m_nMaxGenerations(maxGenerations)
{
    m_strMenuCaption = caption;
}

CFormConfigureDialog* CAncestryDocumentFormType::CreateConfigureDialog(CRecordRegister* reg, const char* formName,
                                                                       int formSet, CWnd* parent, BOOL forForm)
{
    // The dialog is allocated here and this class keeps no pointer to it. It receives the type's
    // own m_option and the family's bounds, 2 to 32 for ancestors.
    return new CGenerationReportConfigureDlg(reg, this, formName, formSet, IDD_GENERATION_REPORT_CONFIGURE, parent,
                                             forForm, m_option, m_nMinGenerations, m_nMaxGenerations);
}

void CAncestryDocumentFormType::BuildReportText(CString& text, CRecordRegister* context, CFormBase*, int formSet,
                                                const CGenerationCountOption& option, const char* data)
{
    // The 0 stands for a document form; the text form type passes 1. formSet serves as the layout
    // code because the Register functions number the sets that way: among the ancestors, 14 is the
    // analysis by % Of Blood.
    text = OwnerFormText(m_pFormText, context, 0, formSet, option.m_nGenerations, data);
}

// Gives the base a fixed text where the document type sets a menu caption. The two classes share
// only OwnerFormText, so a change to the dialog or the arguments has to be made in both.
CAncestryTextFormType::CAncestryTextFormType(const char* name, int category, const char* fixedText,
                                             RecordFormTextOperation formText, int minGenerations,
                                             int maxGenerations)
    : CGenerationReportTextFormType(name, category, fixedText), m_pFormText(formText),
      m_nMinGenerations(minGenerations), m_nMaxGenerations(maxGenerations)
{
}

CFormConfigureDialog* CAncestryTextFormType::CreateConfigureDialog(CRecordRegister* reg, const char* formName,
                                                                   int formSet, CWnd* parent, BOOL forForm)
{
    return new CGenerationReportConfigureTextDlg(reg, this, formName, formSet, IDD_GENERATION_REPORT_CONFIGURE_TEXT,
                                                 parent, forForm, m_option, m_nMinGenerations, m_nMaxGenerations);
}

void CAncestryTextFormType::BuildReportText(CString& text, CRecordRegister* context, CFormBase*, int formSet,
                                            const CGenerationCountOption& option, const char* data)
{
    text = OwnerFormText(m_pFormText, context, 1, formSet, option.m_nGenerations, data);
}

// The bounds come from CAncestorReport, which ParseFieldSpec also uses, so the range given to the
// dialog and the range a reference accepts stay the same.
CAncestorsFormType::CAncestorsFormType()
    : CAncestryDocumentFormType("Ancestors", kAncestorsCategory, "Ancestors - Document Forms",
                                &CRecord::GetAncestorsFormText, CAncestorReport::kMinGenerations,
                                CAncestorReport::kMaxGenerations)
{
}

// Carries the same name, "Ancestors", as the document type, so one form name in the caption table
// serves both.
CAncestorsTextFormType::CAncestorsTextFormType(const char* subjectReference)
    : CAncestryTextFormType("Ancestors", kAncestorsCategory, subjectReference, &CRecord::GetAncestorsFormText,
                            CAncestorReport::kMinGenerations, CAncestorReport::kMaxGenerations)
{
}

// Set apart from the ancestors type by its name, caption, category, text operation and bounds
// alone; the behaviour is all in the base.
CDescendantsFormType::CDescendantsFormType()
    : CAncestryDocumentFormType("Descendants", kDescendantsCategory, "Descendants - Document Forms",
                                &CRecord::GetDescendantsFormText, CDescendantsReport::kMinGenerations,
                                CDescendantsReport::kMaxGenerations)
{
}

CDescendantsTextFormType::CDescendantsTextFormType(const char* subjectReference)
    : CAncestryTextFormType("Descendants", kDescendantsCategory, subjectReference, &CRecord::GetDescendantsFormText,
                            CDescendantsReport::kMinGenerations, CDescendantsReport::kMaxGenerations)
{
}

void RegisterAncestorReports(CFieldTable& table, const char* titleReference)
{
    auto* document = new CAncestorsFormType();
    table.AddFormSetToCategory(document);
    auto* text = new CAncestorsTextFormType(titleReference);
    table.AddFormSetToCategory(text);
    for (int kind = 0; kind < 4; ++kind) {
        for (const auto& sort : kAncestorSetSorts) {
            CString setName;
            if (kind == CAncestorReport::Linechaser) {
                // The linechaser lists by position and ignores the sort, so only key 0 gets a set,
                // under the plain name and with layout code 3. Each type thus gets 3 x 6 + 1 = 19
                // sets.
                if (sort.key != 0)
                    continue;
                setName = kAncestorSets[kind].setName;
            } else {
                // The sort name is an argument, not part of the format, so the percent sign in "%
                // Of Blood" comes out as it is.
                setName.Format("%s - By %s", kAncestorSets[kind].setName, sort.name);
            }
            CStringArray entries;
            // Sixteen entries, 2 G to 32 G. The suffix ends the form's name, and the count is the
            // generation text that FormGenerations turns back into a number.
            for (int n = 2; n <= CAncestorReport::kMaxGenerations; n += 2) {
                CString suffix, count;
                suffix.Format(" - %d G", n);
                count.Format("%d", n);
                entries.Add(CFieldTable::JoinFieldSpec("", suffix, kAncestorSets[kind].paper, 0, count, nullptr));
            }
            const CString specs = CFieldTable::JoinWithSemicolons(entries);
            const int code = MakeAncestorLayoutCode(kind, sort.key);
            table.AddFormSet(document, code, setName, specs);
            table.AddFormSet(text, code, setName, specs);
        }
    }
    // Each form string repeats the name built above: type name, set name and suffix, as in
    // "Ancestors", "Common Ancestors - By Name" and "8 G". A changed set name, sort name or suffix
    // has to be changed here too. textOnly keeps the document type from getting a caption, though
    // it has the linechaser sets as well.
    const struct {
        const char* form;
        const char* caption;
        bool textOnly;
    } captions[] = {
        {"Ancestors - All Ancestors - By % Of Blood - 8 G", "8 G Listing, By % Of Blood", false},
        {"Ancestors - All Ancestors - By Closest Ancestor - 8 G", "8 G Listing, By Closest Ancestor", false},
        {"Ancestors - Ancestors Analysis - By % Of Blood - 8 G", "8 G Analysis, By % Of Blood", false},
        {"Ancestors - Ancestors Analysis - By Name - 4 G", "4 G Analysis, By Name", false},
        {"Ancestors - Common Ancestors - By Name - 8 G", "8 G Common Ancestors, By Name", false},
        {"Ancestors - Linechaser Info - 8 G", "8 G Linechaser Info", true},
        {"Ancestors - Linechaser Info - 4 G", "4 G Linechaser Info", true},
    };
    for (const auto& c : captions) {
        if (!c.textOnly)
            table.SetFormSetCaption(document, c.form, c.caption, FALSE);
        table.SetFormSetCaption(text, c.form, c.caption, FALSE);
    }
}

void RegisterDescendantsForms(CFieldTable& table, const char* titleReference)
{
    auto* document = new CDescendantsFormType();
    table.AddFormSetToCategory(document);
    auto* text = new CDescendantsTextFormType(titleReference);
    table.AddFormSetToCategory(text);
    // The row number is the kind passed to MakeDescendantsLayoutCode, and the paper choice below
    // relies on the reverse pedigrees being rows 2 to 5.
    const struct {
        const char* setName;
        const char* paper;
    } kinds[6] = {
        {"Descendants Listing", "Default-Portrait"},
        {"Descendants Analysis", "Default-Landscape"},
        {"Reverse Pedigree", "Default-Portrait"},
        {"Reverse Pedigree, Compact", "Default-Portrait"},
        {"Reverse Pedigree, Deduplicated", "Default-Portrait"},
        {"Reverse Pedigree, Compact & Deduplicated", "Default-Portrait"},
    };
    // These keys are the descendants' own: 1 is the date of birth here, but the closest ancestor
    // in kAncestorSetSorts.
    const struct {
        int key;
        const char* name;
    } sorts[4] = {{0, "Name"}, {2, "Closest Descendant"}, {3, "No. Of Occurrences"}, {1, "~DateOfBirth~"}};
    for (int kind = 0; kind < 6; ++kind) {
        for (const auto& sort : sorts) {
            CString setName;
            setName.Format("%s - By %s", kinds[kind].setName, sort.name);
            CStringArray entries;
            for (int n = 1; n <= CDescendantsReport::kMaxGenerations; ++n) {
                CString suffix, count;
                suffix.Format(" - %d G", n);
                count.Format("%d", n);
                // The reverse pedigrees widen with every generation.
                const char* paper = kind >= 2 && n > 6 ? "Default-Landscape" : kinds[kind].paper;
                // A reverse pedigree is thus portrait up to 6 G and landscape from 7 G, while the
                // listing stays portrait and the analysis landscape at every count.
                entries.Add(CFieldTable::JoinFieldSpec("", suffix, paper, 0, count, nullptr));
            }
            const CString specs = CFieldTable::JoinWithSemicolons(entries);
            const int code = MakeDescendantsLayoutCode(kind, sort.key);
            table.AddFormSet(document, code, setName, specs);
            table.AddFormSet(text, code, setName, specs);
        }
    }
    // The form strings hold ~DateOfBirth~ as an unexpanded term because the set names are
    // registered with it in that shape. Each caption goes to both types, so no textOnly flag is
    // needed here.
    const struct {
        const char* form;
        const char* caption;
    } captions[] = {
        {"Descendants - Descendants Analysis - By Closest Descendant - 4 G", "4 G Analysis, By Closest Descendant"},
        {"Descendants - Descendants Analysis - By Name - 1 G", "1 G Analysis, By Name (Direct Descendants)"},
        {"Descendants - Descendants Analysis - By ~DateOfBirth~ - 1 G",
         "1 G Analysis, By ~DateOfBirth~ (Direct Descendants)"},
        {"Descendants - Descendants Analysis - By Name - 4 G", "4 G Analysis, By Name"},
        {"Descendants - Reverse Pedigree - By ~DateOfBirth~ - 1 G",
         "Reverse Pedigrees - 1 G By ~DateOfBirth~ (Direct Descendants)"},
        {"Descendants - Reverse Pedigree - By ~DateOfBirth~ - 4 G", "Reverse Pedigrees - 4 G By ~DateOfBirth~"},
        {"Descendants - Reverse Pedigree, Compact & Deduplicated - By Name - 1 G",
         "Reverse Pedigrees - 1 G By Name (Compact) (Direct Descendants)"},
        {"Descendants - Reverse Pedigree, Compact & Deduplicated - By Name - 4 G",
         "Reverse Pedigrees - 4 G By Name (Compact)"},
    };
    for (const auto& c : captions) {
        table.SetFormSetCaption(document, c.form, c.caption, FALSE);
        table.SetFormSetCaption(text, c.form, c.caption, FALSE);
    }
}
