/*
 * Shows the file, colour, folder and printer dialogs behind Windows-style calls. A call that needs
 * an answer packs its input into a request and passes it to one function, which lets an installed
 * hook answer, cancels when nobody can see a window, or runs the Qt dialog. The answer comes back
 * in the same request and is copied to the caller after an OK; custom colours are copied back even
 * after a cancel. Text and paths are converted on the way in and out, each by its own pair of
 * helpers.
 */
#include "platform/dialogs/commondlg.h"

#include "platform/windows/app.h"
#include "platform/base/codepage.h"
#include "platform/base/path_escape.h"
#include "platform/files/file.h"
#include "platform/drawing/gdi_qt.h"
#include "platform/windows/wnd_qt.h"
#include "platform/dialogs/msgbox.h"

#include <QApplication>
#include <QAbstractButton>
#include <QColorDialog>
#include <QLabel>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QSpinBox>

#include <cstdio>
#include <cstring>
#include <string>

IMPLEMENT_DYNAMIC(CFileDialog, CObject)
IMPLEMENT_DYNAMIC(CColorDialog, CObject)
IMPLEMENT_DYNAMIC(CPrintDialog, CObject)

struct VlItemIdList {
    std::string path; // Windows-1252
};

namespace {

// A local static, so it exists from the first use on, even when another unit's statics install a
// hook at start-up.
VlCommonDialogHook& Hook()
{
    static VlCommonDialogHook hook;
    return hook;
}

// These Qt platforms draw no window anyone can see, so a modal dialog there would wait for ever.
bool NobodyToAsk()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

// For captions, labels and names of printers; paths take the pair below, which also deals with the
// escapes.
QString ToQ(const CString& s) { return QString::fromStdString(vl::TextToScreenUtf8(s.GetString())); }
CString FromQ(const QString& s) { return CString(vl::TextFromScreenUtf8(s.toStdString()).c_str()); }

// Paths handed to the engine's file dialog are real paths (the escapes undone, "/"
// separators); what it gives back comes escaped, as names read from the system do.
QString PathToQ(const CString& s) { return QString::fromStdString(VlToNativePath(s.View())); }
CString PathFromQ(const QString& s) { return VlFromNativePath(s.toStdString()); }

QWidget* OwnerWidget(HWND owner)
{
    QWidget* w = owner ? VlWidgetFromHandle(owner) : nullptr;
    return w ? w->window() : nullptr;
}

// Answers a request through the hook, or a window when someone can answer one. `show`
// runs the real dialog; a headless run without a hook is cancelled.
int Ask(VlCommonDialogRequest& request, const std::function<int(VlCommonDialogRequest&)>& show)
{
    if (Hook()) {
        // A copy is called, so that a hook which installs another one while running is not
        // destroyed in the middle of its own call.
        auto hook = Hook();
        return hook(request) == IDOK ? IDOK : IDCANCEL;
    }
    // The engine has to be up before its platform name is asked for. A hooked request returns
    // earlier and gets by without it.
    VlEnsureGuiEngine();
    if (NobodyToAsk()) {
        std::fprintf(stderr, "common dialog \"%s\" not shown: nobody can answer it here\n", request.title.GetString());
        return IDCANCEL;
    }
    return show(request) == IDOK ? IDOK : IDCANCEL;
}

// The NUL-separated filter list as (name, patterns) pairs.
std::vector<std::pair<CString, CString>> ParseFilter(LPCSTR filter)
{
    std::vector<std::pair<CString, CString>> out;
    if (!filter)
        return out;
    const char* p = filter;
    // Each pass takes a name and its patterns, both with their NUL; an empty name ends the list.
    // Text, *.txt, All, *.* thus gives two pairs.
    while (*p) {
        const char* name = p;
        p += std::strlen(p) + 1;
        if (!*p)
            break;
        const char* patterns = p;
        p += std::strlen(p) + 1;
        out.emplace_back(CString(name), CString(patterns));
    }
    return out;
}

// "Text (*.txt)" with "*.txt;*.text" -> "Text (*.txt *.text)": the engine reads the patterns
// from the last parentheses.
QString QtFilter(const CString& name, const CString& patterns)
{
    QString n = ToQ(name).trimmed();
    if (n.endsWith(QLatin1Char(')'))) {
        const qsizetype open = n.lastIndexOf(QLatin1Char('('));
        // Greater than 0, so a name that is nothing but parentheses keeps them: (All) with *.*
        // becomes (All) (*.*).
        if (open > 0)
            n = n.left(open).trimmed();
    }
    QString p = ToQ(patterns);
    p.replace(QLatin1Char(';'), QLatin1Char(' '));
    return n + QStringLiteral(" (") + p.simplified() + QLatin1Char(')');
}

BOOL RunFileDialog(LPOPENFILENAME ofn, bool open)
{
    // ofn is both input and output. It is written to only after the last check, so a FALSE leaves
    // the caller's structure and buffers as they were.
    if (!ofn)
        return FALSE;
    VlCommonDialogRequest req;
    req.kind = open ? VlCommonDialogKind::Open : VlCommonDialogKind::Save;
    req.title = ofn->lpstrTitle ? ofn->lpstrTitle : (open ? "Open" : "Save As");
    req.flags = ofn->Flags;
    req.filters = ParseFilter(ofn->lpstrFilter);
    // Counts from 1; 0 is taken as the first filter.
    req.filterIndex = ofn->nFilterIndex ? static_cast<int>(ofn->nFilterIndex) : 1;
    req.folder = ofn->lpstrInitialDir ? ofn->lpstrInitialDir : "";
    req.fileName = ofn->lpstrFile ? ofn->lpstrFile : "";
    req.okText = ofn->lpstrOkText ? ofn->lpstrOkText : "";
    // The lambda runs only when no hook answers, and puts its result in the request, just as a
    // hook would.
    const int answer = Ask(req, [ofn, open](VlCommonDialogRequest& r) {
        QFileDialog dlg(OwnerWidget(ofn->hwndOwner), ToQ(r.title));
        dlg.setOption(QFileDialog::DontUseNativeDialog, true);
        dlg.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dlg.setFileMode(open && (r.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        if (!open && !(r.flags & OFN_OVERWRITEPROMPT))
            dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
        QStringList filters;
        for (const auto& f : r.filters)
            filters << QtFilter(f.first, f.second);
        if (!filters.isEmpty()) {
            dlg.setNameFilters(filters);
            // An index beyond the list falls back to the first filter.
            dlg.selectNameFilter(filters.value(r.filterIndex - 1, filters.first()));
        }
        if (!r.folder.IsEmpty())
            dlg.setDirectory(PathToQ(r.folder));
        if (!r.fileName.IsEmpty())
            dlg.selectFile(PathToQ(r.fileName));
        if (!r.okText.IsEmpty())
            dlg.setLabelText(QFileDialog::Accept, ToQ(r.okText).remove(QLatin1Char('&')));
        if (VlExecToolkitDialog(dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return IDCANCEL;
        r.fileName = PathFromQ(dlg.selectedFiles().first());
        // indexOf gives -1 for a filter it does not find, which makes 0 here and is raised to 1 at
        // the end.
        r.filterIndex = static_cast<int>(filters.indexOf(dlg.selectedNameFilter())) + 1;
        return IDOK;
    });
    if (answer != IDOK || req.fileName.IsEmpty())
        return FALSE;
    std::string path = req.fileName.GetString();
    // A saved name without an extension gets the default one.
    const size_t slash = path.find_last_of("/\\");
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // The search starts at the name, so a dot in a folder does not count: /home/a.b/report with
    // the default txt;text becomes /home/a.b/report.txt. A name that has a dot stays as it is, and
    // a default of * adds nothing.
    if (!open && ofn->lpstrDefExt && *ofn->lpstrDefExt && path.find('.', nameStart) == std::string::npos) {
        std::string ext = ofn->lpstrDefExt;
        ext = ext.substr(0, ext.find(';'));
        if (!ext.empty() && ext != "*")
            path += "." + ext;
    }
    // nMaxFile includes the closing NUL: a path of 260 characters needs 261. One that does not fit
    // is refused whole, not cut.
    if (!ofn->lpstrFile || path.size() + 1 > ofn->nMaxFile)
        return FALSE;
    std::memcpy(ofn->lpstrFile, path.c_str(), path.size() + 1);
    const size_t dot = path.find_last_of('.');
    ofn->nFileOffset = static_cast<WORD>(nameStart);
    // For /tmp/plan.txt the name starts at 5 and the extension at 10; without a dot in the name
    // the extension offset is 0.
    ofn->nFileExtension = static_cast<WORD>(dot != std::string::npos && dot >= nameStart ? dot + 1 : 0);
    if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0) {
        const std::string name = path.substr(nameStart);
        // Unlike the path, the title is cut to fit, with one place kept for the NUL.
        const size_t n = vl_min<size_t>(name.size(), ofn->nMaxFileTitle - 1);
        std::memcpy(ofn->lpstrFileTitle, name.data(), n);
        ofn->lpstrFileTitle[n] = 0;
    }
    ofn->nFilterIndex = static_cast<DWORD>(vl_max(req.filterIndex, 1));
    return TRUE;
}

} // namespace

VlCommonDialogHook VlSetCommonDialogHook(VlCommonDialogHook hook)
{
    // Returns the earlier hook, so that a caller can put it back when done.
    VlCommonDialogHook old = std::move(Hook());
    Hook() = std::move(hook);
    return old;
}

BOOL GetOpenFileName(LPOPENFILENAME ofn) { return RunFileDialog(ofn, true); }
BOOL GetSaveFileName(LPOPENFILENAME ofn) { return RunFileDialog(ofn, false); }

// ---------------------------------------------------------------- CFileDialog

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags,
                         LPCSTR lpszFilter, CWnd* pParentWnd)
    : m_ofn{}, m_bOpenFileDialog(bOpenFileDialog)
{
    // Room for the long paths of this system, not only MAX_PATH.
    m_fileBuffer.assign(4096, '\0');
    // A longer name is cut to 4095 characters and still ends in NUL.
    if (lpszFileName)
        std::snprintf(m_fileBuffer.data(), m_fileBuffer.size(), "%s", lpszFileName);
    m_strDefExt = lpszDefExt ? lpszDefExt : "";
    if (lpszFilter) {
        // "Name|patterns|...||": every bar becomes the NUL of the stored form.
        std::string f = lpszFilter;
        for (char& c : f)
            if (c == '|')
                c = '\0';
        // Two more NULs close the list even when the caller left out the final bars.
        f += std::string(2, '\0');
        // The length is given because the text has NULs inside; without it the string would end
        // after the first name.
        m_strFilter = CString(f.data(), static_cast<int>(f.size()));
    }
    // m_ofn keeps raw pointers into m_strFilter, m_fileBuffer and m_strDefExt. These are filled
    // beforehand and must not be reassigned while m_ofn is in use, or the pointers dangle.
    m_ofn.lStructSize = sizeof(OPENFILENAME);
    m_ofn.hwndOwner = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
    m_ofn.lpstrFilter = lpszFilter ? m_strFilter.GetString() : nullptr;
    m_ofn.nFilterIndex = 1;
    m_ofn.lpstrFile = m_fileBuffer.data();
    m_ofn.nMaxFile = static_cast<DWORD>(m_fileBuffer.size());
    m_ofn.lpstrDefExt = lpszDefExt ? m_strDefExt.GetString() : nullptr;
    m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLESIZING;
}

CFileDialog::~CFileDialog() = default;

INT_PTR CFileDialog::DoModal()
{
    // The chosen path lands in m_fileBuffer through m_ofn.lpstrFile, where the getters below find
    // it.
    const BOOL ok = m_bOpenFileDialog ? GetOpenFileName(&m_ofn) : GetSaveFileName(&m_ofn);
    return ok ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const { return m_ofn.lpstrFile ? CString(m_ofn.lpstrFile) : CString(); }

CString CFileDialog::GetFileName() const
{
    const std::string path = GetPathName().GetString();
    const size_t slash = path.find_last_of("/\\");
    return CString(path.substr(slash == std::string::npos ? 0 : slash + 1).c_str());
}

CString CFileDialog::GetFileExt() const
{
    const std::string name = GetFileName().GetString();
    // The last dot counts: archive.tar.gz has the extension gz and the title archive.tar.
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? CString() : CString(name.substr(dot + 1).c_str());
}

CString CFileDialog::GetFileTitle() const
{
    const std::string name = GetFileName().GetString();
    const size_t dot = name.find_last_of('.');
    return CString(name.substr(0, dot).c_str());
}

CString CFileDialog::GetFolderPath() const
{
    const std::string path = GetPathName().GetString();
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? CString() : CString(path.substr(0, slash).c_str());
}

// ---------------------------------------------------------------- spelling

namespace {
BOOL g_americanSpelling = FALSE;

QString SpellDialogWords(QString text)
{
    if (g_americanSpelling)
        return text;
    // Replacing parts of words covers their longer forms too: Colors becomes Colours, customizing
    // customising. Text already in British spelling has no match, so a second pass changes
    // nothing.
    text.replace(QLatin1String("Color"), QLatin1String("Colour"));
    text.replace(QLatin1String("color"), QLatin1String("colour"));
    text.replace(QLatin1String("Customiz"), QLatin1String("Customis"));
    text.replace(QLatin1String("customiz"), QLatin1String("customis"));
    return text;
}
} // namespace

void VlSetAmericanSpelling(BOOL american) { g_americanSpelling = american ? TRUE : FALSE; }

BOOL VlAmericanSpelling() { return g_americanSpelling; }

CString VlSpellDialogWords(const char* american)
{
    return FromQ(SpellDialogWords(ToQ(american ? american : "")));
}

// ---------------------------------------------------------------- colour

BOOL ChooseColor(LPCHOOSECOLOR cc)
{
    if (!cc)
        return FALSE;
    VlCommonDialogRequest req;
    req.kind = VlCommonDialogKind::Colour;
    req.title = VlSpellDialogWords("Color");
    req.flags = cc->Flags;
    // Without CC_RGBINIT the dialog starts from black, whatever rgbResult holds; the mask drops
    // the top byte, which is not part of the colour.
    req.colour = (cc->Flags & CC_RGBINIT) ? (cc->rgbResult & 0x00FFFFFF) : 0;
    COLORREF* custom = cc->lpCustColors ? cc->lpCustColors : CColorDialog::GetSavedCustomColors();
    // The copy takes the full size of the request's table, so an array given in lpCustColors must
    // be at least that long.
    std::memcpy(req.customColours, custom, sizeof(req.customColours));
    const int answer = Ask(req, [cc](VlCommonDialogRequest& r) {
        // Qt keeps custom colours for the whole application, not per dialog, so they are loaded
        // before each run and read back after it.
        for (int i = 0; i < 16; ++i)
            QColorDialog::setCustomColor(i, vl::gdi::ToQColor(r.customColours[i]));
        QColorDialog dlg(vl::gdi::ToQColor(r.colour), OwnerWidget(cc->hwndOwner));
        dlg.setOption(QColorDialog::DontUseNativeDialog, true);
        dlg.setWindowTitle(ToQ(r.title));
        // The toolkit's own labels ("Basic colors", "Pick Screen Color"...) in the program's
        // spelling, as its menus have them.
        for (QLabel* label : dlg.findChildren<QLabel*>())
            label->setText(SpellDialogWords(label->text()));
        for (QAbstractButton* button : dlg.findChildren<QAbstractButton*>())
            button->setText(SpellDialogWords(button->text()));
        const int result = VlExecToolkitDialog(dlg);
        // Custom colours the user made count even when the dialog is cancelled.
        for (int i = 0; i < 16; ++i)
            r.customColours[i] = vl::gdi::FromQRgb(QColorDialog::customColor(i).rgb());
        if (result != QDialog::Accepted)
            return IDCANCEL;
        r.colour = vl::gdi::FromQRgb(dlg.selectedColor().rgb());
        return IDOK;
    });
    // Comes before the answer is looked at, so the changes survive a cancel; with no array from
    // the caller, they go to the shared table.
    std::memcpy(custom, req.customColours, sizeof(req.customColours));
    if (answer != IDOK)
        return FALSE;
    cc->rgbResult = req.colour & 0x00FFFFFF;
    return TRUE;
}

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : m_cc{}
{
    m_cc.lStructSize = sizeof(CHOOSECOLOR);
    m_cc.hwndOwner = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
    m_cc.rgbResult = clrInit;
    m_cc.lpCustColors = GetSavedCustomColors();
    m_cc.Flags = dwFlags | (clrInit != 0 ? CC_RGBINIT : 0);
}

CColorDialog::~CColorDialog() = default;

INT_PTR CColorDialog::DoModal() { return ChooseColor(&m_cc) ? IDOK : IDCANCEL; }

COLORREF* CColorDialog::GetSavedCustomColors()
{
    // One table for the whole process, so colours made in one dialog show up in the next.
    static COLORREF colours[16] = {RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                   RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                   RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                   RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};
    return colours;
}

// ---------------------------------------------------------------- folder browse

namespace {

// The window the browser's callback talks to while the browser runs.
class CBrowserWnd : public CWnd {
public:
    // Filled by the callback's messages, like the status, and copied into the request once, before
    // the dialog opens.
    CString selection;
    CString status;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case BFFM_SETSELECTION:
            // wParam tells what lParam points to: nonzero for a path string, 0 for an item list. A
            // list whose path is too long leaves m_path, and so the selection, empty.
            if (wParam && lParam)
                selection = reinterpret_cast<LPCSTR>(lParam);
            else if (lParam)
                SHGetPathFromIDList(reinterpret_cast<LPCITEMIDLIST>(lParam), m_path), selection = m_path;
            return TRUE;
        case BFFM_SETSTATUSTEXT:
            status = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
            return TRUE;
        case BFFM_ENABLEOK: return TRUE;
        default: return CWnd::WindowProc(message, wParam, lParam);
        }
    }

private:
    char m_path[MAX_PATH] = {};
};

// Hands Free on to CoTaskMemFree. The one object is a static that no Release destroys, hence the
// constant count of 1.
class ShellAllocator : public IMalloc {
public:
    void Free(void* pv) override { CoTaskMemFree(pv); }
    ULONG Release() override { return 1; }
};

} // namespace

LPITEMIDLIST SHBrowseForFolder(LPBROWSEINFO bi)
{
    if (!bi)
        return nullptr;
    VlEnsureGuiEngine();
    CBrowserWnd browser;
    browser.CreateEx(0, "VelloryFolderBrowser", "", WS_POPUP, 0, 0, 0, 0, bi->hwndOwner, nullptr);
    HWND hwnd = browser.GetSafeHwnd();
    // Called before the request is built, since the callback can set the starting folder and the
    // status text at this point; later messages no longer reach the request.
    if (bi->lpfn)
        bi->lpfn(hwnd, BFFM_INITIALIZED, 0, bi->lParam);
    VlCommonDialogRequest req;
    req.kind = VlCommonDialogKind::Folder;
    req.title = bi->lpszTitle ? bi->lpszTitle : "Browse for Folder";
    req.flags = bi->ulFlags;
    req.folder = browser.selection;
    req.statusText = browser.status;
    const int answer = Ask(req, [bi](VlCommonDialogRequest& r) {
        QFileDialog dlg(OwnerWidget(bi->hwndOwner), ToQ(r.title));
        dlg.setOption(QFileDialog::DontUseNativeDialog, true);
        dlg.setFileMode(QFileDialog::Directory);
        dlg.setOption(QFileDialog::ShowDirsOnly, true);
        if (!r.folder.IsEmpty())
            dlg.setDirectory(PathToQ(r.folder));
        if (VlExecToolkitDialog(dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return IDCANCEL;
        r.folder = PathFromQ(dlg.selectedFiles().first());
        return IDOK;
    });
    if (answer != IDOK || req.folder.IsEmpty()) {
        browser.DestroyWindow();
        return nullptr;
    }
    // The caller owns the list and gives it back through CoTaskMemFree or the shell allocator.
    auto* pidl = new VlItemIdList{req.folder.GetString()};
    // Sent once, after the choice, and before the window is destroyed so that the callback can
    // still talk to it.
    if (bi->lpfn && IsWindow(hwnd))
        bi->lpfn(hwnd, BFFM_SELCHANGED, reinterpret_cast<LPARAM>(pidl), bi->lParam);
    browser.DestroyWindow();
    if (bi->pszDisplayName) {
        const std::string& path = pidl->path;
        // The search starts before the last character, so a closing slash is passed over:
        // /home/docs/ finds the slash at 5, yields docs/ and then docs.
        const size_t slash = path.find_last_of("/\\", path.size() > 1 ? path.size() - 2 : std::string::npos);
        std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
        if (name.size() > 1 && (name.back() == '/' || name.back() == '\\'))
            name.pop_back();
        std::snprintf(bi->pszDisplayName, MAX_PATH, "%s", name.c_str());
    }
    return pidl;
}

BOOL SHGetPathFromIDList(LPCITEMIDLIST pidl, LPSTR pszPath)
{
    if (!pidl || !pszPath)
        return FALSE;
    // The NUL counts too, so the longest path that fits has MAX_PATH - 1 characters. A longer one
    // gives an empty string; a null argument leaves the buffer alone.
    if (pidl->path.size() + 1 > static_cast<size_t>(MAX_PATH)) {
        pszPath[0] = 0;
        return FALSE;
    }
    std::memcpy(pszPath, pidl->path.c_str(), pidl->path.size() + 1);
    return TRUE;
}

// Takes only pointers from SHBrowseForFolder, or null: the cast assumes a VlItemIdList, and
// deleting other memory as one is undefined.
void CoTaskMemFree(void* pv) { delete static_cast<VlItemIdList*>(pv); }

LONG SHGetMalloc(IMalloc** ppMalloc)
{
    static ShellAllocator allocator;
    if (ppMalloc)
        *ppMalloc = &allocator;
    return S_OK;
}

// ---------------------------------------------------------------- printers

namespace {

struct PaperChoice {
    short code;
    const char* name;
};
// The order is that of the drop-down, and the first entry is the one shown for a paper size that
// is not listed.
constexpr PaperChoice kPapers[] = {{DMPAPER_A4, "A4"},         {DMPAPER_LETTER, "Letter"}, {DMPAPER_LEGAL, "Legal"},
                                   {DMPAPER_A3, "A3"},         {DMPAPER_A5, "A5"},         {DMPAPER_B5, "B5"},
                                   {DMPAPER_EXECUTIVE, "Executive"}, {DMPAPER_ENV_10, "Envelope #10"},
                                   {DMPAPER_ENV_DL, "Envelope DL"},  {DMPAPER_ENV_C5, "Envelope C5"}};

// The engine's dialog for a request of printers: the printer (set-up only), orientation,
// paper and copies.
int ShowPrinterDialog(VlCommonDialogRequest& r, HWND owner)
{
    QDialog dlg(OwnerWidget(owner));
    dlg.setWindowTitle(ToQ(r.title));
    // The widgets hang from dlg as their parent and go when it leaves scope; no delete is needed.
    auto* form = new QFormLayout(&dlg);
    // Stays null for PrinterSettings, where the printer is fixed; the test after the dialog relies
    // on it.
    QComboBox* printers = nullptr;
    if (r.kind == VlCommonDialogKind::PrintSetup) {
        printers = new QComboBox(&dlg);
        for (const VlPrinterInfo& p : VlEnumPrinters())
            printers->addItem(ToQ(p.name));
        printers->setCurrentText(ToQ(r.printerName));
        form->addRow(QObject::tr("Printer:"), printers);
    }
    auto* orientation = new QComboBox(&dlg);
    orientation->addItem(QObject::tr("Portrait"), DMORIENT_PORTRAIT);
    orientation->addItem(QObject::tr("Landscape"), DMORIENT_LANDSCAPE);
    orientation->setCurrentIndex(r.devMode.dmOrientation == DMORIENT_LANDSCAPE ? 1 : 0);
    form->addRow(QObject::tr("Orientation:"), orientation);
    auto* paper = new QComboBox(&dlg);
    for (const PaperChoice& p : kPapers) {
        paper->addItem(QString::fromLatin1(p.name), p.code);
        if (p.code == r.devMode.dmPaperSize)
            paper->setCurrentIndex(paper->count() - 1);
    }
    form->addRow(QObject::tr("Paper:"), paper);
    auto* copies = new QSpinBox(&dlg);
    copies->setRange(1, 999);
    copies->setValue(vl_max<int>(r.devMode.dmCopies, 1));
    form->addRow(QObject::tr("Copies:"), copies);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    form->addRow(buttons);
    if (VlExecToolkitDialog(dlg) != QDialog::Accepted)
        return IDCANCEL;
    // Another printer brings its own defaults. They are loaded first and the three choices set on
    // top; the other way round the choices would be lost.
    if (printers && FromQ(printers->currentText()) != r.printerName) {
        r.printerName = FromQ(printers->currentText());
        r.devMode = VlDefaultDevMode(r.printerName);
    }
    r.devMode.dmOrientation = static_cast<short>(orientation->currentData().toInt());
    r.devMode.dmPaperSize = static_cast<short>(paper->currentData().toInt());
    r.devMode.dmCopies = static_cast<short>(copies->value());
    r.devMode.dmFields |= DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES;
    return IDOK;
}

// The settings are the printer's when the block names no printer or another one.
DEVMODE SettingsFor(const CString& printer, const DEVMODE& dm)
{
    // A dmSpecVersion of 0 is taken as a block that was never filled in.
    if (dm.dmSpecVersion == 0 || printer.Compare(dm.dmDeviceName) != 0)
        return VlDefaultDevMode(printer);
    return dm;
}

} // namespace

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : m_dwFlags(dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : 0)),
      m_hwndOwner(pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr)
{
}

CPrintDialog::~CPrintDialog() = default;

BOOL CPrintDialog::GetDefaults()
{
    m_printerName = VlGetDefaultPrinterName();
    m_devMode = VlDefaultDevMode(m_printerName);
    return !m_printerName.IsEmpty();
}

INT_PTR CPrintDialog::DoModal()
{
    // Opens no dialog and does not ask the hook either.
    if (m_dwFlags & PD_RETURNDEFAULT)
        return GetDefaults() ? IDOK : IDCANCEL;
    VlCommonDialogRequest req;
    // The same kind for Print and Print Setup, so both offer the printer list; the title is what
    // tells them apart on screen.
    req.kind = VlCommonDialogKind::PrintSetup;
    req.title = (m_dwFlags & PD_PRINTSETUP) ? "Print Setup" : "Print";
    req.flags = m_dwFlags;
    // A printer remembered from before may be gone; the default then takes its place.
    req.printerName = m_printerName.IsEmpty() || !VlPrinterExists(m_printerName) ? VlGetDefaultPrinterName()
                                                                                   : m_printerName;
    req.devMode = SettingsFor(req.printerName, m_devMode);
    const HWND owner = m_hwndOwner;
    if (Ask(req, [owner](VlCommonDialogRequest& r) { return ShowPrinterDialog(r, owner); }) != IDOK)
        return IDCANCEL;
    // Only a printer that exists is taken; its settings follow it.
    if (!VlPrinterExists(req.printerName))
        return IDCANCEL;
    m_printerName = req.printerName;
    // A hook may have changed the printer and left the block alone; SettingsFor then puts in the
    // new printer's defaults.
    m_devMode = SettingsFor(m_printerName, req.devMode);
    return IDOK;
}

BOOL VlEditPrinterSettings(HWND owner, LPCSTR printerName, DEVMODE& dm)
{
    if (!printerName || !VlPrinterExists(printerName))
        return FALSE;
    VlCommonDialogRequest req;
    req.kind = VlCommonDialogKind::PrinterSettings;
    req.title = CString(printerName) + " Settings";
    req.printerName = printerName;
    req.devMode = SettingsFor(req.printerName, dm);
    if (Ask(req, [owner](VlCommonDialogRequest& r) { return ShowPrinterDialog(r, owner); }) != IDOK)
        return FALSE;
    // The block stays the printer's: the name is not the dialog's to change.
    DEVMODE edited = req.devMode;
    std::snprintf(edited.dmDeviceName, sizeof(edited.dmDeviceName), "%s", printerName);
    // Saving and loading again puts the edited values through the loader's checks, and the caller
    // gets the block read back, not the one edited.
    const std::vector<BYTE> stored = VlSaveDevMode(edited);
    DEVMODE checked{};
    if (!VlLoadDevMode(stored.data(), stored.size(), checked))
        return FALSE; // values out of range: the caller's block stays as it was
    dm = checked;
    return TRUE;
}
