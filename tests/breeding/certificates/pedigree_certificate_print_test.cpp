// A litter's pedigree certificate "Logo+Details+Signature" printed for a mating to the PDF
// printer: the details name both parents, the table holds their ancestors and the
// signature line is there. The logo is the preferences' default picture: a name with
// backslashes is found in the picture folder; a missing file, a folder or a pipe of that
// name prints the page without a picture, and the pipe is never opened.
#include "breeding/certificates/pedigree_certificate_layouts.h"
#include "forms/model/global_merge_fields.h"
#include "pictures/image_file.h"
#include "pictures/picture_services.h"
#include "tests/breeding/certificates/certificate_print_fixture.h"
#include "tests/forms/printing/pdf_text.h"
#include "ui/preferences/preferences.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace {

// The number of pictures in a PDF file, as pdfimages writes them out; -1 when it cannot tell.
int PdfPictureCount(const std::string& pdf)
{
    const std::string folder = pdf + ".images";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    CStringArray args;
    args.Add("pdfimages");
    args.Add("-png");
    args.Add(pdf.c_str());
    args.Add((folder + "/picture").c_str());
    int code = -1;
    if (VlRunProgram("pdfimages", args, nullptr, 20000, &code, nullptr) != VlProgramOutcome::Finished || code != 0)
        return -1;
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

class PedigreeCertificatePrintTest : public CertificatePrintTest {
protected:
    void SetUp() override
    {
        CertificatePrintTest::SetUp();
        // As the program's start-up does: the pictures, and the "$" fields the logo names.
        InstallPictureServices();
        InstallGlobalMergeFields();
        m_folder = std::string(std::getenv("VELLORY_TEST_TMP")) + "/certificate-pictures";
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder + "/Logos");
        m_pictureFolder = DefaultPictureFolder;
        m_logoPath = DefaultLogoPath;
        m_logoIsPath = DefaultLogoIsPath;
        m_logoIsText = DefaultLogoIsText;
        DefaultPictureFolder = m_folder.c_str();
        DefaultLogoIsText = 0;
        DefaultLogoIsPath = 1;
    }
    void TearDown() override
    {
        DefaultPictureFolder = m_pictureFolder;
        DefaultLogoPath = m_logoPath;
        DefaultLogoIsPath = m_logoIsPath;
        DefaultLogoIsText = m_logoIsText;
        std::filesystem::remove_all(m_folder);
        CertificatePrintTest::TearDown();
    }

    std::string m_folder;
    CString m_pictureFolder, m_logoPath;
    int m_logoIsPath = 0, m_logoIsText = 0;
};

} // namespace

TEST_F(PedigreeCertificatePrintTest, LogoDetailsSignaturePrintsTheParentsWithOrWithoutItsLogo)
{
    const DWORD ff = AddAnimal("Elderflower Jack", kSexMale), fm = AddAnimal("Ember Queen", kSexFemale);
    const DWORD mf = AddAnimal("Bramble Lad", kSexMale), mm = AddAnimal("Yarrow Sunset", kSexFemale);
    const DWORD sire = AddAnimal("Kestrel Gold", kSexMale, ff, fm);
    const DWORD dam = AddAnimal("Hazel Dawn", kSexFemale, mf, mm);
    const DWORD mating = AddMating(sire, dam);

    CString definition;
    ForEachCertificateLayout(10, [&definition](const CertificateLayout& layout) {
        if (layout.name == "Logo+Details+Signature")
            definition = layout.definition;
    });
    ASSERT_FALSE(definition.IsEmpty());

    // A small grey picture under a name written the old way, and a pipe that must stay shut.
    CImageFile image;
    BYTE* pixels = image.Create(8, 8, 24);
    ASSERT_NE(pixels, nullptr);
    std::fill(pixels, pixels + 8 * 8 * 3, BYTE(0x80));
    ASSERT_TRUE(image.Save((m_folder + "/Logos/Crest.png").c_str(), CImageFile::PNG));
    const std::string fifo = m_folder + "/Logos/Pipe.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    struct Case {
        const char* what;
        std::string logo;
        int pictures;
    } const cases[] = {
        {"a picture in the picture folder", "Logos\\Crest.png", 1},
        {"a whole path", m_folder + "/Logos/Crest.png", 1},
        {"a missing graphics file", "Logos\\Missing.qgf", 0},
        {"a folder", "Logos", 0},
        {"a pipe", "Logos\\Pipe.png", 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DefaultLogoPath = c.logo.c_str();
        CDocumentForm form;
        form.ResetForm();
        ASSERT_TRUE(form.SetFromSettingsString(definition));
        std::atomic<bool> done{false}, opened{false};
        std::thread watcher([&] {
            while (!done.load()) {
                const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    opened = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
        const std::string pdf = PrintToPdf(form, mating, ("pedigree-certificate-" + std::to_string(n++) + ".pdf").c_str());
        done = true;
        watcher.join();
        EXPECT_FALSE(opened.load());
        ASSERT_FALSE(pdf.empty());
        if (VlFindProgram("pdftotext").IsEmpty() || VlFindProgram("pdfimages").IsEmpty())
            GTEST_SKIP() << "pdftotext or pdfimages is not installed";
        const std::string printed = PdfText(pdf);
        for (const char* text : {"Kestrel Gold", "Hazel Dawn", "Elderflower Jack", "Ember Queen", "Bramble Lad",
                                 "Yarrow Sunset", "Signed", "Date"})
            EXPECT_NE(printed.find(text), std::string::npos) << text << " in\n" << printed;
        EXPECT_EQ(PdfPictureCount(pdf), c.pictures);
    }
}
