// The Merge Fields page and the common data dialog. The page's lines are working copies:
// Scale All and Move All act on the saved working list and show it again, so the lines
// always reflect it afterwards; the current and selected Ids of the list are never changed
// here and go back to the box with it.
#include "merge/merge_fields_page.h"

#include "controls/combo_functions.h"
#include "core/desktop/shared_drawing.h"
#include "database/document/database_doc.h"
#include "forms/printing/printer_device.h"
#include "forms/printing/printer_paper_config.h"
#include "merge/merge_field_dlg.h"
#include "merge/merge_page_box.h"
#include "controls/item_select_dlg.h"
#include "platform/controls/listbox.h"
#include "platform/dialogs/ddx.h"
#include "platform/menus/menu.h"
#include "store/registers/record_register.h"
#include "ui/dialogs/percent_input_dlg.h"
#include "ui/messages/message_functions.h"
#include "values/ddx_values.h"

#include <algorithm>

// Shows a list of merge fields in a multiple-selection list box and edits them there. m_workFields
// is the saved list, m_listFields holds a copy for each line, and each line's item data points at
// its copy. UpdateData(FALSE) rebuilds lines and copies from m_workFields, and UpdateData(TRUE)
// writes them back in line order. The buttons change the copies, so operations on the whole saved
// list must save first and load afterwards. The common data dialog compares the selected copies
// and, on OK, writes the ticked values straight into them.
IMPLEMENT_DYNAMIC(CMergeFieldsPage, CBoxPropertyPage)
IMPLEMENT_DYNAMIC(CMergeFieldsCommonDataDlg, CMyDialog)

BOOL (*CMergeFieldsPage::s_editField)(CMergeField&, CRecordRegister*, CMergeFieldList*, CWnd*) =
    &EditMergeFieldProperties;

namespace {

// Scale All's amount: a percentage above 0. The dialog opens at 100%, which keeps every
// field as it is; 0% would shrink every field to nothing at the page's corner and a
// negative amount would mirror them off the page.
class CScalePercentDlg : public CPercentInputDlg {
public:
    explicit CScalePercentDlg(CWnd* parent) : CPercentInputDlg(parent) { }
    // The base check runs first and its refusal wins. An empty result means the text is accepted.
    CString ValidateText(const CString& text) override
    {
        CString refusal = CPercentInputDlg::ValidateText(text);
        // Both parts must be zero to be refused: 0.5% has whole 0 but a fraction, so it passes,
        // while 0% and -5% do not.
        if (refusal.IsEmpty() && (m_value.negative || (m_value.whole == 0 && m_value.fraction == 0)))
            refusal = "Please enter a percentage greater than 0%";
        return refusal;
    }
};

// Dialogs are owned by the top-level window around the page. The page itself serves if there is
// none.
CWnd* OwnerOf(CWnd* page)
{
    CWnd* owner = FindTopLevelOwner(page);
    return owner ? owner : page;
}

} // namespace

// Tries Copy_of_Total, then Copy2_of_Total, Copy3_of_Total and so on until the list has no such
// Id. The prefix starts with a letter and uses just letters, digits and underscores, so a valid Id
// stays valid. The search ends because the list is finite. A null id is treated as empty text.
CString MakeDuplicateFieldId(const CMergeFieldList& fields, const char* id)
{
    const CString original(id ? id : "");
    for (int n = 1;; ++n) {
        CString candidate = "Copy";
        if (n > 1)
            candidate.AppendFormat("%d", n);
        candidate += "_of_" + original;
        if (!fields.FindById(candidate))
            return candidate;
    }
}

// ---- The page ------------------------------------------------------------------------------

CMergeFieldsPage::CMergeFieldsPage(CObject* context, CRecordRegister* reg)
    : CBoxPropertyPage(context, IDD_MERGE_FIELDS_PAGE), m_pRegister(reg)
{
}

BOOL CMergeFieldsPage::OnInitDialog()
{
    CBoxPropertyPage::OnInitDialog();
    UpdateButtons();
    return TRUE;
}

// Despite its name this sets how far the list can scroll sideways: the widest line plus 8 pixels.
// It has to be called again whenever lines are added or their text changes.
void CMergeFieldsPage::AutoSizeTabStops()
{
    if (!m_list.GetSafeHwnd())
        return;
    CClientDC dc(&m_list);
    // The device context starts with a different font, so without this the widths would not match
    // what the list draws.
    CFont* old = dc.SelectObject(m_list.GetFont());
    int widest = 0;
    for (int i = 0; i < m_list.GetCount(); ++i) {
        CString text;
        m_list.GetText(i, text);
        widest = std::max(widest, int(dc.GetTextExtent(text).cx));
    }
    if (old)
        dc.SelectObject(old);
    m_list.SetHorizontalExtent(widest + 8);
}

// Loading throws the lines and their copies away and makes new ones, so pointers to line fields
// taken before it must not be used after it. Saving replaces the fields of m_workFields with
// copies of the lines.
void CMergeFieldsPage::DoDataExchange(CDataExchange* pDX)
{
    CBoxPropertyPage::DoDataExchange(pDX);
    if (!m_list.GetSafeHwnd())
        DDX_Control(pDX, IDC_MERGE_FIELDS_LIST, m_list);
    if (!pDX->m_bSaveAndValidate) {
        // Read before the list is emptied, so the same line can be selected again. Just this one
        // line is restored, not a selection of several.
        const int current = m_list.GetCaretIndex();
        // The lines go before the copies they point at.
        m_list.ResetContent();
        m_listFields.Reset();
        for (int i = 0; i < m_workFields.GetCount(); ++i) {
            auto* copy = new CMergeField;
            copy->CopyFrom(*m_workFields.GetAt(i));
            // The copy is checked against the register, not the saved field; any change made to it
            // reaches m_workFields with the next save.
            copy->ValidateFieldReference(m_pRegister);
            m_listFields.Add(copy);
            const int line = m_list.AddString(copy->GetDescription(m_pRegister));
            m_list.SetItemDataPtr(line, copy);
        }
        AutoSizeTabStops();
        if (current >= 0 && current < m_list.GetCount())
            m_list.SetSel(current, TRUE);
        else if (m_list.GetCount() > 0)
            m_list.SetSel(0, TRUE);
        UpdateButtons();
        return;
    }
    // The lines in their order are the fields; the Ids of the selection stay as they were.
    CMergeFieldList rebuilt;
    for (int i = 0; i < m_list.GetCount(); ++i)
        if (auto* field = static_cast<CMergeField*>(m_list.GetItemDataPtr(i))) {
            auto* copy = new CMergeField;
            copy->CopyFrom(*field);
            rebuilt.Add(copy);
        }
    // Just the fields are exchanged, not the list object, which is how its current and selected
    // Ids survive. All lines have been copied into rebuilt by this point.
    m_workFields.DeleteAllFields();
    for (int i = 0; i < rebuilt.GetCount(); ++i) {
        auto* copy = new CMergeField;
        copy->CopyFrom(*rebuilt.GetAt(i));
        m_workFields.Add(copy);
    }
}

// Line numbers come back in ascending order. OnDuplicate takes the last as the lowest selected
// line, and OnDelete walks them backwards.
CArray<int, int> CMergeFieldsPage::SelectedLines()
{
    CArray<int, int> lines;
    for (int i = 0; i < m_list.GetCount(); ++i)
        if (m_list.GetSel(i) > 0)
            lines.Add(i);
    return lines;
}

// A list box cannot change the text of a line in place, so the line is removed and inserted again
// with the same field. This loses its selection, which the callers set again. The field is neither
// copied nor freed.
void CMergeFieldsPage::ReplaceLine(int line, CMergeField* field)
{
    m_list.DeleteString(UINT(line));
    const int at = m_list.InsertString(line, field->GetDescription(m_pRegister));
    m_list.SetItemDataPtr(at, field);
}

BOOL CMergeFieldsPage::IsCommandEnabled(UINT id)
{
    const int lines = m_list.GetSafeHwnd() ? m_list.GetCount() : 0;
    const CArray<int, int> selected = m_list.GetSafeHwnd() ? SelectedLines() : CArray<int, int>();
    const int count = int(selected.GetSize());
    switch (id) {
    case IDC_MERGE_FIELDS_UP: return lines >= 2 && count == 1 && selected[0] > 0;
    case IDC_MERGE_FIELDS_DOWN: return lines >= 2 && count == 1 && selected[0] < lines - 1;
    case IDC_MERGE_FIELDS_EDIT: return lines >= 1 && count == 1;
    case IDC_MERGE_FIELDS_DELETE: return lines >= 1 && count >= 1;
    case IDC_MERGE_FIELDS_DUPLICATE: return count >= 1;
    case ID_MERGE_FIELDS_COMMON: return count >= 2;
    default: return TRUE;
    }
}

void CMergeFieldsPage::UpdateButtons()
{
    if (!GetSafeHwnd())
        return;
    // Add and Advanced are left out because they have no condition.
    const int ids[] = {IDC_MERGE_FIELDS_UP, IDC_MERGE_FIELDS_DOWN, IDC_MERGE_FIELDS_EDIT, IDC_MERGE_FIELDS_DELETE,
                       IDC_MERGE_FIELDS_DUPLICATE};
    for (int id : ids)
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(IsCommandEnabled(UINT(id)));
}

BOOL CMergeFieldsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == IDC_MERGE_FIELDS_LIST) {
        // A double-click can come while several lines are selected, so it obeys the same rule as
        // the Edit button.
        if (code == LBN_DBLCLK && IsCommandEnabled(IDC_MERGE_FIELDS_EDIT))
            OnEdit();
        UpdateButtons();
        return TRUE;
    }
    // Needed although the buttons are greyed: the Delete key posts its command without looking at
    // the button's state, and is stopped here when nothing is selected.
    if (!IsCommandEnabled(UINT(id)))
        return CBoxPropertyPage::OnCommand(wParam, lParam);
    switch (id) {
    case IDC_MERGE_FIELDS_ADD: OnAdd(); break;
    case IDC_MERGE_FIELDS_DUPLICATE: OnDuplicate(); break;
    case IDC_MERGE_FIELDS_EDIT: OnEdit(); break;
    case IDC_MERGE_FIELDS_DELETE: OnDelete(); break;
    case IDC_MERGE_FIELDS_UP: OnMove(-1); break;
    case IDC_MERGE_FIELDS_DOWN: OnMove(1); break;
    case IDC_MERGE_FIELDS_ADVANCED: OnAdvanced(); break;
    case ID_MERGE_FIELDS_SCALE_ALL: OnScaleAll(); break;
    case ID_MERGE_FIELDS_MOVE_ALL: OnMoveAll(); break;
    case ID_MERGE_FIELDS_COMMON: OnCommonProperties(); break;
    case ID_MERGE_FIELDS_SELECT_ALL: OnSelectAll(); break;
    case ID_MERGE_FIELDS_TEST_PRINTING: OnTestPrinting(); break;
    default: return CBoxPropertyPage::OnCommand(wParam, lParam);
    }
    UpdateButtons();
    return TRUE;
}

BOOL CMergeFieldsPage::PreTranslateMessage(MSG* pMsg)
{
    // Delete anywhere in the page acts as the Delete button, without a question.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_DELETE) {
        // The key is posted as a click on the button, so it passes the enabled check in OnCommand
        // and the buttons are updated afterwards. The key is swallowed even when there is nothing
        // to delete.
        if (CWnd* button = GetDlgItem(IDC_MERGE_FIELDS_DELETE))
            PostMessage(WM_COMMAND, MAKEWPARAM(IDC_MERGE_FIELDS_DELETE, BN_CLICKED), LPARAM(button->GetSafeHwnd()));
        return TRUE;
    }
    return CBoxPropertyPage::PreTranslateMessage(pMsg);
}

// The new field belongs to the unique_ptr until m_listFields takes it, so cancelling the dialog
// frees it.
void CMergeFieldsPage::OnAdd()
{
    auto field = std::make_unique<CMergeField>();
    field->SetDefaults();
    // The Id is checked against m_listFields rather than the saved list, so lines added since the
    // last save count too.
    if (!s_editField(*field, m_pRegister, &m_listFields, OwnerOf(this)))
        return;
    // The new line goes in front of the caret line. An empty list has no usable caret line, and -1
    // then appends.
    const int current = m_list.GetCaretIndex();
    const int at = m_list.InsertString(current >= 0 && current < m_list.GetCount() ? current : -1,
                                       field->GetDescription(m_pRegister));
    m_list.SetItemDataPtr(at, field.get());
    m_listFields.Add(field.release());
    AutoSizeTabStops();
    m_list.SetSel(at, TRUE);
}

void CMergeFieldsPage::OnDuplicate()
{
    const CArray<int, int> selected = SelectedLines();
    if (selected.GetSize() == 0)
        return;
    // The copies go together below the last selected line, in the order of their originals. With
    // lines A, B, C, D and A and C selected, the result is A, B, C, copy of A, copy of C, D.
    // Nothing is inserted above a selected line, so the numbers in selected stay right throughout.
    int insertAt = selected[selected.GetSize() - 1] + 1;
    for (int i = 0; i < selected.GetSize(); ++i) {
        auto* original = static_cast<CMergeField*>(m_list.GetItemDataPtr(selected[i]));
        if (!original)
            continue;
        auto* copy = new CMergeField;
        copy->CopyFrom(*original);
        copy->m_strId = MakeDuplicateFieldId(m_listFields, original->m_strId);
        // Added before the next copy is named, so MakeDuplicateFieldId sees it and cannot give the
        // same Id twice.
        m_listFields.Add(copy);
        const int at = m_list.InsertString(insertAt >= m_list.GetCount() ? -1 : insertAt,
                                           copy->GetDescription(m_pRegister));
        m_list.SetItemDataPtr(at, copy);
        insertAt = at + 1;
    }
    AutoSizeTabStops();
}

void CMergeFieldsPage::OnEdit()
{
    const CArray<int, int> selected = SelectedLines();
    if (selected.GetSize() != 1)
        return;
    const int line = selected[0];
    auto* field = static_cast<CMergeField*>(m_list.GetItemDataPtr(line));
    // The dialog changes the line's own field, and on Cancel leaves it alone. After OK just the
    // text of the line is out of date, which ReplaceLine puts right.
    if (!field || !s_editField(*field, m_pRegister, &m_listFields, OwnerOf(this)))
        return;
    ReplaceLine(line, field);
    AutoSizeTabStops();
    m_list.SetSel(line, TRUE);
}

void CMergeFieldsPage::OnDelete()
{
    const CArray<int, int> selected = SelectedLines();
    // Backwards, because deleting a line moves up those below it and would make the later numbers
    // wrong.
    for (int i = int(selected.GetSize()) - 1; i >= 0; --i) {
        auto* field = static_cast<CMergeField*>(m_list.GetItemDataPtr(selected[i]));
        m_list.DeleteString(UINT(selected[i]));
        // Remove takes the field out of the list without freeing it, so it is deleted here, after
        // the line that pointed at it has gone.
        if (field && m_listFields.Remove(field))
            delete field;
    }
    if (selected.GetSize() > 0 && m_list.GetCount() > 0)
        m_list.SetSel(std::min(int(selected[0]), m_list.GetCount() - 1), TRUE);
}

// Moves the line alone and leaves the order of m_listFields as it was. That is enough, because
// saving follows the order of the lines.
void CMergeFieldsPage::OnMove(int step)
{
    const CArray<int, int> selected = SelectedLines();
    if (selected.GetSize() != 1)
        return;
    const int line = selected[0], to = line + step;
    if (to < 0 || to >= m_list.GetCount())
        return;
    auto* field = static_cast<CMergeField*>(m_list.GetItemDataPtr(line));
    m_list.DeleteString(UINT(line));
    // The target is right in both directions, because the line has already been taken out. Moving
    // A down in A, B, C leaves B, C, and inserting at 1 gives B, A, C.
    const int at = m_list.InsertString(to, field->GetDescription(m_pRegister));
    m_list.SetItemDataPtr(at, field);
    m_list.SetSel(at, TRUE);
}

void CMergeFieldsPage::OnAdvanced()
{
    CWnd* button = GetDlgItem(IDC_MERGE_FIELDS_ADVANCED);
    CMenu menu;
    menu.CreatePopupMenu();
    auto state = [this](UINT id) { return IsCommandEnabled(id) ? MF_STRING : (MF_STRING | MF_GRAYED); };
    menu.AppendMenu(state(ID_MERGE_FIELDS_SCALE_ALL), ID_MERGE_FIELDS_SCALE_ALL, "Scale All...");
    menu.AppendMenu(state(ID_MERGE_FIELDS_MOVE_ALL), ID_MERGE_FIELDS_MOVE_ALL, "Move All...");
    menu.AppendMenu(state(ID_MERGE_FIELDS_COMMON), ID_MERGE_FIELDS_COMMON, "Common Properties...");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(state(ID_MERGE_FIELDS_SELECT_ALL), ID_MERGE_FIELDS_SELECT_ALL, "Select All");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(state(ID_MERGE_FIELDS_TEST_PRINTING), ID_MERGE_FIELDS_TEST_PRINTING, "Test Printing Window...");
    CRect rect;
    if (button)
        button->GetWindowRect(&rect);
    // TPM_RETURNCMD makes the menu return the chosen command instead of sending it, and 0 if it
    // was dismissed. The command is then sent to the page, so it goes through OnCommand like a
    // button.
    const UINT chosen =
        UINT(menu.TrackPopupMenu(TPM_RIGHTBUTTON | TPM_RETURNCMD, rect.right, rect.top, this));
    if (chosen)
        SendMessage(WM_COMMAND, WPARAM(chosen), 0);
}

void CMergeFieldsPage::OnScaleAll()
{
    CScalePercentDlg dialog(OwnerOf(this));
    dialog.SetDialogCaption("Scale All Fields");
    dialog.m_strPrompt = "Enter the amount to scale all the fields by:";
    dialog.m_value = DecimalValue(0);
    dialog.m_value.whole = 100;
    dialog.m_strInitial = dialog.m_value.FormatPercent();
    if (dialog.DoModal() != IDOK)
        return;
    const double factor = dialog.m_value.ToDouble() / 100.0;
    // Written as a negated test so that a value that is not a number is refused as well.
    if (!(factor > 0))
        return;
    // Saves the lines first. Without this, edits made since the last save would be lost when the
    // list is loaded again below. A 150% entry scales by 1.5 in both directions.
    UpdateData(TRUE);
    m_workFields.ScaleAll(factor, factor);
    UpdateData(FALSE);
}

void CMergeFieldsPage::OnMoveAll()
{
    // The dialog is given -10 and 10 as its limits, so fields can be moved either way.
    DecimalValue low(8), high(8);
    low.FromDouble(-10);
    high.FromDouble(10);
    CMeasurementPairDlg dialog(IDD_MEASUREMENT_PAIR, OwnerOf(this), low, high);
    dialog.m_strMessage = "Enter the amount to move all the fields by:";
    dialog.SetDialogCaption("Move All Fields");
    if (dialog.DoModal() != IDOK)
        return;
    // Saved before and loaded after the change, for the same reason as in OnScaleAll.
    UpdateData(TRUE);
    m_workFields.MoveAll(dialog.m_x.ToDouble(), dialog.m_y.ToDouble());
    UpdateData(FALSE);
}

void CMergeFieldsPage::OnCommonProperties()
{
    const int current = m_list.GetCaretIndex();
    const CArray<int, int> selected = SelectedLines();
    // Collects the line copies themselves, so what the common data dialog writes is already in the
    // lines' fields when it returns. Just their texts then need replacing.
    CArray<CMergeField*, CMergeField*> fields;
    for (int i = 0; i < selected.GetSize(); ++i)
        if (auto* field = static_cast<CMergeField*>(m_list.GetItemDataPtr(selected[i])))
            fields.Add(field);
    if (!EditMergeFieldsCommonData(fields, m_pRegister, OwnerOf(this)))
        return;
    for (int i = 0; i < selected.GetSize(); ++i)
        if (auto* field = static_cast<CMergeField*>(m_list.GetItemDataPtr(selected[i]))) {
            // Each replacement puts the line back where it was, so the remaining numbers in
            // selected stay valid.
            ReplaceLine(selected[i], field);
            m_list.SetSel(selected[i], TRUE);
        }
    AutoSizeTabStops();
    // Replacing and selecting lines can move the caret, so it is put back where it was.
    if (current >= 0 && current < m_list.GetCount())
        m_list.SetCaretIndex(current);
    m_list.Invalidate();
}

void CMergeFieldsPage::OnSelectAll()
{
    for (int i = 0; i < m_list.GetCount(); ++i)
        m_list.SetSel(i, TRUE);
}

// Tries out the questions the fields would raise when printed, using a temporary form that holds a
// clone of the box. It needs a form, a database document and a printer configuration, and reports
// an error if one of them cannot be had.
void CMergeFieldsPage::OnTestPrinting()
{
    CFormBoxPropertiesSheet* sheet = GetBoxSheet();
    auto* form = sheet ? dynamic_cast<CDocumentForm*>(sheet->m_pForm) : nullptr;
    auto* doc = m_pRegister ? dynamic_cast<CDatabaseDoc*>(m_pRegister->m_pDocument) : nullptr;
    // A sheet whose form is of another type lends its scratch form instead. Without a sheet there
    // is no form and the error below is shown.
    if (!form && sheet)
        form = &sheet->m_scratchForm;
    CPrinterPaperConfig config;
    if (!form || !doc ||
        !config.LoadNamedPrinterPaperConfig(doc->GetPrinterPaperConfigs().m_settings,
                                            form->m_pageSettings.m_strPrinterConfig)) {
        ErrorBox(nullptr, 0, "%s", "Unable to determine printer for form");
        return;
    }
    CString error;
    CPrinterDevice* device = AcquirePrinterDevice(doc, config, 0, error);
    if (!device) {
        ErrorBox(nullptr, 0, "Unable to access printer information: %s", error.GetString());
        return;
    }
    // The test must use the lines as they are now, including edits since the last save. From here
    // to ReleasePrinterDevice there is no early return, so the device is given back on each path.
    UpdateData(TRUE);
    BOOL asked = FALSE;
    if (m_pMergeBox) {
        // The counter and the test list are set before the box is cloned, and undone together
        // after the test.
        ++m_pMergeBox->m_nTestListUsers;
        m_pMergeBox->m_testFields.CopyFrom(m_workFields);
    }
    // The box the form holds in the sheet's copy is not this page's box: the question list
    // the printing window shows is that of the page's fields, through the box being edited.
    CDocumentForm test;
    auto* box = m_pMergeBox ? static_cast<CFormBox*>(m_pMergeBox->Clone()) : nullptr;
    if (box) {
        test.m_pageSettings = form->m_pageSettings;
        // The box pointer is used again after the test; the form it was added to lasts until the
        // end of the function.
        test.AddBox(box);
        asked = test.GatherPromptedValues(&device->m_dc, m_pRegister, 0x100000, OwnerOf(this),
                                          sheet ? sheet->m_strCallerText.GetString() : "", TRUE);
    }
    if (m_pMergeBox) {
        --m_pMergeBox->m_nTestListUsers;
        m_pMergeBox->m_testFields.Reset();
    }
    ReleasePrinterDevice(device);
    // A result of FALSE does not by itself bring up the message: it appears when the clone has no
    // prompts either, or when there was no box to clone.
    if (!asked && !(box && static_cast<CMergePageBox*>(box)->HasPrompts()))
        InfoBox(nullptr, 0, "%s", "There are no merge items that require a printing window");
}

// ---- The common data dialog ------------------------------------------------------------------

CMergeFieldsCommonDataDlg::CMergeFieldsCommonDataDlg(CWnd* owner) : CMyDialog(IDD_MERGE_COMMON_DATA, owner)
{
    m_common.SetDefaults();
}

BOOL CMergeFieldsCommonDataDlg::OnInitDialog()
{
    // The mask has to be ready before the base call, which loads the controls from it. With no
    // fields given, the defaults set by the constructor are shown.
    if (m_fieldPtrs.GetSize() > 0) {
        const CMergeField& first = *m_fieldPtrs[0];
        m_common.m_x = first.m_x;
        m_common.m_width = first.m_width;
        m_common.m_y = first.m_y;
        m_common.m_height = first.m_height;
        m_common.m_nPosition = first.m_nPosition;
        m_common.m_strStyleName = first.m_strStyleName;
        m_common.m_nFlags = first.m_nFlags;
        // 511 is nine bits set, as many as the values compared below. Each field that differs from
        // the first clears a bit. With X values 10, 10 and 12 the X bit goes, and the dialog shows
        // the first field's 10 with the tick off.
        m_nSameMask = 511;
        for (int i = 1; i < m_fieldPtrs.GetSize(); ++i) {
            const CMergeField& f = *m_fieldPtrs[i];
            if (f.m_x.Compare(m_common.m_x) != 0)
                m_nSameMask &= ~kSameX;
            if (f.m_width.Compare(m_common.m_width) != 0)
                m_nSameMask &= ~kSameWidth;
            if (f.m_y.Compare(m_common.m_y) != 0)
                m_nSameMask &= ~kSameY;
            if (f.m_height.Compare(m_common.m_height) != 0)
                m_nSameMask &= ~kSameHeight;
            if (f.m_nPosition != m_common.m_nPosition)
                m_nSameMask &= ~kSamePosition;
            if (f.m_strStyleName != m_common.m_strStyleName)
                m_nSameMask &= ~kSameStyle;
            // The exclusive or leaves just the flags that differ: 5 ^ 4 = 1, so the lowest flag
            // alone is no longer common.
            if ((f.m_nFlags ^ m_common.m_nFlags) & kMergeFieldHidden)
                m_nSameMask &= ~kSameHidden;
            if ((f.m_nFlags ^ m_common.m_nFlags) & kMergeFieldOpaque)
                m_nSameMask &= ~kSameOpaque;
            if ((f.m_nFlags ^ m_common.m_nFlags) & kMergeFieldFramed)
                m_nSameMask &= ~kSameFramed;
        }
    }
    // Keeps clicks and UpdateControls from acting while the controls are being loaded.
    // UpdateControls returns at once while this is set, so it must be called after the decrement.
    ++m_nInitialising;
    CMyDialog::OnInitDialog();
    --m_nInitialising;
    UpdateControls();
    return TRUE;
}

// The mask changes its meaning here. On loading a tick says that all the fields agree on a value;
// on saving it says that the value is to be given to all of them. Ticking a box thus levels out
// fields that differed, and clearing one leaves each field its own value.
void CMergeFieldsCommonDataDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    struct Tick {
        int id;
        int bit;
    } const ticks[] = {{IDC_COMMON_X, kSameX},         {IDC_COMMON_W, kSameWidth},        {IDC_COMMON_Y, kSameY},
                       {IDC_COMMON_H, kSameHeight},    {IDC_COMMON_POSITION, kSamePosition}, {IDC_COMMON_STYLE, kSameStyle}};
    for (const Tick& t : ticks) {
        BOOL on = (m_nSameMask & t.bit) != 0;
        DDX_Check(pDX, t.id, on);
        if (pDX->m_bSaveAndValidate)
            m_nSameMask = on ? (m_nSameMask | t.bit) : (m_nSameMask & ~t.bit);
    }
    DDX_Measurement(pDX, IDC_MERGE_FIELD_X, m_common.m_x, 1);
    DDX_Measurement(pDX, IDC_MERGE_FIELD_W, m_common.m_width, 1);
    DDX_Measurement(pDX, IDC_MERGE_FIELD_Y, m_common.m_y, 1);
    DDX_Measurement(pDX, IDC_MERGE_FIELD_H, m_common.m_height, 1);
    DDX_ComboChoice(0, 8, pDX, IDC_MERGE_FIELD_POSITION, m_common.m_nPosition, MergePositionItems(),
                    "68,69,70,71,72,73,74,75,76");
    CObject* database = m_pRegister ? dynamic_cast<CObject*>(m_pRegister->m_pDocument) : nullptr;
    ExchangeTextStyleName(pDX, database, IDC_MERGE_FIELD_STYLE, IDC_MERGE_FIELD_STYLE_BUTTON, m_styleChooser,
                          m_common.m_strStyleName);
    struct Flag {
        int id;
        int bit;
        DWORD flag;
    } const flags[] = {{IDC_MERGE_FIELD_HIDDEN, kSameHidden, kMergeFieldHidden},
                       {IDC_MERGE_FIELD_OPAQUE, kSameOpaque, kMergeFieldOpaque},
                       {IDC_MERGE_FIELD_FRAMED, kSameFramed, kMergeFieldFramed}};
    for (const Flag& f : flags) {
        if (!pDX->m_bSaveAndValidate) {
            // The third state stands for fields that disagree on the flag. Leaving it so keeps
            // each field's own setting.
            const int state = !(m_nSameMask & f.bit) ? BST_INDETERMINATE
                                                     : ((m_common.m_nFlags & f.flag) ? BST_CHECKED : BST_UNCHECKED);
            CheckDlgButton(f.id, UINT(state));
        } else {
            const UINT state = IsDlgButtonChecked(f.id);
            if (state == BST_INDETERMINATE) {
                m_nSameMask &= ~f.bit;
            } else {
                m_nSameMask |= f.bit;
                m_common.m_nFlags = state == BST_CHECKED ? (m_common.m_nFlags | f.flag) : (m_common.m_nFlags & ~f.flag);
            }
        }
    }
    if (!pDX->m_bSaveAndValidate)
        return;
    // Comes after every exchange call, because a failed check throws before this point and then no
    // field has been changed.
    for (int i = 0; i < m_fieldPtrs.GetSize(); ++i) {
        CMergeField& field = *m_fieldPtrs[i];
        if (m_nSameMask & kSameX)
            field.m_x = MergeLength(m_common.m_x.ToDouble());
        if (m_nSameMask & kSameWidth)
            field.m_width = MergeLength(m_common.m_width.ToDouble());
        if (m_nSameMask & kSameY)
            field.m_y = MergeLength(m_common.m_y.ToDouble());
        if (m_nSameMask & kSameHeight)
            field.m_height = MergeLength(m_common.m_height.ToDouble());
        if (m_nSameMask & kSamePosition)
            field.m_nPosition = m_common.m_nPosition;
        if (m_nSameMask & kSameStyle)
            field.m_strStyleName = m_common.m_strStyleName;
        for (const Flag& f : flags)
            if (m_nSameMask & f.bit)
                field.m_nFlags = (field.m_nFlags & ~f.flag) | (m_common.m_nFlags & f.flag);
    }
}

BOOL CMergeFieldsCommonDataDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // The range test takes in whatever ids lie between the two, so the tick boxes have to stay
    // numbered within it.
    if (HIWORD(wParam) == BN_CLICKED &&
        ((id >= IDC_COMMON_POSITION && id <= IDC_COMMON_Y) || id == IDC_MERGE_FIELD_HIDDEN) && !m_nInitialising) {
        // The base class handles the click first, so UpdateControls works on the state after it.
        // The result is TRUE whatever the base returns.
        const BOOL handled = CMyDialog::OnCommand(wParam, lParam);
        UpdateControls();
        return handled || TRUE;
    }
    return CMyDialog::OnCommand(wParam, lParam);
}

// Works out what is greyed from the Hidden box and the Position and Style ticks. A Hidden box in
// its third state counts as not hidden. Greying does not clear a tick, so a ticked style is still
// applied on OK to fields made hidden.
void CMergeFieldsCommonDataDlg::UpdateControls()
{
    if (m_nInitialising || !GetSafeHwnd())
        return;
    const BOOL hidden = IsDlgButtonChecked(IDC_MERGE_FIELD_HIDDEN) == BST_CHECKED;
    auto enable = [this](int id, BOOL on) {
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(on);
    };
    const int switched[] = {IDC_COMMON_POSITION, IDC_COMMON_STYLE, IDC_MERGE_FIELD_OPAQUE, IDC_MERGE_FIELD_FRAMED};
    for (int id : switched)
        enable(id, !hidden);
    enable(IDC_MERGE_FIELD_POSITION, !hidden && IsDlgButtonChecked(IDC_COMMON_POSITION) == BST_CHECKED);
    const BOOL style = !hidden && IsDlgButtonChecked(IDC_COMMON_STYLE) == BST_CHECKED;
    enable(IDC_MERGE_FIELD_STYLE, style);
    enable(IDC_MERGE_FIELD_STYLE_BUTTON, style);
}

// Copies the pointers, not the fields, so OK changes the caller's fields directly. They must stay
// alive while the dialog is open. FALSE means that nothing was changed.
BOOL EditMergeFieldsCommonData(CArray<CMergeField*, CMergeField*>& fields, CRecordRegister* reg, CWnd* owner)
{
    CMergeFieldsCommonDataDlg dialog(owner);
    dialog.m_pRegister = reg;
    dialog.m_fieldPtrs.Copy(fields);
    return dialog.DoModal() == IDOK;
}
