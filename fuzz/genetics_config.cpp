// Loading the genetics configuration as the program does at a database's start: the
// configuration file ("Genetics.Txt", or the enciphered "Genetics.Gen"), the user's
// extension file merged at its marker lines, and the breeder's "Genetics.Dat" read against
// a loaded configuration. The first byte picks what the rest is:
//   0  the plain configuration text;
//   1  the configuration text, a NUL byte, then the extension file's text;
//   2  the bytes of "Genetics.Gen" (the container's CRC fixed up, so the text inside is reached);
//   3  "Genetics.Dat" against the first test configuration: the values it takes, written
//      again, must read to the same lines.
#include "fuzz/fuzz_support.h"

#include "core/crypto/checksums.h"
#include "genetics/config/genetics_loader.h"
#include "genetics/rules/current_genetics.h"
#include "genetics/rules/genetics_configuration.h"
#include "genetics/rules/genetics_files.h"
#include "genetics/rules/genetics_user_data.h"
#include "tests/genetics/genetics_text_reader.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

enum Kind : BYTE { kPlain = 0, kWithExtension = 1, kEnciphered = 2, kUserData = 3, kKindCount = 4 };

const char* const kFiles[] = {"two_genes.txt",     "linked_pair.txt", "sex_linked_xy.txt",
                              "sex_linked_zw.txt", "polygene.txt",    "select_genotype.txt"};

const char* const kStandardFiles[] = {"Vivezud.txt"};

std::string TestConfigurationText(const char* file)
{
    return ReadGeneticsTestFile(std::string(VELLORY_GENETICS_TEST_DATA) + "/" + file);
}

const std::string& Folder()
{
    static const std::string folder = [] {
        const std::string base = FuzzTempFolder() + "/genetics";
        std::filesystem::create_directories(base + "/program");
        std::filesystem::create_directories(base + "/user");
        SetGeneticsFolders((base + "/program").c_str(), (base + "/user").c_str());
        return base + "/user/";
    }();
    return folder;
}

void Put(const char* name, const std::string& bytes)
{
    std::ofstream(Folder() + name, std::ios::binary | std::ios::trunc) << bytes;
}

void Remove(const char* name)
{
    std::remove((Folder() + name).c_str());
}

void Load()
{
    FuzzGuard("loading the genetics configuration", [] { LoadGeneticsConfiguration(TRUE, TRUE); });
    DeleteCurrentGeneticsConfiguration();
}

// The CRC of the container (its third word) set to what the file holds.
std::string WithContainerSum(std::string bytes)
{
    if (bytes.size() < 12)
        return bytes;
    for (int i = 8; i < 12; ++i)
        bytes[std::size_t(i)] = 0;
    const DWORD sum = Crc32Update(reinterpret_cast<const BYTE*>(bytes.data()), DWORD(bytes.size()));
    for (int i = 0; i < 4; ++i)
        bytes[std::size_t(8 + i)] = char(BYTE(sum >> (8 * i)));
    return bytes;
}

CGeneticsConfiguration& FirstConfiguration()
{
    static CGeneticsConfiguration configuration;
    static const bool read = [] {
        if (!ReadGeneticsText(configuration, TestConfigurationText(kFiles[0]).c_str()).IsEmpty())
            FuzzFault("a test configuration does not read");
        return true;
    }();
    (void)read;
    return configuration;
}

void FuzzUserData(const std::string& text)
{
    CGeneticsConfiguration& configuration = FirstConfiguration();
    CStringArray lines;
    SplitGeneticsTextLines(text.data(), text.size(), lines);
    CGeneticsUserData data;
    data.LoadLines(configuration, lines);
    data.Apply(configuration);
    CStringArray written;
    data.MakeLines(configuration, written);
    CGeneticsUserData again;
    again.LoadLines(configuration, written);
    CStringArray rewritten;
    again.MakeLines(configuration, rewritten);
    if (rewritten.GetSize() != written.GetSize())
        FuzzFault("the genetics user data written does not read to the same lines");
    for (int i = 0; i < written.GetSize(); ++i)
        if (rewritten[i] != written[i])
            FuzzFault("the genetics user data written does not read to the same lines");
    CGeneticsUserData().Apply(configuration);
}

} // namespace

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    for (const char* file : kFiles)
        FuzzAddTextSeed(seeds, file, kPlain, CString(TestConfigurationText(file).c_str()));
    // The standard configurations the program ships.
    for (const char* file : kStandardFiles)
        FuzzAddTextSeed(seeds, file, kPlain,
                        CString(ReadGeneticsTestFile(std::string(VELLORY_STANDARD_GENETICS) + "/" + file).c_str()));
    CString extended = "desc Coats\nnotes %%d B%% %%a D%% %%p Bb%%\nversion 1\n";
    extended += TestConfigurationText(kFiles[0]).c_str();
    extended += "\n#$More rules\n";
    CString withExtension = extended;
    withExtension += CString('\0');
    withExtension += "before\n#$more rules\nb,b and d,d \\\n say Lilac\n";
    FuzzBytes bytes{kWithExtension};
    bytes.insert(bytes.end(), withExtension.GetString(), withExtension.GetString() + withExtension.GetLength());
    seeds.push_back({"extension", bytes});

    CGeneticsUserData data;
    data.SetAlleleDistribution(1, 0.3);
    data.SetAlleleDistribution(2, 1.0 / 3);
    CStringArray lines;
    data.MakeLines(FirstConfiguration(), lines);
    CString text;
    for (int i = 0; i < lines.GetSize(); ++i)
        text += lines[i] + "\r\n";
    text += "# a comment\nalleledistribution b 100.000004\n";
    FuzzAddTextSeed(seeds, "user-data", kUserData, text);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    Folder();
    FuzzInput in(data, size);
    const BYTE kind = in.Byte() % kKindCount;
    const std::string rest = in.Rest();
    switch (kind) {
    case kPlain:
        Remove("UserGenetics.Txt");
        Put("Genetics.Txt", rest);
        Load();
        break;
    case kWithExtension: {
        const std::size_t split = rest.find('\0');
        Put("Genetics.Txt", rest.substr(0, split));
        Put("UserGenetics.Txt", split == std::string::npos ? std::string() : rest.substr(split + 1));
        Load();
        break;
    }
    case kEnciphered:
        Remove("Genetics.Txt");
        Remove("UserGenetics.Txt");
        Put("Genetics.Gen", WithContainerSum(rest));
        Load();
        Remove("Genetics.Gen");
        break;
    default:
        FuzzUserData(rest);
        break;
    }
    return 0;
}
