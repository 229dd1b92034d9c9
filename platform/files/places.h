// The places a folder tree starts from on a Linux desktop, where a Windows program would
// list its drive letters: the user's home folder, the desktop's pictures folder, the
// volumes mounted for the user (USB sticks, cards, other disks) and the root "/".
#pragma once

#include "platform/base/cstring.h"

#include <vector>

struct VlPlace {
    CString name; // what the tree shows
    CString path; // absolute, in the program's text (see path_escape.h)
};

// Home first, then the pictures folder when the desktop names one that exists and is not
// home itself, then the mounted volumes under /media, /run/media and /mnt, then "/". A
// place whose path is already listed is left out.
std::vector<VlPlace> VlListPlaces();
