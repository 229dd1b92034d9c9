// Menu templates, read as every menu of the resources is loaded. Inputs that begin with 'N'
// build popups nested as deep as their next bytes say.
#include "fuzz/fuzz_support.h"
#include "fuzz/resource_seeds.h"

#include "platform/menus/menu.h"

namespace {

void PutWord(FuzzBytes& bytes, WORD w)
{
    bytes.push_back(BYTE(w));
    bytes.push_back(BYTE(w >> 8));
}

void Read(const FuzzBytes& bytes)
{
    CMenu menu;
    if (menu.LoadMenuIndirect(bytes.data(), bytes.size())) {
        // What loaded is walked as the menu bar and its popups walk it.
        std::vector<CMenu*> open{&menu};
        for (std::size_t i = 0; i < open.size() && i < 10000; ++i)
            for (int k = 0; k < open[i]->GetMenuItemCount(); ++k)
                if (CMenu* sub = open[i]->GetSubMenu(k))
                    open.push_back(sub);
        menu.DestroyMenu();
    }
}

} // namespace

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    ResourceSeeds(4, "menu-", seeds);
    seeds.push_back({"deep", {'N', 9}});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    if (size > 0 && data[0] == 'N') {
        FuzzInput in(data + 1, size - 1);
        const DWORD depth = FuzzDepth(in);
        FuzzBytes bytes;
        PutWord(bytes, 0);
        PutWord(bytes, 0);
        for (DWORD i = 0; i < depth; ++i) {
            PutWord(bytes, MF_POPUP | MF_END);
            PutWord(bytes, 'p');
            PutWord(bytes, 0);
        }
        PutWord(bytes, MF_END);
        PutWord(bytes, 100);
        PutWord(bytes, 'x');
        PutWord(bytes, 0);
        FuzzApplyChanges(in, bytes);
        Read(bytes);
        return 0;
    }
    Read(FuzzBytes(data, data + size));
    return 0;
}
