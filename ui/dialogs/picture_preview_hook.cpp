/*
 * Forwards the preview calls of dialogs to a replaceable table of functions, and does nothing for
 * an entry that is null. The table lives in a function's static, so it exists from its first use.
 */
#include "ui/dialogs/picture_preview_hook.h"

namespace {
PicturePreviewHooks& Installed()
{
    static PicturePreviewHooks hooks;
    return hooks;
}
} // namespace

PicturePreviewHooks SetPicturePreviewHooks(const PicturePreviewHooks& hooks)
{
    // Copied before the assignment, as Installed() returns a reference to the table being
    // overwritten.
    const PicturePreviewHooks previous = Installed();
    Installed() = hooks;
    return previous;
}

void AttachPicturePreview(CWnd* dialog, int editId, int placeholderId, const char* key)
{
    if (Installed().attach)
        Installed().attach(dialog, editId, placeholderId, key);
}

void UpdatePicturePreview(CWnd* dialog, int editId, BOOL force)
{
    if (Installed().update)
        Installed().update(dialog, editId, force);
}

void ShowPicturePreview(CWnd* dialog, int editId, BOOL show)
{
    if (Installed().show)
        Installed().show(dialog, editId, show);
}
