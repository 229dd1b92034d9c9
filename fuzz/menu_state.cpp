// The recent lists behind the menus (recent files, e-mail addresses, web sites) in the forms
// they are kept in: the compact-list text of the per-database settings, the values under a
// registry key of their own, and the archive. A list that reads is shown in a menu.
#include "fuzz/fuzz_support.h"

#include "controls/recent_list.h"
#include "core/storage/registry_key.h"
#include "platform/files/archive.h"
#include "platform/files/registry.h"
#include "ui/commands/menu_ex.h"

namespace {

const char* const kListKey = "Software\\Vellory\\FuzzRecent";

void Show(const CRecentList& list)
{
    if (list.GetCount() > list.m_nMaximum)
        FuzzFault("a recent list holds more items than its maximum");
    CMenuEx menu;
    menu.CreatePopupMenu();
    list.InsertIntoMenu(menu, 1000);
    menu.DestroyMenu();
}

} // namespace

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    CRecentList list;
    list.m_nMode = CRecentList::PathsMode;
    for (const char* path : {"/home/breeder/Kennel.hdf", "/tmp/a,b:c.hdf", "Stud Book.hdf"})
        list.Add(path);
    CString text;
    list.ToText(text);
    seeds.push_back({"text", FuzzBytes{'T'}});
    seeds.back().bytes.insert(seeds.back().bytes.end(), text.GetString(), text.GetString() + text.GetLength());
    FuzzBytes archive = FuzzSave([&](CArchive& ar) { list.Serialize(ar); });
    archive.insert(archive.begin(), 'A');
    seeds.push_back({"archive", archive});
    seeds.push_back({"registry", {'R', 1, 0, 0, 0, 9, 0, 0, 0, 3, 0, 0, 0, 'a', 0, 'b', 0, 'c'}});
}

// The first byte picks the form: 'T' text, 'A' archive, 'R' registry values (mode, maximum
// and count as four bytes each, then the items, each ended by a zero).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    if (size == 0)
        return 0;
    CRecentList list;
    const BYTE form = data[0];
    ++data;
    --size;
    if (form == 'T') {
        const std::string text(reinterpret_cast<const char*>(data), size);
        if (list.FromText(text.c_str()))
            Show(list);
    } else if (form == 'A') {
        if (FuzzLoad(data, size, [&](CArchive& ar) { list.Serialize(ar); }) == FuzzRead::Read)
            Show(list);
    } else if (form == 'R') {
        RegDeleteTree(HKEY_CURRENT_USER, kListKey);
        HKEY key = nullptr;
        RegCreateKeyEx(HKEY_CURRENT_USER, kListKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
        FuzzInput in(data, size);
        const char* names[] = {"Mode", "Max", "Count"};
        for (const char* name : names) {
            const DWORD value = in.Number(0xFFFFFFFFu);
            RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
        }
        for (char name[] = "Item0"; !in.Empty() && name[4] <= '9'; ++name[4]) {
            const std::string item = in.Text(255);
            RegSetValueEx(key, name, 0, in.Byte() & 1 ? REG_SZ : REG_BINARY, reinterpret_cast<const BYTE*>(item.data()),
                          DWORD(item.size()));
        }
        RegCloseKey(key);
        CRegistryKey reader;
        if (reader.Open(kListKey, TRUE, KEY_READ, 0, "", HKEY_CURRENT_USER) && list.Exchange(FALSE, reader))
            Show(list);
    }
    return 0;
}
