// The column chooser of the record lists' Displayed Columns pages: the columns an index
// shows, edited in two lists. The available list offers the record type's list fields
// (and its counts of related records) that are not shown yet, plus "Custom Column" for
// any number of columns of the user's own text; the displayed list holds the columns in
// their left-to-right order. Add, Remove, Up and Down move entries; Change... edits the
// selected column's heading (and a custom column's text).
#pragma once

#include "controls/list_transfer_chooser.h"
#include "store/indexes/column_def.h"

#include <memory>
#include <vector>

class CDataExchange;
class CRecordRegister;
class CWnd;

class CColumnEditor {
public:
    enum : int {
        IDC_AVAILABLE = 39817,
        IDC_DISPLAYED = 39826,
        IDC_ADD = 39820,
        IDC_REMOVE = 39827,
        IDC_UP = 39828,
        IDC_DOWN = 39825,
        IDC_CHANGE = 40036,
    };

    CColumnEditor();
    ~CColumnEditor();
    CColumnEditor(const CColumnEditor&) = delete;
    CColumnEditor& operator=(const CColumnEditor&) = delete;

    // Binds the lists and buttons; when saving, the displayed entries become the column
    // list, which must keep at least one column.
    void DoDataExchange(CDataExchange* pDX);
    // Fills both lists from the column list and the register and links the buttons; from
    // the page's initialisation, after its data exchange.
    void Fill(CWnd* dialog);

    // The columns being edited: set before the window exists, read after it validated.
    CColumnDefList m_columns;
    CRecordRegister* m_pRegister = nullptr;
    // The parent of the column dialog (the sheet of a page).
    CWnd* m_pParent = nullptr;
    CDualListChooser m_chooser;
    CBrowseButton m_btnChange;

    static constexpr const char* kNoColumnMessage = "You must select at least one column";

private:
    class CAddAction : public CListItemAction {
    public:
        explicit CAddAction(CColumnEditor& editor) : m_editor(editor) { }
        int Run(int index, const char* text, int value, DWORD_PTR data) override;
        CColumnEditor& m_editor;
    };
    class CRemoveAction : public CListItemAction {
    public:
        explicit CRemoveAction(CColumnEditor& editor) : m_editor(editor) { }
        int Run(int index, const char* text, int value, DWORD_PTR data) override;
        CColumnEditor& m_editor;
    };
    class CChangeAction : public CListItemAction {
    public:
        explicit CChangeAction(CColumnEditor& editor) : m_editor(editor) { }
        int Run(int index, const char* text, int value, DWORD_PTR data) override;
        CColumnEditor& m_editor;
    };

    // A column the lists point at, kept until the editor ends (or, for a removed custom
    // column, until it is removed).
    CColumnDef* Keep(const CColumnDef& column);
    void Forget(const CColumnDef* column);
    static void AddAndSelect(CItemListBox& list, const CString& text, CColumnDef* column, int position = -1);

    std::vector<std::unique_ptr<CColumnDef>> m_entries;
    CAddAction m_add;
    CRemoveAction m_remove;
    CChangeAction m_change;
};
