/*
 * Edits one format definition at a time and organises the formats of a category, including the
 * choice of its default. The definition dialog turns the stored text into edit-box text and back,
 * and refuses a definition that does not parse. The organiser holds the default as a name while it
 * is open: initialisation finds it from the items' flags, the button, deletions and renames change
 * it, and saving turns it back into flags. For a category without a default these steps are
 * skipped.
 */
#include "database/formats/field_format_dlgs.h"

#include "core/desktop/ddx_helpers.h"
#include "core/process/shared_objects.h"
#include "core/text/lines.h"
#include "database/formats/field_format_list.h"
#include "platform/dialogs/ddx.h"
#include "ui/commands/command_object.h"
#include "ui/messages/message_functions.h"
#include "values/formats/element_definitions.h"

IMPLEMENT_DYNAMIC(CFieldFormatListEditorDlg, CStandardListEditorDlg)

namespace {

constexpr int kMaxDefinitionLength = 32767;

// "Set As Default" as a command: the button's state and its click ask the same test.
class CSetDefaultFormatCommand : public CCommandObject {
public:
    explicit CSetDefaultFormatCommand(CFieldFormatListEditorDlg* dialog)
        : CCommandObject(dialog, IDC_FIELD_FORMAT_SET_DEFAULT), m_pDialog(dialog)
    {
    }
    BOOL IsEnabled() override { return CCommandObject::IsEnabled() && m_pDialog->CanSetDefault(); }
    void Execute() override { m_pDialog->SetSelectedAsDefault(); }
    CFieldFormatListEditorDlg* m_pDialog;
};

} // namespace

// ---- The definition dialog ------------------------------------------------------------------

UINT CFieldFormatDlg::TemplateForSize(int size)
{
    switch (size) {
    case kMultiLine:
        return IDD_FIELD_FORMAT;
    case kLarge:
        return IDD_FIELD_FORMAT_LARGE;
    default:
        return IDD_FIELD_FORMAT_ONE_LINE;
    }
}

// m_bMultiLine follows the chosen template, not the size itself, so an unknown size such as 7 gets
// the one-line dialog and also no line-break conversion.
CFieldFormatDlg::CFieldFormatDlg(CObject* document, CWnd* parent, int size)
    : CStandardItemDlg(document, TemplateForSize(size), parent),
      m_bMultiLine(TemplateForSize(size) != IDD_FIELD_FORMAT_ONE_LINE)
{
}

BOOL CFieldFormatDlg::OnInitDialog()
{
    const BOOL result = CStandardItemDlg::OnInitDialog();
    // Definitions line up element by element: they are edited in the fixed-pitch font.
    if (CWnd* edit = GetDlgItem(IDC_FIELD_FORMAT_TEXT))
        edit->SetFont(&g_fontFixedGui);
    return result;
}

void CFieldFormatDlg::DoDataExchange(CDataExchange* pDX)
{
    CStandardItemDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FIELD_FORMAT_TEXT, m_edit);
    CString text;
    // The stored definition separates lines with LF, while a Windows edit box needs CR LF; the
    // text is converted here for display and back again when saving.
    if (!pDX->m_bSaveAndValidate) {
        if (m_bMultiLine)
            LfToCrLf(text, m_format.m_strDefinition);
        else
            text = m_format.m_strDefinition;
    }
    DDX_RightTrimmedText(pDX, IDC_FIELD_FORMAT_TEXT, text, 0, kMaxDefinitionLength);
    if (!pDX->m_bSaveAndValidate)
        return;
    CString definition = text;
    if (m_bMultiLine)
        CrLfToLf(definition, text);
    // The format is set before the check, so after a failed parse m_format already holds the
    // rejected text. The caller must therefore take m_format only after IDOK, as
    // CFieldFormatItem::EditProperties does.
    m_format.SetText(definition);
    CElementDefinition parsed;
    const CString error = parsed.Parse(m_format.m_strDefinition);
    if (!error.IsEmpty()) {
        ErrorBox(nullptr, 0, "Error in format definition - %s", error.GetString());
        // The control is named before Fail because Fail does not return: it ends the exchange and
        // puts the focus on the control prepared last.
        pDX->PrepareEditCtrl(IDC_FIELD_FORMAT_TEXT);
        pDX->Fail();
    }
}

// ---- The organiser --------------------------------------------------------------------------

CFieldFormatListEditorDlg::CFieldFormatListEditorDlg(CObject* document, CWnd* parent, int category)
    : CStandardListEditorDlg(document, IDD_FIELD_FORMAT_LIST, parent, DWORD_PTR(FieldFormatDialogSize(category))),
      m_nCategory(category), m_bHasDefault(category == FIELD_FORMAT_ADDRESS || category == FIELD_FORMAT_PHONE)
{
    MapCommand(IDC_FIELD_FORMAT_SET_DEFAULT, [this] {
        // The command object lives for one click only; the state it tests is in the dialog, so
        // nothing has to be kept between calls.
        CSetDefaultFormatCommand command(this);
        RunCommand(command);
        UpdateControlsUI();
    });
    MapUpdateCommandUI(IDC_FIELD_FORMAT_SET_DEFAULT, [this](CCmdUI* ui) {
        CSetDefaultFormatCommand command(this);
        UpdateCommandUI(command, ui);
    });
}

BOOL CFieldFormatListEditorDlg::OnInitDialog()
{
    const BOOL result = CStandardListEditorDlg::OnInitDialog();
    if (!m_bHasDefault) {
        // No default to show: the name and its label go.
        if (CWnd* shown = GetDlgItem(IDC_FIELD_FORMAT_DEFAULT)) {
            // The label is found as the window just before the name in the dialog's order, so the
            // template must keep the two next to each other.
            if (CWnd* label = shown->GetWindow(GW_HWNDPREV))
                label->ShowWindow(SW_HIDE);
            shown->ShowWindow(SW_HIDE);
        }
        return result;
    }
    m_strDefaultName.Empty();
    for (int i = 0; i < m_list.GetCount(); ++i) {
        const CString name = GetEntryName(i);
        CFieldFormat format;
        // The first flagged item wins. If A and B both carry the flag, A is shown as the default
        // and saving clears the flag of B.
        if (format.LoadFromString(LookupSettings(name)) && format.m_nFlag) {
            m_strDefaultName = name;
            break;
        }
    }
    ShowDefault();
    return result;
}

void CFieldFormatListEditorDlg::DoDataExchange(CDataExchange* pDX)
{
    CStandardListEditorDlg::DoDataExchange(pDX);
    if (!pDX->m_bSaveAndValidate || !m_bHasDefault)
        return;
    for (int i = 0; i < m_list.GetCount(); ++i) {
        const CString name = GetEntryName(i);
        CFieldFormat format;
        // Settings that do not load are left as they are stored, since writing them back would
        // replace them with something else.
        if (!format.LoadFromString(LookupSettings(name)))
            continue;
        const BOOL isDefault = name == m_strDefaultName;
        // An item is rewritten only if its flag has to change. When the default moves from A to B,
        // A goes from 1 to 0 and B from 0 to 1, and the other loadable items keep their stored
        // strings.
        if ((format.m_nFlag != 0) == isDefault)
            continue;
        format.m_nFlag = isDefault ? 1 : 0;
        SetSettings(name, format.ToString());
    }
}

void CFieldFormatListEditorDlg::OnItemDeleted(const char* name)
{
    if (m_bHasDefault && m_strDefaultName == name) {
        m_strDefaultName = g_szFormatNotUsed;
        ShowDefault();
    }
}

void CFieldFormatListEditorDlg::OnItemNameChanged(const char* oldName, const char* newName)
{
    // The default is matched by name on saving, so it has to follow a rename. If A became B and
    // the old name stayed here, no item would match and B would lose its flag.
    if (m_bHasDefault && m_strDefaultName == oldName) {
        m_strDefaultName = newName;
        ShowDefault();
    }
}

BOOL CFieldFormatListEditorDlg::CanSetDefault() const
{
    // The state can be asked for before the list box has a window, hence the handle test;
    // GetCurSel gives a negative index when nothing is selected.
    return m_bHasDefault && m_list.GetSafeHwnd() && m_list.GetCurSel() >= 0;
}

void CFieldFormatListEditorDlg::SetSelectedAsDefault()
{
    if (!CanSetDefault())
        return;
    m_strDefaultName = GetSelectedName();
    ShowDefault();
}

void CFieldFormatListEditorDlg::ShowDefault()
{
    if (GetSafeHwnd())
        SetDlgItemText(IDC_FIELD_FORMAT_DEFAULT, m_strDefaultName);
}
