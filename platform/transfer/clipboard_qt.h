// The boundary between the program's data formats and the engine's MIME data, shared by
// the clipboard and drag-and-drop. Included only by platform .cpp files.
#pragma once

#include "platform/transfer/clipboard.h"

class QMimeData;

// A new MIME object carrying every format: the text format also as desktop plain text.
QMimeData* VlMimeFromFormats(const VlFormatData& data);
// The program's formats found in MIME data: its own formats as they were, desktop plain
// text as the text format (Windows-1252 with "\r\n" line ends and a terminating zero).
VlFormatData VlFormatsFromMime(const QMimeData* mime);
