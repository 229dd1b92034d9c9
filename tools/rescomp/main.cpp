// vellory_rescomp [--prefix NAME] script.vrc output.cpp
// Compiles a resource script into a C++ source with the embedded resource table.
#include "tools/rescomp/rescomp.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    std::string prefix = "g_vlResource";
    std::string input, output;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--prefix" && i + 1 < argc) {
            prefix = argv[++i];
        } else if (input.empty()) {
            input = arg;
        } else if (output.empty()) {
            output = arg;
        } else {
            input.clear();
            break;
        }
    }
    if (input.empty() || output.empty()) {
        std::cerr << "usage: vellory_rescomp [--prefix NAME] script.vrc output.cpp\n";
        return 2;
    }
    try {
        std::vector<rescomp::CompiledResource> resources = rescomp::CompileScriptFile(input);
        std::string source =
            rescomp::EmitCppSource(resources, prefix, std::filesystem::path(input).filename().string());
        // Write beside the target and rename, so a failed run never leaves half a file for the build.
        std::string temp = output + ".tmp";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out << source;
            if (!out.flush()) {
                std::cerr << output << ": error: cannot write the output\n";
                return 1;
            }
        }
        std::error_code ec;
        std::filesystem::rename(temp, output, ec);
        if (ec) {
            std::cerr << output << ": error: cannot write the output (" << ec.message() << ")\n";
            std::filesystem::remove(temp, ec);
            return 1;
        }
    } catch (const rescomp::CompileError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
