/*
 * Asks for a record within a prompt list, using two palette windows driven by one embedded
 * selector. AddRecordPrompt adds or reuses the prompt, CreateWindows builds the windows and starts
 * the selector, and OnLayoutDone completes its setup. Exchange then moves m_nRecord in or out and
 * enforces a required answer. OnLayoutDone and Exchange use the control id saved by CreateWindows,
 * so it has to run before them.
 */
#include "records/prompts/record_prompt.h"

#include "core/process/services.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "store/fields/field_table.h"
#include "store/indexes/record_index.h"
#include "store/registers/record_register.h"

CRecordPrompt::CRecordPrompt(DWORD flags, const char* label, const char* hint, const char* group)
    : CPromptControl(PROMPT_KIND_RECORD, flags, label, hint, group)
{
}

CRecordPrompt::~CRecordPrompt() = default;

BOOL CRecordPrompt::CreateWindows(CHintManager*, CPromptList* list, HWND after)
{
    CPoint origin;
    if (!CreateLabel(list, after, origin))
        return FALSE;
    origin.Offset(2, 2);
    int mainId = IDC_PROMPT_SELECTOR, secondId = IDC_PROMPT_SELECTOR_BUTTON2;
    // The wide flag wins if both size flags are set. The two ids change together so that the main
    // window and its button match.
    if (m_nFlags & PROMPT_WIDE_SELECTOR) {
        mainId = IDC_PROMPT_SELECTOR_WIDE;
        secondId = IDC_PROMPT_SELECTOR_WIDE_BUTTON2;
    } else if (m_nFlags & PROMPT_NARROW_SELECTOR) {
        mainId = IDC_PROMPT_SELECTOR_NARROW;
        secondId = IDC_PROMPT_SELECTOR_NARROW_BUTTON2;
    }
    // Both templates are checked before either selector window is created.
    if (!list->HasPaletteControl(mainId) || !list->HasPaletteControl(secondId))
        return FALSE;
    const CSize mainSize = list->GetPaletteSize(mainId);
    // Read before the main window is created, so that it is that window's id. The selector is
    // later addressed through it.
    const int firstId = list->GetNextControlId();
    HWND main = list->CreatePaletteWindow(mainId, GetLastWindow(), "", CRect(origin, CSize(mainSize.cx, mainSize.cy)));
    if (!main)
        return FALSE;
    m_windows.Add(main);
    m_nFirstButtonId = firstId;
    const CSize secondSize = list->GetPaletteSize(secondId);
    // Placed directly to the right of the main window: with origin x 12 and a main width of 150 it
    // starts at 162.
    HWND second =
        list->CreatePaletteWindow(secondId, main, "", CRect(CPoint(origin.x + mainSize.cx, origin.y), secondSize));
    if (!second)
        return FALSE;
    m_windows.Add(second);

    m_strSelectorText.Empty();
    m_pIndex = nullptr;
    if (m_pRegister) {
        // An unknown name falls back to the register's first index; without a register or indexes
        // the pointer stays null. The register keeps ownership.
        m_pIndex = m_pRegister->FindIndex(m_strIndexName);
        if (!m_pIndex && !m_pRegister->m_indexes.empty())
            m_pIndex = m_pRegister->m_indexes.front().get();
    }
    m_selector.m_strHintText = m_strHint;
    m_selector.SetRecord(m_nCurrentRecord);
    m_selector.Init(list->GetParent(), firstId, m_pRegister, (m_nFlags & PROMPT_SELECTOR_STYLE) ? 0x70 : 0x30, 0, 0,
                    m_strSelectorText, m_pIndex ? m_pIndex->m_strName.GetString() : nullptr, nullptr);
    return TRUE;
}

void CRecordPrompt::OnLayoutDone(CHintManager*, CPromptList* list)
{
    m_selector.AfterInit(list->GetParent(), m_nFirstButtonId);
}

void CRecordPrompt::DestroyWindows(CHintManager* hints)
{
    // Detached first, so the selector's members no longer refer to windows when the base class
    // destroys them. The handle test skips members that were never attached.
    for (CWnd* wnd : {static_cast<CWnd*>(&m_selector.m_display), static_cast<CWnd*>(&m_selector.m_clearButton)})
        if (wnd->GetSafeHwnd())
            VlDetachWindow(*wnd);
    m_selector.m_rectFrame.SetRectEmpty();
    CPromptControl::DestroyWindows(hints);
}

void CRecordPrompt::Exchange(CDataExchange* pDX)
{
    const CString singular =
        m_pRegister && m_pRegister->m_pFieldTable ? m_pRegister->m_pFieldTable->m_strSingular : CString("record");
    m_selector.Exchange(pDX, m_nFirstButtonId, m_nRecord, singular);
    // Checked only when saving, after the selector has written m_nRecord. An optional prompt may
    // keep kNoPromptRecord.
    if (pDX->m_bSaveAndValidate && !IsOptional() && m_nRecord == kNoPromptRecord) {
        vl::services::ErrorBox(nullptr, 0, "'%s' was not given; a record must be selected here",
                               m_strLabel.GetString());
        // PrepareCtrl must precede Fail: it names the control to return to, and Fail ends the
        // exchange by throwing.
        pDX->PrepareCtrl(m_nFirstButtonId);
        pDX->Fail();
    }
}

CRect CRecordPrompt::GetBoundingRect()
{
    // Matches the inset of 2 that CreateWindows gives at the top left, so a right edge of 100
    // becomes 102.
    CRect r = CPromptControl::GetBoundingRect();
    r.right += 2;
    r.bottom += 2;
    return r;
}

BOOL CRecordPrompt::IsChangeNotification(int code, int)
{
    return code == static_cast<int>(CBN_SELCHANGE);
}

BOOL CRecordPrompt::IsValueWindow(HWND hWnd)
{
    return hWnd == GetCreatedWindow(1);
}

void CRecordPrompt::UpdateSelector()
{
    m_selector.UpdateControls();
}

void CRecordPrompt::PaintSelector(CDC* pDC)
{
    m_selector.Paint(pDC);
}

int AddRecordPrompt(CPromptList& list, const char* label, const char* hint, DWORD flags, const char* group,
                    DWORD record, DWORD currentRecord, CRecordRegister* reg, int slot, const char* indexName)
{
    for (int i = 0; i < list.GetCount(); ++i) {
        auto* existing = dynamic_cast<CRecordPrompt*>(list.GetPrompt(i));
        // Prompts of other kinds cast to null and are passed over. Register and slot together
        // identify a question.
        if (!existing || existing->m_pRegister != reg || existing->m_nSlot != slot)
            continue;
        // Can only tighten: a later optional call does not relax a required prompt. The existing
        // label, record and index name also stay.
        if (!(flags & PROMPT_OPTIONAL))
            existing->m_nFlags &= ~static_cast<DWORD>(PROMPT_OPTIONAL);
        return i;
    }
    auto* prompt = new CRecordPrompt(flags, label, hint, group);
    prompt->m_nRecord = record;
    prompt->m_nCurrentRecord = currentRecord;
    prompt->m_pRegister = reg;
    prompt->m_nSlot = slot;
    prompt->m_strIndexName = indexName ? indexName : "";
    return list.AddPrompt(prompt);
}

int GetPromptIntValue(const CPromptList& list, int index)
{
    // The prompt's class decides how the answer is read. An unanswered record question returns
    // kNoPromptRecord as an int, 1048576, not 0.
    if (auto* p = dynamic_cast<CRecordPrompt*>(list.GetPrompt(index)))
        return static_cast<int>(p->m_nRecord);
    return list.GetYesNo(index);
}

DWORD GetPromptRecord(const CPromptList& list, int index)
{
    auto* p = dynamic_cast<CRecordPrompt*>(list.GetPrompt(index));
    // A prompt that is not a record question gives the same value as one without a record, so
    // callers cannot tell them apart.
    return p ? p->m_nRecord : kNoPromptRecord;
}
