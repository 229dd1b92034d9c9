#include "core/storage/database_exception.h"

#include "core/process/services.h"
#include "platform/dialogs/msgbox.h"

IMPLEMENT_DYNAMIC(CDatabaseException, CException)

CString CDatabaseException::GetMessageText(const char* path) const
{
    if (m_nCode == kDatabaseErrorSilent)
        return CString();
    CString text;
    if (!text.LoadString(UINT(m_nCode)))
        text.Format("Corrupt file (error %d)", m_nCode);
    text.Replace("%1", path ? path : "");
    if (m_nSubCode >= 0)
        text.AppendFormat(" (%d)", m_nSubCode);
    return text;
}

int CDatabaseException::ReportError(UINT type, UINT)
{
    const CString text = GetMessageText("");
    if (text.IsEmpty())
        return 0;
    return AfxMessageBox(text.GetString(), type);
}

void ThrowDatabaseException(int code, int subcode)
{
    throw CDatabaseException(code, subcode);
}

namespace {

CString PromptText(UINT promptId, const char* path)
{
    CString text;
    if (!text.LoadString(promptId))
        return text;
    text.Replace("%1", path);
    return text;
}

} // namespace

void ReportSaveLoadError(const char* path, CException* e, bool saving, UINT defaultPromptId)
{
    // A user exception means the user has been told already.
    if (!e || e->IsKindOf(RUNTIME_CLASS(CUserException)))
        return;
    if (!path)
        path = "";

    CString text;
    text.Format(saving ? "Error saving %s." : "Error loading %s.", path);
    text += ' ';

    UINT promptId = defaultPromptId;
    UINT helpContext = defaultPromptId;
    CString body;

    if (e->IsKindOf(RUNTIME_CLASS(CDatabaseException))) {
        body = static_cast<CDatabaseException*>(e)->GetMessageText(path);
        if (body.IsEmpty())
            return;
    } else if (e->IsKindOf(RUNTIME_CLASS(CArchiveException))) {
        switch (static_cast<CArchiveException*>(e)->m_cause) {
        case CArchiveException::endOfFile:
        case CArchiveException::badIndex:
        case CArchiveException::badClass:
        case CArchiveException::badSchema: promptId = AFX_IDP_FAILED_INVALID_FORMAT; break;
        default: break;
        }
    } else if (e->IsKindOf(RUNTIME_CLASS(CFileException))) {
        CFileException* fileError = static_cast<CFileException*>(e);
        if (fileError->m_strFileName.IsEmpty())
            fileError->m_strFileName = path;
        char message[256] = {};
        if (fileError->GetErrorMessage(message, sizeof message, &helpContext) && message[0]) {
            body = message;
        } else {
            switch (fileError->m_cause) {
            case CFileException::fileNotFound:
            case CFileException::badPath: promptId = AFX_IDP_FAILED_INVALID_PATH; break;
            case CFileException::accessDenied:
                promptId = saving ? AFX_IDP_FAILED_ACCESS_WRITE : AFX_IDP_FAILED_ACCESS_READ;
                break;
            case CFileException::diskFull: promptId = AFX_IDP_FAILED_DISK_FULL; break;
            default: break;
            }
        }
    }

    if (body.IsEmpty())
        body = PromptText(promptId, path);
    text += body;
    vl::services::ShowAppMessage(text, nullptr, MB_ICONEXCLAMATION, helpContext);
}
