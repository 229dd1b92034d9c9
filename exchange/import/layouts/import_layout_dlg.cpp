#include "exchange/import/layouts/import_layout_dlg.h"

#include "controls/combo_functions.h"
#include "core/desktop/ddx_helpers.h"
#include "exchange/import/field_list_import_dlg.h"
#include "exchange/import/fields/import_field.h"
#include "exchange/import/fields/import_values.h"
#include "exchange/import/routines/import_routines.h"
#include "exchange/import/routines/import_text_encoding.h"
#include "platform/dialogs/ddx.h"
#include "store/fields/field_id_list.h"
#include "store/fields/field_table.h"
#include "store/fields/field_value.h"
#include "store/fields/import_field_dlg.h"
#include "store/registers/record_register.h"
#include "ui/dialogs/list_helpers.h"
#include "ui/messages/message_functions.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CImportLayoutDlg, CRecordTypeItemDlg)

namespace {

// The linked register's importable fields without its own link fields.
void LinkedImportableIds(CRecordRegister* linked, CFieldIdList& ids)
{
    ids.RemoveAll();
    if (!linked || !linked->m_pFieldTable)
        return;
    CFieldIdList all;
    GetImportableFieldIds(all, *linked->m_pFieldTable);
    for (int i = 0; i < all.GetCount(); ++i)
        if (linked->m_pFieldTable->GetFieldKind(all.GetAt(i)) != FieldKindLink)
            ids.Add(all.GetAt(i));
}

} // namespace

CImportLayoutDlg::CImportLayoutDlg(CObject* reg, CWnd* parent)
    : CRecordTypeItemDlg(reg, IDD_IMPORT_LAYOUT, parent), m_addHook(*this, CHook::Add),
      m_removeHook(*this, CHook::Remove), m_editHook(*this, CHook::Edit)
{
}

CImportLayoutDlg::~CImportLayoutDlg() = default;

CImportField* CImportLayoutDlg::Keep(std::unique_ptr<CImportField> field)
{
    m_fields.push_back(std::move(field));
    return m_fields.back().get();
}

void CImportLayoutDlg::Forget(CImportField* field)
{
    m_fields.erase(std::remove_if(m_fields.begin(), m_fields.end(),
                                  [field](const std::unique_ptr<CImportField>& f) { return f.get() == field; }),
                   m_fields.end());
}

BOOL CImportLayoutDlg::IsFixedWidth() const
{
    return IsDlgButtonChecked(IDC_IMPORT_LAYOUT_FIXED) == BST_CHECKED;
}

DWORD CImportLayoutDlg::EditFlags() const
{
    return IsFixedWidth() ? kImportFieldEditPosition : 0;
}

CString CImportLayoutDlg::CurrentText(const CImportField& field) const
{
    return field.Describe(EditFlags(), m_pRegister, FALSE);
}

CString CImportLayoutDlg::FieldMessageName(const CImportField& field) const
{
    if (!m_pRegister)
        return CString();
    CString name = m_pRegister->GetFieldName(field.m_nTarget);
    if (field.m_nLinkField)
        if (CRecordRegister* linked = GetImportLinkedRegister(m_pRegister, field.m_nTarget))
            name += ":" + linked->GetFieldName(field.m_nLinkField);
    return name;
}

BOOL CImportLayoutDlg::OnInitDialog()
{
    m_chooser.m_pToChosen = &m_addHook;
    m_chooser.m_pBackFromChosen = &m_removeHook;
    const BOOL result = CRecordTypeItemDlg::OnInitDialog();
    m_chooser.LinkButtons(this, IDC_IMPORT_LAYOUT_AVAILABLE, IDC_IMPORT_LAYOUT_CURRENT, IDC_IMPORT_LAYOUT_ADD,
                          IDC_IMPORT_LAYOUT_REMOVE, IDC_IMPORT_LAYOUT_UP, IDC_IMPORT_LAYOUT_DOWN);
    // A double click on a current field edits it rather than taking it back.
    m_chooser.m_lstChosen.m_links.m_pDoubleClickAction = &m_editHook;
    LinkButtonToList(m_editButton, &m_chooser.m_lstChosen, &m_editHook, 1, 1);

    CFieldIdList importable;
    if (m_pRegister && m_pRegister->m_pFieldTable)
        GetImportableFieldIds(importable, *m_pRegister->m_pFieldTable);
    CItemListBox& current = m_chooser.m_lstChosen;
    CItemListBox& available = m_chooser.m_lstAvailable;
    // The layout's fields; a stored field that no longer fits the record type is dropped.
    for (int i = 0; i < m_layout.m_importFields.GetSize(); ++i) {
        std::unique_ptr<CImportField> field(CreateImportField(m_layout.m_importFields[i], m_pRegister, importable));
        if (!field)
            continue;
        CImportField* kept = Keep(std::move(field));
        AddItemWithData(CListOrCombo(&current, nullptr), CurrentText(*kept), -1, DWORD_PTR(kept));
    }
    if (current.GetCount() > 0)
        current.SetCurSel(0);

    auto inCurrent = [this](int target, int linkField) {
        for (const auto& f : m_fields)
            if (f->m_nTarget == target && f->m_nLinkField == linkField)
                return TRUE;
        return FALSE;
    };
    const CFieldTable* table = m_pRegister ? m_pRegister->m_pFieldTable : nullptr;
    for (int i = 0; table && i < importable.GetCount(); ++i) {
        const int id = importable.GetAt(i);
        if (CRecordRegister* linked = GetImportLinkedRegister(m_pRegister, id)) {
            CFieldIdList sub;
            LinkedImportableIds(linked, sub);
            for (int k = 0; k < sub.GetCount(); ++k) {
                if (inCurrent(id, sub.GetAt(k)))
                    continue;
                auto field = std::make_unique<CImportField>();
                field->m_nTarget = id;
                field->m_nLinkField = sub.GetAt(k);
                field->SetConverter(linked->m_pFieldTable->CreateFieldValue(sub.GetAt(k)));
                if (field->m_pConverter)
                    field->m_strSettings = field->m_pConverter->GetDefaultImportSettings(linked);
                CImportField* kept = Keep(std::move(field));
                AddItemWithData(CListOrCombo(&available, nullptr), kept->Describe(0, m_pRegister, TRUE), -1,
                                DWORD_PTR(kept));
            }
            continue;
        }
        if (inCurrent(id, 0))
            continue;
        auto field = std::make_unique<CImportField>();
        field->m_nTarget = id;
        if (!field->MakeConverter(m_pRegister))
            continue;
        field->m_strSettings = field->m_pConverter->GetDefaultImportSettings(m_pRegister);
        CImportField* kept = Keep(std::move(field));
        AddItemWithData(CListOrCombo(&available, nullptr), kept->Describe(0, m_pRegister, TRUE), -1, DWORD_PTR(kept));
    }
    auto ignore = std::make_unique<CImportField>();
    ignore->m_nTarget = kIgnoreFieldId;
    ignore->SetConverter(new CIgnoreFieldValue);
    CImportField* kept = Keep(std::move(ignore));
    AddItemWithData(CListOrCombo(&available, nullptr), kept->Describe(0, m_pRegister, TRUE), -1, DWORD_PTR(kept));
    if (available.GetCount() > 0)
        available.SetCurSel(0);
    AutoSizeListTabStops(&available);
    AutoSizeListTabStops(&current);
    available.m_links.UpdateLinkedButtons();
    current.m_links.UpdateLinkedButtons();
    UpdateControls();
    return result;
}

void CImportLayoutDlg::UpdateControls()
{
    const BOOL delimited = IsDlgButtonChecked(IDC_IMPORT_LAYOUT_DELIMITED) == BST_CHECKED;
    EnableDialogControls(this, delimited, IDC_IMPORT_LAYOUT_DELIMITER_LABEL, IDC_IMPORT_LAYOUT_TAB,
                         IDC_IMPORT_LAYOUT_COMMA, IDC_IMPORT_LAYOUT_OTHER_DELIMITER, IDC_IMPORT_LAYOUT_QUOTE_LABEL,
                         IDC_IMPORT_LAYOUT_NO_QUOTE, IDC_IMPORT_LAYOUT_SINGLE_QUOTE, IDC_IMPORT_LAYOUT_DOUBLE_QUOTE,
                         IDC_IMPORT_LAYOUT_OTHER_QUOTE, 0);
    EnableDialogControls(this, delimited && IsDlgButtonChecked(IDC_IMPORT_LAYOUT_OTHER_DELIMITER) == BST_CHECKED,
                         IDC_IMPORT_LAYOUT_DELIMITER_TEXT, 0);
    EnableDialogControls(this, delimited && IsDlgButtonChecked(IDC_IMPORT_LAYOUT_OTHER_QUOTE) == BST_CHECKED,
                         IDC_IMPORT_LAYOUT_QUOTE_TEXT, 0);
}

void CImportLayoutDlg::RefreshCurrentTexts()
{
    CItemListBox& current = m_chooser.m_lstChosen;
    if (!current.GetSafeHwnd())
        return;
    const int selected = current.GetCurSel();
    const int count = current.GetCount();
    for (int i = 0; i < count; ++i) {
        auto* field = reinterpret_cast<CImportField*>(current.GetItemData(i));
        if (!field)
            continue;
        current.DeleteString(i);
        InsertItemWithData(CListOrCombo(&current, nullptr), i, CurrentText(*field), -1, DWORD_PTR(field));
    }
    if (selected >= 0)
        current.SetCurSel(selected);
    AutoSizeListTabStops(&current);
}

BOOL CImportLayoutDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const BOOL handled = CRecordTypeItemDlg::OnCommand(wParam, lParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_IMPORT_LAYOUT_FIXED:
        case IDC_IMPORT_LAYOUT_DELIMITED:
            RefreshCurrentTexts();
            UpdateControls();
            break;
        case IDC_IMPORT_LAYOUT_TAB:
        case IDC_IMPORT_LAYOUT_COMMA:
        case IDC_IMPORT_LAYOUT_OTHER_DELIMITER:
        case IDC_IMPORT_LAYOUT_NO_QUOTE:
        case IDC_IMPORT_LAYOUT_SINGLE_QUOTE:
        case IDC_IMPORT_LAYOUT_DOUBLE_QUOTE:
        case IDC_IMPORT_LAYOUT_OTHER_QUOTE:
            UpdateControls();
            break;
        default:
            break;
        }
    }
    return handled;
}

int CImportLayoutDlg::CHook::Run(int index, const char*, int, DWORD_PTR data)
{
    auto* field = reinterpret_cast<CImportField*>(data);
    if (!field)
        return 0;
    switch (m_kind) {
    case Add:
        return m_owner.AddField(field);
    case Remove:
        return m_owner.RemoveField(field);
    case Edit:
        return m_owner.EditField(index, field);
    }
    return 0;
}

int CImportLayoutDlg::AddField(CImportField* field)
{
    std::unique_ptr<CImportField> copy(new CImportField(*field));
    if (!copy->EditSettings(EditFlags(), m_pRegister, this))
        return 0;
    CItemListBox& current = m_chooser.m_lstChosen;
    if (field->m_nTarget == kIgnoreFieldId) {
        // "Ignore Field" stays available: it may stand in a layout any number of times.
        CImportField* made = Keep(std::move(copy));
        const int at = AddItemWithData(CListOrCombo(&current, nullptr), CurrentText(*made), -1, DWORD_PTR(made));
        if (at >= 0)
            current.SetCurSel(at);
        AutoSizeListTabStops(&current);
        current.m_links.UpdateLinkedButtons();
        return 0;
    }
    field->Copy(*copy);
    const int at = AddItemWithData(CListOrCombo(&current, nullptr), CurrentText(*field), -1, DWORD_PTR(field));
    if (at < 0)
        return 0;
    current.SetCurSel(at);
    AutoSizeListTabStops(&current);
    current.m_links.UpdateLinkedButtons();
    return LIA_DELETE_SELECT_NEXT;
}

int CImportLayoutDlg::RemoveField(CImportField* field)
{
    if (field->m_nTarget == kIgnoreFieldId) {
        Forget(field);
        return LIA_DELETE_SELECT_NEXT;
    }
    CItemListBox& available = m_chooser.m_lstAvailable;
    const int at = AddItemWithData(CListOrCombo(&available, nullptr), field->Describe(0, m_pRegister, TRUE), -1,
                                   DWORD_PTR(field));
    if (at < 0)
        return 0;
    available.SetCurSel(at);
    AutoSizeListTabStops(&available);
    available.m_links.UpdateLinkedButtons();
    return LIA_DELETE_SELECT_NEXT;
}

int CImportLayoutDlg::EditField(int index, CImportField* field)
{
    if (!field->EditSettings(EditFlags(), m_pRegister, this))
        return 0;
    CItemListBox& current = m_chooser.m_lstChosen;
    current.DeleteString(index);
    InsertItemWithData(CListOrCombo(&current, nullptr), index, CurrentText(*field), -1, DWORD_PTR(field));
    current.SetCurSel(index);
    AutoSizeListTabStops(&current);
    current.m_links.UpdateLinkedButtons();
    return 0;
}

void CImportLayoutDlg::DoDataExchange(CDataExchange* pDX)
{
    CRecordTypeItemDlg::DoDataExchange(pDX);
    int delimited = m_layout.m_nDelimited ? 1 : 0;
    DDX_Radio(pDX, IDC_IMPORT_LAYOUT_FIXED, delimited);
    if (pDX->m_bSaveAndValidate)
        m_layout.m_nDelimited = delimited;
    DDX_RadioIndexRange(0, 2, pDX, IDC_IMPORT_LAYOUT_TAB, m_layout.m_nDelimiterKind);
    DDX_TrimmedText(pDX, IDC_IMPORT_LAYOUT_DELIMITER_TEXT, m_layout.m_strOtherDelimiter,
                    pDX->m_bSaveAndValidate && m_layout.m_nDelimiterKind == CImportLayout::kDelimiterOther ? 1 : 0,
                    pDX->m_bSaveAndValidate && m_layout.m_nDelimiterKind == CImportLayout::kDelimiterOther ? 1 : 32767);
    DDX_RadioIndexRange(0, 3, pDX, IDC_IMPORT_LAYOUT_NO_QUOTE, m_layout.m_nQuoteKind);
    DDX_TrimmedText(pDX, IDC_IMPORT_LAYOUT_QUOTE_TEXT, m_layout.m_strOtherQuote,
                    pDX->m_bSaveAndValidate && m_layout.m_nQuoteKind == CImportLayout::kQuoteOther ? 1 : 0,
                    pDX->m_bSaveAndValidate && m_layout.m_nQuoteKind == CImportLayout::kQuoteOther ? 1 : 32767);
    m_chooser.BindControls(pDX, IDC_IMPORT_LAYOUT_AVAILABLE, IDC_IMPORT_LAYOUT_CURRENT, IDC_IMPORT_LAYOUT_ADD,
                           IDC_IMPORT_LAYOUT_REMOVE, IDC_IMPORT_LAYOUT_UP, IDC_IMPORT_LAYOUT_DOWN);
    DDX_ControlButton(pDX, IDC_IMPORT_LAYOUT_EDIT, m_editButton);
    int header = (m_layout.m_nIgnoreHeader == 1) ? 1 : 0;
    DDX_Check(pDX, IDC_IMPORT_LAYOUT_IGNORE_HEADER, header);
    if (pDX->m_bSaveAndValidate)
        m_layout.m_nIgnoreHeader = header;
    if (CWnd* encodings = GetDlgItem(IDC_IMPORT_LAYOUT_ENCODING)) {
        if (!pDX->m_bSaveAndValidate && encodings->SendMessage(CB_GETCOUNT, 0, 0) == 0)
            for (int i = 0; i < kImportTextEncodingChoices; ++i)
                encodings->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ImportTextEncodingName(i)));
        // A character set the list does not hold shows as Automatic, as the reader takes it.
        int encoding = m_layout.m_nEncoding >= 0 && m_layout.m_nEncoding < kImportTextEncodingChoices
            ? m_layout.m_nEncoding
            : ImportTextAutomatic;
        DDX_CBIndex(pDX, IDC_IMPORT_LAYOUT_ENCODING, encoding);
        if (pDX->m_bSaveAndValidate && encoding >= 0)
            m_layout.m_nEncoding = encoding;
    }
    if (!pDX->m_bSaveAndValidate)
        return;

    CItemListBox& current = m_chooser.m_lstChosen;
    std::vector<CImportField*> fields;
    for (int i = 0; i < current.GetCount(); ++i)
        if (auto* field = reinterpret_cast<CImportField*>(current.GetItemData(i)))
            fields.push_back(field);
    std::vector<CImportFieldTarget> targets;
    for (CImportField* field : fields)
        targets.push_back(CImportFieldTarget{field->m_nTarget, field->m_nLinkField, field->m_pConverter});
    const CString problem = CFieldListImportDlg::CheckImportFieldList(targets, m_pRegister);
    if (!problem.IsEmpty()) {
        ErrorBox(nullptr, 0, "%s", problem.GetString());
        pDX->PrepareCtrl(IDC_IMPORT_LAYOUT_CURRENT);
        pDX->Fail();
    }
    if (!delimited) {
        std::vector<bool> occupied(std::size_t(kImportLineLimit) + 1, false);
        for (CImportField* field : fields) {
            if (field->m_nTarget == kIgnoreFieldId)
                continue;
            if (!field->IsPositionValid()) {
                ErrorBox(nullptr, 0, "The '%s' field position is not valid", FieldMessageName(*field).GetString());
                pDX->PrepareCtrl(IDC_IMPORT_LAYOUT_CURRENT);
                pDX->Fail();
            }
            for (int c = field->m_nColumn; c < field->m_nColumn + field->m_nWidth; ++c) {
                if (occupied[std::size_t(c)]) {
                    ErrorBox(nullptr, 0, "The '%s' field overlaps with another field",
                             FieldMessageName(*field).GetString());
                    pDX->PrepareCtrl(IDC_IMPORT_LAYOUT_CURRENT);
                    pDX->Fail();
                }
            }
            for (int c = field->m_nColumn; c < field->m_nColumn + field->m_nWidth; ++c)
                occupied[std::size_t(c)] = true;
        }
    }
    m_layout.m_importFields.RemoveAll();
    for (CImportField* field : fields)
        m_layout.m_importFields.Add(field->ToString());
}
