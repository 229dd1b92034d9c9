// The words and pairs of the merge fields: the name of each source kind and rendition, the
// renditions a kind may be shown as, and which of a field's eighteen data sources serves a
// kind shown as a rendition.
#pragma once

#include "merge/merge_kinds.h"

// "Ask-Flag" ... "Custom-Flag"; "?" for a number outside 0..12.
const char* SourceKindName(int kind);
// "Flag Graphic", "Text", "Text (Multiline)"; "?" for any other number.
const char* RenditionName(int rendition);
// The data source index (0..17) of a kind and rendition; 0 for a pair that has none.
int GetDataSourceIndex(int kind, int rendition);
// The renditions a kind may be shown as, in the order they are offered (the first is the
// one a newly chosen kind takes); at most two are written. Returns their count, 0 for a
// kind outside 0..12.
int GetAllowedRenditions(int kind, int renditions[2]);
