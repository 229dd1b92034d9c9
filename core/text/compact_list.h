// The compact list encoding in which settings and form definitions keep their lists: one
// text, length-prefixed so items may hold any character and may themselves be compact
// lists. Form "a" gives the item lengths, form "r" the runs of equal items:
//   'ab','cd','e'                    -> "a3,2:2,1,abcde"
//   'Red' x4, 'Blue' x2              -> "r6,2,4:3,2:4,RedBlue"
// The integer list is the count followed by ",value" for each value: 5, 0, 12 -> "3,5,0,12".
#pragma once

#include "platform/base/cstring.h"
#include "platform/collections/containers.h"

#include <string_view>

CString EncodeStringList(const CStringArray& list);
// The same encoding of count items given as views: for writers whose items are literals,
// members and texts they already hold, so no list of copies is made.
CString EncodeStringViews(const std::string_view* items, int count);
// Empties the list and reads the text into it; FALSE for a text it does not accept (the
// list is then empty, except for form "r" whose runs hold fewer items than announced).
// maxItems is the most items the caller takes: the whole text is still checked, but no
// more than maxItems items are ever made, so a text of a few bytes that announces
// millions of repeated items costs no more than maxItems of them. A sound text that holds
// more gives its first maxItems items and TRUE: what the caller can hold is kept. A caller
// that wants a text of exactly k items passes k + 1, so that a longer text still shows.
BOOL DecodeStringList(const char* text, CStringArray& list, int maxItems);
CString EncodeIntList(const CUIntArray& list);
// FALSE leaves the list empty. At most maxItems values are read, as above: a longer list
// gives its first maxItems values.
BOOL DecodeIntList(const char* text, CUIntArray& list, int maxItems);
