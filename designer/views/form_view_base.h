// The common base of the views that show the current record of a record type through one
// of its forms (document, text and HTML forms, the pages of the form display pane): the
// record it shows, the choice of the form of its kind, the status bar with the form kind
// and the record's name, the record's context menu and commands, and two commands of its
// own, Form Properties and Export Form. The commands of the form views derive from
// CFormViewCommand, whose menu update puts the record type's forms on the Form menu.
#pragma once

#include "pictures/palette_hook.h"
#include "platform/collections/coll_arrays.h"
#include "records/common/record_command_map.h"
#include "ui/commands/command_object.h"
#include "ui/windows/form_views.h"
#include "ui/windows/record_pages_wnd.h"

#include <functional>

class CFormList;
class CFormViewBase;
class CMenu;
class CMenuEx;
class CRecordIndex;
class CRecordRegister;

// Command ids of the form views.
constexpr UINT ID_FORM_EXPORT_DISPLAYED = 33156;
constexpr UINT ID_FORM_NEW = 33158;
constexpr UINT ID_FORM_ORGANISE = 33162;
constexpr UINT ID_FORM_PROPERTIES = 33166;
constexpr UINT ID_FORM_SAVE_AS = 33167;
// The status bar's pane of the form kind; its string ("Document    ") sets its width.
constexpr UINT IDS_FORM_KIND_PANE = 33149;
// The items of the record type's forms on the Form menu.
constexpr UINT ID_FORM_MENU_FIRST = 56200;
constexpr UINT ID_FORM_MENU_LAST = 56399;

constexpr LONG kFormViewNoRecord = 0x100000;

// What the window holding a form view (the form display pane) offers its views.
class CFormViewParent {
public:
    virtual ~CFormViewParent() = default;
    // The caption names the record shown, or says there is none.
    virtual void RefreshCaption() = 0;
    // The caption's rectangle in the parent's client coordinates; empty without a caption.
    virtual CRect GetCaptionRect() const = 0;
};

// The record a form view shows. The register is taken from the first record reported and
// never changes afterwards; index and record number follow every change.
class CFormViewRecordContext {
public:
    explicit CFormViewRecordContext(CFormViewBase* view) : m_pView(view) { }
    virtual ~CFormViewRecordContext() = default;
    CFormViewRecordContext(const CFormViewRecordContext&) = delete;
    CFormViewRecordContext& operator=(const CFormViewRecordContext&) = delete;

    // The view updates itself (no sender, hint 0).
    virtual void OnRegisterSet();
    // The view's OnRecordChanged, then the parent's caption.
    virtual void OnRecordChanged();
    // The view's items of the context menu.
    virtual void AddContextMenuItems(CMenu* menu, CRecordCommandMap* table);

    void SetRecord(CRecordRegister* reg, CRecordIndex* index, LONG record);
    BOOL IsRecordValid() const;
    // The register's display name of the record; empty without a valid record.
    CString GetRecordName() const;
    // The context menu's record commands, then (with a valid record) the record's own
    // commands, then the record type's. TRUE when one of them handled the command.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    // Remembers where and how the popup opens and binds the command table to the
    // register's document.
    void PrepareContextMenu(CMenu* popup, UINT flags, CPoint screen);
    // Fills the popup, tracks it and sends the chosen command to the main window; the
    // command chosen (0 for none).
    UINT ShowContextMenu(CMenu* popup, UINT trackFlags);

    CRecordRegister* m_pRegister = nullptr;
    CRecordIndex* m_pIndex = nullptr;
    LONG m_nRecord = kFormViewNoRecord;
    CRecordCommandMap m_commandTable;
    CFormViewBase* m_pView;
    UINT m_nMenuFlags = 0;
    CPoint m_menuPoint;
};

class CFormViewBase : public CStatusBarFormView, public CRecordShowingPage {
    DECLARE_DYNAMIC(CFormViewBase)
public:
    explicit CFormViewBase(UINT nIDTemplate);
    ~CFormViewBase() override;

    // The record list's new current record, handed on by the page window holding the view.
    void ShowRecordOf(CRecordRegister* reg, CRecordIndex* index, DWORD record) override;

    // 0 document, 1 text, 2 HTML.
    virtual int GetFormKind() const = 0;
    // The record changed: the base puts the record's name in the status bar.
    virtual void OnRecordChanged();
    // Loads the named form of the view's kind and shows it; an empty name shows none.
    virtual void ShowForm(const char* name) = 0;
    // The view's items of the record's context menu; the base adds none.
    virtual void AddContextMenuItems(CMenu* menu, CRecordCommandMap* table);

    // The register's forms of the view's kind; null without a register.
    CFormList* GetFormList() const;
    // The recently printed forms' popup: an item for each name (first command id firstId),
    // with the picture of the command the form's icon stands for.
    void FillRecentFormsMenuFrom(CMenuEx& menu, const CStringArray& names, UINT firstId);
    int GetFormCount() const;
    // The first time only: attaches the window hook and fills the controls.
    void EnsureInitialised();
    // The record type's current form name of the view's kind (per-database settings).
    CString GetCurrentFormName() const;
    void SetCurrentFormName(const char* name);
    // Asks for the caption of the window holding the view to be brought up to date.
    void RefreshParentCaption();
    // A click in the window the view shows its form in makes the view the main window's
    // active view, as a click on the view itself does: the Form menu's commands then reach
    // this view before the record list.
    void ActivateInFrame();

    void OnInitialUpdate() override;
    // Chooses the form to show (see the .cpp) and shows it.
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CFormViewRecordContext m_recordContext;
    // The name of the form the view shows.
    CString m_strFormName;
    CPaletteHook m_windowHook;
    BOOL m_bFirstUpdate = TRUE;
};

// The base of the form views' commands: available with a valid record and at least one
// form of the view's kind. Its menu update of Save As puts the record type's forms of the
// view's kind on the Form menu.
class CFormViewCommand : public CCommandObject {
public:
    CFormViewCommand(CFormViewBase* view, UINT nID);
    BOOL IsEnabled() override;
    void UpdateCommandUI(CCmdUI* pCmdUI) override;

    CFormViewBase* m_pView;
};

// Form Properties: the form's properties sheet (document and text forms only). flags
// bit 0 is set; bits 12 to 14 open one page of the sheet alone.
class CFormPropertiesCommand : public CFormViewCommand {
public:
    CFormPropertiesCommand(CFormViewBase* view, UINT nID, DWORD flags = 1);
    BOOL IsEnabled() override;
    void Execute() override;

    DWORD m_nFlags;
};

// File > Export > Displayed Form: the shown form alone in a new database file.
class CExportFormCommand : public CCommandObject {
public:
    CExportFormCommand(CFormViewBase* view, UINT nID);
    BOOL IsEnabled() override;
    void Execute() override;

    CFormViewBase* m_pView;
};

// Puts the forms of the list (sorted by name, the current one checked) before the command
// id in the menu, followed by a separator when any was put; the items' ids start at
// ID_FORM_MENU_FIRST. Two or more forms named "group - name" go into a submenu "group"
// under their names' rest. The count of forms put.
int InsertFormMenuItems(CMenu* menu, UINT beforeId, CFormList* list, const char* current);
// The Form menu's list of forms again: the items after its first separator up to New Form
// go, and the forms take their place. Nothing on a menu without Organise Forms or without
// a separator.
void RebuildFormMenu(CMenu* menu, CFormList* list, const char* current);
// The form name a Form menu item stands for; empty for another id.
CString FormNameForMenuId(CFormList* list, UINT id);
