#include "platform/base/exceptions.h"
#include "platform/base/exception_reports.h"

#include "platform/dialogs/msgbox.h"
#include "platform/files/output_path.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <vector>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CException)
IMPLEMENT_DYNAMIC(CUserException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)

namespace {

// Copies text into the caller's buffer, cut to fit and always terminated.
void CopyMessage(char* buf, UINT max, const std::string& text)
{
    if (!buf || max == 0)
        return;
    std::size_t n = text.size() < max - 1 ? text.size() : max - 1;
    std::memcpy(buf, text.data(), n);
    buf[n] = '\0';
}

std::string Fill(const char* pattern, const CString& name, const char* unnamed)
{
    std::string shown = name.IsEmpty() ? std::string(unnamed) : name.StdString();
    std::string out;
    for (const char* p = pattern; *p; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            out += shown;
            ++p;
        } else {
            out += *p;
        }
    }
    // Only the stand-in for a missing name may be capitalised, never a real file name.
    if (name.IsEmpty() && !out.empty() && out[0] >= 'a' && out[0] <= 'z')
        out[0] = static_cast<char>(out[0] - 'a' + 'A');
    return out;
}

} // namespace

BOOL CException::GetErrorMessage(char* buf, UINT max, UINT* helpId) const
{
    if (helpId)
        *helpId = 0;
    CopyMessage(buf, max, "An unexpected error occurred.");
    return FALSE;
}

CString CException::GetMessageText() const
{
    char buf[2048];
    buf[0] = '\0';
    GetErrorMessage(buf, sizeof buf);
    return CString(buf);
}

int CException::ReportError(UINT type, UINT messageId)
{
    char buf[2048];
    buf[0] = '\0';
    CString text;
    if (GetErrorMessage(buf, sizeof buf)) {
        text = buf;
    } else if (messageId != 0 && text.LoadString(messageId)) {
        // the caller's own text
    } else {
        text = buf;
    }
    return AfxMessageBox(text.GetString(), type);
}

BOOL CMemoryException::GetErrorMessage(char* buf, UINT max, UINT* helpId) const
{
    if (helpId)
        *helpId = 0;
    CopyMessage(buf, max, "Out of memory.");
    return TRUE;
}

BOOL CNotSupportedException::GetErrorMessage(char* buf, UINT max, UINT* helpId) const
{
    if (helpId)
        *helpId = 0;
    CopyMessage(buf, max, "The operation is not supported.");
    return TRUE;
}

BOOL CInvalidArgException::GetErrorMessage(char* buf, UINT max, UINT* helpId) const
{
    if (helpId)
        *helpId = 0;
    CopyMessage(buf, max, "An invalid argument was given.");
    return TRUE;
}

BOOL CUserException::GetErrorMessage(char* buf, UINT max, UINT* helpId) const
{
    if (helpId)
        *helpId = 0;
    CopyMessage(buf, max, "");
    return FALSE;
}

int CUserException::ReportError(UINT, UINT)
{
    return 0;
}

namespace {
// The user's last key press or click and the window it went to.
unsigned long g_inputSerial = 0;
HWND g_inputWindow = nullptr;

struct FaultSource {
    VlFaultSourceKind kind = VlFaultSourceKind::Other;
    HWND window = nullptr;
    UINT_PTR id = 0;
    bool operator==(const FaultSource&) const = default;
};
FaultSource g_nextSource;

// A fault told from one source: whether its box is up, the input as it stood when its box
// closed, and the window the input before it went to.
struct ToldFault {
    std::string key;
    FaultSource source;
    int showing = 0;
    unsigned long closedAt = 0;
    HWND inputWindow = nullptr;
};
// Newest first.
std::vector<ToldFault> g_told;
constexpr std::size_t kToldFaultsKept = 32;

// The class and message of the exception being handled.
std::string FaultKey()
{
    try {
        throw;
    } catch (CException& e) {
        const CRuntimeClass* type = e.GetRuntimeClass();
        return std::string(type && type->m_lpszClassName ? type->m_lpszClassName : "") + "\n" +
            e.GetMessageText().GetString();
    } catch (const std::bad_alloc&) {
        return "bad_alloc";
    } catch (const std::exception& e) {
        return std::string("std\n") + (e.what() ? e.what() : "");
    } catch (...) {
        return "unknown";
    }
}

// Whether the fault met again from this source is kept quiet.
bool KeptQuiet(const std::string& key, const FaultSource& source)
{
    bool newest = true; // the entry is the fault's latest report
    for (const ToldFault& told : g_told) {
        if (told.key != key)
            continue;
        if (told.showing > 0)
            return true;
        // Not asked again since it was told: no key press or click since its box closed, or
        // only typing or clicking on in the window where its latest report came up.
        const bool inputSince = g_inputSerial != told.closedAt;
        const bool goingOn = newest && g_inputWindow && g_inputWindow == told.inputWindow;
        const bool unasked = !inputSince || goingOn;
        switch (source.kind) {
        case VlFaultSourceKind::Upkeep:
            // Painting and idle work tell a fault once, and meet again what the user has
            // just been told from wherever it was.
            if (unasked || told.source == source)
                return true;
            break;
        case VlFaultSourceKind::Timer:
            // Each timer tells a fault once.
            if (told.source == source)
                return true;
            break;
        default:
            if (told.source == source && unasked)
                return true;
            break;
        }
        newest = false;
    }
    return false;
}

// Notes the fault as told from the source, newest first; gives its entry's place.
ToldFault& NoteTold(std::string key, const FaultSource& source)
{
    for (auto it = g_told.begin(); it != g_told.end(); ++it)
        if (it->key == key && it->source == source) {
            g_told.erase(it);
            break;
        }
    if (g_told.size() >= kToldFaultsKept)
        g_told.pop_back();
    ToldFault told;
    told.key = std::move(key);
    told.source = source;
    told.inputWindow = g_inputWindow;
    g_told.insert(g_told.begin(), std::move(told));
    return g_told.front();
}
} // namespace

void VlNoteFaultSource(VlFaultSourceKind kind, HWND window, UINT_PTR id) noexcept
{
    g_nextSource = FaultSource{kind, window, id};
}

void VlNoteUserInputForReports(HWND window) noexcept
{
    ++g_inputSerial;
    g_inputWindow = window;
}

void VlForgetToldFaults() noexcept
{
    g_told.clear();
    g_nextSource = FaultSource{};
}

void VlReportCaughtException() noexcept
{
    constexpr UINT kStyle = MB_OK | MB_ICONEXCLAMATION;
    const FaultSource source = g_nextSource;
    g_nextSource = FaultSource{};
    try {
        std::string key = FaultKey();
        if (KeptQuiet(key, source))
            return;
        // Found again by key and source: the list may change while the box is up.
        const std::string shownKey = key;
        NoteTold(std::move(key), source).showing = 1;
        struct Showing {
            const std::string& key;
            const FaultSource& source;
            ~Showing()
            {
                for (ToldFault& told : g_told)
                    if (told.key == key && told.source == source) {
                        told.showing = 0;
                        told.closedAt = g_inputSerial;
                        break;
                    }
            }
        } showing{shownKey, source};
        try {
            throw;
        } catch (CException& e) {
            e.ReportError(kStyle);
        } catch (const std::bad_alloc&) {
            CMemoryException().ReportError(kStyle);
        } catch (const std::exception& e) {
            const char* what = e.what();
            if (what && *what)
                AfxMessageBox(what, kStyle);
            else
                CException().ReportError(kStyle);
        } catch (...) {
            CException().ReportError(kStyle);
        }
    } catch (...) {
        // The report itself failed (no memory for the box, say): the error log is all
        // that is left, and the program still goes on.
        std::fputs("Vellory: an error could not be reported\n", stderr);
    }
}

CFileException::CFileException(int cause, LONG osError, const char* fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(fileName ? fileName : "")
{
}

BOOL CFileException::GetErrorMessage(char* buf, UINT max, UINT* helpId) const
{
    if (helpId)
        *helpId = 0;
    const char* pattern;
    switch (m_cause) {
    case none:
        pattern = "No error occurred with %s.";
        break;
    case fileNotFound:
        pattern = "%s was not found.";
        break;
    case badPath:
        pattern = "All or part of the path %s is not valid.";
        break;
    case tooManyOpenFiles:
        pattern = "%s could not be opened because too many files are open.";
        break;
    case accessDenied:
        pattern = "Access to %s was denied.";
        break;
    case invalidFile:
        pattern = "An invalid file handle was used with %s.";
        break;
    case removeCurrentDir:
        pattern = "%s could not be removed because it is the current folder.";
        break;
    case directoryFull:
        pattern = "There is no room for more entries in the folder of %s.";
        break;
    case badSeek:
        pattern = "An error occurred while setting the position in %s.";
        break;
    case hardIO:
        pattern = "A hardware error occurred while accessing %s.";
        break;
    case sharingViolation:
        pattern = "A sharing violation occurred while accessing %s.";
        break;
    case lockViolation:
        pattern = "A locking violation occurred while accessing %s.";
        break;
    case diskFull:
        pattern = "The disk is full; %s could not be written completely.";
        break;
    case endOfFile:
        pattern = "An attempt was made to read past the end of %s.";
        break;
    default:
        pattern = "An unexpected error occurred while accessing %s.";
        break;
    }
    // A folder where a file was wanted is no matter of permission: the user is told what the
    // name is, whichever way the file was to be used.
    if (m_lOsError == EISDIR) {
        CopyMessage(buf, max, Fill("%s is a folder, not a file.", m_strFileName, "The name given"));
        return TRUE;
    }
    // An open refuses a pipe, a device or a socket with ENODEV before it touches it: the
    // user is told what the name is, as every reader of a chosen file tells it.
    if (m_lOsError == ENODEV) {
        const CString reason = VlNotOrdinaryFileReason(m_strFileName);
        if (!reason.IsEmpty()) {
            CopyMessage(buf, max, reason.GetString());
            return TRUE;
        }
    }
    CopyMessage(buf, max, Fill(pattern, m_strFileName, "an unnamed file"));
    return TRUE;
}

int CFileException::OsErrorToException(LONG e)
{
    switch (e) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
    case ENOTEMPTY:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull;
    case EIO:
        return hardIO;
    case ESPIPE:
    case EOVERFLOW:
        return badSeek;
    case ETXTBSY:
    case EBUSY:
        return sharingViolation;
    case EDEADLK:
    case ENOLCK:
    case EAGAIN:
        return lockViolation;
    default:
        return genericException;
    }
}

void CFileException::ThrowOsError(LONG errnoValue, const char* fileName)
{
    throw CFileException(OsErrorToException(errnoValue), errnoValue, fileName);
}

CArchiveException::CArchiveException(int cause, const char* fileName)
    : m_cause(cause), m_strFileName(fileName ? fileName : "")
{
}

BOOL CArchiveException::GetErrorMessage(char* buf, UINT max, UINT* helpId) const
{
    if (helpId)
        *helpId = 0;
    const char* pattern;
    switch (m_cause) {
    case none:
        pattern = "No error occurred while reading or writing %s.";
        break;
    case readOnly:
        pattern = "An attempt was made to write to %s while it was being read.";
        break;
    case endOfFile:
        pattern = "Unexpected end of file while reading %s. The file may be damaged.";
        break;
    case writeOnly:
        pattern = "An attempt was made to read from %s while it was being written.";
        break;
    case badIndex:
        pattern = "%s holds an object reference that is not valid. The file may be damaged.";
        break;
    case badClass:
        pattern = "%s holds an object of an unknown or unexpected type.";
        break;
    case badSchema:
        pattern = "%s holds an object written by a newer version of the program.";
        break;
    default:
        pattern = "An unexpected error occurred while reading or writing %s.";
        break;
    }
    CopyMessage(buf, max, Fill(pattern, m_strFileName, "the file"));
    return TRUE;
}

void AfxThrowMemoryException()
{
    throw CMemoryException();
}
void AfxThrowFileException(int cause, LONG osError, const char* fileName)
{
    throw CFileException(cause, osError, fileName);
}
void AfxThrowArchiveException(int cause, const char* fileName)
{
    throw CArchiveException(cause, fileName);
}
void AfxThrowUserException()
{
    throw CUserException();
}
void AfxThrowNotSupportedException()
{
    throw CNotSupportedException();
}
void AfxThrowInvalidArgException()
{
    throw CInvalidArgException();
}
