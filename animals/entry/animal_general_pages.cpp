/*
 * Runs three property pages over one animal record: two forms of the General page and the More
 * page. A page's constructor registers the field ids it covers, OnInitDialog marks those fields,
 * lets the base class initialise and then labels them, and DoDataExchange carries the values
 * between the controls and the record. OnCommand reacts to typing and to buttons, for instance by
 * deriving the breeder and owner from the name. m_nBusy is the guard between the two: while it is
 * above 0 the program itself is writing the controls, and the typing handlers stay quiet.
 * Behaviour common to the pages sits in the free functions and in CAutoNameCommand.
 */
#include "animals/entry/animal_general_pages.h"

#include "animals/animal_record.h"
#include "controls/date_button.h"
#include "core/desktop/shared_drawing.h"
#include "core/files/paths.h"
#include "core/text/sorting.h"
#include "lists/items/named_item_list.h"
#include "lookups/lookupdb/lookup_databases.h"
#include "pictures/dib_bitmap.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/messages.h"
#include "store/fields/field_table.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "ui/commands/command_object.h"
#include "ui/messages/message_functions.h"
#include "ui/preferences/preferences.h"
#include "ui/preferences/settings_exchange.h"
#include "values/dates/date_value.h"
#include "values/locale/locale_settings.h"
#include "values/terms_service.h"

#include <set>
#include <string>

IMPLEMENT_DYNAMIC(CAnimalGeneralPage, CAnimalRecordPage)
IMPLEMENT_DYNAMIC(CAnimalGeneralAdvancedPage, CAnimalRecordPage)
IMPLEMENT_DYNAMIC(CAnimalMorePage, CAnimalRecordPage)

using namespace animalpage;

namespace {

constexpr DWORD kNone = 0x100000;

// Field ids of the pages beyond those the animal record header names.
enum : int {
    // These numbers are the keys under which the Mark, Label and Exchange calls reach a value of
    // the record. Changing one ties its control to a different field, so new ids are added without
    // touching the existing ones.
    kFieldPetName = 16,
    kFieldWeight = 33,
    kFieldCage = 36,
    kFieldRegDate = 42,
    kFieldRegNoAlt = 43,
    kFieldRegBodyAlt = 44,
    kFieldRegDateAlt = 45,
    kFieldStudBook = 46,
    kFieldTitleHighlightStyle = 84,
    kFieldAdditionalTitles = 85,
    kFieldLegs = 416,
    kFieldGCNumber = 417,
    kFieldWins = 418,
    kFieldPoints = 419,
    kFieldIsActive = 420,
    kFieldIncludeInRegDocs = 425,
    kFieldIsForBreeding = 426,
    kFieldAlternateName = 427,
    kFieldRegCountry = 428,
    kFieldRegCountryAlt = 429,
    kFieldLitterRegNo = 430,
    kFieldAdditionalTitlesHighlightStyle = 462,
};

// Handed to the choosers as the name of an item, both in the exchange of the title's style and in
// SelectName on the full page. It is matched as data, so rewording it is not a mere change of
// display text.
const char kHighlightDefault[] = "Default";

// Words between tildes are terms of the program. ExpandedTerms replaces them with the wording in
// use, so a text written here keeps the tildes in pairs.
const char kTitleListEmpty[] = "There are currently no entries in the standard ~animaltitle~ list.\n\nTo set up the "
                               "~animaltitle~ list, select ~Animal~ ~AnimalTitles~... from the Configure menu.";

const char kHighlightStylesHint[] = "Click here to ~customise~ the list of available ~animaltitle~ highlight styles.";
const char kSetFromNameHint[] =
    "Click this button to force ~AppName~ to re-'compute' the breeder and/or owner by examining the ~animal~'s name "
    "for ~recognised~ ~cattery~ names used as prefix/affix.";
const char kRegisteringBodiesHint[] =
    "Click this button to ~customise~ the list of possible registration bodies/~organisations~.";

const char kWantMoreFieldsText[] =
    "You are currently using the standard version of the ~Animal~ Details window - a version that is designed to "
    "cover the needs for many users but which does not include all possible fields.\n\nPlease be aware that Vellory "
    "supports lots of other fields in its ~Animal~ Records, such as alternate registration data, ~genotypes~, "
    "additional picture, health information, notes, user defined fields and more.\n\nIf you want to use these "
    "additional fields, select Preferences from the Configure menu, click onto the Misc tab and select the 'Use "
    "advanced ~animal~ records' option.";

// Raises a busy count for the length of a scope, whichever way it is left.
class CBusyScope {
public:
    // Counts instead of setting a flag, so scopes can nest: with m_nBusy at 1, an inner scope
    // takes it to 2 and back to 1, and the handlers stay quiet until the outer scope ends too.
    explicit CBusyScope(int& count) : m_count(count) { ++m_count; }
    // Runs during stack unwinding as well. When a save is refused, pDX->Fail() leaves
    // DoDataExchange by an exception, and without this the count would stay raised and typing
    // would be ignored from then on.
    ~CBusyScope() { --m_count; }
    // A copy would lower the count a second time without having raised it.
    CBusyScope(const CBusyScope&) = delete;
    CBusyScope& operator=(const CBusyScope&) = delete;

private:
    // A reference to the page's own counter, so the scope must not outlive the page.
    int& m_count;
};

void SetHint(CMyPropertyPage& page, int controlId, const char* text)
{
    // The text is expanded at the moment the hint is set, so the hint holds the wording in force
    // when the page was initialised.
    page.m_hints.SetHintById(&page, controlId, ExpandedTerms(text));
}

// Enables or disables a control and the windows after it.
void EnableRun(CWnd* page, int controlId, int count, BOOL enable)
{
    // The run follows the sibling order of the windows, which for the controls of a dialog begins
    // as the order in its template. Inserting a control in the middle of a run therefore changes
    // which windows are reached. A missing first control, or a run that ends early, simply stops
    // the loop.
    CWnd* wnd = page->GetDlgItem(controlId);
    for (int i = 0; i < count && wnd; ++i, wnd = wnd->GetWindow(GW_HWNDNEXT))
        wnd->EnableWindow(enable);
}

// The preset fields of the entry flags: their controls cannot be changed.
void ApplyPresetFlags(CWnd* page, DWORD flags, CRecordSelectorField& breeder, CRecordSelectorField& owner)
{
    // The radio group is disabled as a run of three windows starting at kFemale, so its buttons
    // must stay next to each other in the template.
    if (flags & ENTRY_SEX_PRESET)
        EnableRun(page, kFemale, 3, FALSE);
    // The two selectors are told through their own m_bEnabled instead of EnableWindow, unlike the
    // plain controls in this function.
    if (flags & ENTRY_BREEDER_PRESET)
        breeder.m_bEnabled = FALSE;
    if (flags & ENTRY_OWNER_PRESET)
        owner.m_bEnabled = FALSE;
    // Two windows: the date edit and the one that follows it in the template.
    if (flags & ENTRY_BIRTH_DATE_PRESET)
        EnableRun(page, kDateOfBirth, 2, FALSE);
}

// The "Set From Prefix/Affix" button reaches from above the breeder to below the owner.
void StretchSetFromNameButton(CWnd* page)
{
    CWnd* button = page->GetDlgItem(kSetFromName);
    CWnd* breeder = page->GetDlgItem(kBreeder);
    CWnd* owner = page->GetDlgItem(kOwner);
    // The layout needs all three rectangles, so if one control is absent the button keeps the
    // place the template gave it.
    if (!button || !breeder || !owner)
        return;
    // Left and right stay as they are; the vertical span alone is derived from the neighbours.
    // With the breeder's top at 100 and the owner's bottom at 140, the button runs from 98 to 142.
    // This relies on the breeder standing above the owner.
    CRect rect = GetChildWindowRect(button);
    rect.top = GetChildWindowRect(breeder).top - 2;
    rect.bottom = GetChildWindowRect(owner).bottom + 2;
    button->MoveWindow(&rect);
}

// In GUID mode the name of a stored animal is the program's: only a new one is named here.
void ApplyGuidMode(CWnd* page, BOOL newRecord)
{
    // Outside GUID mode both controls keep the state they already have. In GUID mode the name edit
    // and the Auto button are switched together, since Auto writes into that edit and would
    // otherwise be a way round its being disabled.
    if (!UseAnimalNameGUIDMode)
        return;
    for (int id : {int(kName), int(kAuto)})
        if (CWnd* wnd = page->GetDlgItem(id))
            wnd->EnableWindow(newRecord);
}

void PrepareContactSelector(CRecordSelectorField& selector, const char* note)
{
    // Called before the selectors are marked and before the base class initialises the page, so
    // the note is already in place by then.
    selector.m_strExtraHintText = ExpandedTerms(note);
}

// Keeps the main breeder and owner selectors marked alike on both General pages. The breeder
// carries a further condition, "d-c-breeders", which the owner does not have. The additional
// breeders and owners of the full page repeat these same arguments, so a change here belongs there
// too.
void MarkContactSelectors(CRecordFieldExchange& exchange, CWnd* page, CRecordSelectorField& breeder,
                          CRecordSelectorField& owner, DWORD entryFlags)
{
    exchange.MarkLinkField(page, kBreeder, kAnimalFieldBreeder, &breeder, kSelectorDetails | kSelectorCanAdd, 1,
                           entryFlags, nullptr, "d-uniq", "d-c-breeders");
    exchange.MarkLinkField(page, kOwner, kAnimalFieldOwner, &owner, kSelectorDetails | kSelectorCanAdd, 0, entryFlags,
                           nullptr, "d-uniq", nullptr);
}

// The Auto command: the next automatic name into the Name edit.
class CAutoNameCommand : public CCommandObject {
public:
    CAutoNameCommand(CAnimalRecordPage* page) : CCommandObject(page, UINT(kAuto)), m_pPage(page) { }
    // Adds the GUID rule of ApplyGuidMode to the base class's answer. UpdateControlsUI asks this
    // again at each refresh, so the rule has to be part of the command and not just of the
    // initialisation.
    BOOL IsEnabled() override
    {
        return CCommandObject::IsEnabled() && (!UseAnimalNameGUIDMode || m_pPage->m_bNewRecord);
    }
    // Asks TakeAutoName for a name and puts it into the edit, not into the record; the record
    // receives it with the next saving exchange. If no unused name is left, the user is told and
    // the edit keeps its text.
    void Execute() override
    {
        CString name;
        if (!TakeAutoName(m_pPage->m_pRecord, name)) {
            // The strings go through a variable argument list for %s, which takes character
            // pointers, hence GetString. The temporary made by ExpandedTerms lives until the whole
            // call has finished.
            ErrorBox(nullptr, 0, "Every name that can be generated from '%s' is already used by another %s.",
                     NextAutoName.GetString(), ExpandedTerms("~animal~").GetString());
            return;
        }
        // Setting the text of a single-line edit sends EN_CHANGE like typing does, and m_nBusy is
        // not raised here. A generated name therefore passes through the same reading of breeder
        // and owner as a typed one.
        m_pPage->SetDlgItemText(kName, name);
    }

private:
    CAnimalRecordPage* m_pPage;
};

// Organises the database's title highlight styles from the style the chooser shows; the
// choosers are refilled after a change. select: the first chooser takes the organiser's
// choice; otherwise every chooser keeps its own.
void RunHighlightStylesCommand(CAnimalRecordPage& page, CItemChooser& first, CItemChooser* second, BOOL select)
{
    CNamedItemList* list = GetTitleHighlightStyleList(page.GetRegister());
    // Without a list there is nothing to organise, so the command ends with a beep and leaves the
    // choosers alone.
    if (!list) {
        RefusalBeep();
        return;
    }
    CObject* context = dynamic_cast<CObject*>(page.GetRegister()->m_pDocument);
    const CString current = first.GetSelectedName();
    CString chosen;
    // FALSE means there is nothing to take over. The choosers are then not refilled, and a name
    // left in chosen is ignored.
    if (!list->RunEditor(context, &chosen, current))
        return;
    // The shown name is read before Fill, because Fill rebuilds the entries and needs to be told
    // which one to show afterwards.
    const CString keepFirst = first.GetSelectedName();
    // Example: the chooser shows Red and the user picks Blue in the organiser. With select TRUE
    // the chooser comes back showing Blue, with FALSE it comes back showing Red. An empty choice
    // keeps Red in either case.
    first.Fill(select && !chosen.IsEmpty() ? chosen.GetString() : keepFirst.GetString());
    if (second) {
        const CString keepSecond = second->GetSelectedName();
        second->Fill(keepSecond);
    }
}

// Organises the registering bodies from the body the first chooser shows; the choosers
// are refilled and keep their choices.
void RunRegisteringBodiesCommand(CAnimalRecordPage& page, CItemChooser& first, CItemChooser* second)
{
    CNamedItemList* list = GetRegisteringBodyList(page.GetRegister());
    if (!list) {
        RefusalBeep();
        return;
    }
    CObject* context = dynamic_cast<CObject*>(page.GetRegister()->m_pDocument);
    const CString keepFirst = first.GetSelectedName();
    // The simplified page has a single chooser and passes null for the second; the empty string is
    // then never used.
    const CString keepSecond = second ? second->GetSelectedName() : CString();
    // The null pointer says that no choice is wanted back from the organiser. This command edits
    // the list of bodies and does not change which body the animal has.
    if (!list->RunEditor(context, nullptr, keepFirst))
        return;
    first.Fill(keepFirst);
    if (second)
        second->Fill(keepSecond);
}

// Ties three controls to one button, so a title picked from the list brings its full form, its
// short form and its highlight style together. Both General pages use it, which means both
// templates need these three controls.
void LinkTitleButton(CLookupSelectButton& button, CRecord* record)
{
    button.AddLinkedField(kAnimalFieldFullTitle, record, kFullTitle, TRUE, TRUE);
    button.AddLinkedField(kAnimalFieldShortTitle, record, kShortTitle, TRUE, TRUE);
    button.AddLinkedField(kFieldTitleHighlightStyle, record, kHighlightStyle, TRUE, TRUE);
    button.m_strEmptyListMessage = kTitleListEmpty;
}

} // namespace

// --- The General page of the simplified sheet.

CAnimalGeneralPage::CAnimalGeneralPage(CRecord* record)
    : CAnimalRecordPage(record, IDD_ANIMAL_GENERAL_PAGE, CString("&General"))
{
    // Must name the same fields that OnInitDialog marks and DoDataExchange exchanges, so a field
    // added to the page is added here too. The 0 closes the list and has to stay last.
    m_fieldsOwned.AddIds(kAnimalFieldName, kAnimalFieldSex, kAnimalFieldFullTitle, kAnimalFieldShortTitle,
                         kFieldTitleHighlightStyle, kFieldStudBook, kFieldCage, kAnimalFieldDateOfBirth,
                         kAnimalFieldBreeder, kAnimalFieldOwner, kAnimalFieldRegNo, kAnimalFieldRegBody, kFieldLegs,
                         kFieldGCNumber, kFieldWins, kFieldPoints, kAnimalFieldTattoo, kAnimalFieldPicture1,
                         kFieldWeight, 0);
}

// The order matters. Notes and Mark calls come first, because the base OnInitDialog is where MFC
// normally runs the first exchange; labels, preview, presets and hints follow, when the controls
// are filled. The typing handlers are let in at the very end.
BOOL CAnimalGeneralPage::OnInitDialog()
{
    PrepareContactSelector(m_breeder, kBreederNote);
    PrepareContactSelector(m_owner, kOwnerNote);
    MarkTextField(this, kName, kAnimalFieldName, &m_nameEdit, nullptr);
    MarkRadioField(this, kFemale, kAnimalFieldSex);
    MarkTextField(this, kFullTitle, kAnimalFieldFullTitle, &m_fullTitleEdit, nullptr);
    MarkTextField(this, kShortTitle, kAnimalFieldShortTitle, &m_shortTitleEdit, nullptr);
    MarkComboField(this, kHighlightStyle, kFieldTitleHighlightStyle);
    MarkTextField(this, kStudBook, kFieldStudBook, nullptr, nullptr);
    MarkTextField(this, kCage, kFieldCage, nullptr, nullptr);
    MarkDateField(this, kDateOfBirth, kAnimalFieldDateOfBirth, &m_dateButton);
    MarkContactSelectors(*this, this, m_breeder, m_owner, m_nEntryFlags);
    MarkTextField(this, kRegNo, kAnimalFieldRegNo, nullptr, nullptr);
    MarkComboField(this, kRegBody, kAnimalFieldRegBody);
    MarkTextField(this, kPoints, kFieldPoints, nullptr, nullptr);
    MarkSelTextField(this, kWins, kFieldWins, &m_winsEdit, nullptr);
    MarkTextField(this, kLegs, kFieldLegs, nullptr, nullptr);
    MarkTextField(this, kGCNumber, kFieldGCNumber, nullptr, nullptr);
    MarkTextField(this, kTattoo, kAnimalFieldTattoo, nullptr, nullptr);
    MarkPictureField(this, kPictureFile, kAnimalFieldPicture1, &m_pictureButton, nullptr);
    MarkTextField(this, kWeight, kFieldWeight, nullptr, nullptr);

    const BOOL result = CAnimalRecordPage::OnInitDialog();

    // Repeats the controls, field ids and helper edits of the Mark calls above in the same order.
    // A field present in one list belongs in the other as well.
    LabelTextField(this, kName, kAnimalFieldName, &m_nameEdit, nullptr);
    LabelRadioField(this, kFemale, kAnimalFieldSex);
    LabelTextField(this, kFullTitle, kAnimalFieldFullTitle, &m_fullTitleEdit, nullptr);
    LabelTextField(this, kShortTitle, kAnimalFieldShortTitle, &m_shortTitleEdit, nullptr);
    LabelComboField(this, kHighlightStyle, kFieldTitleHighlightStyle);
    LabelTextField(this, kStudBook, kFieldStudBook, nullptr, nullptr);
    LabelTextField(this, kCage, kFieldCage, nullptr, nullptr);
    LabelDateField(this, kDateOfBirth, kAnimalFieldDateOfBirth, &m_dateButton);
    LabelLinkField(this, kBreeder, kAnimalFieldBreeder, &m_breeder);
    LabelLinkField(this, kOwner, kAnimalFieldOwner, &m_owner);
    LabelTextField(this, kRegNo, kAnimalFieldRegNo, nullptr, nullptr);
    LabelComboField(this, kRegBody, kAnimalFieldRegBody);
    LabelTextField(this, kPoints, kFieldPoints, nullptr, nullptr);
    LabelSelTextField(this, kWins, kFieldWins, &m_winsEdit, nullptr);
    LabelTextField(this, kLegs, kFieldLegs, nullptr, nullptr);
    LabelTextField(this, kGCNumber, kFieldGCNumber, nullptr, nullptr);
    LabelTextField(this, kTattoo, kAnimalFieldTattoo, nullptr, nullptr);
    LabelPictureField(this, kPictureFile, kAnimalFieldPicture1, &m_pictureButton, nullptr);
    LabelTextField(this, kWeight, kFieldWeight, nullptr, nullptr);
    // The preview covers the picture group inside its margins.
    if (CWnd* group = GetDlgItem(kPictureGroup)) {
        // The preview is a window of its own, created here from the group's rectangle. If the
        // template has no picture group it is never created, and ShowPicture then returns at once.
        const CRect inside = DeflateByDialogMargins(GetChildWindowRect(group));
        m_preview.CreateAt(this, inside, "1");
        // An exchange that ran during the base initialisation could not draw anything, because the
        // preview did not exist yet. This call shows the picture the record came with.
        ShowPicture();
    }

    // Comes after the base initialisation so that the controls can be found and disabled. A preset
    // sex, for example, is already shown by then and merely becomes unchangeable.
    ApplyPresetFlags(this, m_nEntryFlags, m_breeder, m_owner);
    LinkTitleButton(m_titleButton, m_pRecord);
    SetHint(*this, kTitleButton,
            "Click here to select the ~animaltitle~ of the ~animal~ from the list of standard ~animaltitles~. This is "
            "the ~animaltitle~, if any, that is normally shown in front of the ~animal~'s name. To specify an 'after' "
            "~animaltitle~, use the Additional ~AnimalTitles~ box below.");
    SetHint(*this, kHighlightStyles, kHighlightStylesHint);
    SetHint(*this, kAuto,
            "If it isn't meaningful to assign a name to the ~animal~, you can click this button to get ~AppName~ to "
            "generate a name. To ~customise~ the format of such auto-generated names, select Preferences from the "
            "Configure menu and select the Misc tab.");
    SetHint(*this, kSetFromName, kSetFromNameHint);
    SetHint(*this, kRegisteringBodies, kRegisteringBodiesHint);
    m_hints.ApplyTipsEnabled();
    StretchSetFromNameButton(this);
    ApplyGuidMode(this, m_bNewRecord);
    // From here on OnCommand takes a change in the controls as the user's. It is set outright to
    // 0, not lowered by one, and stands after everything above that may write to a control.
    m_nBusy = 0;
    return result;
}

// Serves both directions, as usual in MFC: m_bSaveAndValidate FALSE fills the controls from the
// record, TRUE writes the controls back. The busy scope covers the whole run, since filling the
// name or registration number sends the same EN_CHANGE as typing.
void CAnimalGeneralPage::DoDataExchange(CDataExchange* pDX)
{
    CBusyScope busy(m_nBusy);
    CAnimalRecordPage::DoDataExchange(pDX);
    ExchangeTextField(pDX, kName, kAnimalFieldName, &m_nameEdit, nullptr);
    ExchangeRadioField(pDX, kFemale, kAnimalFieldSex);
    // Asked right after the sex has been exchanged, because the question looks at the record and
    // not at the radio buttons. Questions already confirmed are kept in m_confirmedQuestions. A
    // refusal calls Fail, which abandons the rest of the exchange, so the fields below are not
    // written in that attempt.
    if (pDX->m_bSaveAndValidate && !ConfirmUnknownSex(m_pRecord, &m_confirmedQuestions))
        pDX->Fail();
    ExchangeTextField(pDX, kFullTitle, kAnimalFieldFullTitle, &m_fullTitleEdit, nullptr);
    ExchangeTextField(pDX, kShortTitle, kAnimalFieldShortTitle, &m_shortTitleEdit, nullptr);
    ExchangeItemListField(*this, pDX, kHighlightStyle, kHighlightOrganiser, kFieldTitleHighlightStyle,
                          m_highlightChooser, GetTitleHighlightStyleList(GetRegister()), kHighlightDefault);
    ExchangeTextField(pDX, kStudBook, kFieldStudBook, nullptr, nullptr);
    ExchangeTextField(pDX, kCage, kFieldCage, nullptr, nullptr);
    ExchangeDateField(pDX, kDateOfBirth, kAnimalFieldDateOfBirth, &m_dateButton);
    ExchangeLinkField(pDX, kBreeder, kAnimalFieldBreeder, &m_breeder);
    ExchangeLinkField(pDX, kOwner, kAnimalFieldOwner, &m_owner);
    // Both General pages hand the same LastTitleSel to their title buttons, so the pages share
    // that one variable.
    DDX_LookupSelectButton(pDX, kTitleButton, m_titleButton, g_titleDatabase, &LastTitleSel);
    ExchangeTextField(pDX, kRegNo, kAnimalFieldRegNo, nullptr, nullptr);
    ExchangeItemListField(*this, pDX, kRegBody, 0, kAnimalFieldRegBody, m_regBodyChooser,
                          GetRegisteringBodyList(GetRegister()), nullptr);
    ExchangeTextField(pDX, kPoints, kFieldPoints, nullptr, nullptr);
    ExchangeSelTextField(pDX, kWins, kFieldWins, &m_winsEdit, nullptr);
    ExchangeTextField(pDX, kLegs, kFieldLegs, nullptr, nullptr);
    ExchangeTextField(pDX, kGCNumber, kFieldGCNumber, nullptr, nullptr);
    ExchangeTextField(pDX, kTattoo, kAnimalFieldTattoo, nullptr, nullptr);
    ExchangePictureField(pDX, kPictureFile, kAnimalFieldPicture1, &m_pictureButton, nullptr, 0xA0);
    // Needed when loading, because the EN_CHANGE from filling the file name is ignored while the
    // page is busy. When saving, the preview already matches the edit.
    if (!pDX->m_bSaveAndValidate)
        ShowPicture();
    ExchangeTextField(pDX, kWeight, kFieldWeight, nullptr, nullptr);
    // Stands last so that the record already holds what this page has to contribute, the date of
    // birth included, when the generations are compared.
    if (pDX->m_bSaveAndValidate && !ConfirmGenerationGaps(m_pRecord, &m_confirmedQuestions))
        pDX->Fail();
}

BOOL CAnimalGeneralPage::OnSetActive()
{
    return CAnimalRecordPage::OnSetActive();
}

// Draws from the text in the edit and not from the record, so the preview follows a file name that
// has not been saved yet.
void CAnimalGeneralPage::ShowPicture()
{
    if (!m_preview.GetSafeHwnd())
        return;
    CString file;
    GetDlgItemText(kPictureFile, file);
    file.Trim();
    // A name made of spaces alone counts as empty after the trim and clears the preview.
    if (file.IsEmpty()) {
        m_preview.ClearPicture();
        return;
    }
    // The file name may be a bare one; it is looked for in the picture folders. Since this runs at
    // every change, typing cat.bmp makes seven attempts, and the earlier ones normally find
    // nothing.
    const CString path = ResolvePathInSearchList(file, GetPictureSearchFolders());
    // When the file cannot be drawn the preview is cleared; otherwise the picture of the former
    // name would stay beside the new one.
    if (!m_preview.DrawPictureFile(path, 100, 100, 1.0, 0, 1, 0, kNoRecolour, 0.0, TRUE, 0))
        m_preview.ClearPicture();
}

BOOL CAnimalGeneralPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // The changes handled here are not swallowed: control falls through to the base class at the
    // end, which sees the notification too. The buttons below return TRUE instead and end there.
    if (code == EN_CHANGE) {
        // The test of m_nBusy separates typing from filling. Without it, loading a record would
        // work out the breeder and owner anew from the name and could replace the ones just
        // loaded.
        if (id == kName && m_nBusy == 0)
            SetBreederOwnerFromName(FALSE, GetDlgItem(kName), m_breeder, m_owner);
        else if (id == kRegNo && m_nBusy == 0 && AutoDetectRegistry)
            DetectRegisteringBody(kRegNo, m_regBodyChooser);
        else if (id == kPictureFile && m_nBusy == 0)
            ShowPicture();
    } else if (code == BN_CLICKED) {
        switch (id) {
        case kSetFromName:
            // TRUE marks the explicit request by the button, where the typing handler above passes
            // FALSE.
            SetBreederOwnerFromName(TRUE, GetDlgItem(kName), m_breeder, m_owner);
            return TRUE;
        // The braces are required: the command object has a constructor, and C++ does not let the
        // later case labels jump past its initialisation within the same scope.
        case kAuto: {
            CAutoNameCommand command(this);
            RunCommand(command);
            return TRUE;
        }
        case kHighlightStyles:
            // This page has one style chooser, so the style picked in the organiser can go
            // straight into it, hence TRUE and no second chooser.
            RunHighlightStylesCommand(*this, m_highlightChooser, nullptr, TRUE);
            return TRUE;
        case kRegisteringBodies:
            RunRegisteringBodiesCommand(*this, m_regBodyChooser, nullptr);
            return TRUE;
        case kWantMoreFields:
            // The text is passed as an argument to "%s", so a percent sign in it or in an expanded
            // term would be shown and not read as a format.
            InfoBox(nullptr, 0, "%s", ExpandedTerms(kWantMoreFieldsText).GetString());
            return TRUE;
        default:
            break;
        }
    }
    return CAnimalRecordPage::OnCommand(wParam, lParam);
}

LRESULT CAnimalGeneralPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A changed breeder may supply the beginning of the name. The comparison tells
    // StartNameFromBreeder whether the breeder's selector sent the message, as the owner's
    // selector sends the same one. The message then continues to the base class.
    if (message == WM_RECORD_SELECTOR_CHANGED)
        StartNameFromBreeder(this, kName, m_breeder, WPARAM(wParam) == WPARAM(kBreeder), DWORD(lParam));
    return CAnimalRecordPage::WindowProc(message, wParam, lParam);
}

// The base class goes first, so its general refresh cannot overwrite the state given to Auto here.
// The command object is made just to be asked and is never executed.
void CAnimalGeneralPage::UpdateControlsUI()
{
    CAnimalRecordPage::UpdateControlsUI();
    if (CWnd* button = GetDlgItem(kAuto)) {
        CAutoNameCommand command(this);
        button->EnableWindow(command.IsEnabled());
    }
}

// --- The General page of the full sheet.

CAnimalGeneralAdvancedPage::CAnimalGeneralAdvancedPage(CRecord* record)
    : CAnimalRecordPage(record, IDD_ANIMAL_GENERAL_ADVANCED_PAGE, CString("&General"))
{
    // The list for this page's own set of fields, again closed by 0. Registration fields are
    // absent because CAnimalMorePage covers them, which is also why this page's OnCommand does not
    // look for a registering body.
    m_fieldsOwned.AddIds(kAnimalFieldName, kAnimalFieldSex, kAnimalFieldFullTitle, kAnimalFieldShortTitle,
                         kFieldTitleHighlightStyle, kFieldStudBook, kFieldCage, kAnimalFieldDateOfBirth,
                         kAnimalFieldBreeder, kAnimalFieldOwner, kAnimalFieldNameSuffix, kFieldPetName,
                         kFieldAdditionalTitlesHighlightStyle, kAnimalFieldAdditionalBreeder2,
                         kAnimalFieldAdditionalBreeder3, kAnimalFieldAdditionalOwner2, kAnimalFieldAdditionalOwner3,
                         kFieldAdditionalTitles, 0);
}

// Run once at initialisation and again when the check box changes the setting. No record is given,
// and the flag that LinkTitleButton passes as TRUE is FALSE here, because this button adds to a
// box instead of setting a field.
void CAnimalGeneralAdvancedPage::LinkAdditionalTitleButton()
{
    // The picked title is added to the Additional Titles box in its short or full form.
    m_addTitleButton.AddLinkedField(AnimalDetailsUseShortAdditionalTitles ? kAnimalFieldShortTitle
                                                                          : kAnimalFieldFullTitle,
                                    nullptr, kAdditionalTitles, FALSE, TRUE);
}

BOOL CAnimalGeneralAdvancedPage::OnInitDialog()
{
    PrepareContactSelector(m_breeder, kBreederNote);
    PrepareContactSelector(m_owner, kOwnerNote);
    MarkTextField(this, kName, kAnimalFieldName, &m_nameEdit, nullptr);
    MarkTextField(this, kSuffix, kAnimalFieldNameSuffix, &m_suffixEdit, nullptr);
    MarkTextField(this, kPetName, kFieldPetName, nullptr, nullptr);
    MarkDateField(this, kDateOfBirth, kAnimalFieldDateOfBirth, &m_dateButton);
    MarkRadioField(this, kFemale, kAnimalFieldSex);
    MarkContactSelectors(*this, this, m_breeder, m_owner, m_nEntryFlags);
    const DWORD options = kSelectorDetails | kSelectorCanAdd;
    // The additional breeders take the options and conditions of the main breeder, and the
    // additional owners below those of the main owner, so the six selectors offer contacts under
    // two sets of rules.
    MarkLinkField(this, kBreeder2, kAnimalFieldAdditionalBreeder2, &m_breeder2, options, 1, m_nEntryFlags, nullptr,
                  "d-uniq", "d-c-breeders");
    MarkLinkField(this, kBreeder3, kAnimalFieldAdditionalBreeder3, &m_breeder3, options, 1, m_nEntryFlags, nullptr,
                  "d-uniq", "d-c-breeders");
    MarkLinkField(this, kOwner2, kAnimalFieldAdditionalOwner2, &m_owner2, options, 0, m_nEntryFlags, nullptr, "d-uniq",
                  nullptr);
    MarkLinkField(this, kOwner3, kAnimalFieldAdditionalOwner3, &m_owner3, options, 0, m_nEntryFlags, nullptr, "d-uniq",
                  nullptr);
    MarkTextField(this, kStudBook, kFieldStudBook, nullptr, nullptr);
    MarkTextField(this, kCage, kFieldCage, nullptr, nullptr);
    MarkTextField(this, kShortTitle, kAnimalFieldShortTitle, &m_shortTitleEdit, nullptr);
    MarkComboField(this, kHighlightStyle, kFieldTitleHighlightStyle);
    MarkTextField(this, kFullTitle, kAnimalFieldFullTitle, &m_fullTitleEdit, nullptr);
    MarkSelTextField(this, kAdditionalTitles, kFieldAdditionalTitles, &m_additionalTitlesEdit, nullptr);
    MarkComboField(this, kAdditionalHighlightStyle, kFieldAdditionalTitlesHighlightStyle);

    const BOOL result = CAnimalRecordPage::OnInitDialog();

    LabelTextField(this, kName, kAnimalFieldName, &m_nameEdit, nullptr);
    LabelTextField(this, kSuffix, kAnimalFieldNameSuffix, &m_suffixEdit, nullptr);
    LabelTextField(this, kPetName, kFieldPetName, nullptr, nullptr);
    LabelDateField(this, kDateOfBirth, kAnimalFieldDateOfBirth, &m_dateButton);
    LabelRadioField(this, kFemale, kAnimalFieldSex);
    LabelLinkField(this, kBreeder, kAnimalFieldBreeder, &m_breeder);
    LabelLinkField(this, kOwner, kAnimalFieldOwner, &m_owner);
    LabelLinkField(this, kBreeder2, kAnimalFieldAdditionalBreeder2, &m_breeder2);
    LabelLinkField(this, kBreeder3, kAnimalFieldAdditionalBreeder3, &m_breeder3);
    LabelLinkField(this, kOwner2, kAnimalFieldAdditionalOwner2, &m_owner2);
    LabelLinkField(this, kOwner3, kAnimalFieldAdditionalOwner3, &m_owner3);
    LabelTextField(this, kStudBook, kFieldStudBook, nullptr, nullptr);
    LabelTextField(this, kCage, kFieldCage, nullptr, nullptr);
    LabelTextField(this, kShortTitle, kAnimalFieldShortTitle, &m_shortTitleEdit, nullptr);
    LabelComboField(this, kHighlightStyle, kFieldTitleHighlightStyle);
    LabelTextField(this, kFullTitle, kAnimalFieldFullTitle, &m_fullTitleEdit, nullptr);
    LabelSelTextField(this, kAdditionalTitles, kFieldAdditionalTitles, &m_additionalTitlesEdit, nullptr);
    LabelComboField(this, kAdditionalHighlightStyle, kFieldAdditionalTitlesHighlightStyle);

    LinkAdditionalTitleButton();
    // The box shows a setting of the program and not a field of the animal, so it is set here once
    // and takes no part in DoDataExchange.
    CheckDlgButton(kShortCheck, AnimalDetailsUseShortAdditionalTitles ? 1 : 0);
    // The presets reach the main breeder and owner; the additional selectors are not passed and
    // stay open to the user.
    ApplyPresetFlags(this, m_nEntryFlags, m_breeder, m_owner);
    LinkTitleButton(m_titleButton, m_pRecord);
    SetHint(*this, kTitleButton,
            "Click here to select the ~animaltitle~ of the ~animal~ from the list of standard ~animaltitles~. This is "
            "the ~animaltitle~, if any, that is normally shown in front of the ~animal~'s name.\r\n\r\nTo enter an "
            "'after' ~animaltitle~, use the Additional ~AnimalTitles~ box below.");
    SetHint(*this, kAddTitle,
            "Click here to add ~animaltitles~ from the standard ~animaltitle~ list to the Additional ~AnimalTitles~ "
            "box.Alternatively you can simply type into the Additional ~AnimalTitles~ box.");
    SetHint(*this, kAuto,
            "If it isn't meaningful to assign a name to the ~animal~, you can click this button to get ~AppName~ to "
            "generate a name.\r\n\r\nTo ~customise~ the format of such auto-generated names, select Preferences from "
            "the Configure menu and select the Misc tab.");
    SetHint(*this, kHighlightStyles, kHighlightStylesHint);
    SetHint(*this, kSetFromName, kSetFromNameHint);
    m_hints.ApplyTipsEnabled();
    StretchSetFromNameButton(this);
    ApplyGuidMode(this, m_bNewRecord);
    // The typing handlers of this page require this flag as well as a busy count of 0, so
    // everything written to the controls during initialisation is ignored by them.
    m_bInitialised = TRUE;
    return result;
}

void CAnimalGeneralAdvancedPage::DoDataExchange(CDataExchange* pDX)
{
    CBusyScope busy(m_nBusy);
    CAnimalRecordPage::DoDataExchange(pDX);
    ExchangeTextField(pDX, kName, kAnimalFieldName, &m_nameEdit, nullptr);
    ExchangeTextField(pDX, kSuffix, kAnimalFieldNameSuffix, &m_suffixEdit, nullptr);
    ExchangeRadioField(pDX, kFemale, kAnimalFieldSex);
    if (pDX->m_bSaveAndValidate && !ConfirmUnknownSex(m_pRecord, &m_confirmedQuestions))
        pDX->Fail();
    ExchangeTextField(pDX, kPetName, kFieldPetName, nullptr, nullptr);
    ExchangeTextField(pDX, kFullTitle, kAnimalFieldFullTitle, &m_fullTitleEdit, nullptr);
    ExchangeTextField(pDX, kShortTitle, kAnimalFieldShortTitle, &m_shortTitleEdit, nullptr);
    // Fetched once and used for both choosers, so the title style and the additional titles style
    // are offered from the same list. Only the first is given the default name; the second may
    // stay empty until OnCommand fills it.
    CNamedItemList* styles = GetTitleHighlightStyleList(GetRegister());
    ExchangeItemListField(*this, pDX, kHighlightStyle, kHighlightOrganiser, kFieldTitleHighlightStyle,
                          m_highlightChooser, styles, kHighlightDefault);
    ExchangeItemListField(*this, pDX, kAdditionalHighlightStyle, kAdditionalHighlightOrganiser,
                          kFieldAdditionalTitlesHighlightStyle, m_additionalHighlightChooser, styles, nullptr);
    ExchangeTextField(pDX, kStudBook, kFieldStudBook, nullptr, nullptr);
    ExchangeTextField(pDX, kCage, kFieldCage, nullptr, nullptr);
    ExchangeDateField(pDX, kDateOfBirth, kAnimalFieldDateOfBirth, &m_dateButton);
    ExchangeLinkField(pDX, kBreeder, kAnimalFieldBreeder, &m_breeder);
    ExchangeLinkField(pDX, kBreeder2, kAnimalFieldAdditionalBreeder2, &m_breeder2);
    ExchangeLinkField(pDX, kBreeder3, kAnimalFieldAdditionalBreeder3, &m_breeder3);
    ExchangeLinkField(pDX, kOwner, kAnimalFieldOwner, &m_owner);
    ExchangeLinkField(pDX, kOwner2, kAnimalFieldAdditionalOwner2, &m_owner2);
    ExchangeLinkField(pDX, kOwner3, kAnimalFieldAdditionalOwner3, &m_owner3);
    ExchangeSelTextField(pDX, kAdditionalTitles, kFieldAdditionalTitles, &m_additionalTitlesEdit, nullptr);
    // Both lookup buttons work on the title database and share LastTitleSel.
    DDX_LookupSelectButton(pDX, kAddTitle, m_addTitleButton, g_titleDatabase, &LastTitleSel);
    DDX_LookupSelectButton(pDX, kTitleButton, m_titleButton, g_titleDatabase, &LastTitleSel);
    if (pDX->m_bSaveAndValidate && !ConfirmGenerationGaps(m_pRecord, &m_confirmedQuestions))
        pDX->Fail();
}

BOOL CAnimalGeneralAdvancedPage::OnSetActive()
{
    // A refusal by the base class is passed on before anything on the page is touched.
    if (!CAnimalRecordPage::OnSetActive())
        return FALSE;
    // Another page may have changed the date of birth.
    const DateValue born = m_pRecord->GetDateOr(kAnimalFieldDateOfBirth, DateValue());
    // A year of 0 stands for no date, which is also what the default DateValue given to GetDateOr
    // yields; the edit is then left as it is. Otherwise the date is written in the data entry
    // format, the form in which the user types it.
    if (born.year != 0) {
        CBusyScope busy(m_nBusy);
        SetDlgItemText(kDateOfBirth, born.Format(GetDataEntryDateFormat()));
    }
    return TRUE;
}

BOOL CAnimalGeneralAdvancedPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // Worked out once for both edits below. The buttons do not depend on it, since a click is the
    // user's in any case.
    const BOOL typing = m_bInitialised && m_nBusy == 0;
    if (code == EN_CHANGE) {
        if (id == kName && typing) {
            SetBreederOwnerFromName(FALSE, GetDlgItem(kName), m_breeder, m_owner);
        } else if (id == kAdditionalTitles && typing) {
            CString titles;
            GetDlgItemText(kAdditionalTitles, titles);
            // The first additional title gets the default style, but a style already chosen is
            // respected. Typing C into the empty box with no style selects Default; with another
            // style showing, nothing changes. Emptying the box later does not take the style away
            // again.
            if (!titles.IsEmpty() && m_additionalHighlightChooser.GetSelectedName().IsEmpty())
                m_additionalHighlightChooser.SelectName(kHighlightDefault);
        }
    } else if (code == BN_CLICKED) {
        switch (id) {
        case kSetFromName:
            SetBreederOwnerFromName(TRUE, GetDlgItem(kName), m_breeder, m_owner);
            return TRUE;
        case kAuto: {
            CAutoNameCommand command(this);
            RunCommand(command);
            return TRUE;
        }
        case kHighlightStyles:
            // One button serves two choosers here, so the organiser's choice is put into neither:
            // both are refilled with the current list and keep the style they showed.
            RunHighlightStylesCommand(*this, m_highlightChooser, &m_additionalHighlightChooser, FALSE);
            return TRUE;
        case kShortCheck: {
            // Reduced to 0 or 1 so that it can be compared with the setting, which is stored as a
            // number.
            const int checked = IsDlgButtonChecked(kShortCheck) ? 1 : 0;
            // A click that leaves the setting as it was neither links the button again nor marks
            // the settings as changed.
            if (checked != AnimalDetailsUseShortAdditionalTitles) {
                AnimalDetailsUseShortAdditionalTitles = checked;
                LinkAdditionalTitleButton();
                SetSettingsChanged(TRUE);
            }
            return TRUE;
        }
        default:
            break;
        }
    }
    return CAnimalRecordPage::OnCommand(wParam, lParam);
}

LRESULT CAnimalGeneralAdvancedPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Works as on the simplified page. The additional breeder selectors have other control ids, so
    // a message from them reaches StartNameFromBreeder with FALSE.
    if (message == WM_RECORD_SELECTOR_CHANGED)
        StartNameFromBreeder(this, kName, m_breeder, WPARAM(wParam) == WPARAM(kBreeder), DWORD(lParam));
    return CAnimalRecordPage::WindowProc(message, wParam, lParam);
}

// Keeps Auto in step with the command, in the same way as the simplified page.
void CAnimalGeneralAdvancedPage::UpdateControlsUI()
{
    CAnimalRecordPage::UpdateControlsUI();
    if (CWnd* button = GetDlgItem(kAuto)) {
        CAutoNameCommand command(this);
        button->EnableWindow(command.IsEnabled());
    }
}

// --- The More page.

void GetCountryChoices(CStringArray& countries)
{
    // Rebuilds the array from nothing, so a caller may reuse it. The result is the home country
    // first, then the others in sorted order: with B as home among A, B and C, the list reads B,
    // A, C.
    countries.RemoveAll();
    // Holds the terms already taken, because more than one code may lead to the same term, and a
    // country should appear once.
    std::set<std::string> terms;
    CStringArray names;
    // The program's countries are those its locale table names.
    for (int code = 1; code < 1000; ++code)
        if (const char* term = CountryTermNameForCode(code); term && terms.insert(term).second)
            names.Add(ExpandedTerms(CString("~") + term + "~"));
    // Sorting is done on the expanded names, as these are what the user reads; the order of the
    // codes has no meaning in the list.
    SortStringArrayFolded(&names, FALSE);
    // Without a country code in the locale there is no home entry, and the list is simply the
    // sorted names.
    const CString home = GetLocaleCountryCode() ? GetCountryTermFromLocale() : CString();
    if (!home.IsEmpty())
        countries.Add(home);
    // The home country is skipped here since it already stands at the top.
    for (int i = 0; i < names.GetSize(); ++i)
        if (names[i] != home)
            countries.Add(names[i]);
}

CAnimalMorePage::CAnimalMorePage(CRecord* record) : CAnimalRecordPage(record, IDD_ANIMAL_MORE_PAGE, CString("&More"))
{
    // Covers the registration data in its main and alternate sets along with the remaining details
    // and check boxes. As on the other pages, it has to match the marked and exchanged fields and
    // end with 0.
    m_fieldsOwned.AddIds(kAnimalFieldRegNo, kAnimalFieldRegBody, kFieldRegDate, kFieldRegCountry, kFieldRegNoAlt,
                         kFieldRegBodyAlt, kFieldRegDateAlt, kFieldRegCountryAlt, kFieldIncludeInRegDocs,
                         kFieldIsForBreeding, kFieldAlternateName, kFieldLitterRegNo, kAnimalFieldInbreedingLock,
                         kFieldIsActive, kFieldLegs, kFieldGCNumber, kFieldWins, kFieldPoints, kAnimalFieldTattoo, 0);
}

// Same sequence as on the General pages: mark, base initialisation, label, hints, and the busy
// count last. The date buttons are given to the Mark and the Label calls alike.
BOOL CAnimalMorePage::OnInitDialog()
{
    MarkTextField(this, kRegNo, kAnimalFieldRegNo, nullptr, nullptr);
    MarkComboField(this, kRegBody, kAnimalFieldRegBody);
    MarkDateField(this, kRegDate, kFieldRegDate, &m_regDateButton);
    MarkComboField(this, kRegCountry, kFieldRegCountry);
    MarkTextField(this, kRegNoAlt, kFieldRegNoAlt, nullptr, nullptr);
    MarkComboField(this, kRegBodyAlt, kFieldRegBodyAlt);
    MarkDateField(this, kRegDateAlt, kFieldRegDateAlt, &m_regDateAltButton);
    MarkComboField(this, kRegCountryAlt, kFieldRegCountryAlt);
    MarkTextField(this, kAlternateName, kFieldAlternateName, nullptr, nullptr);
    MarkTextField(this, kLitterRegNo, kFieldLitterRegNo, nullptr, nullptr);
    MarkTextField(this, kTattoo, kAnimalFieldTattoo, nullptr, nullptr);
    MarkTextField(this, kPoints, kFieldPoints, nullptr, nullptr);
    MarkTextField(this, kLegs, kFieldLegs, nullptr, nullptr);
    MarkTextField(this, kGCNumber, kFieldGCNumber, nullptr, nullptr);
    MarkSelTextField(this, kWins, kFieldWins, &m_winsEdit, nullptr);
    MarkCheckField(this, kIncludeInRegDocs, kFieldIncludeInRegDocs);
    MarkCheckField(this, kForBreeding, kFieldIsForBreeding);
    MarkCheckField(this, kInbreedingLock, kAnimalFieldInbreedingLock);
    MarkCheckField(this, kActive, kFieldIsActive);

    const BOOL result = CAnimalRecordPage::OnInitDialog();

    LabelTextField(this, kRegNo, kAnimalFieldRegNo, nullptr, nullptr);
    LabelComboField(this, kRegBody, kAnimalFieldRegBody);
    LabelDateField(this, kRegDate, kFieldRegDate, &m_regDateButton);
    LabelComboField(this, kRegCountry, kFieldRegCountry);
    LabelTextField(this, kRegNoAlt, kFieldRegNoAlt, nullptr, nullptr);
    LabelComboField(this, kRegBodyAlt, kFieldRegBodyAlt);
    LabelDateField(this, kRegDateAlt, kFieldRegDateAlt, &m_regDateAltButton);
    LabelComboField(this, kRegCountryAlt, kFieldRegCountryAlt);
    LabelTextField(this, kAlternateName, kFieldAlternateName, nullptr, nullptr);
    LabelTextField(this, kLitterRegNo, kFieldLitterRegNo, nullptr, nullptr);
    LabelTextField(this, kTattoo, kAnimalFieldTattoo, nullptr, nullptr);
    LabelTextField(this, kPoints, kFieldPoints, nullptr, nullptr);
    LabelTextField(this, kLegs, kFieldLegs, nullptr, nullptr);
    LabelTextField(this, kGCNumber, kFieldGCNumber, nullptr, nullptr);
    LabelSelTextField(this, kWins, kFieldWins, &m_winsEdit, nullptr);
    LabelCheckField(this, kIncludeInRegDocs, kFieldIncludeInRegDocs);
    LabelCheckField(this, kForBreeding, kFieldIsForBreeding);
    LabelCheckField(this, kInbreedingLock, kAnimalFieldInbreedingLock);
    LabelCheckField(this, kActive, kFieldIsActive);

    SetHint(*this, kRegisteringBodies, kRegisteringBodiesHint);
    m_hints.ApplyTipsEnabled();
    // Opens the detection of the registering body for typing. Were it done earlier, filling the
    // registration numbers could replace the bodies stored in the record.
    m_nBusy = 0;
    return result;
}

void CAnimalMorePage::DoDataExchange(CDataExchange* pDX)
{
    CBusyScope busy(m_nBusy);
    CAnimalRecordPage::DoDataExchange(pDX);
    // One list of bodies feeds both choosers, so a body added through the organiser is available
    // for the main and the alternate registration.
    CNamedItemList* bodies = GetRegisteringBodyList(GetRegister());
    CStringArray countries;
    // Building the choices walks through 999 codes and sorts the names, which is needed only to
    // fill the combos. When saving, the array is passed on empty. When loading, one array serves
    // both combos.
    if (!pDX->m_bSaveAndValidate)
        GetCountryChoices(countries);
    ExchangeTextField(pDX, kRegNo, kAnimalFieldRegNo, nullptr, nullptr);
    ExchangeItemListField(*this, pDX, kRegBody, 0, kAnimalFieldRegBody, m_regBodyChooser, bodies, nullptr);
    ExchangeDateField(pDX, kRegDate, kFieldRegDate, &m_regDateButton);
    ExchangeComboField(pDX, kRegCountry, kFieldRegCountry, m_countryCombo, countries, nullptr, nullptr);
    ExchangeTextField(pDX, kRegNoAlt, kFieldRegNoAlt, nullptr, nullptr);
    ExchangeItemListField(*this, pDX, kRegBodyAlt, 0, kFieldRegBodyAlt, m_regBodyAltChooser, bodies, nullptr);
    ExchangeDateField(pDX, kRegDateAlt, kFieldRegDateAlt, &m_regDateAltButton);
    ExchangeComboField(pDX, kRegCountryAlt, kFieldRegCountryAlt, m_countryAltCombo, countries, nullptr, nullptr);
    ExchangeCheckField(pDX, kIncludeInRegDocs, kFieldIncludeInRegDocs);
    ExchangeCheckField(pDX, kForBreeding, kFieldIsForBreeding);
    ExchangeTextField(pDX, kAlternateName, kFieldAlternateName, nullptr, nullptr);
    ExchangeTextField(pDX, kLitterRegNo, kFieldLitterRegNo, nullptr, nullptr);
    ExchangeTextField(pDX, kPoints, kFieldPoints, nullptr, nullptr);
    ExchangeSelTextField(pDX, kWins, kFieldWins, &m_winsEdit, nullptr);
    ExchangeCheckField(pDX, kActive, kFieldIsActive);
    ExchangeCheckField(pDX, kInbreedingLock, kAnimalFieldInbreedingLock);
    ExchangeTextField(pDX, kLegs, kFieldLegs, nullptr, nullptr);
    ExchangeTextField(pDX, kGCNumber, kFieldGCNumber, nullptr, nullptr);
    ExchangeTextField(pDX, kTattoo, kAnimalFieldTattoo, nullptr, nullptr);
}

BOOL CAnimalMorePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // The three conditions apply to both registration numbers, so they are tested together. Each
    // number then drives its own chooser: typing the alternate number leaves the main body
    // untouched.
    if (code == EN_CHANGE && m_nBusy == 0 && AutoDetectRegistry) {
        if (id == kRegNo)
            DetectRegisteringBody(kRegNo, m_regBodyChooser);
        else if (id == kRegNoAlt)
            DetectRegisteringBody(kRegNoAlt, m_regBodyAltChooser);
    } else if (code == BN_CLICKED && id == kRegisteringBodies) {
        // Both choosers show entries of the list just edited, so both are refilled, and each keeps
        // its own selection.
        RunRegisteringBodiesCommand(*this, m_regBodyChooser, &m_regBodyAltChooser);
        return TRUE;
    }
    return CAnimalRecordPage::OnCommand(wParam, lParam);
}
