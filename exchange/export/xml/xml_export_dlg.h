// "Export XML": writes the animals of a chosen scope, and the contacts they name (breeders,
// owners, vets, whom they were bought from and sold to) as full contact records, as an XML
// exchange document. Without the contact records an animal carries only its contacts'
// names, and the end message says what of them is not in the file. The choices are
// remembered in the database's settings ("MRUExportZEDEData").
#pragma once

#include "controls/file_choosers.h"
#include "exchange/export/xml/xml_export_writer.h"
#include "records/common/record_scope.h"

class CMainDocSettings;

constexpr UINT IDD_XML_EXPORT = 838;
constexpr int IDC_XML_EXPORT_CONTACTS = 41369;
constexpr int IDC_XML_EXPORT_DESCRIPTION = 41370;
constexpr int IDC_XML_EXPORT_FILE = 41371;
constexpr int IDC_XML_EXPORT_USER_FIELDS = 41372;

// The dialog's remembered choices.
struct ZedeExportSettings {
    CString fileName;
    CString description;
    int includeContacts = 1;
    int includeUserFields = 0;

    // "a", the file name, the description and the two flags' tri-state letters.
    CString ToString() const;
    // Exactly five elements beginning with "a" whose flags read; anything else resets.
    BOOL FromString(const char* text);
};

class CExportZEDEDlg : public CRecordScopeDlg {
    DECLARE_DYNAMIC(CExportZEDEDlg)
public:
    CExportZEDEDlg(CWnd* parent, CRecordIndex* index, LONG current, int scopeKind);

    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    // The export itself, after the dialog's input was taken: what became of it.
    ZedeWriteResult RunExport();

    ZedeExportSettings m_settings;
    CFileBrowseButton m_fileButton;
    // Set by a test to cancel after that many records were written, as a click on Cancel
    // would.
    LONG m_nCancelAfter = -1;
    // The contacts the exported animals name that the last export wrote by name only (the
    // contact records were not asked for).
    LONG m_nContactsByNameOnly = 0;
    // The end message of an export that left contact details out; empty when it left none.
    CString FormatContactsNote() const;

private:
    CMainDocSettings* GetMainSettings() const;
};

// Gives the Database > Export > XML... command its dialog; start-up calls it once.
void InstallXmlExportCommand();
