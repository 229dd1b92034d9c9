// Printer/paper configurations: which printer a print goes to (a named printer with its
// driver settings, or whatever the system default printer is at the time), the paper's
// orientation, plain paper or a named label sheet type, the print margins and the printer's
// calibrated unprintable gaps. A database keeps its configurations by name as settings
// strings in its CPrinterPaperConfigList; a configuration object lives only while somebody
// prints or edits with it.
//
// Settings string: a compact list of 18 texts, version "b" (version "a" has the first 17):
//   0 "b", 1 driver, 2 printer, 3 port, 4 driver settings block as "<bytes>:<hex pairs>"
//   (empty for none), 5..8 top, left, bottom, right margin as measurements, 9 landscape flag,
//   10 label sheet type name, 11 calibrated flag, 12..15 calibrated top, left, bottom, right
//   gaps, 16 colour flag, 17 orientation-changeable flag. Flags are written "t"/"f".
#pragma once

#include "lists/items/named_item.h"
#include "platform/base/types.h"
#include "values/numbers/decimal_value.h"

class CNamedItemList;
class CDatabaseDoc;
class CMapStringToString;
#include <cstddef>

// The item index every configuration carries.
constexpr LONG kPrinterPaperConfigIndex = 53;
// The largest driver settings block a settings string may bring in.
constexpr std::size_t kMaxDeviceDataBytes = 64 * 1024;

class CPrinterPaperConfig : public CNamedItem {
    DECLARE_DYNCREATE(CPrinterPaperConfig)
public:
    CPrinterPaperConfig();
    CPrinterPaperConfig(const CPrinterPaperConfig& other);
    CPrinterPaperConfig& operator=(const CPrinterPaperConfig& other);
    ~CPrinterPaperConfig() override;

    CConfigItemBase* Clone() const override;
    // Item index, printer texts, orientation, margins, calibration (gaps only when this
    // one is calibrated), label sheet, driver settings bytes, orientation lock.
    BOOL IsEqual(const CConfigItemBase* other) const override;
    void Reset() override;
    void SaveToString(CString& text) override;
    BOOL LoadFromString(const char* text) override;
    // "<printer display name>, portrait|landscape, plain paper|label paper - <sheet>".
    void GetDescription(CString& text) override;
    // The configuration dialog over a copy, for the database document given as the
    // context; extra 1 opens the form that edits the print margins alone. On OK the
    // edited copy replaces this configuration; TRUE.
    BOOL EditProperties(CWnd* parent, const char* caption, BOOL isNew, CObject* context, DWORD_PTR extra) override;
    // extra 1 asks for the print margins alone.
    void GetPropertiesToolTip(CString& text, const char* kindName, DWORD_PTR extra) override;
    void GetPropertiesCaption(CString& text, const char* kindName, DWORD_PTR extra) override;

    CString GetSettingsString() const;
    BOOL SetFromSettingsString(const char* text);
    // Sets this configuration from the settings stored under the name (exact, case-sensitive);
    // TRUE only when the name is there and its settings read.
    BOOL LoadNamedPrinterPaperConfig(const CMapStringToString& settings, const char* name);
    BOOL UsesDefaultPrinter() const { return m_strPrinterName.IsEmpty(); }

    CString m_strDriverName;
    CString m_strPrinterName;
    CString m_strPortName;
    HGLOBAL m_hDeviceData = nullptr; // owned
    BOOL m_bLandscape = FALSE;
    CString m_strLabelSheetName;
    BOOL m_bColourPrinting = TRUE;
    DecimalValue m_topMargin{8};
    DecimalValue m_leftMargin{8};
    DecimalValue m_bottomMargin{8};
    DecimalValue m_rightMargin{8};
    BOOL m_bCalibrated = FALSE;
    DecimalValue m_calibratedTopGap{8};
    DecimalValue m_calibratedLeftGap{8};
    DecimalValue m_calibratedBottomGap{8};
    DecimalValue m_calibratedRightGap{8};
    BOOL m_bOrientationChangeable = TRUE;
};

// a - b with the larger number of decimals of the two.
DecimalValue DecimalDifference(const DecimalValue& a, const DecimalValue& b);

// The driver settings block of a settings string: "<n>:<2n lower- or upper-case hex digits>".
// The count is read as a 64-bit number and refused when 0 (a block of no bytes is written
// as no block) or above kMaxDeviceDataBytes; any other text gives none.
HGLOBAL DeviceDataFromText(const char* text);

// The four built-in configurations, in this order.
extern const char* const kBuiltInPrinterPaperConfigs[4];
// The built-in configurations for label sheets and for envelopes.
constexpr char kLabelsPrinterConfigName[] = "Default-Labels";
constexpr char kEnvelopePrinterConfigName[] = "Default-Envelope";
// Keeps every built-in configuration whose stored settings read, and stores a fresh one
// under each name that is missing or no longer reads.
void AddStandardPrinterPaperConfigs(CNamedItemList& list, CDatabaseDoc* owner);
// Gives every database's configuration list its built-in items, the steps and organiser
// of its items and the check a database runs on them when it opens; once, at start-up.
void InstallPrinterPaperConfigs();
