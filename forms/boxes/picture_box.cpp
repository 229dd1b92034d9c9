#include "forms/boxes/picture_box.h"

#include "core/text/compact_list.h"
#include "core/text/value_text.h"
#include "values/terms_service.h"

namespace {

const char kRelationLetters[kRelationCodeCount + 1] = "iuagsczmoxnytb";

} // namespace

CString FormatRelationLetter(int code)
{
    if (code < 0 || code >= kRelationCodeCount)
        return CString();
    return CString(kRelationLetters[code], 1);
}

BOOL ParseRelationLetter(const char* text, int& code)
{
    if (!text || !text[0] || text[1])
        return FALSE;
    for (int i = 0; i < kRelationCodeCount; ++i)
        if (kRelationLetters[i] == text[0]) {
            code = i;
            return TRUE;
        }
    return FALSE;
}

CString RelationFieldPrefix(int code)
{
    return code >= 6 && code <= 13 ? CString("Father") : CString();
}

// ---- The source -----------------------------------------------------------------------

CString CPictureBoxSource::GetSettingsString() const
{
    CStringArray list;
    list.Add("c");
    list.Add(FormatRelationLetter(m_nRelation));
    list.Add(IntToText(m_nPictureNumber));
    list.Add(m_strLabel);
    return EncodeStringList(list);
}

BOOL CPictureBoxSource::SetFromSettingsString(const char* text)
{
    CStringArray list;
    if (!DecodeStringList(text ? text : "", list, 5) || list.GetSize() == 0)
        return FALSE;
    const CString& version = list[0];
    const INT_PTR count = list.GetSize();
    if (!((version == "a" && count == 2) || (version == "b" && count == 3) || (version == "c" && count == 4)))
        return FALSE;
    int relation = 0;
    if (!ParseRelationLetter(list[1], relation))
        return FALSE;
    int number = 1;
    if (count >= 3 && (!TextToInt32(list[2], &number) || number < 1 || number > kPictureFieldCount))
        return FALSE;
    // Nothing changes until the whole text has read.
    m_nRelation = relation;
    m_nPictureNumber = number;
    m_strLabel = count == 4 ? list[3] : CString();
    return TRUE;
}

void CPictureBoxSource::GetMarkup(CBoxTextAreas& definition, const char* fieldPrefix, BOOL forPaper) const
{
    definition.Reset();
    const CString prefix(fieldPrefix ? fieldPrefix : "");
    CString markup;
    if (!m_strLabel.IsEmpty()) {
        // Every reference of the label names the related record's field: the label belongs
        // to the same record as the picture. An escaped "\<" is a plain "<", not a
        // reference, and stays as it is; so does a global field ("<$PrintDate>"), which
        // belongs to no record.
        CString label;
        if (prefix.IsEmpty()) {
            label = m_strLabel;
        } else {
            const char* text = m_strLabel.GetString();
            for (int i = 0; text[i]; ++i) {
                label += text[i];
                if (text[i] == '<' && (i == 0 || text[i - 1] != '\\') && text[i + 1] != '$')
                    label += prefix;
            }
        }
        markup = "{f" + CString(kPictureLabelStyleName) + "}" + label + "\r\n";
    }
    const CString field = MakeFieldPlaceholder(prefix + "PictureFileName" + IntToText(m_nPictureNumber));
    // The message for a record without that picture (a guide on screen; paper shows
    // nothing), else the picture code with the file name in place of "%"; the name is
    // protected so that its commas and underscores arrive whole.
    const CString missing = forPaper ? CString() : ExpandedTerms("*** Picture Not Given For This ~Animal~ ***");
    markup += "[e" + missing + ",{p%},[u[m" + field + "]]]";
    definition.SetAreaText(0, markup);
}

// ---- The box --------------------------------------------------------------------------

void CPictureBox::SetDefaults()
{
    m_source = CPictureBoxSource();
    m_props.m_strName = kPictureBoxName;
    m_strFieldPrefix.Empty();
}

CConfigItemBase* CPictureBox::Clone() const
{
    auto* copy = new CPictureBox;
    copy->CopyLayoutResults(*this);
    copy->m_destRect = m_destRect;
    copy->m_slots.CopyFrom(m_slots);
    copy->m_source.m_nRelation = 0;
    copy->m_source.m_nPictureNumber = m_source.m_nPictureNumber;
    copy->m_source.m_strLabel = m_source.m_strLabel;
    copy->m_strFieldPrefix = m_strFieldPrefix;
    return copy;
}

BOOL CPictureBox::IsEqual(const CConfigItemBase* other) const
{
    auto* box = dynamic_cast<const CPictureBox*>(other);
    return box && IsEqualBase(*box) && m_source.m_nPictureNumber == box->m_source.m_nPictureNumber &&
        m_source.m_strLabel == box->m_source.m_strLabel && m_strFieldPrefix == box->m_strFieldPrefix;
}

void CPictureBox::Reset()
{
    CTextAreaBox::Reset();
    SetDefaults();
}

CString CPictureBox::GetSettingsString() const
{
    CStringArray list;
    list.Add("b");
    list.Add(CFormBox::GetSettingsString());
    list.Add(m_source.GetSettingsString());
    list.Add(m_strFieldPrefix);
    return EncodeStringList(list);
}

BOOL CPictureBox::SetFromSettingsString(const char* text)
{
    CStringArray list;
    if (!DecodeStringList(text ? text : "", list, 5) || list.GetSize() == 0)
        return FALSE;
    const INT_PTR count = list.GetSize();
    if (!((list[0] == "a" && count == 3) || (list[0] == "b" && count == 4)))
        return FALSE;
    // Read into a copy: a box whose source does not read keeps everything it had.
    CPictureBoxSource source;
    if (!source.SetFromSettingsString(list[2]))
        return FALSE;
    CBoxCommonProperties before;
    before.Copy(m_props);
    if (!CFormBox::SetFromSettingsString(list[1])) {
        m_props.Copy(before);
        return FALSE;
    }
    m_source = source;
    m_strFieldPrefix = count == 4 ? list[3] : CString();
    // Older settings named the related record by a code; the prefix says the same now.
    if (m_source.m_nRelation != 0) {
        m_strFieldPrefix = RelationFieldPrefix(m_source.m_nRelation);
        m_source.m_nRelation = 0;
    }
    return TRUE;
}

BOOL CPictureBox::MeasureContent(CSize& size, CRecordRegister* reg, CDocumentForm*, CDC* dc, CSize limit,
                                 int spaceLeftOnPage, int largestUsableHeight)
{
    CBoxTextAreas definition;
    m_source.GetMarkup(definition, m_strFieldPrefix, m_bForPaper);
    size = MeasureTexts(reg, dc, limit.cx, limit.cy, spaceLeftOnPage, largestUsableHeight, definition, 0, FALSE);
    return TRUE;
}

void CPictureBox::PrepareContent(CRecordRegister* reg, DWORD record)
{
    CBoxTextAreas definition;
    m_source.GetMarkup(definition, m_strFieldPrefix, m_bForPaper);
    PrepareTexts(reg, record, definition);
}

void RegisterPictureBoxKind()
{
    RegisterFormBoxKind('p', [] { return static_cast<CFormBox*>(new CPictureBox); });
}
