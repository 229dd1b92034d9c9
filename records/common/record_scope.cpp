#include "records/common/record_scope.h"

#include "controls/control_ddx.h"
#include "core/text/person_names.h"
#include "platform/dialogs/ddx.h"
#include "store/fields/field_table.h"
#include "store/indexes/record_index.h"
#include "store/records/record_bitset.h"
#include "store/records/record_number_array.h"
#include "store/registers/record_register.h"

namespace {

// An index name inside a combo entry: "&" would underline the next letter.
CString DoubleAmpersands(const CString& text)
{
    CString out = text;
    out.Replace("&", "&&");
    return out;
}

CString Singular(CRecordRegister* reg)
{
    return reg && reg->m_pFieldTable ? reg->m_pFieldTable->m_strSingular : CString("record");
}

CString Plural(CRecordRegister* reg)
{
    return reg && reg->m_pFieldTable ? reg->m_pFieldTable->m_strPlural : CString("records");
}

} // namespace

CRecordScope::CRecordScope(CRecordIndex* index, LONG current, int kind)
{
    Reset();
    m_nCurrent = current;
    if (index) {
        m_pIndex = index;
        m_pRegister = index->m_pRegister;
    }
    m_nKind = kind;
    const LONG registerTagged = m_pRegister ? m_pRegister->m_tagged.GetCount() : 0;
    const LONG indexTagged = m_pIndex ? CountTaggedInIndex(*m_pIndex) : 0;
    if (m_nKind == kTaggedInRegister && registerTagged == 0)
        m_nKind = kCurrent;
    if (m_nKind == kTaggedInIndex && indexTagged == 0)
        m_nKind = kCurrent;
    if (m_nKind == kAutomatic) {
        if (indexTagged > 0)
            m_nKind = kTaggedInIndex;
        else if (registerTagged > 0)
            m_nKind = kTaggedInRegister;
        else if (!m_pIndex || m_pIndex->GetCount() == 0)
            m_nKind = kAllInRegister;
        else
            m_nKind = kAllInIndex;
    }
    if (m_nKind == kDefault)
        m_nKind = kCurrent;
}

CRecordScope::CRecordScope(CRecordBitset* records)
{
    Reset();
    m_pRecordSet = records;
    m_nKind = kRecordSet;
}

CRecordScope::CRecordScope(CRecordRegister* reg, const CRecordNumberArray* records)
{
    Reset();
    m_pRegister = reg;
    m_pRecordArray = records;
    m_nKind = kRecordArray;
}

CRecordScope& CRecordScope::operator=(const CRecordScope& other)
{
    if (this == &other)
        return *this;
    m_pRegister = other.m_pRegister;
    m_pIndex = other.m_pIndex;
    m_pRecordSet = other.m_pRecordSet;
    m_pRecordArray = other.m_pRecordArray;
    m_nCurrent = other.m_nCurrent;
    m_nKind = other.m_nKind;
    m_nIndexPosition = other.m_nIndexPosition;
    m_nRecordCursor = other.m_nRecordCursor;
    m_nSetCursor = other.m_nSetCursor;
    m_pWalkedSet = other.m_pWalkedSet;
    m_bBackwards = other.m_bBackwards;
    return *this;
}

void CRecordScope::Reset()
{
    m_pRegister = nullptr;
    m_pIndex = nullptr;
    m_pRecordSet = nullptr;
    m_pRecordArray = nullptr;
    m_nCurrent = kNoRecord;
    m_nKind = kCurrent;
    m_nIndexPosition = -1;
    m_nRecordCursor = kNoRecord;
    m_nSetCursor = 0;
    m_pWalkedSet = nullptr;
    m_bBackwards = 0;
}

LONG CRecordScope::CountTaggedInIndex(CRecordIndex& index)
{
    if (index.m_bTrackTags)
        return index.m_nTagged;
    // Indexes that keep no tag bits of their own are counted from the register's tags.
    CRecordRegister* reg = index.m_pRegister;
    if (!reg || reg->m_tagged.GetCount() == 0)
        return 0;
    LONG count = 0;
    for (LONG p = 0; p < index.GetCount(); ++p)
        if (reg->m_tagged.IsSet(LONG(index.GetAt(p))))
            ++count;
    return count;
}

LONG CRecordScope::GetCount()
{
    switch (m_nKind) {
    case kCurrent:
        return 1;
    case kTaggedInIndex:
        return m_pIndex ? CountTaggedInIndex(*m_pIndex) : 0;
    case kAllInIndex:
        return m_pIndex ? m_pIndex->GetCount() : 0;
    case kTaggedInRegister:
        return m_pRegister ? m_pRegister->m_tagged.GetCount() : 0;
    case kAllInRegister:
        return m_pRegister ? m_pRegister->m_allocated.GetCount() : 0;
    case kRecordSet:
        return m_pRecordSet ? m_pRecordSet->GetCount() : 0;
    case kRecordArray:
        return m_pRecordArray ? LONG(m_pRecordArray->GetCount()) : 0;
    default:
        return 0;
    }
}

LONG CRecordScope::First(BOOL backwards)
{
    m_bBackwards = backwards;
    switch (m_nKind) {
    case kCurrent:
        return m_nCurrent;
    case kTaggedInRegister:
    case kRecordArray:
        m_nRecordCursor = 0;
        break;
    case kAllInRegister:
        m_pWalkedSet = m_pRegister ? &m_pRegister->m_allocated : nullptr;
        m_nSetCursor = 0;
        break;
    case kRecordSet:
        m_pWalkedSet = m_pRecordSet;
        m_nSetCursor = 0;
        break;
    case kTaggedInIndex:
    case kAllInIndex:
        m_nIndexPosition = backwards && m_pIndex ? m_pIndex->GetCount() - 1 : 0;
        break;
    default:
        return kNoRecord;
    }
    return Next();
}

LONG CRecordScope::Next()
{
    switch (m_nKind) {
    case kTaggedInIndex: {
        if (!m_pIndex || !m_pRegister)
            return kNoRecord;
        const LONG count = m_pIndex->GetCount();
        const LONG step = m_bBackwards ? -1 : 1;
        for (LONG p = m_nIndexPosition; p >= 0 && p < count; p += step) {
            const LONG n = LONG(m_pIndex->GetAt(p));
            if (m_pRegister->m_tagged.IsSet(n)) {
                m_nIndexPosition = p + step;
                return n;
            }
        }
        m_nIndexPosition = m_bBackwards ? -1 : count;
        return kNoRecord;
    }
    case kAllInIndex: {
        if (!m_pIndex)
            return kNoRecord;
        if (m_bBackwards) {
            if (m_nIndexPosition < 0 || m_nIndexPosition >= m_pIndex->GetCount())
                return kNoRecord;
            return LONG(m_pIndex->GetAt(m_nIndexPosition--));
        }
        if (m_nIndexPosition < 0 || m_nIndexPosition >= m_pIndex->GetCount())
            return kNoRecord;
        return LONG(m_pIndex->GetAt(m_nIndexPosition++));
    }
    case kTaggedInRegister: {
        if (!m_pRegister || m_nRecordCursor < 0 || m_nRecordCursor >= kNoRecord)
            return kNoRecord;
        const LONG n = m_pRegister->m_tagged.FindNext(m_nRecordCursor);
        if (n < 0 || n >= kNoRecord)
            return kNoRecord;
        m_nRecordCursor = n + 1;
        return n;
    }
    case kAllInRegister:
    case kRecordSet: {
        if (!m_pWalkedSet || m_nSetCursor < 0 || m_nSetCursor >= kNoRecord)
            return kNoRecord;
        const LONG n = m_pWalkedSet->FindNext(m_nSetCursor);
        if (n < 0 || n >= kNoRecord)
            return kNoRecord;
        m_nSetCursor = n + 1;
        return n;
    }
    case kRecordArray:
        if (!m_pRecordArray || m_nRecordCursor < 0 || m_nRecordCursor >= LONG(m_pRecordArray->GetCount()))
            return kNoRecord;
        return LONG(m_pRecordArray->GetAt(DWORD(m_nRecordCursor++)));
    default:
        return kNoRecord;
    }
}

void CRecordScope::AddChoices()
{
    CString text;
    CString currentName;
    if (m_pRegister && m_nCurrent >= 0 && m_nCurrent < kNoRecord && m_pRegister->IsAllocated(m_nCurrent))
        m_pRegister->GetRecordName(currentName, m_nCurrent);
    text.Format("The currently selected %s, only", Singular(m_pRegister).GetString());
    text += " (" + currentName + ")";
    m_labels.Add(text);
    m_labelKinds.push_back(kCurrent);

    const CString indexName = m_pIndex ? DoubleAmpersands(m_pIndex->m_strDescription) : CString();
    const LONG indexTagged = m_pIndex ? CountTaggedInIndex(*m_pIndex) : 0;
    if (indexTagged > 0) {
        text.Format("Tagged %s currently listed (in the index '%s') (%d)", Plural(m_pRegister).GetString(),
                    indexName.GetString(), int(indexTagged));
        m_labels.Add(text);
        m_labelKinds.push_back(kTaggedInIndex);
    }
    text.Format("All %s currently listed (in the index '%s' - %d)", Plural(m_pRegister).GetString(),
                indexName.GetString(), int(m_pIndex ? m_pIndex->GetCount() : 0));
    m_labels.Add(text);
    m_labelKinds.push_back(kAllInIndex);

    const LONG registerTagged = m_pRegister ? m_pRegister->m_tagged.GetCount() : 0;
    if (registerTagged > 0) {
        text.Format("Tagged %s in the current database (%d)", Plural(m_pRegister).GetString(), int(registerTagged));
        m_labels.Add(text);
        m_labelKinds.push_back(kTaggedInRegister);
    }
    text.Format("All %s in the current database (%d)", Plural(m_pRegister).GetString(),
                int(m_pRegister ? m_pRegister->m_allocated.GetCount() : 0));
    m_labels.Add(text);
    m_labelKinds.push_back(kAllInRegister);
}

void CRecordScope::DoDataExchange(CDataExchange* pDX, int comboId)
{
    DDX_ControlDlgFont(pDX, comboId, m_combo);
    if (!m_combo.GetSafeHwnd())
        return;
    if (m_combo.GetCount() == 0) {
        for (int i = 0; i < m_labels.GetSize(); ++i) {
            const int at = m_combo.AddItem(m_labels[i], -1);
            m_combo.SetItemData(at, DWORD_PTR(m_labelKinds[std::size_t(i)]));
        }
    }
    if (!pDX->m_bSaveAndValidate) {
        for (int i = 0; i < m_combo.GetCount(); ++i)
            if (int(m_combo.GetItemData(i)) == m_nKind)
                m_combo.SetCurSel(i);
        return;
    }
    const int selected = m_combo.GetCurSel();
    if (selected >= 0)
        m_nKind = int(m_combo.GetItemData(selected));
}

CRecordScopeDlg::CRecordScopeDlg(UINT templateId, CWnd* parent, CRecordIndex* index, LONG current, int kind)
    : CMyDialog(templateId, parent), m_scope(index, current, kind)
{
    if (index) {
        m_pIndex = index;
        m_pRegister = index->m_pRegister;
    }
}

BOOL CRecordScopeDlg::OnInitDialog()
{
    if (m_pRegister && m_pRegister->m_pFieldTable) {
        // The template's caption names the records with a "%s"; it is text, never a format.
        CString caption;
        GetWindowText(caption);
        caption.Replace("%s", TitleCaseText(m_pRegister->m_pFieldTable->m_strPlural).GetString());
        SetWindowText(caption);
    }
    if (GetDlgItem(IDC_SCOPE))
        m_scope.AddChoices();
    return CMyDialog::OnInitDialog();
}

void CRecordScopeDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    if (GetDlgItem(IDC_SCOPE))
        m_scope.DoDataExchange(pDX, IDC_SCOPE);
}
