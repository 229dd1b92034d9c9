/*
 * Moves preference values between page fields and dialog controls, driven by tables. Each page
 * passes its group and a list of control rows to the common base, whose constructor makes one
 * field per preference of that group, keyed by name. GetPreferenceField hands out the addresses of
 * these fields, and DoDataExchange walks the rows and picks the exchange by control kind, with the
 * limits taken from the preference table. The inbreeding page adds a question on top of this, and
 * the sheet holds the pages as members and adds them in display order.
 */
#include "ui/pref_pages.h"

#include "platform/combobox.h"
#include "platform/ddx.h"
#include "platform/msgbox.h"
#include "ui/input_text_dlg.h"
#include "ui/message_functions.h"
#include "ui/preferences.h"

IMPLEMENT_DYNAMIC(CPrefSettingsPage, CSettingsPage)
IMPLEMENT_DYNAMIC(CPrefSettingsDefaultLogoPage, CPrefSettingsPage)
IMPLEMENT_DYNAMIC(CPrefSettingsDatePage, CPrefSettingsPage)
IMPLEMENT_DYNAMIC(CPrefSettingsCurrencyPage, CPrefSettingsPage)
IMPLEMENT_DYNAMIC(CPrefSettingsUserInterfacePage, CPrefSettingsPage)
IMPLEMENT_DYNAMIC(CPrefSettingsMiscPage, CPrefSettingsPage)
IMPLEMENT_DYNAMIC(CPrefSettingsPdfPage, CPrefSettingsPage)
IMPLEMENT_DYNAMIC(CPrefSettingsInbreedingPage, CPrefSettingsPage)
IMPLEMENT_DYNAMIC(CPrefSettingsSheet, CSettingsSheet)

namespace {
using K = PrefControl;

// Splits the comma list into combo entries when the controls are being loaded. A combo that
// already has entries is left alone, so repeated loads do not add the choices twice.
void FillChoices(CDataExchange* pDX, int id, const char* choices)
{
    if (pDX->m_bSaveAndValidate)
        return;
    CWnd* combo = pDX->m_pDlgWnd->GetDlgItem(id);
    if (!combo || combo->SendMessage(CB_GETCOUNT) > 0)
        return;
    CString list = choices;
    int start = 0;
    // The test includes the length itself so that an empty last part still becomes an entry. For
    // "A,B" the parts start at 0 and 2; after "B" the start becomes 4, past the length of 3, and
    // the loop ends.
    while (start <= list.GetLength()) {
        int comma = list.Find(',', start);
        if (comma < 0)
            comma = list.GetLength();
        CString item = list.Mid(start, comma - start);
        combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.GetString()));
        start = comma + 1;
    }
}

// A format list shows the chosen format; the full lists of allowed formats come with the
// value layer's own combo exchange.
void ExchangeFormat(CDataExchange* pDX, int id, CString& value)
{
    CWnd* combo = pDX->m_pDlgWnd->GetDlgItem(id);
    if (!combo)
        return;
    // Loading rebuilds the list with the current format as its single, selected entry, so an old
    // format does not stay behind after a second load.
    if (!pDX->m_bSaveAndValidate) {
        combo->SendMessage(CB_RESETCONTENT);
        combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(value.GetString()));
        combo->SendMessage(CB_SETCURSEL, 0);
        return;
    }
    const LRESULT sel = combo->SendMessage(CB_GETCURSEL);
    // Without a selection the field keeps its former value instead of being overwritten by an
    // empty text.
    if (sel >= 0) {
        CString text;
        combo->GetWindowText(text);
        value = text;
    }
}
} // namespace

// Creates the fields up front, in the map that fits each preference's type, because
// GetPreferenceField only finds existing entries and never adds one. Types other than colour, text
// and format share the int map.
CPrefSettingsPage::CPrefSettingsPage(UINT templateId, PrefPage group, std::vector<PrefControlInfo> controls)
    : CSettingsPage(templateId, ExchangePreferences), m_group(group), m_controls(std::move(controls))
{
    int count = 0;
    const PreferenceInfo* table = GetPreferenceTable(&count);
    for (int i = 0; i < count; ++i) {
        if (table[i].page != group)
            continue;
        switch (table[i].type) {
        case PrefType::Colour: m_colours[table[i].key] = 0; break;
        case PrefType::Text:
        case PrefType::Format: m_texts[table[i].key] = CString(); break;
        default: m_ints[table[i].key] = 0; break;
        }
    }
}

// The result points to an int, a COLORREF or a CString, depending on the map that holds the key,
// so the caller must cast by the preference's type. A key of another group gives null. Map entries
// do not move when others are added, so the pointer stays good for as long as the entry exists.
void* CPrefSettingsPage::GetPreferenceField(const char* key)
{
    // The maps are keyed by std::string, which must not be built from a null pointer.
    if (!key)
        return nullptr;
    if (auto it = m_ints.find(key); it != m_ints.end())
        return &it->second;
    if (auto it = m_colours.find(key); it != m_colours.end())
        return &it->second;
    if (auto it = m_texts.find(key); it != m_texts.end())
        return &it->second;
    return nullptr;
}

// Runs in both directions, loading the controls from the fields or saving them back. A row's kind
// must suit the type of its preference: the map lookups here add a missing key silently, so a
// check box row for a text preference would work on a stray int that the constructor never made.
void CPrefSettingsPage::DoDataExchange(CDataExchange* pDX)
{
    CSettingsPage::DoDataExchange(pDX);
    for (const PrefControlInfo& c : m_controls) {
        const PreferenceInfo* info = FindPreference(c.key);
        // A row whose key is not in the table or whose control is not in the dialog is skipped,
        // and its field keeps its value.
        if (!info || !GetDlgItem(c.id))
            continue;
        switch (c.kind) {
        case K::Check: DDX_Check(pDX, c.id, m_ints[c.key]); break;
        // The inverse lives in a local, so loading leaves the field alone. A field of 1 shows an
        // empty box; saving a checked box stores 0.
        case K::CheckInverted: {
            int shown = m_ints[c.key] ? 0 : 1;
            DDX_Check(pDX, c.id, shown);
            if (pDX->m_bSaveAndValidate)
                m_ints[c.key] = shown ? 0 : 1;
            break;
        }
        // The field is exchanged first and then tested, so the range check applies to the edit
        // just handled. Preferences without a range limit accept any number the edit exchange
        // accepts.
        case K::Number:
            DDX_Text(pDX, c.id, m_ints[c.key]);
            if (info->limit == PrefLimit::Range)
                DDV_MinMaxInt(pDX, m_ints[c.key], info->lo, info->hi);
            break;
        // Trimming happens only together with a length limit; other texts are exchanged with their
        // outer blanks.
        case K::Text:
            if (info->limit == PrefLimit::Length)
                DDX_TrimmedText(pDX, c.id, m_texts[c.key], info->lo, info->hi);
            else
                DDX_Text(pDX, c.id, m_texts[c.key]);
            break;
        case K::Colour: {
            UINT value = static_cast<UINT>(m_colours[c.key]);
            DDX_Text(pDX, c.id, value);
            m_colours[c.key] = static_cast<COLORREF>(value);
            break;
        }
        // The list must be filled before the index is exchanged, since an index cannot be selected
        // in an empty combo. The index counts from 0 and the value from lo: with lo 1, the value 3
        // selects entry 2, and saving entry 2 gives 3 again.
        case K::Choice: {
            FillChoices(pDX, c.id, c.choices);
            int index = m_ints[c.key] - info->lo;
            DDX_CBIndex(pDX, c.id, index);
            if (pDX->m_bSaveAndValidate)
                m_ints[c.key] = index + info->lo;
            break;
        }
        case K::Format: ExchangeFormat(pDX, c.id, m_texts[c.key]); break;
        }
    }
}

// The last member of a row is null here because only Choice rows read it.
CPrefSettingsDefaultLogoPage::CPrefSettingsDefaultLogoPage()
    : CPrefSettingsPage(IDD_PREF_DEFAULT_LOGO, PrefPage::DefaultLogo,
                        {{39968, "DefaultLogoIsText", K::Check, nullptr},
                         {39967, "DefaultLogoIsPath", K::Check, nullptr},
                         {39970, "DefaultLogoText", K::Text, nullptr},
                         {39969, "DefaultLogoPath", K::Text, nullptr}})
{
}

CPrefSettingsDatePage::CPrefSettingsDatePage()
    : CPrefSettingsPage(IDD_PREF_DATE, PrefPage::Date,
                        {{39963, "DataEntryDateFormat", K::Format, nullptr},
                         {39966, "OutputDateFormat", K::Format, nullptr},
                         {39964, "ExportDateFormat", K::Format, nullptr},
                         {39965, "ImportTextDateFormat", K::Format, nullptr}})
{
}

CPrefSettingsCurrencyPage::CPrefSettingsCurrencyPage()
    : CPrefSettingsPage(IDD_PREF_CURRENCY, PrefPage::Currency,
                        {{39950, "PositiveDataEntryCurrencyFormat", K::Format, nullptr},
                         {39949, "NegativeDataEntryCurrencyFormat", K::Format, nullptr},
                         {39959, "PositiveListCurrencyFormat", K::Format, nullptr},
                         {39958, "NegativeListCurrencyFormat", K::Format, nullptr},
                         {39961, "PositiveOutputCurrencyFormat", K::Format, nullptr},
                         {39960, "NegativeOutputCurrencyFormat", K::Format, nullptr},
                         {39952, "PositiveExportCurrencyFormat", K::Format, nullptr},
                         {39951, "NegativeExportCurrencyFormat", K::Format, nullptr},
                         {39957, "PositiveImportTextCurrencyFormat", K::Format, nullptr},
                         {39956, "NegativeImportTextCurrencyFormat", K::Format, nullptr},
                         {39962, "CurrencySymbol", K::Text, nullptr},
                         {39955, "CurrencyGroupSymbol", K::Text, nullptr},
                         {39953, "CurrencyFractionalSymbol", K::Text, nullptr},
                         {39954, "CurrencyGroupDigitsCount", K::Number, nullptr}})
{
}

// The unit names must stay in the order of the preference's values, as only their position is
// stored: "Inches" stands for lo, "Millimeters" for lo + 1 and so on.
CPrefSettingsUserInterfacePage::CPrefSettingsUserInterfacePage()
    : CPrefSettingsPage(IDD_PREF_USER_INTERFACE, PrefPage::UserInterface,
                        {{39971, "DefaultPrintTextColour", K::Colour, nullptr},
                         {39988, "TaggedEntColour", K::Colour, nullptr},
                         {39981, "NotDoneApptEntColour", K::Colour, nullptr},
                         {40435, "EntColour", K::Colour, nullptr},
                         {40436, "EntBg", K::Colour, nullptr},
                         {40437, "EntBgAlternate", K::Colour, nullptr},
                         {40438, "EntBgSelected", K::Colour, nullptr},
                         {39973, "EnableAutoCompletion", K::Check, nullptr},
                         {39990, "Use24HourClock", K::Check, nullptr},
                         {39989, "ToolTipsEnabled", K::Check, nullptr},
                         {39944, "AmericanEnglish", K::Check, nullptr},
                         {39979, "MeasurementUnits", K::Choice, "Inches,Millimeters,Centimeters,Points"},
                         {39974, "ListFontPtSize", K::Number, nullptr},
                         {39943, "AlternatingIndexBackgroundColours", K::Check, nullptr},
                         {41728, "UseOverlappingAncestorEntry", K::Check, nullptr}})
{
}

// The three UseSimplified rows are inverted: their boxes are checked when the preference is 0.
CPrefSettingsMiscPage::CPrefSettingsMiscPage()
    : CPrefSettingsPage(IDD_PREF_MISC, PrefPage::Misc,
                        {{40247, "DefaultPictureFolder", K::Text, nullptr},
                         {39978, "MaskFieldsEnabled", K::Check, nullptr},
                         {40431, "DefaultCountry", K::Text, nullptr},
                         {41545, "DefaultDaysGestation", K::Number, nullptr},
                         {41556, "UpdateBreedDatabaseDuringAnimalEntry", K::Check, nullptr},
                         {41560, "VerifyGeneticsDuringAnimalEntry", K::Check, nullptr},
                         {41558, "UseSimplifiedContactEntSheet", K::CheckInverted, nullptr},
                         {41557, "UseSimplifiedAnimalEntSheet", K::CheckInverted, nullptr},
                         {41542, "AutoDetectRegistry", K::Check, nullptr},
                         {41555, "UpdateBreedDatabaseListsDuringAnimalEntry", K::Check, nullptr},
                         {41546, "DefaultDaysReadyWhen", K::Number, nullptr},
                         {41719, "NextAutoName", K::Text, nullptr},
                         {41559, "UseSimplifiedShowingEntSheet", K::CheckInverted, nullptr},
                         {41722, "DefaultRegistry", K::Text, nullptr},
                         {41541, "AssumeBreederIsOwnerWhenAutoSettingBreeder", K::Check, nullptr}})
{
}

CPrefSettingsPdfPage::CPrefSettingsPdfPage()
    : CPrefSettingsPage(IDD_PREF_PDF, PrefPage::Pdf,
                        {{39982, "WinRastorelPath", K::Text, nullptr},
                         {39984, "PdfIncludePath", K::Text, nullptr},
                         {39983, "PdfFontPath", K::Text, nullptr},
                         {40439, "PdfCaching", K::Check, nullptr}})
{
}

// The id of the generations edit, 41551, is used again in this page's DoDataExchange, so both
// places must change together.
CPrefSettingsInbreedingPage::CPrefSettingsInbreedingPage()
    : CPrefSettingsPage(IDD_PREF_INBREEDING, PrefPage::Inbreeding,
                        {{41551, "InbreedingGens", K::Number, nullptr},
                         {41770, "InbreedingPrecision", K::Number, nullptr},
                         {41771, "InbreedingOptimization", K::Choice,
                          "Small pedigrees,Medium pedigrees,Large pedigrees,Very large pedigrees"},
                         {41772, "InbreedingWorkingBufferSizeInMegs", K::Number, nullptr}})
{
}

BOOL CPrefSettingsInbreedingPage::OnInitDialog()
{
    // Remembers the number before any editing as the base for the later comparison. The field must
    // already hold the stored preference at this point, otherwise every high number would count as
    // raised.
    m_nGensAtInit = m_ints["InbreedingGens"];
    return CPrefSettingsPage::OnInitDialog();
}

// Asks for confirmation when the number of generations was raised and is now 16 or more. Going
// from 12 to 16 asks; 12 to 15 does not, nor does lowering 20 to 18. The base runs first, so the
// number has been read and its table limits applied before the question.
void CPrefSettingsInbreedingPage::DoDataExchange(CDataExchange* pDX)
{
    CPrefSettingsPage::DoDataExchange(pDX);
    if (!pDX->m_bSaveAndValidate)
        return;
    const int gens = m_ints["InbreedingGens"];
    if (gens > m_nGensAtInit && gens >= 16) {
        // The last row exchanged was a different edit, so the generations edit is named again to
        // make a refusal point to it.
        pDX->PrepareEditCtrl(41551);
        if (!AskYesNoDefaultNo(nullptr, 0,
                               "You have set a high value for the #generations for inbreeding calculations. "
                               "Please be aware that setting a high value can CONSIDERABLY slow down the "
                               "program.\n\nDo you wish to continue?"))
            pDX->Fail();
    }
}

// The order of the calls is the order of the pages in the sheet. The sheet is given the addresses
// of its own members, so the pages need no separate release.
CPrefSettingsSheet::CPrefSettingsSheet(CWnd* parent) : CSettingsSheet("Preferences", parent)
{
    AddPage(&m_logoPage);
    AddPage(&m_datePage);
    AddPage(&m_currencyPage);
    AddPage(&m_uiPage);
    AddPage(&m_miscPage);
    AddPage(&m_inbreedingPage);
    AddPage(&m_pdfPage);
}

// The page members are destroyed before the base sheet, so the base destructor must not use the
// pages it was given.
CPrefSettingsSheet::~CPrefSettingsSheet() = default;
