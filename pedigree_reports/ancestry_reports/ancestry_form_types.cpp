#include "pedigree_reports/ancestry_reports/ancestry_form_types.h"

#include "forms/ui/configure/generation_report_dlgs.h"
#include "pedigree_reports/ancestry_reports/ancestor_report.h"
#include "pedigree_reports/ancestry_reports/descendants_report.h"
#include "store/fields/field_table.h"

IMPLEMENT_DYNAMIC(CAncestorsFormType, CGenerationReportFormType)
IMPLEMENT_DYNAMIC(CAncestorsTextFormType, CGenerationReportTextFormType)
IMPLEMENT_DYNAMIC(CDescendantsFormType, CGenerationReportFormType)
IMPLEMENT_DYNAMIC(CDescendantsTextFormType, CGenerationReportTextFormType)

namespace {

constexpr int kAncestorsCategory = 82;
constexpr int kDescendantsCategory = 83;

struct SetInfo {
    const char* setName;
    const char* paper;
};
const SetInfo kAncestorSets[4] = {
    {"All Ancestors", "Default-Portrait"},
    {"Common Ancestors", "Default-Portrait"},
    {"Ancestors Analysis", "Default-Landscape"},
    {"Linechaser Info", "Default-Portrait"},
};
// The sort keys in the order of the built-in sets, with their names there.
const struct {
    int key;
    const char* name;
} kAncestorSetSorts[6] = {{0, "Name"},  {1, "Closest Ancestor"}, {4, "No. Of Occurrences"},
                          {2, "Homozygosity"}, {3, "% Of Blood"}, {5, "Sex Linkage Probability"}};

} // namespace

CAncestorsFormType::CAncestorsFormType(const char* subjectReference)
    : CGenerationReportFormType("Ancestors", kAncestorsCategory), m_strSubject(subjectReference)
{
    m_strMenuCaption = "Ancestors - Document Forms";
}

CFormConfigureDialog* CAncestorsFormType::CreateConfigureDialog(CRecordRegister* reg, const char* formName,
                                                                int formSet, CWnd* parent, BOOL forForm)
{
    return new CGenerationReportConfigureDlg(reg, this, formName, formSet, IDD_GENERATION_REPORT_CONFIGURE, parent,
                                             forForm, m_option, CAncestorReport::kMinGenerations,
                                             CAncestorReport::kMaxGenerations);
}

void CAncestorsFormType::BuildReportText(CString& text, CRecordRegister*, CFormBase*, int formSet,
                                         const CGenerationCountOption& option, const char* data)
{
    text = BuildAncestorsFormText(m_strSubject, 0, formSet, option.m_nGenerations, data);
}

CAncestorsTextFormType::CAncestorsTextFormType(const char* subjectReference)
    : CGenerationReportTextFormType("Ancestors", kAncestorsCategory, subjectReference),
      m_strSubject(subjectReference)
{
}

CFormConfigureDialog* CAncestorsTextFormType::CreateConfigureDialog(CRecordRegister* reg, const char* formName,
                                                                    int formSet, CWnd* parent, BOOL forForm)
{
    return new CGenerationReportConfigureTextDlg(reg, this, formName, formSet, IDD_GENERATION_REPORT_CONFIGURE_TEXT,
                                                 parent, forForm, m_option, CAncestorReport::kMinGenerations,
                                                 CAncestorReport::kMaxGenerations);
}

void CAncestorsTextFormType::BuildReportText(CString& text, CRecordRegister*, CFormBase*, int formSet,
                                             const CGenerationCountOption& option, const char* data)
{
    text = BuildAncestorsFormText(m_strSubject, 1, formSet, option.m_nGenerations, data);
}

void RegisterAncestorReports(CFieldTable& table, const char* titleReference)
{
    auto* document = new CAncestorsFormType(titleReference);
    table.AddFormSetToCategory(document);
    auto* text = new CAncestorsTextFormType(titleReference);
    table.AddFormSetToCategory(text);
    for (int kind = 0; kind < 4; ++kind) {
        for (const auto& sort : kAncestorSetSorts) {
            CString setName;
            if (kind == CAncestorReport::Linechaser) {
                if (sort.key != 0)
                    continue;
                setName = kAncestorSets[kind].setName;
            } else {
                setName.Format("%s - By %s", kAncestorSets[kind].setName, sort.name);
            }
            CStringArray entries;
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

CDescendantsFormType::CDescendantsFormType(const char* subjectReference)
    : CGenerationReportFormType("Descendants", kDescendantsCategory), m_strSubject(subjectReference)
{
    m_strMenuCaption = "Descendants - Document Forms";
}

CFormConfigureDialog* CDescendantsFormType::CreateConfigureDialog(CRecordRegister* reg, const char* formName,
                                                                  int formSet, CWnd* parent, BOOL forForm)
{
    return new CGenerationReportConfigureDlg(reg, this, formName, formSet, IDD_GENERATION_REPORT_CONFIGURE, parent,
                                             forForm, m_option, CDescendantsReport::kMinGenerations,
                                             CDescendantsReport::kMaxGenerations);
}

void CDescendantsFormType::BuildReportText(CString& text, CRecordRegister*, CFormBase*, int formSet,
                                           const CGenerationCountOption& option, const char* data)
{
    text = BuildDescendantsFormText(m_strSubject, 0, formSet, option.m_nGenerations, data);
}

CDescendantsTextFormType::CDescendantsTextFormType(const char* subjectReference)
    : CGenerationReportTextFormType("Descendants", kDescendantsCategory, subjectReference),
      m_strSubject(subjectReference)
{
}

CFormConfigureDialog* CDescendantsTextFormType::CreateConfigureDialog(CRecordRegister* reg, const char* formName,
                                                                      int formSet, CWnd* parent, BOOL forForm)
{
    return new CGenerationReportConfigureTextDlg(reg, this, formName, formSet, IDD_GENERATION_REPORT_CONFIGURE_TEXT,
                                                 parent, forForm, m_option, CDescendantsReport::kMinGenerations,
                                                 CDescendantsReport::kMaxGenerations);
}

void CDescendantsTextFormType::BuildReportText(CString& text, CRecordRegister*, CFormBase*, int formSet,
                                               const CGenerationCountOption& option, const char* data)
{
    text = BuildDescendantsFormText(m_strSubject, 1, formSet, option.m_nGenerations, data);
}

void RegisterDescendantsForms(CFieldTable& table, const char* titleReference)
{
    auto* document = new CDescendantsFormType(titleReference);
    table.AddFormSetToCategory(document);
    auto* text = new CDescendantsTextFormType(titleReference);
    table.AddFormSetToCategory(text);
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
                entries.Add(CFieldTable::JoinFieldSpec("", suffix, paper, 0, count, nullptr));
            }
            const CString specs = CFieldTable::JoinWithSemicolons(entries);
            const int code = MakeDescendantsLayoutCode(kind, sort.key);
            table.AddFormSet(document, code, setName, specs);
            table.AddFormSet(text, code, setName, specs);
        }
    }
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
