// "Import XML": imports the animals of an XML exchange file and, when the options ask, its
// contacts, through the import engine. The options are kept in the database's settings
// ("MRUImportZEDEData").
#pragma once

#include "exchange/import/import_dlg.h"
#include "exchange/import/import_options_dlg.h"
#include "exchange/import/xml/zede_reader.h"

#include <memory>
#include <vector>

constexpr UINT IDD_XML_IMPORT = 903;
constexpr UINT IDD_XML_IMPORT_OPTIONS = 904;
constexpr int IDC_XML_IMPORT_CONTACTS = 41767;
constexpr int IDC_XML_IMPORT_COUNTRY_IN_ADDRESS = 41768;
constexpr int IDC_XML_IMPORT_DEFAULT_COUNTRY = 41769;

class CImportZEDEDlg : public CImportDlg {
    DECLARE_DYNAMIC(CImportZEDEDlg)
public:
    CImportZEDEDlg(CDatabaseDoc* doc, CWnd* parent = nullptr);
    ~CImportZEDEDlg() override;

    void StoreOptions() override;
    CImportOptionsDlg* CreateOptionsDlg() override;
    void CopyOptions(CImportOptions& destination, const CImportOptions& source) override;
    CString OpenSource(const char* fileName) override;
    void CloseSource(const char* fileName) override;
    BOOL ReadNextRecord(int* failed) override;
    // Each record element is a record of its own: two contacts of the file with one name
    // are two contacts.
    BOOL KeepsSourceRecordsApart() const override { return TRUE; }
    // The record delivered last, by its table's record type and its place in the table
    // ("contact 2"), as the letters written otherwise are told of.
    CString IdentifyCurrentRecord(const CRecordRegister* reg, int recordNumber) const override;

    CZedeImportOptions m_options;
    std::unique_ptr<CZedeReader> m_pReader;
    // The message the last failed read showed (for the tests and the logs).
    CString m_strLastError;

private:
    // The records delivered of each register (by its position in the document), and how the
    // last one is named.
    std::vector<long> m_delivered;
    CString m_strCurrentRecord;
};

class CZedeImportOptionsDlg : public CImportOptionsDlg {
public:
    explicit CZedeImportOptionsDlg(CImportZEDEDlg* owner);
    CZedeImportOptions m_options;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// Gives the Import menu's "XML..." its dialog; called once at start-up.
void InstallXmlImportCommand();
