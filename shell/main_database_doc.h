// The document of the program's one document template: the breeder's open database with
// the registers of the nine record types, its file header, its per-database settings and
// its saving through a temporary file.
#pragma once

#include "core/containers/bit_array.h"
#include "database/document/database_doc.h"
#include "shell/file_header.h"
#include "shell/record_types.h"
#include "store/registers/record_register.h"

#include <ctime>
#include <functional>

class CFieldFormatList;
class CMainDocSettings;
class CNamedItemList;

class CMainDatabaseDoc : public CDatabaseDoc {
    DECLARE_DYNCREATE(CMainDatabaseDoc)
public:
    CMainDatabaseDoc();
    ~CMainDatabaseDoc() override;

    // The file header, then the database body.
    void Serialize(CArchive& ar) override;
    void DeleteContents() override;
    // A new, empty database (with sample data when the user asks for it); the settings of
    // the database left are saved first and the new one's start at their defaults. The
    // lookup databases are opened first when they are not open.
    BOOL OnNewDocument() override;
    // Loads the database file; a failed load leaves an empty database with default settings.
    // The lookup databases are opened first when they are not open.
    BOOL OnOpenDocument(LPCSTR lpszPathName) override;
    // Writes the whole database into a new file beside the old one and only then puts it in
    // the old one's place, keeping earlier versions; FALSE (after a message) when the file
    // at the path is not the document.
    BOOL OnSaveDocument(LPCSTR lpszPathName) override;
    // Saves the database's settings, then closes it.
    void OnCloseDocument() override;
    // File Close: offers to save a modified database, then leaves a new, empty one.
    void CloseDatabase();
    // Posted after a database is created or opened, once its views exist: the Work With bar
    // shows the record type last chosen for this database, and the views are refreshed.
    void ApplySavedViewChoices();
    void OpenLookupDatabasesIfClosed();

    CString GetFileTypeName() const override;
    // "$VATNumber": the VAT number of the accounting settings; the others as every
    // database answers them.
    CString GetGlobalFieldValue(const char* name, const CStringArray& options, int flag) override;
    // The contact that stands for the database's owner: the first of the contacts marked as
    // the user's own, by name; CRecord::kNoRecord when none is marked.
    LONG GetOwnerContact() const;
    // One field of that contact as a field reference gives it (empty when there is none).
    CString GetOwnerDetail(const char* field, const CStringArray& options, int flag);
    // The address formats for the contact's "AddressFormat" field (371), the phone formats
    // for "PhoneFormat", "FaxFormat" and "MobileFormat" (372 to 374); none for any other.
    CFieldFormatList* GetFormatListForField(int fieldId) override;
    CFieldFormatList* FindFormatListForField(int fieldId) override;

    // One idle step: the autosave check and one step of the background check of the
    // indexes. TRUE when the document wants more idle time.
    BOOL DocumentIdleStep(LONG count);
    // The application's idle pass asks every open database; this one answers with its
    // idle step. A database read for another purpose has only its registers' own work: it
    // is never autosaved, checked or repaired.
    BOOL IdleProcess(LONG idleCount) override;
    // The clock of the idle step (seconds since 1970); tests put their own here. The
    // background check moves the base's cursor: every load and every committed change
    // starts a pass over the registers.
    std::function<std::time_t()> m_clock = [] { return std::time(nullptr); };

    // A document opened only to read from another database file touches nothing shared and
    // reads the file as it stands: no conversion of an older file, no repair, no settings.
    void SetSourceMode(BOOL bSourceMode) { SetImportSource(bSourceMode); }
    BOOL IsSourceMode() const { return IsImportSource(); }

    // What the last load found the file to need (an older file's conversions); nothing in
    // source mode.
    const MainFileConversion& GetLoadConversion() const { return m_loadConversion; }

    CMainDocSettings* GetMainSettings() const;
    // The register of a record type, by register number (0 to 8).
    CRecordRegister& GetMainRegister(int nRegister) { return m_registers[nRegister]; }

    // The sample records a new database gets when the user asks for them.
    void AddSampleData();

    // Configuration data by category (0 to 127): see shell/config_data/config_data.h.
    static void ExpandConfigDataCategory(CArray<int, int>& out, int category, BOOL* templates);
    static CString GetConfigDataDescription(int category);
    CNamedItemList* GetConfigDataItem(int category);
    // TRUE when the category stands for at least one list.
    BOOL CanResetConfigData(int category) const;
    BOOL CanImportConfigData(int category) const;
    void ResetConfigData(int category);
    void ImportConfigData(int category);

    // The recent e-mail addresses and web sites: see shell/recent_contacts.h.
    void AddRecentEmailAddress(const char* title, const char* forenames, const char* surname, const char* address);
    void AddRecentWebSite(const char* title, const char* forenames, const char* surname, const char* address);
    BOOL HasContactsWithEmailAddresses();
    BOOL HasContactsWithWebSites();
    // The drop-downs of the toolbar's two buttons.
    void SendMailToRecentAddress();
    void VisitRecentWebSite();
    // The contact pickers of Send Mail Message and Visit Website.
    void ChooseContactToMail();
    void ChooseContactWebSite();
    // The first contact (by the unique-fields index) whose given name parts match, or
    // 0x100000; empty parts match anything.
    LONG FindContactByName(const char* title, const char* forenames, const char* surname);

    CRecordRegister m_registers[kRegisterCount];
    // The standard lists the main database holds besides the four every database has,
    // saved in the file's body in this order after those four. Each belongs to the
    // document (which deletes it); the items of every list are kept as the file holds them.
    CStandardItemList* m_pExpenseTypes = nullptr;
    CStandardItemList* m_pIncomeTypes = nullptr;
    CStandardItemList* m_pVaccinationTypes = nullptr;
    CStandardItemList* m_pVatCodes = nullptr;
    CStandardItemList* m_pRegisteringBodies = nullptr;
    CStandardItemList* m_pContactTitles = nullptr;
    CStandardItemList* m_pPlacings = nullptr;
    CStandardItemList* m_pClassTypes = nullptr;
    CStandardItemList* m_pKindsOfShow = nullptr;
    CStandardItemList* m_pShowStatuses = nullptr;
    CFieldFormatList* m_pPhoneFormats = nullptr;
    CFieldFormatList* m_pAddressFormats = nullptr;
    CFieldFormatList* m_pTextPedigreeFormats = nullptr;
    AccountingSettings m_accounting;
    BOOL m_bReplaceWithoutRotation = FALSE;
    BOOL m_bAutosaveArmed = FALSE;
    std::time_t m_tAutosaveDue = 0;
    int m_nHeaderOptionA = 0;
    int m_nHeaderOptionB = 0;
    BOOL m_bHasStoredTerms = FALSE;
    CNamedStringMap m_storedTerms;

protected:
    CFieldFormatList* AddFormatList(int category);
    // The in-memory database emptied, as at the start of a load.
    void ClearMainContents();
    void RestartAutosaveTimer();
    // What an older file needs once its body is read: the notice, the indexes deleted (the
    // open builds the standard ones again), the automatic check and repair, the cached sort
    // keys dropped; each marks the opened database modified, so the next save writes the
    // current format. A repair the user declines fails the open without a further message.
    void ConvertOlderFile(const MainFileConversion& conversion);
    // The reminder to back up, after a save.
    void CheckBackupReminder();
    MainFileConversion m_loadConversion;
};
