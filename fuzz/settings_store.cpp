// The settings store's file (one text file per root key), read by the store as the program
// reads it at start: the file is put in the store's folder and the store reloaded. What was
// read is then walked through the registry calls, and must survive being written back and
// read again unchanged: the store keeps what it could read. Inputs that begin with 'N' build
// a key path as deep as their next bytes say.
#include "fuzz/fuzz_support.h"

#include "platform/files/registry.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

const char* const kStoreFile = "current-user.reg";

std::string StoreFolder() { return VlRegistryStoreFolder(); }

void EmptyStoreFolder()
{
    std::error_code ec;
    std::filesystem::remove_all(StoreFolder(), ec);
    std::filesystem::create_directories(StoreFolder(), ec);
}

void PutStoreFile(const BYTE* data, std::size_t size)
{
    EmptyStoreFolder();
    std::ofstream out(StoreFolder() + "/" + kStoreFile, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

// Every key under HKEY_CURRENT_USER with its values, in enumeration order.
std::string Walk()
{
    std::string out;
    struct Open {
        HKEY key;
        std::string path;
    };
    std::vector<Open> stack{{HKEY_CURRENT_USER, ""}};
    std::vector<BYTE> data;
    while (!stack.empty()) {
        const Open open = stack.back();
        stack.pop_back();
        out += "K " + open.path + "\n";
        char name[1024];
        for (DWORD i = 0;; ++i) {
            DWORD nameLength = sizeof name, type = 0, size = 0;
            if (RegEnumValue(open.key, i, name, &nameLength, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
                break;
            data.assign(size, 0);
            DWORD got = size;
            if (RegQueryValueEx(open.key, name, nullptr, &type, data.data(), &got) != ERROR_SUCCESS || got != size)
                FuzzFault("a value the store enumerates cannot be read by its name");
            out += "V " + std::to_string(type) + " " + std::string(name, nameLength) + " = " +
                   std::string(data.begin(), data.end()) + "\n";
        }
        std::vector<Open> children;
        for (DWORD i = 0;; ++i) {
            DWORD nameLength = sizeof name;
            if (RegEnumKeyEx(open.key, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            HKEY child = nullptr;
            if (RegOpenKeyEx(open.key, name, 0, KEY_READ, &child) != ERROR_SUCCESS)
                FuzzFault("a key the store enumerates cannot be opened by its name");
            children.push_back({child, open.path + "\\" + std::string(name, nameLength)});
        }
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back(*it);
        if (open.key != HKEY_CURRENT_USER)
            RegCloseKey(open.key);
    }
    return out;
}

void Read(const BYTE* data, std::size_t size)
{
    PutStoreFile(data, size);
    VlRegistryReload();
    const std::string read = Walk();
    // Writing the store back (a change and its undoing) and reading it again keeps it.
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, "Fuzz", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) == ERROR_SUCCESS) {
        RegCloseKey(key);
        RegDeleteKey(HKEY_CURRENT_USER, "Fuzz");
        VlRegistryReload();
        if (Walk() != read)
            FuzzFault("the store written back reads differently");
    }
    EmptyStoreFolder();
    VlRegistryReload();
}

} // namespace

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    EmptyStoreFolder();
    VlRegistryReload();
    HKEY key = nullptr;
    RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Quenmar\\Vellory\\Settings", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                   &key, nullptr);
    const char text[] = "Blue Moon % \\ \n end";
    RegSetValueEx(key, "Text", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text);
    const DWORD number = 0x12345678;
    RegSetValueEx(key, "Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    const BYTE bytes[] = {0, 1, 2, 0xFF, '%', '='};
    RegSetValueEx(key, "Bytes", 0, REG_BINARY, bytes, sizeof bytes);
    RegSetValueEx(key, "", 0, REG_SZ, reinterpret_cast<const BYTE*>("default"), 8);
    RegCloseKey(key);
    std::ifstream in(StoreFolder() + "/" + kStoreFile, std::ios::binary);
    seeds.push_back({"settings.reg", FuzzBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>())});
    seeds.push_back({"deep", {'N', 9}});
    EmptyStoreFolder();
    VlRegistryReload();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    if (size > 0 && data[0] == 'N') {
        FuzzInput in(data + 1, size - 1);
        const DWORD depth = FuzzDepth(in);
        const std::string name = in.Text(8);
        std::string text = "VELLORY-REGISTRY 1\nK =";
        for (DWORD i = 0; i < depth; ++i)
            text += (i ? "\\" : "") + (name.empty() ? std::string("k") : name);
        text += "\nV 1 =v =x\nEND\n";
        Read(reinterpret_cast<const BYTE*>(text.data()), text.size());
        return 0;
    }
    Read(data, size);
    return 0;
}
