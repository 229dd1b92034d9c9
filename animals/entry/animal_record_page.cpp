/*
 * Applies the rules the animal entry pages share: setting breeder and owner from cattery names
 * found in the animal's name, handing out automatic names, asking questions before an entry is
 * accepted, and moving list-backed text between record and chooser. The page methods fetch text
 * from a control and pass it to free functions, so the rules also run without a page. Name
 * matching offers growing groups of words to a lookup in the contact register. Automatic names
 * depend on one shared preference, NextAutoName, which moves on with each name taken. Questions
 * answered with Yes are remembered in a list the caller owns.
 */
#include "animals/entry/animal_record_page.h"

#include "animals/animal_checks.h"
#include "animals/animal_record.h"
#include "animals/animal_services.h"
#include "animals/contact_prefix_lookup.h"
#include "core/desktop/ddx_helpers.h"
#include "core/text/sorting.h"
#include "core/text/string_helpers.h"
#include "database/document/database_doc.h"
#include "lists/items/item_chooser.h"
#include "lists/items/title_highlight_style.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "records/entry/record_selector_field.h"
#include "shell/main_database_doc.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"
#include "ui/messages/message_prompts.h"
#include "ui/preferences/preferences.h"
#include "ui/preferences/settings_exchange.h"
#include "values/terms_service.h"

// The words between tildes are terms still to be replaced; the questions further down pass such
// text through ExpandedTerms before it is shown.
const char kBreederNote[] =
    "NOTE: in some cases you may find that ~AppName~ will automatically set the breeder as you type in the "
    "~animal~'s name. This happens when the name starts with a ~recognised~ ~cattery~ name (i.e. used as a prefix). "
    "The contact associated with that ~cattery~ name is automatically set to be the breeder, unless you have already "
    "set the breeder manually.\r\n\r\nA similar technique can be used to set the owner by detecting a ~recognised~ "
    "~cattery~ name as an affix.";

const char kOwnerNote[] =
    "NOTE: in some cases you may find that ~AppName~ will automatically set the owner as you type in the ~animal~'s "
    "name. This happens when the name ends with a ~recognised~ ~cattery~ name (i.e. used as an affix). The contact "
    "associated with that ~cattery~ name is automatically set to be the owner, unless you have already set the owner "
    "manually.\r\n\r\nA similar technique can be used to set the breeder by detecting a ~recognised~ ~cattery~ name "
    "as a prefix.\r\n\r\nIf you enter ~aanimal~'s name that has a ~recognised~ ~cattery~ as prefix but no "
    "~recognised~ affix, then both the breeder AND owner will normally be set to the same contact. The logic is that "
    "in many cases the breeder and the owner will be the same. You can disable this if you don't like it - select "
    "Preferences from the Configure menu and click onto the Misc tab.";

IMPLEMENT_DYNAMIC(CAnimalRecordPage, CRecordPage)

namespace {

// The record number that stands for no contact. The name searches return it, a selector without a
// choice holds it in m_nRecord, and TakeAutoName presets its clash number with it.
constexpr DWORD kNone = 0x100000;
// The contact field holding the cattery names as one text; SplitCatteryNames takes it apart.
constexpr int kContactPrefixesField = 97;

// The candidate as looked up: blanks after it (a name typed with two blanks in a row)
// are no part of a cattery name.
DWORD LookUp(CString candidate, const std::function<DWORD(const char*)>& lookup)
{
    candidate.TrimRight();
    // A candidate can be empty, for instance the last word of a name that ends in a blank; it
    // counts as no match and is not looked up.
    if (candidate.IsEmpty())
        return kNone;
    return lookup(candidate);
}

CString LeadingTrimmed(const char* name)
{
    // A null name becomes an empty one. With leading blanks gone, the first blank found is sure to
    // follow a word.
    CString text(name ? name : "");
    text.TrimLeft();
    return text;
}

} // namespace

CAnimalRecordPage::CAnimalRecordPage(CRecord* record, UINT templateId, UINT captionId)
    : CRecordPage(record, templateId, captionId)
{
}

CAnimalRecordPage::CAnimalRecordPage(CRecord* record, UINT templateId, const CString& caption)
    : CRecordPage(record, templateId, caption)
{
}

CAnimalRecordPage::~CAnimalRecordPage() = default;

BOOL CAnimalRecordPage::OnInitDialog()
{
    return CRecordPage::OnInitDialog();
}

void CAnimalRecordPage::SetBreederOwnerFromName(BOOL forced, CWnd* nameEdit, CRecordSelectorField& breeder,
                                                CRecordSelectorField& owner)
{
    if (!nameEdit || !nameEdit->GetSafeHwnd())
        return;
    CString name;
    nameEdit->GetWindowText(name);
    // The entry flags come from the page, so a page opened with ENTRY_NO_AUTO_BREEDER or
    // ENTRY_NO_AUTO_OWNER keeps that selector untouched unless forced is set.
    ApplyBreederOwnerFromName(name, forced, m_nEntryFlags, breeder, owner);
}

void CAnimalRecordPage::DetectRegisteringBody(int controlId, CItemChooser& chooser)
{
    CWnd* control = GetDlgItem(controlId);
    if (!control)
        return;
    CString text;
    control->GetWindowText(text);
    CStringArray names;
    GetRegisteringBodyNames(GetRegister(), names);
    // The names are read afresh from the database for each call. When none of them occurs in the
    // text, the chooser keeps its present choice.
    const CString body = FindRegisteringBodyInText(text, names);
    if (!body.IsEmpty())
        chooser.SelectName(body);
}

// --- The shared rules.

DWORD FindNamePrefixContact(const char* nameText, int maxBlanks, const std::function<DWORD(const char*)>& lookup)
{
    // Tries the shortest beginning first and stops at the first contact found, so a one-word match
    // wins over a longer one. With maxBlanks 2, "Van Der Smith's Pride" tries "Van", "Van Der" and
    // "Van Der Smith".
    const CString name = LeadingTrimmed(nameText);
    const int firstBlank = name.Find(' ');
    if (name.IsEmpty() || firstBlank <= 0)
        return kNone;
    // The end of a candidate: the blank after its last word, or an apostrophe inside that
    // word ("Smith's Pride" tries "Smith").
    auto cutAt = [&name](int wordStart, int blank) {
        // The search starts at the candidate's last word, so an apostrophe in an earlier word does
        // not shorten a longer candidate.
        const int apostrophe = name.Find('\'', wordStart);
        return apostrophe >= 0 && apostrophe < blank ? apostrophe : blank;
    };
    int blank = firstBlank;
    DWORD found = LookUp(name.Left(cutAt(0, blank)), lookup);
    for (int extensions = 0; found == kNone && extensions < maxBlanks; ++extensions) {
        // Without a further blank the rest is the last word of the name, which is the animal's own
        // and is not tried.
        const int next = name.Find(' ', blank + 1);
        if (next < 0)
            break;
        found = LookUp(name.Left(cutAt(blank + 1, next)), lookup);
        // Moves on to the blank after the word just tried, also when that candidate was cut at an
        // apostrophe; otherwise the next search would find the same blank again.
        blank = next;
    }
    return found;
}

DWORD FindNameAffixContact(const char* nameText, int maxBlanks, const std::function<DWORD(const char*)>& lookup)
{
    // Mirrors the prefix search from the other end, without cutting at apostrophes. With maxBlanks
    // 2, "Blue Boy Of Smith" tries "Smith", "Of Smith" and "Boy Of Smith".
    const CString name = LeadingTrimmed(nameText);
    if (name.IsEmpty() || name.Find(' ') <= 0)
        return kNone;
    int blank = name.ReverseFind(' ');
    DWORD found = LookUp(name.Mid(blank + 1), lookup);
    for (int extensions = 0; found == kNone && extensions < maxBlanks; ++extensions) {
        // Looks only at the text before the current blank. No earlier blank means that just the
        // first word is left to add, so the search ends there.
        const int previous = name.Left(blank).ReverseFind(' ');
        if (previous <= 0)
            break;
        found = LookUp(name.Mid(previous + 1), lookup);
        blank = previous;
    }
    return found;
}

void ApplyBreederOwnerFromName(const char* name, BOOL forced, DWORD entryFlags, CRecordSelectorField& breeder,
                               CRecordSelectorField& owner)
{
    // The selectors' register is the contacts'; the owner's serves when the breeder has none.
    CRecordRegister* contacts = breeder.m_pRegister ? breeder.m_pRegister : owner.m_pRegister;
    if (!contacts)
        return;
    const auto lookup = [contacts](const char* text) { return FindContactByPrefix(contacts, text); };
    const int maxBlanks = GetMaxPrefixBlanks(contacts);
    // The prefix contact is looked up even when the breeder may not be changed, because the owner
    // rule below can still need it.
    const DWORD prefixContact = FindNamePrefixContact(name, maxBlanks, lookup);
    // Without forced, a breeder is replaced only if none is chosen or the choice is not marked as
    // changed, and only if the entry flags allow it. A name without a known prefix leaves the
    // present breeder alone; it is not cleared.
    if (prefixContact != kNone &&
        (forced || ((breeder.m_nRecord == kNone || !breeder.m_bChanged) && !(entryFlags & ENTRY_NO_AUTO_BREEDER))))
        breeder.SetRecord(prefixContact);
    const BOOL ownerConsidered =
        forced || ((owner.m_nRecord == kNone || !owner.m_bChanged) && !(entryFlags & ENTRY_NO_AUTO_OWNER));
    if (!ownerConsidered)
        return;
    // A cattery name at the end takes precedence for the owner. The prefix contact is used only
    // when there is no affix match and the preference allows it.
    const DWORD affixContact = FindNameAffixContact(name, maxBlanks, lookup);
    if (affixContact != kNone)
        owner.SetRecord(affixContact);
    else if (AssumeBreederIsOwnerWhenAutoSettingBreeder && prefixContact != kNone)
        owner.SetRecord(prefixContact);
}

CString FindRegisteringBodyInText(const char* text, const CStringArray& bodies)
{
    CString number(text ? text : "");
    number.Trim();
    // Blank text can name no body, so the list is not searched.
    if (number.IsEmpty())
        return CString();
    return FindListEntryInText(number, bodies);
}

void GetRegisteringBodyNames(CRecordRegister* reg, CStringArray& names)
{
    // Emptied before the checks, so a caller without a register or a suitable document gets an
    // empty list and not its earlier contents.
    names.RemoveAll();
    auto* doc = reg ? dynamic_cast<CMainDatabaseDoc*>(reg->m_pDocument) : nullptr;
    if (!doc || !doc->m_pRegisteringBodies)
        return;
    const CNamedStringMap& settings = doc->m_pRegisteringBodies->m_settings;
    // The names are the keys of the map; the values are not needed. A map gives its keys in no
    // useful order, so the sort below is what makes the first match predictable.
    for (POSITION pos = settings.GetStartPosition(); pos;) {
        CString name, value;
        settings.GetNextAssoc(pos, name, value);
        names.Add(name);
    }
    SortStringArrayFolded(&names, FALSE);
}

BOOL AdvanceAutoName(CString& name)
{
    // Works like an odometer with a different wheel at each place: a character below its top value
    // is raised and ends the walk, one at its top value wraps and carries to the left. "A9z"
    // becomes "B0a", and the length never changes.
    for (int i = name.GetLength() - 1; i >= 0; --i) {
        const char c = name[i];
        if (c >= '0' && c <= '9') {
            if (c != '9') {
                name.SetAt(i, char(c + 1));
                return FALSE;
            }
            name.SetAt(i, '0');
        } else if (c >= 'a' && c <= 'z') {
            if (c != 'z') {
                name.SetAt(i, char(c + 1));
                return FALSE;
            }
            name.SetAt(i, 'a');
        } else if (c >= 'A' && c <= 'Z') {
            if (c != 'Z') {
                name.SetAt(i, char(c + 1));
                return FALSE;
            }
            name.SetAt(i, 'A');
        }
    }
    // Also reached when the text has no digit or unaccented letter at all; the text is then
    // unchanged.
    return TRUE;
}

// Tests one candidate after another on the record itself. If NextAutoName is "A0009" and another
// animal holds that name, the result is "A0010" and the preference becomes "A0011".
BOOL TakeAutoName(CRecord* animal, CString& name)
{
    CString next = NextAutoName.IsEmpty() ? CString("A0001") : NextAutoName;
    // A sequence repeats after at most this many names (26 x 26 x 10 x 10 x ... for its
    // letters and digits); after wrapping, an earlier name may already be in use, so the
    // names other animals hold are passed over. The register's record count bounds the
    // names that can be taken, so the walk stops soon after it.
    LONG limit = 1;
    // With three records in the register the limit is 4, which allows five candidates, numbered 0
    // to 4.
    if (animal && animal->m_pRegister)
        limit += animal->m_pRegister->m_allocated.GetCount();
    CString candidate = next;
    BOOL free = FALSE;
    for (LONG tries = 0; tries <= limit && !free; ++tries) {
        free = TRUE;
        // Without an animal or its register there is nothing to compare with, so the first
        // candidate is accepted unchecked.
        if (animal && animal->m_pRegister) {
            // The record's own unique-field check decides, exactly as it will on OK.
            const BOOL wasSet = !animal->IsFieldNotSet(kAnimalFieldName);
            // The candidate is written into the live record just for the check, so the old state
            // must be put back before the loop goes on. A field that was not set is cleared again,
            // since writing an empty text is a different operation.
            const CString old = animal->GetTextOr(kAnimalFieldName, "");
            animal->SetText(kAnimalFieldName, candidate);
            CString message;
            LONG clash = LONG(kNone);
            animal->CheckUniqueFields(message, &clash);
            if (wasSet)
                animal->SetText(kAnimalFieldName, old);
            else
                animal->ClearField(kAnimalFieldName);
            free = clash == LONG(kNone);
        }
        if (!free) {
            AdvanceAutoName(candidate);
            // Back at the starting name after a full round. This also ends the loop for a text
            // that AdvanceAutoName cannot change.
            if (candidate == next)
                break; // every name of the sequence is taken
        }
    }
    if (!free)
        return FALSE;
    name = candidate;
    // The preference must hold the name after the one handed out, or the next animal would be
    // offered the same name first.
    CString following = candidate;
    AdvanceAutoName(following);
    NextAutoName = following;
    SetSettingsChanged(TRUE);
    return TRUE;
}

namespace {

BOOL AlreadyConfirmed(const CStringArray* confirmed, const CString& question)
{
    // The full text of the question is the key. Without a list nothing is remembered and the
    // question is asked each time.
    return confirmed && FindString(*confirmed, question, TRUE) >= 0;
}

} // namespace

BOOL ConfirmUnknownSex(CRecord* animal, CStringArray* confirmed)
{
    // A missing record or a sex already set needs no question and counts as agreement.
    if (!animal || !animal->IsFieldNotSet(kAnimalFieldSex))
        return TRUE;
    const CString question =
        ExpandedTerms("You have not specified the sex of this ~animal~.\n\nDid you mean to leave the sex as unknown?");
    if (AlreadyConfirmed(confirmed, question))
        return TRUE;
    if (!AskYesNoDefaultNo(nullptr, 0, "%s", question.GetString()))
        return FALSE;
    if (confirmed)
        confirmed->Add(question);
    return TRUE;
}

BOOL ConfirmGenerationGaps(CRecord* animal, CStringArray* confirmed)
{
    // The cast gives null for a null pointer and for a record of another type; both pass without a
    // check.
    auto* record = dynamic_cast<CAnimalRecord*>(animal);
    if (!record)
        return TRUE;
    CStringArray problems;
    CheckGenerationGap(*record, problems);
    for (int i = 0; i < problems.GetSize(); ++i) {
        // Expanded before the comparison, because the remembered list holds the expanded text.
        const CString problem = ExpandedTerms(problems[i]);
        if (AlreadyConfirmed(confirmed, problem))
            continue;
        int remembered = 0;
        // Read before the question is put, as a No holds the entry back only when this call
        // reported the prompt as shown.
        const BOOL shown = LookupMessagePrompt("WarnOnGenGapError", &remembered);
        const BOOL yes =
            AskYesNoDefaultNo("WarnOnGenGapError", 0, "%s.\n\nDo you want to continue?", problem.GetString());
        if (!yes && shown)
            return FALSE;
        if (yes && confirmed)
            confirmed->Add(problem);
    }
    return TRUE;
}

CString BreederNameStart(CRecordSelectorField& breeder, DWORD contact)
{
    // The number is checked against the register before the record is fetched, so a contact that
    // is no longer allocated gives an empty start.
    if (contact == kNone || !breeder.m_pRegister || !breeder.m_pRegister->IsAllocated(LONG(contact)))
        return CString();
    CRecord* record = breeder.m_pRegister->GetRecord(LONG(contact));
    if (!record)
        return CString();
    CStringArray names;
    if (!SplitCatteryNames(record->GetTextOr(kContactPrefixesField, ""), names))
        return CString();
    return names[0] + " ";
}

CNamedItemList* GetRegisteringBodyList(CRecordRegister* reg)
{
    // The list stays with the document, so the pointer must not be used after the document has
    // closed.
    auto* doc = reg ? dynamic_cast<CMainDatabaseDoc*>(reg->m_pDocument) : nullptr;
    return doc ? doc->m_pRegisteringBodies : nullptr;
}

CNamedItemList* GetTitleHighlightStyleList(CRecordRegister* reg)
{
    auto* doc = reg ? dynamic_cast<CDatabaseDoc*>(reg->m_pDocument) : nullptr;
    return doc ? &doc->GetTitleHighlightStyles() : nullptr;
}

void ExchangeItemListField(CRecordFieldExchange& exchange, CDataExchange* pDX, int controlId, int buttonId, int fieldId,
                           CItemChooser& chooser, CNamedItemList* list, const char* defaultText)
{
    CRecord* record = exchange.m_pRecord;
    if (!record)
        return;
    // The hint is set up in both directions of the exchange, before the text is read or written.
    exchange.AddFieldHint(pDX, controlId, fieldId, nullptr);
    const CString defaultValue(defaultText ? defaultText : "");
    // Saving starts from the stored value too, so a chooser that takes no part in the
    // exchange leaves the field as it was.
    CString text = defaultValue;
    if (!record->IsFieldNotSet(fieldId))
        text = record->GetFieldText(fieldId);
    if (list) {
        CObject* context =
            exchange.GetRegister() ? dynamic_cast<CObject*>(exchange.GetRegister()->m_pDocument) : nullptr;
        // Unknown text is accepted, so a stored name that is missing from the list need not stop
        // the exchange.
        list->AttachChooser(pDX, controlId, buttonId, chooser, text, context, 0,
                            ITEMCHOOSER_ALLOW_EMPTY | ITEMCHOOSER_ACCEPT_UNKNOWN);
    } else {
        DDX_TrimmedText(pDX, controlId, text, 0, 32767);
    }
    // Loading ends here; the rest writes to the record and must run only on a save.
    if (!pDX->m_bSaveAndValidate)
        return;
    text.Trim();
    // Nothing chosen: the stored value was not among the list's names (a style since
    // deleted, say) and the user chose none in its place, so it stays.
    if (text.IsEmpty() && list)
        return;
    // Empty text gets this far only without a list, where it means that the user emptied the box.
    // Otherwise the text equals the default, which is represented by a field that is not set.
    if (text.IsEmpty() || text == defaultValue) {
        // A stored value that already means the default (empty, or the default's own
        // name) stays as it is: only a real style or body chosen away is cleared.
        if (!record->IsFieldNotSet(fieldId)) {
            CString stored = record->GetFieldText(fieldId);
            stored.Trim();
            if (!stored.IsEmpty() && stored != defaultValue)
                record->ClearField(fieldId);
        }
    } else {
        record->SetText(fieldId, text);
    }
}

void StartNameFromBreeder(CWnd* window, int nameId, CRecordSelectorField& breeder, BOOL fromBreeder, DWORD contact)
{
    if (!fromBreeder || contact == kNone || !window)
        return;
    CWnd* edit = window->GetDlgItem(nameId);
    if (!edit)
        return;
    CString name;
    edit->GetWindowText(name);
    // Text the user has already typed is never overwritten.
    if (!name.IsEmpty())
        return;
    const CString start = BreederNameStart(breeder, contact);
    if (start.IsEmpty())
        return;
    edit->SetWindowText(start);
    edit->SetFocus();
    // Equal start and end select nothing and just place the caret: for "Smith " both are 6, so
    // typing continues after the blank.
    edit->SendMessage(EM_SETSEL, WPARAM(start.GetLength()), LPARAM(start.GetLength()));
}
