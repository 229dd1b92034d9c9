#include "animals/markup/html_picture_markup.h"

#include <string>

namespace {
std::string Str(const char* text) { return text ? text : ""; }

std::string SizeAttribute(const char* name, int value)
{
    if (value <= 0)
        return std::string();
    return std::string(" ") + name + "=\"" + std::to_string(value) + "\"";
}
} // namespace

CString HtmlPictureMarkup(const char* prefix, const char* field, BOOL useUrl, const char* urlPrefix, int width,
                          int height, const char* caption)
{
    // Joined, never formatted: the URL prefix and the caption are the user's own texts.
    const std::string sizes = SizeAttribute("width", width) + SizeAttribute("height", height);
    const std::string reference = Str(prefix) + Str(field);
    std::string text;
    if (useUrl)
        text = "[e&nbsp;,[m\\<img src=\"" + Str(urlPrefix) + "]%\"" + sizes + ">[m" + Str(caption) + "],[u[m<" +
            reference + ",htmlimagefilename>]]]";
    else
        // Without a URL prefix the page names the picture file alone, to be published
        // beside it: the picture's place on this computer is nobody's business on the web.
        text = "[e&nbsp;,[m\\<img src=\"]%[m\"" + sizes + ">" + Str(caption) + "],[u[m<" + reference +
            ",htmlimagefilename>]]]";
    return CString(text.c_str());
}
