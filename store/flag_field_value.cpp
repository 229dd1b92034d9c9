/*
 * Holds a yes/no field's value and turns it into text for display, keys, XML and import. Render
 * and GetText give empty text for a value that is not set; otherwise they lead to GetOutputText,
 * which prefers the words the register's field table has for the field. Import goes the other way:
 * ReadFlagImportText classifies the text, and the result becomes at most one new value.
 */
#include "store/flag_field_value.h"

#include "core/text/value_text.h"
#include "platform/collections/containers.h"
#include "store/field_table.h"
#include "store/flag_field_rules.h"
#include "store/record_register.h"

void CFlagFieldValue::CopyValue(const CFieldValue& other)
{
    // A value of another kind leaves this one unchanged, and the cast below relies on this test.
    // The field id is not copied.
    if (other.GetKind() != GetKind())
        return;
    const auto& o = static_cast<const CFlagFieldValue&>(other);
    m_bNotSet = o.m_bNotSet;
    m_nFlag = o.m_nFlag;
}

BOOL CFlagFieldValue::IsEqualValue(const CFieldValue& other) const
{
    const auto& o = static_cast<const CFlagFieldValue&>(other);
    return m_nFlag == o.m_nFlag;
}

CString CFlagFieldValue::Render(CRecordRegister* reg, LONG, const CStringArray& options, int) const
{
    if (!IsSet())
        return CString();
    // A reference such as <Neutered,entire,neutered> prints its own text for each value.
    const int word = GetValueWord() ? 1 : 0;
    // Options are indexed 0 for no and 1 for yes. With a single option, no prints it and yes falls
    // through to the field's own words.
    if (word < options.GetSize())
        return options[word];
    return GetOutputText(reg);
}

namespace {

const CStringArray* FlagWords(const CRecordRegister* reg, int fieldId)
{
    return (reg && reg->m_pFieldTable) ? reg->m_pFieldTable->GetFlagWords(fieldId) : nullptr;
}

const CStringArray* ImportWords(const CRecordRegister* reg, int fieldId)
{
    return (reg && reg->m_pFieldTable) ? reg->m_pFieldTable->GetImportWords(fieldId) : nullptr;
}

} // namespace

CString CFlagFieldValue::GetText(CRecordRegister* reg) const
{
    return IsSet() ? GetOutputText(reg) : CString();
}

CString CFlagFieldValue::GetOutputText(CRecordRegister* reg) const
{
    const int word = m_nFlag ? 1 : 0;
    const CStringArray* words = FlagWords(reg, m_nFieldId);
    // The list may be missing or short: with one word in it, 0 prints that word and 1 prints Yes.
    if (!words || words->GetSize() <= word)
        return word ? "Yes" : "No";
    return FlagWordAt(words, word);
}

CString CFlagFieldValue::GetKeyText() const
{
    return TriStateLetter(m_nFlag ? 1 : 0);
}

CString CFlagFieldValue::GetXmlTypeName(CString&) const
{
    return "bool";
}

CString CFlagFieldValue::GetXmlValue(CRecord*, CString&) const
{
    return m_nFlag ? "1" : "0";
}

CString CFlagFieldValue::GetDefaultImportSettings(CRecordRegister* reg) const
{
    return DefaultFlagImportSettings(ImportWords(reg, m_nFieldId));
}

CString CFlagFieldValue::DescribeImportSettings(const char* settings, CRecordRegister* reg) const
{
    return DescribeFlagImportSettings(settings ? settings : "", FlagWords(reg, m_nFieldId),
                                      ImportWords(reg, m_nFieldId));
}

int CFlagFieldValue::Import(CRecordRegister*, const char* text, const char* settings, CFieldObjectArray& values) const
{
    // Emptied first, so that unrecognised text returns 0 with no earlier values left in the array.
    values.DeleteAll();
    const FlagImportResult result = ReadFlagImportText(text ? text : "", settings ? settings : "");
    if (result == FLAG_IMPORT_UNRECOGNISED)
        return 0;
    auto* value = new CFlagFieldValue(m_nFieldId);
    // Any other recognised result still adds a value, but one on which SetFlag has not been
    // called.
    if (result == FLAG_IMPORT_NO || result == FLAG_IMPORT_YES)
        value->SetFlag(result == FLAG_IMPORT_YES ? 1 : 0);
    values.Add(value);
    return int(values.GetSize());
}
