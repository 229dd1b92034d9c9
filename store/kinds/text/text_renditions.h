// What the renditions of text fields in field references need from the layers above the
// record store: the title highlight styles of the database ("titlehighlight",
// "htmlcolour", "htmleffectson", "htmleffectsoff") and the Format items that take one
// element out of an address or a phone number ("mask=", "element="). The database document
// installs its implementation once at start-up; until then there are no styles and no
// Formats, so those renditions give the empty text or the text unchanged.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CRecordRegister;

class CTextRenditionServices {
public:
    virtual ~CTextRenditionServices() = default;
    // The markup codes of the title highlight style of that name; empty when none.
    virtual CString TitleHighlightMarkup(CRecordRegister& /*reg*/, const CString& /*style*/) { return CString(); }
    // The HTML colour of the style; empty when none.
    virtual CString TitleHighlightHtmlColour(CRecordRegister& /*reg*/, const CString& /*style*/) { return CString(); }
    // The HTML tags that switch the style's effects on, or off; empty when none.
    virtual CString TitleHighlightHtmlEffects(CRecordRegister& /*reg*/, const CString& /*style*/, BOOL /*on*/)
    {
        return CString();
    }
    // Takes the referenced element out of a text by the Format item named formatName in
    // the Format list that serves the mask field. FALSE, with result untouched, when there
    // is no such list or item or the item's settings do not load.
    virtual BOOL ExtractFormatElement(CRecordRegister& /*reg*/, int /*maskFieldId*/, const CString& /*formatName*/,
                                      const CString& /*text*/, const CString& /*reference*/,
                                      const CString& /*separator*/, CString& /*result*/)
    {
        return FALSE;
    }
};

// Installs the implementation (null restores the neutral one); returns the previous one.
CTextRenditionServices* SetTextRenditionServices(CTextRenditionServices* services);
CTextRenditionServices& GetTextRenditionServices();
