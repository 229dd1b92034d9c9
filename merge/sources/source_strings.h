// The frame of every data source's settings string: the source's form letter, the base's
// string nested as the second item, then the source's own items.
#pragma once

#include "merge/merge_source.h"
#include "platform/collections/containers.h"

#include <initializer_list>
#include <utility>

// The letter and the base's string, ready for the source's own items.
CStringArray BeginSourceList(const char* letter, const CMergeDataSourceBase& source);
// Decodes the string when it is one of the accepted forms (a letter with its exact item
// count) and reads the base's string into the source; *letter receives the form read.
BOOL ReadSourceList(CMergeDataSourceBase& source, const char* text, CStringArray& list,
                    std::initializer_list<std::pair<const char*, int>> forms, CString* letter = nullptr);
