// What the program remembers per main database beyond the common settings of every
// database: the Work With page last shown, the recent e-mail addresses and web sites, the
// forms last used for invoices, receipts, pedigrees and sale agreements, the last text
// pedigree mask, the date of the last backup and the last options of the web database
// export and of five import and export dialogs. A plain store: the features that use a
// value read and write the member directly.
#pragma once

#include "controls/recent_list.h"
#include "database/document/doc_settings.h"
#include "values/dates/date_value.h"

class CMainDocSettings : public CDocSettings {
    DECLARE_DYNAMIC(CMainDocSettings)
public:
    // The page that shows the animal records.
    static constexpr int kDefaultRecordTypePage = 1;

    CMainDocSettings();
    ~CMainDocSettings() override;

    // A new database's settings: the base emptied, page 1, both recent lists emptied (their
    // mode kept, at most 9 items), the names, the mask and the options empty, no backup date.
    void Reset() override;
    // Every value through the open key, after the base's; one value that cannot be read
    // takes its default and does not stop the others.
    void Exchange(CRegistryKey& key, BOOL loading) override;

    int m_nLastRecordTypePage = kDefaultRecordTypePage; // "MRU_Reg"
    CRecentList m_recentEmailAddresses;                 // "MRUEmailAddressesNew"
    CRecentList m_recentWebSites;                       // "MRUWebSitesNew"
    CString m_strLastInvoiceForm;                       // "MRUPrintedInvoice"
    CString m_strLastReceiptForm;                       // "MRUPrintedReceipt"
    CString m_strLastPedigreeForm;                      // "MRUPrintedPedigree"
    CString m_strLastSaleAgreementForm;                 // "MRUPrintedSaleAgreement"
    CString m_strLastTextPedigreeMask;                  // "MRUTextPedMask"
    DateValue m_dateLastBackup;                         // "DateLastBackup", yyyymmdd
    CString m_strWebDatabaseExportOptions;              // "MRUSorvianData"
    CString m_strDatabaseImportOptions;                 // "MRUImportVLOptions"
    CString m_strXmlExportOptions;                      // "MRUExportZEDEData"
    CString m_strXmlImportOptions;                      // "MRUImportZEDEData"
    CString m_strMarrowin4ImportOptions;                // "MRUImportMW4Options"
    CString m_strGedcomImportOptions;                   // "MRUImportGedcomOptions"
};
