/*
 * Moves single fields between a record and the controls of a window, and keeps the state of the
 * edit around them. Each kind of field has a Mark step that notes it as shown, a Label step that
 * puts the field's name on the page, and an Exchange step that loads or saves, depending on
 * m_bSaveAndValidate. BeginEdit copies the record, the exchanges then write into the record
 * itself, and EndEdit compares it with the copy or restores it. Marks set by NoteUserAction and by
 * the selectors tell ConfirmCancel whether there is anything to lose.
 */
#include "records/entry/record_field_exchange.h"

#include "controls/browse_button.h"
#include "controls/calculator_button.h"
#include "controls/combo_functions.h"
#include "controls/control_ddx.h"
#include "controls/date_button.h"
#include "controls/file_choosers.h"
#include "controls/item_boxes.h"
#include "controls/word_list_edit.h"
#include "core/desktop/ddx_helpers.h"
#include "core/files/paths.h"
#include "core/process/services.h"
#include "core/text/sorting.h"
#include "core/text/value_text.h"
#include "database/document/database_doc.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "platform/dialogs/msgbox.h"
#include "platform/drawing/dc.h"
#include "platform/windows/command_ids.h"
#include "platform/windows/wnd_extras.h"
#include "platform/windows/messages.h"
#include "records/entry/lookup_value_source.h"
#include "records/entry/record_selector_field.h"
#include "store/fields/field_identifiers.h"
#include "store/fields/field_table.h"
#include "store/fields/field_values.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_types.h"
#include "ui/messages/message_functions.h"
#include "ui/preferences/preferences.h"
#include "ui/windows/hint_manager.h"
#include "ui/windows/my_dialog.h"
#include "values/dates/time_of_day.h"
#include "values/ddx_values.h"
#include "values/numbers/currency_value.h"

namespace {

// File dialog flags of the browse buttons: the file and its path must exist, no read-only box.
constexpr DWORD kBrowseDialogFlags = 0x1804;
// The link value for "no record". ExchangeLinkField treats this and anything above it as none, so
// usable record numbers end at 0xFFFFF.
constexpr DWORD kNone = 0x100000;

// Lets callers pass null where they mean an empty text.
const char* TextOr(const char* text)
{
    return text ? text : "";
}

// The n-th window after (n > 0) or before (n < 0) the control in the window list.
CWnd* WindowNextTo(CWnd* control, int steps)
{
    // With -1 this is the window just before the control, normally its label, as dialog controls
    // stand in the list in the order of the template. Running off either end, or starting from
    // null, gives null.
    CWnd* wnd = control;
    for (int i = 0; wnd && i < (steps < 0 ? -steps : steps); ++i)
        wnd = wnd->GetWindow(steps < 0 ? GW_HWNDPREV : GW_HWNDNEXT);
    return wnd;
}

// Asks the window itself, so the caller needs no control id. It is used to find out whether the
// optional last button of a group is there or the next window is something else.
BOOL IsRadioButton(CWnd* wnd)
{
    return wnd && (wnd->SendMessage(WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0;
}

// Attaches an edit of the program's own to its control once.
void AttachOnce(CDataExchange* pDX, int controlId, CWnd& control)
{
    if (!control.GetSafeHwnd())
        DDX_Control(pDX, controlId, control);
}

} // namespace

// Joins runs of the space character only; tabs and line breaks stay and end a run. "Old   Tom"
// becomes "Old Tom", and a run at the start or the end shrinks to one space rather than to none.
void CoalesceSpaces(CString& text)
{
    CString result;
    bool previousSpace = false;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c == ' ' && previousSpace)
            continue;
        previousSpace = c == ' ';
        result += c;
    }
    text = result;
}

CRecordFieldExchange::CRecordFieldExchange(CRecord* record) : m_pRecord(record)
{
}

CRecordFieldExchange::~CRecordFieldExchange()
{
    // The copy belongs to this object; the record does not and is left alone.
    delete m_pSavedCopy;
}

CRecordRegister* CRecordFieldExchange::GetRegister() const
{
    return m_pRecord ? m_pRecord->m_pRegister : nullptr;
}

CHintManager* CRecordFieldExchange::GetHints(CDataExchange* pDX)
{
    return pDX ? GetWindowHintSource(pDX->m_pDlgWnd) : nullptr;
}

// A null record and a field without a value both count as not set. After TRUE the record and the
// field's value are known to exist, which callers rely on when they use PeekField without a test.
BOOL CRecordFieldExchange::IsFieldSet(int fieldId) const
{
    const CFieldValue* value = m_pRecord ? m_pRecord->PeekField(fieldId) : nullptr;
    return value && value->IsSet();
}

void CRecordFieldExchange::MarkNotSetIfSet(int fieldId)
{
    // The test also keeps a null record from being touched.
    if (IsFieldSet(fieldId))
        m_pRecord->ClearField(fieldId);
}

// --- Shared steps.

void CRecordFieldExchange::MarkFieldOnPage(int fieldId)
{
    m_fieldsShown.AddIds(fieldId, 0);
}

namespace {

// Whether the text fits the label: on one line, or within the lines a taller label wraps it
// onto (words stay whole, so a wrapped label is given a little slack per line).
bool LabelShowsWhole(CWnd* label, const CString& text)
{
    CRect room;
    label->GetClientRect(&room);
    CClientDC dc(label);
    CFont* font = label->GetFont();
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    // The "&" of an access key takes no room on screen and must not be measured.
    CString measured = text;
    measured.Remove('&');
    const CSize size = dc.GetTextExtent(measured);
    // The font belongs to the label, so it is taken out of the DC before the DC goes.
    if (old)
        dc.SelectObject(old);
    if (size.cx <= 0 || size.cx <= room.Width())
        return true;
    // A label of one line can pass only by the test above. For a taller one a fifth of the total
    // width is held back for uneven line ends: a label 100 wide and 32 high with text 16 high has
    // 2 lines and takes up to 2 * 100 * 4 / 5 = 160, so a text of 150 fits and one of 170 does
    // not.
    const int lines = size.cy > 0 ? room.Height() / size.cy : 1;
    return lines >= 2 && size.cx <= lines * room.Width() * 4 / 5;
}

} // namespace

void CRecordFieldExchange::SetFieldLabel(CWnd* dialog, int controlId, int fieldId, int where)
{
    // A window may have a control for a field that this record's table does not have; the
    // control's label then stays as the template wrote it.
    if (!dialog || !m_pRecord || !m_pRecord->m_pFieldTable || !m_pRecord->m_pFieldTable->HasField(fieldId))
        return;
    CRecordRegister* reg = GetRegister();
    if (!reg)
        return;
    CWnd* control = dialog->GetDlgItem(controlId);
    // The label is found by position, so in the template it must stand directly before or after
    // its control. For kLabelItself, as with check boxes, the control's own text is replaced.
    CWnd* label = where == kLabelBefore ? WindowNextTo(control, -1)
        : where == kLabelAfter          ? WindowNextTo(control, 1)
                                        : control;
    if (!label)
        return;
    CString old;
    label->GetWindowText(old);
    // The colon is kept if the template had one, so "Breed:" is replaced by the name with a colon.
    const CString colon = !old.IsEmpty() && old[old.GetLength() - 1] == ':' ? ":" : "";
    // The field's name, or its short name where the name would not show whole in the
    // room the page gives the label; where neither would, the page's own label stays (it
    // was written for that room and says what the field is in the page's context).
    CString text = reg->GetFieldName(fieldId) + colon;
    // The control's own text is not measured, nor is a label that was empty, since it has no
    // wording to fall back on.
    if ((where == kLabelBefore || where == kLabelAfter) && !old.IsEmpty() && !LabelShowsWhole(label, text)) {
        text = reg->GetFieldShortName(fieldId) + colon;
        // A text equal to the colon alone means that the short name is empty, which would leave
        // the label blank.
        if (text == colon || !LabelShowsWhole(label, text))
            return;
    }
    label->SetWindowText(text);
}

void CRecordFieldExchange::AddFieldHint(CDataExchange* pDX, int controlId, int fieldId, const char* extra)
{
    CHintManager* hints = GetHints(pDX);
    // The hint is built once for each field although the exchange runs many times. The key is the
    // field and not the control, so if two controls show the same field, the first one gets the
    // hint.
    if (!hints || m_hintedFields.Contains(fieldId))
        return;
    m_hintedFields.Add(fieldId);
    CString hint = GetFieldHelpText(fieldId);
    if (extra && *extra) {
        if (!hint.IsEmpty())
            hint += "\r\n\r\n";
        hint += extra;
    }
    hints->SetHintById(pDX->m_pDlgWnd, controlId, hint);
}

void CRecordFieldExchange::BeginEdit()
{
    // Allows BeginEdit to run again on the same object without leaking the earlier copy.
    delete m_pSavedCopy;
    m_pSavedCopy = m_pRecord ? m_pRecord->Clone() : nullptr;
    m_bChanged = FALSE;
    m_bUserChanges = FALSE;
    CRecordRegister* reg = GetRegister();
    // The starting point for ConfirmCancel: only records that became pending after this count as
    // work of this entry.
    m_nPendingAtEntry = reg && reg->m_pDocument ? reg->m_pDocument->CountPendingRecords() : 0;
    // The four values are taken only if the table has the entry-date field; a time of -1 stands
    // for one that is not set.
    if (m_pRecord && m_pRecord->m_pFieldTable && m_pRecord->m_pFieldTable->HasField(kFieldDateEntered)) {
        m_dateCreatedAtEntry = m_pRecord->GetDateOr(kFieldDateEntered, DateValue());
        m_nTimeCreatedAtEntry = m_pRecord->GetTimeOr(kFieldTimeEntered, -1);
        m_dateUpdatedAtEntry = m_pRecord->GetDateOr(kFieldDateUpdated, DateValue());
        m_nTimeUpdatedAtEntry = m_pRecord->GetTimeOr(kFieldTimeUpdated, -1);
    }
}

BOOL CRecordFieldExchange::DiffersFromSavedCopy() const
{
    if (!m_pRecord || !m_pRecord->m_pFieldTable || !m_pSavedCopy)
        return FALSE;
    const CFieldIdList& ids = m_pRecord->m_pFieldTable->m_fieldIds;
    for (int i = 0; i < ids.GetCount(); ++i) {
        const CFieldValue* now = m_pRecord->PeekField(ids.GetAt(i));
        const CFieldValue* before = m_pSavedCopy->PeekField(ids.GetAt(i));
        const BOOL setNow = now && now->IsSet();
        const BOOL setBefore = before && before->IsSet();
        // Two fields that are not set count as equal, whatever values they may still hold inside.
        if (!setNow && !setBefore)
            continue;
        // The order of the two tests matters: once the set states are known to agree, both fields
        // are set, so both pointers are valid for IsEqual.
        if (setNow != setBefore || !now->IsEqual(*before))
            return TRUE;
    }
    return FALSE;
}

void CRecordFieldExchange::EndEdit(int result)
{
    if (!m_pRecord || !m_pRecord->m_pFieldTable || !m_pSavedCopy)
        return;
    if (result == IDOK) {
        // Compared before the stamps are made, because a stamp would itself make the record differ
        // from the copy.
        m_bChanged = DiffersFromSavedCopy();
        // A new record is stamped even if nothing was changed, while an existing one keeps its
        // last-updated stamp when OK is pressed without a change.
        if ((m_bNewRecord || m_bChanged) && m_pRecord->m_pFieldTable->HasField(kFieldDateEntered)) {
            if (m_bNewRecord) {
                if (m_bStampCreated)
                    m_pRecord->StampEntered();
            } else if (m_bStampUpdated) {
                m_pRecord->StampLastUpdated();
            }
        }
        return;
    }
    // Restores field by field into the same record object, so pointers that others hold to the
    // record stay good. m_bChanged keeps the FALSE that BeginEdit gave it.
    const CFieldIdList& ids = m_pRecord->m_pFieldTable->m_fieldIds;
    for (int i = 0; i < ids.GetCount(); ++i) {
        const int id = ids.GetAt(i);
        const CFieldValue* before = m_pSavedCopy->PeekField(id);
        CFieldValue* now = m_pRecord->GetField(id);
        if (!now)
            continue;
        // A field that the copy has no value for was not set at the start, so whatever was written
        // since is marked as not set.
        if (before)
            now->CopyFrom(*before);
        else
            now->m_bNotSet = 1;
    }
}

BOOL CRecordFieldExchange::HasUserChanges() const
{
    if (m_bUserChanges)
        return TRUE;
    // Selectors keep their own mark, because NoteUserAction leaves their buttons out.
    for (const CRecordSelectorField* selector : m_selectors)
        if (selector->m_bChanged)
            return TRUE;
    return FALSE;
}

BOOL CRecordFieldExchange::NoteUserAction(WPARAM wParam, LPARAM lParam)
{
    const HWND control = reinterpret_cast<HWND>(lParam);
    if (!control || !::IsWindow(control))
        return FALSE; // a menu or accelerator command
    // WM_COMMAND carries the control's id in the low word and the notification code in the high
    // word.
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // Controls are told apart by their Windows class name. The program's own edits and boxes that
    // subclass a standard control keep that name and are recognised; any other class counts as no
    // change.
    char className[32] = {};
    GetClassName(control, className, int(sizeof className));
    const CString kind = className;
    BOOL user = FALSE;
    if (kind.CompareNoCase("Edit") == 0) {
        // The edit's own mark tells typing from the program filling it in.
        user = code == EN_CHANGE && ::SendMessage(control, EM_GETMODIFY, 0, 0) != 0;
    } else if (kind.CompareNoCase("ComboBox") == 0) {
        // Windows sends the selection codes, here and for list boxes, when the user chooses
        // something and not when the program sets the selection, so filling a box is not taken for
        // a change.
        user = code == CBN_SELCHANGE || code == CBN_EDITCHANGE;
    } else if (kind.CompareNoCase("ListBox") == 0) {
        user = code == LBN_SELCHANGE;
    } else if (kind.CompareNoCase("Button") == 0 && code == BN_CLICKED) {
        // Any of the window's own buttons (a box ticked, a date or a standard breed
        // picked, a name made); a selector's buttons count only once a record is chosen,
        // and the window's OK, Cancel and Help are not changes.
        user = id != IDOK && id != IDCANCEL && id != IDHELP && id != ID_HELP;
        // Takes the click back if the button is a part of a selector: opening a selector and
        // leaving it without a choice must not count. The window handle is compared, not the id.
        for (const CRecordSelectorField* selector : m_selectors)
            for (const CWnd* part : {static_cast<const CWnd*>(&selector->m_display),
                                     static_cast<const CWnd*>(&selector->m_clearButton),
                                     static_cast<const CWnd*>(&selector->m_detailsButton),
                                     static_cast<const CWnd*>(&selector->m_newButton)})
                if (part->GetSafeHwnd() == control)
                    user = FALSE;
    }
    // The mark only goes up, and BeginEdit clears it. Typing a letter and deleting it again
    // therefore still brings up the question on cancel. The result lets a page pass the mark on to
    // its sheet.
    if (user)
        m_bUserChanges = TRUE;
    return user;
}

BOOL CRecordFieldExchange::ConfirmCancel(const CRecordFieldExchange* entry)
{
    // Records already stored during this entry (a new one added through a selector, say)
    // and what the user did in the window are both lost by cancelling. What was typed is
    // not written, checked or compared: the cancel restores the record as it was.
    CRecordRegister* reg = GetRegister();
    CRegisterSet* doc = reg ? reg->m_pDocument : nullptr;
    // The register comes from this object, but the count at the start and the user's changes come
    // from the owner, which for a page is its sheet.
    const CRecordFieldExchange* owner = entry ? entry : this;
    // If 2 records were pending at BeginEdit and there are 3 now, one was added during this entry,
    // and the question is asked even though nothing was typed.
    const BOOL pending = doc && doc->CountPendingRecords() > owner->m_nPendingAtEntry;
    if (!pending && !owner->HasUserChanges())
        return TRUE;
    return AskYesNoDefaultNo(nullptr, 0, "%s",
                             "You are about to lose possibly extensive changes.\n\nAre you sure you want to cancel?");
}

void CRecordFieldExchange::UpdateSelectors()
{
    for (CRecordSelectorField* selector : m_selectors)
        selector->UpdateControls();
}

void CRecordFieldExchange::PaintSelectors(CDC* dc)
{
    for (CRecordSelectorField* selector : m_selectors)
        selector->Paint(dc);
}

// --- Text.

void CRecordFieldExchange::SaveText(int fieldId, CString text, const CString& defaultText)
{
    // The default is never stored. It is shown while the field is not set, and a text equal to it,
    // typed or left alone, clears the field. The comparison uses the text as entered, before any
    // spaces are joined.
    if (text != defaultText) {
        if (CoalesceMultipleSpaces)
            CoalesceSpaces(text);
        m_pRecord->SetText(fieldId, text);
    } else {
        MarkNotSetIfSet(fieldId);
    }
}

void CRecordFieldExchange::MarkTextField(CWnd*, int, int fieldId, CWordListEdit*, const char*)
{
    MarkFieldOnPage(fieldId);
}

void CRecordFieldExchange::LabelTextField(CWnd* dlg, int controlId, int fieldId, CWordListEdit*, const char*)
{
    SetFieldLabel(dlg, controlId, fieldId, kLabelBefore);
}

void CRecordFieldExchange::ExchangeTextField(CDataExchange* pDX, int controlId, int fieldId, CWordListEdit* edit,
                                             const char* defaultText)
{
    AddFieldHint(pDX, controlId, fieldId, nullptr);
    const CString defaultValue = TextOr(defaultText);
    CString text;
    if (!pDX->m_bSaveAndValidate) {
        // On a save this branch is skipped and the text comes from the control through the same
        // DDX call.
        text = IsFieldSet(fieldId) ? m_pRecord->GetFieldText(fieldId) : defaultValue;
        if (edit) {
            // Only a load attaches the edit, and it does so before the text goes in, so the text
            // reaches the control through the program's own class.
            AttachOnce(pDX, controlId, *edit);
            // Completion from the database's words only: the entry teaches the list nothing.
            CRecordRegister* reg = GetRegister();
            // Without a register, or with a document of another class, the edit simply has no word
            // list.
            if (auto* doc = reg ? dynamic_cast<CDatabaseDoc*>(reg->m_pDocument) : nullptr)
                edit->SetWordList(&doc->m_autoCompletionTerms, FALSE);
        }
    }
    DDX_TrimmedText(pDX, controlId, text, 0, 32767);
    if (pDX->m_bSaveAndValidate)
        SaveText(fieldId, text, defaultValue);
}

void CRecordFieldExchange::MarkSelTextField(CWnd* dlg, int controlId, int fieldId, CWordListEdit* edit,
                                            const char* defaultText)
{
    MarkTextField(dlg, controlId, fieldId, edit, defaultText);
}

void CRecordFieldExchange::LabelSelTextField(CWnd* dlg, int controlId, int fieldId, CWordListEdit* edit,
                                             const char* defaultText)
{
    LabelTextField(dlg, controlId, fieldId, edit, defaultText);
    if (CWnd* control = dlg ? dlg->GetDlgItem(controlId) : nullptr) {
        // The range 0 to -1 selects the whole text, so the first key the user types replaces it.
        control->SendMessage(EM_SETSEL, 0, -1);
        control->SendMessage(EM_SCROLLCARET, 0, 0);
    }
}

void CRecordFieldExchange::ExchangeSelTextField(CDataExchange* pDX, int controlId, int fieldId, CWordListEdit* edit,
                                                const char* defaultText)
{
    ExchangeTextField(pDX, controlId, fieldId, edit, defaultText);
}

// --- File paths and pictures.

void CRecordFieldExchange::MarkPathField(CWnd*, int, int fieldId, CFileBrowseButton*, const char*, const char*, int)
{
    MarkFieldOnPage(fieldId);
}

void CRecordFieldExchange::LabelPathField(CWnd* dlg, int controlId, int fieldId, CFileBrowseButton*, const char*,
                                          const char*, int)
{
    SetFieldLabel(dlg, controlId, fieldId, kLabelBefore);
}

void CRecordFieldExchange::ExchangePathField(CDataExchange* pDX, int controlId, int fieldId, CFileBrowseButton* button,
                                             const char* fileNoun, const char* initialFolder, int pathType,
                                             DWORD checks)
{
    AddFieldHint(pDX, controlId, fieldId, nullptr);
    CString path;
    if (!pDX->m_bSaveAndValidate)
        path = IsFieldSet(fieldId) ? m_pRecord->GetFieldText(fieldId) : CString();
    DDX_PathName(pDX, controlId, path, pathType, nullptr, checks, nullptr);
    // The path goes in as it is, without SaveText: two spaces in a row may be part of a file name
    // and must not be joined.
    if (pDX->m_bSaveAndValidate)
        m_pRecord->SetText(fieldId, path);
    // The browse button is set up at the first exchange in either direction; after that its window
    // handle is there and the block is skipped.
    if (button && !button->GetSafeHwnd()) {
        // The picture browser's caption puts "Select " before the title itself.
        CString title;
        // The noun is used for this path type only; for the others the title stays empty.
        if (pathType == 21)
            title = (fileNoun && *fileNoun) ? CString(fileNoun) : CString("Picture");
        DDX_FileBrowseButton(pDX, controlId, *button, nullptr, TRUE, title, nullptr, initialFolder, pathType, nullptr,
                             0, kBrowseDialogFlags);
    }
}

void CRecordFieldExchange::MarkPictureField(CWnd*, int, int fieldId, CFileBrowseButton*, const char*)
{
    MarkFieldOnPage(fieldId);
}

void CRecordFieldExchange::LabelPictureField(CWnd* dlg, int controlId, int fieldId, CFileBrowseButton*, const char*)
{
    SetFieldLabel(dlg, controlId, fieldId, kLabelBefore);
}

void CRecordFieldExchange::ExchangePictureField(CDataExchange* pDX, int controlId, int fieldId,
                                                CFileBrowseButton* button, const char* fileNoun, DWORD checks)
{
    AddFieldHint(pDX, controlId, fieldId, nullptr);
    CString path;
    if (!pDX->m_bSaveAndValidate)
        path = IsFieldSet(fieldId) ? m_pRecord->GetFieldText(fieldId) : CString();
    // Unlike in ExchangePathField, the text may be just a name within a picture folder, so it is
    // exchanged against the list of search folders.
    DDX_PathNameInSearchList(pDX, controlId, path, checks, nullptr);
    // A picture inside one of the picture folders is kept by its name within that folder,
    // so that the database still finds it when the folders move (another computer, a
    // restored backup) and the folder setting follows.
    if (pDX->m_bSaveAndValidate)
        m_pRecord->SetText(fieldId, MakePathRelativeToSearchList(path, vl::services::GetPictureSearchFolders()));
    if (button && !button->GetSafeHwnd()) {
        // The picture browser's caption puts "Select " before the title itself.
        const CString title = (fileNoun && *fileNoun) ? CString(fileNoun) : CString("Picture");
        // Browsing starts in the default picture folder; this field kind has no folder argument of
        // its own.
        DDX_FileBrowseButton(pDX, controlId, *button, nullptr, TRUE, title, nullptr, DefaultPictureFolder, 21, nullptr,
                             0, kBrowseDialogFlags);
    }
}

// --- Combo boxes.

void CRecordFieldExchange::MarkComboField(CWnd*, int, int fieldId)
{
    MarkFieldOnPage(fieldId);
}

void CRecordFieldExchange::LabelComboField(CWnd* dlg, int controlId, int fieldId)
{
    SetFieldLabel(dlg, controlId, fieldId, kLabelBefore);
}

namespace {

void FillCombo(CItemComboBox& combo, const CStringArray& texts, const CArray<int, int>* data)
{
    for (int i = 0; i < texts.GetSize(); ++i) {
        // The data goes to the index that AddItem returns and not to i, because a sorted box may
        // put the item elsewhere. The data array may be shorter than the texts; items beyond its
        // end get no data.
        const int index = combo.AddItem(texts[i], -1);
        if (index >= 0 && data && i < data->GetSize())
            combo.SetItemData(index, DWORD_PTR(data->GetAt(i)));
    }
}

void FillCombo(CItemComboBox& combo, const CMapStringToPtr& texts, const CMapStringToPtr* pictures)
{
    // Only the keys of the map are shown. They are collected and sorted first, because a map hands
    // out its entries in no useful order.
    CStringArray keys;
    for (POSITION pos = texts.GetStartPosition(); pos;) {
        CString key;
        void* value = nullptr;
        texts.GetNextAssoc(pos, key, value);
        keys.Add(key);
    }
    SortStringArrayFolded(&keys, FALSE);
    for (int i = 0; i < keys.GetSize(); ++i) {
        void* picture = nullptr;
        // The pointer in the picture map is really the image number; -1 means that the item has no
        // picture.
        const int image = (pictures && pictures->Lookup(keys[i], picture)) ? int(INT_PTR(picture)) : -1;
        combo.AddItem(keys[i], image);
    }
}

// The combo's text: the selected item's, else its window text.
CString ComboText(CItemComboBox& combo)
{
    // In an editable box the user may have typed something that matches no item, so an empty
    // selection falls back to the text of the window.
    CString text = combo.GetSelectedText();
    if (text.IsEmpty() && combo.GetSafeHwnd())
        combo.GetWindowText(text);
    return text;
}

void Reselect(CItemComboBox& combo, const CString& text)
{
    // SelectString is content with an item that merely begins with the text: "Dog" could select
    // "Dogfish". Hence the comparison afterwards, and the exact search when it fails.
    if (combo.SelectString(-1, text) >= 0 && combo.GetSelectedText() == text)
        return;
    const int exact = combo.FindStringExact(-1, text);
    if (exact >= 0) {
        combo.SetCurSel(exact);
        return;
    }
    // Drops an item that was selected by its beginning alone.
    combo.SetCurSel(-1);
    // Both low style bits set mean a drop-down list, which has no edit part; there, a text missing
    // from the new list leaves the box without a selection.
    if ((combo.GetStyle() & 0x3) != 0x3) // an editable box keeps the text in its edit part
        combo.SetWindowText(text);
}

} // namespace

void CRecordFieldExchange::ExchangeComboField(CDataExchange* pDX, int controlId, int fieldId, CItemComboBox& combo,
                                              const CMapStringToPtr& texts, const CMapStringToPtr* pictures,
                                              const char* defaultText)
{
    AddFieldHint(pDX, controlId, fieldId, nullptr);
    DDX_ControlDlgFont(pDX, controlId, combo);
    // The list is filled at the first load only; without the count test each further load would
    // add all items again. RefillComboField is the way to change a list later.
    if (!pDX->m_bSaveAndValidate && combo.GetCount() == 0)
        FillCombo(combo, texts, pictures);
    const CString defaultValue = TextOr(defaultText);
    // On a save the default is just a starting value, which DDX_ComboText replaces with the box's
    // text.
    CString text = (!pDX->m_bSaveAndValidate && IsFieldSet(fieldId)) ? m_pRecord->GetFieldText(fieldId) : defaultValue;
    DDX_ComboText(pDX, controlId, text, -1);
    if (pDX->m_bSaveAndValidate)
        SaveText(fieldId, text, defaultValue);
}

void CRecordFieldExchange::ExchangeComboField(CDataExchange* pDX, int controlId, int fieldId, CItemComboBox& combo,
                                              const CStringArray& texts, const CArray<int, int>* data,
                                              const char* defaultText)
{
    AddFieldHint(pDX, controlId, fieldId, nullptr);
    DDX_ControlDlgFont(pDX, controlId, combo);
    // Entry i of data belongs to entry i of texts. As in the map version, a box that already has
    // items is left as it is.
    if (!pDX->m_bSaveAndValidate && combo.GetCount() == 0)
        FillCombo(combo, texts, data);
    const CString defaultValue = TextOr(defaultText);
    CString text = (!pDX->m_bSaveAndValidate && IsFieldSet(fieldId)) ? m_pRecord->GetFieldText(fieldId) : defaultValue;
    DDX_ComboText(pDX, controlId, text, -1);
    if (pDX->m_bSaveAndValidate)
        SaveText(fieldId, text, defaultValue);
}

void CRecordFieldExchange::ExchangeComboField(CDataExchange* pDX, int controlId, int fieldId, CItemComboBox& combo,
                                              CLookupValueSource* lookup, const char* defaultText)
{
    // The list is read on every load; the box takes it only while it is empty.
    CStringArray values;
    // Without a lookup, and on a save, the list stays empty, which adds nothing to the box.
    if (lookup && !pDX->m_bSaveAndValidate)
        lookup->GetUsedValues(fieldId, values, TRUE);
    ExchangeComboField(pDX, controlId, fieldId, combo, values, nullptr, defaultText);
}

void CRecordFieldExchange::RefillComboField(CItemComboBox& combo, const CMapStringToPtr& texts,
                                            const CMapStringToPtr* pictures)
{
    // Has to be read before ResetContent, which empties the edit part along with the list. The
    // record is not touched; the kept text reaches it at the next save.
    const CString text = ComboText(combo);
    combo.ResetContent();
    FillCombo(combo, texts, pictures);
    Reselect(combo, text);
}

void CRecordFieldExchange::RefillComboField(CItemComboBox& combo, const CStringArray& texts,
                                            const CArray<int, int>* data)
{
    const CString text = ComboText(combo);
    combo.ResetContent();
    FillCombo(combo, texts, data);
    Reselect(combo, text);
}

void CRecordFieldExchange::RefillComboField(int fieldId, CItemComboBox& combo, CLookupValueSource* lookup)
{
    CStringArray values;
    if (lookup)
        lookup->GetUsedValues(fieldId, values, TRUE);
    // The array version keeps the box's text while it replaces the list.
    RefillComboField(combo, values, nullptr);
}

// --- Whole numbers.

void CRecordFieldExchange::MarkIntField(CWnd*, int, int fieldId, LONG, LONG)
{
    MarkFieldOnPage(fieldId);
}

void CRecordFieldExchange::LabelIntField(CWnd* dlg, int controlId, int fieldId, LONG minimum, LONG maximum)
{
    SetFieldLabel(dlg, controlId, fieldId, kLabelBefore);
    // The up-down control counts in 16 bits.
    LONG low = minimum;
    // Each end is cut to 16 bits before the two are subtracted, so limits spanning the whole LONG
    // range do not overflow.
    LONG high = maximum;
    if (high > 32766)
        high = 32767;
    if (low < -32766)
        low = -32767;
    // The distance between the ends must fit as well. Limits of 0 and 100000 become 0 to 32766;
    // -100000 and 100000 become -16383 to 16383. This narrows only the arrows: a typed number is
    // checked against the full limits in ExchangeIntField.
    if (high - low >= 32767) {
        if (low < -16382)
            low = -16383;
        if (high - low > 32766)
            high = low + 32766;
    }
    if (dlg)
        SetSpinRangeById(dlg, controlId, int(low), int(high));
}

void CRecordFieldExchange::ExchangeIntField(CDataExchange* pDX, int controlId, int fieldId, LONG minimum, LONG maximum)
{
    AddFieldHint(pDX, controlId, fieldId, nullptr);
    CString text;
    if (!pDX->m_bSaveAndValidate && IsFieldSet(fieldId)) {
        LONG value = m_pRecord->GetIntOr(fieldId, 0);
        // A stored value outside the limits is shown as the nearest limit, and the next save then
        // stores that limit: 150 with a maximum of 100 shows as 100.
        if (value < minimum)
            value = minimum;
        if (value > maximum)
            value = maximum;
        text.Format("%ld", long(value));
    }
    DDX_TrimmedText(pDX, controlId, text, 0, 32767);
    if (!pDX->m_bSaveAndValidate)
        return;
    // An empty box means "not set", which is different from 0; this also comes before the number
    // check, so an empty box is no error.
    if (text.IsEmpty()) {
        MarkNotSetIfSet(fieldId);
        return;
    }
    const CString caption = GetRegister() ? GetRegister()->GetFieldName(fieldId) : CString();
    // The whole text is the number: "9 6" or "12abc" is refused, not read as 9 or 12.
    long long value = 0;
    // Read into 64 bits and narrowed to LONG only after both limits were checked, so a number too
    // large for LONG is refused by the maximum and not cut down to a wrong value.
    if (!ReadTypedWholeNumber(text, &value)) {
        ErrorBoxCaption(nullptr, caption, "%s", "A number is expected here");
        // Fail leaves by an exception, here and below, so the steps after it do not run and the
        // field keeps its old value.
        pDX->Fail();
    }
    if (value > maximum) {
        ErrorBoxCaption(nullptr, caption, "The maximum value you may enter for the %s field is %ld",
                        caption.GetString(), long(maximum));
        pDX->Fail();
    }
    if (value < minimum) {
        ErrorBoxCaption(nullptr, caption, "The minimum value you may enter for the %s field is %ld",
                        caption.GetString(), long(minimum));
        pDX->Fail();
    }
    m_pRecord->SetInt(fieldId, LONG(value));
}

// --- Yes/no fields.

void CRecordFieldExchange::MarkCheckField(CWnd*, int, int fieldId)
{
    MarkFieldOnPage(fieldId);
}

void CRecordFieldExchange::LabelCheckField(CWnd* dlg, int controlId, int fieldId)
{
    SetFieldLabel(dlg, controlId, fieldId, kLabelItself);
}

void CRecordFieldExchange::ExchangeCheckField(CDataExchange* pDX, int controlId, int fieldId)
{
    AddFieldHint(pDX, controlId, fieldId, nullptr);
    // The state the field shows: its value, or for a field that is not set the
    // indeterminate state of a three-state field and a clear box otherwise.
    int shown = 0;
    // The same computation runs on load and on save, so the save can tell whether the box still
    // shows what the record holds.
    if (IsFieldSet(fieldId))
        shown = m_pRecord->PeekField(fieldId)->GetValueWord() ? 1 : 0;
    else if (m_pRecord->m_pFieldTable && (m_pRecord->m_pFieldTable->GetFieldFlags(fieldId) & kFieldFlagTriState))
        shown = 2;
    // DDX_Check uses 0 for clear, 1 for ticked and 2 for indeterminate. A three-state field that
    // is not set starts at 2; ticking it gives 1, which is stored.
    int state = shown;
    DDX_Check(pDX, controlId, state);
    // A box the user left as it was shown changes nothing: a field that is not set stays so.
    if (!pDX->m_bSaveAndValidate || state == shown)
        return;
    if (state == 2)
        MarkNotSetIfSet(fieldId);
    else
        m_pRecord->SetFlagField(fieldId, state ? 1 : 0);
}

void CRecordFieldExchange::MarkRadioField(CWnd*, int, int fieldId)
{
    MarkFieldOnPage(fieldId);
}

void CRecordFieldExchange::LabelRadioField(CWnd* dlg, int controlId, int fieldId)
{
    SetFieldLabel(dlg, controlId, fieldId, kLabelBefore);
    const CStringArray* words = m_pRecord->m_pFieldTable ? m_pRecord->m_pFieldTable->GetFlagWords(fieldId) : nullptr;
    CWnd* button = dlg ? dlg->GetDlgItem(controlId) : nullptr;
    if (!words || !button)
        return;
    // The buttons are found by stepping through the window list from the first one, so they must
    // follow each other in the template. Word i goes to button i, which is also the value that the
    // button stands for; the third button is optional, and a window that is not a radio button
    // ends the loop.
    for (int i = 0; i < 3 && button; ++i, button = WindowNextTo(button, 1)) {
        if (i == 2 && !IsRadioButton(button))
            break;
        // With fewer words than buttons the remaining buttons keep their text. The "&" makes the
        // first letter the access key.
        if (i < words->GetSize())
            button->SetWindowText("&" + words->GetAt(i));
    }
}

void CRecordFieldExchange::ExchangeRadioField(CDataExchange* pDX, int controlId, int fieldId)
{
    AddFieldHint(pDX, controlId, fieldId, nullptr);
    CHintManager* hints = GetHints(pDX);
    // The hint was set for the first button; this gives it to the rest of the group.
    if (!pDX->m_bSaveAndValidate && hints)
        hints->SpreadHintToRadioGroup(pDX->m_pDlgWnd, controlId);
    // The value is the index of the button: 0 for no, 1 for yes, 2 for not set. In a group of two
    // buttons, 2 checks neither of them, and the save then reads -1 unless the user picks one.
    int value = 2;
    if (IsFieldSet(fieldId))
        value = m_pRecord->PeekField(fieldId)->GetValueWord() ? 1 : 0;
    DDX_Radio(pDX, controlId, value);
    if (!pDX->m_bSaveAndValidate)
        return;
    // No button checked (a group without the not-set button): the field stays as it is.
    if (value < 0)
        return;
    if (value >= 2)
        MarkNotSetIfSet(fieldId);
    else
        m_pRecord->SetFlagField(fieldId, value);
}

void CRecordFieldExchange::MarkFlagPairField(CWnd*, int, int fieldId, int secondFieldId)
{
    MarkFieldOnPage(fieldId);
    MarkFieldOnPage(secondFieldId);
}

void CRecordFieldExchange::LabelFlagPairField(CWnd* dlg, int controlId, int fieldId, int secondFieldId)
{
    SetFieldLabel(dlg, controlId, fieldId, kLabelBefore);
    CRecordRegister* reg = GetRegister();
    CWnd* button = dlg ? dlg->GetDlgItem(controlId) : nullptr;
    if (!reg || !reg->m_pPrototype || !button)
        return;
    // The texts come from the register's prototype record if its class supplies them; otherwise
    // the buttons keep the wording of the template.
    const auto* source = dynamic_cast<const CFlagPairTexts*>(reg->m_pPrototype);
    CString texts[5];
    if (!source || !source->GetFlagPairTexts(fieldId, secondFieldId, texts))
        return;
    // Four buttons for the combinations of the two flags are taken for granted; the fifth, for
    // "not set", is optional and is renamed only if it is a radio button.
    for (int i = 0; i < 5 && button; ++i, button = WindowNextTo(button, 1)) {
        if (i == 4 && !IsRadioButton(button))
            break;
        button->SetWindowText(texts[i]);
    }
}

void CRecordFieldExchange::ExchangeFlagPairField(CDataExchange* pDX, int controlId, int fieldId, int secondFieldId)
{
    AddFieldHint(pDX, controlId, fieldId, nullptr);
    CHintManager* hints = GetHints(pDX);
    if (!pDX->m_bSaveAndValidate && hints)
        hints->SpreadHintToRadioGroup(pDX->m_pDlgWnd, controlId);
    // The first flag counts 2 and the second 1, so yes and no give 2, and yes and yes give 3. If
    // either field is not set, the group shows 4.
    int shown = 4;
    if (IsFieldSet(fieldId) && IsFieldSet(secondFieldId))
        shown = (m_pRecord->PeekField(fieldId)->GetValueWord() ? 2 : 0) +
            (m_pRecord->PeekField(secondFieldId)->GetValueWord() ? 1 : 0);
    int value = shown;
    DDX_Radio(pDX, controlId, value);
    // No button checked, or the button the pair showed: the fields stay as they are (one
    // of them may be set while the group shows "not known").
    if (!pDX->m_bSaveAndValidate || value < 0 || value == shown)
        return;
    // Undoes the sum above: 1 becomes no and yes, 2 becomes yes and no. Both fields are written or
    // cleared together.
    if (value < 4) {
        m_pRecord->SetFlagField(fieldId, value >= 2 ? 1 : 0);
        m_pRecord->SetFlagField(secondFieldId, value & 1);
    } else {
        MarkNotSetIfSet(fieldId);
        MarkNotSetIfSet(secondFieldId);
    }
}

// --- Dates, times and amounts.

void CRecordFieldExchange::MarkDateField(CWnd*, int, int fieldId, CDateBrowseButton*)
{
    MarkFieldOnPage(fieldId);
}

void CRecordFieldExchange::LabelDateField(CWnd* dlg, int controlId, int fieldId, CDateBrowseButton*)
{
    SetFieldLabel(dlg, controlId, fieldId, kLabelBefore);
}

void CRecordFieldExchange::ExchangeDateField(CDataExchange* pDX, int controlId, int fieldId, CDateBrowseButton* button)
{
    AddFieldHint(pDX, controlId, fieldId, nullptr);
    DateValue date;
    if (!pDX->m_bSaveAndValidate && IsFieldSet(fieldId))
        date = m_pRecord->GetDateOr(fieldId, DateValue());
    // The field table decides whether an incomplete date may be entered; without a table it may
    // not.
    const BOOL partial =
        m_pRecord->m_pFieldTable && (m_pRecord->m_pFieldTable->GetFieldFlags(fieldId) & kFieldFlagPartialDates) != 0;
    DDX_Date(pDX, controlId, date, partial ? 1 : 0);
    if (pDX->m_bSaveAndValidate) {
        // An emptied box clears the field instead of storing an empty date.
        if (date.IsGiven())
            m_pRecord->SetDate(fieldId, date);
        else
            MarkNotSetIfSet(fieldId);
    }
    // Set up at the first exchange only, as with the browse buttons.
    if (button && !button->GetSafeHwnd())
        DDX_DateButton(pDX, controlId, *button, nullptr);
}

void CRecordFieldExchange::MarkTimeField(CWnd*, int, int fieldId)
{
    MarkFieldOnPage(fieldId);
}

void CRecordFieldExchange::LabelTimeField(CWnd* dlg, int controlId, int fieldId)
{
    SetFieldLabel(dlg, controlId, fieldId, kLabelBefore);
}

void CRecordFieldExchange::ExchangeTimeField(CDataExchange* pDX, int controlId, int fieldId)
{
    CHintManager* hints = GetHints(pDX);
    // Must be asked before AddFieldHint, which enters the field in m_hintedFields. Asked
    // afterwards, the answer would always be no and the explanation of the clock would never be
    // added; with no such test at all it would be added again at every exchange.
    const BOOL firstHint = hints && !m_hintedFields.Contains(fieldId);
    AddFieldHint(pDX, controlId, fieldId, nullptr);
    if (firstHint) {
        if (CWnd* control = pDX->m_pDlgWnd->GetDlgItem(controlId))
            hints->AppendHint(
                control,
                "Times are either entered using the 24 hour clock, or using am/pm style. This is a user preference "
                "setting - to change it, select Preferences from the Configure menu, click onto the Misc tab and "
                "tick or clear the 'Use 24 hour clock' option as required.\r\n\r\nIf you have not opted to use the "
                "24 hour clock, then if you enter a time without specifying am or pm, ~AppName~ will assume that if "
                "the hour is less than 8, then the time is in the afternoon; this means that you can enter times "
                "between 8:00am and 7:59pm without having to give the am/pm part.");
    }
    TimeOfDay time;
    // The time is held as a single number of minutes, with -1 for none.
    if (!pDX->m_bSaveAndValidate && IsFieldSet(fieldId))
        time.minutes = int(m_pRecord->GetTimeOr(fieldId, -1));
    DDX_TimeOfDay(pDX, controlId, time, 0);
    if (!pDX->m_bSaveAndValidate)
        return;
    if (time.IsGiven())
        m_pRecord->SetTime(fieldId, time.minutes);
    else
        MarkNotSetIfSet(fieldId);
}

void CRecordFieldExchange::MarkCurrencyField(CWnd*, int, int fieldId, CCalculatorButton*)
{
    MarkFieldOnPage(fieldId);
}

void CRecordFieldExchange::LabelCurrencyField(CWnd* dlg, int controlId, int fieldId, CCalculatorButton*)
{
    SetFieldLabel(dlg, controlId, fieldId, kLabelBefore);
}

void CRecordFieldExchange::ExchangeCurrencyField(CDataExchange* pDX, int controlId, int fieldId,
                                                 CCalculatorButton* button)
{
    AddFieldHint(pDX, controlId, fieldId, nullptr);
    CurrencyValue amount;
    if (!pDX->m_bSaveAndValidate && IsFieldSet(fieldId))
        amount = m_pRecord->GetCurrencyOr(fieldId, CurrencyValue());
    DDX_Currency(pDX, controlId, amount, 0);
    if (pDX->m_bSaveAndValidate) {
        // The mark that an amount was given decides, not the amount itself, so an empty box and an
        // amount of zero need not be confused.
        if (amount.given)
            m_pRecord->SetCurrency(fieldId, amount);
        else
            MarkNotSetIfSet(fieldId);
    }
    if (button && !button->GetSafeHwnd())
        DDX_CalculatorButton(pDX, controlId, *button, nullptr);
}

// --- Links.

void CRecordFieldExchange::MarkLinkField(CWnd* dlg, int controlId, int fieldId, CRecordSelectorField* selector,
                                         DWORD selectorFlags, DWORD newRecordValue, DWORD entryFlags,
                                         const char* noneText, const char* indexKey, const char* secondIndexKey)
{
    MarkFieldOnPage(fieldId);
    CRecordRegister* reg = GetRegister();
    CRecordRegister* linked = nullptr;
    // A register is found only through a record, so m_pRecord needs no test of its own here.
    if (reg && reg->m_pDocument && m_pRecord->m_pFieldTable) {
        // The table's link slot is asked first and the link definition second; if neither names a
        // record type, position stays -1.
        const int slot = m_pRecord->m_pFieldTable->GetLinkSlot(fieldId);
        int position = slot >= 0 ? m_pRecord->m_pFieldTable->GetSlotLinkedRegister(slot) : -1;
        if (position < 0)
            if (const CFieldTable::LinkDef* link = m_pRecord->m_pFieldTable->FindLinkByField(fieldId))
                position = link->targetRegister;
        // The slot and the link name the linked record type, not a register position.
        linked = GetRegisterOfType(reg->m_pDocument, position);
    }
    // Without a selector the field is only marked as shown.
    if (!selector)
        return;
    selector->Init(dlg, controlId, linked, selectorFlags, newRecordValue, entryFlags, TextOr(noneText), indexKey,
                   secondIndexKey);
    // The list holds plain pointers and owns nothing, so the selectors must live as long as this
    // object uses them. Updating, painting and the search for user changes all go through it. A
    // selector marked twice would stand in it twice.
    m_selectors.push_back(selector);
}

void CRecordFieldExchange::LabelLinkField(CWnd* dlg, int controlId, int fieldId, CRecordSelectorField* selector)
{
    SetFieldLabel(dlg, controlId, fieldId, kLabelBefore);
    // Completes what Init began in MarkLinkField, so the Mark step has to come first.
    if (selector)
        selector->AfterInit(dlg, controlId);
}

void CRecordFieldExchange::ExchangeLinkField(CDataExchange* pDX, int controlId, int fieldId,
                                             CRecordSelectorField* selector)
{
    AddFieldHint(pDX, controlId, fieldId, nullptr);
    if (!selector)
        return;
    // On a load this is what the selector gets for a field that is not set. On a save it is a
    // starting value that stands unless the selector supplies a record.
    DWORD record = kNone;
    if (!pDX->m_bSaveAndValidate && IsFieldSet(fieldId))
        record = m_pRecord->PeekField(fieldId)->GetValueWord();
    CString name;
    if (CRecordRegister* reg = GetRegister())
        name = reg->GetFieldName(fieldId);
    selector->Exchange(pDX, controlId, record, name);
    if (!pDX->m_bSaveAndValidate)
        return;
    // Record number 0 is a real record, so "none" is tested against kNone and not against zero.
    if (record >= kNone)
        MarkNotSetIfSet(fieldId);
    else
        m_pRecord->SetLink(fieldId, record);
}
