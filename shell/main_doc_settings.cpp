#include "shell/main_doc_settings.h"

#include "core/storage/registry_key.h"
#include "shell/record_types.h"

IMPLEMENT_DYNAMIC(CMainDocSettings, CDocSettings)

namespace {
constexpr int kRecentMaximum = 9;
// The per-register settings are read up to the base's register maximum.
static_assert(kRegisterCount <= CDocSettings::kMaxRegisters);
}

CMainDocSettings::CMainDocSettings()
{
    m_recentEmailAddresses.m_nMaximum = kRecentMaximum;
    m_recentWebSites.m_nMaximum = kRecentMaximum;
}

CMainDocSettings::~CMainDocSettings() = default;

void CMainDocSettings::Reset()
{
    CDocSettings::Reset();
    m_nLastRecordTypePage = kDefaultRecordTypePage;
    for (CRecentList* list : {&m_recentEmailAddresses, &m_recentWebSites}) {
        list->m_items.RemoveAll();
        list->m_nMaximum = kRecentMaximum;
    }
    for (CString* text :
         {&m_strLastInvoiceForm, &m_strLastReceiptForm, &m_strLastPedigreeForm, &m_strLastSaleAgreementForm,
          &m_strLastTextPedigreeMask, &m_strWebDatabaseExportOptions, &m_strDatabaseImportOptions,
          &m_strXmlExportOptions, &m_strXmlImportOptions, &m_strMarrowin4ImportOptions, &m_strGedcomImportOptions})
        text->Empty();
    m_dateLastBackup.Clear();
}

void CMainDocSettings::Exchange(CRegistryKey& key, BOOL loading)
{
    CDocSettings::Exchange(key, loading);
    ExchangeInt(key, loading, "MRU_Reg", m_nLastRecordTypePage, kDefaultRecordTypePage);
    ExchangeRecentList(key, loading, "MRUEmailAddressesNew", m_recentEmailAddresses);
    ExchangeRecentList(key, loading, "MRUWebSitesNew", m_recentWebSites);
    ExchangeString(key, loading, "MRUPrintedInvoice", m_strLastInvoiceForm, nullptr);
    ExchangeString(key, loading, "MRUPrintedReceipt", m_strLastReceiptForm, nullptr);
    ExchangeString(key, loading, "MRUPrintedPedigree", m_strLastPedigreeForm, nullptr);
    ExchangeString(key, loading, "MRUPrintedSaleAgreement", m_strLastSaleAgreementForm, nullptr);
    ExchangeString(key, loading, "MRUTextPedMask", m_strLastTextPedigreeMask, nullptr);
    ExchangeDate(key, loading, "DateLastBackup", m_dateLastBackup.year, m_dateLastBackup.month, m_dateLastBackup.day, 0,
                 0, 0);
    ExchangeString(key, loading, "MRUSorvianData", m_strWebDatabaseExportOptions, nullptr);
    ExchangeString(key, loading, "MRUImportVLOptions", m_strDatabaseImportOptions, nullptr);
    ExchangeString(key, loading, "MRUExportZEDEData", m_strXmlExportOptions, nullptr);
    ExchangeString(key, loading, "MRUImportZEDEData", m_strXmlImportOptions, nullptr);
    ExchangeString(key, loading, "MRUImportMW4Options", m_strMarrowin4ImportOptions, nullptr);
    ExchangeString(key, loading, "MRUImportGedcomOptions", m_strGedcomImportOptions, nullptr);
}
