// One question of a dialog built at run time: a label, windows cloned from the palette
// dialog, the value the question edits, its checks, its focus and enabling, and what counts
// as the user changing it. Each prompt first places its windows with its label at the origin;
// the prompt list then moves them all by one offset and may widen the value window.
#pragma once

#include "controls/browse_button.h"
#include "controls/calculator_button.h"
#include "controls/date_button.h"
#include "controls/item_boxes.h"
#include "ui/dialogs/template_controls.h"
#include "values/dates/date_value.h"
#include "values/numbers/currency_value.h"

class CDataExchange;
class CDC;
class CHintManager;
class CPromptList;

// Prompt flag bits.
enum : DWORD {
    PROMPT_LABEL_ABOVE = 0x1,
    PROMPT_NEW_COLUMN = 0x2,
    PROMPT_OPTIONAL = 0x4,
    PROMPT_NEW_LINE = 0x8,
    PROMPT_GROUP_START = 0x10,
    PROMPT_GROUP_END = 0x20,
    PROMPT_SEPARATOR = 0x40,
    PROMPT_ALLOW_POSITIVE = 0x80,
    PROMPT_ALLOW_NEGATIVE = 0x100,
    PROMPT_YESNO_RADIO = 0x200,
    PROMPT_LEFT_TEXT = 0x400,
    PROMPT_RADIO_ROW = 0x800,
    PROMPT_WIDE_SELECTOR = 0x1000,
    PROMPT_DIGITS_ONLY = 0x2000,
    PROMPT_LINE_UP_LABEL = 0x4000,
    PROMPT_ROWS = 0x8000,
    PROMPT_CHOICE_RADIO = 0x10000,
    PROMPT_CHOICE_LIST = 0x20000,
    PROMPT_CHOICE_SORTED = 0x40000,
    PROMPT_DISABLED = 0x80000,
    PROMPT_READ_ONLY = 0x100000,
    PROMPT_MENU_BUTTON = 0x200000,
    PROMPT_STRETCH = 0x400000,
    PROMPT_GROUP_ROWS = 0x800000,
    PROMPT_NARROW_SELECTOR = 0x1000000,
    PROMPT_SELECTOR_STYLE = 0x2000000,
};

// The palette dialog and its template controls; the ids of the windows made at run time.
enum : int {
    IDD_PROMPT_PALETTE = 479,
    IDC_PROMPT_COMMAND_BUTTON = 39353,
    IDC_PROMPT_IMAGE_BUTTON = 39354,
    IDC_PROMPT_CHECK = 39355,
    IDC_PROMPT_CHECK3 = 39356,
    IDC_PROMPT_COMBO_EDIT_SORTED = 39357,
    IDC_PROMPT_COMBO_EDIT = 39358,
    IDC_PROMPT_COMBO_LIST_SORTED = 39359,
    IDC_PROMPT_COMBO_LIST = 39360,
    IDC_PROMPT_CALC_BUTTON = 39361,
    IDC_PROMPT_DATE_BUTTON = 39362,
    IDC_PROMPT_EDIT = 39363,
    IDC_PROMPT_MULTILINE_EDIT = 39364,
    IDC_PROMPT_GROUP_BOX = 39365,
    IDC_PROMPT_RADIO = 39366,
    IDC_PROMPT_SPIN = 39367,
    IDC_PROMPT_LABEL = 39368,
    IDC_PROMPT_SELECTOR_BUTTON2 = 39369,
    IDC_PROMPT_SELECTOR_NARROW_BUTTON2 = 39370,
    IDC_PROMPT_SELECTOR_WIDE_BUTTON2 = 39371,
    IDC_PROMPT_SELECTOR = 39372,
    IDC_PROMPT_SELECTOR_NARROW = 39373,
    IDC_PROMPT_SELECTOR_WIDE = 39374,
    IDC_PROMPT_FIRST_WINDOW = 39352,
    ID_PROMPT_COMMAND_FIRST = 39252,
    ID_PROMPT_COMMAND_LAST = 39351,
};

enum PromptKind : int {
    PROMPT_KIND_TEXT = 0,
    PROMPT_KIND_MULTILINE = 1,
    PROMPT_KIND_NUMBER = 2,
    PROMPT_KIND_DATE = 3,
    PROMPT_KIND_CURRENCY = 4,
    PROMPT_KIND_YESNO = 5,
    PROMPT_KIND_BUTTON = 6,
    PROMPT_KIND_CHOICE = 7,
    PROMPT_KIND_RECORD = 8,
};

// A window's rectangle in its parent's client coordinates.
CRect PromptWindowRect(HWND hWnd);

class CPromptControl : public CObject {
public:
    CPromptControl(int kind, DWORD flags, const char* label, const char* hint, const char* group);
    ~CPromptControl() override;
    CPromptControl(const CPromptControl&) = delete;
    CPromptControl& operator=(const CPromptControl&) = delete;

    virtual BOOL CreateWindows(CHintManager* hints, CPromptList* list, HWND after) = 0;
    virtual void OnLayoutDone(CHintManager* hints, CPromptList* list);
    virtual void DestroyWindows(CHintManager* hints);
    virtual void EnableWindows(BOOL enable);
    virtual void SetFocus();
    virtual void Exchange(CDataExchange* pDX) = 0;
    virtual CRect GetBoundingRect();
    virtual void OffsetWindows(int dx, int dy);
    virtual void Layout(int labelWidth, int fieldWidth);
    // A stretched prompt: its value window widened so that the prompt ends at right (an
    // absolute position, after the layout has placed it), the windows right of it moved
    // along; the label keeps its place, so no window comes to lie on another.
    void StretchTo(int right);
    virtual BOOL IsChangeNotification(int code, int controlId) = 0;
    virtual void OnChangeNotification(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL IsValueWindow(HWND hWnd);
    // Record choosers refresh their buttons and paint their outline; others do nothing.
    virtual void UpdateSelector();
    virtual void PaintSelector(CDC* pDC);

    BOOL IsOptional() const { return (m_nFlags & PROMPT_OPTIONAL) != 0; }
    HWND GetCreatedWindow(int index) const;
    int GetWindowCount() const { return m_windows.GetCount(); }
    // The window after which the next prompt's windows go: the last one still standing.
    HWND GetLastWindow() const;

    int m_nKind;
    DWORD m_nFlags;
    CString m_strLabel;
    CString m_strHint;
    CString m_strGroup;
    CCreatedWindowList m_windows;
    int m_nLabelWidth = 0;
    int m_nChangePending = 0;
    int m_nEnabled = 1;

protected:
    // The label static at (0, y0); `origin` is where the value windows start. FALSE when the
    // palette has no label or the window cannot be made.
    BOOL CreateLabel(CPromptList* list, HWND after, CPoint& origin);
    // Radio buttons for the texts from `start`; the id of the first, 0 on failure.
    int CreateRadioSet(CHintManager* hints, CPromptList* list, HWND after, CPoint start, const CStringArray& texts,
                       int count);
    void GiveHint(CHintManager* hints, HWND hWnd, const CString& hint) const;
    // Whether window `index` is the label static (kinds with a label left of or above the value).
    virtual BOOL HasLabelWindow() const { return TRUE; }
};

class CTextPrompt : public CPromptControl {
public:
    CTextPrompt(DWORD flags, const char* label, const char* hint, const char* group, int kind = PROMPT_KIND_TEXT);

    BOOL CreateWindows(CHintManager* hints, CPromptList* list, HWND after) override;
    void SetFocus() override;
    void Exchange(CDataExchange* pDX) override;
    BOOL IsChangeNotification(int code, int controlId) override;
    BOOL IsValueWindow(HWND hWnd) override;
    // Writes the text into the edit now.
    void SetEditText(const char* text);

    int m_nWidthChars = 1;
    int m_nMinLength = 0;
    int m_nMaxLength = 0;
    CString m_strText;
    int m_nEditId = 0;

protected:
    BOOL CreateEdit(CHintManager* hints, CPromptList* list, CPoint origin, int templateId, int lines);
    // The small button cloned from the palette control to the right of the edit, as tall as
    // the edit; nullptr when the palette lacks it.
    HWND AddButtonBesideEdit(CPromptList* list, int paletteId);
    // Moves the windows and keeps the button level with the edit.
    void OffsetWindowsWithButton(int dx, int dy);
};

class CMultiLineTextPrompt : public CTextPrompt {
public:
    CMultiLineTextPrompt(DWORD flags, const char* label, const char* hint, const char* group);
    BOOL CreateWindows(CHintManager* hints, CPromptList* list, HWND after) override;
    void Exchange(CDataExchange* pDX) override;

    int m_nLines = 1;
    int m_nMaxLines = 1;
};

class CNumberPrompt : public CTextPrompt {
public:
    CNumberPrompt(DWORD flags, const char* label, const char* hint, const char* group);
    BOOL CreateWindows(CHintManager* hints, CPromptList* list, HWND after) override;
    void OffsetWindows(int dx, int dy) override;
    void Exchange(CDataExchange* pDX) override;

    int m_nMinimum = 0;
    int m_nMaximum = 0;
    int m_nValue = 0;
};

class CDatePrompt : public CTextPrompt {
public:
    CDatePrompt(DWORD flags, const char* label, const char* hint, const char* group);
    BOOL CreateWindows(CHintManager* hints, CPromptList* list, HWND after) override;
    void OffsetWindows(int dx, int dy) override;
    void DestroyWindows(CHintManager* hints) override;
    void Exchange(CDataExchange* pDX) override;

    CDateBrowseButton m_button;
    DateValue m_date;
};

class CCurrencyPrompt : public CTextPrompt {
public:
    CCurrencyPrompt(DWORD flags, const char* label, const char* hint, const char* group);
    BOOL CreateWindows(CHintManager* hints, CPromptList* list, HWND after) override;
    void OffsetWindows(int dx, int dy) override;
    void DestroyWindows(CHintManager* hints) override;
    void Exchange(CDataExchange* pDX) override;
    // The exchange flags of the amount: required, zero or more refused, negatives refused.
    int GetCurrencyFlags() const;

    CCalculatorButton m_button;
    CurrencyValue m_amount;
};

class CYesNoPrompt : public CPromptControl {
public:
    CYesNoPrompt(DWORD flags, const char* label, const char* hint, const char* group);
    BOOL CreateWindows(CHintManager* hints, CPromptList* list, HWND after) override;
    void SetFocus() override;
    void Exchange(CDataExchange* pDX) override;
    void Layout(int labelWidth, int fieldWidth) override;
    BOOL IsChangeNotification(int code, int controlId) override;
    BOOL IsValueWindow(HWND hWnd) override;
    int GetState() const;
    void SetState(int value);

    int m_nValue = 0;
    CString m_strTexts[3]; // no, yes, not given
    int m_nHasLabel = 0;
    int m_nFirstId = 0;

protected:
    BOOL HasLabelWindow() const override { return m_nHasLabel != 0; }
};

class CButtonPrompt : public CPromptControl {
public:
    CButtonPrompt(DWORD flags, const char* label, const char* hint, const char* group);
    BOOL CreateWindows(CHintManager* hints, CPromptList* list, HWND after) override;
    void DestroyWindows(CHintManager* hints) override;
    void SetFocus() override;
    void Exchange(CDataExchange* pDX) override;
    BOOL IsChangeNotification(int code, int controlId) override;

    int m_nControlId = 0;
    CBrowseButton m_face;

protected:
    BOOL HasLabelWindow() const override { return FALSE; }
};

class CChoicePrompt : public CPromptControl {
public:
    CChoicePrompt(DWORD flags, const char* label, const char* hint, const char* group);
    BOOL CreateWindows(CHintManager* hints, CPromptList* list, HWND after) override;
    void DestroyWindows(CHintManager* hints) override;
    void SetFocus() override;
    void Exchange(CDataExchange* pDX) override;
    BOOL IsChangeNotification(int code, int controlId) override;
    void OnChangeNotification(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL IsValueWindow(HWND hWnd) override;

    BOOL IsRadio() const { return (m_nFlags & PROMPT_CHOICE_RADIO) != 0; }
    BOOL IsList() const { return !IsRadio() && (m_nFlags & PROMPT_CHOICE_LIST) != 0; }
    // The value the windows show now, and showing a value now.
    CString GetShownValue();
    void ShowValue(const char* value);

    CStringArray m_items;
    CStringArray m_values;
    CString m_strValue;
    int m_nWidthChars = 0;
    int m_nComboId = 0;
    int m_nFirstRadioId = 0;
    CItemComboBox m_combo;
    int m_nSelected = -1;
    int m_nHasLabel = 0;
    CStringArray m_otherTexts;
    int m_nHasOther = 0;
    int m_nOtherWidth = 5;
    int m_nOtherEditId = 0;
    CString m_strOtherHint;

protected:
    BOOL HasLabelWindow() const override { return m_nHasLabel != 0; }

private:
    CWnd* Dialog() const;
    CWnd* OtherEdit() const;
    // Selects the list item for the value (or "other"), as loading does.
    void SelectListValue(const CString& value, BOOL select);
    void ShowOtherText(int index);
};
