/*
 * Lets the user edit the patterns of a flag field's import settings. m_strSettings must be filled
 * before the dialog opens: OnInitDialog cuts it into m_patterns and puts defaults in the empty
 * ones, the edit boxes work on those three texts, and a successful save joins them back into
 * m_strSettings.
 */
#include "store/kinds/flag/flag_import_dlg.h"

#include "core/desktop/ddx_helpers.h"
#include "platform/collections/containers.h"
#include "platform/dialogs/ddx.h"
#include "store/kinds/flag/flag_field_rules.h"
#include "ui/messages/message_functions.h"

IMPLEMENT_DYNAMIC(CFlagImportFieldDlg, CImportFieldDlg)

CString JoinFlagImportPatterns(const CString patterns[3])
{
    CString joined = patterns[0] + ":" + patterns[1];
    // No trailing colon is written; ParseFlagImportSettings reads a text with one colon back with
    // an empty third part.
    if (!patterns[2].IsEmpty())
        joined += ":" + patterns[2];
    return joined;
}

CFlagImportFieldDlg::CFlagImportFieldDlg(CWnd* parent, const CStringArray* valueNames,
                                         const CStringArray* defaultPatterns)
    : CImportFieldDlg(IDD_IMPORT_FLAG_FIELD, parent)
{
    for (int i = 0; i < 3; ++i) {
        if (i < 2 || (valueNames && valueNames->GetSize() > 2))
            m_names[i] = FlagWordAt(valueNames, i);
        if (i < 2 || (defaultPatterns && defaultPatterns->GetSize() > 2))
            m_defaults[i] = (defaultPatterns && i < defaultPatterns->GetSize()) ? defaultPatterns->GetAt(i) : CString();
    }
}

BOOL CFlagImportFieldDlg::OnInitDialog()
{
    // The patterns must be ready before the base call at the end, where the first data exchange
    // copies them into the boxes.
    ParseFlagImportSettings(m_strSettings, m_patterns);
    for (int i = 0; i < 3; ++i) {
        if (m_patterns[i].IsEmpty())
            m_patterns[i] = m_defaults[i];
        CString label;
        label.Format("Patterns that mean '%s':", m_names[i].GetString());
        SetDlgItemText(IDC_IMPORT_FLAG_LABEL_FIRST + i, label);
    }
    return CImportFieldDlg::OnInitDialog();
}

void CFlagImportFieldDlg::DoDataExchange(CDataExchange* pDX)
{
    CImportFieldDlg::DoDataExchange(pDX);
    // The label ids are consecutive and can be counted up from the first, but the box ids are not,
    // hence the table.
    static constexpr int kBoxes[3] = {IDC_IMPORT_FLAG_PATTERNS_1, IDC_IMPORT_FLAG_PATTERNS_2,
                                      IDC_IMPORT_FLAG_PATTERNS_3};
    for (int i = 0; i < 3; ++i) {
        DDX_TrimmedText(pDX, kBoxes[i], m_patterns[i], i < 2 ? 1 : 0, 255);
        // The settings keep the three parts apart with colons.
        if (pDX->m_bSaveAndValidate && m_patterns[i].Find(':') >= 0) {
            ErrorBox(nullptr, 0, "Colon character not allowed here");
            // Fail throws, so the join below is not reached and m_strSettings keeps its earlier
            // text.
            pDX->Fail();
        }
    }
    if (pDX->m_bSaveAndValidate)
        m_strSettings = JoinFlagImportPatterns(m_patterns);
}
