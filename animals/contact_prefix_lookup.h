// The breeders' cattery names as the animal entry windows use them: a name that begins
// with a contact's cattery name names that contact as the breeder, one that ends with it
// as the owner. The contacts keep the names and the index over them; they sit above this
// folder and install the two lookups once at start-up (InstallContactPrefixHooks). Until
// then no cattery name is known: nothing is found and no name has a blank.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CRecordRegister;
class CStringArray;

struct ContactPrefixHooks {
    // The contact of the register whose cattery names include the text (compared
    // without case); 0x100000 for none or an empty text.
    DWORD (*findContactByPrefix)(CRecordRegister* contacts, const char* text);
    // The largest number of blanks inside any cattery name of the register's contacts.
    int (*getMaxPrefixBlanks)(CRecordRegister* contacts);
};
// Any null member keeps the plain answer; returns the hooks in force before.
ContactPrefixHooks SetContactPrefixHooks(const ContactPrefixHooks& hooks);

DWORD FindContactByPrefix(CRecordRegister* contacts, const char* text);
int GetMaxPrefixBlanks(CRecordRegister* contacts);

// The cattery names of a contact's Prefixes text: split at commas (a comma inside
// parentheses does not split), each trimmed, empty ones dropped. Returns the count.
int SplitCatteryNames(const char* prefixes, CStringArray& names);
