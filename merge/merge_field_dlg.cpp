// The Merge Field dialog. The rendition and data-source pages edit the working copy's own
// objects in place; nothing reaches the edited field before OK copies the working copy back.
#include "merge/merge_field_dlg.h"

#include "controls/combo_functions.h"
#include "controls/control_ddx.h"
#include "core/desktop/ddx_helpers.h"
#include "core/process/services.h"
#include "database/document/database_doc.h"
#include "merge/renditions/rendition_pages.h"
#include "platform/controls/controls.h"
#include "platform/dialogs/ddx.h"
#include "platform/dialogs/msgbox.h"
#include "store/fields/field_table.h"
#include "store/registers/record_register.h"
#include "values/ddx_values.h"

#include <algorithm>

// Runs a modal dialog over a copy of one merge field: EditMergeFieldProperties fills m_working,
// the dialog edits it, and OK copies it back. Each Source item packs a field reference and a
// source kind into one number. The chosen source decides which renditions Show As offers, and the
// two together pick the pages of the embedded sheets, so a change runs through FillShowAs,
// ShowPages, RefreshFormatElements and UpdateControls in that order. DoDataExchange creates the
// sheets on loading and pulls in their active pages on saving. Busy counters stop the change
// handlers while the combos are being filled.
IMPLEMENT_DYNAMIC(CMergeFieldDlg, CMyDialog)

namespace {

constexpr int kHelpId = 57670;

// Names that differ in nothing but letter case fall back to an exact comparison, so "Count" and
// "count" still get a fixed order: 'C' sorts before 'c'. Without the second test std::sort could
// leave such a pair either way round.
bool LessNoCase(const MergeSourceItem& a, const MergeSourceItem& b)
{
    const int c = a.text.CompareNoCase(b.text);
    return c != 0 ? c < 0 : a.text < b.text;
}

// The source kind of a field of the record type, or -1 when the Source list leaves it out.
int SourceKindOfField(const CFieldTable& table, int id)
{
    // The hidden flag is tested before the kind, so it keeps a field of whatever kind out of the
    // list.
    if (table.GetFieldFlags(id) & kFieldFlagHidden)
        return -1;
    switch (table.GetFieldKind(id)) {
    case FieldKindFlag:
        return kMergeFieldFlag;
    case FieldKindDate:
        return kMergeFieldDate;
    case FieldKindCurrency:
        return kMergeFieldCurrency;
    // Int and count fields share one source kind; the item data does not tell them apart
    // afterwards.
    case FieldKindInt:
    case FieldKindCount:
        return kMergeFieldCount;
    case FieldKindLink:
        return kMergeFieldText;
    case FieldKindText: {
        const DWORD flags = table.GetFieldFlags(id);
        // The order of these tests matters: a text field with a computed name is offered even if
        // it also carries the no-merge-text flag, and it counts as single-line text whatever its
        // multi-line flag says.
        if (flags & kFieldFlagComputedName)
            return kMergeFieldText;
        if (flags & kFieldFlagNoMergeText)
            return -1;
        return (flags & kFieldFlagMultiLine) ? kMergeFieldMultiText : kMergeFieldText;
    }
    default:
        return -1;
    }
}

// The pictures of the Source items: the ask and custom kinds have their own, field items
// show their field's kind.
int SourceKindImage(int kind)
{
    switch (kind) {
    case kMergeAskFlag:
        return 106;
    case kMergeAskText:
        return 107;
    case kMergeAskDate:
        return 108;
    case kMergeAskCurrency:
        return 109;
    case kMergeAskCount:
        return 110;
    case kMergeCustomText:
        return 111;
    case kMergeCustomFlag:
        return 118;
    case kMergeFieldFlag:
        return 112;
    case kMergeFieldMultiText:
        return 114;
    case kMergeFieldDate:
        return 115;
    case kMergeFieldCurrency:
        return 116;
    case kMergeFieldCount:
        return 117;
    default:
        return 113; // text fields, link fields and the record itself
    }
}

// Every field of a register's record type as Source items read through the link (0: the
// record itself).
void AddFieldItems(std::vector<MergeSourceItem>& items, CRecordRegister* owner, CRecordRegister* fields, int link)
{
    if (!fields || !fields->m_pFieldTable)
        return;
    const CFieldTable& table = *fields->m_pFieldTable;
    for (int i = 0; i < table.m_fieldIds.GetCount(); ++i) {
        const int id = table.m_fieldIds.GetAt(i);
        const int kind = SourceKindOfField(table, id);
        // Ids of 0 or less are skipped; reference 0 is what the item for the record itself uses.
        if (id <= 0 || kind < 0)
            continue;
        const DWORD reference = MakeMergeReference(id, link);
        // The kind takes the low four bits, so it must stay within 0 to 15. For example, reference
        // 3 with kind 5 gives 3 * 16 + 5 = 53, which GetSelectedSource splits again into 53 / 16 =
        // 3 and 53 % 16 = 5.
        items.push_back({GetFieldReferenceName(owner, reference), reference * 16 + DWORD(kind), SourceKindImage(kind)});
    }
}

} // namespace

// Both strings must keep the same nine entries in the same order, because the stored position is
// the index into them: 1 is North in either spelling. The common data dialog uses this list as
// well.
const char* MergePositionItems()
{
    return vl::services::AmericanEnglish() ? "Center,North,South,East,West,North-East,North-West,South-East,South-West"
                                           : "Centre,North,South,East,West,North-East,North-West,South-East,South-West";
}

// Builds the list in three blocks that are sorted separately, so the blocks keep their places.
// Without a register or field table just the first block is returned, which means the result is
// never empty.
std::vector<MergeSourceItem> BuildMergeSourceItems(CRecordRegister* reg)
{
    std::vector<MergeSourceItem> items;
    const int askKinds[] = {kMergeAskText,  kMergeAskFlag,    kMergeAskDate,   kMergeAskCurrency,
                            kMergeAskCount, kMergeCustomText, kMergeCustomFlag};
    // These kinds read no field, so their data is the bare kind and the reference part comes out
    // as 0.
    for (int kind : askKinds)
        items.push_back({SourceKindName(kind), DWORD(kind), SourceKindImage(kind)});
    if (!reg || !reg->m_pFieldTable)
        return items;
    // The record itself and its fields.
    std::vector<MergeSourceItem> own;
    // The record's own item has reference 0 too, and differs from the ask and custom items by its
    // kind alone.
    own.push_back({reg->m_pFieldTable->m_strSingular, DWORD(kMergeFieldText), SourceKindImage(kMergeFieldText)});
    AddFieldItems(own, reg, reg, 0);
    std::sort(own.begin(), own.end(), LessNoCase);
    items.insert(items.end(), own.begin(), own.end());
    // The linked records: every link field as text, then the linked record type's fields.
    std::vector<MergeSourceItem> linked;
    const CFieldTable& table = *reg->m_pFieldTable;
    for (int i = 0; i < table.m_fieldIds.GetCount(); ++i) {
        const int link = table.m_fieldIds.GetAt(i);
        // A link must lie between 1 and 0x3FF (1023) to be listed here. A visible link field with
        // a higher id still appears among the record's own fields, but the fields behind it are
        // not offered.
        if (link <= 0 || link > 0x3FF || table.GetFieldKind(link) != FieldKindLink ||
            (table.GetFieldFlags(link) & kFieldFlagHidden))
            continue;
        const DWORD reference = MakeMergeReference(link, 0);
        // This gives the same data as the link field's item in the record's own block, so the link
        // is listed twice. When the dialog opens, the earlier item is the one that gets selected.
        linked.push_back({GetFieldReferenceName(reg, reference), reference * 16 + DWORD(kMergeFieldText),
                          SourceKindImage(kMergeFieldText)});
        // Goes one level deep: link fields of the linked record appear as text and are not
        // followed further.
        AddFieldItems(linked, reg, CFieldDataSource::GetLinkedRegister(reg, link), link);
    }
    std::sort(linked.begin(), linked.end(), LessNoCase);
    items.insert(items.end(), linked.begin(), linked.end());
    return items;
}

// Creates all the pages up front on the objects inside m_working, before the field to edit has
// been copied in. The field's values therefore have to arrive through m_working.CopyFrom, which
// must happen before DoModal.
CMergeFieldDlg::CMergeFieldDlg(CWnd* parent) : CMyDialog(IDD_MERGE_FIELD, parent), m_outputSheet(""), m_dataSheet("")
{
    m_sourceCombo.m_bKeepRecords = 1;
    m_sourceCombo.m_nVisibleItems = 30;
    m_positionCombo.m_bKeepRecords = 1;
    m_working.SetDefaults();
    // The order matters: ShowPages uses the rendition code itself as the index into this list.
    CPropertyPage* renditions[] = {m_working.m_flagRendition.CreatePage(this),
                                   m_working.m_textRendition.CreatePage(this),
                                   m_working.m_multiTextRendition.CreatePage(this)};
    for (CPropertyPage* page : renditions) {
        m_renditionPages.push_back(page);
        m_outputSheet.AddPage(page);
    }
    for (int i = 0; i < kMergeSourceCount; ++i) {
        CPropertyPage* page = m_working.GetDataSource(i)->CreatePage(this);
        // Data source pages get the dialog as their context, through which they can ask for the
        // register. A page of another type is added without it.
        if (auto* source = dynamic_cast<CMergeDataSourcePage*>(page))
            source->m_pContext = this;
        m_sourcePages.push_back(page);
        m_dataSheet.AddPage(page);
    }
}

// The sheet windows go first, while the page objects behind them still exist. The pages are
// deleted here in the destructor body, so m_working, whose objects they edit, outlives them.
CMergeFieldDlg::~CMergeFieldDlg()
{
    if (m_outputSheet.GetSafeHwnd())
        m_outputSheet.DestroyWindow();
    if (m_dataSheet.GetSafeHwnd())
        m_dataSheet.DestroyWindow();
    for (CPropertyPage* page : m_renditionPages)
        delete page;
    for (CPropertyPage* page : m_sourcePages)
        delete page;
}

BOOL CMergeFieldDlg::OnInitDialog()
{
    // The base call runs the first DoDataExchange, which creates the combos and sheets. The
    // counters keep notifications from that time, and from filling the Source combo, out of
    // OnSourceChanged and OnHiddenClicked.
    ++m_nSourceBusy;
    ++m_nHiddenBusy;
    CMyDialog::OnInitDialog();
    for (CMyPropertySheet* sheet : {&m_outputSheet, &m_dataSheet})
        if (CWnd* tabs = sheet->GetTabControl())
            tabs->ShowWindow(SW_HIDE);

    m_sourceItems = BuildMergeSourceItems(m_pRegister);
    int selected = -1;
    // Packed the same way as the item data, so one comparison checks both field and kind.
    const DWORD wanted = m_working.m_nFieldReference * 16 + DWORD(m_working.m_nKind);
    if (m_sourceCombo.GetSafeHwnd()) {
        m_sourceCombo.ResetContent();
        for (std::size_t i = 0; i < m_sourceItems.size(); ++i) {
            const int at = m_sourceCombo.AddItem(m_sourceItems[i].text, m_sourceItems[i].image);
            // The item data holds the index into m_sourceItems rather than the packed number, so
            // the lookup does not depend on where the combo placed the item.
            m_sourceCombo.SetItemData(at, DWORD_PTR(i));
            if (m_sourceItems[i].data == wanted && selected < 0)
                selected = at;
        }
        // A source with no item in the list shows the first item instead. The field's own source
        // still survives OK, because m_bSourcePicked stays FALSE until the user chooses one.
        m_sourceCombo.SetCurSel(selected < 0 ? 0 : selected);
    }
    --m_nSourceBusy;
    --m_nHiddenBusy;
    // FALSE keeps the field's stored rendition. ShowPages has to come second, as it reads the Show
    // As combo filled here.
    FillShowAs(FALSE);
    ShowPages();
    if (CWnd* id = GetDlgItem(IDC_MERGE_FIELD_ID)) {
        id->SendMessage(EM_SETSEL, 0, -1);
        id->SetFocus();
    }
    // FALSE tells MFC that the focus has been set already; TRUE would move it to the first control
    // in the tab order.
    return FALSE;
}

// Works in both directions between the controls and m_working. On saving, a failed check throws
// out of the function through Fail, so m_working may be part updated by then, but the dialog stays
// open and the edited field has not been touched.
void CMergeFieldDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    // Both combos are rebuilt owner-drawn in their template controls' places.
    DDX_ControlDlgFont(pDX, IDC_MERGE_FIELD_SOURCE, m_sourceCombo);
    DDX_ControlDlgFont(pDX, IDC_MERGE_FIELD_POSITION, m_positionCombo);
    DDX_TrimmedText(pDX, IDC_MERGE_FIELD_ID, m_working.m_strId, 1, 32767);
    // An Id that is unchanged apart from letter case skips both checks. Otherwise an existing
    // field would be found in m_pFields and reported as a clash with itself.
    if (pDX->m_bSaveAndValidate && m_working.m_strId.CompareNoCase(m_strStartId) != 0) {
        if (!IsValidMergeFieldId(m_working.m_strId)) {
            CString text;
            text.Format("Invalid Id '%s' - may only contain letters, digits and the underscore (_) character. It must "
                        "start with a letter.",
                        m_working.m_strId.GetString());
            AfxMessageBox(text, MB_ICONEXCLAMATION);
            pDX->PrepareEditCtrl(IDC_MERGE_FIELD_ID);
            pDX->Fail();
        }
        if (m_pFields && m_pFields->FindById(m_working.m_strId)) {
            CString text;
            text.Format("There is another item with the Id '%s' - please use a different Id",
                        m_working.m_strId.GetString());
            AfxMessageBox(text, MB_ICONEXCLAMATION);
            pDX->PrepareEditCtrl(IDC_MERGE_FIELD_ID);
            pDX->Fail();
        }
    }
    DDX_Measurement(pDX, IDC_MERGE_FIELD_X, m_working.m_x, 1);
    DDX_Measurement(pDX, IDC_MERGE_FIELD_Y, m_working.m_y, 1);
    DDX_Measurement(pDX, IDC_MERGE_FIELD_W, m_working.m_width, 1);
    DDX_Measurement(pDX, IDC_MERGE_FIELD_H, m_working.m_height, 1);
    if (pDX->m_bSaveAndValidate) {
        // Saved lengths all pass through MergeLength, as they do in the common data dialog, so
        // both dialogs store them in the same form.
        for (DecimalValue* length : {&m_working.m_x, &m_working.m_y, &m_working.m_width, &m_working.m_height})
            *length = MergeLength(length->ToDouble());
    }
    DDX_ComboChoice(0, 8, pDX, IDC_MERGE_FIELD_POSITION, m_working.m_nPosition, MergePositionItems(),
                    "68,69,70,71,72,73,74,75,76");
    BOOL hidden = (m_working.m_nFlags & kMergeFieldHidden) != 0, opaque = (m_working.m_nFlags & kMergeFieldOpaque) != 0,
         framed = (m_working.m_nFlags & kMergeFieldFramed) != 0;
    DDX_Check(pDX, IDC_MERGE_FIELD_HIDDEN, hidden);
    DDX_Check(pDX, IDC_MERGE_FIELD_OPAQUE, opaque);
    DDX_Check(pDX, IDC_MERGE_FIELD_FRAMED, framed);
    // The mask 7 clears the low three bits before the switches are put back, and higher bits are
    // kept: 0x1A becomes 0x18 before the three switches are added.
    if (pDX->m_bSaveAndValidate)
        m_working.m_nFlags = (m_working.m_nFlags & ~DWORD(7)) | (hidden ? kMergeFieldHidden : 0) |
            (opaque ? kMergeFieldOpaque : 0) | (framed ? kMergeFieldFramed : 0);
    CObject* database = m_pRegister ? dynamic_cast<CObject*>(m_pRegister->m_pDocument) : nullptr;
    ExchangeTextStyleName(pDX, database, IDC_MERGE_FIELD_STYLE, IDC_MERGE_FIELD_STYLE_BUTTON, m_styleChooser,
                          m_working.m_strStyleName);
    if (pDX->m_bSaveAndValidate) {
        if (m_bSourcePicked) {
            DWORD reference = 0;
            m_working.m_nKind = GetSelectedSource(reference);
            m_working.m_nFieldReference = reference;
        }
        // The rendition is taken from Show As even when the source was not picked anew, so OK
        // stores what the combo displays.
        m_working.m_nRendition = GetSelectedRendition();
    } else {
        // Tested on each load pass, because a later UpdateData(FALSE) must not create the sheet a
        // second time.
        if (!m_outputSheet.GetSafeHwnd()) {
            m_outputSheet.Create(this, WS_CHILD | WS_VISIBLE, 0);
            HideSheetButtons(m_outputSheet);
            PlaceSheet(m_outputSheet, IDC_MERGE_FIELD_OUTPUT);
        }
        if (!m_dataSheet.GetSafeHwnd()) {
            m_dataSheet.Create(this, WS_CHILD | WS_VISIBLE, 0);
            HideSheetButtons(m_dataSheet);
            PlaceSheet(m_dataSheet, IDC_MERGE_FIELD_DATA);
        }
    }
    if (pDX->m_bSaveAndValidate) {
        // A hidden field's rendition settings are checked leniently.
        if (auto* output = dynamic_cast<CMergeSettingsPage*>(m_outputSheet.GetActivePage())) {
            // Strictness is restored before the result is looked at, since Fail throws and would
            // skip a line placed after it.
            output->m_bStrict = hidden ? FALSE : TRUE;
            const BOOL ok = output->UpdateData(TRUE);
            output->m_bStrict = TRUE;
            if (!ok)
                pDX->Fail();
        }
        // The active page alone is read and checked here. Its UpdateData reports failure by
        // returning FALSE, which has to be turned into a Fail of this dialog's own exchange or OK
        // would go through.
        if (CPropertyPage* data = m_dataSheet.GetActivePage())
            if (!data->UpdateData(TRUE))
                pDX->Fail();
    }
}

BOOL CMergeFieldDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == IDC_MERGE_FIELD_SOURCE && code == CBN_SELCHANGE) {
        OnSourceChanged();
        return TRUE;
    }
    if (id == IDC_MERGE_FIELD_SHOW_AS && code == CBN_SELCHANGE) {
        OnShowAsChanged();
        return TRUE;
    }
    if (id == IDC_MERGE_FIELD_HIDDEN && code == BN_CLICKED) {
        OnHiddenClicked();
        return TRUE;
    }
    return CMyDialog::OnCommand(wParam, lParam);
}

// The embedded sheets see each message before the dialog does, so keys meant for their pages are
// handled there. Either sheet may not have a window yet.
BOOL CMergeFieldDlg::PreTranslateMessage(MSG* pMsg)
{
    if (m_outputSheet.GetSafeHwnd() && m_outputSheet.PreTranslateMessage(pMsg))
        return TRUE;
    if (m_dataSheet.GetSafeHwnd() && m_dataSheet.PreTranslateMessage(pMsg))
        return TRUE;
    return CMyDialog::PreTranslateMessage(pMsg);
}

// With nothing selected the first item counts as chosen. If there are no items, or the item data
// is no valid index, the answer is kMergeAskText with reference 0.
int CMergeFieldDlg::GetSelectedSource(DWORD& reference) const
{
    reference = 0;
    const int at = m_sourceCombo.GetSafeHwnd() ? m_sourceCombo.GetCurSel() : -1;
    std::size_t index = at < 0 ? 0 : std::size_t(m_sourceCombo.GetItemData(at));
    if (index >= m_sourceItems.size())
        return kMergeAskText;
    const DWORD data = m_sourceItems[index].data;
    reference = data / 16;
    return int(data % 16);
}

// Show As without a selection counts as its first entry, and an empty or absent combo as
// kMergeText, so callers get a usable code without a check of their own.
int CMergeFieldDlg::GetSelectedRendition() const
{
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_MERGE_FIELD_SHOW_AS));
    const int at = combo ? combo->GetCurSel() : -1;
    if (at < 0)
        return combo && combo->GetCount() > 0 ? int(combo->GetItemData(0)) : kMergeText;
    return int(combo->GetItemData(at));
}

// Offers the renditions the selected source allows. With reset TRUE the first of them becomes the
// field's rendition, as an old choice may not suit a new source; with FALSE the stored one is
// looked up and the first entry is shown if it is not allowed.
void CMergeFieldDlg::FillShowAs(BOOL reset)
{
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_MERGE_FIELD_SHOW_AS));
    if (!combo)
        return;
    ++m_nShowAsBusy;
    DWORD reference = 0;
    const int kind = GetSelectedSource(reference);
    // Room for two codes, so GetAllowedRenditions must not return more than two.
    int allowed[2] = {kMergeText, kMergeText};
    const int count = GetAllowedRenditions(kind, allowed);
    combo->ResetContent();
    for (int i = 0; i < count; ++i) {
        const int at = combo->AddString(RenditionName(allowed[i]));
        combo->SetItemData(at, DWORD_PTR(allowed[i]));
    }
    if (reset && count > 0)
        m_working.m_nRendition = allowed[0];
    int selected = 0;
    for (int i = 0; i < combo->GetCount(); ++i)
        if (int(combo->GetItemData(i)) == m_working.m_nRendition)
            selected = i;
    combo->SetCurSel(combo->GetCount() > 0 ? selected : -1);
    --m_nShowAsBusy;
}

void CMergeFieldDlg::HideSheetButtons(CMyPropertySheet& sheet)
{
    // The embedded sheets only show their pages: OK, Cancel and Help are the dialog's.
    for (UINT id : {UINT(IDOK), UINT(IDCANCEL), ID_APPLY_NOW, UINT(IDHELP)})
        if (CWnd* button = sheet.GetDlgItem(int(id))) {
            // Disabled as well as hidden, so that a keyboard shortcut cannot reach the button.
            button->ShowWindow(SW_HIDE);
            button->EnableWindow(FALSE);
        }
}

void CMergeFieldDlg::PlaceSheet(CMyPropertySheet& sheet, int groupId)
{
    CWnd* group = GetDlgItem(groupId);
    if (!group || !sheet.GetSafeHwnd())
        return;
    CRect rect;
    group->GetWindowRect(&rect);
    ScreenToClient(&rect);
    // The inset is larger at the top. A group at (10, 20) to (210, 120) gives a sheet at (16, 34)
    // to (204, 114), 188 wide and 80 high.
    rect.DeflateRect(6, 14, 6, 6);
    sheet.MoveWindow(&rect);
}

void CMergeFieldDlg::ActivatePage(CMyPropertySheet& sheet, CPropertyPage* page, int groupId)
{
    if (!page || !sheet.GetSafeHwnd())
        return;
    if (sheet.GetActivePage() != page) {
        // The page being left is not held to its limits while the pages change.
        auto* leaving = dynamic_cast<CMergeSettingsPage*>(sheet.GetActivePage());
        if (leaving)
            leaving->m_bStrict = FALSE;
        // MFC has the page being left save and check its data during this call, and a refusal
        // there would block the change. That is why m_bStrict is off around it.
        sheet.SetActivePage(page);
        if (leaving)
            leaving->m_bStrict = TRUE;
    }
    PlaceSheet(sheet, groupId);
}

// Brings the lower half of the dialog in line with the two combos. The pages are switched first,
// because the two refresh calls at the end work on whichever pages are active. An index outside
// the page lists leaves the current page showing.
void CMergeFieldDlg::ShowPages()
{
    DWORD reference = 0;
    const int kind = GetSelectedSource(reference);
    const int rendition = GetSelectedRendition();
    if (rendition >= 0 && rendition < int(m_renditionPages.size()))
        ActivatePage(m_outputSheet, m_renditionPages[std::size_t(rendition)], IDC_MERGE_FIELD_OUTPUT);
    const int index = GetDataSourceIndex(kind, rendition);
    if (index >= 0 && index < int(m_sourcePages.size()))
        ActivatePage(m_dataSheet, m_sourcePages[std::size_t(index)], IDC_MERGE_FIELD_DATA);
    SetDlgItemText(IDC_MERGE_FIELD_KIND_WORD, SourceKindName(kind));
    RefreshFormatElements();
    UpdateControls();
}

void CMergeFieldDlg::RefreshFormatElements()
{
    DWORD reference = 0;
    const int kind = GetSelectedSource(reference);
    // A page has no window until it is first shown, hence the test before its controls are filled.
    if (auto* page = dynamic_cast<CMergeDataSourcePage*>(m_dataSheet.GetActivePage()))
        if (page->GetSafeHwnd())
            page->FillFormatElements(kind, MergeReferenceField(reference), MergeReferenceLink(reference), m_pRegister);
}

// Hidden greys the settings that concern appearance. The Id, source, position and size values stay
// open, and the data page follows its own rules whether or not the field is hidden.
void CMergeFieldDlg::UpdateControls()
{
    const BOOL hidden = IsDlgButtonChecked(IDC_MERGE_FIELD_HIDDEN) == BST_CHECKED;
    const int ids[] = {IDC_MERGE_FIELD_POSITION,     IDC_MERGE_FIELD_SHOW_AS, IDC_MERGE_FIELD_STYLE,
                       IDC_MERGE_FIELD_STYLE_BUTTON, IDC_MERGE_FIELD_OPAQUE,  IDC_MERGE_FIELD_FRAMED};
    for (int id : ids)
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(!hidden);
    if (CPropertyPage* output = m_outputSheet.GetActivePage()) {
        if (output->GetSafeHwnd()) {
            // Switches every control of the page on or off alike, which would also enable ones the
            // page wants grey. The page's own UpdateControls must therefore run after this loop.
            for (CWnd* child = output->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT))
                child->EnableWindow(!hidden);
            // The page's own rules then grey what it does not need.
            if (!hidden) {
                if (auto* text = dynamic_cast<CTextRenditionPage*>(output))
                    text->UpdateControls();
                else if (auto* lines = dynamic_cast<CMultiTextRenditionPage*>(output))
                    lines->UpdateControls();
            }
        }
    }
    if (auto* data = dynamic_cast<CMergeDataSourcePage*>(m_dataSheet.GetActivePage()))
        if (data->GetSafeHwnd())
            data->UpdateControls();
}

void CMergeFieldDlg::OnSourceChanged()
{
    if (m_nSourceBusy)
        return;
    // From here on OK stores the source shown in the combo. FillShowAs then picks a rendition for
    // it before ShowPages reads that rendition.
    m_bSourcePicked = TRUE;
    FillShowAs(TRUE);
    ShowPages();
}

void CMergeFieldDlg::OnShowAsChanged()
{
    if (m_nShowAsBusy)
        return;
    // m_working.m_nRendition is not written here; the choice is read from the combo when the
    // dialog is saved.
    ShowPages();
}

void CMergeFieldDlg::OnHiddenClicked()
{
    if (m_nHiddenBusy)
        return;
    UpdateControls();
}

// The starting Id must be set before DoModal, because the Id check compares against it. Cancel
// returns FALSE and leaves the field as it was.
BOOL EditMergeFieldProperties(CMergeField& field, CRecordRegister* reg, CMergeFieldList* fields, CWnd* owner)
{
    CMergeFieldDlg dialog(owner);
    dialog.m_pRegister = reg;
    dialog.m_pFields = fields;
    dialog.m_strStartId = field.m_strId;
    dialog.m_working.CopyFrom(field);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    field.CopyFrom(dialog.m_working);
    return TRUE;
}
