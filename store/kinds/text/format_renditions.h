// The part of the text renditions that the field layer can do itself: taking an element
// out of a text with a Format item. The database document derives its rendition services
// from this class, answering where its Format lists and title highlight styles are.
#pragma once

#include "store/kinds/text/text_renditions.h"

class CMapStringToString;

class CFormatTextRenditionServices : public CTextRenditionServices {
public:
    // The Format item of that name is loaded from the list's settings; the element is
    // taken out of the text (its "_" read as blanks) and the elements found are joined with
    // the separator. FALSE when there is no list or item or the settings do not load.
    BOOL ExtractFormatElement(CRecordRegister& reg, int maskFieldId, const CString& formatName, const CString& text,
                              const CString& reference, const CString& separator, CString& result) override;

    // The name-to-settings map of the Format list that serves the mask field; null when
    // the document has none for it.
    virtual const CMapStringToString* GetFormatSettingsForField(CRecordRegister& reg, int maskFieldId) = 0;
};
