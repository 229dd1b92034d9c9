#include "ui/windows/dialog_metrics.h"

#include "core/desktop/shared_drawing.h"
#include "platform/controls/tabctrl.h"
#include "platform/dialogs/ddx.h"
#include "platform/dialogs/dialog.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "ui/windows/my_dialog.h"

namespace {

struct DialogMetrics {
    LONG checkBoxSize = 0;
    LONG checkBoxGap = 0;
    CSize okTextSize{0, 0};
    CRect groupMargins{0, 0, 0, 0};
    CRect tabMargins{0, 0, 0, 0};
    LONG editHeight = 0;
    LONG labelOffset = 0;
    LONG dropDownComboHeight = 0;
    LONG dropDownListHeight = 0;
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
        const BOOL result = CMyDialog::OnInitDialog();
        Measure();
        g_measured = true;
        EndDialog(3);
        return result;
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

        const CRect group = ItemRect(IDC_METRICS_GROUP);
        const CRect label = ItemRect(IDC_METRICS_LABEL);
        const CRect edit = ItemRect(IDC_METRICS_EDIT);
        CRect inner;
        inner.UnionRect(&label, &edit);
        m.groupMargins = CRect(inner.left - group.left, inner.top - group.top, group.right - inner.right,
                               group.bottom - inner.bottom);
        m.editHeight = edit.Height();
        m.labelOffset = label.top - edit.top;

        // The tab control's margins depend on its font and on having a row of tabs at all.
        if (m_tab.GetSafeHwnd())
            m.tabMargins = MeasureTab(m_tab);

        if (CWnd* ok = GetDlgItem(IDOK)) {
            CString text;
            ok->GetWindowText(text);
            // A memory DC: the dialog is hidden, and a hidden window gives no client DC.
            CDC dc;
            dc.CreateCompatibleDC(nullptr);
            CFont* old = dc.SelectObject(ok->GetFont());
            m.okTextSize = dc.GetTextExtent(text);
            if (old)
                dc.SelectObject(old);
        }

        m.dropDownComboHeight = ItemRect(IDC_METRICS_COMBO_DROPDOWN).Height();
        m.dropDownListHeight = ItemRect(IDC_METRICS_COMBO_LIST).Height();
        g_metrics = m;
    }

    static CRect MeasureTab(CTabCtrl& tab)
    {
        tab.SetFont(CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))), FALSE);
        if (tab.GetItemCount() == 0)
            tab.InsertItem(0, "Hi");
        CRect r(100, 100, 500, 500);
        tab.AdjustRect(TRUE, &r);
        return CRect(100 - r.left, 100 - r.top, r.right - 500, r.bottom - 500);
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

bool AreDialogMetricsMeasured() { return g_measured; }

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

CSize GetOkTextSize()
{
    EnsureDialogMetrics();
    return g_metrics.okTextSize;
}

CRect GetGroupBoxMargins()
{
    EnsureDialogMetrics();
    return g_metrics.groupMargins;
}

CSize GetGroupBoxMarginSums()
{
    const CRect m = GetGroupBoxMargins();
    return CSize(m.left + m.right, m.top + m.bottom);
}

CRect GetTabControlMargins()
{
    EnsureDialogMetrics();
    return g_metrics.tabMargins;
}

CSize GetTabControlExtraSize()
{
    const CRect m = GetTabControlMargins();
    return CSize(m.left + m.right, m.top + m.bottom);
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

int GetDropDownComboHeight()
{
    EnsureDialogMetrics();
    return g_metrics.dropDownComboHeight;
}

int GetDropDownListHeight()
{
    EnsureDialogMetrics();
    return g_metrics.dropDownListHeight;
}

int GetDialogMarginLeft() { return GetGroupBoxMargins().left; }
int GetDialogMarginTop() { return GetGroupBoxMargins().top; }
int GetDialogMarginRight() { return GetGroupBoxMargins().right; }
int GetDialogMarginBottom() { return GetGroupBoxMargins().bottom; }

void InstallDialogMetrics()
{
    SetDialogMarginHooks({GetDialogMarginLeft, GetDialogMarginTop, GetDialogMarginRight, GetDialogMarginBottom});
}
