// "Text File Import Layout": the properties dialog of an import layout. The fields the
// record type can import (and "Ignore Field", which may be used any number of times) are
// moved into the list of the layout's fields in reading order; each field's settings are
// edited as it is added or through "&Edit Field...", with its column and width while the
// layout is of fixed width; the character set of the text is chosen from a list. On OK the
// fields are checked (no field twice, at least one; in fixed width every position valid
// and no two fields overlapping).
#pragma once

#include "controls/list_transfer_chooser.h"
#include "exchange/import/layouts/import_layout.h"
#include "lists/items/item_properties_dlg.h"

#include <memory>
#include <vector>

class CImportField;

constexpr UINT IDD_IMPORT_LAYOUT = 540;
constexpr int IDC_IMPORT_LAYOUT_AVAILABLE = 39817;
constexpr int IDC_IMPORT_LAYOUT_ADD = 39820;
constexpr int IDC_IMPORT_LAYOUT_REMOVE = 39827;
constexpr int IDC_IMPORT_LAYOUT_CURRENT = 39826;
constexpr int IDC_IMPORT_LAYOUT_EDIT = 39766;
constexpr int IDC_IMPORT_LAYOUT_UP = 39828;
constexpr int IDC_IMPORT_LAYOUT_DOWN = 39825;
constexpr int IDC_IMPORT_LAYOUT_FIXED = 39773;
constexpr int IDC_IMPORT_LAYOUT_DELIMITED = 39767;
constexpr int IDC_IMPORT_LAYOUT_DELIMITER_LABEL = 39768;
constexpr int IDC_IMPORT_LAYOUT_TAB = 39772;
constexpr int IDC_IMPORT_LAYOUT_COMMA = 39769;
constexpr int IDC_IMPORT_LAYOUT_OTHER_DELIMITER = 39770;
constexpr int IDC_IMPORT_LAYOUT_DELIMITER_TEXT = 39771;
constexpr int IDC_IMPORT_LAYOUT_QUOTE_LABEL = 39775;
constexpr int IDC_IMPORT_LAYOUT_NO_QUOTE = 39776;
constexpr int IDC_IMPORT_LAYOUT_SINGLE_QUOTE = 39779;
constexpr int IDC_IMPORT_LAYOUT_DOUBLE_QUOTE = 39774;
constexpr int IDC_IMPORT_LAYOUT_OTHER_QUOTE = 39777;
constexpr int IDC_IMPORT_LAYOUT_QUOTE_TEXT = 39778;
constexpr int IDC_IMPORT_LAYOUT_IGNORE_HEADER = 39780;
constexpr int IDC_IMPORT_LAYOUT_ENCODING_LABEL = 47500;
constexpr int IDC_IMPORT_LAYOUT_ENCODING = 47501;

class CImportLayoutDlg : public CRecordTypeItemDlg {
    DECLARE_DYNAMIC(CImportLayoutDlg)
public:
    // reg: the record type's register, whose fields the layout fills.
    CImportLayoutDlg(CObject* reg, CWnd* parent);
    ~CImportLayoutDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The name of a field in the dialog's messages: the target's medium name, and for a
    // field of a linked record ":" and the linked field's.
    CString FieldMessageName(const CImportField& field) const;

    CImportLayout m_layout;
    CDualListChooser m_chooser;
    CBrowseButton m_editButton;

private:
    class CHook : public CListItemAction {
    public:
        enum Kind { Add, Remove, Edit };
        CHook(CImportLayoutDlg& owner, Kind kind) : m_owner(owner), m_kind(kind) { }
        int Run(int index, const char* text, int value, DWORD_PTR data) override;
        CImportLayoutDlg& m_owner;
        Kind m_kind;
    };

    int AddField(CImportField* field);
    int RemoveField(CImportField* field);
    int EditField(int index, CImportField* field);
    BOOL IsFixedWidth() const;
    DWORD EditFlags() const;
    CString CurrentText(const CImportField& field) const;
    // Rebuilds the texts of the current list, keeping the selection.
    void RefreshCurrentTexts();
    void UpdateControls();
    CImportField* Keep(std::unique_ptr<CImportField> field);
    void Forget(CImportField* field);

    std::vector<std::unique_ptr<CImportField>> m_fields;
    CHook m_addHook;
    CHook m_removeHook;
    CHook m_editHook;
};
