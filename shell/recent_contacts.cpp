/*
 * Keeps the recently used contact addresses as encoded texts in the database's settings and acts
 * on them. The document's commands lead either to UseRecentEntry, which offers the remembered
 * entries in a popup menu, or to ChooseContact, which lets the user pick a contact from an index;
 * the first falls back on the second when it has nothing to offer. Both serve e-mail and web sites
 * alike, with a RecentKind telling them which list, index and action to use. The picking dialog
 * and the contact's own actions are reached through the services installed with
 * SetRecentContactServices.
 */
#include "shell/recent_contacts.h"

#include "controls/recent_list.h"
#include "core/files/file_types.h"
#include "core/text/compact_list.h"
#include "core/text/string_helpers.h"
#include "platform/windows/winapp.h"
#include "shell/main_database_doc.h"
#include "shell/main_doc_settings.h"
#include "shell/main_frame.h"
#include "store/indexes/record_index.h"
#include "store/records/record.h"
#include "ui/commands/menu_ex.h"

namespace {

// The contact's fields: title, forenames, surname or organisation.
constexpr int kFieldTitle = 94;
constexpr int kFieldForenames = 95;
constexpr int kFieldSurname = 96;
constexpr int kContactRegister = 0;
// Stands for "no record" in both directions: FindContactByName answers it when nothing matches,
// and ChooseContact passes it as the preselection and tests for it in the answer.
constexpr LONG kNoContact = 0x100000;

const char kWithEmailIndex[] = "s-c-withemailaddresses-byname";
const char kWithWebSiteIndex[] = "s-c-withwebsites-byname";
constexpr UINT kSendMailTemplate = 608;
constexpr UINT kVisitWebsiteTemplate = 652;
constexpr UINT kEmailPrompt = 33205;
constexpr UINT kWebSitePrompt = 33207;

// The set is built on the first call, so installing and reading reach the same object whichever
// happens first.
RecentContactServices& Services()
{
    static RecentContactServices services;
    return services;
}

// What differs between the e-mail and the web-site halves.
struct RecentKind {
    // A pointer to the settings' member, so that one function can read and replace either list
    // through settings->*kind.list.
    CRecentList CMainDocSettings::*list;
    const char* indexName;
    UINT templateId;
    const char* keyPrefix;
    UINT prompt;
    bool mail;
};

const RecentKind kEmail{&CMainDocSettings::m_recentEmailAddresses, kWithEmailIndex, kSendMailTemplate,
                        "EmailAddresses", kEmailPrompt, true};
const RecentKind kWebSite{&CMainDocSettings::m_recentWebSites, kWithWebSiteIndex, kVisitWebsiteTemplate, "WebSites",
                          kWebSitePrompt, false};

CRecordIndex* FindContactIndex(CMainDatabaseDoc& doc, const char* name)
{
    return doc.GetMainRegister(kContactRegister).FindIndex(name);
}

// A missing index counts as having no contacts.
BOOL HasContactsIn(CMainDatabaseDoc& doc, const char* indexName)
{
    CRecordIndex* index = FindContactIndex(doc, indexName);
    return index && index->GetCount() > 0;
}

// Lets the user pick a contact from the kind's index and hands the record to the mail or web
// action. It does not add to the recent list itself. Without an installed chooser nothing happens.
void ChooseContact(CMainDatabaseDoc& doc, const RecentKind& kind)
{
    CRecordIndex* index = FindContactIndex(doc, kind.indexName);
    const RecentContactServices& services = Services();
    if (!services.chooseContact)
        return;
    // The contact of the most recent entry is offered first while it is still listed.
    LONG preselect = kNoContact;
    CMainDocSettings* settings = doc.GetMainSettings();
    if (settings && index && (settings->*kind.list).GetCount() > 0) {
        RecentContactEntry entry;
        DecodeRecentContactEntry((settings->*kind.list).GetAt(0), entry);
        const LONG found = doc.FindContactByName(entry.title, entry.forenames, entry.surname);
        // The name search runs over a general contact index, so a contact it finds may be absent
        // from this kind's index; such a one is not preselected.
        if (found != kNoContact && index->FindRecordPosition(found, 0) >= 0)
            preselect = found;
    }
    const LONG chosen = services.chooseContact(kind.templateId, index, kind.keyPrefix, preselect);
    // Any negative answer is taken as no choice, just like kNoContact.
    if (chosen == kNoContact || chosen < 0)
        return;
    CRecord* contact = doc.GetMainRegister(kContactRegister).GetRecord(chosen);
    if (!contact)
        return;
    if (kind.mail) {
        if (services.sendMail)
            services.sendMail(*contact);
    } else if (services.visitWebSite) {
        services.visitWebSite(*contact);
    }
}

// Shows the remembered entries as a popup menu and opens the chosen address. It uses the address
// stored in the entry without looking up the contact's record, so a contact changed since then
// makes no difference here.
void UseRecentEntry(CMainDatabaseDoc& doc, const RecentKind& kind)
{
    CMainDocSettings* settings = doc.GetMainSettings();
    if (!settings)
        return;
    // A working copy: the settings' list is replaced further down, and only when the order has to
    // change.
    CRecentList recent((settings->*kind.list));
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (!frame)
        return;
    CPopupMenuEx menu;
    frame->ShowPopupMenu(menu);
    // The entry behind each item, by the item's position.
    CArray<int, int> entries;
    // Entries that do not decode or have no address get no menu item, so an item's position can
    // differ from its place in the list. If the second of three entries is skipped, the items get
    // the ids 56000 and 56001 and entries holds 0 and 2; choosing the second item then gives
    // chosen = 1 and at = 2.
    for (int i = 0; i < recent.GetCount(); ++i) {
        RecentContactEntry entry;
        if (!DecodeRecentContactEntry(recent.GetAt(i), entry) || entry.address.IsEmpty())
            continue;
        const UINT id = kFirstRecentContactItem + UINT(entries.GetSize());
        menu.AppendCommand(MF_STRING, id, kind.prompt, RecentContactMenuText(entry));
        entries.Add(i);
    }
    if (entries.GetSize() == 0) {
        ChooseContact(doc, kind);
        return;
    }
    const int chosen = frame->ChooseFromPopupMenu(menu);
    // An answer that is not the position of an item ends the command with the list unchanged.
    if (chosen < 0 || chosen >= entries.GetSize())
        return;
    const int at = entries[chosen];
    // The text is taken out before Add changes the order, after which the index at would no longer
    // point to this entry.
    const CString text = recent.GetAt(at);
    RecentContactEntry entry;
    if (!DecodeRecentContactEntry(text, entry) || entry.address.IsEmpty())
        return;
    // The entry at 0 is already in front, so neither the copy nor the settings need touching.
    if (at != 0) {
        recent.Add(text);
        (settings->*kind.list) = recent;
    }
    if (kind.mail)
        MakeMailtoUrl(entry.address, nullptr);
    else
        OpenWebUrl(entry.address);
}

} // namespace

// Replaces the whole set at once. A function left empty is allowed: ChooseContact tests each one
// before calling it.
void SetRecentContactServices(const RecentContactServices& services) { Services() = services; }

// The reference is to the one shared set, so services installed later show through it.
const RecentContactServices& GetRecentContactServices() { return Services(); }

// Null parts are stored as empty texts, not left out, because DecodeRecentContactEntry accepts
// only a list of exactly five.
CString EncodeRecentContactEntry(const char* title, const char* forenames, const char* surname, const char* address)
{
    CStringArray texts;
    texts.Add("a");
    texts.Add(title ? title : "");
    texts.Add(forenames ? forenames : "");
    texts.Add(surname ? surname : "");
    texts.Add(address ? address : "");
    return EncodeStringList(texts);
}

BOOL DecodeRecentContactEntry(const char* text, RecentContactEntry& entry)
{
    entry = RecentContactEntry();
    CStringArray texts;
    // Six asked for, so that a longer list shows as one.
    if (!DecodeStringList(text ? text : "", texts, 6) || texts.GetSize() != 5 || texts[0] != "a")
        return FALSE;
    // These positions follow the order in which EncodeRecentContactEntry adds the texts. Changing
    // the order in both places would still misread the entries already stored in a database's
    // settings.
    entry.title = texts[1];
    entry.forenames = texts[2];
    entry.surname = texts[3];
    entry.address = texts[4];
    return TRUE;
}

CString RecentContactMenuText(const RecentContactEntry& entry)
{
    CString text = JoinWithSpaces(entry.title, entry.forenames, entry.surname) + " (" + entry.address + ")";
    // Done on the joined text, so an "&" in the address is doubled as well as one in the name:
    // "Smith & Son" becomes "Smith && Son".
    text.Replace("&", "&&");
    return text;
}

// ---- The database's members ------------------------------------------------------------------

void CMainDatabaseDoc::AddRecentEmailAddress(const char* title, const char* forenames, const char* surname,
                                             const char* address)
{
    // Without settings there is nowhere to remember the address, and it is dropped silently.
    if (CMainDocSettings* settings = GetMainSettings())
        settings->m_recentEmailAddresses.Add(EncodeRecentContactEntry(title, forenames, surname, address));
}

void CMainDatabaseDoc::AddRecentWebSite(const char* title, const char* forenames, const char* surname,
                                        const char* address)
{
    if (CMainDocSettings* settings = GetMainSettings())
        settings->m_recentWebSites.Add(EncodeRecentContactEntry(title, forenames, surname, address));
}

BOOL CMainDatabaseDoc::HasContactsWithEmailAddresses() { return HasContactsIn(*this, kWithEmailIndex); }

BOOL CMainDatabaseDoc::HasContactsWithWebSites() { return HasContactsIn(*this, kWithWebSiteIndex); }

void CMainDatabaseDoc::SendMailToRecentAddress() { UseRecentEntry(*this, kEmail); }

void CMainDatabaseDoc::VisitRecentWebSite() { UseRecentEntry(*this, kWebSite); }

void CMainDatabaseDoc::ChooseContactToMail() { ChooseContact(*this, kEmail); }

void CMainDatabaseDoc::ChooseContactWebSite() { ChooseContact(*this, kWebSite); }

// Walks the index from its start and answers the first record that matches, so the index's order
// decides between contacts of the same name. The time taken grows with the number of contacts.
LONG CMainDatabaseDoc::FindContactByName(const char* title, const char* forenames, const char* surname)
{
    CRecordRegister& reg = GetMainRegister(kContactRegister);
    CRecordIndex* index = reg.FindIndex(GetChangeDepth() > 0 ? "d-uniq" : "s-c-unique");
    if (!index)
        return kNoContact;
    const struct {
        int field;
        CString value;
    } parts[] = {{kFieldTitle, title ? title : ""}, {kFieldForenames, forenames ? forenames : ""},
                 {kFieldSurname, surname ? surname : ""}};
    for (LONG p = 0; p < index->GetCount(); ++p) {
        const LONG n = LONG(index->GetAt(p));
        CRecord* record = reg.GetRecord(n);
        if (!record)
            continue;
        bool matches = true;
        // Case is ignored, and an empty part puts no condition on its field: with only the surname
        // "smith" given, the first contact called "Smith" matches whatever its title and
        // forenames.
        for (const auto& part : parts)
            if (!part.value.IsEmpty() && record->GetTextOr(part.field, "").CompareNoCase(part.value) != 0)
                matches = false;
        if (matches)
            return n;
    }
    return kNoContact;
}
