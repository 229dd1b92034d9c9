#include "merge/merge_pages.h"

#include "core/desktop/ddx_helpers.h"
#include "core/text/string_helpers.h"
#include "platform/controls/combobox.h"
#include "platform/dialogs/ddx.h"
#include "store/fields/field_table.h"
#include "store/indexes/record_index.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "core/process/services.h"
#include "values/formats/element_definitions.h"
#include "values/formats/field_formats.h"
#include "store/kinds/text/format_renditions.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CMergeSettingsPage, CMyPropertyPage)
IMPLEMENT_DYNAMIC(CMergeRenditionPage, CMergeSettingsPage)
IMPLEMENT_DYNAMIC(CMergeDataSourcePage, CMergeSettingsPage)

CMergeSettingsPage::CMergeSettingsPage(CMergeDataSource* object, UINT templateId, UINT captionId)
    : CMyPropertyPage(templateId, captionId), m_pObject(object)
{
}

CMergeRenditionPage::CMergeRenditionPage(CMergeRendition* rendition, UINT templateId, UINT captionId)
    : CMergeSettingsPage(rendition, templateId, captionId), m_pRendition(rendition)
{
}

CMergeDataSourcePage::CMergeDataSourcePage(CMergeDataSourceBase* source, UINT templateId, UINT captionId)
    : CMergeSettingsPage(source, templateId, captionId), m_pSource(source)
{
}

CRecordRegister* CMergeDataSourcePage::GetDialogRegister() const
{
    return m_pContext ? m_pContext->GetMergeRegister() : nullptr;
}

BOOL CMergeDataSourcePage::IsChecked(int id) const
{
    return GetDlgItem(id) && IsDlgButtonChecked(id) == BST_CHECKED;
}

void CMergeDataSourcePage::EnableControl(int id, BOOL enable)
{
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(enable);
}

void CMergeDataSourcePage::GetListedRecordCodes(int* first, int* last) const
{
    *first = 0;
    *last = kMergeRecordCodeCount - 1;
    if (m_bAnyRecordType)
        return;
    CRecordRegister* reg = GetDialogRegister();
    if (!reg || !reg->m_pDocument)
        return;
    int lo = -1, hi = -1;
    for (int code = 0; code < kMergeRecordCodeCount; ++code) {
        int type = 0, n = 0;
        DecodeRecordLink(code, &type, &n);
        if (reg->m_pDocument->GetRegister(type) != reg)
            continue;
        if (lo < 0)
            lo = code;
        hi = code;
    }
    if (lo >= 0) {
        *first = lo;
        *last = hi;
    }
}

namespace {

// Exchanges one check box with a bit of the flags, when the page's template has it.
void ExchangeFlag(CDataExchange* pDX, CWnd* page, int id, DWORD& flags, DWORD mask)
{
    if (page->GetDlgItem(id))
        DDX_FlagCheck(pDX, id, flags, mask);
}

void ExchangeTrimmed(CDataExchange* pDX, CWnd* page, int id, CString& text, int minimum, int maximum)
{
    if (page->GetDlgItem(id))
        DDX_TrimmedText(pDX, id, text, minimum, maximum);
}

} // namespace

void CMergeDataSourcePage::DoDataExchange(CDataExchange* pDX)
{
    CMergeSettingsPage::DoDataExchange(pDX);
    CMergeDataSourceBase& s = *m_pSource;
    if (s.m_bAsks) {
        ExchangeFlag(pDX, this, IDC_MERGE_NEW_COLUMN, s.m_nFlags, kMergeNewColumn);
        ExchangeFlag(pDX, this, IDC_MERGE_NEW_ROW, s.m_nFlags, kMergeNewRow);
        ExchangeFlag(pDX, this, IDC_MERGE_START_GROUP, s.m_nFlags, kMergeStartGroup);
        ExchangeTrimmed(pDX, this, IDC_MERGE_GROUP_NAME, s.m_strGroupName, 0, 32767);
        ExchangeFlag(pDX, this, IDC_MERGE_END_GROUP, s.m_nFlags, kMergeEndGroup);
        ExchangeFlag(pDX, this, IDC_MERGE_SEPARATOR, s.m_nFlags, kMergeSeparator);
        ExchangeFlag(pDX, this, IDC_MERGE_HORZ_PLACEMENT, s.m_nFlags, kMergeHorzPlacement);
        ExchangeFlag(pDX, this, IDC_MERGE_HORZ_IN_GROUP, s.m_nFlags, kMergeHorzInGroup);
    }
    if (s.m_bReadsField) {
        ExchangeFlag(pDX, this, IDC_MERGE_NEW_COLUMN, s.m_nFlags, kMergeNewColumn);
        ExchangeFlag(pDX, this, IDC_MERGE_ALTERNATE, s.m_nFlags, kMergeAlternateRecord);
        if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_MERGE_ALTERNATE_RECORD))) {
            int first = 0, last = 0;
            GetListedRecordCodes(&first, &last);
            if (pDX->m_bSaveAndValidate) {
                const int selected = std::max(combo->GetCurSel(), 0);
                s.m_nAlternateRecord = std::min(first + selected, last);
            } else {
                combo->SetCurSel(std::clamp(s.m_nAlternateRecord, first, last) - first);
            }
        }
        if (pDX->m_bSaveAndValidate) {
            if (CWnd* list = GetDlgItem(IDC_MERGE_LIST_BY))
                list->GetWindowText(s.m_strListBy);
        }
        ExchangeFlag(pDX, this, IDC_MERGE_WIDE, s.m_nFlags, kMergeWide);
        ExchangeFlag(pDX, this, IDC_MERGE_NARROW, s.m_nFlags, kMergeNarrow);
    }
    if (s.m_bAsks || s.m_bReadsField) {
        ExchangeFlag(pDX, this, IDC_MERGE_LABEL_ABOVE, s.m_nFlags, kMergeLabelAbove);
        ExchangeFlag(pDX, this, IDC_MERGE_Y_OFFSET_LABEL, s.m_nFlags, kMergeYOffsetLabel);
        if (GetDlgItem(IDC_MERGE_PROMPT))
            DDX_Text(pDX, IDC_MERGE_PROMPT, s.m_strPrompt);
        ExchangeTrimmed(pDX, this, IDC_MERGE_POPUP_HELP, s.m_strPopupHelp, 0, 32767);
        if (GetDlgItem(IDC_MERGE_REQUIRED)) {
            // Checked means required: the stored bit says the answer may be left empty.
            DWORD required = (s.m_nFlags & kMergeOptional) ? 0 : 1;
            DDX_FlagCheck(pDX, IDC_MERGE_REQUIRED, required, 1);
            if (pDX->m_bSaveAndValidate)
                s.m_nFlags = required ? (s.m_nFlags & ~kMergeOptional) : (s.m_nFlags | kMergeOptional);
        }
        ExchangeFlag(pDX, this, IDC_MERGE_REMEMBER, s.m_nFlags, kMergeRemember);
        ExchangeFlag(pDX, this, IDC_MERGE_SHARE, s.m_nFlags, kMergeShare);
        ExchangeFlag(pDX, this, IDC_MERGE_GLOBAL, s.m_nFlags, kMergeGlobal);
        ExchangeFlag(pDX, this, IDC_MERGE_REMEMBER_BY, s.m_nFlags, kMergeRememberBy);
        ExchangeFlag(pDX, this, IDC_MERGE_NEVER_REMEMBER, s.m_nFlags, kMergeNeverRemember);
        const bool keyNeeded =
            m_bStrict && (s.m_nFlags & kMergeRemember) && (s.m_nFlags & kMergeRememberBy);
        ExchangeTrimmed(pDX, this, IDC_MERGE_REMEMBER_KEY, s.m_strRememberKey, keyNeeded ? 1 : 0, 32767);
    }
    if (s.m_bHasFormatElement && GetDlgItem(IDC_MERGE_FORMAT_ELEMENT)) {
        CString element = s.m_strFormatElement.IsEmpty() ? CString(kNoFormatElement) : s.m_strFormatElement;
        if (pDX->m_bSaveAndValidate) {
            GetDlgItem(IDC_MERGE_FORMAT_ELEMENT)->GetWindowText(element);
            element.Trim();
            if (element.GetLength() > 32767)
                element = element.Left(32767);
            s.m_strFormatElement = (element == kNoFormatElement) ? CString() : element;
        } else {
            GetDlgItem(IDC_MERGE_FORMAT_ELEMENT)->SetWindowText(element);
        }
    }
}

BOOL CMergeDataSourcePage::OnInitDialog()
{
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_MERGE_ALTERNATE_RECORD))) {
        int first = 0, last = 0;
        GetListedRecordCodes(&first, &last);
        CRecordRegister* reg = GetDialogRegister();
        combo->ResetContent();
        for (int code = first; code <= last; ++code)
            combo->AddString(GetRecordLinkName(reg, code));
    }
    const BOOL result = CMergeSettingsPage::OnInitDialog();
    m_bInitialising = FALSE;
    OnAlternateRecordChanged();
    UpdateControls();
    return result;
}

void CMergeDataSourcePage::OnAlternateRecordChanged()
{
    if (m_bInitialising || !m_pSource->m_bReadsField)
        return;
    auto* list = static_cast<CComboBox*>(GetDlgItem(IDC_MERGE_LIST_BY));
    if (!list)
        return;
    int first = 0, last = 0;
    GetListedRecordCodes(&first, &last);
    int selected = 0;
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_MERGE_ALTERNATE_RECORD)))
        selected = std::max(combo->GetCurSel(), 0);
    int type = 0, n = 0;
    DecodeRecordLink(std::min(first + selected, last), &type, &n);
    CRecordRegister* reg = GetDialogRegister();
    CRecordRegister* typeRegister = (reg && reg->m_pDocument) ? reg->m_pDocument->GetRegister(type) : nullptr;

    CString previous;
    list->GetWindowText(previous);
    list->ResetContent();
    CString defaultText;
    if (typeRegister)
        for (const auto& index : typeRegister->m_indexes) {
            if (!index || index->m_bSelector)
                continue;
            list->AddString(index->m_strDescription);
            if (index->m_strName.IsEmpty())
                defaultText = index->m_strDescription;
        }
    for (const CString& wanted : {previous, m_pSource->m_strListBy, defaultText}) {
        if (wanted.IsEmpty())
            continue;
        const int at = list->FindStringExact(-1, wanted);
        if (at >= 0) {
            list->SetCurSel(at);
            return;
        }
    }
    if (list->GetCount() > 0)
        list->SetCurSel(0);
}

void CMergeDataSourcePage::FillFormatElements(int, int fieldId, int linkFieldId, CRecordRegister* reg)
{
    if (!m_pSource->m_bHasFormatElement)
        return;
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_MERGE_FORMAT_ELEMENT));
    if (!combo)
        return;
    combo->ResetContent();
    CRecordRegister* target = reg;
    if (linkFieldId && reg && reg->m_pFieldTable && reg->m_pDocument) {
        const CFieldTable::LinkDef* link = reg->m_pFieldTable->FindLinkByField(linkFieldId);
        int linked = link ? link->targetRegister : -1;
        if (linked < 0) {
            const int slot = reg->m_pFieldTable->GetLinkSlot(linkFieldId);
            linked = slot >= 0 ? reg->m_pFieldTable->GetSlotLinkedRegister(slot) : -1;
        }
        target = reg->m_pDocument->GetRegister(linked);
    }
    if (!target || !target->m_pFieldTable || !target->m_pFieldTable->HasField(fieldId))
        return;
    CStringArray names;
    const int maskFieldId = target->m_pPrototype ? target->m_pPrototype->GetMaskFieldId(fieldId) : 0;
    auto* services = dynamic_cast<CFormatTextRenditionServices*>(&GetTextRenditionServices());
    const CMapStringToString* formats =
        (maskFieldId > 0 && services) ? services->GetFormatSettingsForField(*target, maskFieldId) : nullptr;
    if (formats) {
        POSITION pos = formats->GetStartPosition();
        while (pos) {
            CString name, settings;
            formats->GetNextAssoc(pos, name, settings);
            CFieldFormat format;
            if (!format.LoadFromString(settings))
                continue;
            CElementDefinition definition;
            if (!definition.Parse(format.m_strDefinition).IsEmpty())
                continue;
            for (int i = 0; i < definition.GetCount(); ++i)
                if (!definition.GetItem(i).m_strName.IsEmpty())
                    names.Add(definition.GetItem(i).m_strName);
        }
    }
    std::vector<CString> sorted;
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        sorted.push_back(names[i]);
    std::sort(sorted.begin(), sorted.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    combo->AddString(kNoFormatElement);
    for (const CString& name : sorted)
        combo->AddString(name);
    const CString wanted = m_pSource->m_strFormatElement.IsEmpty() ? CString(kNoFormatElement)
                                                                   : m_pSource->m_strFormatElement;
    int at = combo->FindStringExact(-1, wanted);
    if (at < 0)
        at = combo->AddString(wanted);
    combo->SetCurSel(at);
    UpdateControls();
}

BOOL CMergeDataSourcePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_MERGE_ALTERNATE_RECORD && code == CBN_SELCHANGE) {
        OnAlternateRecordChanged();
    } else if (code == BN_CLICKED) {
        // The mark as the page shows it, or as stored when the page has no box for it.
        const BOOL never = GetDlgItem(IDC_MERGE_NEVER_REMEMBER) ? IsChecked(IDC_MERGE_NEVER_REMEMBER)
                                                                : (m_pSource->m_nFlags & kMergeNeverRemember) != 0;
        if (id == IDC_MERGE_REMEMBER && IsChecked(IDC_MERGE_REMEMBER) && never)
            vl::services::WarningBox(nullptr, 0, "%s",
                       "This question is marked never to be remembered, so its answer will not be kept.");
        switch (id) {
        case IDC_MERGE_ALTERNATE:
        case IDC_MERGE_REMEMBER:
        case IDC_MERGE_REMEMBER_BY:
        case IDC_MERGE_SHARE:
        case IDC_MERGE_START_GROUP:
        case IDC_MERGE_NEW_ROW:
        case IDC_MERGE_NEW_COLUMN:
            UpdateControls();
            break;
        default:
            break;
        }
    }
    return CMergeSettingsPage::OnCommand(wParam, lParam);
}

void CMergeDataSourcePage::UpdateControls()
{
    if (m_bInitialising)
        return;
    const CMergeDataSourceBase& s = *m_pSource;
    if (s.m_bAsks || s.m_bReadsField) {
        const BOOL a = !s.m_bReadsField || IsChecked(IDC_MERGE_ALTERNATE);
        const BOOL remember = a && IsChecked(IDC_MERGE_REMEMBER);
        EnableControl(IDC_MERGE_REMEMBER, a);
        EnableControl(IDC_MERGE_REMEMBER_BY, remember);
        EnableControl(IDC_MERGE_SHARE, remember);
        EnableControl(IDC_MERGE_GLOBAL, remember && IsChecked(IDC_MERGE_SHARE));
        EnableControl(IDC_MERGE_REMEMBER_KEY, remember && IsChecked(IDC_MERGE_REMEMBER_BY));
    }
    if (s.m_bAsks) {
        EnableControl(IDC_MERGE_GROUP_NAME, IsChecked(IDC_MERGE_START_GROUP));
        EnableControl(IDC_MERGE_SEPARATOR, IsChecked(IDC_MERGE_NEW_ROW) || IsChecked(IDC_MERGE_NEW_COLUMN));
    }
    if (s.m_bReadsField) {
        const BOOL a = IsChecked(IDC_MERGE_ALTERNATE);
        for (int id : {int(IDC_MERGE_ALTERNATE_RECORD), int(IDC_MERGE_LIST_BY_LABEL), int(IDC_MERGE_LIST_BY),
                       int(IDC_MERGE_PROMPT), int(IDC_MERGE_REQUIRED), int(IDC_MERGE_POPUP_HELP),
                       int(IDC_MERGE_NARROW), int(IDC_MERGE_WIDE), int(IDC_MERGE_LABEL_ABOVE)})
            EnableControl(id, a);
    }
    if (s.m_bHasFormatElement) {
        auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_MERGE_FORMAT_ELEMENT));
        const BOOL any = combo && combo->GetCount() > 0;
        EnableControl(IDC_MERGE_FORMAT_ELEMENT_LABEL, any);
        EnableControl(IDC_MERGE_FORMAT_ELEMENT, any);
    }
}
