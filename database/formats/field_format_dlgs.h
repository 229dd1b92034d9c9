// The dialogs of Format items: the definition dialog, in three sizes ("Text Field Format"),
// and the organiser of a Format list, which for the address and phone lists also chooses
// the list's default item.
#pragma once

#include "controls/word_list_edit.h"
#include "lists/items/item_properties_dlg.h"
#include "lists/items/list_editor_dlg.h"
#include "values/formats/field_formats.h"

constexpr UINT IDD_FIELD_FORMAT = 629;
constexpr UINT IDD_FIELD_FORMAT_LARGE = 630;
constexpr UINT IDD_FIELD_FORMAT_ONE_LINE = 631;
constexpr UINT IDD_FIELD_FORMAT_LIST = 440;

constexpr int IDC_FIELD_FORMAT_TEXT = 40160;
constexpr int IDC_FIELD_FORMAT_DEFAULT = 40158;
constexpr int IDC_FIELD_FORMAT_SET_DEFAULT = 40159;

class CFieldFormatDlg : public CStandardItemDlg {
public:
    // 0: several lines (629); 1: one line (631); 2: several lines, larger (630). Any
    // other size is taken as one line.
    enum { kMultiLine = 0, kOneLine = 1, kLarge = 2 };

    CFieldFormatDlg(CObject* document, CWnd* parent, int size);

    BOOL OnInitDialog() override;
    // The definition; it must parse as an element definition, or the dialog stays open
    // on it with the reason.
    void DoDataExchange(CDataExchange* pDX) override;

    static UINT TemplateForSize(int size);

    CFieldFormat m_format;
    BOOL m_bMultiLine;
    CWordListEdit m_edit;
};

class CFieldFormatListEditorDlg : public CStandardListEditorDlg {
    DECLARE_DYNAMIC(CFieldFormatListEditorDlg)
public:
    CFieldFormatListEditorDlg(CObject* document, CWnd* parent, int category);

    // The address and phone lists show their default item; the text pedigree list has none.
    BOOL OnInitDialog() override;
    // On OK, exactly the item named as the default carries the flag.
    void DoDataExchange(CDataExchange* pDX) override;
    void OnItemDeleted(const char* name) override;
    void OnItemNameChanged(const char* oldName, const char* newName) override;

    BOOL CanSetDefault() const;
    // The selected item becomes the default (stored when the dialog closes with OK).
    void SetSelectedAsDefault();

    const int m_nCategory;
    const BOOL m_bHasDefault;
    CString m_strDefaultName;

private:
    void ShowDefault();
};
