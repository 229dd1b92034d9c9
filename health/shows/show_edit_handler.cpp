// The show register's edit handler: the show and class names in use (for the name boxes of
// the show record pages), the follow-up offers after an interactive change (an accounting
// record for the entry fee and for the prize money, an appointment for a show still to
// come), and the show records check of Detect Database Inconsistencies.
#include "health/shows/show_info.h"
#include "health/shows/show_record.h"

#include "animals/animal_record.h"
#include "animals/related/animal_related_searches.h"
#include "contacts/appointments/appointment_record.h"
#include "core/text/folding.h"
#include "core/text/person_names.h"
#include "platform/windows/cursor.h"
#include "platform/windows/msgloop.h"
#include "records/common/select_record_dlg.h"
#include "shell/record_types.h"
#include "store/indexes/record_index.h"
#include "store/kinds/currency/currency_field_value.h"
#include "store/records/field_ref.h"
#include "store/registers/accounting_offer.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "store/registers/register_types.h"
#include "ui/messages/message_functions.h"
#include "ui/messages/progress_wnd.h"
#include "ui/preferences/preferences.h"
#include "values/terms_service.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

// Keeps sorted lists of the show and class names in use, offers follow-up records after
// interactive changes, and checks show records for contradictions. The lists are built once from
// the whole register, then grow as records are added or stored. For the offers, the commit and
// propagate steps both collect record numbers, and the propagate step then works through them,
// writing a flag or a chosen contact back to the show record as each offer succeeds. The check
// groups records by show, then by class, and compares the members of each group.
IMPLEMENT_DYNAMIC(CShowRecordEditHandler, CRecordEditHandler)

namespace {

// Stands for no record at all. Links and choices are tested with < kNone or >= kNone rather than
// for equality, so any number from 0x100000 up also counts as none.
constexpr DWORD kNone = 0x100000;
// The accounting entry's creation flags: the animal, the payee and the kind are fixed.
constexpr DWORD kAcctEntryFlags = 0xB;
// The appointment's: its animal, contact and date are fixed.
constexpr DWORD kApptEntryFlags = 0x7;
// The completion of a prize money record: no invoice number, no registered VAT code.
constexpr int kPrizeMoneyRecalc = 3;

// Returns kNone when the dialog is closed without OK, so a caller needs only the range test to
// tell a choice from a cancel.
DWORD ChooseContactByDialog(CRecordRegister& contacts)
{
    CSelectRecordDlg dialog(kSelectRecordTemplate, AfxGetMainWnd(), &contacts, ExpandedTerms("~organising~ body"), 3,
                            16, 0, "Click here to select", "d-uniq", "d-c-showorganisingbodies");
    if (dialog.DoModal() != IDOK)
        return kNone;
    return dialog.m_nSelectedRecord;
}

// Returns TRUE only if the dialog reports acceptance. The record number it hands back is not
// passed on, so callers learn only whether to set their follow-up flag.
BOOL ShowNewRecordWindow(CRecordRegister& reg, CRecord* record, DWORD flags)
{
    // Filled in by NewRecordDialog and owned here afterwards. It has to stay alive while the
    // dialog runs and be deleted on every way out, which is why the exception path deletes it
    // before rethrowing. Deleting it while still null does nothing.
    CDeferRedraw* deferral = nullptr;
    LONG number = LONG(kNone);
    int accepted = 0;
    try {
        accepted = reg.NewRecordDialog(record, flags, AfxGetMainWnd(), &deferral, &number);
    } catch (...) {
        delete deferral;
        throw;
    }
    delete deferral;
    return accepted != 0;
}

// One shared set of replaceable hooks, created on first use. A hook left unset makes ChooseContact
// and ShowNewRecord fall back to the real dialogs.
ShowOfferServices& Services()
{
    static ShowOfferServices services;
    return services;
}

DWORD ChooseContact(CRecordRegister& contacts)
{
    return Services().chooseOrganisingBody ? Services().chooseOrganisingBody(contacts)
                                           : ChooseContactByDialog(contacts);
}

BOOL ShowNewRecord(CRecordRegister& reg, CRecord* record, DWORD flags)
{
    return Services().showNewRecord ? Services().showNewRecord(reg, record, flags)
                                    : ShowNewRecordWindow(reg, record, flags);
}

// Gives an unset CurrencyValue when the field is missing, not set or not of the currency kind. The
// kind test must come before the static_cast, which checks nothing itself.
CurrencyValue AmountOf(CRecordRegister& reg, LONG n, int field, int variant)
{
    CFieldRef ref;
    const CFieldValue* value = reg.GetRecordField(ref, n, field, variant);
    if (!value || !value->IsSet() || value->GetKind() != FieldKindCurrency)
        return CurrencyValue();
    return static_cast<const CCurrencyFieldValue*>(value)->m_amount;
}

// Two amounts are the same when both are not set, or both are set and equal.
bool AmountChanged(CRecordRegister& reg, LONG n, int field)
{
    // VariantSecond supplies the earlier amount and VariantCurrent the present one. From not set
    // to 20 is a change, from 20 to 20 is not, and from not set to 0 is one too, because only one
    // side is given.
    const CurrencyValue before = AmountOf(reg, n, field, VariantSecond);
    const CurrencyValue now = AmountOf(reg, n, field, VariantCurrent);
    if (!before.IsGiven() || !now.IsGiven())
        return before.IsGiven() != now.IsGiven();
    return before.Compare(now) != 0;
}

// Trims before testing, so a name of spaces alone comes back empty. Both users of this function
// leave empty names out of the lists.
CString CleanName(const CString& text)
{
    CString name = text;
    name.Trim();
    return name.IsEmpty() ? name : TitleCaseText(name);
}

// Accents ignored first, so that the list reads in the user's order; texts that differ
// only there stay two entries, in byte order.
int CompareNames(const CString& a, const CString& b)
{
    if (const int folded = FoldedCompare(a, b))
        return folded;
    return std::strcmp(a.GetString(), b.GetString());
}

// Binary search for the insertion place, which works only while the list is already in
// CompareNames order. With A, C, E and the new name D, mid 1 (C) moves lo to 2, mid 2 (E) moves hi
// to 2, and D goes in at 2. A name already present leaves the list as it is.
void InsertSorted(CStringArray& names, const CString& name)
{
    INT_PTR lo = 0, hi = names.GetSize();
    while (lo < hi) {
        const INT_PTR mid = (lo + hi) / 2;
        const int c = CompareNames(names[mid], name);
        if (c == 0)
            return;
        if (c < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    names.InsertAt(lo, name);
}

// The sex of an animal as the check reads it: 0 female, 1 male, 2 not known.
LONG AnimalSex(CRecordRegister* animals, DWORD animal)
{
    // The range test comes first because kNone must not reach IsAllocated as a record number. No
    // register, no link and a link to a record that is gone all read as not known.
    if (!animals || animal >= kNone || !animals->IsAllocated(LONG(animal)))
        return 2;
    CFieldRef ref;
    animals->GetRecordField(ref, LONG(animal), kAnimalFieldSex, VariantCurrent);
    const LONG sex = ref.GetIntOr(2);
    return sex == 0 || sex == 1 ? sex : 2;
}

// Brings every unusable link to the single value kNone: an unset field, a negative number, or one
// of 0x100000 and above. A link of 12 returns 12 and a link of -1 returns kNone. It does not test
// whether the linked record still exists.
DWORD LinkOf(CRecordRegister& reg, LONG n, int field)
{
    CFieldRef ref;
    reg.GetRecordField(ref, n, field, VariantCurrent);
    const LONG link = ref.GetIntOr(LONG(kNone));
    return link >= 0 && DWORD(link) < kNone ? DWORD(link) : kNone;
}

} // namespace

// Returns the hooks that were in force, so that a caller can put them back later with a second
// call. The copy is taken before the overwrite because Services() returns a reference to the live
// set.
ShowOfferServices SetShowOfferServices(const ShowOfferServices& services)
{
    ShowOfferServices previous = Services();
    Services() = services;
    return previous;
}

// Gives the accounting entries and the appointment the same description, so that all follow-ups of
// one show record read alike.
CString MakeShowDescription(const CString& showName, const DateValue& showDate)
{
    // The name is a value, never a format.
    return "Show: " + showName + ", " + showDate.Format(OutputDateFormat);
}

// ---- The names in use ------------------------------------------------------------------------

void CShowRecordEditHandler::OnBeginChanges(DWORD stamp)
{
    CRecordEditHandler::OnBeginChanges(stamp);
    // Fills the lists only when both are empty. Once either holds a name, they are kept up to date
    // by AddNames instead of by another walk over the register.
    if (m_showNames.GetSize() == 0 && m_classNames.GetSize() == 0)
        FillNameLists();
}

void CShowRecordEditHandler::FillNameLists()
{
    m_showNames.RemoveAll();
    m_classNames.RemoveAll();
    if (!m_pRegister)
        return;
    // A walk over many records shows that it is busy.
    std::unique_ptr<CWaitCursor> wait;
    // Exactly 100 records still count as few; the wait cursor appears from 101. The pointer is
    // declared outside the if so that the cursor lasts until the function returns.
    if (m_pRegister->m_allocated.GetCount() > 100)
        wait = std::make_unique<CWaitCursor>();
    // Names are collected unsorted and sorted once at the end, which avoids a search and a shift
    // of the array for every record, as InsertSorted would need.
    std::vector<CString> shows, classes;
    for (LONG n = m_pRegister->m_allocated.FindNext(0); n >= 0 && n < CRecordBitset::kNumberCount;
         n = m_pRegister->m_allocated.FindNext(n + 1)) {
        for (auto [field, list] : {std::pair{kShowFieldShowName, &shows}, std::pair{kShowFieldClassName, &classes}}) {
            CFieldRef ref;
            m_pRegister->GetRecordField(ref, n, field, VariantCurrent);
            const CString name = CleanName(ref.GetTextOr(""));
            if (!name.IsEmpty())
                list->push_back(name);
        }
    }
    for (auto [list, out] : {std::pair{&shows, &m_showNames}, std::pair{&classes, &m_classNames}}) {
        std::sort(list->begin(), list->end(),
                  [](const CString& a, const CString& b) { return CompareNames(a, b) < 0; });
        // std::unique removes only neighbouring duplicates, so it depends on the sort just before
        // it. Both must use CompareNames, the order InsertSorted later relies on.
        list->erase(std::unique(list->begin(), list->end(),
                                [](const CString& a, const CString& b) { return CompareNames(a, b) == 0; }),
                    list->end());
        for (const CString& name : *list)
            out->Add(name);
    }
}

// Only adds names. When a record is renamed, the name it had before stays in the list, as other
// records may still use it.
void CShowRecordEditHandler::AddNames(LONG n)
{
    if (!m_pRegister || n < 0 || !m_pRegister->IsAllocated(n))
        return;
    for (auto [field, list] :
         {std::pair{kShowFieldShowName, &m_showNames}, std::pair{kShowFieldClassName, &m_classNames}}) {
        CFieldRef ref;
        m_pRegister->GetRecordField(ref, n, field, VariantCurrent);
        const CString name = CleanName(ref.GetTextOr(""));
        if (!name.IsEmpty())
            InsertSorted(*list, name);
    }
}

void CShowRecordEditHandler::OnRecordAdded(LONG n)
{
    AddNames(n);
}

void CShowRecordEditHandler::OnRecordStored(LONG n)
{
    AddNames(n);
}

// ---- The follow-up offers -------------------------------------------------------------------

void CShowRecordEditHandler::Capture(const CIdList& added, const CIdList& changed)
{
    for (LONG i = 0; i < added.GetCount(); ++i)
        m_added.push_back(LONG(added.GetAt(i)));
    for (LONG i = 0; i < changed.GetCount(); ++i) {
        const LONG n = LONG(changed.GetAt(i));
        m_changed.push_back(n);
        const bool live = m_pRegister && m_pRegister->IsAllocated(n);
        // One entry goes into each flag list for every number in m_changed, even for a record that
        // no longer exists, which gets false. OnPropagateChanges reads the three lists by the same
        // index, so skipping an entry here would attach the flags to the wrong records.
        m_prizeMoneyChanged.push_back(live && AmountChanged(*m_pRegister, n, kShowFieldPrizeMoney));
        m_entryFeeChanged.push_back(live && AmountChanged(*m_pRegister, n, kShowFieldEntryFee));
    }
}

void CShowRecordEditHandler::OnCommitChanges(DWORD stamp, const CIdList& added, const CIdList& changed)
{
    // The base class runs first, then whatever an earlier round left waiting is dropped, whether
    // or not this change is interactive. Capture only appends, so without the clearing old records
    // would be offered again.
    CRecordEditHandler::OnCommitChanges(stamp, added, changed);
    m_added.clear();
    m_changed.clear();
    m_prizeMoneyChanged.clear();
    m_entryFeeChanged.clear();
    // Imports, sample data and the wizard make bulk changes: nothing is offered for them.
    if (stamp != kChangeInteractive)
        return;
    // Reached for interactive changes only, so a bulk change leaves the handled marks alone. A new
    // interactive commit starts with none.
    m_handled.clear();
    Capture(added, changed);
}

void CShowRecordEditHandler::OnPropagateChanges(DWORD stamp, const CIdList& added, const CIdList& changed)
{
    CRecordEditHandler::OnPropagateChanges(stamp, added, changed);
    if (stamp != kChangeInteractive) {
        m_added.clear();
        m_changed.clear();
        m_prizeMoneyChanged.clear();
        m_entryFeeChanged.clear();
        return;
    }
    // Adds to what OnCommitChanges already collected instead of replacing it, so the offers below
    // cover the records of both steps.
    Capture(added, changed);
    // Taken out first: the offers' own changes arrive in the next round.
    const std::vector<LONG> newRecords = std::move(m_added);
    const std::vector<LONG> changedRecords = std::move(m_changed);
    const std::vector<bool> prizeMoneyChanged = std::move(m_prizeMoneyChanged);
    const std::vector<bool> entryFeeChanged = std::move(m_entryFeeChanged);
    // A moved-from vector is valid but its contents are unspecified. Clearing makes sure the
    // members are empty before an offer can cause further changes.
    m_added.clear();
    m_changed.clear();
    m_prizeMoneyChanged.clear();
    m_entryFeeChanged.clear();
    // For a new record the two change flags are passed as FALSE and carry no meaning, because
    // OfferAmount looks at isNew first.
    for (LONG n : newRecords)
        OfferFollowUps(n, TRUE, FALSE, FALSE);
    for (std::size_t i = 0; i < changedRecords.size(); ++i) {
        const LONG n = changedRecords[i];
        // Tested just before each offer, not once in advance, because offers made earlier in this
        // pass can mark records. If record 7 is in both lists and its entry fee offer was accepted
        // as a new record, it is not offered again here.
        if (IsHandled(n))
            continue;
        OfferFollowUps(n, FALSE, entryFeeChanged[i], prizeMoneyChanged[i]);
    }
}

BOOL CShowRecordEditHandler::IsHandled(LONG n) const
{
    return std::find(m_handled.begin(), m_handled.end(), n) != m_handled.end();
}

void CShowRecordEditHandler::MarkHandled(LONG n)
{
    if (!IsHandled(n))
        m_handled.push_back(n);
}

// Stores in the show record that a follow-up was made and marks the record handled. Callers use it
// only after the accounting record or appointment was accepted, so a cancelled window leaves the
// flag unset.
void CShowRecordEditHandler::SetFollowUpFlag(LONG n, int fieldId)
{
    if (!m_pRegister || !m_pRegister->IsAllocated(n))
        return;
    // Changes are made on the clone and take effect through EndRecordChange. A null clone means
    // the change could not begin, and then the record is neither flagged nor marked as handled.
    CRecord* clone = m_pRegister->BeginRecordChange(n);
    if (!clone)
        return;
    clone->SetFlagField(fieldId, 1);
    m_pRegister->EndRecordChange(clone, TRUE);
    MarkHandled(n);
}

// Returns a known payee at once and leaves asked alone. Otherwise it asks until a contact is
// chosen or the user agrees to go on without one, and sets asked to TRUE. The result kNone
// together with asked therefore means the user has declined or there was no contact register to
// choose from.
DWORD CShowRecordEditHandler::ChooseOrganisingBody(LONG n, DWORD payee, BOOL& asked)
{
    if (payee < kNone)
        return payee;
    CRegisterSet* doc = m_pRegister ? m_pRegister->m_pDocument : nullptr;
    CRecordRegister* contacts = doc ? GetRegisterOfType(doc, kRegContact) : nullptr;
    while (contacts) {
        const DWORD chosen = ChooseContact(*contacts);
        // The chosen contact must still exist when the dialog closes. If it does not, this is
        // treated like a cancel and the question below follows.
        if (chosen < kNone && contacts->IsAllocated(LONG(chosen))) {
            payee = chosen;
            // The show record may have gone while the dialog was open. The choice still serves as
            // payee for the offers in hand, but it is written back only to a live record. Once
            // written, it stays even if the user then cancels the accounting entry or appointment.
            if (m_pRegister->IsAllocated(n)) {
                if (CRecord* clone = m_pRegister->BeginRecordChange(n)) {
                    clone->SetLink(kShowFieldOrganisingBody, chosen);
                    clone->StampLastUpdated();
                    m_pRegister->EndRecordChange(clone, TRUE);
                    MarkHandled(n);
                }
            }
            break;
        }
        // Yes leaves the loop without a contact; No brings the selection dialog up again.
        if (AskYesNo(nullptr, 0, "%s",
                     ExpandedTerms("You need to specify the ~organising~ body in order to do this.\n\nAre you sure "
                                   "you want to continue without specifying the ~organising~ body?")
                         .GetString()))
            break;
    }
    asked = TRUE;
    return payee;
}

// Makes one accounting offer, for the entry fee or the prize money, and returns TRUE only when the
// record was made. payee and asked are references shared with the caller, so a contact chosen here
// also serves the later offers, and a refusal here ends them.
BOOL CShowRecordEditHandler::OfferAmount(LONG n, BOOL isNew, BOOL changed, int amountField, int flagField,
                                         const char* word, BOOL income, DWORD& payee, BOOL& asked,
                                         const CString& description)
{
    // Having once declined to name a contact, the user is not asked again for this show record.
    if (payee >= kNone && asked)
        return FALSE;
    const CurrencyValue amount = AmountOf(*m_pRegister, n, amountField, VariantCurrent);
    if (!OfferAccountingRecord(isNew, n, flagField, isNew ? FALSE : changed, amount, word))
        return FALSE;
    payee = ChooseOrganisingBody(n, payee, asked);
    if (payee >= kNone)
        return FALSE;
    // The answer decides only whether the paid date is filled in with today. The accounting record
    // is offered either way.
    const BOOL paid = AskYesNo(
        nullptr, 0, "%s", income ? "Has this prize money been paid to you?" : "Have you paid this show entry fee?");
    CRegisterSet* doc = m_pRegister->m_pDocument;
    if (!doc)
        return FALSE;
    AccountingOffer offer;
    offer.income = income ? true : false;
    offer.contact = payee;
    offer.animal = LinkOf(*m_pRegister, n, kShowFieldAnimal);
    offer.category = income ? "Prize Money" : "Show Fee";
    offer.description = description;
    offer.net = amount;
    offer.net.given = 1;
    CFieldRef date;
    m_pRegister->GetRecordField(date, n, kShowFieldShowDate, VariantCurrent);
    offer.date = date.GetDateOr(0, 0, 0);
    if (paid)
        offer.datePaid.SetToday();
    offer.entryFlags = kAcctEntryFlags;
    offer.recalcOptions = income ? kPrizeMoneyRecalc : 0;
    if (!MakeOfferedAccountingRecord(*doc, offer, AfxGetMainWnd()))
        return FALSE;
    SetFollowUpFlag(n, flagField);
    return TRUE;
}

// Runs the offers for one record in a fixed order: entry fee, prize money, appointment. Each one
// may put up dialogs.
void CShowRecordEditHandler::OfferFollowUps(LONG n, BOOL isNew, BOOL entryFeeChanged, BOOL prizeMoneyChanged)
{
    if (!m_pRegister || n < 0 || !m_pRegister->IsAllocated(n))
        return;
    CRegisterSet* doc = m_pRegister->m_pDocument;
    if (!doc)
        return;
    // An entry of an animal at a named, dated show, or nothing is offered.
    const DWORD animal = LinkOf(*m_pRegister, n, kShowFieldAnimal);
    CFieldRef nameRef, dateRef;
    m_pRegister->GetRecordField(nameRef, n, kShowFieldShowName, VariantCurrent);
    m_pRegister->GetRecordField(dateRef, n, kShowFieldShowDate, VariantCurrent);
    const CString showName = nameRef.GetTextOr("");
    const DateValue showDate = dateRef.GetDateOr(0, 0, 0);
    if (animal >= kNone || showDate.year == 0 || showName.IsEmpty())
        return;
    const CString description = MakeShowDescription(showName, showDate);
    // Starts from the contact already linked to the show record, if there is one. If the link is
    // empty and the user picks contact 12 for the entry fee, payee becomes 12 and neither the
    // prize money nor the appointment asks for a contact again.
    DWORD payee = LinkOf(*m_pRegister, n, kShowFieldOrganisingBody);
    BOOL asked = FALSE;

    OfferAmount(n, isNew, entryFeeChanged, kShowFieldEntryFee, kShowFieldAddedEntryFeeAcct, "entry fee", FALSE, payee,
                asked, description);
    OfferAmount(n, isNew, prizeMoneyChanged, kShowFieldPrizeMoney, kShowFieldAddedPrizeMoneyAcct, "prize money", TRUE,
                payee, asked, description);

    // A show still to come: an entry in the diary.
    if ((payee >= kNone && asked) || !showDate.IsAfterToday())
        return;
    // Comes before the choice of contact, so nobody is asked for an organising body for an
    // appointment they do not want.
    if (!OfferDiaryEntry(isNew, n, kShowFieldAddedAppt, "show record", "an entry"))
        return;
    payee = ChooseOrganisingBody(n, payee, asked);
    if (payee >= kNone)
        return;
    CRecordRegister* appointments = GetRegisterOfType(doc, kRegAppt);
    if (!appointments)
        return;
    CString error;
    CRecord* appointment = appointments->AddRecord(nullptr, nullptr, 0, &error);
    if (!appointment) {
        ErrorBox(nullptr, 0, "Unable to add new appointment/task: %s", error.GetString());
        return;
    }
    // The fields are filled in before the window opens, because the entry flags fix the animal,
    // contact and date there.
    appointment->SetDate(kApptFieldDate, showDate);
    appointment->SetText(kApptFieldDescription, description);
    appointment->SetLink(kApptFieldAnimal, animal);
    appointment->SetLink(kApptFieldContact, payee);
    if (ShowNewRecord(*appointments, appointment, kApptEntryFlags))
        SetFollowUpFlag(n, kShowFieldAddedAppt);
}

// ---- The show records check -----------------------------------------------------------------

void CShowRecordEditHandler::ListChecks(RecordCheckList& checks)
{
    checks.Add(kShowCheckBit, "Inconsistencies in show records");
}

// The show check runs only if its bit is selected and the name index exists; otherwise the base
// class decides the result. FALSE from CheckShowRecords means the user cancelled.
BOOL CShowRecordEditHandler::RunCheck(CProgressWnd* progress, DWORD selected, CStringArray& problems)
{
    if (!(selected & kShowCheckBit) || !m_pRegister || !m_pRegister->FindIndex(kShowIndexByShowName))
        return CRecordEditHandler::RunCheck(progress, selected, problems);
    return CheckShowRecords(progress, problems);
}

// Works in two passes: the first sorts all records into shows, the second compares the records
// within each show and then within each class. Problems already added stay in the list when the
// user cancels during the second pass.
BOOL CShowRecordEditHandler::CheckShowRecords(CProgressWnd* progress, CStringArray& problems)
{
    CRecordRegister* reg = m_pRegister;
    CRecordIndex* index = reg ? reg->FindIndex(kShowIndexByShowName) : nullptr;
    if (!index)
        return TRUE;
    CRecordRegister* animals = reg->m_pDocument ? GetRegisterOfType(reg->m_pDocument, kRegAnimal) : nullptr;

    // The index brings the records of one show together, but it sorts the names without
    // regard to case: "Summer Show" and "summer show" may interleave. The records are
    // grouped by the show's identity itself, in the order the index first meets each show.
    struct ShowGroup {
        std::vector<LONG> records;
    };
    std::vector<ShowGroup> shows;
    // Maps a show's exact name and date to its position in shows. A position stays valid when the
    // vector grows, whereas a pointer to an element would not. The same name on two dates makes
    // two shows.
    std::map<std::pair<std::string, std::tuple<int, int, int>>, std::size_t> showOf;
    const LONG count = index->GetCount();
    for (LONG p = 0; p < count; ++p) {
        const LONG n = LONG(index->GetAt(p));
        // Messages are pumped at entries 0, 64, 128 and so on, which keeps the window responsive
        // and Cancel working without the cost of doing it for every record.
        if (progress && p % 64 == 0) {
            progress->PumpMessages();
            if (progress->m_bCancelled)
                return FALSE;
        }
        if (!reg->IsAllocated(n))
            continue;
        CFieldRef nameRef, dateRef;
        reg->GetRecordField(nameRef, n, kShowFieldShowName, VariantCurrent);
        reg->GetRecordField(dateRef, n, kShowFieldShowDate, VariantCurrent);
        const CString name = nameRef.GetTextOr("");
        const DateValue date = dateRef.GetDateOr(0, 0, 0);
        // Not a show without both.
        if (name.IsEmpty() || date.year == 0)
            continue;
        const auto key = std::make_pair(std::string(name.GetString(), std::size_t(name.GetLength())),
                                        std::make_tuple(date.year, date.month, date.day));
        auto found = showOf.find(key);
        // A new group gets its first record straight after it is created, so no group is ever
        // empty and front() is valid in the second pass.
        if (found == showOf.end()) {
            found = showOf.emplace(key, shows.size()).first;
            shows.emplace_back();
        }
        shows[found->second].records.push_back(n);
    }

    for (const ShowGroup& show : shows) {
        if (progress) {
            progress->SetPos(progress->m_nPos + 1);
            progress->PumpMessages();
            if (progress->m_bCancelled)
                return FALSE;
        }
        ShowInfo first;
        if (!first.LoadFromRecord(*reg, show.records.front()))
            continue;
        const CString caption = first.GetCaption();
        bool consistent = true;
        // Every record is compared with the first one, and the loop stops at the first difference,
        // so a show yields at most one line of this kind however many records disagree.
        for (std::size_t i = 1; i < show.records.size() && consistent; ++i) {
            ShowInfo other;
            other.LoadFromRecord(*reg, show.records[i]);
            consistent = other.IsIdentical(first) != FALSE;
        }
        if (!consistent) {
            problems.Add("E" +
                         FillRelatedListTitle("one or more show records for the show '%s' have inconsistent "
                                              "show information",
                                              {caption}));
            reg->TrimLoadedRecords(FALSE);
            // Classes are not examined for a show whose own details disagree; their problems can
            // appear only once the show itself is consistent.
            continue;
        }
        // The classes of the show, by their identity, in the order first met.
        std::vector<std::vector<std::pair<LONG, ClassInfo>>> classes;
        for (LONG n : show.records) {
            ClassInfo info;
            if (!info.LoadFromRecord(*reg, n))
                continue;
            // Each record is compared with the first member of each class group. That member also
            // serves as the reference for the group in the comparisons below.
            auto same = std::find_if(classes.begin(), classes.end(),
                                     [&info](const auto& group) { return group.front().second.IsSameClass(info); });
            if (same == classes.end())
                classes.push_back({{n, info}});
            else
                same->push_back({n, info});
        }
        for (const auto& group : classes) {
            const ClassInfo& classInfo = group.front().second;
            const CString description = classInfo.GetDescription(reg);
            bool sexLine = false;
            bool classLine = false;
            for (const auto& [n, info] : group) {
                const bool identical = info.IsIdentical(classInfo) != FALSE;
                if (!identical)
                    classLine = true;
                // The sex is checked only for records that match the reference, since the others
                // are covered by the class line, and not at all for classes open to either sex.
                // After one mismatch the class has its line and further animals are not looked up.
                if (sexLine || !identical || classInfo.sex == ClassInfo::kEither)
                    continue;
                const LONG sex = AnimalSex(animals, LinkOf(*reg, n, kShowFieldAnimal));
                // Class and animal use the same numbers here. In a class with sex 0, an animal of
                // sex 1 is reported, while one of sex 0 or of unknown sex 2 passes.
                if (sex != 2 && sex != classInfo.sex) {
                    problems.Add("E" +
                                 FillRelatedListTitle("one or more show records for the class '%s' in the show "
                                                      "'%s' refer to ~animals~ whose sex is inconsistent with "
                                                      "the class",
                                                      {description, caption}));
                    sexLine = true;
                }
            }
            // Added after the loop, so a class gets one such line however many records differ. The
            // same class can also have a sex line.
            if (classLine)
                problems.Add("E" +
                             FillRelatedListTitle("one or more show records for the class '%s' in the show '%s' "
                                                  "have inconsistent class information",
                                                  {description, caption}));
        }
        reg->TrimLoadedRecords(FALSE);
    }
    return TRUE;
}
