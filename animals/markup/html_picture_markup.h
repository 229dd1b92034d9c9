// The picture of an animal in generated HTML: an image element whose source is filled from
// one of the animal's picture fields when the template is expanded, or a non-breaking space
// when the animal has no picture there.
#pragma once

#include "platform/base/cstring.h"

// `prefix` leads to the animal (such as "FatherMother"), `field` names its picture field
// (such as "PictureFileName1"). The source is the picture's file name without its folders,
// escaped, after the URL prefix with `useUrl`; never the picture's path on this computer.
// A width or height of 0 or less writes no attribute. The caption follows the image.
CString HtmlPictureMarkup(const char* prefix, const char* field, BOOL useUrl, const char* urlPrefix, int width,
                          int height, const char* caption);
