// Builders of the binary resource forms. Each takes the parsed description and returns
// the bytes exactly as the program's resource readers walk them (all little-endian).
#pragma once

#include "tools/rescomp/rescomp.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace rescomp {

// A dialog-template text or class field: absent, an ordinal, or a text.
struct SzOrOrd {
    enum Kind { None, Ordinal, Text } kind = None;
    std::uint16_t ordinal = 0;
    std::string text; // Windows-1252
};

struct DialogControl {
    SzOrOrd className;
    SzOrOrd text;
    std::uint32_t id = 0; // 0xFFFF (classic) or 0xFFFFFFFF (extended) for "no id"
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    std::uint32_t helpId = 0;
    std::int16_t x = 0, y = 0, cx = 0, cy = 0;
};

struct DialogTemplate {
    bool extended = false;
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    std::uint32_t helpId = 0;
    std::int16_t x = 0, y = 0, cx = 0, cy = 0;
    SzOrOrd menu;
    SzOrOrd windowClass;
    std::string caption;
    bool hasFont = false;
    std::uint16_t pointSize = 0;
    std::uint16_t weight = 0;
    std::uint8_t italic = 0;
    std::uint8_t charset = 1; // the default character set
    std::string faceName;
    std::vector<DialogControl> controls;
};

// Popups nest at most this deep in a menu, as the program's menu reader takes them; the
// bound also keeps the compiler's own recursion over the items shallow.
constexpr std::size_t kMaxMenuDepth = 64;

struct MenuNode {
    enum Kind { Item, Popup, Separator } kind = Item;
    std::string text;
    std::uint16_t id = 0;
    std::uint16_t flags = 0; // grayed, inactive, checked, help, menubreak, menubarbreak
    std::vector<MenuNode> children;
};

struct Accelerator {
    std::uint8_t flags = 0; // virtkey 0x01, noinvert 0x02, shift 0x04, control 0x08, alt 0x10
    std::uint16_t key = 0;
    std::uint16_t command = 0;
};

// Style and flag values the builders add themselves.
constexpr std::uint32_t kDsSetFont = 0x40;
constexpr std::uint16_t kMfGrayed = 0x0001;
constexpr std::uint16_t kMfDisabled = 0x0002;
constexpr std::uint16_t kMfChecked = 0x0008;
constexpr std::uint16_t kMfPopup = 0x0010;
constexpr std::uint16_t kMfMenuBarBreak = 0x0020;
constexpr std::uint16_t kMfMenuBreak = 0x0040;
constexpr std::uint16_t kMfEnd = 0x0080;
constexpr std::uint16_t kMfHelp = 0x4000;
constexpr std::uint8_t kAccelLast = 0x80;

std::vector<std::uint8_t> BuildDialog(const DialogTemplate& dialog);
std::vector<std::uint8_t> BuildMenu(const std::vector<MenuNode>& items);
std::vector<std::uint8_t> BuildAccelerators(const std::vector<Accelerator>& entries);
std::vector<std::uint8_t> BuildToolbar(std::uint16_t width, std::uint16_t height,
                                       const std::vector<std::uint16_t>& ids);
// One block of 16 strings: block `blockId` holds ids (blockId-1)*16 .. (blockId-1)*16+15.
std::vector<std::uint8_t> BuildStringBlock(std::uint16_t blockId, const std::map<std::uint16_t, std::string>& texts);

// File-based resources. These throw CompileError (with `where` in front) on a damaged file.
std::vector<std::uint8_t> PackedDibFromBmp(const std::vector<std::uint8_t>& file, const std::string& where);

struct IconImage {
    std::vector<std::uint8_t> data; // RT_ICON / RT_CURSOR resource bytes
    std::vector<std::uint8_t> groupEntry; // its entry in the group directory, without the id
};
// Splits an .ico (cursor=false) or .cur (cursor=true) file into images; `groupHeader`
// receives the 6-byte directory header of the group resource.
std::vector<IconImage> SplitIconFile(const std::vector<std::uint8_t>& file, bool cursor, const std::string& where,
                                     std::vector<std::uint8_t>& groupHeader);

} // namespace rescomp
