// The question that asks for a record: a record selector (the display and its clear
// button) cloned from the palette of the run-time dialogs. It belongs above the field
// controls, beside the selectors it embeds, and joins a prompt list through AddRecordPrompt.
#pragma once

#include "controls/prompts/prompt_list.h"
#include "records/entry/record_selector_field.h"

class CRecordIndex;
class CRecordRegister;

constexpr DWORD kNoPromptRecord = 0x100000;

class CRecordPrompt : public CPromptControl {
public:
    CRecordPrompt(DWORD flags, const char* label, const char* hint, const char* group);
    ~CRecordPrompt() override;

    BOOL CreateWindows(CHintManager* hints, CPromptList* list, HWND after) override;
    void OnLayoutDone(CHintManager* hints, CPromptList* list) override;
    void DestroyWindows(CHintManager* hints) override;
    void Exchange(CDataExchange* pDX) override;
    CRect GetBoundingRect() override;
    BOOL IsChangeNotification(int code, int controlId) override;
    BOOL IsValueWindow(HWND hWnd) override;
    void UpdateSelector() override;
    void PaintSelector(CDC* pDC) override;

    DWORD m_nRecord = kNoPromptRecord;
    DWORD m_nCurrentRecord = kNoPromptRecord;
    CRecordRegister* m_pRegister = nullptr;
    int m_nSlot = -1;
    CString m_strIndexName;
    CRecordIndex* m_pIndex = nullptr;
    int m_nFirstButtonId = 0;
    CRecordSelectorField m_selector;
    CString m_strSelectorText;
};

// Adds a record question to the list, or finds the one already asking for the same slot of
// the same register (a required call then makes that one required). Its index.
int AddRecordPrompt(CPromptList& list, const char* label, const char* hint, DWORD flags, const char* group,
                    DWORD record, DWORD currentRecord, CRecordRegister* reg, int slot, const char* indexName);
// The chosen record of a record question, or the answer of a yes/no question.
int GetPromptIntValue(const CPromptList& list, int index);
// The stored record number of a record question (kNoPromptRecord when none).
DWORD GetPromptRecord(const CPromptList& list, int index);
