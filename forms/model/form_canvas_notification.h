// What the form canvas tells its parent window about a mouse or keyboard event (the
// message WM_FORM_CANVAS_NOTIFY, LPARAM pointing to the record), and what a box kind with
// editing of its own needs of the view that designs the form. The document form view
// hands the record and itself to the selected box of its design copy while it forwards an
// event, and takes both back afterwards.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/geometry.h"
#include "platform/base/types.h"
#include "platform/windows/messages.h"

class CFormBox;
class CRecordRegister;
class CWnd;

// Sent synchronously to the canvas's parent; the parent's answer goes back to the canvas.
constexpr UINT WM_FORM_CANVAS_NOTIFY = WM_USER + 17;

// The events, in the record's code.
enum FormCanvasEvent : int {
    kCanvasLeftDown = 1,
    kCanvasLeftUp = 2,
    kCanvasRightDown = 3,
    kCanvasRightUp = 4,
    kCanvasDoubleClick = 5, // or Enter with a box selected
    kCanvasContextMenu = 6, // the system's request: a screen point, or -1, -1 from the keyboard
    kCanvasLinkQuery = 7,
    kCanvasDelete = 8,
};

struct CFormCanvasNotification {
    int code = 0;
    CString boxName;           // empty when no box is concerned
    CFormBox* box = nullptr;   // the canvas's laid-out copy of that box
    int keyFlags = 0;          // MK_SHIFT 4, MK_CONTROL 8 and the mouse buttons
    int x = 0, y = 0;          // the canvas's client coordinates (code 6: see above)
    CString linkText;          // a link path under the point, empty when none
    CString itemText;          // the box's item under the point (a merge field's Id)
    CWnd* canvas = nullptr;    // the sending canvas window
    int scrollX = 0, scrollY = 0;
};

// The design operations of the view that designs a form. A design action brackets every
// change of the design copy with SaveUndoPoint and CommitDesignChange.
class CFormDesignHost {
public:
    virtual ~CFormDesignHost() = default;
    // The design copy's definition text, kept as the text a refused change goes back to.
    virtual CString SaveUndoPoint() = 0;
    // After a change (or an attempt): lays the form out again and checks its layout; a
    // change the user then refuses is taken back. 0 when nothing changed or it was taken
    // back, 1 when the change stands.
    virtual int CommitDesignChange(int changed) = 0;
    // The register of the record type whose form is designed.
    virtual CRecordRegister* GetDesignRegister() = 0;
};
