// "Import Text Pedigree": takes a pedigree that exists only as text (on the clipboard or in
// a file), decodes the subject and its ancestors from it, shows the pedigree it decoded for
// checking, and then adds or updates one animal per decoded animal, each linked to the sire
// and dam the text names. Every animal goes through the Importing window one by one.
#pragma once

#include "exchange/import/field_list_import_dlg.h"
#include "exchange/import/fields/import_field.h"
#include "exchange/import/import_options.h"
#include "exchange/import/import_options_dlg.h"
#include "exchange/import/pedigree_text/text_pedigree_decoder.h"
#include "lists/items/item_chooser.h"
#include "values/formats/field_formats.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CFieldFormatList;

constexpr UINT IDD_IMPORT_TEXT_PEDIGREE = 850;
// The most of a text pedigree file that is read.
constexpr unsigned long long kMaxTextPedigreeFileBytes = 1ULL << 20;
constexpr UINT IDD_IMPORT_TEXT_PEDIGREE_OPTIONS = 900;
constexpr int IDC_TEXT_PEDIGREE_AUTOMATIC = 41467;
constexpr int IDC_TEXT_PEDIGREE_SPECIFIC = 41474;
constexpr int IDC_TEXT_PEDIGREE_GENERATIONS = 41473;
constexpr int IDC_TEXT_PEDIGREE_FORMAT = 41470;
constexpr int IDC_TEXT_PEDIGREE_FORMAT_BUTTON = 41471;
constexpr int IDC_TEXT_PEDIGREE_FORMATS = 41472;
constexpr int IDC_TEXT_PEDIGREE_IGNORE_WORDS = 41469;
constexpr int IDC_TEXT_PEDIGREE_DATE_FORMAT = 41468;

class CTextPedigreeImportOptions : public CImportOptions {
public:
    CTextPedigreeImportOptions() { Reset(); }
    // The base's defaults from the clipboard, automatic decoding of 4 generations, the six
    // ignore words and the date format of text imports.
    void Reset() override;
    void Copy(const CImportOptions& other) override;
    // "d", the base options' string, the format name, the decoding flag, the generations,
    // the ignore words, the date format.
    CString ToString() const override;
    // Exactly seven elements beginning with "d", each readable; anything else resets every
    // option.
    BOOL FromString(const char* text) override;

    CString m_formatName;
    int m_bDecodeAutomatically;
    int m_nGenerations;
    CStringArray m_ignoreWords;
    CString m_dateFormat;
};

class CImportTextPedigreeDlg : public CFieldListImportDlg {
    DECLARE_DYNAMIC(CImportTextPedigreeDlg)
public:
    CImportTextPedigreeDlg(CDatabaseDoc* doc, CWnd* parent);
    ~CImportTextPedigreeDlg() override;

    void StoreOptions() override;
    CImportOptionsDlg* CreateOptionsDlg() override;
    void CopyOptions(CImportOptions& destination, const CImportOptions& source) override;
    // Reads, decodes and shows the decoded pedigree for checking (the decoder).
    CString OpenSource(const char* fileName) override;
    void CloseSource(const char* fileName) override;
    BOOL ReadNextRecord(int* failed) override;

    // The database's text pedigree decoding formats; null when it keeps none.
    CFieldFormatList* GetFormatList() const;
    // The text of the decoded pedigree that the check shows.
    CString BuildVerifyText() const;

    CTextPedigreeImportOptions m_options;
    CDocItemChooser m_formatChooser;
    CFieldFormat m_format;
    TextPedigreeDecoding m_decoding;
    int m_nextAnimal = 0;
    CImportField m_sireByName;
    CImportField m_sireByTitledName;
    CImportField m_damByName;
    CImportField m_damByTitledName;
    CImportField m_sex;
    std::vector<std::unique_ptr<CImportField>> m_createdFields;
    std::map<std::string, CImportField*> m_fieldsByElement;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDecodeModeChanged();
    void OnEditFormats();

private:
    void SetUpFixedField(CImportField& field, int target, int linkField);
    int m_updating = 1;
};

class CTextPedigreeImportOptionsDlg : public CImportOptionsDlg {
public:
    explicit CTextPedigreeImportOptionsDlg(CImportTextPedigreeDlg* owner);
    CTextPedigreeImportOptions m_options;
};

// Gives Import > Text Pedigree... its action; called once at start-up.
void InstallTextPedigreeImportCommand();
