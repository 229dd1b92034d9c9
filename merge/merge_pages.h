// The bases of the property pages that edit a merge field's data sources and renditions.
// Every page edits its object in place; the Merge Field dialog lowers the Strict flag while
// it switches pages (and for a Hidden field), so that limits and required entries are only
// enforced when the user means to keep the settings.
#pragma once

#include "merge/merge_source.h"
#include "ui/windows/my_property_sheet.h"

class CRecordRegister;

class CMergeSettingsPage : public CMyPropertyPage {
    DECLARE_DYNAMIC(CMergeSettingsPage)
public:
    CMergeSettingsPage(CMergeDataSource* object, UINT templateId, UINT captionId = 0);

    BOOL m_bStrict = TRUE;
    CMergeDataSource* m_pObject = nullptr;
};

class CMergeRenditionPage : public CMergeSettingsPage {
    DECLARE_DYNAMIC(CMergeRenditionPage)
public:
    CMergeRenditionPage(CMergeRendition* rendition, UINT templateId, UINT captionId = 0);

    CMergeRendition* m_pRendition = nullptr;
};

// The register whose record type the Merge Field dialog edits a field for. The dialog (a
// window above this folder's pages) implements it.
class CMergeFieldDialogContext {
public:
    virtual ~CMergeFieldDialogContext() = default;
    virtual CRecordRegister* GetMergeRegister() const = 0;
};

// Control ids of the common controls of the data-source pages.
enum : int {
    IDC_MERGE_FORMAT_ELEMENT = 39550,
    IDC_MERGE_FORMAT_ELEMENT_LABEL = 39551,
    IDC_MERGE_END_GROUP = 39552,
    IDC_MERGE_GROUP_NAME = 39553,
    IDC_MERGE_LABEL_ABOVE = 39554,
    IDC_MERGE_Y_OFFSET_LABEL = 39555,
    IDC_MERGE_NEW_COLUMN = 39556,
    IDC_MERGE_NEW_ROW = 39557,
    IDC_MERGE_SEPARATOR = 39558,
    IDC_MERGE_HORZ_PLACEMENT = 39559,
    IDC_MERGE_HORZ_IN_GROUP = 39560,
    IDC_MERGE_START_GROUP = 39561,
    IDC_MERGE_PROMPT = 39562,
    IDC_MERGE_LIST_BY = 39564,
    IDC_MERGE_LIST_BY_LABEL = 39565,
    IDC_MERGE_NARROW = 39566,
    IDC_MERGE_ALTERNATE = 39567,
    IDC_MERGE_ALTERNATE_RECORD = 39568,
    IDC_MERGE_WIDE = 39569,
    IDC_MERGE_REMEMBER = 39570,
    IDC_MERGE_REMEMBER_KEY = 39571,
    IDC_MERGE_REMEMBER_BY = 39572,
    IDC_MERGE_REQUIRED = 39573,
    IDC_MERGE_SHARE = 39574,
    IDC_MERGE_GLOBAL = 39575,
    IDC_MERGE_POPUP_HELP = 39576,
    IDC_MERGE_NEVER_REMEMBER = 39577,
};

// The text the format element list shows for "none".
constexpr const char* kNoFormatElement = "(No Format Element)";

class CMergeDataSourcePage : public CMergeSettingsPage {
    DECLARE_DYNAMIC(CMergeDataSourcePage)
public:
    CMergeDataSourcePage(CMergeDataSourceBase* source, UINT templateId, UINT captionId = 0);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Enables the common controls by the state of their check boxes; pages add their own
    // rules after calling this.
    virtual void UpdateControls();
    void OnAlternateRecordChanged();
    // Refills the format element list for the field the dialog now reads.
    void FillFormatElements(int kind, int fieldId, int linkFieldId, CRecordRegister* reg);
    CRecordRegister* GetDialogRegister() const;

    // The codes the alternate-record list offers: every code, or only those of the
    // dialog's record type.
    void GetListedRecordCodes(int* first, int* last) const;

    BOOL m_bAnyRecordType = FALSE;
    CMergeDataSourceBase* m_pSource = nullptr;
    BOOL m_bInitialising = TRUE;
    CMergeFieldDialogContext* m_pContext = nullptr;

protected:
    BOOL IsChecked(int id) const;
    void EnableControl(int id, BOOL enable);
};
