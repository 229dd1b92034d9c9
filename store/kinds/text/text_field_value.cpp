/*
 * Carries one text value through copying, comparing, matching, rendering, importing and editing.
 * Its state is m_strText together with m_bNotSet, and code that stores a text sets both. The text
 * work itself is left to the text rules, the import conversion and the rendition services; the
 * methods here choose which applies and supply what these need from the register, above all
 * whether the field is multi-line. Kinds are checked before most casts, and sort keys and
 * conditions are recognised by dynamic_cast, with a defined answer for a foreign class.
 */
#include "store/kinds/text/text_field_value.h"

#include "core/process/services.h"
#include "platform/collections/containers.h"
#include "store/fields/field_table.h"
#include "store/kinds/text/text_field_roles.h"
#include "store/kinds/text/text_field_rules.h"
#include "store/kinds/text/text_import.h"
#include "store/kinds/text/text_import_dlg.h"
#include "store/kinds/text/text_renditions.h"
#include "store/records/field_ref.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/roles/field_role_arrays.h"

#include <cstring>

void CTextFieldValue::CopyValue(const CFieldValue& other)
{
    // This test is what makes the cast below valid; a value of another kind leaves this one
    // untouched. Only the text and the not-set flag are taken over here, not the field id.
    if (other.GetKind() != GetKind())
        return;
    const auto& o = static_cast<const CTextFieldValue&>(other);
    m_bNotSet = o.m_bNotSet;
    m_strText = o.m_strText;
}

BOOL CTextFieldValue::IsEqualValue(const CFieldValue& other) const
{
    // The cast tests nothing, so other must already be known to be a text value. Case counts in
    // this comparison, unlike in Compare: "Max" and "max" are different values but sort as equal.
    const auto& o = static_cast<const CTextFieldValue&>(other);
    return m_strText == o.m_strText;
}

CString CTextFieldValue::GetText(CRecordRegister*) const
{
    return IsSet() ? TextForDisplay(m_strText) : CString();
}

CString CTextFieldValue::GetOutputText(CRecordRegister*) const
{
    return TextForOutput(m_strText);
}

CString CTextFieldValue::GetXmlTypeName(CString&) const
{
    return "string";
}

CString CTextFieldValue::GetXmlValue(CRecord*, CString&) const
{
    return TextForXml(m_strText);
}

BOOL IsMultiLineTextField(const CFieldTable& table, int fieldId)
{
    // A computed name field is composed from other fields, so it counts as single-line even when
    // its flags say multi-line.
    return (table.GetFieldFlags(fieldId) & kFieldFlagMultiLine) && table.m_computedNameFields.IndexOf(fieldId) < 0;
}

bool IsMultiLineTextField(const CRecordRegister* reg, int fieldId)
{
    // A missing register or field table answers false, so the import and edit methods can pass
    // their register on without testing it.
    return reg && reg->m_pFieldTable && IsMultiLineTextField(*reg->m_pFieldTable, fieldId);
}

CString CTextFieldValue::GetDefaultImportSettings(CRecordRegister*) const
{
    return kDefaultTextImportSettings;
}

CImportFieldDlg* CTextFieldValue::CreateImportSettingsDlg(CWnd* parent, CRecordRegister* reg) const
{
    return new CImportTextFieldDlg(parent, IsMultiLineTextField(reg, m_nFieldId));
}

CString CTextFieldValue::DescribeImportSettings(const char* settings, CRecordRegister* reg) const
{
    return DescribeTextImportSettings(settings, IsMultiLineTextField(reg, m_nFieldId));
}

int CTextFieldValue::Import(CRecordRegister* reg, const char* text, const char* settings,
                            CFieldObjectArray& values) const
{
    // Earlier values go first, so the count returned covers this import alone.
    values.DeleteAllKeepingRoom();
    const bool multiLine = IsMultiLineTextField(reg, m_nFieldId);
    auto* value = new CTextFieldValue(m_nFieldId);
    // The value joins the array before it is filled, so an empty or null text still yields one
    // value, which stays not set. The pointer is used further on to fill it in place.
    values.Add(value);
    // The settings a layout starts a field with keep a single-line text as it stands: it is
    // taken as it is, with no settings read and no converted copy made, import after import.
    if (!multiLine && settings && std::strcmp(settings, kDefaultTextImportSettings) == 0) {
        if (text && *text) {
            value->m_strText = text;
            value->m_bNotSet = 0;
        }
        return static_cast<int>(values.GetSize());
    }
    // Other settings come here, as do null settings, which parse to the defaults, and every
    // multi-line field, whose line breaks need converting even under the default settings.
    const CString converted = ConvertImportedText(text, ParseTextImportSettings(settings), multiLine);
    if (!converted.IsEmpty())
        value->SetTextValue(converted);
    return static_cast<int>(values.GetSize());
}

BOOL CTextFieldValue::EditValue(CRecordRegister* reg, CWnd* parent)
{
    CEditTextDlg dialog(parent, IsMultiLineTextField(reg, m_nFieldId));
    // The dialog starts empty for a value that is not set.
    if (IsSet())
        dialog.m_strText = m_strText;
    // Leaving the dialog by anything but OK returns before the value is touched. After OK the
    // answer is TRUE even if the text is the same as before.
    if (dialog.DoModal() != IDOK)
        return FALSE;
    // An empty text is stored as not set, with text and flag changed together; SetTextValue would
    // mark the value as set.
    if (dialog.m_strText.IsEmpty()) {
        m_strText.Empty();
        m_bNotSet = 1;
    } else {
        SetTextValue(dialog.m_strText);
    }
    return TRUE;
}

namespace {

bool IsOption(const CStringArray& options, const char* name)
{
    // Only the first option can name a rendition, in any case; the size test protects options[0]
    // in an empty list.
    return options.GetSize() > 0 && options[0].CompareNoCase(name) == 0;
}

// The "mask=" / "element=" rendition: the element the reference names, taken out of the
// text by the Format item that the record's mask field names. Anything missing on the
// way leaves the text as it is.
CString RenderElement(const CString& text, CRecordRegister* reg, LONG n, int fieldId, const CStringArray& options)
{
    CString reference;
    if (!FindElementReference(options, reference) || !reg || !reg->m_pPrototype)
        return text;
    // The record's prototype links the text field to the field holding the Format's name; an id of
    // 0 or less means there is none.
    const int maskFieldId = reg->m_pPrototype->GetMaskFieldId(fieldId);
    if (maskFieldId <= 0)
        return text;
    CFieldRef ref;
    const CFieldValue* mask = reg->GetRecordField(ref, n, maskFieldId, 0);
    // The kind is tested because the cast below relies on it: a mask field of another kind cannot
    // name a Format.
    if (!mask || !mask->IsSet() || mask->GetKind() != FieldKindText)
        return text;
    // This refers to the mask value's own string, not a copy, so mask has to stay valid until the
    // extraction is done.
    const CString& formatName = static_cast<const CTextFieldValue*>(mask)->m_strText;
    CString separator;
    // The separator stays empty with "nosep"; otherwise it is a line break for a multi-line field
    // and a blank for a single-line one.
    if (!HasNoSeparatorOption(options))
        separator = (reg->m_pFieldTable && IsMultiLineTextField(*reg->m_pFieldTable, fieldId)) ? "\r\n" : " ";
    CString result;
    if (!GetTextRenditionServices().ExtractFormatElement(*reg, maskFieldId, formatName, text, reference, separator,
                                                         result))
        return text;
    return result;
}

} // namespace

CString CTextFieldValue::Render(CRecordRegister* reg, LONG n, const CStringArray& options, int) const
{
    // A value that is not set renders as nothing under every option, so the branches below deal
    // with set texts only.
    if (!IsSet())
        return CString();
    if (options.GetSize() == 0)
        return m_strText;
    CTextRenditionServices& services = GetTextRenditionServices();
    // The named renditions are tried before the element options. The highlight, colour and effect
    // renditions need the register for their styles and give an empty text without one, whereas
    // the file name and image path ones work from the text alone.
    if (IsOption(options, "titlehighlight"))
        return (reg && !m_strText.IsEmpty()) ? services.TitleHighlightMarkup(*reg, m_strText) : CString();
    // The styles' colours and tags go into HTML pages: a colour is escaped, and of the
    // tags only plain text-effect tags pass.
    if (IsOption(options, "htmlcolour"))
        return reg ? EscapeHtmlText(services.TitleHighlightHtmlColour(*reg, m_strText)) : CString();
    // Both effect options share one service call, whose last argument is true for "htmleffectson"
    // and false for "htmleffectsoff".
    if (IsOption(options, "htmleffectson") || IsOption(options, "htmleffectsoff"))
        return reg ? KeepSimpleHtmlTags(
                         services.TitleHighlightHtmlEffects(*reg, m_strText, IsOption(options, "htmleffectson")))
                   : CString();
    if (IsOption(options, "filename"))
        return FileNamePart(m_strText);
    if (IsOption(options, "htmlimagefilename"))
        return HtmlImageFileName(m_strText);
    if (IsOption(options, "htmlimagepath"))
        return HtmlImagePath(m_strText, vl::services::GetPictureSearchFolders());
    // An option that is none of the names above also ends here. Unless some option gives a "mask="
    // or "element=" reference, RenderElement returns the text unchanged.
    return RenderElement(m_strText, reg, n, m_nFieldId, options);
}

BOOL CTextFieldValue::RendersMarkup(const CStringArray& options) const
{
    // This has to agree with the "titlehighlight" branch of Render, whose result is passed on as
    // markup and not escaped.
    return IsOption(options, "titlehighlight");
}

int CTextFieldValue::Compare(const CFieldValue& other, CRecordRegister*, const CFieldSortKey& key, int) const
{
    int result = 0;
    // When CompareNotSet answers, its result stands and the texts are not compared.
    if (CompareNotSet(other, result))
        return result;
    // Values of different kinds have no order between them and count as equal; the cast below
    // depends on this test.
    if (other.GetKind() != GetKind())
        return 0;
    const CString& otherText = static_cast<const CTextFieldValue&>(other).m_strText;
    // A text sort key compares by its own rules and its result is returned as it is. Any other key
    // gets the plain comparison with flags 0, and only there is the direction applied here.
    if (const auto* textKey = dynamic_cast<const CTextSortKey*>(&key))
        return textKey->CompareTexts(m_strText, otherText);
    return ApplyDirection(CompareKeyTexts(m_strText, m_strText.GetLength(), otherText, otherText.GetLength(), 0), key);
}

BOOL CTextFieldValue::Matches(CRecordRegister*, const CFieldMatch& match, int) const
{
    BOOL result = FALSE;
    // Conditions that the mode alone decides are answered first; the pattern is looked at only
    // when the mode leaves the question open.
    if (MatchesByMode(match, result))
        return result;
    // A condition of another class gives a null pointer here and so matches nothing.
    const auto* text = dynamic_cast<const CTextMatch*>(&match);
    return text && TextMatchesPattern(m_strText, text->m_strPattern, text->m_nFlags);
}

CFieldSortKey* CTextFieldValue::CreateSortKey(int fieldId, CRecordRegister*, BOOL) const
{
    return new CTextSortKey(fieldId);
}

CFieldMatch* CTextFieldValue::CreateMatch(int fieldId, CRecordRegister*, BOOL) const
{
    auto* match = new CTextMatch(fieldId);
    match->m_nMode = kModeSpecific;
    return match;
}

void CTextFieldValue::AddMatchFor(CMatchArray& conditions, CRecordRegister*) const
{
    AppendExactMatch(conditions, new CTextMatch(m_nFieldId));
}

CFieldReplace* CTextFieldValue::CreateReplace(int fieldId, CRecordRegister*, int) const
{
    // A set value makes a rule whose condition it meets exactly; one not set, "No Value".
    auto* replace = new CTextReplace(fieldId);
    replace->SetFromValue(*this);
    return replace;
}
