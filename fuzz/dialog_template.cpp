// Dialog templates in both forms, read by the parser every dialog is made through. A
// template that reads is written again by the platform's writer and must read back to the
// same controls.
#include "fuzz/fuzz_support.h"
#include "fuzz/resource_seeds.h"

#include "platform/dialogs/dialog.h"

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    ResourceSeeds(5, "dialog-", seeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    // The resource's bytes sit in a block of their own, so that a read past its end shows.
    const FuzzBytes bytes(data, data + size);
    VlDialogTemplate tmpl;
    CString error;
    if (!VlParseDialogTemplate(bytes.data(), bytes.size(), tmpl, &error)) {
        if (error.IsEmpty())
            FuzzFault("a template refused without a reason");
        return 0;
    }
    const std::vector<BYTE> written = VlBuildDialogTemplate(tmpl);
    VlDialogTemplate again;
    if (!VlParseDialogTemplate(written.data(), written.size(), again, &error))
        FuzzFault("a template read and written again does not read");
    if (again.items.size() != tmpl.items.size() || again.caption != tmpl.caption || again.style != tmpl.style)
        FuzzFault("a template read and written again reads differently");
    return 0;
}
