#include "lookups/lookupdb/title_entry_dlg.h"

#include "database/document/database_doc.h"
#include "lists/items/title_highlight_style.h"
#include "lookups/lookupdb/title_record.h"
#include "platform/dialogs/ddx.h"
#include "store/records/record.h"
#include "ui/windows/hint_manager.h"
#include "ui/windows/my_dialog.h"

CAnimalTitleDlg::CAnimalTitleDlg(CRecord* record, BOOL newRecord, DWORD entryFlags, CWnd* parent, CDatabaseDoc* context)
    : CRecordEntryDlg(record, newRecord, entryFlags, IDD_ANIMAL_TITLE, parent), m_pContext(context)
{
    MarkFieldOnPage(kTitleFull);
    MarkFieldOnPage(kTitleShort);
}

void CAnimalTitleDlg::GetStyleNames(CStringArray& names) const
{
    names.RemoveAll();
    if (!m_pContext)
        return;
    const CTitleHighlightStyleList& styles = m_pContext->GetTitleHighlightStyles();
    POSITION pos = styles.m_settings.GetStartPosition();
    while (pos) {
        CString name;
        CString settings;
        styles.m_settings.GetNextAssoc(pos, name, settings);
        names.Add(name);
    }
}

BOOL CAnimalTitleDlg::OnInitDialog()
{
    MarkTextField(this, IDC_TITLE_FULL, kTitleFull, nullptr, nullptr);
    MarkTextField(this, IDC_TITLE_SHORT, kTitleShort, nullptr, nullptr);
    MarkComboField(this, IDC_TITLE_STYLE, kTitleHighlightStyle);
    const BOOL result = CRecordEntryDlg::OnInitDialog();
    if (!m_strEntryCaption.IsEmpty())
        SetDialogCaption(m_strEntryCaption);
    LabelTextField(this, IDC_TITLE_FULL, kTitleFull, nullptr, nullptr);
    LabelTextField(this, IDC_TITLE_SHORT, kTitleShort, nullptr, nullptr);
    LabelComboField(this, IDC_TITLE_STYLE, kTitleHighlightStyle);
    return result;
}

void CAnimalTitleDlg::DoDataExchange(CDataExchange* pDX)
{
    ExchangeTextField(pDX, IDC_TITLE_FULL, kTitleFull, nullptr, nullptr);
    ExchangeTextField(pDX, IDC_TITLE_SHORT, kTitleShort, nullptr, nullptr);
    CStringArray names;
    GetStyleNames(names);
    ExchangeComboField(pDX, IDC_TITLE_STYLE, kTitleHighlightStyle, m_styleCombo, names, nullptr, nullptr);
    // The style box explains what a highlight style is, in place of the field's own hint.
    if (!pDX->m_bSaveAndValidate)
        if (CHintManager* hints = GetWindowHintSource(this))
            hints->SetHintById(this, IDC_TITLE_STYLE,
                               TitleHighlightDescription() +
                                   "\r\n\r\nTo change the selection, click the arrow at the right hand side.");
    if (pDX->m_bSaveAndValidate && m_pRecord) {
        if (m_pRecord->IsFieldNotSet(kTitleHighlightStyle)) {
            m_pRecord->SetText(kTitleHighlightStyle, TitleNoneWord());
        } else if (m_pContext) {
            // A name the main database's styles lack: add it, or go back to the combo.
            const CString name = m_pRecord->GetTextOr(kTitleHighlightStyle, "");
            m_pContext->GetTitleHighlightStyles().ValidateNameDDX(name, pDX, IDC_TITLE_STYLE, m_pContext, 0);
        }
    }
    CRecordEntryDlg::DoDataExchange(pDX);
}
