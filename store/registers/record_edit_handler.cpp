/*
 * Writes and checks the plain handler's saved form, and puts the yes/no questions that may follow
 * a change to a record. The three Offer methods share one pattern: the record's flag field, read
 * through m_pRegister, decides between a plain question and a warning one that defaults to No.
 * They only return the answer; neither the follow-up entry nor the flag is written here, so that
 * is left to the caller.
 */
#include "store/registers/record_edit_handler.h"

#include "core/storage/archive_checksum.h"
#include "platform/base/exceptions.h"
#include "platform/files/archive.h"
#include "store/records/archive_frame.h"
#include "store/records/field_ref.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"
#include "ui/messages/progress_wnd.h"

IMPLEMENT_DYNAMIC(CRecordEditHandler, CObject)

namespace {

constexpr BYTE kEditHandlerMarker = 0xA4;
constexpr BYTE kEditHandlerVersion = 0;

} // namespace

void CRecordEditHandler::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Loading reads the same sequence back: frame byte, empty block, then the sum. A change to
        // one branch needs the same change in the other.
        WriteFrameByte(ar, kEditHandlerMarker, kEditHandlerVersion);
        BeginChecksumBlock(ar);
        ar << EndChecksumBlock(ar);
        return;
    }
    ReadFrameByte(ar, kEditHandlerMarker, kEditHandlerVersion, 8061, 8104);
    BeginChecksumBlock(ar);
    // The block is closed before the stored sum is read, so the sum itself stays outside the bytes
    // it covers, as it does when storing.
    const WORD sum = EndChecksumBlock(ar);
    WORD stored = 0;
    ar >> stored;
    if (stored != sum)
        AfxThrowArchiveException(CArchiveException::genericException);
}

BOOL CRecordEditHandler::RunCheck(CProgressWnd* progress, DWORD, CStringArray&)
{
    // Nothing is examined here, but the bar still moves by this register's share: at position 120
    // with 30 allocated records it goes to 150.
    if (progress && m_pRegister)
        progress->SetPos(progress->m_nPos + int(m_pRegister->m_allocated.GetCount()));
    return TRUE;
}

BOOL CRecordEditHandler::WasFollowUpMade(LONG n, int fieldId) const
{
    // A handler without a register has no flag to read, so the offers treat the follow-up as not
    // yet made.
    if (!m_pRegister)
        return FALSE;
    CFieldRef ref;
    m_pRegister->GetRecordField(ref, n, fieldId, VariantCurrent);
    // The fallback of 0 makes a flag that yields no integer count as "not made"; any nonzero value
    // counts as made.
    return ref.GetIntOr(0) != 0;
}

BOOL CRecordEditHandler::OfferAccountingRecord(BOOL isNew, LONG n, int fieldId, BOOL amountChanged,
                                               const CurrencyValue& amount, const char* text)
{
    // The top bit of packed is masked off, so 0x80000000 counts as empty just as 0 does.
    const bool empty = !amount.IsGiven() || (amount.packed & 0x7FFFFFFFu) == 0;
    const BOOL done = WasFollowUpMade(n, fieldId);
    // Null must not reach the %s of the messages, so it becomes an empty string.
    const char* thing = text ? text : "";
    BOOL result = FALSE;
    if (isNew && !empty)
        result = AskYesNo(nullptr, 0, "Do you want to add an accounting record for this %s?", thing);
    if (amountChanged) {
        // With the amount gone there is nothing to add, so the user is only informed and the
        // result stays FALSE. An empty amount with no earlier follow-up shows nothing.
        if (empty && done) {
            InfoBox(nullptr, 0,
                    "You have cleared the %s field, for which you added an accounting record in the past.\n\n"
                    "You may wish to manually remove that accounting record now.",
                    thing);
        } else if (!empty && done) {
            result = AskYesNoDefaultNo(
                nullptr, 0,
                "Do you want to add an accounting record for this %s?\n\nNote: you may not want to do this, as you "
                "appear to have already entered such an accounting record in the past. If, instead, you want to "
                "update that accounting record, you should click No here, and then go and manually update that "
                "record.",
                thing);
        } else if (!empty) {
            result = AskYesNo(nullptr, 0, "Do you want to add an accounting record for this %s?", thing);
        }
    }
    return result;
}

BOOL CRecordEditHandler::OfferDiaryEntry(BOOL isNew, LONG n, int fieldId, const char* thing, const char* entry)
{
    const char* what = entry ? entry : "";
    const char* forWhat = thing ? thing : "";
    // For a new record the test stops at isNew and the flag field is not read.
    if (isNew || !WasFollowUpMade(n, fieldId))
        return AskYesNo(nullptr, 0, "Do you want to add %s to the appointments/tasks diary for this %s?", what,
                        forWhat);
    return AskYesNoDefaultNo(
        nullptr, 0,
        "Do you want to add %s to the appointments/tasks diary for this %s?\n\nNote: you may not want to do this, "
        "as you appear to have already entered such an entry in the past. If, instead, you want to update that "
        "record in the appointments/tasks diary, you should click No here, and then go and manually update that "
        "record.",
        what, forWhat);
}

BOOL CRecordEditHandler::OfferFollowUpRecord(BOOL isNew, LONG n, int fieldId, const char* thing, const char* entry)
{
    const char* what = entry ? entry : "";
    const char* forWhat = thing ? thing : "";
    if (isNew || !WasFollowUpMade(n, fieldId))
        return AskYesNo(nullptr, 0, "Do you want to add %s for this %s?", what, forWhat);
    // Reached only for an existing record whose flag is set; defaulting to No keeps a hasty
    // confirmation from adding a second entry.
    return AskYesNoDefaultNo(
        nullptr, 0,
        "Do you want to add %s for this %s?\n\nNote: you may not want to do this, as you appear to have already "
        "entered such an entry in the past. If, instead, you want to update that record, you should click No "
        "here, and then go and manually update that record.",
        what, forWhat);
}
