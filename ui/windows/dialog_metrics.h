// Sizes the dialog manager gives standard controls in the shared dialog font, for
// windows that lay out controls themselves. Measured once per process from a hidden
// dialog; UI thread only.
#pragma once

#include "platform/base/geometry.h"
#include "platform/base/types.h"

// Measures the metrics when that has not happened yet; every accessor calls it first.
void EnsureDialogMetrics();

CSize GetCheckBoxSize();
int GetCheckBoxGap();
CSize GetButtonTextExtent();
int GetGroupBoxMarginLeft();
int GetGroupBoxMarginTop();
int GetGroupBoxMarginRight();
int GetGroupBoxMarginBottom();
CSize GetTabControlExtra();
int GetTabControlBorderLeft();
int GetTabControlBorderTop();
int GetEditHeight();
int GetLabelOffset();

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
