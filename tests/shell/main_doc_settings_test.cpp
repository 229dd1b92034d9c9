// The fifteen values a main database keeps in the registry beside the common ones: their
// registry names and forms, their defaults for a database seen for the first time, and the
// reset of a new database.
#include "shell/main_doc_settings.h"

#include "core/storage/registry_key.h"
#include "platform/files/registry.h"

#include <gtest/gtest.h>

namespace {

// Drives CMainDocSettings::Exchange against a registry key: with FALSE it writes the members to
// the key, with TRUE it reads them back. SetUp opens the key and TearDown deletes it, so each
// fixture test starts without values left by the one before. Fill supplies values that differ from
// the defaults, which makes both a lost value and a stale one visible. The reset test at the end
// works on memory alone and therefore does without the fixture.
class MainSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The key name is relative to this root; TearDown joins the same root path and name again
        // to delete the key.
        SetRegistryRoot("Software\\Quenmar\\Vellory", HKEY_CURRENT_USER);
        m_keyName = CDocSettings::GetSettingsKeyName("/home/breeder/Stud Book.hdf");
        // A fatal failure here makes GoogleTest skip the test body, so no test runs on a key that
        // did not open; TearDown still runs.
        ASSERT_TRUE(m_key.Open(m_keyName, FALSE, KEY_READ | KEY_WRITE));
    }
    void TearDown() override
    {
        // Closed before the delete, because Windows keeps a deleted key around until its last
        // handle is closed.
        m_key.Close();
        RegDeleteKey(GetRegistryRootKey(), (GetRegistryRootPath() + m_keyName).GetString());
    }
    // Gives each text option its own value, so two members exchanged under each other's names
    // would fail the comparisons. The lists are added to, not replaced, so pass a fresh object.
    static void Fill(CMainDocSettings& s)
    {
        s.m_nLastRecordTypePage = 4;
        s.m_recentEmailAddresses.Add("anne@example.org");
        s.m_recentEmailAddresses.Add("vet@example.org");
        s.m_recentWebSites.Add("www.example.org/litters");
        s.m_strLastInvoiceForm = "Invoice - Plain";
        s.m_strLastReceiptForm = "Receipt - Plain";
        s.m_strLastPedigreeForm = "Pedigree - 3 G Grid, Logo, Inbreeding";
        s.m_strLastSaleAgreementForm = "Agreements - Sale Agreement";
        // The tabs are part of the value and must survive storage as a registry string.
        s.m_strLastTextPedigreeMask = "Name\tSire\tDam";
        s.m_dateLastBackup = DateValue(2005, 3, 5);
        s.m_strWebDatabaseExportOptions = "web=1";
        s.m_strDatabaseImportOptions = "db=2";
        s.m_strXmlExportOptions = "xmlout=3";
        s.m_strXmlImportOptions = "xmlin=4";
        s.m_strMarrowin4ImportOptions = "mw4=5";
        s.m_strGedcomImportOptions = "ged=6";
    }
    CString m_keyName;
    CRegistryKey m_key;
};

TEST_F(MainSettings, EveryValueGoesToItsRegistryNameAndComesBack)
{
    CMainDocSettings saved;
    Fill(saved);
    saved.Exchange(m_key, FALSE);

    // The registry forms.
    DWORD page = 0, backup = 0;
    ASSERT_TRUE(m_key.QueryDword("MRU_Reg", page));
    EXPECT_EQ(page, 4u);
    ASSERT_TRUE(m_key.QueryDword("DateLastBackup", backup));
    // The date is packed as year * 10000 + month * 100 + day: 20050000 + 300 + 5 = 20050305.
    EXPECT_EQ(backup, 20050305u);
    CString text, expected;
    // The expected text comes from the list's own ToText, so this checks what Exchange stores
    // without fixing the list's text format here.
    saved.m_recentEmailAddresses.ToText(expected);
    ASSERT_TRUE(m_key.QueryString("MRUEmailAddressesNew", text));
    EXPECT_EQ(text, expected);
    struct Named {
        const char* name;
        const char* value;
    } strings[] = {
        {"MRUPrintedInvoice", "Invoice - Plain"},
        {"MRUPrintedReceipt", "Receipt - Plain"},
        {"MRUPrintedPedigree", "Pedigree - 3 G Grid, Logo, Inbreeding"},
        {"MRUPrintedSaleAgreement", "Agreements - Sale Agreement"},
        {"MRUTextPedMask", "Name\tSire\tDam"},
        {"MRUSorvianData", "web=1"},
        {"MRUImportVLOptions", "db=2"},
        {"MRUExportZEDEData", "xmlout=3"},
        {"MRUImportZEDEData", "xmlin=4"},
        {"MRUImportMW4Options", "mw4=5"},
        {"MRUImportGedcomOptions", "ged=6"},
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, and the streamed name tells
    // which entry failed.
    for (const Named& n : strings) {
        CString stored;
        EXPECT_TRUE(m_key.QueryString(n.name, stored)) << n.name;
        EXPECT_EQ(stored, n.value) << n.name;
    }

    // Loading into a fresh object gives every value back.
    CMainDocSettings loaded;
    loaded.Exchange(m_key, TRUE);
    EXPECT_EQ(loaded.m_nLastRecordTypePage, 4);
    // The count is asserted first, so the GetAt calls below stay within the list.
    ASSERT_EQ(loaded.m_recentEmailAddresses.GetCount(), 2);
    // Compared with the saved list rather than with literals, so the test does not depend on where
    // Add places a new entry.
    EXPECT_EQ(loaded.m_recentEmailAddresses.GetAt(0), saved.m_recentEmailAddresses.GetAt(0));
    EXPECT_EQ(loaded.m_recentEmailAddresses.GetAt(1), saved.m_recentEmailAddresses.GetAt(1));
    ASSERT_EQ(loaded.m_recentWebSites.GetCount(), 1);
    EXPECT_EQ(loaded.m_recentWebSites.GetAt(0), "www.example.org/litters");
    EXPECT_EQ(loaded.m_strLastInvoiceForm, "Invoice - Plain");
    EXPECT_EQ(loaded.m_strLastReceiptForm, "Receipt - Plain");
    EXPECT_EQ(loaded.m_strLastPedigreeForm, "Pedigree - 3 G Grid, Logo, Inbreeding");
    EXPECT_EQ(loaded.m_strLastSaleAgreementForm, "Agreements - Sale Agreement");
    EXPECT_EQ(loaded.m_strLastTextPedigreeMask, "Name\tSire\tDam");
    EXPECT_EQ(loaded.m_dateLastBackup.Compare(DateValue(2005, 3, 5)), 0);
    EXPECT_EQ(loaded.m_strWebDatabaseExportOptions, "web=1");
    EXPECT_EQ(loaded.m_strDatabaseImportOptions, "db=2");
    EXPECT_EQ(loaded.m_strXmlExportOptions, "xmlout=3");
    EXPECT_EQ(loaded.m_strXmlImportOptions, "xmlin=4");
    EXPECT_EQ(loaded.m_strMarrowin4ImportOptions, "mw4=5");
    EXPECT_EQ(loaded.m_strGedcomImportOptions, "ged=6");
}

TEST_F(MainSettings, ADatabaseSeenForTheFirstTimeGetsTheDefaults)
{
    // Values from another database are in memory; the key holds nothing.
    CMainDocSettings s;
    Fill(s);
    // A name missing from the key must overwrite its member with the default; leaving the member
    // alone would carry the other database's values over.
    s.Exchange(m_key, TRUE);
    EXPECT_EQ(s.m_nLastRecordTypePage, 1); // the animal records
    EXPECT_EQ(s.m_recentEmailAddresses.GetCount(), 0);
    EXPECT_EQ(s.m_recentWebSites.GetCount(), 0);
    EXPECT_EQ(s.m_recentEmailAddresses.m_nMaximum, 9);
    EXPECT_TRUE(s.m_strLastInvoiceForm.IsEmpty());
    EXPECT_TRUE(s.m_strLastTextPedigreeMask.IsEmpty());
    EXPECT_TRUE(s.m_strGedcomImportOptions.IsEmpty());
    EXPECT_FALSE(s.m_dateLastBackup.IsGiven());
}

TEST_F(MainSettings, AStoredZeroDateIsNoDate)
{
    ASSERT_TRUE(m_key.SetDword("DateLastBackup", 0));
    CMainDocSettings s;
    // Set beforehand so that a load which merely skipped the stored 0 would leave 2001 in place
    // and fail.
    s.m_dateLastBackup = DateValue(2001, 1, 1);
    s.Exchange(m_key, TRUE);
    EXPECT_FALSE(s.m_dateLastBackup.IsGiven());
    // And no date is stored as 0.
    s.Exchange(m_key, FALSE);
    // Starts at 1 so that the 0 expected below has to come from the query.
    DWORD v = 1;
    ASSERT_TRUE(m_key.QueryDword("DateLastBackup", v));
    EXPECT_EQ(v, 0u);
}

// Reset treats a list's two settings differently: the mode set to 1 stays, while the maximum goes
// from 3 back to 9. The page likewise returns from 7 to 1.
TEST(MainSettingsReset, ANewDatabaseStartsEmptyAndTheListsKeepTheirMode)
{
    CMainDocSettings s;
    s.m_recentWebSites.m_nMode = 1;
    s.m_recentWebSites.m_nMaximum = 3;
    s.m_nLastRecordTypePage = 7;
    s.m_recentEmailAddresses.Add("a@example.org");
    s.m_strLastPedigreeForm = "x";
    s.m_strXmlImportOptions = "y";
    s.m_dateLastBackup = DateValue(2005, 3, 5);
    s.Reset();
    EXPECT_EQ(s.m_nLastRecordTypePage, 1);
    EXPECT_EQ(s.m_recentEmailAddresses.GetCount(), 0);
    EXPECT_EQ(s.m_recentWebSites.m_nMode, 1);
    EXPECT_EQ(s.m_recentWebSites.m_nMaximum, 9);
    EXPECT_TRUE(s.m_strLastPedigreeForm.IsEmpty());
    EXPECT_TRUE(s.m_strXmlImportOptions.IsEmpty());
    EXPECT_FALSE(s.m_dateLastBackup.IsGiven());
}

} // namespace
