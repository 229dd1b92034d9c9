#include "core/storage/database_exception.h"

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

void ThrowDatabaseException(int code, int subcode)
{
    throw CDatabaseException(code, subcode);
}
