// The text pedigree wizard: the Configure Form dialog of the text pedigree form type. It
// edits a copy of the type's style (the number of generations, each generation's details,
// the heading details, compact and importable) and, when an importable pedigree is asked
// for, offers to make the Format item that decodes such pedigrees on import.
#pragma once

#include "forms/ui/configure/text_form_dlgs.h"
#include "pedigree_reports/styles/pedigree_style_controls.h"
#include "pedigree_reports/text_pedigree/text_pedigree_style.h"

class CTextPedigreeFormType;
class CFieldFormatList;

enum : int {
    IDC_TEXT_PEDIGREE_COMPACT = 41105,
    IDC_TEXT_PEDIGREE_IMPORTABLE = 41106,
    IDC_TEXT_PEDIGREE_HEADING = 41107,
    IDC_TEXT_PEDIGREE_RESET_STYLES = 41108,
};

class CTextPedigreeStyleControls : public CPedigreeStyleControls {
public:
    explicit CTextPedigreeStyleControls(int formSubjectCode);

    void ExchangeTextStyle(CDataExchange* pDX, CTextPedigreeStyle& style);
    // The count in the edit (or the style's own), the variant's default details for it,
    // shown at once.
    void ResetStyles(CTextPedigreeStyle& style, int variant);
    void ShowHeadingDetails(const DisplayStyle& details);

    int m_nFormSubjectCode;
    CDisplayStyleButton m_headingChooser;
};

class CTextPedigreeWizardDlg : public CConfigureTextFormDlg {
    DECLARE_DYNAMIC(CTextPedigreeWizardDlg)
public:
    CTextPedigreeWizardDlg(CRecordRegister* owner, CTextPedigreeFormType* type, const char* formName, int formSet,
                           UINT dialogId, CWnd* parent, BOOL creatingNew);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The dialog; after OK with Importable ticked, the offer of a decoding format.
    INT_PTR DoModal() override;

    // The detail variant of the overall style chosen, or the kept one.
    int GetDetailVariant() const;
    void ResetStyles();
    // Reset Styles is enabled while the count edit holds a valid count.
    void UpdateResetButton();
    // Asks for the new format's name until it is new or the user cancels.
    void OfferDecodingFormat(CFieldFormatList& formats);
    // The database's text pedigree formats; null without a database.
    CFieldFormatList* FindDecodingFormats() const;

    CTextPedigreeStyleControls m_controls;
    CTextPedigreeStyle m_style;
};
