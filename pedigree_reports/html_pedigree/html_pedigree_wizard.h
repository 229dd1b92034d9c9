// The HTML pedigree wizard: the Configure Form dialog of the HTML pedigree form type. It
// edits a copy of the type's style: the detail variant, the generations with their details
// and column widths, the ancestors' and labels' colours, the title, the main details with
// the subject's picture, the ancestors' font and pictures, and the URL prefix of picture
// addresses. The writer reads the edited style after OK.
#pragma once

#include "controls/colour_chooser.h"
#include "forms/ui/configure/html_form_dlgs.h"
#include "pedigree_reports/html_pedigree/html_pedigree_style.h"
#include "pedigree_reports/styles/pedigree_style_controls.h"

class CHtmlPedigreeFormType;

enum : int {
    IDC_HTML_ANCESTOR_BOLD = 41067,
    IDC_HTML_REDUCE_FONT = 41068,
    IDC_HTML_ANCESTOR_FACE = 41069,
    IDC_HTML_ANCESTOR_SIZE = 41070,
    IDC_HTML_ANCESTOR_ITALIC = 41071,
    IDC_HTML_ANCESTOR_PICTURE_HEIGHT = 41072,
    IDC_HTML_ANCESTOR_PICTURE_HEIGHT_LABEL = 41073,
    IDC_HTML_ANCESTOR_PICTURE_HEIGHT_SPIN = 41074,
    IDC_HTML_ANCESTOR_PICTURE_WIDTH = 41075,
    IDC_HTML_ANCESTOR_PICTURE_WIDTH_LABEL = 41076,
    IDC_HTML_ANCESTOR_PICTURE_WIDTH_SPIN = 41077,
    IDC_HTML_ANCESTOR_TEXT_COLOUR = 41078,
    IDC_HTML_TITLE_HIGHLIGHTING = 41079,
    IDC_HTML_PICTURE = 41080,
    IDC_HTML_TITLE_BACKGROUND = 41081,
    IDC_HTML_TITLE_BOLD = 41082,
    IDC_HTML_TITLE_FACE = 41083,
    IDC_HTML_TITLE_SIZE = 41084,
    IDC_HTML_TITLE_ITALIC = 41085,
    IDC_HTML_TITLE_TEXT_COLOUR = 41086,
    IDC_HTML_URL_PREFIX = 41087,
    IDC_HTML_MAIN_BACKGROUND = 41088,
    IDC_HTML_MAIN_BOLD = 41089,
    IDC_HTML_MAIN_FACE = 41090,
    IDC_HTML_MAIN_SIZE = 41091,
    IDC_HTML_MAIN_ITALIC = 41092,
    IDC_HTML_PICTURE_FIELD = 41093,
    IDC_HTML_PICTURE_HEIGHT = 41094,
    IDC_HTML_PICTURE_HEIGHT_LABEL = 41095,
    IDC_HTML_PICTURE_HEIGHT_SPIN = 41096,
    IDC_HTML_PICTURE_WIDTH = 41097,
    IDC_HTML_PICTURE_WIDTH_LABEL = 41098,
    IDC_HTML_PICTURE_WIDTH_SPIN = 41099,
    IDC_HTML_HEADING = 41100,
    IDC_HTML_MAIN_TEXT_COLOUR = 41101,
    IDC_HTML_USE_URL_PREFIX = 41102,
    IDC_HTML_RESET_STYLES = 41103,
    IDC_HTML_RESET_WIDTHS = 41104,
};

class CHtmlPedigreeStyleControls : public CPedigreeStyleControls {
public:
    explicit CHtmlPedigreeStyleControls(int formSubjectCode);

    void BeforeInitDialog(CWnd* dialog);
    void AfterInitDialog();
    void Exchange(CDataExchange* pDX, CHtmlPedigreeStyle& style);
    // The picture's field and sizes are enabled while "Picture:" is ticked.
    void UpdatePictureControls();
    // The URL prefix is enabled while "URL prefix:" is ticked.
    void UpdateUrlPrefixControls();
    // The count in the edit (or the style's own) with the variant's details; the shares stay.
    void ApplyVariantChoice(CHtmlPedigreeStyle& style, int variant);
    // The count in the edit (or the style's own) with its default shares.
    void ResetWidths(CHtmlPedigreeStyle& style);

    int m_nFormSubjectCode;
    // The animal register of the database the form is made for, whose names the picture
    // fields are listed by; null when there is none.
    CRecordRegister* m_pAnimalRegister = nullptr;
    CColourButton m_titleTextColour;
    CColourButton m_titleBackground;
    CDisplayStyleButton m_headingChooser;
    CColourButton m_mainTextColour;
    CColourButton m_mainBackground;
    CColourButton m_ancestorTextColour;
    BOOL m_bReady = FALSE;

private:
    void EnableIds(std::initializer_list<int> ids, BOOL enable);
    bool IsTicked(int id) const;
    int CountOr(int fallback) const;
};

class CHtmlPedigreeWizardDlg : public CConfigureHtmlFormDlg {
    DECLARE_DYNAMIC(CHtmlPedigreeWizardDlg)
public:
    CHtmlPedigreeWizardDlg(CRecordRegister* owner, CHtmlPedigreeFormType* type, const char* formName, int formSet,
                           UINT dialogId, CWnd* parent, BOOL creatingNew);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    int GetDetailVariant() const;
    void OnStyleChoiceChanged();
    // Both reset buttons are enabled while the count edit holds 1 to 6.
    void UpdateResetButtons();

    CHtmlPedigreeStyleControls m_controls;
    CHtmlPedigreeStyle m_style;
};
