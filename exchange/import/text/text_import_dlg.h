// "Import Records From Text File": imports the records of one record type from a text file
// or from the text on the clipboard. Each line (fixed width) or delimited record is cut
// into pieces by the import layout the user chooses, and each piece is decoded by the
// import field at its place into the record the import engine builds.
#pragma once

#include "exchange/import/field_list_import_dlg.h"
#include "exchange/import/import_options.h"
#include "exchange/import/import_options_dlg.h"
#include "exchange/import/layouts/import_layout.h"
#include "exchange/import/text/text_record_reader.h"
#include "lists/items/item_chooser.h"

#include <cstdio>
#include <memory>
#include <vector>

class CImportField;
class CImportLayoutList;

constexpr unsigned IDD_IMPORT_TEXT = 539;
constexpr unsigned IDD_IMPORT_TEXT_LOOKUP = 541;
constexpr unsigned IDD_IMPORT_TEXT_OPTIONS = 895;
constexpr unsigned IDD_IMPORT_TEXT_OPTIONS_SHORT = 670;
constexpr int IDC_IMPORT_TEXT_LAYOUT = 39781;
constexpr int IDC_IMPORT_TEXT_LAYOUT_BUTTON = 39782;
constexpr int IDC_IMPORT_TEXT_LAYOUTS = 39783;

// The text import's options: those of every import and the name of the layout chosen.
class CTextImportOptions : public CImportOptions {
public:
    CTextImportOptions() { Reset(); }
    void Reset() override;
    void Copy(const CImportOptions& other) override;
    // "b", the base options' string, the layout name.
    CString ToString() const override;
    // Exactly three elements beginning with "b"; anything else resets every option. A base
    // string that does not read gives the base options' defaults beside the layout name.
    BOOL FromString(const char* text) override;

    CString m_strLayoutName;
};

class CTextImportDlg : public CFieldListImportDlg {
    DECLARE_DYNAMIC(CTextImportDlg)
public:
    // templateId: 539 for the database's import commands, 541 for the lookup databases.
    CTextImportDlg(CDatabaseDoc* doc, UINT templateId, int reg, CWnd* parent);
    ~CTextImportDlg() override;

    void StoreOptions() override;
    CImportOptionsDlg* CreateOptionsDlg() override;
    void CopyOptions(CImportOptions& destination, const CImportOptions& source) override;
    CString OpenSource(const char* fileName) override;
    void CloseSource(const char* fileName) override;
    BOOL ReadNextRecord(int* failed) override;
    // Each line is a record of its own, whatever its name becomes in the code page.
    BOOL KeepsSourceRecordsApart() const override { return TRUE; }
    // "record 5": the record's place in the text, as the letters written otherwise are told.
    CString IdentifyCurrentRecord(const CRecordRegister* reg, int recordNumber) const override;

    CImportLayoutList* GetLayoutList() const;

    CTextImportOptions m_options;
    CRecordTypeItemChooser m_layoutChooser;
    CImportLayout m_layout;
    std::vector<std::unique_ptr<CImportField>> m_fields;
    FILE* m_file = nullptr;
    std::unique_ptr<CTextRecordReader> m_reader;
    CStringArray m_fieldTexts;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// "Import Text File Options": 895 with the title, registry and lookup-table options of
// animal imports, 670 (tagging, ambiguities and accents only) for contacts and the lookup
// databases.
class CTextImportOptionsDlg : public CImportOptionsDlg {
public:
    CTextImportOptionsDlg(UINT templateId, CTextImportDlg* owner);
    CTextImportOptions m_options;
};

// The register positions the Import > Text File (CSV) commands import into, by command.
int TextImportRegisterForCommand(UINT command);
// Gives the Import > Text File (CSV) commands and the lookup databases' "Import Text File..."
// their action; called once at start-up.
void InstallTextImportCommands();
