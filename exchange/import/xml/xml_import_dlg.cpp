#include "exchange/import/xml/xml_import_dlg.h"

#include "core/files/file_types.h"
#include "core/process/globals.h"
#include "database/document/database_doc.h"
#include "platform/controls/combobox.h"
#include "platform/dialogs/ddx.h"
#include "shell/commands/document_commands.h"
#include "shell/main_database_doc.h"
#include "shell/main_doc_settings.h"
#include "shell/record_types.h"
#include "store/fields/field_table.h"
#include "store/fields/field_value.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"
#include "values/locale/locale_settings.h"
#include "values/terms_service.h"

IMPLEMENT_DYNAMIC(CImportZEDEDlg, CImportDlg)

namespace {

CMainDocSettings* SettingsOf(CDatabaseDoc* doc)
{
    auto* main = dynamic_cast<CMainDatabaseDoc*>(doc);
    return main ? main->GetMainSettings() : nullptr;
}

} // namespace

CImportZEDEDlg::CImportZEDEDlg(CDatabaseDoc* doc, CWnd* parent) : CImportDlg(doc, IDD_XML_IMPORT, parent)
{
    if (CMainDocSettings* settings = SettingsOf(doc))
        m_options.FromString(settings->m_strXmlImportOptions);
    m_pOptions = &m_options;
    m_fileTypes.Add(FILETYPE_XML);
    m_bOfferClipboard = 0;
    m_nRegister = kRegAnimal;
    m_bAutomatic = 1;
    m_bShowSummary = 0;
    if (doc)
        doc->ShowRegisterView(kRegAnimal);
}

CImportZEDEDlg::~CImportZEDEDlg() = default;

void CImportZEDEDlg::StoreOptions()
{
    if (CMainDocSettings* settings = SettingsOf(m_pDoc))
        settings->m_strXmlImportOptions = m_options.ToString();
}

CImportOptionsDlg* CImportZEDEDlg::CreateOptionsDlg()
{
    return new CZedeImportOptionsDlg(this);
}

void CImportZEDEDlg::CopyOptions(CImportOptions& destination, const CImportOptions& source)
{
    destination.Copy(source);
}

CString CImportZEDEDlg::OpenSource(const char* fileName)
{
    m_pReader = std::make_unique<CZedeReader>(m_pDoc, m_options);
    m_strLastError.Empty();
    m_delivered.clear();
    m_strCurrentRecord.Empty();
    return m_pReader->OpenFile(fileName);
}

void CImportZEDEDlg::CloseSource(const char*)
{
    if (m_pReader)
        m_pReader->Close();
    m_pReader.reset();
}

BOOL CImportZEDEDlg::ReadNextRecord(int* failed)
{
    *failed = 0;
    if (!m_pReader)
        return FALSE;
    std::unique_ptr<CZedeRecordValues> record;
    const int result = m_pReader->Next(record);
    for (const auto& [where, value] : m_pReader->TakeChangedValues())
        NoteChangedLetters(where, value);
    for (const auto& [where, value] : m_pReader->TakeUnreadValues())
        NoteUnreadValue(where, value);
    if (result < 0) {
        m_strLastError = m_pReader->GetError();
        // The file is named, then what is wrong with it.
        ErrorBox(nullptr, 0, "The XML file %s cannot be imported: %s", m_options.m_strFileName.GetString(),
                 m_strLastError.GetString());
        *failed = 1;
        return FALSE;
    }
    if (result == 0 || !record)
        return FALSE;
    if (CRecordRegister* reg = record->m_pRegister; reg && reg->m_nIndex >= 0) {
        if (m_delivered.size() <= std::size_t(reg->m_nIndex))
            m_delivered.resize(std::size_t(reg->m_nIndex) + 1, 0);
        const long number = ++m_delivered[std::size_t(reg->m_nIndex)];
        const CString kind = reg->m_pFieldTable ? ExpandedTerms(reg->m_pFieldTable->m_strSingular) : CString("record");
        m_strCurrentRecord.Format("%s %ld", kind.GetString(), number);
    }
    for (int i = 0; i < record->GetCount(); ++i)
        if (const CFieldValue* value = record->GetValue(i))
            AddImportValue(record->m_pRegister, value->Clone(), record->GetLinkFieldId(i));
    return TRUE;
}

CString CImportZEDEDlg::IdentifyCurrentRecord(const CRecordRegister* reg, int recordNumber) const
{
    return m_strCurrentRecord.IsEmpty() ? CImportDlg::IdentifyCurrentRecord(reg, recordNumber) : m_strCurrentRecord;
}

// ---------------------------------------------------------------- options

CZedeImportOptionsDlg::CZedeImportOptionsDlg(CImportZEDEDlg* owner) : CImportOptionsDlg(IDD_XML_IMPORT_OPTIONS, owner)
{
    if (owner)
        m_options.Copy(owner->m_options);
    m_pOptions = &m_options;
}

BOOL CZedeImportOptionsDlg::OnInitDialog()
{
    const BOOL result = CImportOptionsDlg::OnInitDialog();
    // An empty country falls back to the country of the regional settings.
    if (CWnd* combo = GetDlgItem(IDC_XML_IMPORT_DEFAULT_COUNTRY)) {
        CString text;
        combo->GetWindowText(text);
        if (text.IsEmpty())
            combo->SetWindowText(GetCountryTermFromLocale());
    }
    return result;
}

void CZedeImportOptionsDlg::DoDataExchange(CDataExchange* pDX)
{
    CImportOptionsDlg::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_XML_IMPORT_CONTACTS, m_options.m_bImportContacts);
    DDX_Check(pDX, IDC_XML_IMPORT_COUNTRY_IN_ADDRESS, m_options.m_bCountryInAddress);
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_XML_IMPORT_DEFAULT_COUNTRY));
    if (combo && combo->GetCount() == 0)
        for (int i = 0; i < g_saCountries.GetSize(); ++i)
            combo->AddString(g_saCountries[i]);
    DDX_CBString(pDX, IDC_XML_IMPORT_DEFAULT_COUNTRY, m_options.m_strDefaultCountry);
    if (pDX->m_bSaveAndValidate && m_options.m_strDefaultCountry.IsEmpty())
        m_options.m_strDefaultCountry = GetCountryTermFromLocale();
}

void InstallXmlImportCommand()
{
    SetDocumentCommandHandler(ID_IMPORT_XML, [](CDatabaseDoc& doc) {
        CImportZEDEDlg dialog(&doc, AfxGetMainWnd());
        dialog.DoModal();
    });
}
