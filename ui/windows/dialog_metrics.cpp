#include "ui/windows/dialog_metrics.h"

#include "core/desktop/shared_drawing.h"
#include "platform/drawing/dc.h"
#include "platform/dialogs/ddx.h"
#include "platform/dialogs/dialog.h"
#include "platform/controls/tabctrl.h"
#include "ui/windows/my_dialog.h"

namespace {

struct DialogMetrics {
    LONG checkBoxSize = 0;
    LONG checkBoxGap = 0;
    LONG buttonTextWidth = 0;
    LONG buttonTextHeight = 0;
    LONG groupMarginLeft = 0;
    LONG groupMarginTop = 0;
    LONG groupMarginRight = 0;
    LONG groupMarginBottom = 0;
    LONG tabExtraWidth = 0;
    LONG tabExtraHeight = 0;
    LONG tabBorderLeft = 0;
    LONG tabBorderTop = 0;
    LONG editHeight = 0;
    LONG labelOffset = 0;
};

DialogMetrics g_metrics;
bool g_measured = false;

// Ends itself from its initialisation, so it is measured without ever being seen.
class CDialogMetricsDlg : public CMyDialog {
public:
    CDialogMetricsDlg() : CMyDialog(IDD_DIALOG_METRICS, nullptr) {}

    void DoDataExchange(CDataExchange* pDX) override
    {
        CMyDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_METRICS_TAB, m_tab);
    }

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        Measure();
        g_measured = true;
        EndDialog(3);
        return TRUE;
    }

private:
    CTabCtrl m_tab;

    CRect ItemRect(int id) const
    {
        CRect r(0, 0, 0, 0);
        if (CWnd* item = GetDlgItem(id))
            item->GetWindowRect(&r);
        return r;
    }

    void Measure()
    {
        DialogMetrics m;
        const CRect check1 = ItemRect(IDC_METRICS_CHECK1);
        const CRect check2 = ItemRect(IDC_METRICS_CHECK2);
        m.checkBoxSize = check1.Height();
        m.checkBoxGap = check2.top - check1.bottom;

        if (CWnd* ok = GetDlgItem(IDOK)) {
            CString text;
            ok->GetWindowText(text);
            // A memory DC: the dialog is hidden, and a hidden window gives no client DC.
            CDC dc;
            dc.CreateCompatibleDC(nullptr);
            CFont* old = dc.SelectObject(ok->GetFont());
            const CSize extent = dc.GetTextExtent(text);
            if (old)
                dc.SelectObject(old);
            m.buttonTextWidth = extent.cx;
            m.buttonTextHeight = extent.cy;
        }

        const CRect group = ItemRect(IDC_METRICS_GROUP);
        const CRect label = ItemRect(IDC_METRICS_LABEL);
        const CRect edit = ItemRect(IDC_METRICS_EDIT);
        CRect inner;
        inner.UnionRect(&label, &edit);
        m.groupMarginLeft = inner.left - group.left;
        m.groupMarginTop = inner.top - group.top;
        m.groupMarginRight = group.right - inner.right;
        m.groupMarginBottom = group.bottom - inner.bottom;

        // The tab control's borders depend on its font and on having a tab row at all.
        if (m_tab.GetSafeHwnd())
            MeasureTab(m_tab, m);

        m.editHeight = edit.Height();
        m.labelOffset = label.top - edit.top;
        g_metrics = m;
    }

    static void MeasureTab(CTabCtrl& tab, DialogMetrics& m)
    {
        tab.SetFont(VlGetDialogFont(), FALSE);
        if (tab.GetItemCount() == 0)
            tab.InsertItem(0, "Tab");
        CRect r(100, 100, 500, 500);
        tab.AdjustRect(TRUE, &r);
        m.tabBorderLeft = 100 - r.left;
        m.tabBorderTop = 100 - r.top;
        m.tabExtraWidth = r.right - r.left - 400;
        m.tabExtraHeight = r.bottom - r.top - 400;
    }
};

} // namespace

void EnsureDialogMetrics()
{
    if (g_measured)
        return;
    CDialogMetricsDlg dlg;
    dlg.DoModal();
}

CSize GetCheckBoxSize()
{
    EnsureDialogMetrics();
    return CSize(g_metrics.checkBoxSize, g_metrics.checkBoxSize);
}

int GetCheckBoxGap()
{
    EnsureDialogMetrics();
    return g_metrics.checkBoxGap;
}

CSize GetButtonTextExtent()
{
    EnsureDialogMetrics();
    return CSize(g_metrics.buttonTextWidth, g_metrics.buttonTextHeight);
}

int GetGroupBoxMarginLeft()
{
    EnsureDialogMetrics();
    return g_metrics.groupMarginLeft;
}

int GetGroupBoxMarginTop()
{
    EnsureDialogMetrics();
    return g_metrics.groupMarginTop;
}

int GetGroupBoxMarginRight()
{
    EnsureDialogMetrics();
    return g_metrics.groupMarginRight;
}

int GetGroupBoxMarginBottom()
{
    EnsureDialogMetrics();
    return g_metrics.groupMarginBottom;
}

CSize GetTabControlExtra()
{
    EnsureDialogMetrics();
    return CSize(g_metrics.tabExtraWidth, g_metrics.tabExtraHeight);
}

int GetTabControlBorderLeft()
{
    EnsureDialogMetrics();
    return g_metrics.tabBorderLeft;
}

int GetTabControlBorderTop()
{
    EnsureDialogMetrics();
    return g_metrics.tabBorderTop;
}

int GetEditHeight()
{
    EnsureDialogMetrics();
    return g_metrics.editHeight;
}

int GetLabelOffset()
{
    EnsureDialogMetrics();
    return g_metrics.labelOffset;
}

int GetDialogMarginLeft() { return GetGroupBoxMarginLeft(); }
int GetDialogMarginTop() { return GetGroupBoxMarginTop(); }
int GetDialogMarginRight() { return GetGroupBoxMarginRight(); }
int GetDialogMarginBottom() { return GetGroupBoxMarginBottom(); }

void InstallDialogMetrics()
{
    SetDialogMarginHooks({GetDialogMarginLeft, GetDialogMarginTop, GetDialogMarginRight, GetDialogMarginBottom});
}
