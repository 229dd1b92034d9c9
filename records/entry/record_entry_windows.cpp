/*
 * Runs the modal windows that edit one record, as a tabbed sheet or as a single dialog. DoModal of
 * both puts the modal loop between BeginEdit and EndEdit, so the fields are written straight into
 * the live record and put back from a copy unless the window ends with IDOK. On a sheet each page
 * moves its own fields, while the sheet holds the bookkeeping that a cancel is judged by. OK first
 * writes the fields still in the controls and then checks the record as a whole; a failed check
 * shows a message and leaves the window open.
 */
#include "records/entry/record_entry_windows.h"

#include "core/text/string_helpers.h"
#include "platform/dialogs/ddx.h"
#include "platform/drawing/dc.h"
#include "platform/resources/resources.h"
#include "records/entry/record_shared_pages.h"
#include "store/fields/field_table.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "ui/dialogs/template_controls.h"
#include "ui/messages/message_functions.h"
#include "values/formats/field_formats.h"

#include <vector>

IMPLEMENT_DYNAMIC(CRecordPageBase, CMyPropertyPage)
IMPLEMENT_DYNAMIC(CRecordSheetBase, CMyPropertySheet)
IMPLEMENT_DYNAMIC(CRecordEntryDlg, CMyDialog)

namespace {

// The small icon of an entry window: its own, else the record type's.
UINT EntryIconId(const CRecordFieldExchange& exchange)
{
    // Zero means "no icon": the exchange's own id is tried first, then the field table's, and a
    // final 0 makes the callers skip SetIcon.
    if (exchange.m_nIconId)
        return exchange.m_nIconId;
    const CRecord* record = exchange.m_pRecord;
    return record && record->m_pFieldTable ? record->m_pFieldTable->m_nIconId : 0;
}

// The required-field message, then the unique-field message, of a record.
CString CheckRecord(CRecord* record, CFieldIdList* missing)
{
    CString message;
    record->CheckRequiredFields(message, missing);
    // The unique check runs only when no required field is missing, so the user gets one kind of
    // complaint at a time. An empty text means that the record passed both.
    if (message.IsEmpty())
        record->CheckUniqueFields(message, nullptr);
    return message;
}

} // namespace

CString GetPageTemplateCaption(UINT templateId)
{
    CTemplateControls controls;
    // Works from the template id alone, so a tab can be named although its page was not opened
    // yet. BuildValidationMessage leaves a page out of its note when the result is empty.
    if (!templateId || !controls.Create(nullptr, MAKEINTRESOURCE(templateId), AfxGetResourceHandle(), RT_DIALOG))
        return CString();
    CString caption = controls.m_strTitle;
    // The mark of the access key would otherwise show up in running text, "&Notes" instead of
    // "Notes".
    RemoveCharsInSet(caption, "&");
    return caption;
}

// --- Pages.

CRecordPageBase::CRecordPageBase(CRecord* record, UINT templateId, UINT captionId)
    : CMyPropertyPage(templateId, captionId), CRecordFieldExchange(record)
{
}

CRecordPageBase::CRecordPageBase(CRecord* record, UINT templateId, const CString& caption)
    : CMyPropertyPage(templateId, caption), CRecordFieldExchange(record)
{
}

// Null when the page sits in a sheet of another class or in none. WindowProc and OnWizardFinish
// test for that, and ConfirmCancel takes a null sheet and judges by the page itself.
CRecordSheetBase* CRecordPageBase::GetRecordSheet() const
{
    return dynamic_cast<CRecordSheetBase*>(m_pSheet);
}

void CRecordPageBase::UpdateControlsUI()
{
    CMyPropertyPage::UpdateControlsUI();
    // Reaches only the selectors that MarkLinkField registered with this page.
    UpdateSelectors();
}

void CRecordPageBase::OnPaint()
{
    // The paint DC is needed even on a page without selectors: creating it validates the window's
    // update region, and without that Windows would go on sending WM_PAINT.
    CPaintDC dc(this);
    PaintSelectors(&dc);
}

LRESULT CRecordPageBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // NoteUserAction sets the page's own mark and this adds the sheet's. The command is only
    // looked at here and goes on to the base class either way.
    if (message == WM_COMMAND && NoteUserAction(wParam, lParam))
        if (CRecordSheetBase* sheet = GetRecordSheet())
            sheet->m_bUserChanges = TRUE;
    return CMyPropertyPage::WindowProc(message, wParam, lParam);
}

BOOL CRecordPageBase::OnQueryCancel()
{
    // Cancel writes nothing and checks nothing: it only asks, when the user changed
    // something on any page, before the sheet restores the record.
    CRecordSheetBase* sheet = GetRecordSheet();
    // The sheet is passed because BeginEdit ran on it: it holds the count of pending records taken
    // at the start, and its HasUserChanges looks through all record pages.
    return ConfirmCancel(sheet);
}

BOOL CRecordPageBase::OnWizardFinish()
{
    if (!CMyPropertyPage::OnWizardFinish())
        return FALSE;
    CRecordSheetBase* sheet = GetRecordSheet();
    // A page outside a record sheet has no sheet to check the record with and finishes without the
    // check.
    return sheet ? sheet->ValidateRecord() : TRUE;
}

BOOL CRecordPageBase::CheckFieldFormat(int fieldId, int formatFieldId, const CMapStringToString& formats)
{
    // Both texts are read from the record, not from the controls, so the page must have written
    // them before this is called. Whatever leaves nothing to compare passes: a field that is not
    // set, a format name that the map lacks, or settings that do not load.
    if (!IsFieldSet(fieldId) || !IsFieldSet(formatFieldId))
        return TRUE;
    const CString formatName = m_pRecord->GetFieldText(formatFieldId);
    CString settings;
    if (!formats.Lookup(formatName, settings))
        return TRUE;
    CFieldFormat format;
    format.Reset();
    if (!format.LoadFromString(settings))
        return TRUE;
    const CString error = format.CheckData(m_pRecord->GetFieldText(fieldId));
    if (error.IsEmpty())
        return TRUE;
    CRecordRegister* reg = GetRegister();
    const CString fieldName = reg ? reg->GetFieldName(fieldId) : CString();
    CString message;
    message.Format("What you've entered for the %s field doesn't match the chosen format, '%s': %s.\n",
                   fieldName.GetString(), formatName.GetString(), error.GetString());
    const CString example = format.m_strExample;
    if (!example.IsEmpty()) {
        message += "\nAn example of valid data for this format would be:\n";
        CString rest = example;
        rest.Replace("\r\n", "\n");
        int start = 0;
        // Indents each line of the example by two spaces. For "A1\nB2" (length 5) the first round
        // takes 0 to 2, the second finds no line break and takes 3 to 5, and start becomes 6,
        // which ends the loop. Without the end < 0 case the last line would be lost.
        while (start <= rest.GetLength()) {
            int end = rest.Find('\n', start);
            if (end < 0)
                end = rest.GetLength();
            message += "  " + rest.Mid(start, end - start) + "\n";
            start = end + 1;
        }
    }
    message += "\nTo fix this problem, either:\n(a) change the data you've entered so it matches the chosen format; "
               "or\n(b) select a different field format.\n\nNOTES:\n1. You can disable the use of formats for this "
               "field in this specific record by selecting the format 'Not Used'.\n2. You can change the format "
               "that will be initially assumed for all new records - on the Configure menu, select Advanced and "
               "then Formats.\n3. In general, you only need to use field formats at all if you also use 'merge' "
               "forms (such as registration or show entry forms) that include separate boxes for the components "
               "of addresses or telephone numbers.";
    CString caption;
    if (m_pSheet)
        caption = m_pSheet->GetCaption();
    // The finished text goes in through "%s" because field names, data and examples may contain a
    // percent sign, which would be read as a format instruction if the text were the format
    // itself.
    ErrorBoxCaption(nullptr, caption, "%s", message.GetString());
    return FALSE;
}

// --- The sheet.

CRecordSheetBase::CRecordSheetBase(CRecord* record, BOOL newRecord, DWORD entryFlags, const char* caption, CWnd* parent,
                                   UINT firstPage)
    : CMyPropertySheet(caption, parent, firstPage), CRecordFieldExchange(record), m_nEntryFlags(entryFlags)
{
    m_bNewRecord = newRecord ? TRUE : FALSE;
    // EndEdit makes one of the two stamps at most: the created stamp for a new record, the updated
    // stamp for an existing one that was changed. Clearing a flag before the sheet closes leaves
    // that stamp out.
    m_bStampCreated = TRUE;
    m_bStampUpdated = TRUE;
}

void CRecordSheetBase::AddRecordPage(CRecordPageBase* page)
{
    // Copied once, at this moment: a later change of the sheet's flags does not reach the page.
    // The new-record mark is handed over in DoModal instead.
    page->m_nEntryFlags = m_nEntryFlags;
    AddPage(page);
}

INT_PTR CRecordSheetBase::DoModal()
{
    // Has to come before any page can write to the record, because the copy taken here is what
    // EndEdit compares with and restores from.
    BeginEdit();
    for (int i = 0; i < GetPageCount(); ++i)
        if (auto* page = dynamic_cast<CRecordPageBase*>(GetPage(i)))
            page->m_bNewRecord = m_bNewRecord;
    auto findFirst = [this](auto predicate) -> int {
        for (int i = 0; i < GetPageCount(); ++i)
            if (predicate(GetPage(i)))
                return i;
        return -1;
    };
    // Looks for the page that the entry flags ask for; notes win when both flags are given. If the
    // sheet has no such page, start stays -1 and the first page given to the constructor stands.
    int start = -1;
    if (m_nEntryFlags & ENTRY_NOTES)
        start = findFirst([](CPropertyPage* p) { return dynamic_cast<CRecordNotesPage*>(p) != nullptr; });
    else if (m_nEntryFlags & ENTRY_USER_FIELDS)
        start = findFirst([](CPropertyPage* p) { return dynamic_cast<CRecordUserFieldsPage*>(p) != nullptr; });
    if (start >= 0) {
        m_psh.nStartPage = UINT(start);
        m_nStartPage = UINT(start);
    }
    const INT_PTR result = CMyPropertySheet::DoModal();
    // Any result other than IDOK makes EndEdit put the record back.
    EndEdit(int(result));
    return result;
}

BOOL CRecordSheetBase::OnInitDialog()
{
    if (const UINT icon = EntryIconId(*this))
        SetIcon(icon);
    return CMyPropertySheet::OnInitDialog();
}

void CRecordSheetBase::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertySheet::DoDataExchange(pDX);
    // Checks the record on a save exchange of the sheet itself. Fail leaves by an exception, so
    // the UpdateData call that started the exchange returns FALSE.
    if (pDX->m_bSaveAndValidate && !ValidateRecord())
        pDX->Fail();
}

void CRecordSheetBase::OnOK()
{
    // The page in view writes its fields first; then the whole record is checked.
    CPropertyPage* page = GetActivePage();
    if (page && page->GetSafeHwnd() && !page->OnKillActive())
        return;
    // Pages seen earlier wrote their fields when the user left them, since that goes through
    // OnKillActive as well. With the active page done, the record holds everything typed and can
    // be checked as a whole.
    if (!ValidateRecord())
        return;
    CMyPropertySheet::OnOK();
}

BOOL CRecordSheetBase::HasUserChanges() const
{
    if (CRecordFieldExchange::HasUserChanges())
        return TRUE;
    // The sheet's own mark is not enough: choosing a record in a selector is recorded in the
    // selector, and selectors belong to the pages.
    for (int i = 0; i < GetPageCount(); ++i)
        if (auto* page = dynamic_cast<CRecordPageBase*>(GetPage(i)); page && page->HasUserChanges())
            return TRUE;
    return FALSE;
}

CRecordPageBase* CRecordSheetBase::FindPageOfField(int fieldId) const
{
    // The first page in tab order wins when several own the field. With a null result the field
    // gets no mention in the note of BuildValidationMessage.
    for (int i = 0; i < GetPageCount(); ++i)
        if (auto* page = dynamic_cast<CRecordPageBase*>(GetPage(i)); page && page->m_fieldsOwned.Contains(fieldId))
            return page;
    return nullptr;
}

CString CRecordSheetBase::BuildValidationMessage()
{
    if (!m_pRecord)
        return CString();
    CFieldIdList missing;
    CString message;
    m_pRecord->CheckRequiredFields(message, &missing);
    // The missing list matters only for required fields; a unique-field message goes out without a
    // note about tabs.
    if (message.IsEmpty()) {
        m_pRecord->CheckUniqueFields(message, nullptr);
        return message;
    }
    CRecordRegister* reg = GetRegister();
    CPropertyPage* active = GetActivePage();
    CString note;
    for (int i = 0; i < GetPageCount(); ++i) {
        auto* page = dynamic_cast<CRecordPageBase*>(GetPage(i));
        // Fields on the page in view need no directions, so only the other record pages are
        // described.
        if (!page || page == active)
            continue;
        std::vector<int> here;
        for (int m = 0; m < missing.GetCount(); ++m)
            if (FindPageOfField(missing.GetAt(m)) == page)
                here.push_back(missing.GetAt(m));
        if (here.empty())
            continue;
        CString phrase;
        const std::size_t count = here.size();
        if (count == 1) {
            phrase = (reg ? reg->GetFieldName(here[0]) : CString()) + " field is";
        } else {
            // Puts commas before all names but the last two. With Name, Breed and Sex missing,
            // count is 3, the loop runs for k = 0 only and adds "Name, ", and the line after it
            // adds "Breed and Sex fields are". With two names the loop adds nothing.
            for (std::size_t k = 0; k + 2 < count; ++k)
                phrase += (reg ? reg->GetFieldName(here[k]) : CString()) + ", ";
            phrase += (reg ? reg->GetFieldName(here[count - 2]) : CString()) + " and " +
                (reg ? reg->GetFieldName(here[count - 1]) : CString()) + " fields are";
        }
        const CString caption = GetPageTemplateCaption(page->GetTemplateId());
        // A tab that cannot be named is left out of the note; the record is refused all the same.
        if (caption.IsEmpty())
            continue;
        if (!note.IsEmpty())
            note += " ";
        CString sentence;
        // Gives, for example, "The Breed and Sex fields are located on the General tab."
        sentence.Format("The %s located on the %s tab.", phrase.GetString(), caption.GetString());
        note += sentence;
    }
    if (!note.IsEmpty())
        message += "\n\nNOTE: " + note;
    return message;
}

BOOL CRecordSheetBase::ValidateRecord()
{
    const CString message = BuildValidationMessage();
    if (message.IsEmpty())
        return TRUE;
    ErrorBoxCaption(nullptr, GetCaption(), "%s", message.GetString());
    return FALSE;
}

// --- The plain entry dialog.

CRecordEntryDlg::CRecordEntryDlg(CRecord* record, BOOL newRecord, DWORD entryFlags, UINT templateId, CWnd* parent)
    : CMyDialog(templateId, parent), CRecordFieldExchange(record), m_nEntryFlags(entryFlags)
{
    m_bNewRecord = newRecord ? TRUE : FALSE;
}

INT_PTR CRecordEntryDlg::DoModal()
{
    // The same frame as in the sheet: copy first, then the modal loop, then stamp or restore.
    BeginEdit();
    const INT_PTR result = CMyDialog::DoModal();
    EndEdit(int(result));
    return result;
}

BOOL CRecordEntryDlg::OnInitDialog()
{
    if (const UINT icon = EntryIconId(*this))
        SetIcon(icon);
    return CMyDialog::OnInitDialog();
}

void CRecordEntryDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
}

void CRecordEntryDlg::OnOK()
{
    // The derived dialog's fields are written by the whole exchange; the record is
    // checked once they all are.
    if (!UpdateData(TRUE))
        return;
    // A dialog without a record has nothing to check and simply closes.
    if (m_pRecord) {
        const CString message = CheckRecord(m_pRecord, nullptr);
        if (!message.IsEmpty()) {
            ErrorBoxCaption(nullptr, GetCaption(), "%s", message.GetString());
            return;
        }
    }
    // Ends the dialog directly because the fields were exchanged above; CDialog::OnOK would run
    // the whole exchange a second time.
    EndDialog(IDOK);
}

void CRecordEntryDlg::OnCancel()
{
    // Nothing typed is written or checked: the cancel restores the record.
    if (!ConfirmCancel())
        return;
    CMyDialog::OnCancel();
}

LRESULT CRecordEntryDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The dialog is its own owner of the entry, so the mark stays in this object and OnCancel
    // calls ConfirmCancel without an argument.
    if (message == WM_COMMAND)
        NoteUserAction(wParam, lParam);
    return CMyDialog::WindowProc(message, wParam, lParam);
}

void CRecordEntryDlg::UpdateControlsUI()
{
    CMyDialog::UpdateControlsUI();
    UpdateSelectors();
}

void CRecordEntryDlg::OnPaint()
{
    CPaintDC dc(this);
    PaintSelectors(&dc);
}
