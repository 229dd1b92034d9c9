// The services the pictures install for the layers below: markup texts then show every
// kind of picture through the shared cache.
#include "controls/file_choosers.h"
#include "core/process/services.h"
#include "core/process/shared_objects.h"
#include "pictures/browse/select_picture_dlg.h"
#include "pictures/picture_cache.h"
#include "pictures/picture_services.h"
#include "ui/windows/picture_progress_wnd.h"
#include "tests/pictures/picture_fixtures.h"
#include "values/markup/markup_pictures.h"

#include <gtest/gtest.h>

namespace {
// Installs the services for one test and puts the defaults back after it.
class InstalledServices {
public:
    // The initialiser reads the hooks before the body installs the new ones, so m_shared holds the
    // set that was in place earlier. Reading them in the body after the install would save the
    // wrong set.
    InstalledServices() : m_shared(GetSharedObjectHooks()) { InstallPictureServices(); }
    // The shared hooks go back to the saved set, while the other three are reset to null. The
    // cache is emptied last, so pictures loaded during this test do not answer a later one.
    ~InstalledServices()
    {
        SetMarkupPictureService(nullptr);
        SetPictureChooserHook(nullptr);
        vl::services::SetPictureSearchFoldersHook(nullptr);
        SetSharedObjectHooks(m_shared);
        ClearPictureCache();
    }

private:
    SharedObjectHooks m_shared;
};
} // namespace

TEST(PictureServices, MarkupPicturesComeFromThePictureCache)
{
    fixtures::TempFolder folder;
    // A metafile, which only the pictures subsystem reads: 2 by 1 inches.
    std::vector<BYTE> wmf = fixtures::MakePlaceableWmf(0, 0, 2000, 1000, 1000, {});
    ASSERT_TRUE(fixtures::WriteBytes(folder.Path("m.wmf"), wmf));
    {
        // The same file is refused before the services are installed, so the success below must
        // come from them.
        PictureCacheRef plain;
        EXPECT_FALSE(plain.Acquire(folder.Path("m.wmf")));
    }
    // Declared before ref and so destroyed after it: ref still finds the services installed when
    // it goes, also when an ASSERT returns early.
    InstalledServices services;
    PictureCacheRef ref;
    ASSERT_TRUE(ref.Acquire(folder.Path("m.wmf")));
    ASSERT_NE(ref.Get(), nullptr);
    EXPECT_DOUBLE_EQ(ref.Get()->GetWidth() / ref.Get()->GetHeight(), 2.0);
    EXPECT_EQ(PictureCacheReferences(ref.GetIndex()), 1);
    {
        PictureCacheRef copy;
        copy.CopyFrom(ref);
        EXPECT_EQ(PictureCacheReferences(ref.GetIndex()), 2);
    }
    EXPECT_EQ(PictureCacheReferences(ref.GetIndex()), 1);
    // The slot is noted before Release, because the count is asked for by slot number and ref no
    // longer holds the picture afterwards.
    const int slot = ref.GetIndex();
    ref.Release();
    EXPECT_EQ(PictureCacheReferences(slot), 0);
}

TEST(PictureServices, StartUpHooksAreTheCachesAndTheSearchFolders)
{
    InstalledServices services;
    const SharedObjectHooks hooks = GetSharedObjectHooks();
    EXPECT_EQ(hooks.setPictureCacheLimit, &SetPictureCacheLimit);
    EXPECT_EQ(hooks.clearPictureCache, &ClearPictureCache);
    EXPECT_EQ(vl::services::GetPictureSearchFolders(), GetPictureSearchFolders());
}

TEST(PictureServices, PictureFieldsOpenThePictureBrowser)
{
    InstalledServices services;
    // The setter hands back the hook it replaces, so setting null is how the installed one is read
    // here.
    PictureChooserHook installed = SetPictureChooserHook(nullptr);
    ASSERT_TRUE(installed);
    using Chooser = int (*)(CWnd*, const CString&, CString&);
    // std::function gives a target only when the stored callable has exactly this type; a lambda
    // wrapped around the function would give null.
    const Chooser* target = installed.target<Chooser>();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(*target, &ChoosePictureFile);
}

TEST(PictureServices, ProgressWindowsShowTheProgramPicture)
{
    InstalledServices services;
    CPictureProgressWnd wnd;
    ASSERT_TRUE(wnd.HasPicture());
    // Loaded at 300 by 300 dots per inch.
    const CSize size = wnd.m_picture->GetSize(300, 300);
    EXPECT_GT(size.cx, 0);
    EXPECT_GT(size.cy, 0);
    // The destructor of InstalledServices does not touch this source, so it is reset here.
    SetProgressPictureSource(nullptr);
}
