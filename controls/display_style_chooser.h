// The display style chooser: a read-only description of a display style (the names of its
// chosen options) followed by a "Change" button. The button opens a sheet placed like a
// popup under it, with one page of check boxes per page of the style option list, laid out
// in columns at run time, and an Advanced page that orders the chosen details and sets
// their labels and alignment. OK gives the button the edited style; Cancel changes nothing.
#pragma once

#include "controls/browse_button.h"
#include "controls/item_boxes.h"
#include "controls/popup_wnd.h"
#include "controls/tree_controls.h"
#include "controls/word_list_edit.h"
#include "ui/windows/my_property_sheet.h"
#include "values/styles/display_style.h"

#include <memory>
#include <vector>

class CDisplayStyleSheet;

// Expands the field references in option labels. The owner of the option list, which knows
// the record type, gives one; without it labels show as they are.
class CStyleLabelExpander {
public:
    virtual ~CStyleLabelExpander() = default;
    virtual CString ExpandLabel(const CString& label) const = 0;
};

// ---------------------------------------------------------------- layout of an options page

// The sizes the layout works with: the edge sizes of the system, a check box's size and the
// gap between two check boxes. Tests give their own.
struct CStyleOptionMetrics {
    int edgeX = 0, edgeY = 0;
    CSize check = CSize(0, 0);
    int checkGap = 0;
};
// From the system and the dialog metrics.
CStyleOptionMetrics MeasureStyleOptionMetrics();

// One option on a page: what the layout is given (the label's text size, whether the option
// starts a group) and what it gives back.
struct CStyleOptionCell {
    CSize text = CSize(0, 0);
    BOOL startsGroup = FALSE;
    CRect check = CRect(0, 0, 0, 0);
    CRect label = CRect(0, 0, 0, 0);
};

// Places the cells in columns no taller than columnHeight (a column always takes at least
// one option), keeping a group together in the next column when it does not fit; labels
// are tallest high and as wide as the widest label of their column. Returns the page size.
CSize LayoutStyleOptionCells(std::vector<CStyleOptionCell>& cells, int tallest, const CStyleOptionMetrics& metrics,
                             int columnHeight);
// The same for a work area: columns of 45 % of its height (55 % from 1600 pixels up), then
// 50 %, then the height less 40, until the page is no wider than the work area less 20.
CSize LayoutStyleOptionCellsForWorkArea(std::vector<CStyleOptionCell>& cells, int tallest,
                                        const CStyleOptionMetrics& metrics, const CSize& workArea);

// ---------------------------------------------------------------- rules of the choice

// checks[i] is the check of option first + i. When the clicked option is checked and lies in
// an exclusive group, every other option of its group within first..last is unchecked.
void ApplyExclusiveOptionChoice(const CStyleOptionList& list, int first, int last, int clicked,
                                std::vector<int>& checks);
// The style's settings after a page with these checks: a setting stays when its option is
// on another page or is checked here; settings that do not read are dropped; a checked
// option with a field text and no setting gets a new one at the style's position, at the end.
void UpdateStyleOptionSettings(DisplayStyle& style, const CStyleOptionList& list, int first, int last,
                               const std::vector<int>& checks);
// Sets the masks of the checked options of the page and clears those of the others, in
// list order.
void ApplyOptionChecksToStyle(DisplayStyle& style, const CStyleOptionList& list, int first, int last,
                              const std::vector<int>& checks);
// The label as a check box shows it: expanded, with every "&" doubled.
CString StyleOptionBoxLabel(const CStyleOptionList& list, int index, const CStyleLabelExpander* expander);

// ---------------------------------------------------------------- the sheet

// Templates: the Advanced page and the twelve option pages in the order they are handed out.
constexpr UINT IDD_DISPLAY_STYLE_ADVANCED = 611;
constexpr int kMaxDisplayStylePages = 12;
extern const UINT kDisplayStylePageTemplates[kMaxDisplayStylePages];
// The first check box of an options page.
constexpr int IDC_STYLE_OPTION_FIRST = 100;
// The Advanced page's controls.
enum : int {
    IDC_STYLE_ALIGN_COMBO = 40094,
    IDC_STYLE_ALIGN_LABEL = 40095,
    IDC_STYLE_MOVE_DOWN = 40096,
    IDC_STYLE_DETAILS = 40097,
    IDC_STYLE_SHOW_EMPTY = 40098,
    IDC_STYLE_MOVE_UP = 40099,
    IDC_STYLE_CUSTOM_LABEL = 40100,
    IDC_STYLE_LABEL_EDIT = 40101,
};

class CDisplayStylePage : public CMyPropertyPage {
public:
    CDisplayStylePage(UINT templateId, const CString& caption, CDisplayStyleSheet* sheet)
        : CMyPropertyPage(templateId, caption), m_pStyleSheet(sheet)
    {
    }

    CDisplayStyleSheet* m_pStyleSheet;
};

class CDisplayStyleOptionsPage : public CDisplayStylePage {
public:
    static constexpr int kMaxEntries = 256;

    struct Entry {
        CPopupButton box;
        CStyleOptionCell cell;
        CString label; // with "&" doubled
        int bit = 0;
        int initialCheck = 0;
    };

    CDisplayStyleOptionsPage(UINT templateId, const CString& caption, CDisplayStyleSheet* sheet, int first, int last);

    // Measures the labels in the font and lays the page out for the work area.
    void Measure(CFont* font, const CRect& workArea);
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The box's check, or its initial check while the page has no window.
    std::vector<int> GetChecks() const;
    // Brings the sheet's style's settings up to date with this page.
    void UpdateSettings() const;
    // The entry of the option with the bit; -1 when none is on the page.
    int FindBit(int bit) const;
    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
    Entry& GetEntry(int index) { return *m_entries[static_cast<std::size_t>(index)]; }

    int m_nFirst, m_nLast;
    int m_nUpdating = 0;
    int m_nFirstId = IDC_STYLE_OPTION_FIRST, m_nLastId = IDC_STYLE_OPTION_FIRST - 1;
    CSize m_sizePage = CSize(0, 0);
    CStyleOptionMetrics m_metrics;
    int m_nTallest = 0;

private:
    void OnBoxClicked(int entry);
    std::vector<std::unique_ptr<Entry>> m_entries;
};

class CDisplayStyleAdvancedPage : public CDisplayStylePage {
public:
    explicit CDisplayStyleAdvancedPage(CDisplayStyleSheet* sheet);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void ShowSelection();
    void StoreSelection();
    void Move(int offset);
    void UpdateEnabling();

    CItemListBox m_details;
    CBrowseButton m_moveUp, m_moveDown, m_showEmpty, m_customLabel;
    CWordListEdit m_labelEdit;
    CStaticCtrl m_alignLabel;
    CItemComboBox m_align;
    int m_nUpdating = 1;
    int m_nAlignment = 0; // the combo's value when exchanged
};

class CDisplayStyleSheet : public CMyPropertySheet {
public:
    // The pages follow the list's pages, up to twelve; the Advanced page comes last.
    CDisplayStyleSheet(CWnd* button, CPoint anchor, CPoint flipAnchor, const CStyleOptionList* list,
                       int availability, const CStyleLabelExpander* expander, int alignment,
                       const DisplayStyle& style);
    ~CDisplayStyleSheet() override;

    // Measures every options page for the work area, sizes the pages to the largest, and runs.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;

    int GetOptionsPageCount() const { return static_cast<int>(m_optionPages.size()); }
    CDisplayStyleOptionsPage* GetOptionsPage(int index) const
    {
        return m_optionPages[static_cast<std::size_t>(index)].get();
    }

    DisplayStyle m_style;
    std::vector<std::unique_ptr<CDisplayStyleOptionsPage>> m_optionPages;
    CDisplayStyleAdvancedPage m_advanced;
    CPoint m_anchor, m_flipAnchor;
    const CStyleOptionList* m_pList;
    int m_nAvailability;
    const CStyleLabelExpander* m_pExpander;
    CFont* m_pFont = nullptr;
    int m_nAlignment;
    // The work area the pages are measured for and the sheet is kept inside; empty: the
    // desktop's.
    CRect m_workArea = CRect(0, 0, 0, 0);
};

// ---------------------------------------------------------------- the button

class CDisplayStyleButton : public CBrowseButton {
    DECLARE_DYNAMIC(CDisplayStyleButton)
public:
    CDisplayStyleButton();

    // Takes over the button window: the window before it shows the description. FALSE when
    // the window cannot be taken over.
    BOOL Attach(CHintManager* hints, LPCSTR hint, HWND button, const CStyleOptionList* list, int availability,
                const CStyleLabelExpander* expander);
    void SetStyle(const DisplayStyle& style);
    const DisplayStyle& GetStyle() const { return m_style; }
    static CDisplayStyleButton* FromWindow(CWnd* window);

    DisplayStyle m_style;
    const CStyleLabelExpander* m_pExpander = nullptr;
    HWND m_hWndDescription = nullptr;
    const CStyleOptionList* m_pList = nullptr;
    int m_nAvailability = 0;
    // Whether the Advanced page offers the alignment of each detail.
    int m_nAlignment = 0;

protected:
    BOOL OnClicked() override;
};

// Attaches the button to the window after the description control nIDC, once.
void DDX_DisplayStyleButton(CDataExchange* pDX, int nIDC, CDisplayStyleButton& button, LPCSTR hint,
                            const CStyleOptionList* list, int availability, const CStyleLabelExpander* expander);
// The style of the button after the description control nIDC.
void DDX_DisplayStyle(CDataExchange* pDX, int nIDC, DisplayStyle& style);
