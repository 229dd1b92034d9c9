/*
 * Moves values between a dialog's controls and its members, in the direction m_bSaveAndValidate
 * gives: false fills the controls, true reads them back. The routines wrap a basic DDX call,
 * converting the value before it and converting back or checking after it. A refusal shows its
 * message first and calls Fail last, because Fail can leave by an exception. Both path routines
 * share one chain of checks, and the routines taking lists of ids share one walk over the
 * controls.
 */
#include "core/desktop/ddx_helpers.h"

#include "core/files/file_types.h"
#include "core/files/paths.h"
#include "core/process/services.h"
#include "core/text/lines.h"
#include "platform/dialogs/ddx.h"
#include "platform/dialogs/dialog.h"
#include "platform/files/file.h"
#include "platform/files/output_path.h"
#include "platform/windows/messages.h"
#include "platform/windows/wnd.h"

#include <cstdarg>

namespace {

// Codes 9 to 13 are tab, line feed, vertical tab, form feed and carriage return. The test ignores
// the locale.
bool IsBlank(char ch) { return ch == ' ' || (ch >= 9 && ch <= 13); }

// The end is found first and bounds the search from the left, so a text of blanks only becomes
// empty. With `left`, "  ab " gives end 4 and start 2, and Mid(2, 2) leaves "ab".
void TrimBlanks(CString& text, bool left)
{
    const char* p = text.GetString();
    int end = text.GetLength();
    while (end > 0 && IsBlank(p[end - 1]))
        --end;
    int start = 0;
    if (left)
        while (start < end && IsBlank(p[start]))
            ++start;
    if (start != 0 || end != text.GetLength())
        text = text.Mid(start, end - start);
}

void ExchangeTrimmedText(CDataExchange* pDX, int nIDC, CString& value, int minLength, int maxLength, bool left)
{
    DDX_Text(pDX, nIDC, value);
    TrimBlanks(value, left);
    // The length is taken after trimming and both limits are allowed: "  ab " counts as 2
    // characters, so a minimum of 3 refuses it.
    if (pDX->m_bSaveAndValidate && (value.GetLength() < minLength || value.GetLength() > maxLength)) {
        vl::services::ErrorBox(nullptr, 0, kTextLengthMessage, minLength, maxLength);
        pDX->Fail();
    }
}

void SetControlText(CDataExchange* pDX, int nIDC, const CString& text)
{
    if (CWnd* ctl = pDX->m_pDlgWnd->GetDlgItem(nIDC))
        ctl->SetWindowText(text);
}

// A folder as the checks understand it: an existing directory that is not hidden.
bool IsUsableFolder(const CString& name)
{
    // An available drive root is accepted at once, without a look at its attributes.
    char letter = 0;
    if (IsDriveRoot(name, &letter) && IsDriveAvailable(letter))
        return true;
    const DWORD attributes = GetFileAttributes(name);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    // A directory with any of the three lower bits is refused too: attributes 0x10 pass, 0x12 do
    // not.
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & (0x02 | 0x04 | 0x08));
}

// Saving runs in a fixed order: trim, normalise, add an extension, make absolute, then the checks
// by flag. Later steps rely on the name the earlier ones produced, so the existence checks see the
// extension. The format attribute's 0 stands for arguments that arrive as a va_list.
VL_PRINTF_FORMAT(7, 0)
void ExchangePathName(CDataExchange* pDX, int nIDC, CString& value, int fileType, const char* searchList, DWORD flags,
                      const char* labelFormat, va_list args)
{
    CString label;
    if (labelFormat)
        label.FormatV(labelFormat, args);

    // Trimming works on a copy, so filling the control leaves the member alone, and a text refused
    // for its length never reaches it.
    CString typed = value;
    DDX_TrimmedText(pDX, nIDC, typed, 0, 0x7fff);
    if (!pDX->m_bSaveAndValidate)
        return;
    // The member is assigned before the checks below; a name they refuse has already replaced the
    // old value.
    value = NormalisePath(typed);

    // An empty name stays empty: an extension alone would make a hidden file's name.
    if ((flags & PATH_DEFAULT_EXTENSION) && fileType != 0 && !value.IsEmpty() &&
        !SplitFileExtension(value, nullptr, nullptr)) {
        // A group of kinds takes the extension its file dialog would add; a kind with no
        // extension at all adds nothing rather than a bare ".".
        const CString extension = FileTypeDefaultExtension(fileType);
        if (!extension.IsEmpty())
            value += "." + extension;
    }

    // A label format that produces an empty text gets the default word too, just like a null
    // format.
    if (label.IsEmpty())
        label = (flags & PATH_FOLDER) ? "folder" : "file";

    // An optional empty name is accepted here even when PATH_MUST_EXIST is set.
    if (value.IsEmpty()) {
        if (flags & PATH_REQUIRED) {
            vl::services::ErrorBoxCaption(nullptr, nullptr, "%s must be given", label.GetString());
            pDX->Fail();
        }
        return; // nothing else can be checked about no name
    }

    // With a search list the name stays relative, because it is looked up in the listed folders
    // further down.
    if (IsRelativePath(value) && (!searchList || !*searchList)) {
        char folder[MAX_PATH + 1] = {};
        if (GetCurrentDirectory(MAX_PATH, folder) > 0) {
            value = JoinPath(folder, value);
            SetControlText(pDX, nIDC, value);
        }
    }

    CString quoted = label + " '" + value + "'";
    // Only the existence and file checks use the resolved name; the member keeps the name as it
    // was entered.
    const CString resolved = ResolvePathInSearchList(value, searchList);
    const DWORD attributes = GetFileAttributes(resolved);
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;

    // Answering No refuses the name without a further message, since the user has just made that
    // choice.
    if ((flags & PATH_CONFIRM_OVERWRITE) && exists &&
        !vl::services::AskYesNoDefaultNoCaption(nullptr, nullptr,
                                                "%s already exists.\n\nAre you sure you want to overwrite it?",
                                                quoted.GetString()))
        pDX->Fail();
    if ((flags & PATH_WARN_MISSING) && !exists &&
        !vl::services::AskYesNoDefaultNoCaption(nullptr, nullptr, "%s does not exist.\n\nDo you wish to continue?",
                                                quoted.GetString()))
        pDX->Fail();
    // The two bits ask for the same check, and either one is enough.
    if ((flags & (PATH_MUST_EXIST | PATH_MUST_EXIST_TOO)) && !exists) {
        vl::services::ErrorBoxCaption(nullptr, nullptr, "%s does not exist", quoted.GetString());
        pDX->Fail();
    }
    if ((flags & PATH_MUST_NOT_EXIST) && exists) {
        vl::services::ErrorBoxCaption(nullptr, nullptr, "%s already exists", quoted.GetString());
        pDX->Fail();
    }
    // A missing folder is refused here even without PATH_MUST_EXIST, since IsUsableFolder fails
    // when the attributes cannot be read.
    if ((flags & PATH_FOLDER) && !IsUsableFolder(value)) {
        vl::services::ErrorBoxCaption(nullptr, nullptr, "%s is not a folder", quoted.GetString());
        pDX->Fail();
    }
    // The mask 0x1e is the directory bit 0x10 plus the three bits IsUsableFolder refuses. `exists`
    // must be tested as well: the attributes of a missing name have every bit set and would match
    // the mask.
    if ((flags & PATH_PLAIN_FILE) && exists && (attributes & 0x1e)) {
        vl::services::ErrorBoxCaption(nullptr, nullptr, "%s is not a file.", quoted.GetString());
        pDX->Fail();
    }
    // A pipe, a device or a socket has none of those attributes, yet a reader would wait on
    // it or never come to its end: a file to be read is refused when it is chosen, not at its
    // use, in the words every reader refuses it with. (A name to be written is left to its
    // writer's own checks.)
    if ((flags & PATH_PLAIN_FILE) && !(flags & PATH_CONFIRM_OVERWRITE) && exists &&
        VlGetSpecialFileKind(resolved) != VlNotSpecial) {
        // The text goes through "%s" so that a percent sign in it is not taken for a format.
        vl::services::ErrorBoxCaption(nullptr, nullptr, "%s", FileReadErrorText(resolved, 0).GetString());
        pDX->Fail();
    }
}

enum class ControlAction { enable, disable, hide };

// Reads ids as int until the closing 0; without that 0 the walk would run past the arguments. A
// null dialog changes nothing. The caller starts and ends the va_list.
void ApplyToControls(CWnd* pDialog, ControlAction action, va_list ids)
{
    for (int id = va_arg(ids, int); id != 0; id = va_arg(ids, int)) {
        CWnd* ctl = pDialog ? pDialog->GetDlgItem(id) : nullptr;
        if (!ctl)
            continue;
        if (action == ControlAction::hide)
            ctl->ShowWindow(SW_HIDE);
        else
            ctl->EnableWindow(action == ControlAction::enable);
    }
}

} // namespace

void DDX_TrimmedText(CDataExchange* pDX, int nIDC, CString& value, int minLength, int maxLength)
{
    ExchangeTrimmedText(pDX, nIDC, value, minLength, maxLength, true);
}

void DDX_RightTrimmedText(CDataExchange* pDX, int nIDC, CString& value, int minLength, int maxLength)
{
    ExchangeTrimmedText(pDX, nIDC, value, minLength, maxLength, false);
}

void DDX_FlagCheck(CDataExchange* pDX, int nIDC, DWORD& flags, DWORD mask)
{
    // A partly set mask is completed by a plain save: flags 0x02 with mask 0x06 show a checked
    // box, and saving it stores 0x06.
    int checked = (flags & mask) ? 1 : 0;
    DDX_Check(pDX, nIDC, checked);
    if (pDX->m_bSaveAndValidate) {
        if (checked)
            flags |= mask;
        else
            flags &= ~mask;
    }
}

void DDX_FlagCheck16(CDataExchange* pDX, int nIDC, WORD& flags, DWORD mask)
{
    // A WORD cannot be bound to the DWORD reference, so the exchange runs on a widened copy that
    // is cut back afterwards.
    DWORD wide = flags;
    DDX_FlagCheck(pDX, nIDC, wide, mask & 0xFFFFu);
    flags = static_cast<WORD>(wide & 0xFFFFu);
}

// Filling the control flips a copy, so the member is unchanged. Saving stores the box as it stands
// and then flips the mask bits: flags 0x05 with mask 0x04 and a checked box stay 0x05, and the
// flip gives 0x01. The flip has to follow the store.
void DDX_InverseFlagCheck(CDataExchange* pDX, int nIDC, DWORD& flags, DWORD mask)
{
    if (!pDX->m_bSaveAndValidate) {
        DWORD inverted = flags ^ mask;
        DDX_FlagCheck(pDX, nIDC, inverted, mask);
        return;
    }
    DDX_FlagCheck(pDX, nIDC, flags, mask);
    flags ^= mask;
}

void DDX_InverseCheck(CDataExchange* pDX, int nIDC, int& value)
{
    int checked = value == 0 ? 1 : 0;
    DDX_Check(pDX, nIDC, checked);
    if (pDX->m_bSaveAndValidate)
        value = checked == 0 ? 1 : 0;
}

void DDX_BoolRadioPair(CDataExchange* pDX, int nIDC, int& value)
{
    // Button 0 means true. When saving, any other result, including no button chosen, stores 0.
    int button = value != 0 ? 0 : 1;
    DDX_Radio(pDX, nIDC, button);
    if (pDX->m_bSaveAndValidate)
        value = button == 0 ? 1 : 0;
}

void DDX_FlagRadio(CDataExchange* pDX, int nIDC, DWORD& flags, DWORD mask)
{
    // Finds the lowest bit of the mask; a zero mask stops at once, and the limit of 31 keeps the
    // shift valid. Mask 0x30 gives shift 4, so flags 0x25 select button 2.
    int shift = 0;
    while (shift < 31 && mask && !((mask >> shift) & 1u))
        ++shift;
    int button = static_cast<int>((flags & mask) >> shift);
    DDX_Radio(pDX, nIDC, button);
    // The last mask drops bits of a button number too large for the field, so they cannot reach
    // neighbouring bits. With mask 0x30, button 1 turns 0x25 into 0x15.
    if (pDX->m_bSaveAndValidate && button >= 0)
        flags = (flags & ~mask) | ((static_cast<DWORD>(button) << shift) & mask);
}

void DDX_TextLines(CDataExchange* pDX, int nIDC, CStringArray& lines)
{
    CString text;
    if (!pDX->m_bSaveAndValidate)
        JoinLinesCrLf(text, lines);
    DDX_Text(pDX, nIDC, text);
    if (pDX->m_bSaveAndValidate) {
        // The old lines go only after the text has been read, so an exchange that ends early keeps
        // them.
        lines.RemoveAll();
        SplitLinesCrLf(lines, text);
    }
}

void DDX_PathName(CDataExchange* pDX, int nIDC, CString& value, int fileType, const char* searchList, DWORD flags,
                  const char* labelFormat, ...)
{
    va_list args;
    va_start(args, labelFormat);
    // The exchange can end in Fail's exception: va_end must still run.
    try {
        ExchangePathName(pDX, nIDC, value, fileType, searchList, flags, labelFormat, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

// File type 0 is passed on, so PATH_DEFAULT_EXTENSION has no effect here.
void DDX_PathNameInSearchList(CDataExchange* pDX, int nIDC, CString& value, DWORD flags, const char* labelFormat,
                              ...)
{
    // The local string must outlive the exchange, which receives only a pointer to its characters.
    const CString folders = vl::services::GetPictureSearchFolders();
    va_list args;
    va_start(args, labelFormat);
    try {
        ExchangePathName(pDX, nIDC, value, 0, folders, flags, labelFormat, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

void EnableDialogControls(CWnd* pDialog, BOOL enable, ...)
{
    va_list ids;
    va_start(ids, enable);
    ApplyToControls(pDialog, enable ? ControlAction::enable : ControlAction::disable, ids);
    va_end(ids);
}

void HideDialogControls(CWnd* pDialog, ...)
{
    va_list ids;
    va_start(ids, pDialog);
    ApplyToControls(pDialog, ControlAction::hide, ids);
    va_end(ids);
}

// Walks the sibling windows from the first control up to the next one with WS_GROUP, or to the
// last sibling. Other kinds of control in between are passed over without ending the walk.
void EnableRadioGroup(CWnd* pDialog, int firstId, BOOL enable)
{
    CWnd* ctl = pDialog ? pDialog->GetDlgItem(firstId) : nullptr;
    while (ctl) {
        if (ctl->SendMessage(WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
            ctl->EnableWindow(enable);
        // The style is tested only after stepping on, because the first button normally carries
        // WS_GROUP itself and would end the loop at once.
        ctl = ctl->GetNextWindow(GW_HWNDNEXT);
        if (ctl && (ctl->GetStyle() & WS_GROUP))
            break;
    }
}
