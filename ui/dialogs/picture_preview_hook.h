// The small preview of the picture named in a file-name edit of a dialog. The pictures
// sit above this layer, so they install the operations at start-up; until then the
// placeholder control stays as the dialog template draws it.
//
// A preview belongs to its window: it goes when the dialog's windows are destroyed, so a
// dialog needs no member for it.
#pragma once

#include "platform/base/types.h"

class CWnd;

// Each member may be null: the dialog then shows no preview.
struct PicturePreviewHooks {
    // Lays a preview over the placeholder control and links it to the edit; `key` names
    // the preview window.
    void (*attach)(CWnd* dialog, int editId, int placeholderId, const char* key) = nullptr;
    // Draws the picture the edit names when the name changed since the last drawing, or
    // always when forced; a name that gives no picture clears the preview.
    void (*update)(CWnd* dialog, int editId, BOOL force) = nullptr;
    // Shows or hides the picture of the preview linked to the edit.
    void (*show)(CWnd* dialog, int editId, BOOL show) = nullptr;
};

// Installs the table; returns the one it replaced.
PicturePreviewHooks SetPicturePreviewHooks(const PicturePreviewHooks& hooks);

void AttachPicturePreview(CWnd* dialog, int editId, int placeholderId, const char* key);
void UpdatePicturePreview(CWnd* dialog, int editId, BOOL force);
void ShowPicturePreview(CWnd* dialog, int editId, BOOL show);
