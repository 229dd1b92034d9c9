// The details style selector of a form wizard's page: which details of an animal one box of
// the form shows. Two controls of the page work as a pair: a summary button that names the
// chosen details, and after it a Change button that opens the display style sheet over the
// option list of the details kind. The kind's option list and its default details belong
// to the layers that know the kinds; the page that uses the selector hands them in.
#pragma once

#include "controls/display_style_chooser.h"
#include "controls/text_colour_button.h"
#include "values/styles/display_style.h"

class CWnd;

// Gives a style the default details of a details kind; extra says more about the form (a
// pedigree's detail variant, for example).
using DetailsStyleDefaults = void (*)(int kind, int extra, DisplayStyle& style);

// The hint the selector's buttons show unless the page gives its own.
constexpr char kDetailsStyleSelectorHint[] = "These are the details that will be displayed.";

class CDetailsStyleSelector {
public:
    // kind: the details kind of the form type the wizard edits; list: its option list (kept,
    // not owned); defaults: its default details; hintOwner: the window whose hint manager
    // the buttons use (null: the page's own); summaryId: the summary control of the page,
    // which the Change button follows.
    CDetailsStyleSelector(int kind, const CStyleOptionList* list, DetailsStyleDefaults defaults, CWnd* hintOwner,
                          int summaryId);
    ~CDetailsStyleSelector();
    CDetailsStyleSelector(const CDetailsStyleSelector&) = delete;
    CDetailsStyleSelector& operator=(const CDetailsStyleSelector&) = delete;

    // Binds the summary control to the summary button and attaches the Change button after
    // it (once), then exchanges the style with the Change button.
    void DoDataExchange(CDataExchange* pDX, DisplayStyle& style);
    // The kind's default details into the style, and the summary shows them.
    void ApplyDefault(DisplayStyle& style, int extra);
    // The Change button takes the style, and the summary names its chosen details.
    void UpdateSummary(const DisplayStyle& style);
    // The text the summary shows for a style: the names of its chosen options.
    CString DescribeStyle(const DisplayStyle& style) const;

    int m_nKind;
    CDisplayStyleButton m_styleButton;
    CTextColourButton m_summaryButton;
    CWnd* m_pHintOwner;
    const CStyleOptionList* m_pList;
    DetailsStyleDefaults m_pDefaults;
    int m_nSummaryId;
    CString m_strHint = kDetailsStyleSelectorHint;
};

// Empties the style: no details chosen.
void ClearDetailsStyle(DisplayStyle& style);
// The default details of the kind; without a defaults function the style is emptied.
void SetDefaultDetailsStyle(DisplayStyle& style, int kind, int extra, DetailsStyleDefaults defaults);
