/*
 * Turns a message box request into the id of a button. AfxMessageBox goes through the application
 * object when there is one, which supplies its name as the caption, and the calls meet in
 * MessageBox. There text and caption pass the text filter, then go to the hook if one is set, else
 * to a Qt box or, when headless, straight to the default button. The style bits of the button row
 * are decoded in VlMessageBoxButtons, and the default id is picked from that same row, so the
 * headless answer and the Qt box agree on it.
 */
#include "platform/dialogs/msgbox.h"

#include "platform/base/codepage.h"
#include "platform/base/cstring.h"
#include "platform/base/path_escape.h"
#include "platform/windows/app.h"
#include "platform/windows/winapp.h"
#include "platform/windows/wnd_qt.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QString>

#include <cstdio>
#include <mutex>
#include <string>

namespace {

std::mutex g_hookMutex;
VlMessageBoxHook g_hook;
VlMessageBoxTextFilter g_textFilter = nullptr;

QString FromCp1252(const char* text) { return QString::fromStdString(vl::TextToScreenUtf8(text ? text : "")); }

const char* ButtonName(int id)
{
    switch (id) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "Abort";
    case IDRETRY: return "Retry";
    case IDIGNORE: return "Ignore";
    case IDYES: return "Yes";
    case IDNO: return "No";
    case IDHELP: return "Help";
    default: return "?";
    }
}

QMessageBox::StandardButton QtButton(int id)
{
    switch (id) {
    case IDOK: return QMessageBox::Ok;
    case IDCANCEL: return QMessageBox::Cancel;
    case IDABORT: return QMessageBox::Abort;
    case IDRETRY: return QMessageBox::Retry;
    case IDIGNORE: return QMessageBox::Ignore;
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
    // IDHELP ends here too; ShowWithQt skips that id before it asks for a Qt button.
    default: return QMessageBox::NoButton;
    }
}

// Escape answers Cancel where there is one, else the only button, else No; a row of
// Abort, Retry and Ignore leaves it to Qt (which picks Abort).
int EscapeId(const int* ids, int count)
{
    for (int i = 0; i < count; ++i)
        if (ids[i] == IDCANCEL)
            return IDCANCEL;
    if (count == 1)
        return ids[0];
    for (int i = 0; i < count; ++i)
        if (ids[i] == IDNO)
            return IDNO;
    // No button has the id 0: ShowWithQt then sets no escape button and, if no button was clicked,
    // answers with the default id.
    return 0;
}

bool NobodyToAsk()
{
    QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

int ShowWithQt(HWND owner, const char* text, const char* caption, UINT type)
{
    // Four slots are enough: the longest rows have three buttons, and MB_HELP adds one more.
    int ids[4];
    int count = VlMessageBoxButtons(type, ids);
    int defaultId = VlMessageBoxDefaultId(type);
    if (NobodyToAsk()) {
        std::fprintf(stderr, "Vellory message box [%s]: %s -> %s (headless, no one to answer: default button)\n",
                     vl::TextToScreenUtf8(caption).c_str(), vl::TextToScreenUtf8(text).c_str(), ButtonName(defaultId));
        return defaultId;
    }

    // Parented to its owner's window: the window manager places it over the owner and keeps
    // it above it, also when the owner stays on top of other windows.
    QMessageBox box(VlOwnerWidget(owner));
    box.setWindowTitle(FromCp1252(caption));
    box.setText(FromCp1252(text));
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    int escapeId = EscapeId(ids, count);
    // Filled by the same index as ids, with a null where Help is skipped, so that the clicked
    // button can be turned back into its id below.
    QAbstractButton* buttons[4] = {};
    for (int i = 0; i < count; ++i) {
        if (ids[i] == IDHELP)
            continue; // no help behind it
        buttons[i] = box.addButton(QtButton(ids[i]));
        if (ids[i] == defaultId)
            box.setDefaultButton(static_cast<QPushButton*>(buttons[i]));
        if (ids[i] == escapeId)
            box.setEscapeButton(buttons[i]);
    }
    if (type & (MB_SYSTEMMODAL | MB_TOPMOST))
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (type & MB_SETFOREGROUND) {
        box.raise();
        box.activateWindow();
    }
    // The owner takes no input while the box runs, as for a modal dialog; it is found again
    // by its handle afterwards, since the program's messages run meanwhile and may destroy it.
    const HWND topOwner = VlHandleFromWidget(VlOwnerWidget(owner));
    CWnd* ownerWnd = topOwner ? CWnd::FromHandle(topOwner) : nullptr;
    // An owner that was already disabled, say by a dialog further out, is left alone here and is
    // not enabled afterwards either.
    const bool disableOwner = ownerWnd && ownerWnd->IsWindowEnabled();
    // Taken before the owner is disabled, which moves its keyboard focus on.
    const VlModalReturn back = VlNoteModalReturn(topOwner);
    if (disableOwner)
        ownerWnd->EnableWindow(FALSE);
    VlExecToolkitDialog(box);
    if (disableOwner && IsWindow(topOwner))
        CWnd::FromHandle(topOwner)->EnableWindow(TRUE);
    VlApplyModalReturn(back);
    QAbstractButton* clicked = box.clickedButton();
    for (int i = 0; i < count; ++i)
        if (clicked && buttons[i] == clicked)
            return ids[i];
    // Closed without a button (the window manager's close): as Escape would.
    return escapeId ? escapeId : defaultId;
}

} // namespace

// Fills ids from the left and returns how many are used; the slots after that stay unset. MB_YESNO
// | MB_HELP (0x4004) gives IDYES, IDNO, IDHELP and 3.
int VlMessageBoxButtons(UINT type, int ids[4])
{
    int count = 0;
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: ids[count++] = IDOK; ids[count++] = IDCANCEL; break;
    case MB_ABORTRETRYIGNORE: ids[count++] = IDABORT; ids[count++] = IDRETRY; ids[count++] = IDIGNORE; break;
    case MB_YESNOCANCEL: ids[count++] = IDYES; ids[count++] = IDNO; ids[count++] = IDCANCEL; break;
    case MB_YESNO: ids[count++] = IDYES; ids[count++] = IDNO; break;
    case MB_RETRYCANCEL: ids[count++] = IDRETRY; ids[count++] = IDCANCEL; break;
    default: ids[count++] = IDOK; break; // MB_OK and the rows we do not know
    }
    if (type & MB_HELP)
        ids[count++] = IDHELP;
    return count;
}

int VlMessageBoxDefaultId(UINT type)
{
    int ids[4];
    int count = VlMessageBoxButtons(type, ids);
    // The default button bits are the index times 0x100: MB_DEFBUTTON2 (0x100) gives 1, which is
    // IDNO in a Yes/No row. MB_DEFBUTTON4 gives 3, past the end of OK/Cancel, so that row falls
    // back to IDOK.
    int index = static_cast<int>((type & MB_DEFMASK) >> 8);
    return index < count ? ids[index] : ids[0];
}

VlMessageBoxHook VlSetMessageBoxHook(VlMessageBoxHook hook)
{
    std::lock_guard<std::mutex> lock(g_hookMutex);
    // Both steps happen under one lock, so no reader sees the moved-from hook between them.
    VlMessageBoxHook previous = std::move(g_hook);
    g_hook = std::move(hook);
    return previous;
}

VlMessageBoxTextFilter VlSetMessageBoxTextFilter(VlMessageBoxTextFilter filter)
{
    VlMessageBoxTextFilter previous = g_textFilter;
    g_textFilter = filter;
    return previous;
}

CString VlMessageBoxText(const char* text)
{
    CString shown(text ? text : "");
    if (g_textFilter)
        g_textFilter(shown);
    return shown;
}

int MessageBox(HWND owner, const char* rawText, const char* rawCaption, UINT type)
{
    const CString shownText = VlMessageBoxText(rawText);
    const CString shownCaption = VlMessageBoxText(rawCaption ? rawCaption : "Error");
    // These point into the two strings above, which live until the hook or the box has returned.
    const char* text = shownText.GetString();
    const char* caption = shownCaption.GetString();
    VlMessageBoxHook hook;
    {
        // The hook is copied and the lock released before the call: the mutex is not recursive, so
        // a hook that shows a message box or sets another hook would otherwise block on it.
        std::lock_guard<std::mutex> lock(g_hookMutex);
        hook = g_hook;
    }
    if (hook)
        return hook(text, caption, type);
    // Comes after the hook check, so a box answered by a hook does not start the GUI engine.
    VlEnsureGuiEngine();
    return ShowWithQt(owner, text, caption, type);
}

int CWinApp::DoMessageBox(const char* text, UINT type, UINT)
{
    // A missing application name is passed as an empty caption, not as null, which MessageBox
    // would replace with "Error".
    return MessageBox(nullptr, text, m_pszAppName ? m_pszAppName : "", type);
}

void CWinApp::WinHelp(DWORD_PTR, UINT) {}

int AfxMessageBox(const char* text, UINT type, UINT helpId)
{
    if (CWinApp* app = AfxGetApp())
        return app->DoMessageBox(text, type, helpId);
    return MessageBox(nullptr, text, "", type);
}

int AfxMessageBox(UINT stringId, UINT type, UINT helpId)
{
    CString text;
    // A missing string is only logged; the box still comes up, so the caller gets an answer in any
    // case.
    if (!text.LoadString(stringId))
        std::fprintf(stderr, "Vellory: message text %u is missing from the string table\n", stringId);
    // Without a help id of its own the message uses its string id: AfxMessageBox(1200) passes 1200
    // on as the help id.
    return AfxMessageBox(text.GetString(), type, helpId == static_cast<UINT>(-1) ? stringId : helpId);
}
