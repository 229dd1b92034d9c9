// The saved state of a toolbar (its buttons in the user's order), read back as the main
// window reads it when it starts: the program's large toolbar with its resource and button
// definitions restores itself from the registry value. A state the bar takes must be the
// state it then saves.
#include "fuzz/fuzz_support.h"

#include "platform/files/registry.h"
#include "platform/windows/wnd.h"
#include "shell/main_frame.h"
#include "ui/commands/custom_toolbar.h"

#include <memory>

namespace {

const char* const kStateKey = "Software\\Vellory\\FuzzFrameState";

CWnd& Owner()
{
    static CWnd* owner = [] {
        auto* wnd = new CWnd;
        if (!wnd->CreateEx(0, "VelloryFuzz", "Bar owner", WS_POPUP, 0, 0, 600, 100, nullptr, nullptr))
            FuzzFault("no window for the toolbar");
        return wnd;
    }();
    return *owner;
}

std::unique_ptr<CCustomToolBar> MakeBar()
{
    auto bar = std::make_unique<CCustomToolBar>();
    if (!bar->CreateEx(&Owner(), TBSTYLE_FLAT) || !bar->LoadToolBar(103))
        FuzzFault("the program's toolbar cannot be made");
    int count = 0;
    const TOOLBUTTONDEF* defs = LargeToolbarButtons(&count);
    bar->SetButtonDefinitions(defs, count);
    const UINT* hidden = LargeToolbarHiddenButtons(&count);
    bar->SetHiddenButtons(hidden, count);
    bar->SetStateKey(kStateKey, "Toolbar", HKEY_CURRENT_USER);
    return bar;
}

FuzzBytes StoredState()
{
    HKEY key = nullptr;
    FuzzBytes bytes;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kStateKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return bytes;
    DWORD type = 0, size = 0;
    if (RegQueryValueEx(key, "Toolbar", nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
        bytes.resize(size);
        RegQueryValueEx(key, "Toolbar", nullptr, &type, bytes.data(), &size);
    }
    RegCloseKey(key);
    return bytes;
}

void PutState(const BYTE* data, std::size_t size)
{
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, kStateKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        FuzzFault("the settings store refuses a key");
    RegSetValueEx(key, "Toolbar", 0, REG_BINARY, data, DWORD(size));
    RegCloseKey(key);
}

} // namespace

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    auto bar = MakeBar();
    bar->CToolBarCtrl::SaveState(HKEY_CURRENT_USER, kStateKey, "Toolbar");
    seeds.push_back({"as-loaded", StoredState()});
    if (bar->GetButtonCount() > 2) {
        bar->DeleteButton(1);
        bar->CToolBarCtrl::SaveState(HKEY_CURRENT_USER, kStateKey, "Toolbar");
        seeds.push_back({"one-removed", StoredState()});
    }
    bar->DestroyWindow();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    auto bar = MakeBar();
    PutState(data, size);
    bar->RestoreState();
    // What the bar shows now is saved, and a bar restored from it saves the same bytes.
    const int buttons = bar->GetButtonCount();
    bar->CToolBarCtrl::SaveState(HKEY_CURRENT_USER, kStateKey, "Toolbar");
    const FuzzBytes saved = StoredState();
    auto again = MakeBar();
    again->RestoreState();
    if (again->GetButtonCount() != buttons)
        FuzzFault("a saved toolbar state restores to another number of buttons");
    again->CToolBarCtrl::SaveState(HKEY_CURRENT_USER, kStateKey, "Toolbar");
    if (StoredState() != saved)
        FuzzFault("a saved toolbar state restores to another state");
    again->DestroyWindow();
    bar->DestroyWindow();
    return 0;
}
