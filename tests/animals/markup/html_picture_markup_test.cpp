// An animal's picture in generated HTML.
#include "animals/markup/html_picture_markup.h"

#include <gtest/gtest.h>

TEST(HtmlPictureMarkup, TheFileNameAfterTheUrlPrefixOrAlone)
{
    EXPECT_STREQ(HtmlPictureMarkup("Father", "PictureFileName1", TRUE, "http://example.org/", 120, 90, "Sire"),
                 "[e&nbsp;,[m\\<img src=\"http://example.org/]%\" width=\"120\" height=\"90\">[mSire],"
                 "[u[m<FatherPictureFileName1,htmlimagefilename>]]]");
    // No size attribute for 0 or less; without the URL prefix the file name stands alone,
    // never the picture's path.
    EXPECT_STREQ(HtmlPictureMarkup("", "PictureFileName3", FALSE, "http://ignored/", 0, -4, nullptr),
                 "[e&nbsp;,[m\\<img src=\"]%[m\">],[u[m<PictureFileName3,htmlimagefilename>]]]");
    EXPECT_STREQ(HtmlPictureMarkup(nullptr, "PictureFileName2", FALSE, nullptr, 0, 50, "x"),
                 "[e&nbsp;,[m\\<img src=\"]%[m\" height=\"50\">x],[u[m<PictureFileName2,htmlimagefilename>]]]");
}
