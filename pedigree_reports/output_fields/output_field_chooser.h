// The part of a layout dialog in which the user picks the output fields: the fields the
// record type offers (and "Custom" for a text of the user's own), one or two lists of
// chosen fields, and the buttons that add, remove, reorder and edit them. Adding a field
// and editing a chosen one open its Customise Field dialog when the dialog has the list's
// Edit button. The dialog hands the chosen lists over as the fields' settings strings.
//
// A stored field the record type does not offer (a name it no longer has, a field with
// options, the same field twice, a custom text where none may be added, a text that does
// not read) is kept: it shows in its list and is written back as it was, unless the user
// removes it; removed, it is gone rather than offered.
#pragma once

#include "controls/list_transfer_chooser.h"
#include "pedigree_reports/output_fields/adorned_output_field.h"

#include <memory>
#include <set>
#include <vector>

class CDataExchange;
class CRecordRegister;
struct CRuntimeClass;
class CWnd;

class COutputFieldChooser {
public:
    enum : int {
        IDC_AVAILABLE = 39817,
        IDC_CHOSEN = 39826,
        IDC_ADD = 39820,
        IDC_REMOVE = 39827,
        IDC_UP = 39828,
        IDC_DOWN = 39825,
        IDC_EDIT = 39815,
        IDC_CHOSEN2 = 39822,
        IDC_ADD2 = 39818,
        IDC_REMOVE2 = 39823,
        IDC_UP2 = 39824,
        IDC_DOWN2 = 39821,
        IDC_EDIT2 = 39816,
    };
    // The output string a new custom text starts with.
    static constexpr const char* kNewCustomText = "ENTER CUSTOM FIELD TEXT";

    COutputFieldChooser();
    virtual ~COutputFieldChooser();
    COutputFieldChooser(const COutputFieldChooser&) = delete;
    COutputFieldChooser& operator=(const COutputFieldChooser&) = delete;

    // At the start of the dialog's initialisation: the lists' controls and their actions.
    void Attach(CWnd* dialog);
    // After the dialog's first data exchange: the buttons follow the lists' selections, and
    // with an Edit button a double-click in its list edits the entry.
    void LinkButtons(CWnd* dialog);
    // Loading fills the three lists from the list settings and the record type's output
    // names; saving writes the chosen lists back into them and, with validate, refuses an
    // empty list that may not be empty ("You must set up at least one field in the %s list").
    void DoDataExchange(CDataExchange* pDX, BOOL validate);

    BOOL IsCustomisable() const { return m_editButtons[0].GetSafeHwnd() != nullptr; }

    // The settings strings of the fields of each chosen list, in list order.
    CStringArray m_firstSettings;
    CStringArray m_secondSettings;
    CDualListChooser m_chooser;
    CRecordRegister* m_pRegister = nullptr;
    // The class of the field objects (CAdornedOutputField or one derived from it).
    const CRuntimeClass* m_pFieldClass = nullptr;
    BOOL m_bTwoLists = FALSE;
    BOOL m_bFirstMayBeEmpty = FALSE;
    BOOL m_bSecondMayBeEmpty = TRUE;
    CString m_strFirstListName = "right hand";
    CString m_strSecondListName = "right hand(2)";
    CBrowseButton m_editButtons[2];

private:
    // What the dual list chooser runs for an entry: add to chosen list n (from the
    // available list), return from it, or edit in it.
    class CLink : public CListItemAction {
    public:
        enum Kind { Add, Return, Edit };
        CLink(COutputFieldChooser& owner, Kind kind, int list) : m_owner(owner), m_kind(kind), m_nList(list) { }
        int Run(int index, const char* text, int value, DWORD_PTR data) override;
        COutputFieldChooser& m_owner;
        Kind m_kind;
        int m_nList;
    };

    int AddToList(int list, CAdornedOutputField* field);
    int ReturnFromList(CAdornedOutputField* field);
    int EditInList(int list, int index, CAdornedOutputField* field);

    CAdornedOutputField* NewField();
    CAdornedOutputField* Keep(std::unique_ptr<CAdornedOutputField> field);
    void Forget(CAdornedOutputField* field);
    CItemListBox& ChosenList(int list) { return list == 0 ? m_chooser.m_lstChosen : m_chooser.m_lstChosen2; }
    // The entry's text in chosen list n; a field the record type does not offer shows its
    // reference as well, so that a name it no longer has is not just "Custom".
    CString ListText(int list, CAdornedOutputField& field) const;
    void LoadList(int list, const CStringArray& settings, CMapStringToString& offered);
    BOOL SaveList(CDataExchange* pDX, int list, BOOL validate, CStringArray& settings);
    CWnd* EditParent() const;
    BOOL HasUpDown(int list) const;

    CWnd* m_pDialog = nullptr;
    std::vector<std::unique_ptr<CAdornedOutputField>> m_fields;
    // Chosen fields kept although the record type does not offer them.
    std::set<const CAdornedOutputField*> m_notOffered;
    // Settings strings that do not read, per list: written back after the list's fields.
    CStringArray m_unreadable[2];
    CLink m_add[2];
    CLink m_return[2];
    CLink m_edit[2];
};
