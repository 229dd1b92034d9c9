// The user's program-wide settings, section "Preferences" of the program's registry key.
// Each key has one process-wide variable named after it, read directly by every part of
// the program; the table below describes every key (type, default, page, limits).
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

#include <functional>

// Misc page (the first thirteen in the "Rarely Changed Options" dialog).
extern int UseAlternatePictureRendering;
extern int BackupCount;
extern int LoadLastFile;
extern int AutoSaveMinutes;
extern int CoalesceMultipleSpaces;
extern int MaxCacheSize;
extern int MaintainHistoryField;
extern int MinGenGap;
extern int MaxGenGap;
extern int TaxIsVAT;
extern int UseAnimalNameGUIDMode;
extern int DisplayAssumedGenotypes;
extern CString DefaultMissingAs;
extern CString DefaultPictureFolder;
extern int MaskFieldsEnabled;
extern CString DefaultCountry;
extern int DefaultDaysGestation;
extern int UpdateBreedDatabaseDuringAnimalEntry;
extern int VerifyGeneticsDuringAnimalEntry;
extern int UseSimplifiedContactEntSheet;
extern int UseSimplifiedAnimalEntSheet;
extern int AutoDetectRegistry;
extern int UpdateBreedDatabaseListsDuringAnimalEntry;
extern int DefaultDaysReadyWhen;
extern CString NextAutoName;
extern int UseSimplifiedShowingEntSheet;
extern CString DefaultRegistry;
extern int AssumeBreederIsOwnerWhenAutoSettingBreeder;
// Inbreeding page.
extern int InbreedingGens;
extern int InbreedingPrecision;
extern int InbreedingOptimization;
extern int InbreedingWorkingBufferSizeInMegs;
// Default Logo page.
extern CString DefaultLogoPath;
extern CString DefaultLogoText;
extern int DefaultLogoIsPath;
extern int DefaultLogoIsText;
// Date page.
extern CString DataEntryDateFormat;
extern CString ExportDateFormat;
extern CString ImportTextDateFormat;
extern CString OutputDateFormat;
// Currency page.
extern CString PositiveDataEntryCurrencyFormat;
extern CString PositiveListCurrencyFormat;
extern CString PositiveOutputCurrencyFormat;
extern CString PositiveExportCurrencyFormat;
extern CString PositiveImportTextCurrencyFormat;
extern CString NegativeDataEntryCurrencyFormat;
extern CString NegativeListCurrencyFormat;
extern CString NegativeOutputCurrencyFormat;
extern CString NegativeExportCurrencyFormat;
extern CString NegativeImportTextCurrencyFormat;
extern CString CurrencySymbol;
extern int CurrencyGroupDigitsCount;
extern CString CurrencyGroupSymbol;
extern CString CurrencyFractionalSymbol;
// User Interface page.
extern COLORREF DefaultPrintTextColour;
extern COLORREF TaggedEntColour;
extern COLORREF NotDoneApptEntColour;
extern COLORREF EntColour;
extern COLORREF EntBg;
extern COLORREF EntBgAlternate;
extern COLORREF EntBgSelected;
extern int AmericanEnglish;
extern int EnableAutoCompletion;
extern int Use24HourClock;
extern int ToolTipsEnabled;
extern int MeasurementUnits;
extern int ListFontPtSize;
extern int AlternatingIndexBackgroundColours;
extern int UseOverlappingAncestorEntry;
// PDF page.
extern CString WinRastorelPath;
extern CString PdfIncludePath;
extern CString PdfFontPath;
extern int PdfCaching;
// Kept only in the registry.
extern CString Colours;
extern int LastBreedSel;
extern int LastTitleSel;
extern CString BackupDeviceDir;
extern CString RestoreDir;
extern int BackupBreedsAndTitles;
extern int WarnWhenOverwritingBackups;
extern int AnimalDetailsUseShortAdditionalTitles;

constexpr int kNoRecordSelection = 0x100000;

enum class PrefType { Flag, Integer, Colour, Text, Format };
enum class PrefPage { Misc, Inbreeding, DefaultLogo, Date, Currency, UserInterface, Pdf, RegistryOnly };

// Where a default comes from. Locale and folder defaults are computed at each use.
enum class PrefDefault {
    Fixed,                 // the number or text of the entry
    VatCountry,            // IsVatCountry
    AmericanLocale,        // IsAmericanLocale
    LocaleDateFormat,      // LocaleDateFormat
    LocaleDateFormatShown, // LocaleDateFormat in its display form
    LocalePositiveCurrency,
    LocaleNegativeCurrency,
    LocaleCurrencySymbol,
    LocaleGroupDigits,
    LocaleThousandSymbol,
    LocaleDecimalSymbol,
    ProgramFolder,         // the program folder
    ProgramFolderFile,     // the program folder joined with the entry's text
    UtilityFolderSuffix,   // the utility folder followed by the entry's text
    PdfIncludePath,        // utility folder, "\lib;", utility folder, "\fonts"
};

// What the page enforces when OK is pressed.
enum class PrefLimit {
    None,
    Range,       // lo..hi
    RangeIfShown,// lo..hi, only when the dialog has the control
    Clamp,       // brought into lo..hi before every exchange
    Length,      // text trimmed, lo..hi characters
    Folder,      // a folder name
    ExistingFile // an existing file when the picture is used
};

struct PreferenceInfo {
    const char* key;
    PrefType type;
    PrefPage page;
    void* variable; // int*, COLORREF* or CString* by type
    PrefDefault defaultKind;
    LONG defaultNumber;
    const char* defaultText;
    PrefLimit limit;
    int lo;
    int hi;
    const char* control; // the label of the page's control, as stored (terms and mnemonics kept)
};

// All 81 keys, in the order in which they are exchanged.
const PreferenceInfo* GetPreferenceTable(int* pCount);
const PreferenceInfo* FindPreference(const char* key);

// The sources of the locale and folder defaults, filled at start-up by the layers that
// own them (the value formatting and the application). Unset sources give empty texts
// and zero.
struct PreferenceDefaultSources {
    std::function<BOOL()> isVatCountry;
    std::function<BOOL()> isAmericanLocale;
    std::function<void(CString&, BOOL display)> localeDateFormat;
    std::function<void(CString&)> localePositiveCurrencyPattern;
    std::function<void(CString&)> localeNegativeCurrencyPattern;
    std::function<void(CString&)> localeCurrencySymbol;
    std::function<int()> localeGroupDigits;
    std::function<void(CString&)> localeThousandSymbol;
    std::function<void(CString&)> localeDecimalSymbol;
    std::function<CString()> programFolder;
    std::function<CString(const char*, const char*)> joinPath;
};
PreferenceDefaultSources& GetPreferenceDefaultSources();

// The default of a numeric key (flag, integer, colour) and of a text key.
LONG GetPreferenceDefaultNumber(const PreferenceInfo& info);
CString GetPreferenceDefaultText(const PreferenceInfo& info);
// Puts every variable to its default.
void ResetPreferencesToDefaults();

// The folder of the external PDF page utility; stored scrambled, built at run time.
CString GetPdfUtilityFolder();
