// The "Text" and "HTML" pages beside a record list: the current record through the record
// type's current text form (its title above the text) or HTML form (the HTML itself), each
// in a window of plain lines. Both copy their lines to the clipboard and save them to a file
// with CR LF line ends; the text page prints the form, or a recently printed one at once,
// and the HTML page previews the HTML in the web browser from a private file of its own,
// made afresh for each preview and removed when the program ends.
#pragma once

#include "designer/views/form_text_wnd.h"
#include "designer/views/form_view_base.h"

#include <memory>
#include <vector>

class CMenuEx;

class CTempFile;

constexpr UINT IDD_TEXT_FORM_VIEW = 640;
constexpr UINT IDD_HTML_FORM_VIEW = 528;

enum TextualFormCommand : UINT {
    ID_FORM_COPY = 33153,
    ID_FORM_HTML_PREVIEW = 33157,
    ID_FORM_PRINT = 33163,
    ID_FORM_PRINT_RECENT = 33165,
};
// The recently printed forms' popup items.
constexpr UINT ID_RECENT_FORM_FIRST = 56000;

// What the two views share: the window of lines, Copy To Clipboard and Save As.
class CTextualFormView : public CFormViewBase {
    DECLARE_DYNAMIC(CTextualFormView)
public:
    ~CTextualFormView() override;

    virtual CFormTextWnd& GetTextWnd() = 0;
    // The kind word of the status pane ("Text", "HTML").
    virtual const char* GetKindWord() const = 0;
    // The file types Save As offers, in order.
    virtual void GetSaveFileTypes(CUIntArray& types) = 0;
    // The view's own items of the right-button menu.
    virtual void AppendMenuItems(CMenu* menu) = 0;

    // The window's text is built and a record and forms are there.
    BOOL CanUseText();
    void CopyToClipboard();
    // Asks for a file, offering the file last saved for the record type as the name to
    // start from (the save dialog asks before a file is replaced), remembers the choice and
    // writes the lines with CR LF ends. TRUE when written.
    BOOL SaveAs();
    // The right-button menu at a point of the window (client coordinates), or, for a point
    // from the keyboard (negative), at the centre of the view.
    void ShowViewMenu(int code, int x, int y);

    void ShowForm(const char* name) override;
    void OnRecordChanged() override;
    void AddContextMenuItems(CMenu* menu, CRecordCommandMap* table) override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL LayoutControls(int left, int top, int right, int bottom) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSetFocus(CWnd* pOldWnd) override;

protected:
    CTextualFormView(UINT nIDTemplate, UINT windowId, const char* windowName);
    // The view's commands beside Copy and Save As; FALSE when the id is none of them.
    virtual BOOL OnViewCommand(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    const UINT m_nWindowId;
    const CString m_strWindowName;
};

class CTextFormView : public CTextualFormView {
    DECLARE_DYNCREATE(CTextFormView)
public:
    CTextFormView();

    int GetFormKind() const override { return 1; }
    CFormTextWnd& GetTextWnd() override { return m_wnd; }
    CTextFormWnd& GetTextFormWnd() { return m_wnd; }
    const char* GetKindWord() const override { return "Text"; }
    void GetSaveFileTypes(CUIntArray& types) override;
    void AppendMenuItems(CMenu* menu) override;

    // The print dialog of text forms on the current record.
    void Print();
    // The popup of the record type's recently printed text forms that still exist; the one
    // chosen prints at once with the choices last made. With none, Print.
    void PrintRecent();
    // The recently printed names still among the record type's text forms, in list order.
    void GetRecentNames(CStringArray& names);
    // The popup's items, one per name, each with the picture of the command its form's icon
    // number stands for.
    void FillRecentFormsMenu(CMenuEx& menu, const CStringArray& names);
    // Prints the named form at once, with the record type's stored choices. TRUE when printed.
    BOOL PrintNamedAtOnce(const char* name);

protected:
    BOOL OnViewCommand(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    CTextFormWnd m_wnd;
};

class CHtmlFormView : public CTextualFormView {
    DECLARE_DYNCREATE(CHtmlFormView)
public:
    CHtmlFormView();
    ~CHtmlFormView() override;

    int GetFormKind() const override { return 2; }
    CFormTextWnd& GetTextWnd() override { return m_wnd; }
    CHtmlFormWnd& GetHtmlFormWnd() { return m_wnd; }
    const char* GetKindWord() const override { return "HTML"; }
    void GetSaveFileTypes(CUIntArray& types) override;
    void AppendMenuItems(CMenu* menu) override;

    // Writes the HTML to a new private file and opens it in the browser; the path, or empty
    // when it was not written (the reason has been shown).
    CString Preview();
    // The preview files made so far; they go with the view, when the program ends.
    int GetPreviewCount() const { return int(m_previews.size()); }

protected:
    BOOL OnViewCommand(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    CHtmlFormWnd m_wnd;
    std::vector<std::unique_ptr<CTempFile>> m_previews;
};
