// The import engine's window, its commands, the import record and the counts.
#include "exchange/import/importing_dlg.h"

#include "core/desktop/machine_checks.h"
#include "core/text/folding.h"
#include "database/document/database_doc.h"
#include "exchange/import/completion/lookup_completion.h"
#include "exchange/import/import_dlg.h"
#include "exchange/import/import_ids.h"
#include "exchange/import/import_options.h"
#include "exchange/import/import_options_dlg.h"
#include "platform/controls/controls.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/msgloop.h"
#include "store/fields/field_table.h"
#include "store/kinds/text/text_field_value.h"
#include "store/records/packed_entry.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_types.h"
#include "ui/commands/command_object.h"
#include "ui/dialogs/list_helpers.h"
#include "ui/messages/message_functions.h"
#include "values/terms_service.h"

#include <algorithm>
#include <chrono>
#include <typeinfo>

IMPLEMENT_DYNAMIC(CImportingDlg, CMyDialog)

namespace {

constexpr LONG kNone = 0x100000;
// Records a running "Add All" imports between two looks at the clock: far fewer than it
// imports in a pump interval.
constexpr int kRecordsPerClockRead = 8;

// Every command of the window is available exactly while the pass takes commands and no
// "Add All" runs: a second loop can then never start inside the first.
class CImportingCommand : public CCommandObject {
public:
    CImportingCommand(CImportingDlg* engine, UINT id) : CCommandObject(engine, id), m_pEngine(engine) { }
    BOOL IsEnabled() override { return CCommandObject::IsEnabled() && m_pEngine->IsCommandEnabled(); }
    void Execute() override
    {
        switch (m_nID) {
        case ID_IMPORTING_ADD:
            m_pEngine->OnAdd();
            break;
        case ID_IMPORTING_ADD_ALL:
            m_pEngine->OnAddAll();
            break;
        case ID_IMPORTING_ADD_RANGE:
            m_pEngine->OnAddRange();
            break;
        case ID_IMPORTING_SKIP:
            m_pEngine->OnSkip();
            break;
        case ID_IMPORTING_SKIP_ALL:
            m_pEngine->OnSkipAll();
            break;
        case ID_IMPORTING_EDIT_FIELD:
            m_pEngine->OnEditField();
            break;
        default:
            break;
        }
    }

private:
    CImportingDlg* m_pEngine;
};

BOOL IsEngineCommand(UINT id)
{
    return id == ID_IMPORTING_ADD || id == ID_IMPORTING_ADD_ALL || id == ID_IMPORTING_ADD_RANGE ||
        id == ID_IMPORTING_SKIP || id == ID_IMPORTING_SKIP_ALL || id == ID_IMPORTING_EDIT_FIELD;
}

CString FirstLine(const CString& text)
{
    const int end = text.FindOneOf("\r\n");
    return end >= 0 ? text.Left(end) : text;
}

} // namespace

CImportingDlg::CImportingDlg(CImportDlg* owner) : m_pOwner(owner), m_pDoc(owner ? owner->m_pDoc : nullptr)
{
    if (m_pOwner)
        m_pOwner->m_pImporting = this;
    // Every record the pass adds or changes is noted in the map, which can then tell a
    // change made other than through the pass.
    m_linkMap.Watch(m_pDoc);
    Create(IDD_IMPORTING, owner);
}

CImportingDlg::~CImportingDlg()
{
    if (m_pOwner && m_pOwner->m_pImporting == this)
        m_pOwner->m_pImporting = nullptr;
    if (GetSafeHwnd())
        DestroyWindow();
}

void CImportingDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_IMPORTING_IMPORT_LIST, m_importList);
    DDX_Control(pDX, IDC_IMPORTING_EXISTING_LIST, m_existingList);
}

BOOL CImportingDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    UpdateCountsText();
    if (CWnd* add = GetDlgItem(ID_IMPORTING_ADD))
        add->SetFocus();
    return FALSE;
}

void CImportingDlg::OnCancel()
{
    // The window stays until the run destroys it; the run's loop ends with the pass not
    // completed, so nothing of the import is kept.
    m_bCancelled = TRUE;
    m_bClosed = TRUE;
}

void CImportingDlg::OnOK()
{
    // "&Add" is the default button and is answered as a command; Enter never closes the
    // modeless window.
}

BOOL CImportingDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nID == UINT(IDC_IMPORTING_IMPORT_LIST) && nCode == int(LBN_DBLCLK)) {
        CImportingCommand command(this, ID_IMPORTING_EDIT_FIELD);
        RunCommand(command);
        return TRUE;
    }
    if (IsEngineCommand(nID) && (nCode == CN_COMMAND || nCode == CN_UPDATE_COMMAND_UI)) {
        CImportingCommand command(this, nID);
        return DispatchCommandObject(this, &command, nCode, pExtra, pHandlerInfo);
    }
    return CMyDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---------------------------------------------------------------- registers

CRecordRegister* CImportingDlg::GetRegisterAt(int type) const
{
    return m_pDoc ? m_pDoc->GetRegister(type) : nullptr;
}

CRecordRegister* CImportingDlg::GetLinkedRegister(int linkFieldId) const
{
    if (!m_pRegister || !m_pRegister->m_pFieldTable || !m_pDoc)
        return nullptr;
    const CFieldTable& table = *m_pRegister->m_pFieldTable;
    const int slot = table.GetLinkSlot(linkFieldId);
    int type = slot >= 0 ? table.GetSlotLinkedRegister(slot) : -1;
    if (type < 0)
        if (const CFieldTable::LinkDef* link = table.FindLinkByField(linkFieldId))
            type = link->targetRegister;
    if (type < 0)
        return nullptr;
    if (type == m_pRegister->m_nIndex)
        return m_pRegister;
    return GetRegisterOfType(m_pDoc, type);
}

// ---------------------------------------------------------------- the import record

void CImportingDlg::AddImportValue(CRecordRegister* reg, CFieldValue* value, int linkFieldId)
{
    if (!value)
        return;
    m_pRegister = reg;
    // Only the text values are of the text kind (their kind is final), told without a cast.
    auto* text = value->GetKind() == FieldKindText ? static_cast<CTextFieldValue*>(value) : nullptr;
    if (text && m_pOwner && m_pOwner->m_pOptions && m_pOwner->m_pOptions->m_bRemoveAccents && value->IsSet()) {
        FoldString(text->m_strText);
        text->m_bNotSet = 0;
    }
    if (text && value->IsSet())
        CutTextToField(*text, linkFieldId);
    // Only the first value of the field is compared: a value of the same field for
    // another link is kept beside it.
    int position = -1;
    FindFieldObject(m_values, value->m_nFieldId, &position);
    if (position >= 0 && m_linkIds[std::size_t(position)] == linkFieldId) {
        delete m_values.GetValue(position);
        m_values.SetAt(position, value);
        return;
    }
    m_values.Add(value);
    m_linkIds.push_back(linkFieldId);
}

void CImportingDlg::NoteSourceSpelling(int linkFieldId, int fieldId, const std::string& spelling)
{
    for (SourceSpelling& known : m_spellings)
        if (known.link == linkFieldId && known.field == fieldId) {
            known.text = spelling;
            return;
        }
    m_spellings.push_back({linkFieldId, fieldId, spelling});
}

void CImportingDlg::CutTextToField(CTextFieldValue& value, int linkFieldId)
{
    // What the record editors take (32767 characters), and for a field kept as words what
    // the word store keeps: a longer text could be neither edited nor, as words, stored,
    // and would only hold up every window that shows it. A text within the smaller of the
    // two fits either way, which spares nearly every text asking which its field is.
    const int length = value.m_strText.GetLength();
    if (length <= std::min(int(kMaxTokenisedTextLength), kMaxImportedTextLength))
        return;
    CRecordRegister* reg = linkFieldId ? GetLinkedRegister(linkFieldId) : m_pRegister;
    const int limit = reg && reg->m_tokenFieldIds.IndexOf(value.m_nFieldId) >= 0 ? int(kMaxTokenisedTextLength)
                                                                                 : kMaxImportedTextLength;
    if (length <= limit)
        return;
    value.m_strText = value.m_strText.Left(limit);
    if (m_bToldTextCut)
        return;
    // Told once a pass: an automatic import of many such texts is not held up by each.
    m_bToldTextCut = 1;
    CString name = reg ? reg->GetFieldName(value.m_nFieldId) : CString();
    if (linkFieldId && m_pRegister)
        name = m_pRegister->GetFieldName(linkFieldId) + ", " + name;
    CString text;
    text.Format("The %s of import record %d is %d characters long, more than the field holds: only its first %d "
                "characters are imported. Any other text of this import that is too long for its field is cut the "
                "same way.",
                name.GetString(), m_nRecordNumber, length, limit);
    TellProblem(text);
}

void CImportingDlg::ClearRecord()
{
    m_values.DeleteAllKeepingRoom();
    m_linkIds.clear();
    m_pRegister = nullptr;
    m_nMatched = kNone;
    m_unmatchedKey = CImportLinkMap::Key();
    m_strRenamedFrom.Empty();
    m_strRenamedTo.Empty();
    m_spellings.clear();
    m_ownSpellingKey.clear();
    m_renamedKey.clear();
    m_holderKey.clear();
    m_nRenameHolder = kNone;
    m_sharedNameLinks.clear();
    m_certainLinkFields.clear();
}

BOOL CImportingDlg::ReadNextRecord(int* failed)
{
    ++m_nRecordNumber;
    return m_pOwner ? m_pOwner->ReadNextRecord(failed) : FALSE;
}

CString CImportingDlg::FormatImportValue(const CFieldValue& value, int linkFieldId)
{
    CString label;
    CRecordRegister* reg = m_pRegister;
    if (linkFieldId == 0) {
        if (m_pRegister)
            label = m_pRegister->GetFieldName(value.m_nFieldId);
    } else {
        if (m_pRegister)
            label = m_pRegister->GetFieldName(linkFieldId);
        reg = GetLinkedRegister(linkFieldId);
        label += ", ";
        if (reg)
            label += reg->GetFieldName(value.m_nFieldId);
    }
    CString text;
    if (value.IsSet())
        text = FirstLine(value.GetText(reg));
    return label + ":\t" + text;
}

CFieldValue* CImportingDlg::ExistingValueFor(const CFieldValue& value, int linkFieldId)
{
    CRecordRegister* reg = m_pRegister;
    LONG record = m_nMatched;
    if (linkFieldId != 0) {
        CRecord* matched = m_pRegister->GetRecord(m_nMatched);
        const CFieldValue* link = matched ? matched->PeekField(linkFieldId) : nullptr;
        record = link && link->IsSet() ? LONG(link->GetValueWord()) : kNone;
        reg = GetLinkedRegister(linkFieldId);
    }
    CFieldValue* shown = nullptr;
    if (reg && record >= 0 && record < kNone && reg->IsAllocated(record))
        if (CRecord* r = reg->GetRecord(record))
            if (const CFieldValue* v = r->PeekField(value.m_nFieldId))
                shown = v->Clone();
    if (!shown && reg)
        if (const CFieldValue* empty = reg->GetPrototypeValue(value.m_nFieldId)) {
            shown = empty->Clone();
            shown->m_bNotSet = 1;
        }
    if (!shown) {
        shown = value.Clone();
        shown->m_bNotSet = 1;
    }
    m_existingValues.Add(shown);
    return shown;
}

void CImportingDlg::ShowCurrentRecord()
{
    // Titles, registrations and breeds are completed before the record is shown and matched,
    // so that the matching and the written records see the completed values; a running Add
    // All completes every record but shows only some.
    if (m_values.GetSize() > 0)
        CompleteImportRecord(*this);
    if (!GetSafeHwnd() || m_bDeferDisplay)
        return;
    m_importList.SetRedraw(FALSE);
    m_importList.ResetContent();
    for (int i = 0; i < m_values.GetSize(); ++i) {
        CFieldValue* value = m_values.GetValue(i);
        const int at = m_importList.AddString(FormatImportValue(*value, m_linkIds[std::size_t(i)]));
        if (at >= 0)
            m_importList.SetItemDataPtr(at, value);
    }
    m_importList.SetRedraw(TRUE);
    UpdateListHorizontalExtent(CListOrCombo(&m_importList, nullptr));
    const BOOL matched = m_pRegister && m_nMatched >= 0 && m_nMatched < kNone && m_pRegister->IsAllocated(m_nMatched);
    if (CWnd* label = GetDlgItem(IDC_IMPORTING_EXISTING_LABEL))
        label->EnableWindow(matched);
    // Without a match the list is emptied: lines of an earlier record would read as if they
    // belonged to this one.
    m_existingList.SetRedraw(FALSE);
    m_existingList.ResetContent();
    m_existingValues.DeleteAll();
    if (matched) {
        for (int i = 0; i < m_values.GetSize(); ++i) {
            const int link = m_linkIds[std::size_t(i)];
            CFieldValue* existing = ExistingValueFor(*m_values.GetValue(i), link);
            m_existingList.AddString(FormatImportValue(*existing, link));
        }
    }
    m_existingList.SetRedraw(TRUE);
    UpdateListHorizontalExtent(CListOrCombo(&m_existingList, nullptr));
    CString number;
    number.Format("Record Number %d", m_nRecordNumber);
    SetDlgItemText(IDC_IMPORTING_RECORD_NUMBER, number);
}

CString CImportingDlg::AboutCurrentRecord(const CString& text) const
{
    const CString name = m_pOwner ? m_pOwner->DescribeCurrentRecord() : CString();
    return name.IsEmpty() ? text : name + ":\n\n" + text;
}

void CImportingDlg::TellRefusal(const CString& text)
{
    const CString told = BoundReportLine(AboutCurrentRecord(text));
    if (m_pOwner && m_pOwner->m_bAutomatic && m_pOwner->ReportProblem(told, TRUE)) {
        m_bRefusalReported = 1;
        return;
    }
    ShowBeforeAsking();
    ErrorBox(nullptr, 0, "%s", told.GetString());
}

void CImportingDlg::TellProblem(const CString& text, BOOL showRecord)
{
    const CString told = BoundReportLine(text);
    if (m_pOwner && m_pOwner->m_bAutomatic && m_pOwner->ReportProblem(told, FALSE))
        return;
    if (showRecord)
        ShowBeforeAsking();
    ErrorBox(nullptr, 0, "%s", told.GetString());
}

void CImportingDlg::ShowBeforeAsking()
{
    if (!m_bDeferDisplay)
        return;
    m_bDeferDisplay = 0;
    ShowCurrentRecord();
    UpdateCountsText();
    m_bDeferDisplay = 1;
}

// ---------------------------------------------------------------- counts

void CImportingDlg::CountUpdated(int type)
{
    if (type < 0)
        return;
    if (m_updated.size() <= std::size_t(type))
        m_updated.resize(std::size_t(type) + 1, 0);
    ++m_updated[std::size_t(type)];
    UpdateCountsText();
}

void CImportingDlg::CountAdded(int type)
{
    if (type < 0)
        return;
    if (m_added.size() <= std::size_t(type))
        m_added.resize(std::size_t(type) + 1, 0);
    ++m_added[std::size_t(type)];
    UpdateCountsText();
}

LONG CImportingDlg::GetUpdatedCount() const
{
    LONG sum = 0;
    for (LONG n : m_updated)
        sum += n;
    return sum;
}

LONG CImportingDlg::GetAddedCount() const
{
    LONG sum = 0;
    for (LONG n : m_added)
        sum += n;
    return sum;
}

BOOL CImportingDlg::HasChanges() const
{
    return GetUpdatedCount() > 0 || GetAddedCount() > 0;
}

CString CImportingDlg::FormatCounts() const
{
    CString line;
    const std::size_t count = std::max(m_updated.size(), m_added.size());
    auto append = [&](LONG n, int type, const char* what) {
        if (n <= 0)
            return;
        CRecordRegister* reg = GetRegisterAt(type);
        const CFieldTable* table = reg ? reg->m_pFieldTable : nullptr;
        CString name = table ? ExpandedTerms(n == 1 ? table->m_strSingular : table->m_strPlural) : CString("records");
        CString part;
        part.Format("%ld %s %s", long(n), name.GetString(), what);
        if (!line.IsEmpty())
            line += ", ";
        line += part;
    };
    for (std::size_t i = 0; i < count; ++i) {
        append(i < m_updated.size() ? m_updated[i] : 0, int(i), "updated");
        append(i < m_added.size() ? m_added[i] : 0, int(i), "added");
    }
    return line;
}

void CImportingDlg::UpdateCountsText()
{
    if (m_bDeferDisplay)
        return;
    if (GetSafeHwnd() && GetDlgItem(IDC_IMPORTING_COUNTS))
        SetDlgItemText(IDC_IMPORTING_COUNTS, FormatCounts());
}

CString CImportingDlg::FormatSummary(int processed)
{
    if (processed == 1)
        return "1 import record processed";
    CString text;
    text.Format("%d import records processed", processed);
    return text;
}

int CImportingDlg::GetLargeImportCount(ULONGLONG megabytes)
{
    if (megabytes >= 512)
        return 250000;
    if (megabytes >= 256)
        return 100000;
    if (megabytes >= 128)
        return 50000;
    return 10000;
}

// ---------------------------------------------------------------- commands

void CImportingDlg::OnAdd()
{
    if (ImportRecord()) {
        ++m_nDealtWith;
        ClearRecord();
        int failed = 0;
        if (!ReadNextRecord(&failed))
            EndImport(failed == 0);
    }
    ShowCurrentRecord();
}

void CImportingDlg::OnSkip()
{
    ClearRecord();
    int failed = 0;
    if (!ReadNextRecord(&failed))
        EndImport(failed == 0);
    ShowCurrentRecord();
}

void CImportingDlg::OnSkipAll()
{
    EndImport(TRUE);
}

void CImportingDlg::OnAddAll()
{
    if (m_pOwner && m_pOwner->m_bWarnAddAll && !m_pOwner->m_bAutomatic) {
        const int n = GetLargeImportCount(ULONGLONG(GetPhysicalMemoryMB()));
        if (!AskYesNo(nullptr, 0,
                      "If you are about to import a large number of records - say %d or more - you are recommended "
                      "to not attempt to import them all at once. Instead, you should import the data in chunks "
                      "of, say, %d records at a time. You can do this by clicking the NO button below and then "
                      "using 'Add Range' instead of 'Add All'.\n\nClick Yes to proceed to import all records, No to "
                      "cancel.",
                      n, n / 2))
            return;
    }
    m_nRangeStart = 0;
    m_nRangeEnd = 0;
    RunAddAll();
}

void CImportingDlg::OnAddRange()
{
    CImportRecordRangeDlg dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    m_nRangeStart = dialog.m_nStart;
    m_nRangeEnd = dialog.m_nEnd;
    RunAddAll();
}

void CImportingDlg::RunAddAll()
{
    int processed = 0;
    m_bRunning = 1;
    int sinceTrim = 0;
    // The window follows the loop a few times a second: drawing every record's lines would
    // cost more than importing it. The program's own posted commands are answered after
    // every record; the desktop's events are let through every few milliseconds (asking
    // the desktop after every record cost more than many records), so a click on Cancel is
    // still answered at once.
    m_bDeferDisplay = 1;
    auto shown = std::chrono::steady_clock::now();
    auto pumped = shown - kPumpInterval;
    // The clock is read after every few records (looking at it costs about as much as
    // reading a small record): after the record, which is also before the next.
    auto now = shown;
    int sinceClock = 0;
    while (m_bRunning && m_bActive && !m_bClosed) {
        const auto before = now;
        if (before - pumped >= kPumpInterval || VlHasQueuedMessages()) {
            PumpUntilClosed();
            pumped = before;
            if (m_bClosed)
                break;
        }
        BOOL doImport = TRUE;
        if (m_nRangeStart > 0 && m_nRecordNumber < m_nRangeStart)
            doImport = FALSE;
        if (m_nRangeEnd > 0 && m_nRecordNumber > m_nRangeEnd) {
            EndImport(TRUE);
            break;
        }
        if (doImport) {
            if (ImportRecord()) {
                ++processed;
                ++m_nDealtWith;
            } else if (m_bRefusalReported && m_pOwner) {
                // The reader lists the record it could not place: the run goes on by itself.
                m_pOwner->m_bAutomatic = 1;
            } else {
                break;
            }
        }
        ClearRecord();
        int failed = 0;
        if (!ReadNextRecord(&failed))
            EndImport(failed == 0);
        if (++sinceClock >= kRecordsPerClockRead) {
            now = std::chrono::steady_clock::now();
            sinceClock = 0;
        }
        if (now - shown >= kDisplayInterval) {
            shown = now;
            m_bDeferDisplay = 0;
            ShowCurrentRecord();
            UpdateCountsText();
            m_bDeferDisplay = 1;
        } else if (m_values.GetSize() > 0) {
            // A record that is not shown is completed all the same before it is matched.
            CompleteImportRecord(*this);
        }
        if (++sinceTrim > 100) {
            // The run's new records go back to their packed form as it goes: a run of a
            // million records never holds them all at once.
            if (m_pDoc) {
                m_pDoc->TrimAllRegisters(FALSE);
                m_pDoc->PackAddedRecords();
            }
            sinceTrim = 0;
        }
    }
    m_bDeferDisplay = 0;
    ShowCurrentRecord();
    UpdateCountsText();
    if (m_pDoc)
        m_pDoc->TrimAllRegisters(FALSE);
    m_bRunning = 0;
    m_nLastProcessed = processed;
    if (!m_pOwner)
        return;
    if (m_pOwner->m_bAutomatic) {
        // Nobody pressed "Add All": the run says once, when its last pass is done, how many
        // records all its passes processed.
        m_pOwner->m_nRunAutoProcessed += processed;
        m_pOwner->m_bRunAutoSummary = 1;
        return;
    }
    if (m_pOwner->m_bShowSummary)
        InfoBox(kPromptImportSummary, 0, "%s", FormatSummary(processed).GetString());
}

void CImportingDlg::OnEditField()
{
    if (!GetSafeHwnd())
        return;
    const int selected = m_importList.GetCurSel();
    if (selected < 0)
        return;
    auto* value = static_cast<CFieldValue*>(m_importList.GetItemDataPtr(selected));
    int position = -1;
    for (int i = 0; i < m_values.GetSize(); ++i)
        if (m_values.GetValue(i) == value)
            position = i;
    if (position < 0)
        return;
    const int link = m_linkIds[std::size_t(position)];
    CRecordRegister* reg = link == 0 ? m_pRegister : GetLinkedRegister(link);
    if (!reg || !value->EditValue(reg, this))
        return;
    m_importList.SetRedraw(FALSE);
    m_importList.DeleteString(UINT(selected));
    const int at = m_importList.InsertString(selected, FormatImportValue(*value, link));
    if (at >= 0) {
        m_importList.SetItemDataPtr(at, value);
        m_importList.SetCurSel(at);
    }
    UpdateListHorizontalExtent(CListOrCombo(&m_importList, nullptr));
    m_importList.SetRedraw(TRUE);
}

void CImportingDlg::EndImport(BOOL completed)
{
    m_bCompleted = completed;
    m_bActive = 0;
    m_bClosed = 1;
    if (GetSafeHwnd()) {
        if (CWnd* cancel = GetDlgItem(IDCANCEL))
            cancel->SetFocus();
        SendMessage(DM_SETDEFID, IDCANCEL, 0);
    }
    ClearRecord();
    ShowCurrentRecord();
}
