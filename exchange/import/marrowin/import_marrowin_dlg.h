// "Import Marrowin 4": the reader of the three files of the pedigree program Marrowin 4.
// Opening the source prescans the set: the notes file's lines, the contacts' split names
// and the animals' names, so that each record's links and notes can be handed on while the
// record is read. Pass 0 delivers the contacts (when they are imported), the next pass the
// animals with their parents, breeders, owners, notes, titles and genes; the engine of the
// import run matches, creates and links them.
#pragma once

#include "exchange/import/import_dlg.h"
#include "exchange/import/import_options_dlg.h"
#include "exchange/import/marrowin/marrowin_files.h"
#include "exchange/import/marrowin/marrowin_options.h"
#include "store/fields/field_id_list.h"
#include "ui/messages/progress_wnd.h"

#include <cstdio>
#include <vector>

constexpr unsigned IDD_IMPORT_MARROWIN = 848;
constexpr unsigned IDD_IMPORT_MARROWIN_OPTIONS = 896;
constexpr const char* kImportMarrowinOptionsSetting = "MRUImportMW4Options";

// The options dialog's own controls.
constexpr int IDC_MARROWIN_MERGE_GENES = 41760;
constexpr int IDC_MARROWIN_SEPARATE_GENES = 41761;
constexpr int IDC_MARROWIN_MERGED_GENE_FIELD = 41762;
constexpr int IDC_MARROWIN_GENE_FIELD_1 = 41763; // to 41766
constexpr int IDC_MARROWIN_USER_FIELD_1 = 41757;  // to 41759
constexpr int IDC_MARROWIN_CONTACT_USER_FIELD_1 = 41749; // to 41753
constexpr int IDC_MARROWIN_IMPORT_NOTES = 41721;
constexpr int IDC_MARROWIN_IMPORT_CONTACTS = 41464;
constexpr int IDC_MARROWIN_COUNTRY_IN_ADDRESS = 41466;
constexpr int IDC_MARROWIN_TAG_FIELD = 41754;
constexpr int IDC_MARROWIN_USER_LETTER_FIELD = 41755;
constexpr int IDC_MARROWIN_USER_DATE_FIELD = 41756;
constexpr int IDC_MARROWIN_DEFAULT_COUNTRY = 41465;

class CImportMarrowinDlg : public CImportDlg {
    DECLARE_DYNAMIC(CImportMarrowinDlg)
public:
    CImportMarrowinDlg(CDatabaseDoc* doc, CWnd* parent = nullptr);
    ~CImportMarrowinDlg() override;

    void StoreOptions() override;
    CImportOptionsDlg* CreateOptionsDlg() override;
    void CopyOptions(CImportOptions& destination, const CImportOptions& source) override;
    CString OpenSource(const char* fileName) override;
    void CloseSource(const char* fileName) override;
    BOOL BeginPass(int pass) override;
    BOOL ReadNextRecord(int* failed) override;
    // Each record of the files is a record of its own, even where two of them share a name;
    // one given a name of its own is named so by the records read after it that name it.
    BOOL KeepsSourceRecordsApart() const override { return TRUE; }
    void RecordImported(RecordOutcome outcome, CRecordRegister* reg, LONG record) override;

    // The title pair a title letter gives: from the header's title table, completed from the
    // animal-title database (as a full title, else as a short one); a title the database
    // lacks gives both only when new titles are to be added.
    void ResolveTitle(BYTE letter, CString& full, CString& shortTitle) const;

    CImportMarrowinOptions m_options;
    // Index = notes record number (record 0 included, never valid).
    std::vector<CMarrowinNoteLine> m_noteLines;
    CStringArray m_titleTable;
    // Index = contacts record number.
    CStringArray m_contactTitles, m_contactForenames, m_contactSurnames;
    CString m_contactsPath;
    // Index = data record number.
    CStringArray m_animalNames;
    CString m_dataPath;
    FILE* m_file = nullptr;
    int m_nPass = -1;
    LONG m_nNextRecord = 0;
    // The records given a name of their own that RecordImported has seen this run.
    int m_nRenamesSeen = 0;

    // The progress window of the files' reading while OpenSource reads a large set, else null.
    CProgressWnd* GetPrescanProgress() const { return m_pPrescanProgress ? m_pPrescanProgress->Window() : nullptr; }

private:
    // The progress of OpenSource's reading: shown for a file of many records, with Cancel.
    class PrescanProgress {
    public:
        PrescanProgress() = default;
        ~PrescanProgress();
        PrescanProgress(const PrescanProgress&) = delete;
        PrescanProgress& operator=(const PrescanProgress&) = delete;
        // A new file of `count` records; the window comes up when it has many.
        void BeginFile(CWnd* parent, const CString& path, LONG count);
        // Before record n: false once Cancel has been pressed.
        BOOL Continue(LONG n);
        BOOL Cancelled() const { return m_shown && m_window.m_bCancelled; }
        CProgressWnd* Window() { return m_shown ? &m_window : nullptr; }

    private:
        CProgressWnd m_window;
        BOOL m_shown = FALSE;
        LONG m_count = 0;
    };
    CString Prescan(const char* fileName, PrescanProgress& progress);
    void ClearPrescan();
    PrescanProgress* m_pPrescanProgress = nullptr;

    BOOL ReadContact(int* failed);
    BOOL ReadAnimal(int* failed);
    void CloseFile();
    // Whether n names a contact (an animal) that the prescan read with a surname (a name).
    BOOL IsContactNumber(DWORD n) const;
    BOOL IsAnimalNumber(DWORD n) const;
    void AddText(CRecordRegister* reg, int fieldId, const CString& text, int link, BOOL evenWhenEmpty);
    void AddContactValues(CRecordRegister* animals, DWORD n, int link);
};

class CImportMarrowinOptionsDlg : public CImportOptionsDlg {
public:
    explicit CImportMarrowinOptionsDlg(CImportMarrowinDlg* owner);

    CImportMarrowinOptions m_options;

    // The fields each list offers.
    CFieldIdList m_contactFieldIds, m_animalTextFieldIds, m_animalDateFieldIds;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnImportContactsFile();
    void OnGeneFieldsChoice();

private:
    BOOL m_bInitialised = FALSE;
};

// The lists of fields the options offer: the contact type's text fields but the name,
// address, telephone, notes and Format fields; the animal type's text fields but name,
// registration number, variety, titles and notes; its date fields but birth and death.
// Hidden fields are never offered. The ignore entry (field id 1) closes each list.
void GetMarrowinContactTargets(const CFieldTable& contacts, CFieldIdList& ids);
void GetMarrowinAnimalTextTargets(const CFieldTable& animals, CFieldIdList& ids);
void GetMarrowinAnimalDateTargets(const CFieldTable& animals, CFieldIdList& ids);

// Gives the Import menu's "Marrowin 4..." its action; called once at start-up.
void InstallImportMarrowinCommand();
