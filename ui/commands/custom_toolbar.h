// The pieces of the customisable toolbar and of the splitter with a saved position that do
// not depend on the control itself: the owner's button table, the separator clean-up, the
// names shown in the customise dialog and the remembered splitter column.
#pragma once

#include "platform/base/cstring.h"
#include "platform/controls/toolbar.h"
#include "platform/base/types.h"

#include <functional>
#include <vector>

// One entry of the owner's table of buttons the toolbar can show.
struct TOOLBUTTONDEF {
    UINT nCommand;  // 0 for a separator
    DWORD dwStyle;  // low byte: 0 button, 1 separator, 8 button with a drop-down arrow
    UINT nDropDown; // the command of a drop-down button's drop-down; 0 otherwise
};

constexpr BYTE kToolButtonSeparator = 0x01;
constexpr BYTE kToolButtonDropDown = 0x08;

// Removes separators that lead the buttons or follow another separator; a separator in
// the last place stays. commandAt(i) answers the command of button i (0 = separator),
// deleteAt(i) removes it. Answers the new count.
int RemoveExtraSeparatorsFrom(int nCount, const std::function<UINT(int)>& commandAt,
                              const std::function<void(int)>& deleteAt);

// The name of a button in the customise dialog: its command's registered menu text, cut
// at the first tab, without "&", copied into the buffer (always ended, never overrun).
void GetToolButtonName(UINT nCommand, LPSTR lpszBuffer, int cchBuffer);

// The remembered width of a splitter's first column.
struct SplitterPositionKey {
    CString strSection;
    CString strEntry;
    int nDefaultPosition = 50;
    int nPosition = 50;

    // Stores the key and reads the position (the default when nothing positive is
    // stored; a default of 0 or less counts as 20). Answers the position.
    int Set(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
    // Writes the width when the key is set and it differs from the last known one.
    // Answers TRUE when it wrote.
    BOOL SaveIfChanged(int nWidth);
};

// A toolbar the user customises with the toolbar's own dialog: the owner gives every
// button it can show; the set and order on the toolbar are saved when the window is
// destroyed and restored on request.
class CCustomToolBar : public CToolBar {
public:
    CCustomToolBar() = default;

    // Builds the list of offered buttons from the owner's table (images numbered over the
    // non-separators in order). Drop-down definitions whose command is on the toolbar
    // now also get the drop-down style and data there.
    void SetButtonDefinitions(const TOOLBUTTONDEF* pDefs, int nCount);
    // The buttons left off by default (zero ids are ignored).
    void SetHiddenButtons(const UINT* pIDs, int nCount);
    void RemoveHiddenButtons();
    void RemoveExtraSeparators();
    // Where the buttons are kept; an empty subkey keeps nothing.
    void SetStateKey(LPCSTR lpszSubKey, LPCSTR lpszValueName, HKEY hKeyRoot = HKEY_CURRENT_USER);
    void RestoreState();

    const std::vector<TBBUTTON>& GetButtonList() const { return m_buttons; }
    const std::vector<UINT>& GetHiddenButtons() const { return m_hidden; }

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnDestroy() override;

private:
    void ToolbarChanged();

    std::vector<TBBUTTON> m_buttons;
    HKEY m_hKeyRoot = HKEY_CURRENT_USER;
    CString m_strSubKey;
    CString m_strValueName;
    std::vector<UINT> m_hidden;
};
