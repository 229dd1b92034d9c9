// The Configure Form dialog: before a form is made from a form type, the user picks one of
// the type's built-in forms (the layout), a style, and for document forms the printer/paper
// configuration the form prints on.
//
// CFormChooser does the choosing for every kind of form; CDocumentFormChooser adds the page
// settings of the chosen layout and the printer/paper choice. The dialog forwards its
// initialisation, data exchange and notifications to its chooser. The chooser's choice is
// read after the dialog closed, or straight from a dialog that was never shown: its
// constructor already holds the preset choice.
#pragma once

#include <memory>

#include "controls/item_boxes.h"
#include "forms/model/page_settings.h"
#include "forms/types/form_type.h"
#include "lists/items/item_chooser.h"
#include "platform/collections/containers.h"
#include "platform/controls/treeview.h"
#include "records/common/form_name_tree.h"
#include "ui/windows/my_dialog.h"

class CDatabaseDoc;
class CRecordRegister;

// Templates: document form types (462), the label and Record Details types (464, no
// layout), the envelope type (465), the letter, invoice and agreement types (555), the
// analysis types (566) and the custom type (576, with a tree of layouts).
constexpr UINT IDD_CONFIGURE_FORM = 462;
constexpr UINT IDD_CONFIGURE_FORM_NO_LAYOUT = 464;
constexpr UINT IDD_CONFIGURE_ENVELOPE_FORM = 465;
constexpr UINT IDD_CONFIGURE_LETTER_FORM = 555;
constexpr UINT IDD_CONFIGURE_ANALYSIS_FORM = 566;
constexpr UINT IDD_CONFIGURE_CUSTOM_FORM = 576;
// The "Layout" pages of the wizards: cage card (420), cover sheet (836), circular
// pedigree and pedigree (862).
constexpr UINT IDD_CONFIGURE_PAGE_CAGE_CARD = 420;
constexpr UINT IDD_CONFIGURE_PAGE_COVER_SHEET = 836;
constexpr UINT IDD_CONFIGURE_PAGE_PEDIGREE = 862;

constexpr int IDC_CONFIGURE_PRINTER_PAPER = 39222;
constexpr int IDC_CONFIGURE_PRINTER_PAPER_CONFIGS = 39223;
constexpr int IDC_CONFIGURE_PRINTER_PAPER_BUTTON = 39224;
constexpr int IDC_CONFIGURE_SAMPLE_STATIC = 39245;
constexpr int IDC_CONFIGURE_SAMPLE_FRAME = 39246;
// The Sample window made in place of the frame.
constexpr int IDC_CONFIGURE_SAMPLE = 39247;
constexpr int IDC_CONFIGURE_NOTE = 39472;
constexpr int IDC_CONFIGURE_LAYOUT = 39473;
constexpr int IDC_CONFIGURE_LAYOUT_TREE = 39474;
constexpr int IDC_CONFIGURE_STYLE = 39475;

// The note a template's Configure Form dialog shows in place of the template's own.
constexpr char kConfigureTemplateNote[] =
    "When you subsequently create a form from this template, you can then make further ~customisations~ using "
    "Design Mode (on the Form menu).";

class CFormChooser {
public:
    // The choice starts as the type's default form and index; a non-empty form name and a
    // style value of 0 or more replace them.
    CFormChooser(CRecordRegister* owner, CFormType* type, const char* formName, int styleValue, BOOL creatingNew);
    virtual ~CFormChooser();
    CFormChooser(const CFormChooser&) = delete;
    CFormChooser& operator=(const CFormChooser&) = delete;

    // Around the owner window's own initialisation: notifications are ignored in between.
    virtual void PreInit(CWnd* owner);
    virtual void PostInit(CWnd* owner);
    // The layout combo (or tree) and the style combo, for the controls the template has.
    virtual void DoDataExchange(CDataExchange* pDX);

    // The layout chosen in the combo (or tree) while it exists, else the one kept.
    CString GetLayoutChoice() const;
    // The style chosen in the combo while it exists, else the one kept.
    int GetStyleChoice() const;
    // The built-in form behind the layout chosen.
    CFormChoice GetChoice() const { return CFormChoice(LayoutFormName(GetLayoutChoice()), GetStyleChoice()); }

    // The layouts the combo offers: the type's built-in forms, unless a kind of form offers
    // layouts of its own, each made from one of them.
    virtual void ListLayoutNames(CStringArray& names) const;
    // The built-in form behind a layout of the combo: the layout itself in the base.
    virtual CString LayoutFormName(const CString& layout) const { return layout; }

    // A new layout was chosen in the combo or the tree.
    virtual void OnLayoutChanged() { }
    // The owner's notifications that concern the chooser; TRUE when handled. The base
    // handles none.
    virtual BOOL HandleCommand(WPARAM) { return FALSE; }
    virtual BOOL HandleNotify(LPARAM, LRESULT*) { return FALSE; }
    BOOL IsInitialising() const { return m_bInitialising || m_bOwnerInitialising; }

    CWnd* m_pOwnerWnd = nullptr;
    CString m_strLayout;
    int m_nStyle = -1;
    CFormType* m_pType;
    CRecordRegister* m_pRegister;
    BOOL m_bCreatingNew;
    CItemComboBox m_layoutCombo;
    CTreeCtrl m_layoutTree;
    CItemComboBox m_styleCombo;
    // The styles offered, in registration order: their values (form-set indexes) and names.
    CDWordArray m_styleObjects;
    CStringArray m_styleNames;
    BOOL m_bInitialising = FALSE;
    BOOL m_bOwnerInitialising = FALSE;
    // Set while the layout tree is being filled, whose selection changes then mean nothing.
    BOOL m_bTreeBusy = FALSE;

    // The layout a tree item stands for: a leaf's whole name, for a branch the first layout
    // below it.
    CString TreeLayoutName(HTREEITEM item) const;
    // The leaf of the named layout at or below the item and its siblings; null for none.
    HTREEITEM FindTreeLayout(HTREEITEM item, const CString& name) const;

private:
    void FillLayoutTree();
    // The layouts the tree shows, grouped by the parts of their names.
    CFormNameTree m_layoutNames;
};

class CFormCanvas;

class CDocumentFormChooser : public CFormChooser {
public:
    CDocumentFormChooser(CRecordRegister* owner, CFormType* type, const char* formName, int styleValue,
                         BOOL creatingNew);
    ~CDocumentFormChooser() override;

    void PreInit(CWnd* owner) override;
    void PostInit(CWnd* owner) override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The layout's own page settings replace the chooser's, and the printer/paper choice
    // moves to the layout's configuration.
    void OnLayoutChanged() override;
    // A new printer/paper configuration was chosen.
    void OnConfigurationChanged();
    // The organiser of the printer/paper configurations, on the one chosen; the one it
    // closes on becomes the choice.
    void OnPrinterPaperConfigs();
    // A new printer/paper configuration or layout, the configurations' organiser, a new
    // choice in the layout tree.
    BOOL HandleCommand(WPARAM wParam) override;
    BOOL HandleNotify(LPARAM lParam, LRESULT* pResult) override;

    // The definition text the Sample shows: the chosen layout printed on the chosen
    // printer/paper configuration (from the newly selected entry when takeNewSelection,
    // else from the combo's text). Kept in m_strSampleDefinition.
    CString RefreshSample(BOOL takeNewSelection = FALSE);
    CString GetSelectedConfigName(BOOL takeNewSelection) const;
    CDatabaseDoc* GetDatabase() const;

    CFormPageSettings m_pageSettings;
    CDocItemChooser m_configChooser;
    CString m_strSampleDefinition;
    BOOL m_bInitialisingSample = FALSE;
    // The chosen layout drawn on the chosen paper, over the frame of the dialog; none
    // before the dialog is shown.
    std::unique_ptr<CFormCanvas> m_pSample;

protected:
    // The page settings of the built-in form behind the layout (reset ones when it does
    // not read).
    void LoadLayoutPageSettings(const char* layout);
};

class CConfigureFormDlg : public CMyDialog {
public:
    CConfigureFormDlg(UINT dialogId, CWnd* parent, BOOL creatingNew);
    // The chooser the dialog holds; none in the base.
    virtual CFormChooser* GetChooser() { return nullptr; }
    BOOL m_bCreatingNew;
};

// What every Configure Form dialog and page does with its chooser: the chooser's steps
// around the window's own initialisation (its notifications are ignored in between), its
// exchange after the window's, and the notifications it handles.
template <class Base> class CFormChooserHost : public Base {
public:
    using Base::Base;

    BOOL OnInitDialog() override
    {
        CFormChooser* chooser = this->GetChooser();
        if (chooser)
            chooser->PreInit(this);
        const BOOL result = Base::OnInitDialog();
        if (chooser)
            chooser->PostInit(this);
        return result;
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        Base::DoDataExchange(pDX);
        if (CFormChooser* chooser = this->GetChooser())
            chooser->DoDataExchange(pDX);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        CFormChooser* chooser = this->GetChooser();
        if (chooser && chooser->HandleCommand(wParam))
            return TRUE;
        return Base::OnCommand(wParam, lParam);
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        CFormChooser* chooser = this->GetChooser();
        if (chooser && chooser->HandleNotify(lParam, pResult))
            return TRUE;
        return Base::OnNotify(wParam, lParam, pResult);
    }
};

class CConfigureDocumentFormDlg : public CFormChooserHost<CConfigureFormDlg>, public CFormConfigureDialog {
public:
    CConfigureDocumentFormDlg(CRecordRegister* owner, CFormType* type, const char* formName, int styleValue,
                              UINT dialogId, CWnd* parent, BOOL creatingNew);

    CFormChooser* GetChooser() override { return &m_chooser; }

    // CFormConfigureDialog
    INT_PTR DoModal() override { return CConfigureFormDlg::DoModal(); }
    CFormChoice GetChoice() const override { return m_chooser.GetChoice(); }
    const CFormPageSettings* GetPageSettings() const override { return &m_chooser.m_pageSettings; }

    CDocumentFormChooser m_chooser;
};
