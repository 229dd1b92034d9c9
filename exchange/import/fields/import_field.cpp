/*
 * Holds one import field's definition, turns it into a settings string and back, describes it for
 * lists and lets the user edit it. The string carries the numbers, the tag and the settings but
 * not the converter, so after FromString a call of MakeConverter builds one from the target and
 * link numbers just read. The converter belongs to its field alone and changes hands only through
 * SetConverter. Where a link number is set, names, settings and the settings dialog work with the
 * linked register instead of the given one.
 */
#include "exchange/import/fields/import_field.h"

#include "core/text/string_helpers.h"
#include "core/text/value_text.h"
#include "exchange/import/fields/import_values.h"
#include "exchange/import/routines/import_routines.h"
#include "store/fields/field_table.h"
#include "store/fields/field_value.h"
#include "store/fields/import_field_dlg.h"
#include "store/kinds/link/link_field_value.h"
#include "store/registers/record_register.h"

#include <memory>

IMPLEMENT_DYNAMIC(CImportField, CConfigItemBase)

namespace {

constexpr int kMaxFieldNumber = 480;

// The text up to the next ";" from *position, which moves past it; FALSE without one.
BOOL NextPart(const CString& text, int* position, CString& part)
{
    // Each part needs its closing ";": in "12;0;" the first call gives "12" and moves the position
    // from 0 to 3. Without a ";" both the position and the part stay as they were.
    const int end = text.Find(';', *position);
    if (end < 0)
        return FALSE;
    part = text.Mid(*position, end - *position);
    *position = end + 1;
    return TRUE;
}

BOOL NextNumber(const CString& text, int* position, int& number)
{
    CString part;
    // A part that is not a number fails too, but the position has then already moved past it.
    return NextPart(text, position, part) && TextToInt32(part, &number);
}

bool IsLinkField(const CRecordRegister* reg, int id)
{
    return reg && reg->m_pFieldTable && reg->m_pFieldTable->HasField(id) &&
        reg->m_pFieldTable->GetFieldKind(id) == FieldKindLink;
}

} // namespace

CRecordRegister* GetImportLinkedRegister(CRecordRegister* reg, int linkFieldId)
{
    return IsLinkField(reg, linkFieldId) ? CLinkFieldValue(linkFieldId).GetLinkedRegister(reg) : nullptr;
}

CImportField::CImportField(const CImportField& other) : CConfigItemBase()
{
    // The member initializers have run by now, so m_pConverter is null and Copy finds no old
    // converter to delete.
    Copy(other);
}

CImportField& CImportField::operator=(const CImportField& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

CImportField::~CImportField()
{
    delete m_pConverter;
}

void CImportField::Reset()
{
    m_nTarget = 0;
    m_nLinkField = 0;
    m_strSettings.Empty();
    m_nWidth = 1;
    m_nColumn = 1;
    SetConverter(nullptr);
    m_strTag.Empty();
}

void CImportField::Copy(const CImportField& other)
{
    if (this == &other)
        return;
    m_nTarget = other.m_nTarget;
    m_nLinkField = other.m_nLinkField;
    m_strSettings = other.m_strSettings;
    m_nWidth = other.m_nWidth;
    m_nColumn = other.m_nColumn;
    // The converter is cloned because each field deletes its own; a shared pointer would be
    // deleted twice.
    SetConverter(other.m_pConverter ? other.m_pConverter->Clone() : nullptr);
    m_strTag = other.m_strTag;
}

void CImportField::SetConverter(CFieldValue* converter)
{
    // Setting the converter already held must do nothing, or the value being kept would be
    // deleted.
    if (converter == m_pConverter)
        return;
    delete m_pConverter;
    m_pConverter = converter;
}

BOOL CImportField::IsEqual(const CConfigItemBase* other) const
{
    const auto* o = dynamic_cast<const CImportField*>(other);
    return o && m_nTarget == o->m_nTarget && m_nLinkField == o->m_nLinkField && m_nWidth == o->m_nWidth &&
        m_nColumn == o->m_nColumn && m_strSettings == o->m_strSettings && m_strTag == o->m_strTag;
}

BOOL CImportField::IsPositionValid() const
{
    return IsImportPositionValid(m_nColumn, m_nWidth);
}

CString CImportField::ToString() const
{
    CString text;
    // The settings come last and without a closing ";", so they may contain ";" themselves. Target
    // 5, width 10 and column 21 with no tag, link or settings give "+;5;0;10;21;".
    text.Format("+%s;%d;%d;%d;%d;", m_strTag.GetString(), m_nTarget, m_nLinkField, m_nWidth, m_nColumn);
    return text + m_strSettings;
}

BOOL CImportField::FromString(const char* text, CRecordRegister* reg)
{
    const CString string = text ? text : "";
    if (string.IsEmpty())
        return FALSE;
    int position = 0;
    m_strTag.Empty();
    // A string without the leading "+" is read as well; it starts at the target and leaves the tag
    // empty.
    if (string[0] == '+') {
        position = 1;
        if (!NextPart(string, &position, m_strTag))
            return FALSE;
    }
    if (!NextNumber(string, &position, m_nTarget))
        return FALSE;
    const CFieldTable* table = reg ? reg->m_pFieldTable : nullptr;
    // An ignored field passes without a register or field table; other targets need both.
    if (m_nTarget != kIgnoreFieldId &&
        (m_nTarget < 1 || m_nTarget > kMaxFieldNumber || !table || !IsImportableField(*table, m_nTarget)))
        return FALSE;
    if (!NextNumber(string, &position, m_nLinkField))
        return FALSE;
    // A link target must name an importable field of the linked type, while for other targets, the
    // ignored one included, the link number must be 0.
    if (m_nTarget != kIgnoreFieldId && IsLinkField(reg, m_nTarget)) {
        const CRecordRegister* linked = GetImportLinkedRegister(reg, m_nTarget);
        if (m_nLinkField < 1 || m_nLinkField > kMaxFieldNumber || !linked || !linked->m_pFieldTable ||
            !IsImportableField(*linked->m_pFieldTable, m_nLinkField))
            return FALSE;
    } else if (m_nLinkField != 0) {
        return FALSE;
    }
    // Width and column need only be numbers here; their range is left to IsPositionValid.
    if (!NextNumber(string, &position, m_nWidth) || !NextNumber(string, &position, m_nColumn))
        return FALSE;
    m_strSettings = string.Mid(position);
    return TRUE;
}

CString CImportField::Describe(DWORD flags, CRecordRegister* reg, BOOL nameOnly) const
{
    CString text;
    // The register is looked up by the target, which is the link field; m_nLinkField is a field
    // number within the linked type.
    CRecordRegister* linked = m_nLinkField ? GetImportLinkedRegister(reg, m_nTarget) : nullptr;
    if (m_nTarget == kIgnoreFieldId)
        text = "Ignore Field";
    else if (reg)
        text = reg->GetFieldName(m_nTarget);
    if (linked)
        AppendWithComma(text, linked->GetFieldName(m_nLinkField));
    if (nameOnly)
        return text;
    if (flags & kImportFieldEditPosition) {
        CString position;
        if (m_nColumn > 0)
            position.Format(", Column %d, Width %d", m_nColumn, m_nWidth);
        else
            position = "*** Column/Width not set ***";
        text += position;
    }
    if (flags & kImportFieldEditTag)
        text += ", tag=" + m_strTag;
    if (m_pConverter)
        AppendWithComma(text, m_pConverter->DescribeImportSettings(m_strSettings, linked ? linked : reg));
    return text;
}

BOOL CImportField::EditSettings(DWORD flags, CRecordRegister* reg, CWnd* parent)
{
    // The converter decodes a field of the linked record, so its dialog gets that record type's
    // register.
    if (m_nLinkField)
        reg = GetImportLinkedRegister(reg, m_nTarget);
    std::unique_ptr<CImportFieldDlg> dialog(m_pConverter ? m_pConverter->CreateImportSettingsDlg(parent, reg)
                                                         : new CImportFieldDlg(IDD_IMPORT_FIELD, parent));
    if (!dialog)
        return TRUE;
    // The plain dialog has nothing to offer unless a position or a tag is edited.
    const BOOL ownSettings = dialog->GetRuntimeClass() != RUNTIME_CLASS(CImportFieldDlg);
    if (!(flags & (kImportFieldEditPosition | kImportFieldEditTag)) && !ownSettings)
        return TRUE;
    dialog->m_nFlags = flags;
    dialog->m_nColumn = m_nColumn;
    dialog->m_nWidth = m_nWidth;
    dialog->m_strSettings = m_strSettings;
    dialog->m_strTag = m_strTag;
    // The dialog works on copies, so cancelling leaves this field unchanged.
    if (dialog->DoModal() != IDOK)
        return FALSE;
    m_nColumn = dialog->m_nColumn;
    m_nWidth = dialog->m_nWidth;
    m_strTag = dialog->m_strTag;
    m_strSettings = dialog->m_strSettings;
    return TRUE;
}

BOOL CImportField::MakeConverter(CRecordRegister* reg)
{
    // The old converter goes even when no new one can be made; the field is then left with none.
    SetConverter(CreateImportConverter(reg, m_nTarget, m_nLinkField));
    return m_pConverter != nullptr;
}
