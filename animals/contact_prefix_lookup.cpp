#include "animals/contact_prefix_lookup.h"

#include "core/text/string_helpers.h"
#include "platform/collections/containers.h"

namespace {

constexpr DWORD kNone = 0x100000;

DWORD PlainFind(CRecordRegister*, const char*)
{
    return kNone;
}

int PlainMaxBlanks(CRecordRegister*)
{
    return 0;
}

ContactPrefixHooks& Hooks()
{
    // Built on first use, so an installer that runs during static initialisation still finds it
    // ready.
    static ContactPrefixHooks hooks{PlainFind, PlainMaxBlanks};
    return hooks;
}

} // namespace

ContactPrefixHooks SetContactPrefixHooks(const ContactPrefixHooks& hooks)
{
    // A copy, because the reference taken next writes into the same object.
    const ContactPrefixHooks old = Hooks();
    ContactPrefixHooks& h = Hooks();
    h.findContactByPrefix = hooks.findContactByPrefix ? hooks.findContactByPrefix : PlainFind;
    h.getMaxPrefixBlanks = hooks.getMaxPrefixBlanks ? hooks.getMaxPrefixBlanks : PlainMaxBlanks;
    return old;
}

DWORD FindContactByPrefix(CRecordRegister* contacts, const char* text)
{
    if (!contacts || !text || !*text)
        return kNone;
    return Hooks().findContactByPrefix(contacts, text);
}

int GetMaxPrefixBlanks(CRecordRegister* contacts)
{
    if (!contacts)
        return 0;
    return Hooks().getMaxPrefixBlanks(contacts);
}

int SplitCatteryNames(const char* prefixes, CStringArray& names)
{
    CStringArray items;
    // "Blue (A, B), , Star" gives "Blue (A, B)" and "Star" and returns 2; names already in the
    // array stay.
    SplitStringAtChar(prefixes ? prefixes : "", items, ',', SPLIT_TRIM, -1, '(', ')');
    int added = 0;
    for (int i = 0; i < items.GetSize(); ++i) {
        CString item = items[i];
        item.Trim();
        if (item.IsEmpty())
            continue;
        names.Add(item);
        ++added;
    }
    return added;
}
