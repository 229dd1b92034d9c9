#include "pedigree_reports/ancestry_reports/ancestry_form_types.h"

#include "forms/ui/configure/generation_report_dlgs.h"
#include "pedigree_reports/ancestry_reports/ancestor_report.h"
#include "store/fields/field_table.h"

IMPLEMENT_DYNAMIC(CAncestorsFormType, CGenerationReportFormType)
IMPLEMENT_DYNAMIC(CAncestorsTextFormType, CGenerationReportTextFormType)

namespace {

constexpr int kAncestorsCategory = 82;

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
