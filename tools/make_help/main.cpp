// Writes the program's help in its two spellings from one source: the source carries the
// words that British and American English spell apart as term placeholders ("~Customise~"),
// and each page is the source expanded with the spelling terms the program itself registers
// for that language, so the help always speaks as the menus it describes.
//
//   vellory_make_help <source.html> <british.html> <american.html>
#include "values/terms/term_tables.h"
#include "values/terms_service.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

bool WritePage(const std::string& source, BOOL american, const char* path)
{
    ClearTerms();
    RegisterSpellingTerms(american);
    CString page;
    ExpandTerms(source.c_str(), page);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(page.GetString(), page.GetLength());
    out.close();
    if (!out) {
        std::fprintf(stderr, "vellory_make_help: cannot write %s\n", path);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: vellory_make_help <source.html> <british.html> <american.html>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "vellory_make_help: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return WritePage(source, FALSE, argv[2]) && WritePage(source, TRUE, argv[3]) ? 0 : 1;
}
