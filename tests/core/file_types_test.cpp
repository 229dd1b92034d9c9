/*
 * Checks the file type table with the error texts built on it, and the helpers that hand web
 * addresses, mail addresses and documents to the system. The table tests call plain lookups and
 * share nothing. The shell tests put recording functions in place of the real opener and message
 * boxes, so a call is judged by what lands in g_opened, g_boxes or g_shown and no program starts.
 * These hooks outlast the test that sets them, so the previous ones are put back afterwards, and
 * the lists are emptied before use.
 */
#include "core/files/file_types.h"
#include "core/process/services.h"
#include "platform/dialogs/msgbox.h"
#include "platform/files/shell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

TEST(FileTypes, ExtensionLookups)
{
    // A dot in a directory name is no extension: /my.dir/noext gives 0, the unknown type, while
    // /home/me/my.site/herd.mwd is still judged by mwd. Case is ignored, and jpg and jpeg share
    // type 6.
    struct Case {
        const char* path;
        int type;
    } cases[] = {{"/x/photo.JPG", 6}, {"list.csv", 16}, {"archive.tar.gz", 0}, {"noext", 0},
                 {"/my.dir/noext", 0}, {"a.JPEG", 6},   {"b.xml", 18},         {"c.png", 7},
                 {"/home/me/my.site/herd.mwd", 2}, {"herd.crc", 0}, {"herd.dbw", 17}};
    for (const Case& c : cases)
        EXPECT_EQ(GetFileTypeFromExtension(c.path), c.type) << c.path;
    EXPECT_TRUE(IsFileOfType("Tips.PDF", FILETYPE_PDF));
    // TRUE asks for a single extension: type 6 also accepts jpeg, yet just jpg comes back. FALSE
    // gives the whole list, joined by commas without blanks.
    EXPECT_STREQ(FileTypeExtensions(6, TRUE), "jpg");
    EXPECT_STREQ(FileTypeExtensions(16, FALSE), "txt,csv");
    // 0 and 23 lie just outside the types 1 to 22 and give the marker. 21 is a real type, a group
    // of others without extensions of its own, so its text is empty instead.
    EXPECT_STREQ(FileTypeExtensions(0, FALSE), "???");
    EXPECT_STREQ(FileTypeExtensions(23, TRUE), "???");
    EXPECT_STREQ(FileTypeExtensions(21, FALSE), "");
    EXPECT_STREQ(FileTypeName(0), "unknown");
    EXPECT_STREQ(FileTypeName(23), "unknown");
    EXPECT_STREQ(FileTypeName(16), "text");
}

TEST(FileTypes, CodesRoundTrip)
{
    // A code that two types shared would parse back to one of them and fail here for the other, so
    // this also proves the 22 codes distinct.
    for (int t = 1; t <= 22; ++t) {
        int back = 0;
        ASSERT_TRUE(ParseFileTypeCode(FileTypeCode(t), &back)) << t;
        EXPECT_EQ(back, t);
    }
    EXPECT_STREQ(FileTypeCode(18), "xm");
    EXPECT_STREQ(FileTypeCode(0), "?");
    // 99 is no type's number, so finding it unchanged shows that a failed parse leaves the output
    // alone. Codes are case-sensitive: xm is type 18, XM is refused.
    int type = 99;
    EXPECT_FALSE(ParseFileTypeCode("XM", &type));
    EXPECT_FALSE(ParseFileTypeCode("", &type));
    EXPECT_EQ(type, 99);
    int doc = 0;
    EXPECT_TRUE(ParseFileTypeCode("doc", &doc));
    EXPECT_EQ(doc, 19);

    CUIntArray members;
    GetFileTypeGroup(21, members);
    // The order belongs to the result, so the loop compares by position. The size is asserted
    // first, which keeps the index inside the array.
    const UINT expected[] = {9, 6, 7, 4, 5, 8, 11};
    ASSERT_EQ(members.GetSize(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(members[i], expected[i]);
    // The array still holds the seven members from before; a type that is no group must empty it,
    // not leave them.
    GetFileTypeGroup(16, members);
    EXPECT_EQ(members.GetSize(), 0);
}

TEST(FileTypes, ErrorTexts)
{
    // The type number picks the word before "file": 16 gives "text", and 40, which is no type,
    // gives "unknown". The blank at the end is part of the text.
    EXPECT_STREQ(FileErrorText(1, "/data/tips.txt", 16), "Failed to open text file /data/tips.txt for read access. ");
    EXPECT_STREQ(FileErrorText(10, "/x.db", 0), "File /x.db is read only. ");
    EXPECT_STREQ(FileErrorText(0, "a", 1), "Undefined error. ");
    EXPECT_STREQ(FileErrorText(21, "a", 1), "Undefined error. ");
    EXPECT_STREQ(FileErrorText(3, "a", 0), FileErrorText(2, "a", 0));
    EXPECT_STREQ(FileErrorText(1, "a", 40), "Failed to open unknown file a for read access. ");
    // A null path is accepted here because this text does not name the file.
    EXPECT_STREQ(FileErrorText(4, nullptr, 0), "Failed to close file. ");
}

TEST(WebAddresses, EscapingAndWebUrls)
{
    // The slash is escaped too, so the text cannot start a new path part. Hex digits are in lower
    // case.
    EXPECT_STREQ(EscapeUrlText("Litter 2/3"), "Litter%202%2f3");
    EXPECT_STREQ(EscapeUrlText("abcXYZ019"), "abcXYZ019");
    // Where char is signed, 0xE9 is negative; the escape must still have two digits and not a
    // sign-extended ffffffe9.
    EXPECT_STREQ(EscapeUrlText("\xE9"), "%e9");
    EXPECT_STREQ(MakeWebUrl("example.org/dogs"), "http://example.org/dogs");
    EXPECT_STREQ(MakeWebUrl("ftp://example.org"), "ftp://example.org");
    EXPECT_STREQ(MakeWebUrl(""), "");
}

// Records what would be opened, and the error boxes shown.
std::vector<std::string> g_opened;
std::vector<std::string> g_boxes;
bool RecordOpen(const char* url)
{
    // Returning true below reports the address as opened, which keeps the caller off its error
    // path.
    g_opened.push_back(url);
    return true;
}
VL_PRINTF_FORMAT(3, 0) int RecordErrorBox(const char*, UINT, const char* format, va_list args)
{
    // The hook receives format and arguments apart, so they are joined here and the tests can
    // compare finished text. vsnprintf cuts at 2047 characters and ends the buffer with a zero.
    char buffer[2048];
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    g_boxes.push_back(buffer);
    return 1;
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_opened.clear();
        g_boxes.clear();
        m_previousOpen = VlSetOpenUrlProc(&RecordOpen);
        // The braces null the hooks this fixture does not use. The struct is exchanged as a whole,
        // so the previous set is kept entire for TearDown.
        vl::services::MessageHooks hooks{};
        hooks.errorBox = &RecordErrorBox;
        m_previousHooks = vl::services::SetMessageHooks(hooks);
    }
    // Runs even when an ASSERT ends the test body early, so the recording functions cannot leak
    // into later tests.
    void TearDown() override
    {
        VlSetOpenUrlProc(m_previousOpen);
        vl::services::SetMessageHooks(m_previousHooks);
    }
    VlOpenUrlProc m_previousOpen = nullptr;
    vl::services::MessageHooks m_previousHooks{};
};

TEST_F(ShellTest, MailAddressCannotAddFields)
{
    // An empty subject adds no "?subject=" part. The @ between name and domain stays as it is,
    // while other punctuation is escaped: the dot becomes %2e and, further down, the plus %2b.
    EXPECT_STREQ(BuildMailtoUrl("ann@example.org", ""), "mailto:ann@example%2eorg");
    const CString url = BuildMailtoUrl("ann@example.org?bcc=all@x.org", "Litter 2/3");
    EXPECT_STREQ(url, "");
    // A "?" or "&" anywhere is refused: it could add header fields to the message.
    EXPECT_STREQ(BuildMailtoUrl("ann?cc=eve@example.org", "Hi"), "");
    EXPECT_STREQ(BuildMailtoUrl("ann&bcc=eve@example.org", nullptr), "");
    EXPECT_STREQ(BuildMailtoUrl("ann@example.org&cc=eve", nullptr), "");
    EXPECT_STREQ(BuildMailtoUrl("ann+litters@example.org", "Hi"), "mailto:ann%2blitters@example%2eorg?subject=Hi");
    EXPECT_STREQ(BuildMailtoUrl("no at sign", nullptr), "");

    OpenMailtoUrl("ann@example.org", nullptr);
    ASSERT_EQ(g_opened.size(), 1u);
    EXPECT_EQ(g_opened[0], "mailto:ann@example%2eorg");
    // The counts are running totals: g_opened staying at 1 means the refused address opened
    // nothing, and the one box is its report.
    OpenMailtoUrl("bad address@x", "s");
    EXPECT_EQ(g_opened.size(), 1u);
    EXPECT_EQ(g_boxes.size(), 1u);
}

TEST_F(ShellTest, OnlyWebAddressesOpen)
{
    OpenWebUrl("example.org");
    OpenWebUrl("https://example.org/x");
    OpenWebUrl("file:///etc/passwd");
    OpenWebUrl("javascript://alert");
    ASSERT_EQ(g_opened.size(), 2u);
    EXPECT_EQ(g_opened[0], "http://example.org");
    EXPECT_EQ(g_boxes.size(), 2u);
}

TEST_F(ShellTest, DocumentsOpenAndProgramsDoNot)
{
    namespace fs = std::filesystem;
    // VELLORY_TEST_TMP has to be set: getenv gives null otherwise, and no path can be built from
    // null.
    fs::path root = fs::path(std::getenv("VELLORY_TEST_TMP")) / "shell";
    fs::create_directories(root);
    // Each stream is a temporary that closes at the end of its statement, so the contents are on
    // disk before the file is opened below.
    std::ofstream(root / "tips.pdf") << "%PDF-1.4";
    // This file has a document's extension but a script's first line and an execute permission, so
    // its refusal cannot come from the extension. The add option keeps the permissions it already
    // has.
    std::ofstream(root / "run.pdf") << "#!/bin/sh\necho hi\n";
    fs::permissions(root / "run.pdf", fs::perms::owner_exec, fs::perm_options::add);

    EXPECT_TRUE(OpenFileWithAssociatedProgram(CString((root / "tips.pdf").string().c_str())));
    ASSERT_EQ(g_opened.size(), 1u);
    // rfind with position 0 can match nowhere but at the start, which makes this a prefix test.
    EXPECT_EQ(g_opened[0].rfind("file:///", 0), 0u);

    EXPECT_FALSE(OpenFileWithAssociatedProgram(CString((root / "run.pdf").string().c_str())));
    EXPECT_FALSE(OpenFileWithAssociatedProgram(CString((root / "missing.pdf").string().c_str())));
    EXPECT_EQ(g_opened.size(), 1u);
    ASSERT_EQ(g_boxes.size(), 2u);
    // Box 1 belongs to missing.pdf, as box 0 came from run.pdf. It starts with the file that
    // cannot be reached and goes on to the general sentence.
    EXPECT_NE(g_boxes[1].find("Unable to open the document."), std::string::npos);
    EXPECT_EQ(g_boxes[1].rfind("Cannot access file ", 0), 0u);
}

// A database may redefine the terms: one holding conversions must show as text in the
// box that names the missing viewer, not be read as part of its format.
bool RefuseOpen(const char*) { return false; }
std::vector<std::string> g_shown;
int RecordShownMessage(const char* text, const char*, UINT, UINT, int, int, const char*)
{
    // A null text is stored as empty, because a std::string cannot be made from null.
    g_shown.push_back(text ? text : "");
    return IDOK;
}
const char* ExpandPercentTerm(const char* text, CString& result, const CMapStringToString*, const CMapStringToString*,
                              char open, char close, va_list)
{
    // The caller chooses the delimiters, so the marker is put together from them. Other
    // placeholders stay as they are.
    const std::string marker = std::string(1, open) + "AppName" + std::string(1, close);
    std::string out = text ? text : "";
    // The replacement does not contain the marker, so searching on from the next character comes
    // to an end.
    for (std::size_t at = out.find(marker); at != std::string::npos; at = out.find(marker, at + 1))
        out.replace(at, marker.size(), "Herd 100%s %n %d");
    result = CString(std::string_view(out));
    return result;
}

TEST(ShellErrors, ATermHoldingConversionsShowsLiterally)
{
    namespace fs = std::filesystem;
    fs::path root = fs::path(std::getenv("VELLORY_TEST_TMP")) / "shell-terms";
    fs::create_directories(root);
    std::ofstream(root / "guide.pdf") << "%PDF-1.4";
    std::ofstream(root / "help.chm") << "ITSF";

    // Refusing every address forces the failure path, which is where the message with the term in
    // it is built.
    VlOpenUrlProc previousOpen = VlSetOpenUrlProc(&RefuseOpen);
    vl::services::MessageHooks hooks{};
    hooks.showAppMessage = &RecordShownMessage;
    vl::services::MessageHooks previousHooks = vl::services::SetMessageHooks(hooks);
    vl::services::ExpandTermsHook previousTerms = vl::services::SetExpandTermsHook(&ExpandPercentTerm);
    g_shown.clear();

    const std::string pdf = (root / "guide.pdf").string();
    const std::string chm = (root / "help.chm").string();
    EXPECT_FALSE(OpenFileWithAssociatedProgram(pdf.c_str()));
    EXPECT_FALSE(OpenFileWithAssociatedProgram(chm.c_str()));

    // Put back before the assertions: a failing ASSERT_EQ leaves the function at once and would
    // leave these hooks set for later tests.
    vl::services::SetExpandTermsHook(previousTerms);
    vl::services::SetMessageHooks(previousHooks);
    VlSetOpenUrlProc(previousOpen);

    ASSERT_EQ(g_shown.size(), 2u);
    EXPECT_EQ(g_shown[0].rfind("Unable to open Portable Document File " + pdf + ".\n\n", 0), 0u) << g_shown[0];
    EXPECT_NE(g_shown[0].find("If you have the CD version of Herd 100%s %n %d you'll find it on the CD."),
              std::string::npos)
        << g_shown[0];
    EXPECT_EQ(g_shown[1].rfind("Unable to open Help File " + chm + ".\n\n", 0), 0u) << g_shown[1];
    EXPECT_NE(g_shown[1].find("CD version of Herd 100%s %n %d you'll"), std::string::npos) << g_shown[1];
}

} // namespace
