#include "ui/preferences/preferences.h"

#include <cstring>

int UseAlternatePictureRendering;
int BackupCount;
int LoadLastFile;
int AutoSaveMinutes;
int CoalesceMultipleSpaces;
int MaxCacheSize;
int MaintainHistoryField;
int MinGenGap;
int MaxGenGap;
int TaxIsVAT;
int UseAnimalNameGUIDMode;
int DisplayAssumedGenotypes;
CString DefaultMissingAs;
CString DefaultPictureFolder;
int MaskFieldsEnabled;
CString DefaultCountry;
int DefaultDaysGestation;
int UpdateBreedDatabaseDuringAnimalEntry;
int VerifyGeneticsDuringAnimalEntry;
int UseSimplifiedContactEntSheet;
int UseSimplifiedAnimalEntSheet;
int AutoDetectRegistry;
int UpdateBreedDatabaseListsDuringAnimalEntry;
int DefaultDaysReadyWhen;
CString NextAutoName;
int UseSimplifiedShowingEntSheet;
CString DefaultRegistry;
int AssumeBreederIsOwnerWhenAutoSettingBreeder;
int InbreedingGens;
int InbreedingPrecision;
int InbreedingOptimization;
int InbreedingWorkingBufferSizeInMegs;
CString DefaultLogoPath;
CString DefaultLogoText;
int DefaultLogoIsPath;
int DefaultLogoIsText;
CString DataEntryDateFormat;
CString ExportDateFormat;
CString ImportTextDateFormat;
CString OutputDateFormat;
CString PositiveDataEntryCurrencyFormat;
CString PositiveListCurrencyFormat;
CString PositiveOutputCurrencyFormat;
CString PositiveExportCurrencyFormat;
CString PositiveImportTextCurrencyFormat;
CString NegativeDataEntryCurrencyFormat;
CString NegativeListCurrencyFormat;
CString NegativeOutputCurrencyFormat;
CString NegativeExportCurrencyFormat;
CString NegativeImportTextCurrencyFormat;
CString CurrencySymbol;
int CurrencyGroupDigitsCount;
CString CurrencyGroupSymbol;
CString CurrencyFractionalSymbol;
COLORREF DefaultPrintTextColour;
COLORREF TaggedEntColour;
COLORREF NotDoneApptEntColour;
COLORREF EntColour;
COLORREF EntBg;
COLORREF EntBgAlternate;
COLORREF EntBgSelected;
int AmericanEnglish;
int EnableAutoCompletion;
int Use24HourClock;
int ToolTipsEnabled;
int MeasurementUnits;
int ListFontPtSize;
int AlternatingIndexBackgroundColours;
int UseOverlappingAncestorEntry;
CString WinRastorelPath;
CString PdfIncludePath;
CString PdfFontPath;
int PdfCaching;
CString Colours;
int LastBreedSel;
int LastTitleSel;
CString BackupDeviceDir;
CString RestoreDir;
int BackupBreedsAndTitles;
int WarnWhenOverwritingBackups;
int AnimalDetailsUseShortAdditionalTitles;

namespace {

using T = PrefType;
using P = PrefPage;
using D = PrefDefault;
using L = PrefLimit;

#define VL_PREF(key, type, page, dkind, dnum, dtext, limit, lo, hi, control) \
    {#key, type, page, &key, dkind, dnum, dtext, limit, lo, hi, control}

const PreferenceInfo kPreferences[] = {
    // Misc page.
    VL_PREF(UseAlternatePictureRendering, T::Flag, P::Misc, D::Fixed, 1, nullptr, L::None, 0, 0,
            "Use alternate picture rendering"),
    VL_PREF(BackupCount, T::Integer, P::Misc, D::Fixed, 2, nullptr, L::RangeIfShown, 1, 9,
            "No. of old ~animal~ databases to keep (1..9):"),
    VL_PREF(LoadLastFile, T::Flag, P::Misc, D::Fixed, 1, nullptr, L::None, 0, 0,
            "&Load most recently used ~animal~ database at startup?"),
    VL_PREF(AutoSaveMinutes, T::Integer, P::Misc, D::Fixed, 0, nullptr, L::Range, 0, 60,
            "Auto-save database fre&quency (minutes; 0 to disable):"),
    VL_PREF(CoalesceMultipleSpaces, T::Flag, P::Misc, D::Fixed, 1, nullptr, L::None, 0, 0,
            "Coalesce multiple spaces"),
    VL_PREF(MaxCacheSize, T::Integer, P::Misc, D::Fixed, 0, nullptr, L::Range, 0, 250,
            "Database cache size (0 for default):"),
    VL_PREF(MaintainHistoryField, T::Flag, P::Misc, D::Fixed, 0, nullptr, L::None, 0, 0, "Maintain history field"),
    VL_PREF(MinGenGap, T::Integer, P::Misc, D::Fixed, 0, nullptr, L::Range, 0, 2400, "Min. generation gap:"),
    VL_PREF(MaxGenGap, T::Integer, P::Misc, D::Fixed, 0, nullptr, L::Range, 0, 2400, "Max. generation gap:"),
    VL_PREF(TaxIsVAT, T::Flag, P::Misc, D::VatCountry, 0, nullptr, L::None, 0, 0, "Tax system is VAT"),
    VL_PREF(UseAnimalNameGUIDMode, T::Flag, P::Misc, D::Fixed, 0, nullptr, L::None, 0, 0,
            "Use globally unique ~animal~ name suffixes"),
    VL_PREF(DisplayAssumedGenotypes, T::Flag, P::Misc, D::Fixed, 0, nullptr, L::None, 0, 0,
            "Display assumed genotypes"),
    VL_PREF(DefaultMissingAs, T::Text, P::Misc, D::Fixed, 0, "", L::Length, 0, 32767,
            "Default 'Missing Ancestor' field:"),
    VL_PREF(DefaultPictureFolder, T::Text, P::Misc, D::ProgramFolder, 0, nullptr, L::Folder, 0, 0,
            "Default pictures folder:"),
    VL_PREF(MaskFieldsEnabled, T::Flag, P::Misc, D::Fixed, 0, nullptr, L::None, 0, 0,
            "Enable field formats (required for split addresses on PDF show entry/registration forms)"),
    VL_PREF(DefaultCountry, T::Text, P::Misc, D::Fixed, 0, "", L::Length, 0, 32767, "Default country:"),
    VL_PREF(DefaultDaysGestation, T::Integer, P::Misc, D::Fixed, 16, nullptr, L::Range, 0, 1000,
            "Normal ~gestationperiod~ (days):"),
    VL_PREF(UpdateBreedDatabaseDuringAnimalEntry, T::Flag, P::Misc, D::Fixed, 0, nullptr, L::None, 0, 0,
            "Update ~breed~ records during ~animal~ entry"),
    VL_PREF(VerifyGeneticsDuringAnimalEntry, T::Flag, P::Misc, D::Fixed, 0, nullptr, L::None, 0, 0,
            "Verify genotypes during ~animal~ entry"),
    VL_PREF(UseSimplifiedContactEntSheet, T::Flag, P::Misc, D::Fixed, 1, nullptr, L::None, 0, 0,
            "Use advanced contact records - enables all fields and tabs"),
    VL_PREF(UseSimplifiedAnimalEntSheet, T::Flag, P::Misc, D::Fixed, 1, nullptr, L::None, 0, 0,
            "Use advanced ~animal~ records - enables all fields and tabs"),
    VL_PREF(AutoDetectRegistry, T::Flag, P::Misc, D::Fixed, 1, nullptr, L::None, 0, 0,
            "Auto-detect registry from registration number"),
    VL_PREF(UpdateBreedDatabaseListsDuringAnimalEntry, T::Flag, P::Misc, D::Fixed, 0, nullptr, L::None, 0, 0,
            "Update ~breed~ field lists during ~animal~ entry"),
    VL_PREF(DefaultDaysReadyWhen, T::Integer, P::Misc, D::Fixed, 28, nullptr, L::Range, 0, 1000,
            "Normal period before ~children~ go to new h&omes (days):"),
    VL_PREF(NextAutoName, T::Text, P::Misc, D::Fixed, 0, "A0001", L::Length, 3, 32767, "Next auto-name:"),
    VL_PREF(UseSimplifiedShowingEntSheet, T::Flag, P::Misc, D::Fixed, 1, nullptr, L::None, 0, 0,
            "Use advanced show records - enables all fields and tabs"),
    VL_PREF(DefaultRegistry, T::Text, P::Misc, D::Fixed, 0, "", L::Length, 0, 32767, "Default registry:"),
    VL_PREF(AssumeBreederIsOwnerWhenAutoSettingBreeder, T::Flag, P::Misc, D::Fixed, 1, nullptr, L::None, 0, 0,
            "Assume breeder is owner when auto-setting breeder from ~cattery~ name used as prefix"),
    // Inbreeding page.
    VL_PREF(InbreedingGens, T::Integer, P::Inbreeding, D::Fixed, 10, nullptr, L::Range, 2, 60,
            "No. &gens. of ancestors to include (2..60):"),
    VL_PREF(InbreedingPrecision, T::Integer, P::Inbreeding, D::Fixed, 1, nullptr, L::Range, 1, 5,
            "Precision for computing inbreeding (1..5 places):"),
    VL_PREF(InbreedingOptimization, T::Integer, P::Inbreeding, D::Fixed, 4, nullptr, L::Clamp, 1, 4,
            "~Optimise~ computation for:"),
    VL_PREF(InbreedingWorkingBufferSizeInMegs, T::Integer, P::Inbreeding, D::Fixed, 4, nullptr, L::Range, 1, 16,
            "Working buffer size (Mbs, 1..16):"),
    // Default Logo page.
    VL_PREF(DefaultLogoPath, T::Text, P::DefaultLogo, D::ProgramFolderFile, 0, "DemoLogo.qgf", L::ExistingFile, 0,
            0, "Use &picture:"),
    VL_PREF(DefaultLogoText, T::Text, P::DefaultLogo, D::Fixed, 0,
            "This is where your logo will go. To change it, select {b+}Preferences...{b-} from the {b+}Configure{b-} "
            "menu",
            L::Length, 0, 32767, "Use plain &text:"),
    VL_PREF(DefaultLogoIsPath, T::Flag, P::DefaultLogo, D::Fixed, 0, nullptr, L::None, 0, 0, "Use &picture:"),
    VL_PREF(DefaultLogoIsText, T::Flag, P::DefaultLogo, D::Fixed, 0, nullptr, L::None, 0, 0, "Use plain &text:"),
    // Date page.
    VL_PREF(DataEntryDateFormat, T::Format, P::Date, D::LocaleDateFormat, 0, nullptr, L::None, 0, 0,
            "Date format for data &entry:"),
    VL_PREF(ExportDateFormat, T::Format, P::Date, D::LocaleDateFormat, 0, nullptr, L::None, 0, 0,
            "Date format for text file e&xporting:"),
    VL_PREF(ImportTextDateFormat, T::Format, P::Date, D::LocaleDateFormat, 0, nullptr, L::None, 0, 0,
            "Default date format for text file && text pedigree &imports:"),
    VL_PREF(OutputDateFormat, T::Format, P::Date, D::LocaleDateFormatShown, 0, nullptr, L::None, 0, 0,
            "Date format for display && &printing:"),
    // Currency page.
    VL_PREF(PositiveDataEntryCurrencyFormat, T::Format, P::Currency, D::LocalePositiveCurrency, 0, nullptr, L::None,
            0, 0, "+ve:"),
    VL_PREF(PositiveListCurrencyFormat, T::Format, P::Currency, D::LocalePositiveCurrency, 0, nullptr, L::None, 0,
            0, "+ve:"),
    VL_PREF(PositiveOutputCurrencyFormat, T::Format, P::Currency, D::LocalePositiveCurrency, 0, nullptr, L::None,
            0, 0, "+ve:"),
    VL_PREF(PositiveExportCurrencyFormat, T::Format, P::Currency, D::LocalePositiveCurrency, 0, nullptr, L::None,
            0, 0, "+ve:"),
    VL_PREF(PositiveImportTextCurrencyFormat, T::Format, P::Currency, D::LocalePositiveCurrency, 0, nullptr,
            L::None, 0, 0, "+ve:"),
    VL_PREF(NegativeDataEntryCurrencyFormat, T::Format, P::Currency, D::LocaleNegativeCurrency, 0, nullptr, L::None,
            0, 0, "-ve:"),
    VL_PREF(NegativeListCurrencyFormat, T::Format, P::Currency, D::LocaleNegativeCurrency, 0, nullptr, L::None, 0,
            0, "-ve:"),
    VL_PREF(NegativeOutputCurrencyFormat, T::Format, P::Currency, D::LocaleNegativeCurrency, 0, nullptr, L::None,
            0, 0, "-ve:"),
    VL_PREF(NegativeExportCurrencyFormat, T::Format, P::Currency, D::LocaleNegativeCurrency, 0, nullptr, L::None,
            0, 0, "-ve:"),
    VL_PREF(NegativeImportTextCurrencyFormat, T::Format, P::Currency, D::LocaleNegativeCurrency, 0, nullptr,
            L::None, 0, 0, "-ve:"),
    VL_PREF(CurrencySymbol, T::Text, P::Currency, D::LocaleCurrencySymbol, 0, nullptr, L::None, 0, 0,
            "Currency symbol:"),
    VL_PREF(CurrencyGroupDigitsCount, T::Integer, P::Currency, D::LocaleGroupDigits, 3, nullptr, L::Range, 2, 5,
            "No. digits in group:"),
    VL_PREF(CurrencyGroupSymbol, T::Text, P::Currency, D::LocaleThousandSymbol, 0, nullptr, L::None, 0, 0,
            "Digit grouping symbol:"),
    VL_PREF(CurrencyFractionalSymbol, T::Text, P::Currency, D::LocaleDecimalSymbol, 0, nullptr, L::None, 0, 0,
            "Decimal symbol:"),
    // User Interface page.
    VL_PREF(DefaultPrintTextColour, T::Colour, P::UserInterface, D::Fixed, 0, nullptr, L::None, 0, 0,
            "Default &printed text/line ~colour~:"),
    VL_PREF(TaggedEntColour, T::Colour, P::UserInterface, D::Fixed, 0x2068FF, nullptr, L::None, 0, 0, "Tagged:"),
    VL_PREF(NotDoneApptEntColour, T::Colour, P::UserInterface, D::Fixed, 0xFF0000, nullptr, L::None, 0, 0,
            "Incomplete appointment/task:"),
    VL_PREF(EntColour, T::Colour, P::UserInterface, D::Fixed, 0, nullptr, L::None, 0, 0, "Normal:"),
    VL_PREF(EntBg, T::Colour, P::UserInterface, D::Fixed, static_cast<LONG>(CLR_DEFAULT), nullptr, L::None, 0, 0,
            "Normal:"),
    VL_PREF(EntBgAlternate, T::Colour, P::UserInterface, D::Fixed, static_cast<LONG>(CLR_DEFAULT), nullptr, L::None,
            0, 0, "Use alternating background:"),
    VL_PREF(EntBgSelected, T::Colour, P::UserInterface, D::Fixed, static_cast<LONG>(CLR_DEFAULT), nullptr, L::None,
            0, 0, "Selected:"),
    VL_PREF(AmericanEnglish, T::Flag, P::UserInterface, D::AmericanLocale, 0, nullptr, L::None, 0, 0,
            "Use American English (e.g. Color instead of Colour)"),
    VL_PREF(EnableAutoCompletion, T::Flag, P::UserInterface, D::Fixed, 1, nullptr, L::None, 0, 0,
            "Enable &autocompletion"),
    VL_PREF(Use24HourClock, T::Flag, P::UserInterface, D::Fixed, 0, nullptr, L::None, 0, 0, "Use &24 hour clock"),
    VL_PREF(ToolTipsEnabled, T::Flag, P::UserInterface, D::Fixed, 1, nullptr, L::None, 0, 0, "Enable pop&up help"),
    VL_PREF(MeasurementUnits, T::Integer, P::UserInterface, D::Fixed, 0, nullptr, L::Clamp, 0, 3,
            "Measurement units:"),
    VL_PREF(ListFontPtSize, T::Integer, P::UserInterface, D::Fixed, 14, nullptr, L::Range, 7, 50,
            "Record list font size:"),
    VL_PREF(AlternatingIndexBackgroundColours, T::Flag, P::UserInterface, D::Fixed, 1, nullptr, L::None, 0, 0,
            "Use alternating background:"),
    VL_PREF(UseOverlappingAncestorEntry, T::Flag, P::UserInterface, D::Fixed, 0, nullptr, L::None, 0, 0,
            "Use overlapping ancestor entry (v3 style)"),
    // PDF page.
    VL_PREF(WinRastorelPath, T::Text, P::Pdf, D::UtilityFolderSuffix, 0, "\\bin\\winrastorel.exe", L::None, 0, 0,
            "Rastorel location:"),
    VL_PREF(PdfIncludePath, T::Text, P::Pdf, D::PdfIncludePath, 0, nullptr, L::None, 0, 0, "Include path:"),
    VL_PREF(PdfFontPath, T::Text, P::Pdf, D::Fixed, 0, "", L::None, 0, 0, "Font path:"),
    VL_PREF(PdfCaching, T::Flag, P::Pdf, D::Fixed, 1, nullptr, L::None, 0, 0, "Enable PDF caching"),
    // Kept only in the registry.
    VL_PREF(Colours, T::Text, P::RegistryOnly, D::Fixed, 0, "", L::None, 0, 0, nullptr),
    VL_PREF(LastBreedSel, T::Integer, P::RegistryOnly, D::Fixed, kNoRecordSelection, nullptr, L::None, 0, 0, nullptr),
    VL_PREF(LastTitleSel, T::Integer, P::RegistryOnly, D::Fixed, kNoRecordSelection, nullptr, L::None, 0, 0, nullptr),
    // Empty until the user picks folders: the backup dialogs then offer the open database's
    // own folder and a "Backups" folder beside it.
    VL_PREF(BackupDeviceDir, T::Text, P::RegistryOnly, D::Fixed, 0, "", L::None, 0, 0, nullptr),
    VL_PREF(RestoreDir, T::Text, P::RegistryOnly, D::Fixed, 0, "", L::None, 0, 0, nullptr),
    VL_PREF(BackupBreedsAndTitles, T::Flag, P::RegistryOnly, D::Fixed, 1, nullptr, L::None, 0, 0, nullptr),
    VL_PREF(WarnWhenOverwritingBackups, T::Flag, P::RegistryOnly, D::Fixed, 1, nullptr, L::None, 0, 0, nullptr),
    VL_PREF(AnimalDetailsUseShortAdditionalTitles, T::Flag, P::RegistryOnly, D::Fixed, 1, nullptr, L::None, 0, 0,
            nullptr),
};

#undef VL_PREF

// The utility folder's name, scrambled with the key below.
const char kUtilityKey[] = "VlPdfUtil";
const unsigned char kUtilityScrambled[37] = {0x79, 0x19, 0x23, 0x16, 0x49, 0x39, 0x1D, 0x0B, 0x43, 0x20,
                                             0x09, 0x3C, 0x08, 0x09, 0x27, 0x0D, 0x46, 0x1C, 0x32, 0x0A,
                                             0x7D, 0x14, 0x07, 0x32, 0x11, 0x44, 0x19, 0x22, 0x05, 0x3C,
                                             0x0D, 0x12, 0x2C, 0x59, 0x1F, 0x5D, 0x67};

CString Call(const std::function<void(CString&)>& f)
{
    CString s;
    if (f)
        f(s);
    return s;
}

} // namespace

const PreferenceInfo* GetPreferenceTable(int* pCount)
{
    if (pCount)
        *pCount = static_cast<int>(sizeof(kPreferences) / sizeof(kPreferences[0]));
    return kPreferences;
}

const PreferenceInfo* FindPreference(const char* key)
{
    if (!key)
        return nullptr;
    for (const PreferenceInfo& p : kPreferences)
        if (std::strcmp(p.key, key) == 0)
            return &p;
    return nullptr;
}

PreferenceDefaultSources& GetPreferenceDefaultSources()
{
    static PreferenceDefaultSources sources;
    return sources;
}

CString GetPdfUtilityFolder()
{
    const std::size_t keyLength = sizeof(kUtilityKey) - 1;
    CString out;
    for (std::size_t i = 0; i < sizeof(kUtilityScrambled); ++i)
        out += static_cast<char>(kUtilityScrambled[i] ^ static_cast<unsigned char>(kUtilityKey[i % keyLength]));
    return out;
}

LONG GetPreferenceDefaultNumber(const PreferenceInfo& info)
{
    const PreferenceDefaultSources& src = GetPreferenceDefaultSources();
    switch (info.defaultKind) {
    case D::VatCountry: return src.isVatCountry ? (src.isVatCountry() ? 1 : 0) : 0;
    case D::AmericanLocale: return src.isAmericanLocale ? (src.isAmericanLocale() ? 1 : 0) : 0;
    case D::LocaleGroupDigits: return src.localeGroupDigits ? src.localeGroupDigits() : info.defaultNumber;
    default: return info.defaultNumber;
    }
}

CString GetPreferenceDefaultText(const PreferenceInfo& info)
{
    const PreferenceDefaultSources& src = GetPreferenceDefaultSources();
    const CString programFolder = src.programFolder ? src.programFolder() : CString();
    switch (info.defaultKind) {
    case D::Fixed: return info.defaultText ? CString(info.defaultText) : CString();
    case D::LocaleDateFormat: {
        CString s;
        if (src.localeDateFormat)
            src.localeDateFormat(s, FALSE);
        return s;
    }
    case D::LocaleDateFormatShown: {
        CString s;
        if (src.localeDateFormat)
            src.localeDateFormat(s, TRUE);
        return s;
    }
    case D::LocalePositiveCurrency: return Call(src.localePositiveCurrencyPattern);
    case D::LocaleNegativeCurrency: return Call(src.localeNegativeCurrencyPattern);
    case D::LocaleCurrencySymbol: return Call(src.localeCurrencySymbol);
    case D::LocaleThousandSymbol: return Call(src.localeThousandSymbol);
    case D::LocaleDecimalSymbol: return Call(src.localeDecimalSymbol);
    case D::ProgramFolder: return programFolder;
    case D::ProgramFolderFile:
        if (src.joinPath)
            return src.joinPath(programFolder, info.defaultText);
        return programFolder + "\\" + info.defaultText;
    case D::UtilityFolderSuffix: return GetPdfUtilityFolder() + info.defaultText;
    case D::PdfIncludePath: return GetPdfUtilityFolder() + "\\lib;" + GetPdfUtilityFolder() + "\\fonts";
    default: return CString();
    }
}

void ResetPreferencesToDefaults()
{
    for (const PreferenceInfo& p : kPreferences) {
        switch (p.type) {
        case T::Flag:
        case T::Integer: *static_cast<int*>(p.variable) = GetPreferenceDefaultNumber(p); break;
        case T::Colour: *static_cast<COLORREF*>(p.variable) = static_cast<COLORREF>(GetPreferenceDefaultNumber(p)); break;
        case T::Text:
        case T::Format: *static_cast<CString*>(p.variable) = GetPreferenceDefaultText(p); break;
        }
    }
}
