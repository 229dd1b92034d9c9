// The picture of an animal in generated HTML: an image element whose source is filled from
// one of the animal's picture fields when the template is expanded, or a non-breaking space
// when the animal has no picture there.
#pragma once

#include "platform/base/cstring.h"

// `prefix` leads to the animal (such as "FatherMother"), `field` names its picture field
// (such as "PictureFileName1"). With `useUrl` the source is the URL prefix followed by the
// picture's file name, otherwise the picture's path. A width or height of 0 or less writes
// no attribute. The caption follows the image.
CString HtmlPictureMarkup(const char* prefix, const char* field, BOOL useUrl, const char* urlPrefix, int width,
                          int height, const char* caption);
