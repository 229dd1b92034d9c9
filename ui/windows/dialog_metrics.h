// Sizes the dialog manager gives standard controls in the shared dialog font, for
// windows that lay out controls themselves. Measured once per process from a hidden
// dialog; UI thread only.
#pragma once

#include "platform/base/geometry.h"
#include "platform/base/types.h"

// Measures the metrics when that has not happened yet; every accessor calls it first.
void EnsureDialogMetrics();
// Whether the hidden dialog has run (it runs at most once per process).
bool AreDialogMetricsMeasured();

// A check box's height, as both its width and its height.
CSize GetCheckBoxSize();
// From one check box's bottom to the top of the check box below it.
int GetCheckBoxGap();
// The extent of the OK button's text in the button's font.
CSize GetOkTextSize();
// From a group box to the controls it holds: left, top, right and bottom in the
// rectangle's fields.
CRect GetGroupBoxMargins();
// Left plus right and top plus bottom of the group box margins.
CSize GetGroupBoxMarginSums();
// What a tab control adds around its display area (one row of tabs), per side.
CRect GetTabControlMargins();
// Left plus right and top plus bottom of the tab control margins.
CSize GetTabControlExtraSize();
int GetEditHeight();
// A label's top minus the top of the edit beside it.
int GetLabelOffset();
// Window heights of a closed drop-down combo box and of a drop-down list.
int GetDropDownComboHeight();
int GetDropDownListHeight();

// The dialog margins that core deflates rectangles by: those of a group box.
int GetDialogMarginLeft();
int GetDialogMarginTop();
int GetDialogMarginRight();
int GetDialogMarginBottom();

// Hands the dialog margins to core.
void InstallDialogMetrics();

// Template and control ids of the measuring dialog.
enum : UINT {
    IDD_DIALOG_METRICS = 458,
    IDC_METRICS_CHECK1 = 39175,
    IDC_METRICS_CHECK2 = 39176,
    IDC_METRICS_COMBO_DROPDOWN = 39177,
    IDC_METRICS_COMBO_LIST = 39178,
    IDC_METRICS_EDIT = 39179,
    IDC_METRICS_LABEL = 39180,
    IDC_METRICS_GROUP = 39181,
    IDC_METRICS_TAB = 39182,
};
