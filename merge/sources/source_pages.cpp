/*
 * Moves settings between dialog controls and the data source object a page was given, in both
 * directions through DoDataExchange. Pages with settings of their own keep a plain pointer to the
 * source and write straight into it, so the source must outlive the page. Each DoDataExchange
 * override runs the base exchange first and then its own controls, and the shared helpers pass
 * over a control that the template lacks. m_bStrict decides whether a save may refuse bad input or
 * takes what it can use. Two pages have controls that depend on one another: they watch clicks in
 * OnCommand and set the enabled states again in UpdateControls.
 */
#include "merge/sources/source_pages.h"

#include "controls/date_button.h"
#include "controls/value_list_dlg.h"
#include "core/desktop/ddx_helpers.h"
#include "core/desktop/shared_drawing.h"
#include "merge/sources/ask_sources.h"
#include "merge/sources/custom_sources.h"
#include "merge/sources/field_sources.h"
#include "platform/controls/updown.h"
#include "platform/dialogs/ddx.h"
#include "core/process/services.h"
#include "values/dates/date_format.h"
#include "values/ddx_values.h"
#include "values/numbers/currency_pattern.h"

#include <algorithm>

// Each line pairs with a DECLARE_DYNAMIC in the class. The second argument has to name the direct
// base, because IsKindOf follows that chain at run time.
IMPLEMENT_DYNAMIC(CBoolFromAskPage, CMergeDataSourcePage)
IMPLEMENT_DYNAMIC(CTextFromAskCurrencyPage, CMergeDataSourcePage)
IMPLEMENT_DYNAMIC(CTextFromAskDatePage, CMergeDataSourcePage)
IMPLEMENT_DYNAMIC(CTextFromAskIntPage, CMergeDataSourcePage)
IMPLEMENT_DYNAMIC(CTextFromAskTextPage, CMergeDataSourcePage)
IMPLEMENT_DYNAMIC(CTextMultiFromAskPage, CMergeDataSourcePage)
IMPLEMENT_DYNAMIC(CBoolFromCustomPage, CMergeDataSourcePage)
IMPLEMENT_DYNAMIC(CTextFromCustomPage, CMergeDataSourcePage)
IMPLEMENT_DYNAMIC(CTextMultiFromCustomPage, CMergeDataSourcePage)
IMPLEMENT_DYNAMIC(CBoolFromBoolFieldPage, CMergeDataSourcePage)
IMPLEMENT_DYNAMIC(CBoolFromTextFieldPage, CMergeDataSourcePage)
IMPLEMENT_DYNAMIC(CTextFromBoolFieldPage, CMergeDataSourcePage)
IMPLEMENT_DYNAMIC(CTextFromCurrencyFieldPage, CMergeDataSourcePage)
IMPLEMENT_DYNAMIC(CTextFromDateFieldPage, CMergeDataSourcePage)
IMPLEMENT_DYNAMIC(CTextFromIntFieldPage, CMergeDataSourcePage)
IMPLEMENT_DYNAMIC(CTextFromTextFieldPage, CMergeDataSourcePage)
IMPLEMENT_DYNAMIC(CTextFromTextMultiFieldPage, CMergeDataSourcePage)
IMPLEMENT_DYNAMIC(CTextMultiFromTextMultiFieldPage, CMergeDataSourcePage)

namespace {

// Control ids of the pages' own controls.
enum : int {
    // Yes/no question
    IDC_BOOL_DEFAULT_FALSE = 39527,
    IDC_BOOL_DEFAULT_NOT_GIVEN = 39529,
    IDC_BOOL_DEFAULT_TRUE = 39530,
    IDC_BOOL_RADIO = 39531,
    IDC_BOOL_LEFT_TEXT = 39532,
    IDC_BOOL_RADIO_ROW = 39533,
    IDC_BOOL_FALSE_TEXT = 39534,
    IDC_BOOL_FALSE_LABEL = 39535,
    IDC_BOOL_NOT_GIVEN_TEXT = 39536,
    IDC_BOOL_NOT_GIVEN_LABEL = 39537,
    IDC_BOOL_TRUE_TEXT = 39538,
    IDC_BOOL_TRUE_LABEL = 39539,
    // Custom flag
    IDC_CUSTOM_BOOL_TEXT = 39540,
    IDC_CUSTOM_BOOL_FALSE = 39542,
    IDC_CUSTOM_BOOL_TRUE = 39544,
    // Text field as a flag
    IDC_TEXT_FIELD_FALSE = 39546,
    IDC_TEXT_FIELD_TRUE = 39548,
    // Amount question
    IDC_CURRENCY_DEFAULT = 39620,
    IDC_CURRENCY_NEGATIVE = 39624,
    IDC_CURRENCY_ALLOW_NEGATIVE = 39625,
    IDC_CURRENCY_POSITIVE = 39627,
    IDC_CURRENCY_ALLOW_POSITIVE = 39628,
    IDC_CURRENCY_SHOW_ZERO = 39630,
    // Date question
    IDC_DATE_DEFAULT = 39631,
    IDC_DATE_FORMAT = 39634,
    // Number question
    IDC_INT_DEFAULT = 39636,
    IDC_INT_DEFAULT_SPIN = 39638,
    IDC_INT_MAXIMUM = 39639,
    IDC_INT_MAXIMUM_SPIN = 39641,
    IDC_INT_MINIMUM = 39642,
    IDC_INT_DIGITS = 39643,
    IDC_INT_DIGITS_SPIN = 39645,
    IDC_INT_MINIMUM_SPIN = 39647,
    // Text question
    IDC_TEXT_DEFAULT = 39648,
    IDC_TEXT_ENTRIES = 39650,
    IDC_TEXT_FORCE = 39651,
    IDC_TEXT_MAX = 39652,
    IDC_TEXT_MAX_SPIN = 39654,
    IDC_TEXT_MIN = 39655,
    IDC_TEXT_MIN_SPIN = 39657,
    IDC_TEXT_NUMERIC = 39658,
    IDC_TEXT_RADIO_ROW = 39659,
    IDC_TEXT_RADIO = 39660,
    IDC_TEXT_SORT = 39661,
    IDC_TEXT_SELECTOR = 39662,
    IDC_TEXT_WIDTH = 39663,
    IDC_TEXT_WIDTH_SPIN = 39665,
    // Flag field as a text
    IDC_BOOL_FIELD_FALSE = 39666,
    IDC_BOOL_FIELD_NOT_GIVEN = 39668,
    IDC_BOOL_FIELD_TRUE = 39671,
    // Currency field
    IDC_CURRENCY_FIELD_NEGATIVE = 39674,
    IDC_CURRENCY_FIELD_POSITIVE = 39676,
    IDC_CURRENCY_FIELD_SHOW_ZERO = 39678,
    // Custom text
    IDC_CUSTOM_TEXT = 39679,
    // Date field
    IDC_DATE_FIELD_FORMAT = 39681,
    // Count field
    IDC_INT_FIELD_DIGITS = 39683,
    IDC_INT_FIELD_DIGITS_SPIN = 39685,
    // Multiline field as one line
    IDC_MULTI_FIELD_JOIN = 39686,
    // Question of several lines
    IDC_MULTI_DEFAULT = 39688,
    IDC_MULTI_HEIGHT = 39690,
    IDC_MULTI_HEIGHT_SPIN = 39692,
    IDC_MULTI_CHARS = 39693,
    IDC_MULTI_CHARS_SPIN = 39695,
    IDC_MULTI_LINES = 39696,
    IDC_MULTI_LINES_SPIN = 39698,
    IDC_MULTI_WIDTH = 39699,
    IDC_MULTI_WIDTH_SPIN = 39701,
    // Custom text of several lines
    IDC_CUSTOM_MULTI_TEXT = 39702,
};

// With the default minimum of 0 an empty box is accepted. Callers that need a text in strict mode
// pass 1 instead.
void Trimmed(CDataExchange* pDX, CWnd* page, int id, CString& text, int minimum = 0)
{
    // Without the control the exchange is skipped and the text keeps its value, in loading and in
    // saving alike.
    if (page->GetDlgItem(id))
        DDX_TrimmedText(pDX, id, text, minimum, 32767);
}

// Kept apart from Trimmed for the custom texts, which go through the right-trimming exchange
// instead of the trimming one. Swapping the two helpers would change which spaces reach the
// source.
void RightTrimmed(CDataExchange* pDX, CWnd* page, int id, CString& text)
{
    if (page->GetDlgItem(id))
        DDX_RightTrimmedText(pDX, id, text, 0, 32767);
}

// Several calls can share one flags word, each with its own mask, so a page exchanges its options
// one box at a time.
void Flag(CDataExchange* pDX, CWnd* page, int id, DWORD& flags, DWORD mask)
{
    if (page->GetDlgItem(id))
        DDX_FlagCheck(pDX, id, flags, mask);
}

// Ends a save from inside DoDataExchange. Fail throws, so nothing after a call to this function
// runs and the controls exchanged later in the same pass are not read.
void Refuse(CDataExchange* pDX, int id, const char* message)
{
    // The message goes in as an argument of "%s", so a percent sign in it is not taken for a
    // format.
    vl::services::ErrorBox(nullptr, 0, "%s", message);
    // Has to come before Fail, which uses the control noted here to put the focus back on the box
    // at fault.
    pDX->PrepareEditCtrl(id);
    pDX->Fail();
}

} // namespace

// On a lenient save, with limits 1 and 255 and a stored 40, an entry of 300 is kept as 255, an
// entry of 0 as 1, and an empty box leaves 40. The minimum must not exceed the maximum, since
// std::clamp requires that.
void ExchangeSourceNumber(CDataExchange* pDX, CMergeSettingsPage* page, int id, int& value, int minimum, int maximum,
                          BOOL demanded)
{
    if (!page->GetDlgItem(id))
        return;
    if (!pDX->m_bSaveAndValidate) {
        // Loading works on a copy, so showing a number cannot change the setting.
        int shown = value;
        DDX_IntRange(pDX, id, shown, minimum, maximum, 0);
        return;
    }
    int read = value;
    // Mode 2 demands a number, 0 is strict without demanding one, and 1 is the lenient mode. The
    // result goes into a local first, so that the setting changes only after the checks below.
    DDX_IntRange(pDX, id, read, minimum, maximum, page->m_bStrict ? (demanded ? 2 : 0) : 1);
    if (!page->m_bStrict) {
        // Nothing is refused here, so nothing unusable may be kept either.
        if (read == kMergeNoNumber)
            return;
        // The lenient mode lets a number outside the limits through, so it is pulled to the nearer
        // limit here.
        read = std::clamp(read, minimum, maximum);
    }
    value = read;
}

// The cast is unchecked, so the id must belong to an up-down control. The range binds the arrows
// only; a typed number is checked by ExchangeSourceNumber, so the two sets of limits are kept up
// separately.
void SetSpinRange(CWnd* page, int id, int minimum, int maximum)
{
    if (auto* spin = static_cast<CSpinButtonCtrl*>(page->GetDlgItem(id)))
        spin->SetRange32(minimum, maximum);
}

// --- Yes/no question

CBoolFromAskPage::CBoolFromAskPage(CBoolFromAskSource* source)
    : CMergeDataSourcePage(source, IDD_MERGE_BOOL_FROM_ASK), m_pAsk(source)
{
}

// UpdateControls does nothing while m_bInitialising is set, so this call has an effect only once
// the base class has cleared that flag. It therefore comes after the base call.
BOOL CBoolFromAskPage::OnInitDialog()
{
    const BOOL result = CMergeDataSourcePage::OnInitDialog();
    UpdateControls();
    return result;
}

void CBoolFromAskPage::DoDataExchange(CDataExchange* pDX)
{
    CMergeDataSourcePage::DoDataExchange(pDX);
    CBoolFromAskSource& s = *m_pAsk;
    // The position in this array is the stored answer: 0 for False, 1 for True, 2 for Not given.
    // The control ids run in a different order, so the answer cannot be worked out from an id.
    static const int kDefaults[3] = {IDC_BOOL_DEFAULT_FALSE, IDC_BOOL_DEFAULT_TRUE, IDC_BOOL_DEFAULT_NOT_GIVEN};
    if (pDX->m_bSaveAndValidate) {
        // If none of the three buttons is checked, the stored answer stays as it was.
        for (int i = 0; i < 3; ++i)
            if (IsChecked(kDefaults[i]))
                s.m_nDefaultAnswer = i;
    } else if (GetDlgItem(kDefaults[0])) {
        // A stored answer outside 0 to 2, such as 7, is shown as False. The source itself keeps
        // the 7 until a save reads the buttons.
        const int answer = (s.m_nDefaultAnswer >= 0 && s.m_nDefaultAnswer <= 2) ? s.m_nDefaultAnswer : 0;
        for (int i = 0; i < 3; ++i)
            CheckDlgButton(kDefaults[i], i == answer ? BST_CHECKED : BST_UNCHECKED);
    }
    // Exchanged ahead of the texts because the next line reads this bit. In a save it must already
    // hold the new state of the box, not the one from before the dialog.
    Flag(pDX, this, IDC_BOOL_RADIO, s.m_nOptions, CBoolFromAskSource::kRadioButtons);
    // The texts label the radio buttons, so they are demanded only when radio buttons are chosen
    // and the save is strict.
    const int least = (m_bStrict && (s.m_nOptions & CBoolFromAskSource::kRadioButtons)) ? 1 : 0;
    Trimmed(pDX, this, IDC_BOOL_FALSE_TEXT, s.m_strFalseText, least);
    Trimmed(pDX, this, IDC_BOOL_TRUE_TEXT, s.m_strTrueText, least);
    Trimmed(pDX, this, IDC_BOOL_NOT_GIVEN_TEXT, s.m_strNotGivenText, least);
    Flag(pDX, this, IDC_BOOL_LEFT_TEXT, s.m_nOptions, CBoolFromAskSource::kLeftText);
    Flag(pDX, this, IDC_BOOL_RADIO_ROW, s.m_nOptions, CBoolFromAskSource::kRadioRow);
}

// The base class handles the command first, and the enabled states are then worked out from the
// new check marks. Only the two boxes that other controls depend on cause this.
BOOL CBoolFromAskPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const BOOL result = CMergeDataSourcePage::OnCommand(wParam, lParam);
    if (HIWORD(wParam) == BN_CLICKED && (id == IDC_BOOL_RADIO || id == IDC_MERGE_REQUIRED))
        UpdateControls();
    return result;
}

void CBoolFromAskPage::UpdateControls()
{
    // Clicks and calls that arrive during initialising are ignored, as the check marks may not be
    // loaded yet.
    if (m_bInitialising)
        return;
    // Runs first so that the states set below have the last word on controls shared with the base
    // page, such as IDC_MERGE_LABEL_ABOVE.
    CMergeDataSourcePage::UpdateControls();
    const BOOL required = IsChecked(IDC_MERGE_REQUIRED);
    EnableControl(IDC_BOOL_DEFAULT_NOT_GIVEN, !required);
    // A required question cannot default to Not given. Disabling the button would leave it checked
    // and the next save would store 2, so the choice moves to False. Clearing the required box
    // later does not bring the old choice back.
    if (required && IsChecked(IDC_BOOL_DEFAULT_NOT_GIVEN)) {
        CheckDlgButton(IDC_BOOL_DEFAULT_NOT_GIVEN, BST_UNCHECKED);
        CheckDlgButton(IDC_BOOL_DEFAULT_FALSE, BST_CHECKED);
    }
    const BOOL radio = IsChecked(IDC_BOOL_RADIO);
    // IDC_MERGE_LABEL_ABOVE is not part of this file's enum. The casts give the list a single
    // element type, which the loop needs to deduce it.
    for (int id : {int(IDC_BOOL_FALSE_LABEL), int(IDC_BOOL_FALSE_TEXT), int(IDC_BOOL_TRUE_LABEL),
                   int(IDC_BOOL_TRUE_TEXT), int(IDC_MERGE_LABEL_ABOVE), int(IDC_BOOL_RADIO_ROW)})
        EnableControl(id, radio);
    // The Not given text needs both conditions: with radio buttons on and the question required,
    // it is disabled while the True and False texts stay enabled.
    EnableControl(IDC_BOOL_NOT_GIVEN_LABEL, radio && !required);
    EnableControl(IDC_BOOL_NOT_GIVEN_TEXT, radio && !required);
}

// --- Amount question

CTextFromAskCurrencyPage::CTextFromAskCurrencyPage(CTextFromAskCurrencySource* source)
    : CMergeDataSourcePage(source, IDD_MERGE_TEXT_FROM_ASK_CURRENCY), m_pAsk(source)
{
}

// The positive and negative patterns come from the same two lists that CTextFromCurrencyFieldPage
// offers, so a change to a list shows on both pages.
void CTextFromAskCurrencyPage::DoDataExchange(CDataExchange* pDX)
{
    CMergeDataSourcePage::DoDataExchange(pDX);
    CTextFromAskCurrencySource& s = *m_pAsk;
    if (GetDlgItem(IDC_CURRENCY_DEFAULT))
        DDX_Currency(pDX, IDC_CURRENCY_DEFAULT, s.m_DefaultAmount, m_bStrict ? 0 : 2);
    if (GetDlgItem(IDC_CURRENCY_POSITIVE))
        DDX_CurrencyPatternCombo(pDX, IDC_CURRENCY_POSITIVE, s.m_strPositiveFormat, PositiveCurrencyPatterns());
    if (GetDlgItem(IDC_CURRENCY_NEGATIVE))
        DDX_CurrencyPatternCombo(pDX, IDC_CURRENCY_NEGATIVE, s.m_strNegativeFormat, NegativeCurrencyPatterns());
    Flag(pDX, this, IDC_CURRENCY_ALLOW_POSITIVE, s.m_nOptions, CTextFromAskCurrencySource::kAllowPositive);
    Flag(pDX, this, IDC_CURRENCY_ALLOW_NEGATIVE, s.m_nOptions, CTextFromAskCurrencySource::kAllowNegative);
    Flag(pDX, this, IDC_CURRENCY_SHOW_ZERO, s.m_nOptions, CTextFromAskCurrencySource::kShowIfZero);
}

// --- Date question

CTextFromAskDatePage::CTextFromAskDatePage(CTextFromAskDateSource* source)
    : CMergeDataSourcePage(source, IDD_MERGE_TEXT_FROM_ASK_DATE), m_pAsk(source)
{
}

// The format box uses the same formats and labels as CTextFromDateFieldPage. The lenient mode for
// the default date keeps the strict bit and adds another.
void CTextFromAskDatePage::DoDataExchange(CDataExchange* pDX)
{
    CMergeDataSourcePage::DoDataExchange(pDX);
    CTextFromAskDateSource& s = *m_pAsk;
    if (GetDlgItem(IDC_DATE_DEFAULT))
        DDX_Date(pDX, IDC_DATE_DEFAULT, s.m_DefaultDate, m_bStrict ? 1 : (1 | 4));
    if (GetDlgItem(IDC_DATE_FORMAT))
        DDX_DateFormatCombo(pDX, IDC_DATE_FORMAT, s.m_strDateFormat, OutputDateFormats(), OutputDateFormatLabels());
}

// --- Number question

CTextFromAskIntPage::CTextFromAskIntPage(CTextFromAskIntSource* source)
    : CMergeDataSourcePage(source, IDD_MERGE_TEXT_FROM_ASK_INT), m_pAsk(source)
{
}

BOOL CTextFromAskIntPage::OnInitDialog()
{
    const BOOL result = CMergeDataSourcePage::OnInitDialog();
    for (int spin : {int(IDC_INT_DEFAULT_SPIN), int(IDC_INT_MINIMUM_SPIN), int(IDC_INT_MAXIMUM_SPIN)})
        SetSpinRange(this, spin, kMergeLowestNumber, kMergeHighestNumber);
    // The same limits, 0 to 10, are given to ExchangeSourceNumber for this box; change both
    // together.
    SetSpinRange(this, IDC_INT_DIGITS_SPIN, 0, 10);
    return result;
}

void CTextFromAskIntPage::DoDataExchange(CDataExchange* pDX)
{
    CMergeDataSourcePage::DoDataExchange(pDX);
    CTextFromAskIntSource& s = *m_pAsk;
    // An empty default is no default: the one box where the no-number value is meant.
    if (GetDlgItem(IDC_INT_DEFAULT))
        DDX_IntRange(pDX, IDC_INT_DEFAULT, s.m_nDefaultNumber, kMergeLowestNumber, kMergeHighestNumber,
                     m_bStrict ? 0 : 1);
    // Minimum and maximum are each checked against the widest range first. Their relation to one
    // another can be tested only after both have been read.
    ExchangeSourceNumber(pDX, this, IDC_INT_MINIMUM, s.m_nMinimum, kMergeLowestNumber, kMergeHighestNumber, TRUE);
    ExchangeSourceNumber(pDX, this, IDC_INT_MAXIMUM, s.m_nMaximum, kMergeLowestNumber, kMergeHighestNumber, TRUE);
    // A minimum of 10 with a maximum of 5 is refused at the maximum box, while equal limits pass.
    // A lenient save skips this test and can store the pair as typed.
    if (pDX->m_bSaveAndValidate && m_bStrict && s.m_nMaximum < s.m_nMinimum)
        Refuse(pDX, IDC_INT_MAXIMUM, "Maximum value must not be less than minimum");
    ExchangeSourceNumber(pDX, this, IDC_INT_DIGITS, s.m_nMinDigits, 0, 10, TRUE);
}

// --- Text question

CTextFromAskTextPage::CTextFromAskTextPage(CTextFromAskTextSource* source)
    : CMergeDataSourcePage(source, IDD_MERGE_TEXT_FROM_ASK_TEXT), m_pAsk(source)
{
}

BOOL CTextFromAskTextPage::OnInitDialog()
{
    const BOOL result = CMergeDataSourcePage::OnInitDialog();
    // The arrows stop at 1, although DoDataExchange also accepts a typed 0 when the list sizes
    // itself.
    SetSpinRange(this, IDC_TEXT_WIDTH_SPIN, 1, 255);
    SetSpinRange(this, IDC_TEXT_MAX_SPIN, 1, 255);
    SetSpinRange(this, IDC_TEXT_MIN_SPIN, 0, 255);
    return result;
}

void CTextFromAskTextPage::DoDataExchange(CDataExchange* pDX)
{
    CMergeDataSourcePage::DoDataExchange(pDX);
    CTextFromAskTextSource& s = *m_pAsk;
    Trimmed(pDX, this, IDC_TEXT_DEFAULT, s.m_strDefaultText);
    // All the option boxes are exchanged before the width, because its lower limit depends on the
    // selector and radio bits as they stand after this save.
    Flag(pDX, this, IDC_TEXT_NUMERIC, s.m_nOptions, CTextFromAskTextSource::kNumeric);
    Flag(pDX, this, IDC_TEXT_SELECTOR, s.m_nOptions, CTextFromAskTextSource::kSelectorList);
    Flag(pDX, this, IDC_TEXT_FORCE, s.m_nOptions, CTextFromAskTextSource::kForceSelection);
    Flag(pDX, this, IDC_TEXT_SORT, s.m_nOptions, CTextFromAskTextSource::kSortList);
    Flag(pDX, this, IDC_TEXT_RADIO, s.m_nOptions, CTextFromAskTextSource::kRadioButtons);
    Flag(pDX, this, IDC_TEXT_RADIO_ROW, s.m_nOptions, CTextFromAskTextSource::kRadioRow);
    // A selector list may size itself to its longest item (width 0); other boxes need one.
    const BOOL listSized = (s.m_nOptions & CTextFromAskTextSource::kSelectorList) &&
                           !(s.m_nOptions & CTextFromAskTextSource::kRadioButtons);
    // With the selector list on and radio buttons off, a width of 0 is kept. With both on, a
    // strict save demands at least 1 and a lenient one turns 0 into 1.
    ExchangeSourceNumber(pDX, this, IDC_TEXT_WIDTH, s.m_nWidth, listSized ? 0 : 1, 255, TRUE);
    ExchangeSourceNumber(pDX, this, IDC_TEXT_MAX, s.m_nMaxChars, 1, 255, TRUE);
    ExchangeSourceNumber(pDX, this, IDC_TEXT_MIN, s.m_nMinChars, 0, 255, TRUE);
    // A question that could never be answered is refused here rather than at output time.
    if (pDX->m_bSaveAndValidate && m_bStrict && s.m_nMinChars > s.m_nMaxChars)
        Refuse(pDX, IDC_TEXT_MIN, "The fewest characters must not be more than the most characters");
}

BOOL CTextFromAskTextPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // The button has no setting of its own to exchange, so the click is dealt with here and is not
    // passed to the base class.
    if (HIWORD(wParam) == BN_CLICKED && id == IDC_TEXT_ENTRIES) {
        OnEntries();
        return TRUE;
    }
    // As on the yes/no page, the base class goes first and the dependent controls are refreshed
    // afterwards.
    const BOOL result = CMergeDataSourcePage::OnCommand(wParam, lParam);
    if (HIWORD(wParam) == BN_CLICKED && (id == IDC_TEXT_SELECTOR || id == IDC_TEXT_RADIO))
        UpdateControls();
    return result;
}

void CTextFromAskTextPage::OnEntries()
{
    // The editor works on a copy of the entries, so cancelling it leaves the source as it was.
    CValueListDlg dialog(IDD_SELECTOR_LIST_ENTRIES, FindTopLevelOwner(this));
    dialog.m_values.Copy(m_pAsk->m_Entries);
    dialog.m_strValueWord = "Entry";
    dialog.m_bAnyCaseDuplicates = FALSE;
    // The list goes straight into the source here and not through DoDataExchange, so it takes
    // effect as soon as the editor is closed with OK, before the page itself is saved.
    if (dialog.DoModal() == IDOK)
        m_pAsk->m_Entries.Copy(dialog.m_values);
}

void CTextFromAskTextPage::UpdateControls()
{
    if (m_bInitialising)
        return;
    CMergeDataSourcePage::UpdateControls();
    const BOOL selector = IsChecked(IDC_TEXT_SELECTOR);
    const BOOL radio = IsChecked(IDC_TEXT_RADIO);
    // With the selector off, all five controls are disabled. With it on, the radio and entries
    // controls are enabled, and the radio box then chooses between two groups: force and sort when
    // it is clear, the row option when it is checked.
    EnableControl(IDC_TEXT_RADIO, selector);
    EnableControl(IDC_TEXT_ENTRIES, selector);
    EnableControl(IDC_TEXT_FORCE, selector && !radio);
    EnableControl(IDC_TEXT_SORT, selector && !radio);
    // The selector is tested as well because the radio box may still be checked from an earlier
    // choice while the selector is off.
    EnableControl(IDC_TEXT_RADIO_ROW, selector && radio);
}

// --- Question of several lines

CTextMultiFromAskPage::CTextMultiFromAskPage(CTextMultiFromAskSource* source)
    : CMergeDataSourcePage(source, IDD_MERGE_TEXT_MULTI_FROM_ASK), m_pAsk(source)
{
}

BOOL CTextMultiFromAskPage::OnInitDialog()
{
    const BOOL result = CMergeDataSourcePage::OnInitDialog();
    SetSpinRange(this, IDC_MULTI_CHARS_SPIN, 0, 255);
    SetSpinRange(this, IDC_MULTI_LINES_SPIN, 0, 255);
    SetSpinRange(this, IDC_MULTI_WIDTH_SPIN, 1, 255);
    SetSpinRange(this, IDC_MULTI_HEIGHT_SPIN, 1, 50);
    return result;
}

void CTextMultiFromAskPage::DoDataExchange(CDataExchange* pDX)
{
    CMergeDataSourcePage::DoDataExchange(pDX);
    CTextMultiFromAskSource& s = *m_pAsk;
    // No minimum is passed, so an empty default text is accepted even in a strict save.
    Trimmed(pDX, this, IDC_MULTI_DEFAULT, s.m_strDefaultText);
    ExchangeSourceNumber(pDX, this, IDC_MULTI_CHARS, s.m_nMaxChars, 1, 255, TRUE);
    ExchangeSourceNumber(pDX, this, IDC_MULTI_LINES, s.m_nMaxLines, 1, 255, TRUE);
    ExchangeSourceNumber(pDX, this, IDC_MULTI_WIDTH, s.m_nWidth, 1, 255, TRUE);
    ExchangeSourceNumber(pDX, this, IDC_MULTI_HEIGHT, s.m_nHeight, 1, 255, TRUE);
}

// --- Custom texts

CBoolFromCustomPage::CBoolFromCustomPage(CBoolFromCustomSource* source)
    : CMergeDataSourcePage(source, IDD_MERGE_BOOL_FROM_CUSTOM), m_pCustom(source)
{
    // Set in the constructor so that it is in place before the window exists and the first
    // exchange runs. Of the pages here, only the three for custom texts set it.
    m_bAnyRecordType = TRUE;
}

void CBoolFromCustomPage::DoDataExchange(CDataExchange* pDX)
{
    CMergeDataSourcePage::DoDataExchange(pDX);
    CBoolFromCustomSource& s = *m_pCustom;
    Trimmed(pDX, this, IDC_CUSTOM_BOOL_FALSE, s.m_strFalseWords);
    Trimmed(pDX, this, IDC_CUSTOM_BOOL_TRUE, s.m_strTrueWords);
    // One filled box is enough: "yes" for True with an empty False box passes. The test needs both
    // boxes read first, and it comes before the custom text, which is therefore not read when the
    // save is refused.
    if (pDX->m_bSaveAndValidate && m_bStrict && s.m_strFalseWords.IsEmpty() && s.m_strTrueWords.IsEmpty())
        Refuse(pDX, IDC_CUSTOM_BOOL_FALSE, "You cannot leave both the 'True' and 'False' fields empty.");
    RightTrimmed(pDX, this, IDC_CUSTOM_BOOL_TEXT, s.m_strCustomText);
}

CTextFromCustomPage::CTextFromCustomPage(CTextFromCustomSource* source)
    : CMergeDataSourcePage(source, IDD_MERGE_TEXT_FROM_CUSTOM), m_pCustom(source)
{
    m_bAnyRecordType = TRUE;
}

void CTextFromCustomPage::DoDataExchange(CDataExchange* pDX)
{
    CMergeDataSourcePage::DoDataExchange(pDX);
    // An empty custom text is accepted, since RightTrimmed sets no least length.
    RightTrimmed(pDX, this, IDC_CUSTOM_TEXT, m_pCustom->m_strCustomText);
}

CTextMultiFromCustomPage::CTextMultiFromCustomPage(CTextMultiFromCustomSource* source)
    : CMergeDataSourcePage(source, IDD_MERGE_TEXT_MULTI_FROM_CUSTOM), m_pCustom(source)
{
    m_bAnyRecordType = TRUE;
}

void CTextMultiFromCustomPage::DoDataExchange(CDataExchange* pDX)
{
    CMergeDataSourcePage::DoDataExchange(pDX);
    RightTrimmed(pDX, this, IDC_CUSTOM_MULTI_TEXT, m_pCustom->m_strCustomText);
}

// --- Field sources

CBoolFromBoolFieldPage::CBoolFromBoolFieldPage(CBoolFromBoolFieldSource* source)
    : CMergeDataSourcePage(source, IDD_MERGE_BOOL_FROM_BOOL_FIELD)
{
}

CBoolFromTextFieldPage::CBoolFromTextFieldPage(CBoolFromTextFieldSource* source)
    : CMergeDataSourcePage(source, IDD_MERGE_BOOL_FROM_TEXT_FIELD), m_pField(source)
{
}

// Unlike the custom flag page, which is content with one list of words, a strict save here demands
// both.
void CBoolFromTextFieldPage::DoDataExchange(CDataExchange* pDX)
{
    CMergeDataSourcePage::DoDataExchange(pDX);
    const int least = m_bStrict ? 1 : 0;
    Trimmed(pDX, this, IDC_TEXT_FIELD_FALSE, m_pField->m_strFalseWords, least);
    Trimmed(pDX, this, IDC_TEXT_FIELD_TRUE, m_pField->m_strTrueWords, least);
}

CTextFromBoolFieldPage::CTextFromBoolFieldPage(CTextFromBoolFieldSource* source)
    : CMergeDataSourcePage(source, IDD_MERGE_TEXT_FROM_BOOL_FIELD), m_pField(source)
{
}

// All three texts may be left empty, in strict mode too, so a flag value can be set to produce no
// text.
void CTextFromBoolFieldPage::DoDataExchange(CDataExchange* pDX)
{
    CMergeDataSourcePage::DoDataExchange(pDX);
    Trimmed(pDX, this, IDC_BOOL_FIELD_FALSE, m_pField->m_strFalseText);
    Trimmed(pDX, this, IDC_BOOL_FIELD_TRUE, m_pField->m_strTrueText);
    Trimmed(pDX, this, IDC_BOOL_FIELD_NOT_GIVEN, m_pField->m_strNotGiven);
}

CTextFromCurrencyFieldPage::CTextFromCurrencyFieldPage(CTextFromCurrencyFieldSource* source)
    : CMergeDataSourcePage(source, IDD_MERGE_TEXT_FROM_CURRENCY_FIELD), m_pField(source)
{
}

void CTextFromCurrencyFieldPage::DoDataExchange(CDataExchange* pDX)
{
    CMergeDataSourcePage::DoDataExchange(pDX);
    CTextFromCurrencyFieldSource& s = *m_pField;
    if (GetDlgItem(IDC_CURRENCY_FIELD_POSITIVE))
        DDX_CurrencyPatternCombo(pDX, IDC_CURRENCY_FIELD_POSITIVE, s.m_strPositiveFormat, PositiveCurrencyPatterns());
    if (GetDlgItem(IDC_CURRENCY_FIELD_NEGATIVE))
        DDX_CurrencyPatternCombo(pDX, IDC_CURRENCY_FIELD_NEGATIVE, s.m_strNegativeFormat, NegativeCurrencyPatterns());
    // This source keeps its flag in m_nCurrencyFlags, not in an m_nOptions word as the amount
    // question does.
    Flag(pDX, this, IDC_CURRENCY_FIELD_SHOW_ZERO, s.m_nCurrencyFlags, CTextFromCurrencyFieldSource::kShowIfZero);
}

CTextFromDateFieldPage::CTextFromDateFieldPage(CTextFromDateFieldSource* source)
    : CMergeDataSourcePage(source, IDD_MERGE_TEXT_FROM_DATE_FIELD), m_pField(source)
{
}

void CTextFromDateFieldPage::DoDataExchange(CDataExchange* pDX)
{
    CMergeDataSourcePage::DoDataExchange(pDX);
    if (GetDlgItem(IDC_DATE_FIELD_FORMAT))
        DDX_DateFormatCombo(pDX, IDC_DATE_FIELD_FORMAT, m_pField->m_strDateFormat, OutputDateFormats(),
                            OutputDateFormatLabels());
}

CTextFromIntFieldPage::CTextFromIntFieldPage(CTextFromIntFieldSource* source)
    : CMergeDataSourcePage(source, IDD_MERGE_TEXT_FROM_INT_FIELD), m_pField(source)
{
}

BOOL CTextFromIntFieldPage::OnInitDialog()
{
    const BOOL result = CMergeDataSourcePage::OnInitDialog();
    // Matches the limits of 0 and 10 in DoDataExchange below.
    SetSpinRange(this, IDC_INT_FIELD_DIGITS_SPIN, 0, 10);
    return result;
}

void CTextFromIntFieldPage::DoDataExchange(CDataExchange* pDX)
{
    CMergeDataSourcePage::DoDataExchange(pDX);
    ExchangeSourceNumber(pDX, this, IDC_INT_FIELD_DIGITS, m_pField->m_nMinDigits, 0, 10, TRUE);
}

// There are no settings beyond those of the base page, so the source is handed on without keeping
// a typed pointer, and the base exchange does all the work.
CTextFromTextFieldPage::CTextFromTextFieldPage(CTextFromTextFieldSource* source)
    : CMergeDataSourcePage(source, IDD_MERGE_TEXT_FROM_TEXT_FIELD)
{
}

CTextFromTextMultiFieldPage::CTextFromTextMultiFieldPage(CTextFromTextMultiFieldSource* source)
    : CMergeDataSourcePage(source, IDD_MERGE_TEXT_FROM_TEXT_MULTI_FIELD), m_pField(source)
{
}

void CTextFromTextMultiFieldPage::DoDataExchange(CDataExchange* pDX)
{
    CMergeDataSourcePage::DoDataExchange(pDX);
    // Plain DDX_Text is used because spaces count in the joining text. With ", " between lines,
    // trimming would drop the space and run the joined lines together.
    if (GetDlgItem(IDC_MULTI_FIELD_JOIN))
        DDX_Text(pDX, IDC_MULTI_FIELD_JOIN, m_pField->m_strJoinText);
}

// Another page without controls of its own; the base class alone loads and saves it.
CTextMultiFromTextMultiFieldPage::CTextMultiFromTextMultiFieldPage(CTextMultiFromTextMultiFieldSource* source)
    : CMergeDataSourcePage(source, IDD_MERGE_TEXT_MULTI_FROM_TEXT_MULTI_FIELD)
{
}
