#include "lists/items/named_item.h"

IMPLEMENT_DYNAMIC(CNamedItem, CConfigItemBase)

void CNamedItem::GetPropertiesToolTip(CString& text, const char* kindName, DWORD_PTR)
{
    CString kind = kindName ? kindName : "";
    kind.MakeLower();
    text.Format("Click here to view/update the properties of the selected %s.", kind.GetString());
}

void CNamedItem::GetPropertiesCaption(CString& text, const char* kindName, DWORD_PTR)
{
    text = kindName ? kindName : "";
    text += " Properties";
}
