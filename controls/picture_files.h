// The picture files of one folder, as the thumbnail grid and the frame style pictures list
// them: the kinds of the picture file group in the group's order, one wildcard search per
// extension. Pictures are recognised by their content when they are read; the listing only
// goes by the names.
#pragma once

#include "platform/base/cstring.h"
#include "platform/collections/containers.h"

// Empties the array, then appends the names (without the folder) of the folder's files for
// each kind of the picture group in turn: bitmaps, JPEG, PNG, enhanced metafiles,
// metafiles, the own graphics files, PDF. Within one search the names come in the order
// the folder search gives them (by name); a name that two searches find is listed twice.
// Hidden files (names starting with ".") and folders are left out. An empty, missing or
// unreadable folder gives an empty array.
void ListPictureFiles(const char* folder, CStringArray& files);
