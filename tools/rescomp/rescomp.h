// The resource compiler: reads a resource script (see resources/README.md) and produces
// the binary resource forms the program parses at run time, embedded in a C++ table.
// Deliberately plain C++: it runs at build time, before the platform library exists.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace rescomp {

// Resource types, numbered as the stored binary formats expect.
enum : std::uint16_t {
    kRtCursor = 1,
    kRtBitmap = 2,
    kRtIcon = 3,
    kRtMenu = 4,
    kRtDialog = 5,
    kRtString = 6,
    kRtAccelerator = 9,
    kRtRcdata = 10,
    kRtGroupCursor = 12,
    kRtGroupIcon = 14,
    kRtToolbar = 241,
};

constexpr std::uint16_t kDefaultLanguage = 0x0409;

// A resource type or name: a 16-bit ordinal, or a text (Windows-1252 bytes).
struct ResName {
    bool isText = false;
    std::uint16_t id = 0;
    std::string text;

    static ResName Ordinal(std::uint16_t value) { return ResName{false, value, {}}; }
    static ResName Text(std::string value) { return ResName{true, 0, std::move(value)}; }
};

struct CompiledResource {
    ResName type;
    ResName name;
    std::uint16_t language = kDefaultLanguage;
    std::vector<std::uint8_t> data;
    std::string where; // "file:line" of the statement that made it
};

// Every failure carries the script position in front of the message: "file:line: error: ...".
class CompileError : public std::runtime_error {
public:
    explicit CompileError(const std::string& message) : std::runtime_error(message) {}
};

// Compiles a script file (and the files it includes) into resources, in a stable order.
std::vector<CompiledResource> CompileScriptFile(const std::string& path);

// The C++ source that defines `<prefix>Table` and `<prefix>Count` for the given resources.
std::string EmitCppSource(const std::vector<CompiledResource>& resources, const std::string& prefix,
                          const std::string& scriptName);

} // namespace rescomp
