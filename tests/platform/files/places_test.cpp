// Where a folder tree starts on this desktop, and the icons of the paths it shows.
#include "platform/files/file_icons.h"
#include "platform/files/places.h"

#include "platform/drawing/imagelist.h"
#include "platform/windows/app.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

TEST(Places, HomeComesFirstTheRootLastAndNoPlaceTwice)
{
    const std::vector<VlPlace> places = VlListPlaces();
    // Two entries are the minimum for front() and back() to be different places, and ASSERT stops
    // the test before either is called on an empty list.
    ASSERT_GE(places.size(), 2u);
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    EXPECT_STREQ(places.front().name.GetString(), "Home");
    // HOME is normalised before the comparison, so a value such as /home/./cat is expected as
    // /home/cat.
    EXPECT_STREQ(places.front().path.GetString(), std::filesystem::path(home).lexically_normal().string().c_str());
    EXPECT_STREQ(places.back().path.GetString(), "/");
    // With three places this compares 0-1, 0-2 and 1-2, so a place repeated anywhere fails.
    for (size_t i = 0; i < places.size(); ++i)
        for (size_t j = i + 1; j < places.size(); ++j)
            EXPECT_NE(places[i].path, places[j].path);
}

TEST(FileIcons, FoldersAndFilesHaveIconsInOneSharedListAndMissingPathsNone)
{
    VlEnsureGuiEngine();
    const std::filesystem::path folder = std::filesystem::path(std::getenv("VELLORY_TEST_TMP")) / "icons";
    std::filesystem::create_directories(folder / "Litters");
    std::ofstream(folder / "Tom.jpg") << "x";

    SHFILEINFO closed{}, open{}, file{};
    const UINT flags = SHGFI_SYSICONINDEX | SHGFI_SMALLICON;
    // With SHGFI_SYSICONINDEX the return value is the image list itself and iIcon is an index into
    // it, so zero means that no icon was found.
    const DWORD_PTR list = SHGetFileInfo((folder / "Litters").c_str(), 0, &closed, sizeof closed, flags);
    ASSERT_NE(list, 0u);
    EXPECT_EQ(SHGetFileInfo((folder / "Litters").c_str(), 0, &open, sizeof open, flags | SHGFI_OPENICON), list);
    EXPECT_EQ(SHGetFileInfo((folder / "Tom.jpg").c_str(), 0, &file, sizeof file, flags), list);
    // The open folder looks different from the closed one and from a picture file; asking
    // again gives the same picture, not a new one.
    EXPECT_NE(closed.iIcon, open.iIcon);
    EXPECT_NE(closed.iIcon, file.iIcon);
    SHFILEINFO again{};
    SHGetFileInfo((folder / "Litters").c_str(), 0, &again, sizeof again, flags);
    EXPECT_EQ(again.iIcon, closed.iIcon);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(reinterpret_cast<HIMAGELIST>(list), &cx, &cy);
    EXPECT_EQ(cx, 16);
    // An index is valid only below the image count, so a count of 5 allows iIcon 0 to 4.
    EXPECT_GT(ImageList_GetImageCount(reinterpret_cast<HIMAGELIST>(list)), file.iIcon);

    SHFILEINFO missing{};
    EXPECT_EQ(SHGetFileInfo((folder / "gone").c_str(), 0, &missing, sizeof missing, flags), 0u);
    // The file exists, but without SHGFI_SYSICONINDEX no list is asked for, so the call still
    // returns 0.
    EXPECT_EQ(SHGetFileInfo((folder / "Tom.jpg").c_str(), 0, &missing, sizeof missing, SHGFI_SMALLICON), 0u);
}
