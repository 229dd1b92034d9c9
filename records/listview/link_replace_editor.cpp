/*
 * Edits the find and replace of a link field through two record lists and one working copy. The
 * constructor finds the linked register, its index and the role from the field id. LoadReplace
 * must fill the working copy before OnPreInitDialog, which hands its record numbers to the lists;
 * DoDataExchange brings the selections back and SaveReplace copies them out.
 */
#include "records/listview/link_replace_editor.h"

#include "lists/listwnd/list_wnd.h"
#include "platform/dialogs/ddx.h"
#include "store/fields/field_table.h"
#include "store/kinds/link/link_field_value.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"
#include "values/terms_service.h"

namespace {

// The index of all the linked type's records in the order of its unique fields.
constexpr char kUniqueIndex[] = "d-uniq";

CFieldReplaceEditor* MakeLinkReplaceEditor(CRecordRegister* reg, int fieldId, BOOL allowsNoValue)
{
    return new CLinkReplaceEditor(reg, fieldId, allowsNoValue);
}

// The radio's template text with "%s" replaced by the noun; the noun is data, never a format.
void NameTheNoun(CDialog* dialog, int id, const CString& noun)
{
    CWnd* control = dialog->GetDlgItem(id);
    if (!control)
        return;
    CString text;
    control->GetWindowText(text);
    // A text without "%s" stays as it is; "this %s:" with the noun "contact" becomes "this
    // contact:".
    text.Replace("%s", noun);
    control->SetWindowText(text);
}

} // namespace

CLinkReplaceEditor::CLinkReplaceEditor(CRecordRegister* reg, int fieldId, BOOL allowsNoValue)
    : CFieldReplaceEditor(reg, allowsNoValue), m_working(fieldId)
{
    // The base works through this pointer into the object itself, so a memberwise copy of the
    // editor would still point at the first one's working copy.
    m_pWorking = &m_working;
    m_working.m_nMode = kModeSpecific;
    m_working.m_bClear = 0;
    // The register's prototype record shows what the field links to. A null register, no
    // prototype, a field id of 0 or a field that is no link leaves the linked register and the
    // index null.
    const CFieldValue* prototype =
        reg && reg->m_pPrototype && fieldId > 0 ? reg->m_pPrototype->GetField(fieldId, VariantCurrent) : nullptr;
    const auto* link = dynamic_cast<const CLinkFieldValue*>(prototype);
    m_pLinked = link ? link->GetLinkedRegister(reg) : nullptr;
    m_pIndex = m_pLinked ? m_pLinked->FindIndex(kUniqueIndex) : nullptr;
    m_dwRoles = reg && reg->m_pFieldTable && fieldId > 0 ? reg->m_pFieldTable->GetLinkRoles(fieldId) : 0;
}

CString CLinkReplaceEditor::GetLinkedNoun() const
{
    if (!m_pLinked || !m_pLinked->m_pFieldTable)
        return CString("record");
    return ExpandedTerms(m_pLinked->m_pFieldTable->m_strSingular);
}

void CLinkReplaceEditor::LoadReplace(const CFieldReplace& replace)
{
    // The caller may pass the working copy itself, which needs no copying.
    if (&replace == &m_working)
        return;
    m_working.m_nFieldId = replace.m_nFieldId;
    m_working.m_nMode = replace.m_nMode;
    m_working.m_bClear = replace.m_bClear;
    // A replacement of another kind gives only the shared settings; the two record numbers keep
    // their values.
    if (const auto* link = dynamic_cast<const CLinkReplace*>(&replace)) {
        m_working.m_nCondition = link->m_nCondition;
        m_working.m_nReplacement = link->m_nReplacement;
    }
}

void CLinkReplaceEditor::SaveReplace(CFieldReplace& replace) const
{
    if (&replace == &m_working)
        return;
    replace.m_nFieldId = m_working.m_nFieldId;
    replace.m_nMode = m_working.m_nMode;
    replace.m_bClear = m_working.m_bClear;
    if (auto* link = dynamic_cast<CLinkReplace*>(&replace)) {
        link->m_nCondition = m_working.m_nCondition;
        link->m_nReplacement = m_working.m_nReplacement;
    }
}

BOOL CLinkReplaceEditor::OnPreInitDialog(CDialog*)
{
    RegisterListWnd(&m_conditionList, IDC_LINK_REPLACE_CONDITION_LIST);
    RegisterListWnd(&m_replacementList, IDC_LINK_REPLACE_REPLACEMENT_LIST);
    // This list gets no refusal test, so a link that holds a record unfit for the role can still
    // be searched for.
    m_conditionList.SetIndex(m_pIndex, LONG(m_working.m_nCondition), nullptr);
    // A link that names its record by a role (a dam's place wants a female) is offered only
    // the records that can fill it, as its own selector offers them; the rest are greyed.
    if (m_pLinked && m_dwRoles)
        m_replacementList.m_refuses = [this](LONG n) {
            // A number with no allocated record is not refused. The lambda may hold this because
            // the list that keeps it is a member of the same editor.
            const CRecord* record = m_pLinked->IsAllocated(n) ? m_pLinked->GetRecord(n) : nullptr;
            return record && !record->CanTakeLinkRole(m_dwRoles, nullptr);
        };
    m_replacementList.SetIndex(m_pIndex, LONG(m_working.m_nReplacement), nullptr);
    return TRUE;
}

BOOL CLinkReplaceEditor::OnInitDialog(CDialog* dialog)
{
    for (CRecordDropList* list : {&m_conditionList, &m_replacementList})
        if (list->GetSafeHwnd()) {
            list->Layout();
            list->Refresh();
        }
    const CString noun = GetLinkedNoun();
    for (int id : {39464, 39467, 39468})
        NameTheNoun(dialog, id, noun);
    return TRUE;
}

void CLinkReplaceEditor::EnableControls(CDialog*, BOOL conditionControls, BOOL replacementControls)
{
    if (m_conditionList.GetSafeHwnd())
        m_conditionList.EnableWindow(conditionControls);
    if (m_replacementList.GetSafeHwnd())
        m_replacementList.EnableWindow(replacementControls);
}

void CLinkReplaceEditor::DoDataExchange(CDataExchange* pDX, BOOL validateCondition, BOOL validateReplacement)
{
    // Loading needs nothing here: the lists already got their selections in OnPreInitDialog.
    if (!pDX->m_bSaveAndValidate)
        return;
    struct Part {
        CRecordDropList& list;
        DWORD& record;
        BOOL validate;
        int id;
    };
    for (const Part& part : {Part{m_conditionList, m_working.m_nCondition, validateCondition,
                                  IDC_LINK_REPLACE_CONDITION_LIST},
                             Part{m_replacementList, m_working.m_nReplacement, validateReplacement,
                                  IDC_LINK_REPLACE_REPLACEMENT_LIST}}) {
        // The part holds references, so this writes to m_working although the part is const.
        part.record = DWORD(part.list.m_nSelectedRecord);
        // The unsigned test takes kNoRecord and every value above it as no selection.
        if (part.validate && part.record >= DWORD(CRecordDropList::kNoRecord)) {
            ErrorBox(nullptr, 0, "You need to select a record here.");
            // PrepareCtrl comes first because Fail puts the focus on the control it names. Fail
            // throws, so a refused condition leaves the replacement list unread.
            pDX->PrepareCtrl(part.id);
            pDX->Fail();
        }
    }
}

// Only the windows go; the chosen records stay in m_working for SaveReplace.
void CLinkReplaceEditor::OnDestroy(CDialog*)
{
    if (m_conditionList.GetSafeHwnd())
        m_conditionList.DestroyWindow();
    if (m_replacementList.GetSafeHwnd())
        m_replacementList.DestroyWindow();
}

void InstallLinkReplaceEditor()
{
    SetLinkReplaceEditorMaker(&MakeLinkReplaceEditor);
}
