// What the renditions of text fields need of the database document above the field
// layer: the title highlight styles ("titlehighlight", "htmlcolour", "htmleffectson",
// "htmleffectsoff") and the Format items that serve a mask field ("mask=", "element=").
// The database document installs its implementation once at start-up; until then no style
// and no Format list exists, so those renditions give their neutral results.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CMapStringToString;
class CRecordRegister;

class CTextRenderServices {
public:
    virtual ~CTextRenderServices() = default;
    // The markup codes of the title highlight style of that name; empty when none.
    virtual CString TitleHighlightMarkup(CRecordRegister& /*reg*/, const CString& /*style*/) { return CString(); }
    // The HTML colour of the style; empty when none.
    virtual CString TitleHighlightHtmlColour(CRecordRegister& /*reg*/, const CString& /*style*/) { return CString(); }
    // The HTML tags that switch the style's effects on, or off; empty when none.
    virtual CString TitleHighlightHtmlEffects(CRecordRegister& /*reg*/, const CString& /*style*/, BOOL /*on*/)
    {
        return CString();
    }
    // The name-to-settings map of the Format list that serves the mask field; null when
    // the document has none for it.
    virtual const CMapStringToString* GetFormatSettingsForField(CRecordRegister& /*reg*/, int /*maskFieldId*/)
    {
        return nullptr;
    }
};

// Installs the implementation (null restores the neutral one); returns the previous one.
CTextRenderServices* SetTextRenderServices(CTextRenderServices* services);
CTextRenderServices& GetTextRenderServices();
