// The questions of one dialog or property page built at run time: the prompts in the order
// the caller added them, their windows made from the palette dialog, laid out in rows,
// columns, framed groups and etched separator lines, OK and Cancel placed under them, the
// data exchange, which prompt a command message comes from, and the painting of the lines.
#pragma once

#include "controls/prompts/prompt_controls.h"
#include "core/containers/owning_array.h"

#include <functional>
#include <vector>

class CDC;
class CFont;

// The measures the layout works with. Each zero (or empty function) is measured from the
// system and the parent window's font; tests give their own so that every rectangle can be
// worked out by hand.
struct CPromptMetrics {
    int unit = 0;                               // u; half of it separates rows
    CRect groupMargins = CRect(-1, -1, -1, -1); // left, top, right, bottom inside a group box
    int labelOffset = -1;                       // a label's drop so its text lines up with an edit's
    int baseUnitX = 0, baseUnitY = 0;           // dialog units of the palette templates
    std::function<CSize(const CString&)> measureText;
    CSize averageChar = CSize(0, 0); // average width and height of a character
};

struct CPromptLine {
    CPoint at;
    int length = 0;
};

class CPromptList : public CObject {
public:
    explicit CPromptList(int pageMode = 0);
    ~CPromptList() override;
    CPromptList(const CPromptList&) = delete;
    CPromptList& operator=(const CPromptList&) = delete;

    // Building. Each returns the new prompt's index.
    int AddTextPrompt(const char* label, const char* hint, DWORD flags, const char* group, const char* text,
                      int widthChars, int minLength, int maxLength);
    int AddMultiLineTextPrompt(const char* label, const char* hint, DWORD flags, const char* group, const char* text,
                               int widthChars, int lines, int maxLineLength, int maxLines);
    int AddNumberPrompt(const char* label, const char* hint, DWORD flags, const char* group, int value, int minimum,
                        int maximum);
    int AddDatePrompt(const char* label, const char* hint, DWORD flags, const char* group, const DateValue& date);
    int AddCurrencyPrompt(const char* label, const char* hint, DWORD flags, const char* group,
                          const CurrencyValue& amount);
    // The texts name the radio buttons of the radio form: answer 0, answer 1, not given.
    int AddYesNoPrompt(const char* label, const char* hint, DWORD flags, const char* group, int value,
                       const char* falseText, const char* trueText, const char* notGivenText);
    int AddChoicePrompt(const char* label, const char* hint, DWORD flags, const char* group, const CStringArray& items,
                        const CStringArray* values, const char* value, int widthChars,
                        const CStringArray* otherTexts = nullptr, int otherWidth = 5, const char* otherHint = nullptr);
    int AddChoiceIndexPrompt(const char* label, const char* hint, DWORD flags, const char* group,
                             const CStringArray& items, const CStringArray* values, int selected, int widthChars,
                             const CStringArray* otherTexts = nullptr, int otherWidth = 5,
                             const char* otherHint = nullptr);
    int AddButtonPrompt(const char* label, const char* hint, DWORD flags, const char* group);
    // For kinds built above this folder (the record chooser): the list takes the prompt.
    int AddPrompt(CPromptControl* prompt);

    // Answers by index.
    CString GetText(int index) const;
    void SetText(int index, const char* text);
    int GetNumber(int index) const;
    DateValue GetDate(int index) const;
    CurrencyValue GetCurrency(int index) const;
    int GetYesNo(int index) const;
    void SetYesNo(int index, int value);
    CString GetChoiceText(int index) const;
    CString GetChoiceValue(int index) const;
    void SetChoiceValue(int index, const char* value);
    // A button prompt's control id.
    int GetButtonId(int index) const;

    int GetCount() const { return static_cast<int>(m_prompts.GetSize()); }
    CPromptControl* GetPrompt(int index) const;

    // Window operations of the host.
    void SetParent(CWnd* parent) { m_pParent = parent; }
    CWnd* GetParent() const { return m_pParent; }
    void SetHintManager(CHintManager* hints) { m_pHints = hints; }
    void SetMetrics(const CPromptMetrics& metrics) { m_metrics = metrics; }
    BOOL CreateWindows();
    void Layout();
    void PlaceButtons();
    void Exchange(CDataExchange* pDX);
    int FindNotifyingPrompt(UINT message, WPARAM wParam, LPARAM lParam);
    void UpdateRecordSelectors();
    void Paint(CDC* pDC);
    void DestroyWindows();

    // What the prompts build their windows with.
    BOOL HasPaletteControl(int templateId) const;
    CSize GetPaletteSize(int templateId) const;
    // A window from the palette control with the next id, after `after` in the tab order;
    // `addStyle` is added to and `removeStyle` taken from the template's style.
    HWND CreatePaletteWindow(int templateId, HWND after, const char* text, const CRect& rect, DWORD addStyle = 0,
                             DWORD removeStyle = 0);
    CSize MeasureText(const CString& text);
    CSize GetAverageCharSize();
    int GetLabelOffset() const;
    CFont* GetFont() const { return m_pFont; }
    int GetNextControlId() const { return m_nNextId; }
    void BeginUpdate() { ++m_nUpdating; }
    void EndUpdate() { --m_nUpdating; }

    // The layout's results.
    int m_nPageMode;
    int m_nUnit = 0, m_nHalfUnit = 0;
    int m_nButtonWidth = 0, m_nButtonHeight = 0;
    int m_nTotalWidth = 0, m_nTotalHeight = 0;
    CBrowseButton m_okFace, m_cancelFace;
    int m_nFirstExchange = 1;
    CCreatedWindowList m_groupBoxes;
    std::vector<CPromptLine> m_verticalLines;
    std::vector<CPromptLine> m_horizontalLines;
    int m_nUpdating = 0;
    int m_nLaidOut = 0;

private:
    void AlignLabels(int first, int count);
    void ResolveMetrics();

    COwningPtrArray m_prompts;
    CWnd* m_pParent = nullptr;
    CHintManager* m_pHints = nullptr;
    CTemplateControls m_palette;
    int m_nNextId = IDC_PROMPT_FIRST_WINDOW;
    CFont* m_pFont = nullptr;
    CPromptMetrics m_metrics;  // as given
    CPromptMetrics m_resolved; // as used by the current windows
};
