// The picture files of a folder as the thumbnail grid and the frame style pictures list
// them: kinds in the picture group's order, PNG among them, names within a kind in order,
// nothing for a folder that is missing or empty.
#include "controls/picture_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Names(const CStringArray& files)
{
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < files.GetSize(); ++i)
        out.emplace_back(files[i].GetString());
    return out;
}

class PictureFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int counter = 0;
        m_folder = std::filesystem::path(std::getenv("VELLORY_TEST_TMP")) / ("picture-files-" + std::to_string(++counter));
        std::filesystem::create_directories(m_folder);
    }
    void Touch(const char* name) { std::ofstream(m_folder / name) << "x"; }
    CString Folder() const { return CString(m_folder.string().c_str()); }
    std::filesystem::path m_folder;
};

} // namespace

TEST_F(PictureFilesTest, KindsComeInTheGroupsOrderAndOnlyPicturesAreListed)
{
    for (const char* name : {"notes.txt", "Zeta.pdf", "b.jpg", "a.JPEG", "c.jpe", "d.png", "e.bmp", "f.emf", "g.wmf",
                             "h.qgf", ".hidden.jpg", "noextension"})
        Touch(name);
    std::filesystem::create_directory(m_folder / "folder.jpg");
    CStringArray files;
    files.Add("left over");
    ListPictureFiles(Folder(), files);
    // Bitmaps, JPEG by its three extensions in turn, PNG, enhanced metafiles, metafiles,
    // own graphics files, PDF; the text file, the hidden file and the folder are not pictures.
    EXPECT_EQ(Names(files), (std::vector<std::string>{"e.bmp", "b.jpg", "c.jpe", "a.JPEG", "d.png", "f.emf", "g.wmf",
                                                      "h.qgf", "Zeta.pdf"}));
}

TEST_F(PictureFilesTest, MissingEmptyAndUnnamedFoldersGiveNothing)
{
    CStringArray files;
    files.Add("left over");
    ListPictureFiles(Folder(), files);
    EXPECT_EQ(files.GetSize(), 0);
    files.Add("left over");
    ListPictureFiles(Folder() + "/not-there", files);
    EXPECT_EQ(files.GetSize(), 0);
    files.Add("left over");
    ListPictureFiles("", files);
    EXPECT_EQ(files.GetSize(), 0);
    ListPictureFiles(nullptr, files);
    EXPECT_EQ(files.GetSize(), 0);
}
