// How the run turns the text of one import field into values of the current import record:
// the field's converter decodes it; a text that cannot be decoded is imported as not set,
// after asking the user in manual mode, and listed in the run's end report when nobody was
// asked.
#include "exchange/import/import_dlg.h"

#include "controls/option_select_dlg.h"
#include "core/text/string_helpers.h"
#include "database/document/database_doc.h"
#include "exchange/import/fields/import_field.h"
#include "exchange/import/fields/import_values.h"
#include "exchange/import/importing_dlg.h"
#include "store/fields/field_value.h"
#include "store/registers/record_register.h"

#include <optional>

namespace {

// The choice offered when a text does not decode.
constexpr unsigned IDD_IMPORT_FIELD_ERROR = 669;

enum DecodeErrorChoice { CancelImport = 0, ExamineRecord = 1, IgnoreOnce = 2, IgnoreAlways = 3 };

// The most of a text that cannot be decoded that its message quotes.
constexpr int kQuotedTextLength = 200;

} // namespace

CRecordRegister* CImportDlg::DecodingRegisterOf(const CImportField& field)
{
    if (!field.m_nLinkField)
        return m_pRegister;
    for (const DecodingRegister& known : m_decodingRegisters)
        if (known.from == m_pRegister && known.linkFieldId == field.m_nTarget)
            return known.linked;
    CRecordRegister* linked = GetImportLinkedRegister(m_pRegister, field.m_nTarget);
    m_decodingRegisters.push_back({m_pRegister, field.m_nTarget, linked});
    return linked;
}

BOOL CImportDlg::DecodeImportField(CImportField& field, const char* text, int* failed)
{
    if (field.m_nTarget == kIgnoreFieldId)
        return TRUE;
    CRecordRegister* decoding = DecodingRegisterOf(field);
    const int linkField = field.m_nLinkField ? field.m_nTarget : 0;
    if (!field.m_pConverter || !decoding)
        return TRUE;
    // An array of its own only for a decoding started while the kept one is in use.
    std::optional<CFieldObjectArray> ownValues;
    const bool reuse = !m_bDecodedValuesInUse;
    CFieldObjectArray& values = reuse ? m_decodedValues : ownValues.emplace();
    if (field.m_pConverter->Import(decoding, text ? text : "", field.m_strSettings, values) > 0) {
        // The engine takes each value over; each slot is emptied first, so that nothing is
        // left there to delete twice.
        m_bDecodedValuesInUse = true;
        for (int i = 0; i < values.GetSize(); ++i) {
            CFieldValue* value = values.GetValue(i);
            values.SetAt(i, nullptr);
            AddImportValue(m_pRegister, value, linkField);
        }
        values.DeleteAllKeepingRoom();
        m_bDecodedValuesInUse = !reuse;
        return TRUE;
    }
    values.DeleteAllKeepingRoom();
    BOOL reported = FALSE;
    CString name = m_pRegister ? m_pRegister->GetFieldName(field.m_nTarget) : CString();
    if (field.m_nLinkField)
        AppendWithComma(name, decoding->GetFieldName(field.m_nLinkField));
    if (m_bAutomatic || m_bIgnoreDecodeErrors) {
        // Nobody is asked: the value is not dropped without a word, but told at the end.
        ReportUnreadField(name, text ? text : "");
    } else {
        COptionSelectDlg dialog(IDD_IMPORT_FIELD_ERROR, this);
        // The text is quoted only as far as anybody reads it in a message: a text of
        // megabytes would hold up the message that shows it.
        CString quoted = text ? text : "";
        if (quoted.GetLength() > kQuotedTextLength)
            quoted = quoted.Left(kQuotedTextLength) + "...";
        dialog.m_strPrompt.Format(
            "Unable to decode %s field from '%s'.\n\nNOTE: if this is a failure to decode a date field, you "
            "probably need to adjust the date import format. Select 'Cancel the import entirely', then adjust "
            "the import date format.",
            name.GetString(), quoted.GetString());
        dialog.m_nSelected = ExamineRecord;
        // Setting the error aside is for "Add All" only.
        if (!m_pImporting || !m_pImporting->m_bRunning)
            dialog.m_nDisabled = (1u << IgnoreOnce) | (1u << IgnoreAlways);
        reported = TRUE;
        if (dialog.DoModal() == IDOK) {
            switch (dialog.m_nSelected) {
            case CancelImport:
                *failed = 1;
                return FALSE;
            case IgnoreOnce:
                reported = FALSE;
                break;
            case IgnoreAlways:
                m_bIgnoreDecodeErrors = 1;
                reported = FALSE;
                break;
            default:
                break;
            }
        }
    }
    CFieldValue* notSet = field.m_pConverter->Clone();
    notSet->m_bNotSet = 1;
    notSet->m_nFieldId = field.m_nLinkField ? field.m_nLinkField : field.m_nTarget;
    AddImportValue(m_pRegister, notSet, linkField);
    if (reported) {
        // The user looks at the record in the Importing window and decides.
        if (m_pImporting)
            m_pImporting->m_bRunning = 0;
        m_bAutomatic = 0;
    }
    return TRUE;
}
