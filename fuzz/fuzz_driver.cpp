// The ordinary build's main for a fuzz target: reads the target's seeds (made by the
// program's own writers) and every file in the folders or files given, once each. Used
// as a test: it fails when a reader crashes, raises an exception other than its own, or a
// sanitizer objects.
#include "fuzz/fuzz_support.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

namespace {

int Replay(const std::string& name, const FuzzBytes& bytes)
{
    // An empty input still passes a valid pointer, as libFuzzer does.
    static const BYTE none = 0;
    LLVMFuzzerTestOneInput(bytes.empty() ? &none : bytes.data(), bytes.size());
    (void)name;
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    FuzzStartProgram();
    int count = 0;
    std::vector<FuzzSeed> seeds;
    VlFuzzSeeds(seeds);
    for (const FuzzSeed& seed : seeds)
        count += Replay(seed.name, seed.bytes);
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path given(argv[i]);
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(given)) {
            for (const auto& entry : std::filesystem::directory_iterator(given))
                if (entry.is_regular_file() && entry.path().extension() != ".txt")
                    files.push_back(entry.path());
        } else if (std::filesystem::exists(given)) {
            files.push_back(given);
        }
        std::sort(files.begin(), files.end());
        for (const auto& path : files) {
            std::ifstream in(path, std::ios::binary);
            const FuzzBytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::fprintf(stderr, "%s\n", path.c_str());
            count += Replay(path.string(), bytes);
        }
    }
    std::printf("%d inputs read\n", count);
    return count > 0 ? 0 : 1;
}
