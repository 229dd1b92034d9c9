/*
 * Lets the user pick a file or folder for a neighbouring text control and writes the chosen path
 * back into it. The exchange functions find the window after the value control and bind a button
 * to it once; the button remembers the window before it as its buddy. A click reads the buddy's
 * text, runs a modal folder browser, file dialog or installed picture chooser with that text as
 * the starting point, and sets the buddy's text only on OK. The file dialog turns file type codes
 * into a filter string, and it keeps the texts its request points to in its own members.
 */
#include "controls/file_choosers.h"

#include "controls/item_boxes.h"
#include "core/files/file_types.h"
#include "core/files/paths.h"
#include "core/text/string_helpers.h"
#include "platform/dialogs/dialog.h"
#include "platform/docview/docview.h"
#include "platform/dialogs/ddx.h"
#include "platform/drawing/gdi.h"
#include "platform/windows/messages.h"
#include "platform/windows/msgloop.h"
#include "ui/windows/hint_manager.h"
#include "ui/windows/my_dialog.h"
#include "values/terms/term_tables.h"

#include <cctype>
#include <cstdio>
#include <vector>

IMPLEMENT_DYNAMIC(CFileDialogEx, CFileDialog)
IMPLEMENT_DYNAMIC(CBrowseFileDialog, CFileDialogEx)
IMPLEMENT_DYNAMIC(CFolderBrowseButton, CBrowseButton)
IMPLEMENT_DYNAMIC(CFileBrowseButton, CBrowseButton)

namespace {

constexpr UINT kButtonStripId = 1351;
// Magenta pixels of the strip are passed as the transparent colour, so the pictures must not use
// this colour for anything visible.
constexpr COLORREF kStripTransparent = RGB(255, 0, 255);
constexpr int kStripImageWidth = 16, kStripImageHeight = 15;
// Stands only until a file button is attached: AttachCommon replaces it with the flags of its
// caller, even when those are 0.
constexpr DWORD kDefaultFileFlags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
// Counted without the three dots that StatusText appends, so the longest status text has 38
// characters.
constexpr int kStatusTextLength = 35;

const char kFolderHint[] = "This is the name of a folder (directory) on your hard disk.";
// Has no leading space because Attach puts a blank line before it; kFileHintTail is joined
// directly to the first sentence and so brings its own space.
const char kFolderHintTail[] =
    "To change it, either type in the required folder name or click the button on the right to browse for the folder.";
const char kFolderButtonHint[] = "Click this button to browse for a folder.";
const char kFileHint[] = "This is the name of a file on your hard drive.";
const char kFileHintTail[] =
    " To change it, either type in the required file name or click the button on the right to browse for a file.";
const char kFileButtonHint[] = "Click this button to browse for a file.";

// The hook lives inside the function so that it is constructed on first use, whichever code asks
// first. The reference lets SetPictureChooserHook replace it in place; an empty hook means that no
// picture chooser is installed.
PictureChooserHook& PictureChooser()
{
    static PictureChooserHook hook;
    return hook;
}

// Decides only which image the button shows. OnClicked has a narrower test for the picture
// chooser: a button for PNG alone gets the picture image but still opens the file dialog.
bool IsPictureKind(int fileType)
{
    switch (fileType) {
    case FILETYPE_EMF:
    case FILETYPE_WMF:
    case FILETYPE_JPEG:
    case FILETYPE_PNG:
    case FILETYPE_QGF:
    case FILETYPE_BMP:
    case FILETYPE_PICTURE_GROUP: return true;
    default: return false;
    }
}

// The buttons keep a window handle and turn it into an object at each click, so a buddy that has
// been destroyed since the attachment gives null here.
CWnd* Buddy(HWND hWnd) { return hWnd && IsWindow(hWnd) ? CWnd::FromHandle(hWnd) : nullptr; }

// The button of a chooser field: the window after the value control.
HWND WindowAfter(CDataExchange* pDX, int nIDC)
{
    // Each missing step gives null, and the exchange functions then leave the button unbound, so a
    // later exchange tries again.
    if (!pDX || !pDX->m_pDlgWnd)
        return nullptr;
    CWnd* control = pDX->m_pDlgWnd->GetDlgItem(nIDC);
    CWnd* next = control ? control->GetWindow(GW_HWNDNEXT) : nullptr;
    return next ? next->GetSafeHwnd() : nullptr;
}

// Binds the button window and gives it what every chooser button gets.
BOOL AttachChooser(CBrowseButton& button, HWND hWndButton, int imageCode, HWND& buddy)
{
    // Binding has to come first: finding the buddy, setting the font and loading the picture all
    // work through the button's own window.
    if (!hWndButton || !VlAttachWindow(hWndButton, button))
        return FALSE;
    // The buddy is found by window order, not by control id. Inserting another window between the
    // value control and its button would make that window the buddy. With no window before the
    // button the buddy stays null and a click does nothing.
    CWnd* before = button.GetWindow(GW_HWNDPREV);
    buddy = before ? before->GetSafeHwnd() : nullptr;
    button.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetDefaultGuiFont(&button)), TRUE);
    button.SetBitmap(kButtonStripId, kStripTransparent, kStripImageWidth, kStripImageHeight, imageCode, imageCode);
    return TRUE;
}

// The shell calls a plain function, so the browser object travels in the request's lParam, set in
// the constructor, and comes back here as data.
int BrowserCallback(HWND hWnd, UINT message, LPARAM param, LPARAM data)
{
    auto* browser = reinterpret_cast<CFolderBrowser*>(data);
    return browser ? browser->OnBrowseCallback(hWnd, message, param) : 0;
}

} // namespace

// ---------------------------------------------------------------- CFileDialogEx

CFileDialogEx::CFileDialogEx(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags,
                             LPCSTR lpszFilter, CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, nullptr, pParentWnd),
      m_strFileName(lpszFileName ? lpszFileName : ""), m_strDefaultExt(lpszDefExt ? lpszDefExt : "")
{
    // With the main window as owner the dialog stays in front of it and disables it while open,
    // even when the caller names no parent.
    if (!pParentWnd)
        if (CWnd* main = AfxGetMainWnd())
            m_ofn.hwndOwner = main->GetSafeHwnd();
    // "Name|patterns|Name|patterns||".
    if (lpszFilter) {
        // "Text|*.txt|All|*.*||" becomes Text, *.txt, All and *.*, each closed by a null
        // character. The terminator that c_str adds is the second null that ends the list. Reading
        // stops at the first empty name or pattern, because an empty string inside the list would
        // end it for the dialog too.
        CStringArray parts;
        SplitStringAtChar(lpszFilter, parts, '|', SPLIT_KEEP_EMPTY, -1, '\0', '\0');
        for (int i = 0; i + 1 < parts.GetSize() && !parts[i].IsEmpty() && !parts[i + 1].IsEmpty(); i += 2) {
            m_filter.append(parts[i].GetString(), static_cast<size_t>(parts[i].GetLength()));
            m_filter.push_back('\0');
            m_filter.append(parts[i + 1].GetString(), static_cast<size_t>(parts[i + 1].GetLength()));
            m_filter.push_back('\0');
        }
    }
    // The request holds bare pointers into these members. A change to the strings can move their
    // storage, so AddFilterEntry and DoModal set the pointers again.
    m_ofn.lpstrFilter = m_filter.empty() ? nullptr : m_filter.c_str();
    m_ofn.lpstrDefExt = m_strDefaultExt.IsEmpty() ? nullptr : m_strDefaultExt.GetString();
}

CFileDialogEx::~CFileDialogEx() = default;

// Adds one entry that joins the patterns of the type and all its members, then calls itself to
// give each member its own entry. A group of two plain types therefore yields three entries, the
// joined one first. Both the stack walk and the recursion end only because no group contains
// itself, directly or through another; the group table must keep to that.
void CFileDialogEx::SetFileTypes(int fileType)
{
    // Codes outside the table name no kind of file: they add nothing.
    if (fileType < 0 || fileType > FILETYPE_BITMAP_GROUP)
        return;
    CString name;
    CString patterns;
    if (fileType == 0) {
        name = "All";
        patterns = "*.*";
    } else {
        name = FileTypeName(fileType);
        // The cast to unsigned char matters: toupper is undefined for the negative values that a
        // plain char can hold for accented letters.
        if (!name.IsEmpty())
            name.SetAt(0, static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))));
        // Depth first with a stack: a group's own extensions, then its members last first.
        std::vector<int> stack{fileType};
        while (!stack.empty()) {
            const int code = stack.back();
            stack.pop_back();
            CStringArray extensions;
            SplitStringAtChar(FileTypeExtensions(code, FALSE), extensions, ',');
            for (int i = 0; i < extensions.GetSize(); ++i) {
                if (extensions[i].IsEmpty())
                    continue;
                if (!patterns.IsEmpty())
                    patterns += ";";
                // Extensions "htm,html" add up to "*.htm;*.html"; the semicolon is what the dialog
                // expects between the patterns of one entry.
                patterns += "*." + extensions[i];
            }
            CUIntArray members;
            GetFileTypeGroup(code, members);
            for (int i = 0; i < members.GetSize(); ++i)
                stack.push_back(static_cast<int>(members[i]));
        }
    }
    // A kind whose name already ends in "file" takes the plural of its own word, so the
    // entry never reads "... file files".
    CString entry;
    // The space belongs to the test, so only a separate last word counts: "Text file" gives "Text
    // files (...)", while "Profile" gives "Profile files (...)".
    const bool endsInFile = name.GetLength() >= 5 && name.Right(5).CompareNoCase(" file") == 0;
    entry.Format(endsInFile ? "%ss (%s)" : "%s files (%s)", name.GetString(), patterns.GetString());
    AddFilterEntry(entry);

    // The members follow the joined entry, so the dialog offers the whole group before its single
    // kinds.
    CUIntArray members;
    GetFileTypeGroup(fileType, members);
    for (int i = 0; i < members.GetSize(); ++i)
        SetFileTypes(static_cast<int>(members[i]));
}

void CFileDialogEx::AddFileTypes(const CUIntArray& fileTypes)
{
    for (int i = 0; i < fileTypes.GetSize(); ++i)
        SetFileTypes(static_cast<int>(fileTypes[i]));
}

// Takes one display text such as "Text files (*.txt)" and stores it whole as the name, with the
// part in its last parentheses as the patterns. Searching from the end lets the name hold
// parentheses of its own: "Maps (old) (*.map)" still gives "*.map".
void CFileDialogEx::AddFilterEntry(LPCSTR text)
{
    const CString entry = text ? text : "";
    const int open = entry.ReverseFind('(');
    const int close = open < 0 ? -1 : entry.Find(')', open + 1);
    const CString patterns = close < 0 ? CString() : entry.Mid(open + 1, close - open - 1);
    // An entry without patterns would end the list for the dialog.
    if (entry.IsEmpty() || patterns.IsEmpty())
        return;
    m_filter.append(entry.GetString(), static_cast<size_t>(entry.GetLength()));
    m_filter.push_back('\0');
    m_filter.append(patterns.GetString(), static_cast<size_t>(patterns.GetLength()));
    m_filter.push_back('\0');
    // Appending may have moved the buffer, so the old pointer can no longer be used.
    m_ofn.lpstrFilter = m_filter.c_str();

    // A default extension that is already set wins, whether it came from the constructor or from
    // an earlier entry. The order in which entries are added therefore matters.
    if (!m_strDefaultExt.IsEmpty())
        return;
    const int start = entry.Find("(*.");
    const int end = start < 0 ? -1 : entry.Find(')', start + 3);
    if (end < 0)
        return;
    // In "Text files (*.txt)" the opening is at 11 and the closing at 17, so 17 - 11 - 3 = 3
    // characters are taken: "txt". For "(*.*)" the result is "*", which names no extension and is
    // passed over, leaving the choice to a later entry.
    const CString extension = entry.Mid(start + 3, end - start - 3);
    if (extension.IsEmpty() || extension == "*")
        return;
    m_strDefaultExt = extension;
    m_ofn.lpstrDefExt = m_strDefaultExt.GetString();
}

void CFileDialogEx::SetTitle(LPCSTR title) { m_strTitle = title ? title : ""; }
void CFileDialogEx::SetInitialFolder(LPCSTR folder) { m_strInitialFolder = folder ? folder : ""; }
void CFileDialogEx::SetFileName(LPCSTR fileName) { m_strFileName = fileName ? fileName : ""; }

INT_PTR CFileDialogEx::DoModal()
{
    // The strings may have changed since the constructor: point the request at them now.
    std::snprintf(m_fileBuffer.data(), m_fileBuffer.size(), "%s", m_strFileName.GetString());
    // The same buffer carries the suggested name in and the chosen path out. It has a fixed size,
    // and snprintf cuts a longer name to fit while keeping the terminator.
    m_ofn.lpstrFile = m_fileBuffer.data();
    m_ofn.nMaxFile = static_cast<DWORD>(m_fileBuffer.size());
    m_ofn.lpstrTitle = m_strTitle.IsEmpty() ? nullptr : m_strTitle.GetString();
    m_ofn.lpstrInitialDir = m_strInitialFolder.IsEmpty() ? nullptr : m_strInitialFolder.GetString();
    m_ofn.lpstrFilter = m_filter.empty() ? nullptr : m_filter.c_str();
    m_ofn.lpstrDefExt = m_strDefaultExt.IsEmpty() ? nullptr : m_strDefaultExt.GetString();
    m_ofn.lpstrOkText = m_strOkText.IsEmpty() ? nullptr : m_strOkText.GetString();
    const INT_PTR result = CFileDialog::DoModal();
    // After Cancel the suggested name stays, so GetFileType then still answers for that one.
    if (result == IDOK)
        m_strFileName = GetPathName();
    return result;
}

// Goes by the extension of the current name alone and does not open the file.
int CFileDialogEx::GetFileType() const { return GetFileTypeFromExtension(m_strFileName.GetString()); }

// ---------------------------------------------------------------- CBrowseFileDialog

CBrowseFileDialog::CBrowseFileDialog(BOOL bOpen, LPCSTR title, LPCSTR initialFile, LPCSTR initialFolder,
                                     const CUIntArray& fileTypes, LPCSTR okText, int helpId, DWORD flags,
                                     CWnd* pParentWnd)
    : CFileDialogEx(bOpen, nullptr, nullptr, flags, nullptr, pParentWnd), m_nHelpId(0)
{
    m_strTitle = title && *title ? title : "Select File";
    // A given file takes precedence and the folder is then ignored; the folder counts only when
    // there is no file to start from.
    if (initialFile && *initialFile)
        m_strFileName = initialFile;
    else if (initialFolder && *initialFolder)
        m_strInitialFolder = initialFolder;
    m_strOkText = okText && *okText ? okText : "Select";
    if (helpId != 0)
        m_nHelpId = helpId;
    AddFileTypes(fileTypes);
    // A picture may be in any file the readers know by its content, whatever its name says:
    // opening one also offers every file.
    bool pictures = false, all = false;
    // Looks only at the codes as passed, not into groups: a list with just FILETYPE_PNG gets no
    // extra entry, one with FILETYPE_PICTURE_GROUP does. Code 0 is the "All" entry, and when it is
    // already in the list it is not added a second time.
    for (int i = 0; i < fileTypes.GetSize(); ++i) {
        pictures = pictures || fileTypes[i] == static_cast<UINT>(FILETYPE_PICTURE_GROUP);
        all = all || fileTypes[i] == 0;
    }
    if (bOpen && pictures && !all)
        SetFileTypes(0);
}

CBrowseFileDialog::~CBrowseFileDialog() = default;

// ---------------------------------------------------------------- CFolderBrowser

CFolderBrowser::CFolderBrowser(LPCSTR initialFolder, CWnd* owner, UINT flags)
    : m_bi{}, m_strInitialFolder(initialFolder ? initialFolder : ""), m_szDisplayName{}, m_szPath{},
      m_hWndBrowser(nullptr), m_strTitle("Please select a folder")
{
    // The request points into this object, to the name buffer, the title and the object itself, so
    // the object must stay where it is while the request is in use.
    m_bi.hwndOwner = owner ? owner->GetSafeHwnd() : nullptr;
    m_bi.pidlRoot = nullptr;
    m_bi.pszDisplayName = m_szDisplayName;
    m_bi.lpszTitle = m_strTitle.GetString();
    // The status line is requested whatever flags the caller gives, because both message handlers
    // write the current path to it.
    m_bi.ulFlags = flags | BIF_STATUSTEXT;
    m_bi.lpfn = BrowserCallback;
    m_bi.lParam = reinterpret_cast<LPARAM>(this);
}

CFolderBrowser::~CFolderBrowser() = default;

// Runs the shell's browser and reports IDOK only when the chosen item has a file system path.
// While it is open, OnSelChanged already moves m_strChosenFolder along with the selection, so
// after IDCANCEL that member may hold a folder that was merely looked at. Callers must test the
// result before they use it.
int CFolderBrowser::Browse()
{
    m_strChosenFolder = m_strInitialFolder;
    // The title may have been changed since the constructor stored its pointer.
    m_bi.lpszTitle = m_strTitle.GetString();
    LPITEMIDLIST pidl = SHBrowseForFolder(&m_bi);
    m_hWndBrowser = nullptr;
    if (!pidl)
        return IDCANCEL;
    int result = IDCANCEL;
    if (SHGetPathFromIDList(pidl, m_szPath)) {
        m_strChosenFolder = m_szPath;
        result = IDOK;
    }
    // The returned item list belongs to the caller and must be released with the shell's
    // allocator, after the path has been read from it. CoTaskMemFree serves when that allocator
    // cannot be obtained.
    IMalloc* allocator = nullptr;
    if (SHGetMalloc(&allocator) == S_OK && allocator) {
        allocator->Free(pidl);
        allocator->Release();
    } else {
        CoTaskMemFree(pidl);
    }
    return result;
}

int CFolderBrowser::OnBrowseCallback(HWND hWnd, UINT message, LPARAM param)
{
    // Stored before the dispatch because both handlers send their messages to this window.
    m_hWndBrowser = hWnd;
    if (message == BFFM_INITIALIZED)
        OnInitialized();
    else if (message == BFFM_SELCHANGED)
        OnSelChanged(reinterpret_cast<LPCITEMIDLIST>(param));
    return 0;
}

// Preselects the starting folder once the browser's window exists. TRUE in the selection message
// says that the parameter is a path string and not an item list.
void CFolderBrowser::OnInitialized()
{
    ::SendMessage(m_hWndBrowser, BFFM_SETSELECTION, TRUE, reinterpret_cast<LPARAM>(m_strInitialFolder.GetString()));
    const CString status = StatusText(m_strInitialFolder);
    ::SendMessage(m_hWndBrowser, BFFM_SETSTATUSTEXT, 0, reinterpret_cast<LPARAM>(status.GetString()));
}

void CFolderBrowser::OnSelChanged(LPCITEMIDLIST pidl)
{
    // Virtual items have no path. For them the last real folder and its status text stay as they
    // are.
    if (!SHGetPathFromIDList(pidl, m_szPath))
        return;
    m_strChosenFolder = m_szPath;
    const CString status = StatusText(m_strChosenFolder);
    ::SendMessage(m_hWndBrowser, BFFM_SETSTATUSTEXT, 0, reinterpret_cast<LPARAM>(status.GetString()));
}

CString CFolderBrowser::StatusText(LPCSTR path)
{
    const CString text = path ? path : "";
    // A path of 35 characters is shown whole; one of 40 is cut to its first 35 followed by "...".
    if (text.GetLength() <= kStatusTextLength)
        return text;
    return text.Left(kStatusTextLength) + "...";
}

// ---------------------------------------------------------------- CFolderBrowseButton

CFolderBrowseButton::CFolderBrowseButton() : m_hWndBuddy(nullptr) {}
CFolderBrowseButton::~CFolderBrowseButton() = default;

// Hints are attached only after the window has been bound. A caller's hint replaces just the first
// sentence about the field; the text on how to change it follows in either case.
BOOL CFolderBrowseButton::Attach(CHintManager* hints, LPCSTR hint, HWND hWndButton)
{
    if (!AttachChooser(*this, hWndButton, BROWSE_IMAGE_FOLDER, m_hWndBuddy))
        return FALSE;
    CString buddyHint = hint && *hint ? hint : kFolderHint;
    buddyHint += "\r\n\r\n";
    buddyHint += kFolderHintTail;
    AttachHints(hints, TRUE, buddyHint, kFolderButtonHint);
    return TRUE;
}

BOOL CFolderBrowseButton::OnClicked()
{
    CWnd* buddy = Buddy(m_hWndBuddy);
    if (!buddy)
        return TRUE;
    CString folder;
    buddy->GetWindowText(folder);
    // The browser is modal: button and buddy stay as they are meanwhile.
    CFolderBrowser browser(folder, this, BIF_RETURNONLYFSDIRS);
    // The browser runs its own message loop, in which the dialog with the buddy may be closed. The
    // handle is therefore tested again before the text is set.
    if (browser.Browse() == IDOK && IsWindow(m_hWndBuddy))
        buddy->SetWindowText(browser.GetChosenFolder());
    return TRUE;
}

// ---------------------------------------------------------------- CFileBrowseButton

CFileBrowseButton::CFileBrowseButton()
    : m_nHelpId(0), m_dwFlags(kDefaultFileFlags), m_bOpen(TRUE), m_hWndBuddy(nullptr)
{
}

CFileBrowseButton::~CFileBrowseButton() = default;

BOOL CFileBrowseButton::Attach(CHintManager* hints, LPCSTR hint, HWND hWndButton, BOOL open, LPCSTR title,
                               LPCSTR defaultFile, LPCSTR initialFolder, int fileType, LPCSTR okText, int helpId,
                               DWORD flags)
{
    // The picture depends on the single type given here; AttachTypes uses the folder image
    // whatever its list contains.
    const int image = IsPictureKind(fileType) ? BROWSE_IMAGE_PICTURE : BROWSE_IMAGE_FOLDER;
    m_fileTypes.Add(static_cast<UINT>(fileType));
    return AttachCommon(hints, hint, hWndButton, open, title, defaultFile, initialFolder, okText, helpId, flags,
                        image);
}

BOOL CFileBrowseButton::AttachTypes(CHintManager* hints, LPCSTR hint, HWND hWndButton, BOOL open, LPCSTR title,
                                    LPCSTR defaultFile, LPCSTR initialFolder, const CUIntArray& fileTypes,
                                    LPCSTR okText, int helpId, DWORD flags)
{
    m_fileTypes.Copy(fileTypes);
    return AttachCommon(hints, hint, hWndButton, open, title, defaultFile, initialFolder, okText, helpId, flags,
                        BROWSE_IMAGE_FOLDER);
}

// The common part of both ways to attach. A null text leaves the member as it was, whereas an
// empty string replaces it; the help id, flags and open mode are overwritten in every case.
// Nothing is stored when the window cannot be bound, apart from the file types the caller has
// already set.
BOOL CFileBrowseButton::AttachCommon(CHintManager* hints, LPCSTR hint, HWND hWndButton, BOOL open, LPCSTR title,
                                     LPCSTR defaultFile, LPCSTR initialFolder, LPCSTR okText, int helpId,
                                     DWORD flags, int imageCode)
{
    if (!AttachChooser(*this, hWndButton, imageCode, m_hWndBuddy))
        return FALSE;
    if (title)
        m_strTitle = title;
    if (defaultFile)
        m_strDefaultFile = defaultFile;
    if (initialFolder)
        m_strInitialFolder = initialFolder;
    if (okText)
        m_strOkText = okText;
    m_nHelpId = helpId;
    m_dwFlags = flags;
    m_bOpen = open;
    CString buddyHint = hint && *hint ? hint : kFileHint;
    buddyHint += kFileHintTail;
    AttachHints(hints, TRUE, buddyHint, kFileButtonHint);
    return TRUE;
}

// Chooses between two dialogs and returns TRUE on every path, also after Cancel or without a
// buddy. The default file is used only while the field is empty, so what the user typed comes
// first.
BOOL CFileBrowseButton::OnClicked()
{
    CWnd* buddy = Buddy(m_hWndBuddy);
    if (!buddy)
        return TRUE;
    CString file;
    buddy->GetWindowText(file);
    if (file.IsEmpty())
        file = m_strDefaultFile;

    // The installed chooser handles only a button whose sole type is the picture group. A longer
    // list that includes this group goes to the file dialog.
    if (m_fileTypes.GetSize() == 1 && m_fileTypes[0] == static_cast<UINT>(FILETYPE_PICTURE_GROUP) &&
        PictureChooser()) {
        const CString caption = m_strTitle.IsEmpty() ? CString("Select Picture") : "Select " + m_strTitle;
        // A copy is called, so the function stays alive even if the hook is replaced while the
        // chooser is open.
        PictureChooserHook chooser = PictureChooser();
        // Goes in as the current file and comes back as the chosen one.
        CString chosen = file;
        if (chooser(this, caption, chosen) == IDOK && IsWindow(m_hWndBuddy))
            buddy->SetWindowText(chosen);
        // Returning here also after Cancel keeps the file dialog from opening as a second
        // question.
        return TRUE;
    }

    // Takes effect only when both the field and the default file are empty, since
    // CBrowseFileDialog prefers a file to a folder.
    const CString folder = ChooseStartFolder(m_strInitialFolder);
    CBrowseFileDialog dialog(m_bOpen, m_strTitle, file, folder, m_fileTypes, m_strOkText, m_nHelpId, m_dwFlags,
                             this);
    if (dialog.DoModal() == IDOK && IsWindow(m_hWndBuddy))
        buddy->SetWindowText(dialog.GetChosenPath());
    return TRUE;
}

// ---------------------------------------------------------------- hooks and exchange

CString ChooseStartFolder(const char* folder)
{
    // Both sides of the comparison are normalised so that different spellings of one folder
    // compare equal. The program's own folder counts as no choice, and the folder of the open
    // document is used instead.
    const CString given = NormalisePath(folder);
    if (!given.IsEmpty() && given != NormalisePath(GetProgramFolder()))
        return given;
    return GetOpenDatabaseFolder();
}

// Gives an empty string when the main window is not a frame, when no document is active or when
// the document has no path yet. The file dialog then gets no starting folder.
CString GetOpenDatabaseFolder()
{
    auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    CDocument* document = frame ? frame->GetActiveDocument() : nullptr;
    if (!document || document->GetPathName().IsEmpty())
        return CString();
    return PathFolderPart(document->GetPathName());
}

PictureChooserHook SetPictureChooserHook(PictureChooserHook hook)
{
    // The old hook is moved out before the new one takes its place. A caller can keep the result
    // and set it again later to restore the earlier chooser.
    PictureChooserHook old = std::move(PictureChooser());
    PictureChooser() = std::move(hook);
    return old;
}

void DDX_FolderBrowseButton(CDataExchange* pDX, int nIDC, CFolderBrowseButton& button, LPCSTR hint)
{
    // Exchanges run repeatedly, both for loading and for storing, so a button that already has its
    // window is left alone. The dialog pointer is valid below because WindowAfter returns a window
    // only after testing it.
    if (button.GetSafeHwnd())
        return;
    if (HWND window = WindowAfter(pDX, nIDC))
        button.Attach(GetWindowHintSource(pDX->m_pDlgWnd), hint, window);
}

void DDX_FileBrowseButton(CDataExchange* pDX, int nIDC, CFileBrowseButton& button, LPCSTR hint, BOOL open,
                          LPCSTR title, LPCSTR defaultFile, LPCSTR initialFolder, int fileType, LPCSTR okText,
                          int helpId, DWORD flags)
{
    // The texts, type and flags count only at the exchange that binds the button; later calls with
    // other values change nothing.
    if (button.GetSafeHwnd())
        return;
    if (HWND window = WindowAfter(pDX, nIDC))
        button.Attach(GetWindowHintSource(pDX->m_pDlgWnd), hint, window, open, title, defaultFile, initialFolder,
                      fileType, okText, helpId, flags);
}

void DDX_FileBrowseButtonTypes(CDataExchange* pDX, int nIDC, CFileBrowseButton& button, LPCSTR hint, BOOL open,
                               LPCSTR title, LPCSTR defaultFile, LPCSTR initialFolder, const CUIntArray& fileTypes,
                               LPCSTR okText, int helpId, DWORD flags)
{
    // The type list is copied when the button is bound, so the caller's array need not outlive
    // this call.
    if (button.GetSafeHwnd())
        return;
    if (HWND window = WindowAfter(pDX, nIDC))
        button.AttachTypes(GetWindowHintSource(pDX->m_pDlgWnd), hint, window, open, title, defaultFile,
                           initialFolder, fileTypes, okText, helpId, flags);
}
