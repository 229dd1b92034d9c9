// The resource compiler's binary forms and the lookup functions over them. The fixture
// script in resources_fixture/ is compiled at build time into its own table.
#include "platform/base/cstring.h"
#include "platform/resources/resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Checks compiled resources at three levels: the bytes the compiler wrote, the lookup functions
// that read them, and the errors it reports for bad scripts. The fixture registers the compiled
// table around a test; its Load fetches a resource as plain bytes, which are compared with an
// expected layout spelled out through Layout or with the source file. The compiler tests instead
// write a script to a temporary directory, run the compiler as a separate process and examine its
// exit status, error output and output file.
extern const VlResourceEntry g_vlFixtureResourceTable[];
extern const std::size_t g_vlFixtureResourceCount;
extern const char* const g_vlRescompPath;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Expected layouts are spelled out field by field with these.
struct Layout {
    Bytes b;
    // Appends a 16-bit word low byte first, whatever the byte order of the host. The methods
    // return the object so that a record can be written as one chain.
    Layout& W(unsigned v)
    {
        b.push_back(static_cast<std::uint8_t>(v & 0xFF));
        b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
        return *this;
    }
    Layout& D(std::uint32_t v) { return W(v & 0xFFFF).W(v >> 16); }
    Layout& B(unsigned v)
    {
        b.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    // Text as UTF-16 units with a closing zero, as in menus and dialogs. Widening byte by byte is
    // right for ASCII alone; other characters go through Units.
    Layout& Sz(const char* ascii)
    {
        for (const char* p = ascii; *p; ++p)
            W(static_cast<unsigned char>(*p));
        return W(0);
    }
    // Length word, then the units, with no closing zero: the form of a string table entry. Taking
    // code units lets a test state characters outside ASCII, such as 0x20AC.
    Layout& Units(std::initializer_list<unsigned> units)
    {
        W(static_cast<unsigned>(units.size()));
        for (unsigned u : units)
            W(u);
        return *this;
    }
    Layout& Counted(const char* ascii)
    {
        W(static_cast<unsigned>(std::char_traits<char>::length(ascii)));
        for (const char* p = ascii; *p; ++p)
            W(static_cast<unsigned char>(*p));
        return *this;
    }
    // Pads to a multiple of 4 counted from the start of the buffer, so it is right only when the
    // buffer begins where the resource does.
    Layout& Align()
    {
        while (b.size() % 4)
            b.push_back(0);
        return *this;
    }
};

// A file that cannot be opened gives an empty result, not an error.
Bytes FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The path is relative, so the tests depend on the working directory they are started from.
const std::filesystem::path kFixtureDir = "platform/resources/fixture";

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { VlRegisterResourceTable(g_vlFixtureResourceTable, g_vlFixtureResourceCount); }
    void TearDown() override { VlUnregisterResourceTable(g_vlFixtureResourceTable); }

    // A resource that is not found gives empty bytes, which the callers use to test for absence.
    // FindResourceEx takes the type before the name, the reverse of FindResource.
    static Bytes Load(LPCSTR type, LPCSTR name, WORD language = LANG_NEUTRAL)
    {
        HRSRC r = FindResourceEx(nullptr, type, name, language);
        if (!r)
            return {};
        HGLOBAL g = LoadResource(AfxGetResourceHandle(), r);
        const auto* p = static_cast<const std::uint8_t*>(LockResource(g));
        EXPECT_EQ(0u, reinterpret_cast<std::uintptr_t>(p) % 4) << "resource data must be aligned for WORD/DWORD reads";
        return Bytes(p, p + SizeofResource(AfxGetInstanceHandle(), r));
    }
};

TEST_F(ResourcesTest, StringTableBlocksHoldSixteenCountedUtf16Strings)
{
    // Ids 40000..40015 form block 2501; the texts arrive from UTF-8 through Windows-1252.
    Layout expected;
    expected.Counted("First");
    expected.Units({'C', 'a', 'f', 0xE9, ' ', '"', 'q', 'u', 'o', 't', 'e', 'd', '"', '\t', 'e', 'n', 'd', '\\'});
    // An id without text still takes a slot, as a zero length word. Here it is 40002, and dropping
    // it would shift the ids after it.
    expected.W(0);
    expected.Units({'B', 0x0153, 'u', 'f', ' ', 0x2013, ' ', '5', ' ', 0x20AC});
    for (int i = 4; i < 15; ++i)
        expected.W(0);
    expected.Counted("Last of block");
    // The block number is id / 16 + 1: 40000 / 16 + 1 = 2501, and 40016 begins block 2502.
    EXPECT_EQ(expected.b, Load(RT_STRING, MAKEINTRESOURCE(2501)));
    Layout next;
    next.Counted("Next block");
    for (int i = 1; i < 16; ++i)
        next.W(0);
    EXPECT_EQ(next.b, Load(RT_STRING, MAKEINTRESOURCE(2502)));
}

TEST_F(ResourcesTest, ClassicDialogTemplate)
{
    Layout d;
    // Style, extended style, number of controls, then x, y, width and height.
    d.D(0x80C80040).D(0).W(4).W(10).W(20).W(200).W(100); // popup|caption|sysmenu + DS_SETFONT
    // No menu and no window class, then the title, and the point size and face that DS_SETFONT
    // calls for.
    d.W(0).W(0).Sz("Fixture ~Animal~").W(8).Sz("MS Sans Serif");
    // Every control record starts on a 4-byte boundary. 0xFFFF before a class word marks a
    // predefined class: 0x80 button, 0x81 edit, 0x82 static. The earlier 0xFFFF is the control's
    // id, -1 in 16 bits.
    d.Align().D(0x50000000).D(0).W(7).W(9).W(40).W(8).W(0xFFFF).W(0xFFFF).W(0x0082).Sz("&Name:").W(0);
    d.Align().D(0x50010080).D(0x200).W(50).W(7).W(100).W(12).W(1001).W(0xFFFF).W(0x0081).Sz("").W(0);
    d.Align().D(0x50010001).D(0).W(143).W(80).W(50).W(14).W(1).W(0xFFFF).W(0x0080).Sz("OK").W(0);
    // A class without a predefined number is written as text. The width word 0xFFFF is -1.
    d.Align().D(0x50000000).D(0).W(7).W(30).W(0xFFFF).W(40).W(1002).Sz("SysListView32").Sz("").W(0);
    EXPECT_EQ(d.b, Load(RT_DIALOG, MAKEINTRESOURCE(100)));
}

TEST_F(ResourcesTest, ExtendedDialogTemplateWhenHelpIdsOrFontWeightAreGiven)
{
    Layout d;
    // The words 1 and 0xFFFF mark the extended form. The help id follows, and the extended style
    // comes before the style, the opposite of the classic order.
    d.W(1).W(0xFFFF).D(77).D(0).D(0x80000040).W(1).W(0).W(0).W(60).W(30);
    // The font here also carries weight 700, an italic byte of 1 and a character set byte.
    d.W(0).W(0).Sz("").W(9).W(700).B(1).B(0).Sz("Arial");
    // In this form the control's id is a double word, so -1 is 0xFFFFFFFF.
    d.Align().D(88).D(0).D(0x50000000).W(1).W(2).W(3).W(4).D(0xFFFFFFFF).W(0xFFFF).W(0x0080).Sz("X").W(0);
    EXPECT_EQ(d.b, Load(RT_DIALOG, MAKEINTRESOURCE(101)));
}

TEST_F(ResourcesTest, MenuTemplateFlagsAndEndMarks)
{
    Layout m;
    m.W(0).W(0);
    // A popup has flags and text but no id; its items follow directly. Nesting is expressed by the
    // end flag 0x80 on the last item of a level, not by a count.
    m.W(0x0010).Sz("&File");
    m.W(0).W(300).Sz("&New\tCtrl+N");
    // The third zero is the terminator of an empty text.
    m.W(0).W(0).W(0); // separator
    m.W(0x0081).W(301).Sz("E&xit"); // grayed, last of its popup
    m.W(0x4090).Sz("&Help"); // help, popup, last of the bar
    m.W(0x00C8).W(302).Sz("&About"); // checked, menubreak, last
    EXPECT_EQ(m.b, Load(RT_MENU, MAKEINTRESOURCE(200)));
}

TEST_F(ResourcesTest, AcceleratorTable)
{
    Layout a;
    // Entries are 8 bytes: flags, key, command and a padding word. 0x09 is virtual key (0x01) plus
    // control (0x08).
    a.W(0x09).W('N').W(300).W(0); // virtual key of a letter is its capital
    a.W(0x01).W(0x70).W(302).W(0);
    // Without the virtual key flag the key is a character, so control is folded into the code: C
    // is the third letter, giving 3.
    a.W(0x00).W(3).W(303).W(0); // "^C" is the control character
    a.W(0x90).W('a').W(304).W(0); // alt, and the last-entry flag
    EXPECT_EQ(a.b, Load(RT_ACCELERATOR, MAKEINTRESOURCE(200)));
}

TEST_F(ResourcesTest, ToolbarResource)
{
    Layout t;
    // Version, button width, height and item count, then one command per item; the 0 between 300
    // and 302 is a separator.
    t.W(1).W(16).W(15).W(3).W(300).W(0).W(302);
    EXPECT_EQ(t.b, Load(RT_TOOLBAR, MAKEINTRESOURCE(200)));
}

TEST_F(ResourcesTest, PicturesAndRawData)
{
    Bytes bmp = FileBytes(kFixtureDir / "tiny.bmp");
    ASSERT_EQ(62u, bmp.size());
    // The 14-byte file header is dropped, since a bitmap resource begins at the info header.
    EXPECT_EQ(Bytes(bmp.begin() + 14, bmp.end()), Load(RT_BITMAP, MAKEINTRESOURCE(200))) << "packed DIB";
    // Named resources match regardless of case.
    EXPECT_EQ(FileBytes(kFixtureDir / "tiny.png"), Load("png", "LOGO"));
    // A name of the form "#400" means the integer id 400.
    EXPECT_EQ((Bytes{'A', 'B', 1, 2, 0x34, 0x12, 0xEF, 0xCD, 0xAB, 0x89, 0xFF}), Load(RT_RCDATA, "#400"));
    EXPECT_EQ((Bytes{0, 1, 2, 0xFF}), Load(RT_RCDATA, "blob"));

    Bytes ico = FileBytes(kFixtureDir / "tiny.ico");
    // A file with one picture has a 6-byte header and a 16-byte entry before the image: 22 bytes.
    Bytes image(ico.begin() + 22, ico.end());
    Layout group;
    // The group entry is shorter than the file's: it ends in the picture's resource id, here 1,
    // where the file has a 4-byte offset.
    group.W(0).W(1).W(1).B(2).B(2).B(0).B(0).W(1).W(32).D(64).W(1);
    EXPECT_EQ(group.b, Load(RT_GROUP_ICON, MAKEINTRESOURCE(200)));
    EXPECT_EQ(image, Load(RT_ICON, MAKEINTRESOURCE(1)));

    Layout cursorGroup;
    // Cursor entries hold the sides as words and count the mask in the height, so 2 x 2 is written
    // as 2 and 4. The size is 68, the 64 image bytes plus the 4-byte hot spot.
    cursorGroup.W(0).W(2).W(1).W(2).W(4).W(1).W(32).D(68).W(1);
    EXPECT_EQ(cursorGroup.b, Load(RT_GROUP_CURSOR, MAKEINTRESOURCE(200)));
    Layout cursor;
    cursor.W(1).W(1); // hot spot
    cursor.b.insert(cursor.b.end(), image.begin(), image.end());
    // The icon picture also has id 1; ids need to be unique only within a type.
    EXPECT_EQ(cursor.b, Load(RT_CURSOR, MAKEINTRESOURCE(1)));
}

TEST_F(ResourcesTest, LookupMissesAndOtherModules)
{
    EXPECT_EQ(nullptr, FindResource(nullptr, MAKEINTRESOURCE(999), RT_DIALOG));
    // Menu 100 holds the animal commands' texts: ask for one no script defines.
    EXPECT_EQ(nullptr, FindResource(nullptr, MAKEINTRESOURCE(9998), RT_MENU));
    // Malformed names must miss: no digits after the sign, a number beyond 16 bits, and id 0,
    // which is a null pointer.
    EXPECT_EQ(nullptr, FindResource(nullptr, "#", RT_RCDATA));
    EXPECT_EQ(nullptr, FindResource(nullptr, "#70000", RT_RCDATA));
    EXPECT_EQ(nullptr, FindResource(nullptr, MAKEINTRESOURCE(0), RT_RCDATA));
    // The variable's own address serves as a handle that belongs to no loaded module.
    HMODULE stranger = reinterpret_cast<HMODULE>(&stranger);
    EXPECT_EQ(nullptr, FindResource(stranger, MAKEINTRESOURCE(100), RT_DIALOG));
    EXPECT_NE(nullptr, FindResource(AfxFindResourceHandle(MAKEINTRESOURCE(100), RT_DIALOG), MAKEINTRESOURCE(100),
                                    RT_DIALOG));
    EXPECT_EQ(nullptr, LoadResource(nullptr, nullptr));
    EXPECT_EQ(0u, SizeofResource(nullptr, nullptr));
    EXPECT_EQ(AfxGetInstanceHandle(), AfxGetResourceHandle());
}

TEST_F(ResourcesTest, LanguagesChooseTheProgramLanguageFirst)
{
    char buf[16];
    EXPECT_EQ(5, LoadString(nullptr, 40000, buf, sizeof buf));
    EXPECT_STREQ("First", buf);
    // Asking for a language by name gives its own block: length 5, then a text starting with E,
    // not the "First" found by default. The 12 bytes are the length word and five characters.
    Bytes german = Load(RT_STRING, MAKEINTRESOURCE(2501), 0x0407);
    ASSERT_GE(german.size(), 12u);
    EXPECT_EQ(5, german[0]);
    EXPECT_EQ('E', german[2]);
    // This block has no German form, and an explicit language does not fall back to another.
    EXPECT_TRUE(Load(RT_STRING, MAKEINTRESOURCE(2502), 0x0407).empty());
}

TEST_F(ResourcesTest, LoadStringCopiesAtMostOneLessThanTheBuffer)
{
    struct Case {
        int max;
        int result;
        const char* text;
    };
    // The limit includes the terminator: 6 just holds "First", 5 cuts it to "Firs", and 1 leaves
    // room for the terminator alone.
    for (Case c : {Case{64, 5, "First"}, Case{6, 5, "First"}, Case{5, 4, "Firs"}, Case{2, 1, "F"}, Case{1, 0, ""}}) {
        char buf[64];
        // Filling the buffer with x means the terminator found below must have been written by
        // LoadString.
        std::memset(buf, 'x', sizeof buf);
        EXPECT_EQ(c.result, LoadString(AfxGetInstanceHandle(), 40000, buf, c.max)) << c.max;
        EXPECT_STREQ(c.text, buf) << c.max;
    }
    char buf[8] = "xxxxxxx";
    EXPECT_EQ(0, LoadString(nullptr, 40002, buf, sizeof buf)) << "an id without text in an existing block";
    EXPECT_STREQ("", buf);
    // 40100 / 16 + 1 = 2507, a block the fixture does not have.
    EXPECT_EQ(0, LoadString(nullptr, 40100, buf, sizeof buf)) << "a block that does not exist";
    EXPECT_EQ(0, LoadString(nullptr, 40000, buf, 0));
    EXPECT_EQ(0, LoadString(nullptr, 40000, nullptr, 8));

    char text[32];
    // The result counts characters, ten here, without the terminator.
    ASSERT_EQ(10, LoadString(nullptr, 40003, text, sizeof text));
    EXPECT_STREQ("B\x9C"
                 "uf \x96 5 \x80",
                 text)
        << "Windows-1252 bytes come back from the UTF-16 form";
}

TEST_F(ResourcesTest, CStringLoadsTheProgramsTexts)
{
    CString s;
    ASSERT_TRUE(s.LoadString(8000));
    EXPECT_EQ(CString("File requires Windows 95/NT version of application (entry no. array)"), s);
    ASSERT_TRUE(s.LoadString(8007));
    EXPECT_EQ(CString("Corrupt file (invalid cluster)"), s);
    ASSERT_TRUE(s.LoadString(8115));
    EXPECT_EQ(CString("OLE initialization failed.  Make sure that the OLE libraries are the correct version."), s);
    ASSERT_TRUE(s.LoadString(61729));
    EXPECT_EQ(CString("%1\nCannot find this file.\nPlease verify that the correct path and file name are given."), s);
    EXPECT_FALSE(s.LoadString(8113)) << "8113 has no text";
    ASSERT_TRUE(s.LoadString(40001));
    EXPECT_EQ(CString("Caf\xE9 \"quoted\"\tend\\"), s);
}

// Every code of the record store's table from 8000 to 8115 has its text, except 8113.
TEST(ProgramResources, DatabaseErrorTextsAreAllPresent)
{
    // This test does not register the fixture table, so the texts have to come from the program's
    // own resources.
    for (UINT code = 8000; code <= 8115; ++code) {
        std::string text;
        EXPECT_EQ(code != 8113, VlLookupStringResource(code, text)) << code;
        if (code != 8113) {
            EXPECT_FALSE(text.empty()) << code;
        }
    }
}

// Bad scripts stop the build with the file and line of the fault.
TEST(ResourceCompiler, BadScriptsGiveFileLineErrors)
{
    const char* tmp = std::getenv("VELLORY_TEST_TMP");
    // The directory must be given in the environment; there is no default.
    ASSERT_NE(nullptr, tmp);
    const std::filesystem::path dir = std::filesystem::path(tmp) / "rescomp";
    std::filesystem::create_directories(dir);
    // The path is absolute because the script that names the picture is written to another
    // directory.
    const std::string png = std::filesystem::absolute(kFixtureDir / "tiny.png").string();
    struct Case {
        std::string script;
        std::string error;
    };
    // A menu of `depth` nested popups around one item.
    auto nestedMenu = [](int depth) {
        std::string script = "menu 1 {\n";
        for (int i = 0; i < depth; ++i)
            script += " popup \"a\" {\n";
        script += " item \"x\", 1\n";
        for (int i = 0; i <= depth; ++i)
            script += "}\n";
        return script;
    };
    // Each error is matched as a part of the message, so entries whose message goes on with a path
    // stop just before it. The 20'000-deep scripts must fail at the same limit as slightly too
    // deep ones, without the reader recursing that far.
    const Case cases[] = {
        {nestedMenu(65), "bad.vrc:66: error: popups nest more than 64 deep"},
        {nestedMenu(20'000), "bad.vrc:66: error: popups nest more than 64 deep"},
        {"stringtable {\n " + std::string(20'000, '(') + "1" + std::string(20'000, ')') + " \"x\"\n}\n",
         "bad.vrc:2: error: expression nested more than 256 deep"},
        {"stringtable {\n " + std::string(20'000, '-') + "1 \"x\"\n}\n",
         "bad.vrc:2: error: expression nested more than 256 deep"},
        {"stringtable {\n  IDS_MISSING \"x\"\n}\n", "bad.vrc:2: error: undefined symbol 'IDS_MISSING'"},
        {"stringtable {\n 1 \"abc\n}\n", "bad.vrc:2: error: unterminated string"},
        {"stringtable {\n 1 \"\xE2\x86\x92\"\n}\n", "bad.vrc:2: error: character U+2192 has no Windows-1252 form"},
        {"stringtable {\n 1 \"\\q\"\n}\n", "bad.vrc:2: error: unknown escape '\\q' in string"},
        {"stringtable {\n 1 \"a\"\n 1 \"b\"\n}\n", "bad.vrc:3: error: string 1 is defined twice (first at "},
        {"#define A 1\n#define A 2\n", "bad.vrc:2: error: 'A' redefined with another value"},
        {"\n#include \"missing.vrc\"\n", "bad.vrc:2: error: cannot open '"},
        {"#include \"bad.vrc\"\n", "bad.vrc:1: error: '"},
        {"dialog 5 {\n caption \"x\"\n}\n", "bad.vrc:1: error: dialog needs a 'rect'"},
        {"dialog 5 {\n rect 0, 0, 10, 10\n control \"x\", 1, slider, 0, 0, 1, 1\n}\n",
         "bad.vrc:3: error: unknown control class 'slider'"},
        {"toolbar 1, 16, 70000 {\n}\n", "bad.vrc:1: error: button height 70000 is out of range"},
        {"menu 1 {\n popup \"&File\" {\n }\n}\n", "bad.vrc:2: error: popup has no items"},
        {"accelerators 1 {\n \"ab\", 5\n}\n", "bad.vrc:2: error: an accelerator key in quotes is one character"},
        {"accelerators 1 {\n \"a\", 5, shift\n}\n", "bad.vrc:2: error: 'shift' and 'control' need 'virtkey'"},
        {"rcdata 1 { 256 }\n", "bad.vrc:1: error: byte 256 is out of range"},
        {"rcdata 1 { 1 }\nrcdata 1 { 2 }\n", "bad.vrc:2: error: duplicate resource"},
        {"bitmap 1 \"" + png + "\"\n", "bad.vrc:1: error: this is a PNG file"},
        {"stringtable {\n", "bad.vrc:1: error: string table is not closed"},
        {"strings {\n}\n", "bad.vrc:1: error: expected a resource statement, found 'strings'"},
    };
    const std::filesystem::path script = dir / "bad.vrc";
    const std::filesystem::path output = dir / "out.cpp";
    const std::filesystem::path errors = dir / "errors.txt";
    for (const Case& c : cases) {
        // A file left from an earlier run would otherwise make the check for no output fail.
        std::filesystem::remove(output);
        {
            // The inner block closes the stream, so the script is completely on disk before the
            // compiler reads it.
            std::ofstream out(script, std::ios::binary | std::ios::trunc);
            out << c.script;
        }
        // Paths are quoted because they may contain spaces, and 2> sends the compiler's error
        // output to a file the test can read.
        std::string command = std::string("\"") + g_vlRescompPath + "\" \"" + script.string() + "\" \""
                              + output.string() + "\" 2>\"" + errors.string() + "\"";
        EXPECT_NE(0, std::system(command.c_str())) << c.script;
        Bytes message = FileBytes(errors);
        std::string text(message.begin(), message.end());
        EXPECT_NE(std::string::npos, text.find(c.error)) << "script:\n" << c.script << "\nmessage: " << text;
        EXPECT_FALSE(std::filesystem::exists(output)) << c.script;
    }

    // As deep as the menu reader takes is compiled.
    {
        std::ofstream out(script, std::ios::binary | std::ios::trunc);
        // 64 popups are the exact limit, one fewer than the first failing case.
        out << nestedMenu(64);
    }
    const std::string command = std::string("\"") + g_vlRescompPath + "\" \"" + script.string() + "\" \"" +
                                output.string() + "\" 2>\"" + errors.string() + "\"";
    EXPECT_EQ(0, std::system(command.c_str()));
    // The last bad script left no output, so a file found here comes from this run.
    EXPECT_TRUE(std::filesystem::exists(output));
}

} // namespace
