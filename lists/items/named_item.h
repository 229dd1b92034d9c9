// One item of a configurable named-item kind: it holds the item's properties, writes them
// to the settings string its list keeps under the item's name, reads them back, and edits
// them in the kind's properties dialog. Each item also carries the picture drawn beside
// its name in the organiser's list.
#pragma once

#include "core/containers/owning_array.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CObject;
class CWnd;

class CNamedItem : public CConfigItemBase {
    DECLARE_DYNAMIC(CNamedItem)
public:
    CNamedItem() = default;
    ~CNamedItem() override = default;

    // Back to the kind's defaults.
    virtual void Reset() = 0;
    // The item's settings string.
    virtual void SaveToString(CString& text) = 0;
    // Resets, then reads a settings string; FALSE when the kind does not accept the text.
    virtual BOOL LoadFromString(const char* text) = 0;
    // A short description for the organiser's second column; empty for kinds without one.
    virtual void GetDescription(CString& text) = 0;
    // Runs the kind's properties dialog on a copy of the item under the caption given; on
    // OK the edited values (picture included) replace the item's and the result is TRUE,
    // on Cancel the item is left as it was. Context and extra come from the list's owner
    // (the database document, or the register of a record type's lists).
    virtual BOOL EditProperties(CWnd* parent, const char* caption, BOOL isNew, CObject* context, DWORD_PTR extra) = 0;
    // "Click here to view/update the properties of the selected <kind>."
    virtual void GetPropertiesToolTip(CString& text, const char* kindName, DWORD_PTR extra);
    // "<Kind> Properties".
    virtual void GetPropertiesCaption(CString& text, const char* kindName, DWORD_PTR extra);

    // Index of the small picture drawn before the name; -1 for none.
    LONG m_nPicture = -1;
};
