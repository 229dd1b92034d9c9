// The controls with which the pedigree dialogs edit a pedigree style: the number of
// generations (enabling one row of controls per generation as it is typed), each row's
// details with its Change button and its share of the width or size, the main share, the
// check that the shares add up to 100, and the sex and generation-title colours. A dialog
// holds one object of these and calls it from its data exchange and its handlers; the
// dialog keeps the control ids below in its template, and may leave any of them out.
#pragma once

#include "controls/colour_chooser.h"
#include "controls/display_style_chooser.h"
#include "forms/ui/configure/generation_report_dlgs.h"
#include "pedigree_reports/styles/pedigree_style.h"

#include <initializer_list>
#include <vector>

class CDataExchange;

enum : int {
    IDC_PEDIGREE_ROW_FIRST = 41373, // row i: label 41373 + 4i, share 41374 + 4i, details 41375 + 4i
    IDC_PEDIGREE_MAIN_SHARE = 40244,
    IDC_PEDIGREE_ANCESTOR_COLOUR = 41059,
    IDC_PEDIGREE_FEMALE_COLOUR = 41060,
    IDC_PEDIGREE_GENDER_CODED = 41061,
    IDC_PEDIGREE_MALE_COLOUR = 41062,
    IDC_PEDIGREE_LABEL_BACKGROUND = 41063,
    IDC_PEDIGREE_LABEL_TEXT = 41064,
    IDC_PEDIGREE_LABELS = 41065,
    IDC_PEDIGREE_SINGLE_COLOUR = 41066,
};

inline int PedigreeRowLabelId(int row)
{
    return IDC_PEDIGREE_ROW_FIRST + 4 * row;
}
inline int PedigreeRowShareId(int row)
{
    return IDC_PEDIGREE_ROW_FIRST + 4 * row + 1;
}
inline int PedigreeRowDetailsId(int row)
{
    return IDC_PEDIGREE_ROW_FIRST + 4 * row + 2;
}
inline int PedigreeRowChangeId(int row)
{
    return IDC_PEDIGREE_ROW_FIRST + 4 * row + 3;
}

// Flags of the row controls.
enum : int {
    PEDIGREE_MAIN_SHARE = 0x1,
    PEDIGREE_NO_SHARES = 0x100,
    PEDIGREE_GENDER_COLOURS = 0x1000,
    PEDIGREE_LABEL_COLOURS = 0x2000,
    PEDIGREE_UNLABELLED_NO_COLOUR = 0x4000,
};

class CGenerationRowControls : public CGenerationCountControl {
public:
    static constexpr int kRows = CGenerationCountControl::kMaxRows;

    // owner: handed to the details chooser (it expands the option labels); may be null.
    CGenerationRowControls(int flags, int minimum, int maximum, const CStyleOptionList* options, int chooserContext,
                           const char* shareWord, const char* sharesWord, const CStyleLabelExpander* owner);
    virtual ~CGenerationRowControls() = default;

    // At the start of the dialog's initialisation; the dialog clears m_bBusy at its end.
    void Attach(CWnd* dialog);
    // The count with its edit and spin, the rows' details and shares, the main share and,
    // when saving, the check that the shares add up to 100. A refusal fails the exchange.
    void ExchangeRows(CDataExchange* pDX, CPedigreeLayout& layout);
    // The count in the edit, when it is a whole number within the range.
    bool ReadCount(int& count) const;

    void ShowDetails(int row, const DisplayStyle& details);
    void ShowAllDetails(const CPedigreeLayout& layout);
    void ShowShare(int row, const DecimalValue& share);
    void ShowAllShares(const CPedigreeLayout& layout);

    // The help text of a row's details: which generation, and " and beyond" for the last
    // row when further generations may follow it.
    CString RowHelpText(int row) const;

    int m_flags;
    CString m_shareWord;
    CString m_sharesWord;
    const CStyleOptionList* m_pOptions;
    int m_chooserContext;
    const CStyleLabelExpander* m_pOwner;
    CDisplayStyleButton* m_chooserButtons[kRows];

protected:
    // The button of each row; a page with buttons of its own hands them in before Attach.
    CDisplayStyleButton m_ownButtons[kRows];
};

class CPedigreeStyleControls : public CGenerationRowControls {
public:
    CPedigreeStyleControls(int flags, int minimum, int maximum, const char* shareWord, const char* sharesWord,
                           int chooserContext, const CStyleLabelExpander* owner);

    void ExchangeStyle(CDataExchange* pDX, CPedigreeStyle& style);
    // Single or gender-coded colours: the colour buttons that apply are enabled.
    void UpdateGenderControls();
    // The title colours are enabled while titles are shown.
    void UpdateLabelControls();
    // The count in the edit, or the fallback when the edit holds no valid count.
    int CountOrDefault(int fallback) const;
    // The edit holds a count the Reset commands may use.
    bool HoldsValidCount() const;
    // What every pedigree dialog does alike: the typed count enables its rows and the
    // commands that read it, the colour choice and the titles switch enable their colours.
    // TRUE when the command was one of these.
    BOOL HandleSharedCommand(int id, int code);
    // The commands that work from the count in the edit (Reset Styles, Reset Widths...):
    // their buttons are enabled only while the edit holds a valid count. The dialog names
    // them before its initialisation and calls UpdateCountCommands at its end.
    void SetCountCommands(std::initializer_list<int> ids) { m_countCommands.assign(ids); }
    void UpdateCountCommands();

    CColourButton m_maleColour;
    CColourButton m_femaleColour;
    CColourButton m_ancestorColour;
    CColourButton m_labelBackgroundColour;
    CColourButton m_labelTextColour;

private:
    void EnableColour(int editId, bool enable);

    std::vector<int> m_countCommands;
};
