// Texts on the clipboard: the plain clipboard, through which the program's windows copy
// texts, and the data objects the importers read pasted text from.
#pragma once

#include "platform/transfer/clipboard.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

#include <string>

// Puts a copy of the text (with its terminating zero) on the clipboard as CF_TEXT; a null
// text does nothing.
void SetClipboardText(HWND owner, const char* text);
// Hands a prepared block to the clipboard under `format`; from then on the clipboard owns
// it. When the clipboard cannot take it the user is told and the block is freed. A null
// block does nothing.
void CopyTextToClipboard(HWND owner, HGLOBAL block, UINT format);

// The clipboard's CF_TEXT through a data object; false when there is none.
bool GetClipboardTextOle(CString& text);
// The clipboard's text as Unicode (CF_UNICODETEXT, which text from other programs has), up
// to its first zero; false when there is none.
bool GetClipboardUnicodeTextOle(std::u16string& text);
// The text of `format` in the data object, up to its first zero byte (never past the end
// of the block); false, with the text empty, when the object does not have the format.
bool GetDataObjectText(COleDataObject* data, CString& text, CLIPFORMAT format);
// Offers a copy of the text under `format` from the data source, which owns the copy from
// then on. A null or empty text offers nothing and gives false; so does a lack of memory,
// with the refusal beep.
bool CacheDataSourceText(COleDataSource* source, const char* text, CLIPFORMAT format);
// Puts the data source on the clipboard; false when the clipboard does not take it.
bool SetDataSourceClipboard(COleDataSource* source);
