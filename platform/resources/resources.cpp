/*
 * Finds resources in the registered tables and the program's built-in one, and builds string
 * loading on top. FindResourceEx turns the type and name into keys and returns the address of the
 * matching table entry as the handle, which LoadResource and SizeofResource cast back. A string
 * lookup finds the block, walks to the text, converts it from UTF-16 to Windows-1252 and passes it
 * through the installed filter. One mutex guards the list of extra tables and is held for a whole
 * search.
 */
#include "platform/resources/resources.h"

#include "platform/base/codepage.h"
#include "platform/base/cstring.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr WORD kProgramLanguage = 0x0409;

// The one module: its handle only has to be distinct and stable.
char g_moduleTag;
HINSTANCE ModuleHandle() { return reinterpret_cast<HINSTANCE>(&g_moduleTag); }

// Only points at the entries; they belong to whoever registered them.
struct Table {
    const VlResourceEntry* entries;
    std::size_t count;
};

std::mutex g_tablesLock;
std::vector<Table>& ExtraTables()
{
    // Built on first use, so a table can be registered even while another source file's statics
    // are being initialised.
    static std::vector<Table> tables;
    return tables;
}

// A type or name as the caller gave it: an ordinal, or a text.
struct Key {
    // Stays false when the caller's value cannot name anything; FindResourceEx then finds nothing.
    bool valid = false;
    const char* text = nullptr;
    WORD id = 0;
};

Key MakeKey(LPCSTR value)
{
    Key key;
    // This test comes before any read through value, since an ordinal is a small number in a
    // pointer's place and not a readable address.
    if (IS_INTRESOURCE(value)) {
        key.id = LOWORD(reinterpret_cast<std::uintptr_t>(value));
        key.valid = key.id != 0;
        return key;
    }
    if (value[0] == '#') {
        // "#123" names the ordinal 123.
        unsigned long n = 0;
        const char* p = value + 1;
        // A lone "#" or a text such as "#12a" is invalid; it is not tried as an ordinary name.
        if (*p == '\0')
            return key;
        for (; *p; ++p) {
            if (*p < '0' || *p > '9')
                return key;
            n = n * 10 + static_cast<unsigned long>(*p - '0');
            // Checking after every digit keeps n from wrapping on long input: "#65535" passes and
            // "#65536" is refused.
            if (n > 0xFFFF)
                return key;
        }
        key.id = static_cast<WORD>(n);
        key.valid = key.id != 0;
        return key;
    }
    key.text = value;
    key.valid = value[0] != '\0';
    return key;
}

// Folds only a to z, independent of the locale; bytes above 127 must be identical.
bool EqualNoCase(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        unsigned char ca = static_cast<unsigned char>(*a), cb = static_cast<unsigned char>(*b);
        if (ca >= 'a' && ca <= 'z')
            ca = static_cast<unsigned char>(ca - 'a' + 'A');
        if (cb >= 'a' && cb <= 'z')
            cb = static_cast<unsigned char>(cb - 'a' + 'A');
        if (ca != cb)
            return false;
        // The bytes are equal at this point, so a zero means that both texts ended together.
        if (ca == 0)
            return true;
    }
}

bool Matches(const Key& key, const char* text, WORD id)
{
    if (key.text)
        return text && EqualNoCase(key.text, text);
    // An entry that has a text never matches an ordinal, even if its id field holds the same
    // number.
    return !text && id == key.id;
}

const VlResourceEntry* Search(const Table& table, const Key& type, const Key& name, WORD language)
{
    // Entries are tried in table order, so the first of several matches wins.
    for (std::size_t i = 0; i < table.count; ++i) {
        const VlResourceEntry& e = table.entries[i];
        if (Matches(type, e.typeName, e.typeId) && Matches(name, e.name, e.nameId)
            && (language == LANG_NEUTRAL || e.language == language))
            return &e;
    }
    return nullptr;
}

bool IsOurModule(HMODULE module) { return module == nullptr || module == ModuleHandle(); }

const VlResourceEntry* Entry(HRSRC resource) { return reinterpret_cast<const VlResourceEntry*>(resource); }

// The UTF-16 text of `id` inside its block of sixteen; false when the id has none.
bool FindStringUnits(UINT id, std::u16string& units)
{
    if (id > 0xFFFF)
        return false;
    // Blocks are numbered from 1: id 37 lies in block 3 (37 >> 4 is 2, plus 1), at position 5 (37
    // & 15).
    HRSRC block = FindResource(nullptr, MAKEINTRESOURCE((id >> 4) + 1), RT_STRING);
    if (!block)
        return false;
    const VlResourceEntry* e = Entry(block);
    const BYTE* p = e->data;
    std::size_t left = e->size;
    auto readWord = [&](WORD& w) {
        if (left < 2)
            return false;
        w = static_cast<WORD>(p[0] | (p[1] << 8));
        p += 2;
        left -= 2;
        return true;
    };
    // A damaged block must never be read past its end: every length is checked against what is left.
    for (UINT skip = id & 15; skip > 0; --skip) {
        // Lengths count UTF-16 units, hence the doubling to bytes. An empty slot still takes its
        // two length bytes, so skipping works across unused ids.
        WORD length;
        if (!readWord(length) || static_cast<std::size_t>(length) * 2 > left)
            return false;
        p += static_cast<std::size_t>(length) * 2;
        left -= static_cast<std::size_t>(length) * 2;
    }
    WORD length;
    // A length of zero marks an id without text and is reported as not found.
    if (!readWord(length) || length == 0 || static_cast<std::size_t>(length) * 2 > left)
        return false;
    units.resize(length);
    for (WORD i = 0; i < length; ++i)
        units[i] = static_cast<char16_t>(p[2 * i] | (p[2 * i + 1] << 8));
    return true;
}

} // namespace

void VlRegisterResourceTable(const VlResourceEntry* table, std::size_t count)
{
    std::lock_guard<std::mutex> lock(g_tablesLock);
    ExtraTables().push_back(Table{table, count});
}

void VlUnregisterResourceTable(const VlResourceEntry* table)
{
    std::lock_guard<std::mutex> lock(g_tablesLock);
    auto& tables = ExtraTables();
    // Drops every registration of this address, so a table added twice goes in one call; an
    // unknown address changes nothing.
    tables.erase(std::remove_if(tables.begin(), tables.end(), [&](const Table& t) { return t.entries == table; }),
                 tables.end());
}

HRSRC FindResourceEx(HMODULE module, LPCSTR type, LPCSTR name, WORD language)
{
    if (!IsOurModule(module) || !type || !name)
        return nullptr;
    Key typeKey = MakeKey(type);
    Key nameKey = MakeKey(name);
    if (!typeKey.valid || !nameKey.valid)
        return nullptr;
    const Table program{g_vlResourceTable, g_vlResourceCount};
    std::lock_guard<std::mutex> lock(g_tablesLock);
    const auto& extra = ExtraTables();
    auto searchAll = [&](WORD lang) -> const VlResourceEntry* {
        // The newest registration is searched first, so it hides equal entries in older tables and
        // in the program's own.
        for (auto it = extra.rbegin(); it != extra.rend(); ++it)
            if (const VlResourceEntry* e = Search(*it, typeKey, nameKey, lang))
                return e;
        return Search(program, typeKey, nameKey, lang);
    };
    // Without a language the program's own language comes first, then any other.
    const VlResourceEntry* e = searchAll(language == LANG_NEUTRAL ? kProgramLanguage : language);
    // Search takes LANG_NEUTRAL as any language. Because this is a second pass over all tables, a
    // program entry in the program's language wins over a registered entry in another one.
    if (!e && language == LANG_NEUTRAL)
        e = searchAll(LANG_NEUTRAL);
    return reinterpret_cast<HRSRC>(const_cast<VlResourceEntry*>(e));
}

// Takes the name before the type; FindResourceEx takes them the other way round.
HRSRC FindResource(HMODULE module, LPCSTR name, LPCSTR type)
{
    return FindResourceEx(module, type, name, LANG_NEUTRAL);
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource)
{
    if (!IsOurModule(module) || !resource)
        return nullptr;
    return const_cast<BYTE*>(Entry(resource)->data);
}

LPVOID LockResource(HGLOBAL data) { return data; }

DWORD SizeofResource(HMODULE module, HRSRC resource)
{
    if (!IsOurModule(module) || !resource)
        return 0;
    return static_cast<DWORD>(Entry(resource)->size);
}

BOOL FreeResource(HGLOBAL) { return FALSE; }

namespace {
VlLoadedStringFilter g_loadedStringFilter = nullptr;
} // namespace

VlLoadedStringFilter VlSetLoadedStringFilter(VlLoadedStringFilter filter)
{
    VlLoadedStringFilter old = g_loadedStringFilter;
    g_loadedStringFilter = filter;
    return old;
}

bool VlLookupRawStringResource(UINT id, std::string& out)
{
    std::u16string units;
    if (!FindStringUnits(id, units))
        return false;
    out = vl::Utf16ToCp1252(units);
    return true;
}

// Rewrites text in place; without a filter, or when the filter returns a negative length, text
// stays as it was.
void VlFilterLoadedString(std::string& text)
{
    if (!g_loadedStringFilter)
        return;
    // The filter writes into a buffer and cuts what does not fit; a result that fills the
    // buffer may have been cut, so it runs again with twice the room.
    std::size_t size = text.size() + 1;
    // Ends the doubling: once the buffer has reached this size, the result is taken even if it was
    // cut.
    constexpr std::size_t kLimit = std::size_t(1) << 26;
    for (;;) {
        std::string buffer(size, '\0');
        // Every round starts from the original text, since earlier rounds changed only their own
        // buffer.
        std::memcpy(buffer.data(), text.data(), text.size());
        const int length = g_loadedStringFilter(buffer.data(), static_cast<int>(text.size()), static_cast<int>(size));
        if (length < 0)
            return;
        // A text of 9 characters starts with 10 bytes: a result of 8 is accepted, while 9 fills
        // the buffer and runs again with 20. A text the filter leaves unchanged therefore takes
        // two runs.
        if (static_cast<std::size_t>(length) < size - 1 || size >= kLimit) {
            text.assign(buffer.data(), static_cast<std::size_t>(length));
            return;
        }
        size *= 2;
    }
}

bool VlLookupStringResource(UINT id, std::string& out)
{
    if (!VlLookupRawStringResource(id, out))
        return false;
    VlFilterLoadedString(out);
    return true;
}

int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int bufferMax)
{
    if (!buffer || bufferMax <= 0)
        return 0;
    // Emptied first, so that a wrong module or unknown id leaves an empty text.
    buffer[0] = '\0';
    std::string text;
    if (!IsOurModule(instance) || !VlLookupStringResource(id, text))
        return 0;
    // The cut comes after filtering, so bufferMax limits the expanded text; one place is kept for
    // the terminator.
    int length = std::min(static_cast<int>(text.size()), bufferMax - 1);
    std::memcpy(buffer, text.data(), static_cast<std::size_t>(length));
    buffer[length] = '\0';
    return length;
}

HINSTANCE AfxGetResourceHandle() { return ModuleHandle(); }
HINSTANCE AfxGetInstanceHandle() { return ModuleHandle(); }
HINSTANCE AfxFindResourceHandle(LPCSTR, LPCSTR) { return ModuleHandle(); }
