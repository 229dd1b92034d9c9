// A picture name that is a folder or a pipe is refused before anything opens it: opening a
// pipe for reading waits until somebody writes, which would freeze a print on its watermark.
#include "core/files/file_types.h"
#include "pictures/pdf_pages.h"
#include "pictures/picture_cache.h"
#include "pictures/picture_object.h"
#include "platform/files/output_path.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

std::string TempPath(const std::string& name)
{
    return std::string(std::getenv("VELLORY_TEST_TMP")) + "/" + name;
}

// Watches a pipe while the body runs: whenever a reader has the pipe open, a non-blocking
// open for writing succeeds. The watcher then closes again, which lets a reader that was
// waiting in its open carry on (it reads the end of the data), so a fault shows up as a
// failed expectation rather than a hang.
bool ReaderOpenedPipe(const std::string& fifo, const std::function<void()>& body)
{
    std::atomic<bool> done{false}, seen{false};
    std::thread watcher([&] {
        while (!done.load()) {
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                seen = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    body();
    done = true;
    watcher.join();
    return seen.load();
}

class PictureSpecialFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = TempPath("special-pictures");
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string MakeFifo(const char* name)
    {
        const std::string path = folder + "/" + name;
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        return path;
    }
    std::string folder;
};

TEST_F(PictureSpecialFilesTest, OnlyRegularFilesCountAsFilesToRead)
{
    const std::string file = folder + "/logo.png";
    { std::FILE* f = std::fopen(file.c_str(), "wb"); ASSERT_NE(f, nullptr); std::fclose(f); }
    const std::string link = folder + "/link.png";
    ASSERT_EQ(::symlink(file.c_str(), link.c_str()), 0);
    const std::string fifo = MakeFifo("pipe.png");
    struct Case {
        std::string path;
        BOOL regular;
    } const cases[] = {
        {file, TRUE}, {link, TRUE}, {folder, FALSE}, {fifo, FALSE}, {"/dev/null", FALSE}, {folder + "/none.png", FALSE},
        {"", FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VlIsRegularFileToRead(c.path.c_str()), c.regular) << c.path;
}

TEST_F(PictureSpecialFilesTest, PictureFromAPipeOrFolderIsRefusedWithoutOpeningIt)
{
    const std::string fifo = MakeFifo("watermark.png");
    CPictureObject picture;
    BOOL loaded = TRUE;
    EXPECT_FALSE(ReaderOpenedPipe(fifo, [&] { loaded = picture.Load(fifo.c_str(), 96, 96, 1.0, 24, 1, 0, 0xFF000000, 0.0, 0); }));
    EXPECT_FALSE(loaded);
    // Through the cache, as a form's watermark is fetched.
    PictureCache cached;
    EXPECT_FALSE(ReaderOpenedPipe(fifo, [&] {
        loaded = cached.Acquire(fifo.c_str(), 96, 96, 1.0, 24, 1, 0, 0xFF000000, 0.0, 0);
    }));
    EXPECT_FALSE(loaded);
    ReleaseCachedPicture(cached);
    EXPECT_FALSE(picture.Load(folder.c_str(), 96, 96, 1.0, 24, 1, 0, 0xFF000000, 0.0, 0));
    EXPECT_FALSE(picture.Load("/dev/zero", 96, 96, 1.0, 24, 1, 0, 0xFF000000, 0.0, 0));
}

TEST_F(PictureSpecialFilesTest, PdfPageOfAPipeIsRefusedBeforeTheRendererStarts)
{
    const std::string fifo = MakeFifo("pages.pdf");
    // Should the renderer be started on the pipe it would wait there; a short limit keeps
    // the test from hanging when it is.
    SetPdfRenderTimeout(1000);
    CPdfPageBitmap holder;
    CString message;
    EXPECT_FALSE(ReaderOpenedPipe(fifo, [&] {
        message = PdfPageToBitmap(holder, fifo.c_str(), 100, 100, 24, 1, 0, 0xFF000000, 0.0, 0);
    }));
    SetPdfRenderTimeout(300000);
    EXPECT_STREQ(message, FileErrorText(20, fifo.c_str(), FILETYPE_PDF));
    EXPECT_EQ(holder.Get(), nullptr);
}

} // namespace
