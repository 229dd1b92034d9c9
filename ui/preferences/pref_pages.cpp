/*
 * Moves preference values between maps of member fields and dialog controls, driven by lists that
 * pair a control id with a preference key and a kind. A page's constructor adds a field for each
 * table row of its group; the shared exchange then looks up the key's limits and picks the DDX
 * routine for the kind. Derived pages add what a list cannot express: enabling, a preview,
 * notices, a question. Their DoDataExchange overrides call the base first, because the later
 * checks read the fields it has just filled. The dialog at the end has maps of its own and trades
 * values with the Misc page by key.
 */
#include "ui/preferences/pref_pages.h"

#include "core/desktop/ddx_helpers.h"
#include "core/files/file_types.h"
#include "core/files/paths.h"
#include "core/process/services.h"
#include "core/text/value_text.h"
#include "platform/controls/combobox.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "ui/dialogs/field_control_hook_table.h"
#include "ui/dialogs/picture_preview_hook.h"
#include "ui/messages/message_functions.h"
#include "ui/messages/text_display_hook.h"
#include "ui/preferences/preferences.h"
#include "values/dates/date_format.h"
#include "values/ddx_values.h"
#include "values/numbers/currency_pattern.h"

#include <cstring>

// The second argument is the direct base class. Run-time class checks follow this chain, so it has
// to agree with the inheritance declared in the header.
IMPLEMENT_DYNAMIC(CPrefSettingsPage, CSettingsPage)
IMPLEMENT_DYNAMIC(CPrefSettingsDefaultLogoPage, CPrefSettingsPage)
IMPLEMENT_DYNAMIC(CPrefSettingsDatePage, CPrefSettingsPage)
IMPLEMENT_DYNAMIC(CPrefSettingsCurrencyPage, CPrefSettingsPage)
IMPLEMENT_DYNAMIC(CPrefSettingsUserInterfacePage, CPrefSettingsPage)
IMPLEMENT_DYNAMIC(CPrefSettingsMiscPage, CPrefSettingsPage)
IMPLEMENT_DYNAMIC(CPrefSettingsPdfPage, CPrefSettingsPage)
IMPLEMENT_DYNAMIC(CPrefSettingsInbreedingPage, CPrefSettingsPage)
IMPLEMENT_DYNAMIC(CPrefSettingsRarelyChangedDlg, CMyDialog)
IMPLEMENT_DYNAMIC(CPrefSettingsSheet, CSettingsSheet)

namespace {
using K = PrefControl;

// The path exchange normalises what it reads back, so a stored name written with "\" (the
// defaults of the PDF utility are) would count as changed on every OK. A name that is the
// same path as the stored one keeps the stored spelling.
void ExchangePath(CDataExchange* pDX, int id, CString& value, DWORD flags, const char* label, bool inPictureFolders)
{
    // The exchange works on a copy, so a save can compare the result with the normalised old value
    // before touching it. When the controls are being filled, value is not written at all.
    CString path = value;
    if (inPictureFolders)
        DDX_PathNameInSearchList(pDX, id, path, flags, label ? "%s" : nullptr, label);
    else
        DDX_PathName(pDX, id, path, 0, nullptr, flags, label ? "%s" : nullptr, label);
    if (pDX->m_bSaveAndValidate && path != NormalisePath(value))
        value = path;
}

// The key alone decides which list is offered: "OutputDateFormat" gets the output formats, and any
// other key, "ExportDateFormat" included, gets the entry formats.
void ExchangeDateFormat(CDataExchange* pDX, int id, const char* key, CString& format)
{
    // Called before either list is fetched, so the exchange does not depend on another part having
    // prepared them.
    InitDateFormatLists();
    if (std::strcmp(key, "OutputDateFormat") == 0)
        DDX_DateFormatCombo(pDX, id, format, OutputDateFormats(), OutputDateFormatLabels());
    else
        DDX_DateFormatCombo(pDX, id, format, EntryDateFormats(), EntryDateFormatLabels());
}

// The open-file options of the file choosers: the file and its path must exist, no
// read-only box.
constexpr DWORD kOpenExistingFile = 6148;

// The incomplete appointment colour shares the printed text colour's hint.
const char* const kPrintTextColourHint = "This is the default ~colour~ that is to be used for text and lines etc. in "
                                         "printed documents such as pedigrees. Normally this would be black.";

// The restart notices: the changed value only takes effect at the next start.
void TellRestartNeeded(const char* text)
{
    // The notices carry terms between tildes, such as ~AppName~, which are expanded first. The
    // result is then passed as an argument of "%s", so a percent sign in it is not read as a
    // format.
    CString expanded;
    vl::services::ExpandTerms(text, expanded);
    InfoBox(nullptr, 0, "%s", expanded.GetString());
}
} // namespace

// Chooses the one map that holds the key, by its type. Text and Format share the string map; a
// type not named here falls to m_ints, which is where the check, number and choice controls look.
// Adding a key a second time resets its field.
void CPreferenceFieldMaps::AddField(const PreferenceInfo& info)
{
    switch (info.type) {
    case PrefType::Colour: m_colours[info.key] = 0; break;
    case PrefType::Text:
    case PrefType::Format: m_texts[info.key] = CString(); break;
    default: m_ints[info.key] = 0; break;
    }
}

// The pointer is untyped, so the caller has to cast it by the type of the preference. It stays
// valid while further fields are added, since a std::map does not move its elements.
void* CPreferenceFieldMaps::FindField(const char* key)
{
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

// Works in both directions; pDX->m_bSaveAndValidate says which. The rows run in list order, so
// that is also the order of the checks. The kind of a row has to suit the type of its preference:
// a Check row for a text key would make m_ints[key] create a new zero entry, and FindField, which
// searches m_ints first, would then return that instead of the text.
void ExchangePreferenceControls(CDataExchange* pDX, CPreferenceFieldMaps& fields,
                                const std::vector<PrefControlInfo>& controls)
{
    CWnd* window = pDX->m_pDlgWnd;
    for (const PrefControlInfo& c : controls) {
        // Looked up before the switch because several cases read limits or defaults through info.
        // A skipped row leaves its field as it was, so the value passes through the page
        // unchanged.
        const PreferenceInfo* info = FindPreference(c.key);
        if (!info || !window->GetDlgItem(c.id))
            continue;
        switch (c.kind) {
        case K::Check: DDX_Check(pDX, c.id, fields.m_ints[c.key]); break;
        case K::CheckInverted: DDX_InverseCheck(pDX, c.id, fields.m_ints[c.key]); break;
        case K::Number:
            DDX_Text(pDX, c.id, fields.m_ints[c.key]);
            // The range check directly follows the exchange of the same edit, because a DDV
            // routine reports its failure against the control exchanged last. A number with
            // another kind of limit is not range-checked here.
            if (info->limit == PrefLimit::Range || info->limit == PrefLimit::RangeIfShown)
                DDV_MinMaxInt(pDX, fields.m_ints[c.key], info->lo, info->hi);
            break;
        case K::Text:
            // For this kind of limit lo and hi are the shortest and longest length in characters,
            // not a range of values.
            if (info->limit == PrefLimit::Length)
                DDX_TrimmedText(pDX, c.id, fields.m_texts[c.key], info->lo, info->hi);
            else
                DDX_Text(pDX, c.id, fields.m_texts[c.key]);
            break;
        case K::TrimmedText: DDX_TrimmedText(pDX, c.id, fields.m_texts[c.key], 0, 0x7fff); break;
        case K::Colour:
            // The last argument is what separates the two colour kinds: the hex text of
            // COLOUR_DEFAULT here, null for ColourOnly.
            ExchangeColourChooser(pDX, c.id, fields.m_colours[c.key], c.text, FormatColourHex(COLOUR_DEFAULT));
            break;
        case K::ColourOnly: ExchangeColourChooser(pDX, c.id, fields.m_colours[c.key], c.text, nullptr); break;
        case K::Choice:
            AttachItemCombo(pDX, c.id);
            // The comma list needs one text for each value from lo to hi. The four texts of
            // "MeasurementUnits", for example, fit a preference whose hi is lo + 3.
            ExchangeComboChoice(pDX, c.id, fields.m_ints[c.key], info->lo, info->hi, c.text);
            break;
        case K::DateFormat:
            AttachItemCombo(pDX, c.id);
            ExchangeDateFormat(pDX, c.id, c.key, fields.m_texts[c.key]);
            break;
        case K::CurrencyPattern:
            AttachItemCombo(pDX, c.id);
            // Only the first eight characters of the key are compared:
            // "PositiveListCurrencyFormat" gets the positive patterns, and a key that does not
            // begin with "Positive" gets the negative ones.
            DDX_CurrencyPatternCombo(pDX, c.id, fields.m_texts[c.key],
                                     std::strncmp(c.key, "Positive", 8) == 0 ? PositiveCurrencyPatterns()
                                                                             : NegativeCurrencyPatterns());
            break;
        case K::Folder:
            AttachFolderChooser(pDX, c.id, c.text);
            ExchangePath(pDX, c.id, fields.m_texts[c.key], PATH_FOLDER, "Default Picture Folder", false);
            break;
        case K::UtilityFile: {
            // The chooser starts in the utility's own folder and proposes its usual place.
            const CString folder = GetPdfUtilityFolder();
            const CString usual = GetPreferenceDefaultText(*info);
            FileChooserInfo chooser;
            chooser.title = "Rastorel Path";
            chooser.defaultFile = usual;
            chooser.initialFolder = folder;
            chooser.fileType = FILETYPE_PROGRAM;
            chooser.flags = kOpenExistingFile;
            AttachFileChooser(pDX, c.id, chooser);
            // Only a name that exists and is no file is refused: the utility may be installed
            // after the setting is made, and the checks run whenever the page is left.
            ExchangePath(pDX, c.id, fields.m_texts[c.key],
                         pDX->m_bSaveAndValidate ? static_cast<DWORD>(PATH_PLAIN_FILE) : 0u, "Rastorel location",
                         false);
            break;
        }
        }
    }
}

// Needs the controls to exist, so both callers run it after their base OnInitDialog. It uses the
// same lo and hi as the check in ExchangePreferenceControls, so the arrows and a typed number obey
// the same limits.
void SetPreferenceSpinRanges(CWnd* window, const std::vector<PrefControlInfo>& controls)
{
    for (const PrefControlInfo& c : controls) {
        if (c.kind != K::Number)
            continue;
        const PreferenceInfo* info = FindPreference(c.key);
        CWnd* edit = window->GetDlgItem(c.id);
        if (!info || !edit || (info->limit != PrefLimit::Range && info->limit != PrefLimit::RangeIfShown))
            continue;
        // The template places each spin right after its edit, which it takes as its buddy.
        CWnd* spin = edit->GetWindow(GW_HWNDNEXT);
        // The following window may be something other than a spin, so it is accepted only when it
        // names this edit as its buddy. Otherwise the edit simply gets no spin range; its typed
        // value is still checked on saving.
        if (!spin || reinterpret_cast<HWND>(spin->SendMessage(UDM_GETBUDDY)) != edit->GetSafeHwnd())
            continue;
        // The 32-bit message takes the low limit in wParam and the high one in lParam. The older
        // UDM_SETRANGE holds only 16-bit limits, so a range going above 32767 would not fit it.
        spin->SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(info->lo), static_cast<LPARAM>(info->hi));
    }
}

// Adds a field for each row of the group, whether or not the control list mentions it. That is
// what lets the logo page exchange its path and text by itself, and lets the Misc page carry the
// values that only the "Rarely Changed Options" dialog shows.
CPrefSettingsPage::CPrefSettingsPage(UINT templateId, PrefPage group, std::vector<PrefControlInfo> controls)
    : CSettingsPage(templateId, ExchangePreferences), m_group(group), m_controls(std::move(controls))
{
    int count = 0;
    const PreferenceInfo* table = GetPreferenceTable(&count);
    for (int i = 0; i < count; ++i)
        if (table[i].page == group)
            AddField(table[i]);
}

BOOL CPrefSettingsPage::OnInitDialog()
{
    const BOOL result = CSettingsPage::OnInitDialog();
    SetPreferenceSpinRanges(this, m_controls);
    return result;
}

// Passes the page itself as the field maps, so the values land directly in m_ints, m_colours and
// m_texts, and an override can read them as soon as this call returns.
void CPrefSettingsPage::DoDataExchange(CDataExchange* pDX)
{
    CSettingsPage::DoDataExchange(pDX);
    ExchangePreferenceControls(pDX, *this, m_controls);
}

// Only the two check boxes are in the list. The path and the text are exchanged by the override of
// DoDataExchange, since the checks on the path depend on a box that has to be read first. A click
// on either box applies the enabling rules again.
CPrefSettingsDefaultLogoPage::CPrefSettingsDefaultLogoPage()
    : CPrefSettingsPage(IDD_PREF_DEFAULT_LOGO, PrefPage::DefaultLogo,
                        {{IDC_PREF_LOGO_IS_TEXT, "DefaultLogoIsText", K::Check, nullptr},
                         {IDC_PREF_LOGO_IS_PATH, "DefaultLogoIsPath", K::Check, nullptr}})
{
    MapCommand(IDC_PREF_LOGO_IS_TEXT, [this] { ApplyEnablingRules(); });
    MapCommand(IDC_PREF_LOGO_IS_PATH, [this] { ApplyEnablingRules(); });
}

BOOL CPrefSettingsDefaultLogoPage::OnInitDialog()
{
    // Filling the controls can send EN_CHANGE for the path edit before the preview is attached.
    // While this flag is set, OnCommand skips the preview and ApplyEnablingRules returns at once.
    m_bInitialising = TRUE;
    const BOOL result = CPrefSettingsPage::OnInitDialog();
    AttachPicturePreview(this, IDC_PREF_LOGO_PATH, IDC_PREF_LOGO_PREVIEW, "logoimage");
    // Cleared before the next two calls: the enabling rules would do nothing with the flag still
    // set, and the updates skipped during the filling have to be made up for once.
    m_bInitialising = FALSE;
    ApplyEnablingRules();
    UpdatePicturePreview(this, IDC_PREF_LOGO_PATH, TRUE);
    return result;
}

BOOL CPrefSettingsDefaultLogoPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The preview follows the name as it is typed or browsed for.
    if (LOWORD(wParam) == IDC_PREF_LOGO_PATH && HIWORD(wParam) == EN_CHANGE && !m_bInitialising)
        UpdatePicturePreview(this, IDC_PREF_LOGO_PATH, FALSE);
    // The command goes on to the base in every case, so the preview update is an addition to the
    // normal handling and does not replace it.
    return CPrefSettingsPage::OnCommand(wParam, lParam);
}

void CPrefSettingsDefaultLogoPage::DoDataExchange(CDataExchange* pDX)
{
    CPrefSettingsPage::DoDataExchange(pDX);
    AttachWordListEdit(pDX, IDC_PREF_LOGO_TEXT);
    FileChooserInfo chooser;
    chooser.hint = "This is the picture that will be used as the default logo in documents such as pedigrees.";
    chooser.title = "Default Logo Picture";
    // This is the preference in force, not the field of the Misc page. A folder newly entered on
    // that page does not yet count here while the sheet is open.
    chooser.initialFolder = DefaultPictureFolder;
    chooser.fileType = FILETYPE_PICTURE_GROUP;
    chooser.flags = kOpenExistingFile;
    AttachFileChooser(pDX, IDC_PREF_LOGO_PATH, chooser);
    // The picture must exist only when it is to be used; the check box came in just above.
    const DWORD flags = pDX->m_bSaveAndValidate && m_ints["DefaultLogoIsPath"] ? PATH_MUST_EXIST | PATH_PLAIN_FILE : 0;
    // The flags are 0 while the controls are filled, and also on a save with the picture box
    // unchecked, so a name that no longer exists does not keep the user on the page unless the
    // picture is wanted.
    ExchangePath(pDX, IDC_PREF_LOGO_PATH, m_texts["DefaultLogoPath"], flags, nullptr, true);
    DDX_TrimmedText(pDX, IDC_PREF_LOGO_TEXT, m_texts["DefaultLogoText"], 0, 0x7fff);
}

// Reads the check boxes themselves, not the fields, because after a click the fields still hold
// the values of the last exchange. The two boxes are read independently: with both checked, the
// picture controls and the text edit are both enabled.
void CPrefSettingsDefaultLogoPage::ApplyEnablingRules()
{
    // Without a window there are no controls to read or enable.
    if (m_bInitialising || !GetSafeHwnd())
        return;
    const BOOL picture = IsDlgButtonChecked(IDC_PREF_LOGO_IS_PATH) != 0;
    EnableChooserField(this, IDC_PREF_LOGO_PATH, picture);
    ShowPicturePreview(this, IDC_PREF_LOGO_PATH, picture);
    if (CWnd* text = GetDlgItem(IDC_PREF_LOGO_TEXT))
        text->EnableWindow(IsDlgButtonChecked(IDC_PREF_LOGO_IS_TEXT) != 0);
}

// The list is all this page adds to its base. A further date preference of the group needs a row
// here and a control in the template; without the row its field would still exist but could not be
// edited.
CPrefSettingsDatePage::CPrefSettingsDatePage()
    : CPrefSettingsPage(IDD_PREF_DATE, PrefPage::Date,
                        {{39963, "DataEntryDateFormat", K::DateFormat, nullptr},
                         {39966, "OutputDateFormat", K::DateFormat, nullptr},
                         {39964, "ExportDateFormat", K::DateFormat, nullptr},
                         {39965, "ImportTextDateFormat", K::DateFormat, nullptr}})
{
}

// The beginning of a pattern key matters, since the exchange picks the positive or negative
// patterns by it. The digits count is the only Number row, and so the only one considered for a
// spin range.
CPrefSettingsCurrencyPage::CPrefSettingsCurrencyPage()
    : CPrefSettingsPage(IDD_PREF_CURRENCY, PrefPage::Currency,
                        {{39950, "PositiveDataEntryCurrencyFormat", K::CurrencyPattern, nullptr},
                         {39949, "NegativeDataEntryCurrencyFormat", K::CurrencyPattern, nullptr},
                         {39959, "PositiveListCurrencyFormat", K::CurrencyPattern, nullptr},
                         {39958, "NegativeListCurrencyFormat", K::CurrencyPattern, nullptr},
                         {39961, "PositiveOutputCurrencyFormat", K::CurrencyPattern, nullptr},
                         {39960, "NegativeOutputCurrencyFormat", K::CurrencyPattern, nullptr},
                         {39952, "PositiveExportCurrencyFormat", K::CurrencyPattern, nullptr},
                         {39951, "NegativeExportCurrencyFormat", K::CurrencyPattern, nullptr},
                         {39957, "PositiveImportTextCurrencyFormat", K::CurrencyPattern, nullptr},
                         {39956, "NegativeImportTextCurrencyFormat", K::CurrencyPattern, nullptr},
                         {39962, "CurrencySymbol", K::Text, nullptr},
                         {39955, "CurrencyGroupSymbol", K::Text, nullptr},
                         {39953, "CurrencyFractionalSymbol", K::Text, nullptr},
                         {39954, "CurrencyGroupDigitsCount", K::Number, nullptr}})
{
}

// "TaggedEntColour" is the only colour of this page that does not offer "no colour". The alternate
// background's box and edit are given by named ids because OnAlternatingBackground ties them
// together.
CPrefSettingsUserInterfacePage::CPrefSettingsUserInterfacePage()
    : CPrefSettingsPage(IDD_PREF_USER_INTERFACE, PrefPage::UserInterface,
                        {{39971, "DefaultPrintTextColour", K::Colour, kPrintTextColourHint},
                         {39988, "TaggedEntColour", K::ColourOnly,
                          "This is the ~colour~ with which tagged records are displayed in the record list. By "
                          "default this is cyan."},
                         {39981, "NotDoneApptEntColour", K::Colour, kPrintTextColourHint},
                         {40435, "EntColour", K::Colour,
                          "This is the normal text ~colour~ of the record list. Normally this would be black."},
                         {40436, "EntBg", K::Colour, "This is the normal background ~colour~ for the record list."},
                         {IDC_PREF_ALTERNATE_BG_EDIT, "EntBgAlternate", K::Colour,
                          "This is the alternate background ~colour~ for the record list."},
                         {40438, "EntBgSelected", K::Colour,
                          "This is the background ~colour~ for selected records in the record list."},
                         {39973, "EnableAutoCompletion", K::Check, nullptr},
                         {39990, "Use24HourClock", K::Check, nullptr},
                         {39989, "ToolTipsEnabled", K::Check, nullptr},
                         {39944, "AmericanEnglish", K::Check, nullptr},
                         {39979, "MeasurementUnits", K::Choice, "Inches,Millimeters,Centimeters,Points"},
                         {39974, "ListFontPtSize", K::Number, nullptr},
                         {IDC_PREF_ALTERNATE_BG, "AlternatingIndexBackgroundColours", K::Check, nullptr},
                         {41728, "UseOverlappingAncestorEntry", K::Check, nullptr}})
{
    MapCommand(IDC_PREF_ALTERNATE_BG, [this] { OnAlternatingBackground(); });
}

void CPrefSettingsUserInterfacePage::DoDataExchange(CDataExchange* pDX)
{
    CPrefSettingsPage::DoDataExchange(pDX);
    // After the base call the field holds the size from the edit, while ListFontPtSize is still
    // the size in force, so a difference means the user has changed it. The notice only informs;
    // it does not refuse the save.
    if (pDX->m_bSaveAndValidate && m_ints["ListFontPtSize"] != ListFontPtSize)
        TellRestartNeeded("You will need to restart ~AppName~ in order for the new list font size to take effect.");
}

// Takes the state from the box itself, as the field "AlternatingIndexBackgroundColours" follows a
// click only at the next saving exchange.
void CPrefSettingsUserInterfacePage::OnAlternatingBackground()
{
    EnableChooserField(this, IDC_PREF_ALTERNATE_BG_EDIT, IsDlgButtonChecked(IDC_PREF_ALTERNATE_BG) != 0);
}

// The three "UseSimplified" rows are inverted: a stored 1 shows as an unchecked box, and checking
// the box stores 0. The keys of the "Rarely Changed Options" dialog have fields in this page but
// no rows here.
CPrefSettingsMiscPage::CPrefSettingsMiscPage()
    : CPrefSettingsPage(IDD_PREF_MISC, PrefPage::Misc,
                        {{40247, "DefaultPictureFolder", K::Folder,
                          "This is the folder (directory) in which ~AppName~ will search for pictures when a full "
                          "filename is not given."},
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
    MapCommand(IDC_PREF_RARELY_CHANGED, [this] { OnRarelyChangedOptions(); });
}

// The page's controls need no saving exchange beforehand, since none of the dialog's keys has a
// control on the page. Cancel leaves the fields alone, and even after OK the values are still only
// fields of the page, so cancelling the sheet drops them too.
void CPrefSettingsMiscPage::OnRarelyChangedOptions()
{
    CPrefSettingsRarelyChangedDlg dlg(GetSheet());
    dlg.CopyFrom(*this);
    if (dlg.DoModal() == IDOK)
        dlg.CopyTo(*this);
}

// Adjoining literals join into one comma list of four texts. The line break falls inside the
// second text, "Strict with Maximum Common Ancestor Inbreeding", not between two choices. A comma
// cannot be used within a text.
CPrefSettingsInbreedingPage::CPrefSettingsInbreedingPage()
    : CPrefSettingsPage(IDD_PREF_INBREEDING, PrefPage::Inbreeding,
                        {{41551, "InbreedingGens", K::Number, nullptr},
                         {41770, "InbreedingPrecision", K::Number, nullptr},
                         {41771, "InbreedingOptimization", K::Choice,
                          "Strict with Minimal Common Ancestor Inbreeding,Strict with Maximum Common Ancestor "
                          "Inbreeding,Relaxed with Maximal COI,Relaxed with Maximal Speed"},
                         {41772, "InbreedingWorkingBufferSizeInMegs", K::Number, nullptr}})
{
}

BOOL CPrefSettingsInbreedingPage::OnInitDialog()
{
    // Remembers the number of generations the sheet opened with, before any saving exchange can
    // change the field. DoDataExchange compares the new number with it.
    m_nGensAtInit = m_ints["InbreedingGens"];
    return CPrefSettingsPage::OnInitDialog();
}

void CPrefSettingsInbreedingPage::DoDataExchange(CDataExchange* pDX)
{
    CPrefSettingsPage::DoDataExchange(pDX);
    if (!pDX->m_bSaveAndValidate)
        return;
    const int gens = m_ints["InbreedingGens"];
    // Asks only when the number is both raised and at least 16. Opened with 10, a change to 15
    // passes and 16 asks; opened with 20, keeping 20 or going down to 18 passes, and 21 asks.
    if (gens > m_nGensAtInit && gens >= 16) {
        // Makes the generations edit the current control, so that Fail, reached on any answer but
        // Yes, sends the user back to it. The id is the one of the "InbreedingGens" row in the
        // constructor and has to change with it.
        pDX->PrepareEditCtrl(41551);
        if (!AskYesNoDefaultNo(nullptr, 0,
                               "You have set a high value for the #generations for inbreeding calculations. "
                               "Please be aware that setting a high value can CONSIDERABLY slow down the "
                               "program.\n\nDo you wish to continue?"))
            pDX->Fail();
    }
}

// The include and font paths may each list several folders separated by semicolons, so they are
// exchanged as trimmed text without a path check. Only the utility's own location is treated as a
// file name.
CPrefSettingsPdfPage::CPrefSettingsPdfPage()
    : CPrefSettingsPage(IDD_PREF_PDF, PrefPage::Pdf,
                        {{39982, "WinRastorelPath", K::UtilityFile, nullptr},
                         {39984, "PdfIncludePath", K::TrimmedText, nullptr},
                         {39983, "PdfFontPath", K::TrimmedText, nullptr},
                         {40439, "PdfCaching", K::Check, nullptr}})
{
    MapCommand(IDC_PREF_PDF_FURTHER_INFORMATION, [this] { OnFurtherInformation(); });
}

// A literal with its ~terms~ still in place, which the caller expands into a string of its own.
// Lines end in a plain \n here, while GetPdfUtilityHelpText uses \r\n.
const char* GetPdfPageExplanation()
{
    return "~AppName~ can show a page of a PDF document as a picture, for example a scanned pedigree or "
           "registration certificate kept with a ~animal~ record. It does so with an external PDF page "
           "utility, a separate program that turns one page of a PDF file into a picture; ~AppName~ runs it "
           "by itself whenever such a page has to be shown.\n\n"
           "Rastorel location: the full name of the utility's program file. Change it only if the utility "
           "is installed somewhere else.\n"
           "Include path: the folders, separated by semicolons, in which the utility looks for its own "
           "support files.\n"
           "Font path: further folders in which the utility looks for the fonts that PDF documents use. "
           "Leave it empty to use only the fonts it already knows.\n"
           "Enable PDF caching: keeps the pictures of the pages already shown, so that showing them again is "
           "much quicker. Turn it off only when disk space is short.";
}

// Goes through the same term expansion as the help text, so a ~term~ could be used here as well.
const char* GetPdfUtilityHelpCaption()
{
    return "PDF Page Utility - Help";
}

// The setting names quoted here also appear in GetPdfPageExplanation, and 'Rastorel location' is
// the label given to ExchangePath as well, so a renamed setting has to be changed in each place.
// The sentence that an existing name must be a file describes the check made there.
const char* GetPdfUtilityHelpText()
{
    return "WHAT THE UTILITY DOES\r\n"
           "A PDF document is not a picture: to show one of its pages, ~AppName~ hands the page to a separate "
           "program, the PDF page utility, which draws the page and writes it as a picture. ~AppName~ then "
           "shows and prints that picture as it does any other, wherever pictures are shown. You never run "
           "the utility yourself: ~AppName~ runs it whenever a "
           "page of a PDF file has to be shown, with the page number and the size it needs.\r\n\r\n"
           "WHICH UTILITY IS USED\r\n"
           "The utility is 'pdftoppm', which comes with the package poppler-utils of your system. When a "
           "PDF page shows a message saying that the utility cannot be found, install that package with the "
           "system's software manager; nothing needs to be set here afterwards. When 'Rastorel location' "
           "names a program that can be run, that program is used instead; when it does not, ~AppName~ looks "
           "for 'pdftoppm' in the folders of the program path.\r\n\r\n"
           "THE SETTINGS OF THIS PAGE\r\n"
           "Rastorel location: the full name of the utility's program file. Change it only when the utility "
           "is installed in a folder of its own that is not on the program path. A name that exists must "
           "be a file.\r\n"
           "Include path: the folders in which a utility that needs them finds its own support files, "
           "separated by semicolons.\r\n"
           "Font path: further folders, separated by semicolons, for the fonts of PDF documents that do not "
           "carry their fonts with them. Leave it empty to use the fonts of the system. 'pdftoppm' finds its "
           "support files and the system's fonts by itself and needs neither path.\r\n"
           "Enable PDF caching: keeps the picture of each page that has been shown, in a folder of your own "
           "under the user's cache folder, so that showing the page again is quick. A kept picture is made "
           "again when the PDF file changes. Turn the caching off only when disk space is short: every "
           "page is then drawn again each time it is shown.\r\n\r\n"
           "WHEN A PAGE DOES NOT SHOW\r\n"
           "A page number beyond the end of the document, a damaged or password-protected PDF file, or a "
           "file that is not a PDF document gives a message instead of the picture.";
}

void CPrefSettingsPdfPage::OnFurtherInformation()
{
    CString caption, text;
    vl::services::ExpandTerms(GetPdfUtilityHelpCaption(), caption);
    vl::services::ExpandTerms(GetPdfUtilityHelpText(), text);
    // The sheet is the parent when the page has one, otherwise the page itself. The cast gives
    // both branches of the conditional a common type, as a sheet pointer and a page pointer do not
    // convert to each other.
    ShowTextDisplay(GetSheet() ? static_cast<CWnd*>(GetSheet()) : this, caption, text);
}

BOOL CPrefSettingsPdfPage::OnInitDialog()
{
    const BOOL result = CPrefSettingsPage::OnInitDialog();
    CString text;
    vl::services::ExpandTerms(GetPdfPageExplanation(), text);
    // Set after the base call, when the control exists. The explanation belongs to no preference,
    // so it takes no part in the exchange and is not read back.
    SetDlgItemText(IDC_PREF_PDF_EXPLANATION, text);
    return result;
}

namespace {
// The Misc preferences of the dialog: the twelve numbers from "UseAlternatePictureRendering"
// to "DisplayAssumedGenotypes", then "DefaultMissingAs".
const std::vector<PrefControlInfo> kRarelyChangedControls = {
    {39972, "UseAlternatePictureRendering", K::Check, nullptr},
    {39946, "BackupCount", K::Number, nullptr},
    {39975, "LoadLastFile", K::Check, nullptr},
    {39945, "AutoSaveMinutes", K::Number, nullptr},
    {39948, "CoalesceMultipleSpaces", K::Check, nullptr},
    {39947, "MaxCacheSize", K::Number, nullptr},
    {39977, "MaintainHistoryField", K::Check, nullptr},
    {41553, "MinGenGap", K::Number, nullptr},
    {41552, "MaxGenGap", K::Number, nullptr},
    {41554, "TaxIsVAT", K::Check, nullptr},
    {41720, "UseAnimalNameGUIDMode", K::Check, nullptr},
    {41733, "DisplayAssumedGenotypes", K::Check, nullptr},
    {41549, "DefaultMissingAs", K::Text, nullptr},
};
} // namespace

// Takes fields only for the keys of its control list, not for the whole group as a page does. A
// key the preference table does not know gets no field, and the exchange and both copies then pass
// over it.
CPrefSettingsRarelyChangedDlg::CPrefSettingsRarelyChangedDlg(CWnd* parent)
    : CMyDialog(IDD_PREF_RARELY_CHANGED, parent)
{
    for (const PrefControlInfo& c : kRarelyChangedControls)
        if (const PreferenceInfo* info = FindPreference(c.key))
            AddField(*info);
}

const std::vector<PrefControlInfo>& CPrefSettingsRarelyChangedDlg::Controls() { return kRarelyChangedControls; }

// The dialog does not derive from CPrefSettingsPage, so it sets the ranges of its spins itself,
// again once the controls exist.
BOOL CPrefSettingsRarelyChangedDlg::OnInitDialog()
{
    const BOOL result = CMyDialog::OnInitDialog();
    SetPreferenceSpinRanges(this, kRarelyChangedControls);
    return result;
}

void CPrefSettingsRarelyChangedDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    ExchangePreferenceControls(pDX, *this, kRarelyChangedControls);
    // Compared with the value in force, not with the one copied from the page. That value does not
    // change with this dialog's OK, so the notice comes again if the dialog is reopened and
    // confirmed with the changed text before the sheet is closed.
    if (pDX->m_bSaveAndValidate && m_texts["DefaultMissingAs"] != DefaultMissingAs)
        TellRestartNeeded("You will need to restart ~AppName~ in order for the change to the default 'Missing "
                          "Ancestor' field to take effect.");
}

// Has to run before DoModal: the dialog's fields start as zero or empty, and its controls are
// filled from them.
void CPrefSettingsRarelyChangedDlg::CopyFrom(CPreferenceFieldMaps& page)
{
    for (const PrefControlInfo& c : kRarelyChangedControls) {
        void* from = page.FindField(c.key);
        void* to = FindField(c.key);
        if (!from || !to)
            continue;
        // The lookup cannot give null here, because the constructor made a field only for keys it
        // found. Anything but Text is copied as an int, so the control list may hold only Text
        // keys and keys kept in m_ints; a Format key is kept as a CString and would be cast to the
        // wrong type.
        if (FindPreference(c.key)->type == PrefType::Text)
            *static_cast<CString*>(to) = *static_cast<CString*>(from);
        else
            *static_cast<int*>(to) = *static_cast<int*>(from);
    }
}

// The mirror of CopyFrom, called only after OK, when the saving exchange has put the values of the
// controls into the dialog's fields.
void CPrefSettingsRarelyChangedDlg::CopyTo(CPreferenceFieldMaps& page)
{
    for (const PrefControlInfo& c : kRarelyChangedControls) {
        void* from = FindField(c.key);
        void* to = page.FindField(c.key);
        if (!from || !to)
            continue;
        // The same choice of type as in CopyFrom; the two have to be changed together.
        if (FindPreference(c.key)->type == PrefType::Text)
            *static_cast<CString*>(to) = *static_cast<CString*>(from);
        else
            *static_cast<int*>(to) = *static_cast<int*>(from);
    }
}

// The pages are members, already constructed when this body runs, and the sheet is given only
// their addresses. The order of the calls is the order of the tabs and has to stay the order in
// which the header declares the members, as the order of destruction relies on it.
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

// The members go in the reverse order of their declaration, so the pages are destroyed in
// the reverse order of their tabs.
CPrefSettingsSheet::~CPrefSettingsSheet() = default;
