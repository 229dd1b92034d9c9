// The e-mail addresses and web sites the breeder used last, most recent first, at most nine
// of each, kept with the database's settings. Each entry is a compact list of five texts:
// "a", then the contact's title, forenames and surname, then the address. The toolbar's
// drop-downs list them as "Name (address)"; choosing one mails that address or opens that
// site, and moves it to the front. With none remembered, or from the commands themselves,
// the user picks the contact from those that have an address.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

#include <functional>

class CMainDatabaseDoc;
class CRecord;
class CRecordIndex;
class CRecentList;

struct RecentContactEntry {
    CString title;
    CString forenames;
    CString surname;
    CString address;
};

// The entry text of a contact's address.
CString EncodeRecentContactEntry(const char* title, const char* forenames, const char* surname, const char* address);
// FALSE (and every part empty) unless the text decodes to exactly five texts starting "a".
BOOL DecodeRecentContactEntry(const char* text, RecentContactEntry& entry);
// "Name (address)", the name's parts joined by single blanks, every "&" doubled so that the
// menu shows it as written rather than underlining the letter after it.
CString RecentContactMenuText(const RecentContactEntry& entry);

// The first command id of the drop-downs' items.
constexpr UINT kFirstRecentContactItem = 56000;

// What the contact lists give the shell, installed once at start-up by their owners: the
// dialog that picks one contact of an index (the template 608 or 652, the list's name for
// its column widths, the record to preselect or 0x100000; the chosen record, or 0x100000
// when none was chosen), and the contact's own mail and web actions, which remember the
// address they used.
struct RecentContactServices {
    std::function<LONG(UINT templateId, CRecordIndex* index, const char* keyPrefix, LONG preselect)> chooseContact;
    std::function<void(CRecord& contact)> sendMail;
    std::function<void(CRecord& contact)> visitWebSite;
};
void SetRecentContactServices(const RecentContactServices& services);
const RecentContactServices& GetRecentContactServices();
