// The Population Defaults sheet: the breeder's background population values edited over
// the current configuration. The Allele Distributions page lists every allele of the first
// section with its distribution, the Polygene Defaults page every polygene with its default;
// a row either uses the configuration's value or an override typed beside the list, drawn
// in blue. The sheet edits its own copy of the user data; EditPopulationDefaults reads it
// from "Genetics.Dat" first, and on OK writes it back and puts it into the configuration.
#pragma once

#include "controls/word_list_edit.h"
#include "genetics/rules/genetics_user_data.h"
#include "lists/listwnd/column_list_wnd.h"
#include "ui/windows/my_property_sheet.h"

#include <vector>

class CGeneticsConfiguration;
class CGeneRulesSection;
class CPopulationDefaultsPage;

constexpr UINT IDS_POPULATION_DEFAULTS = 4000;
constexpr UINT IDD_ALLELE_DISTRIBUTIONS = 807;
constexpr UINT IDD_POLYGENE_DEFAULTS = 860;
constexpr int IDC_ALLELE_DISTRIBUTIONS_LIST = 41058;
constexpr int IDC_POLYGENE_DEFAULTS_LIST = 41540;
constexpr int IDC_POPULATION_DESCRIPTION = 41425;
constexpr int IDC_POPULATION_OVERRIDE = 41426;
constexpr int IDC_POPULATION_USE_DEFAULT = 41427;
constexpr int IDC_POPULATION_USE_OVERRIDE = 41428;

// The list of a page: it refuses to move off a row whose override text cannot be used.
class CPopulationDefaultsList : public CColumnListWnd {
public:
    BOOL CanChangeSelection(CString& message) override;
    CPopulationDefaultsPage* m_pPage = nullptr;
};

class CPopulationDefaultsSheet;

class CPopulationDefaultsPage : public CMyPropertyPage {
public:
    CPopulationDefaultsPage(UINT templateId, int listId, CPopulationDefaultsSheet* sheet);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // Leaving the page (another tab, or OK) is refused while the override cannot be used.
    BOOL OnKillActive() override;

    // The text of a cell, and whether the row holds an override (the whole row is then
    // drawn in blue).
    virtual void GetItemText(int row, int column, CString& text, BOOL& customised) = 0;
    // Stores the override a text gives the row (an unreadable text stores 0).
    virtual void SetOverride(int row, const char* text) = 0;
    virtual void RemoveOverride(int row) = 0;
    virtual void GetItemDetails(int row, CString& defaultText, CString& overrideText, CString& description,
                                BOOL& hasOverride) = 0;
    // Empty when the text may stand as the row's override; else why not.
    virtual CString CheckOverrideText(int row, const char* text) = 0;

    // Empty while the shown override can be kept; otherwise the message that says why not.
    CString CheckShownOverride();
    void UpdateControls();
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    int GetLastSelection() const { return m_nLastSelection; }

    CPopulationDefaultsList m_list;
    CWordListEdit m_edit;
    int m_nLastSelection = -1;
    int m_nRadioSuppress = 0;
    int m_nEditSuppress = 0;
    const CGeneRulesSection* m_pSection = nullptr;
    CPopulationDefaultsSheet* m_pDefaultsSheet = nullptr;
    // Symbol numbers (alleles) or gene numbers (polygenes), one per row.
    std::vector<UINT> m_rows;

protected:
    CGeneticsUserData& UserData();
    // Fills the rows from the section.
    virtual void FillRows() = 0;
    virtual void AddColumns() = 0;

private:
    void OnRadioClicked(BOOL useOverride);
    void OnEditChanged();
    void RedrawRow(int row);
    int m_nListId;
};

class CAlleleDistributionsPage : public CPopulationDefaultsPage {
public:
    explicit CAlleleDistributionsPage(CPopulationDefaultsSheet* sheet);

    void GetItemText(int row, int column, CString& text, BOOL& customised) override;
    void SetOverride(int row, const char* text) override;
    void RemoveOverride(int row) override;
    void GetItemDetails(int row, CString& defaultText, CString& overrideText, CString& description,
                        BOOL& hasOverride) override;
    CString CheckOverrideText(int row, const char* text) override;

protected:
    void FillRows() override;
    void AddColumns() override;

private:
    double ConfiguredDistribution(UINT symbol) const;
};

class CPolygeneDefaultsPage : public CPopulationDefaultsPage {
public:
    explicit CPolygeneDefaultsPage(CPopulationDefaultsSheet* sheet);

    void GetItemText(int row, int column, CString& text, BOOL& customised) override;
    void SetOverride(int row, const char* text) override;
    void RemoveOverride(int row) override;
    void GetItemDetails(int row, CString& defaultText, CString& overrideText, CString& description,
                        BOOL& hasOverride) override;
    CString CheckOverrideText(int row, const char* text) override;

protected:
    void FillRows() override;
    void AddColumns() override;
};

class CPopulationDefaultsSheet : public CMyPropertySheet {
public:
    CPopulationDefaultsSheet(const CGeneticsConfiguration& configuration, CWnd* parent);

    const CGeneticsConfiguration& m_configuration;
    CGeneticsUserData m_userData;
    CAlleleDistributionsPage m_allelePage;
    CPolygeneDefaultsPage m_polygenePage;
};

// The Background Population Defaults command over the current configuration: the sheet,
// started from "Genetics.Dat"; on OK the file is written and the configuration takes the
// values. FALSE when there is no configuration, on Cancel, or when the file could not be
// written (the user has been told).
BOOL EditPopulationDefaults(CWnd* owner);
