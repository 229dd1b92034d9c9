/*
 * Lays out parsed dialogs, menus, accelerators, toolbars and string tables as the binary resources
 * Windows reads, and takes BMP, icon and cursor files apart for storing. The builders append
 * fields in order to a byte vector, so the order of the calls is the format itself. The file
 * readers check sizes before they read at an offset, and report a bad file by throwing
 * CompileError with the caller's location text.
 */
#include "tools/rescomp/formats.h"

#include "tools/rescomp/text.h"

namespace rescomp {

namespace {

// The first word tells a reader which form follows: 0 for an absent field, 0xFFFF for a number in
// the next word, anything else for the start of a text.
void PutSzOrOrd(std::vector<std::uint8_t>& out, const SzOrOrd& field)
{
    switch (field.kind) {
    case SzOrOrd::None:
        PutWord(out, 0);
        break;
    case SzOrOrd::Ordinal:
        PutWord(out, 0xFFFF);
        PutWord(out, field.ordinal);
        break;
    case SzOrOrd::Text:
        PutText(out, field.text);
        break;
    }
}

// The cast keeps the bit pattern of negative coordinates: -1 is written as 0xFFFF.
void PutShort(std::vector<std::uint8_t>& out, std::int16_t value) { PutWord(out, static_cast<std::uint16_t>(value)); }

void PutRect(std::vector<std::uint8_t>& out, std::int16_t x, std::int16_t y, std::int16_t cx, std::int16_t cy)
{
    PutShort(out, x);
    PutShort(out, y);
    PutShort(out, cx);
    PutShort(out, cy);
}

// Low byte first: 34 12 reads as 0x1234. There is no bounds check, so the caller must know that at
// + 1 lies inside the vector, or at + 3 for a double word.
std::uint32_t ReadWord(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8);
}

std::uint32_t ReadDword(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return ReadWord(b, at) | (ReadWord(b, at + 2) << 16);
}

// Never returns, so code after a failed check can rely on the condition having held.
[[noreturn]] void Fail(const std::string& where, const std::string& message)
{
    throw CompileError(where + ": error: " + message);
}

// The caller must have made sure that at + size lies within the vector; fewer than 8 bytes cannot
// hold the signature and give false.
bool IsPng(const std::vector<std::uint8_t>& b, std::size_t at, std::size_t size)
{
    static const std::uint8_t kSig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (size < 8)
        return false;
    for (int i = 0; i < 8; ++i)
        if (b[at + i] != kSig[i])
            return false;
    return true;
}

} // namespace

// The two template forms differ in field order as well as in size: the extended one puts the
// extended style before the style, the plain one after it.
std::vector<std::uint8_t> BuildDialog(const DialogTemplate& d)
{
    std::vector<std::uint8_t> out;
    // A reader expects the font fields only if this bit is set, so it has to go with the fields
    // written further down.
    std::uint32_t style = d.style | (d.hasFont ? kDsSetFont : 0);
    if (d.extended) {
        PutWord(out, 1); // template version
        PutWord(out, 0xFFFF); // marks the extended form
        PutDword(out, d.helpId);
        PutDword(out, d.exStyle);
        PutDword(out, style);
    } else {
        PutDword(out, style);
        PutDword(out, d.exStyle);
    }
    PutWord(out, static_cast<std::uint16_t>(d.controls.size()));
    PutRect(out, d.x, d.y, d.cx, d.cy);
    PutSzOrOrd(out, d.menu);
    PutSzOrOrd(out, d.windowClass);
    PutText(out, d.caption);
    if (d.hasFont) {
        PutWord(out, d.pointSize);
        if (d.extended) {
            PutWord(out, d.weight);
            out.push_back(d.italic);
            out.push_back(d.charset);
        }
        PutText(out, d.faceName);
    }
    for (const DialogControl& c : d.controls) {
        // Each control must start on a 4-byte boundary counted from the start of the template. The
        // padding goes before a control, so none follows the last one.
        AlignTo4(out);
        if (d.extended) {
            PutDword(out, c.helpId);
            PutDword(out, c.exStyle);
            PutDword(out, c.style);
            PutRect(out, c.x, c.y, c.cx, c.cy);
            PutDword(out, c.id);
        } else {
            PutDword(out, c.style);
            PutDword(out, c.exStyle);
            PutRect(out, c.x, c.y, c.cx, c.cy);
            // The plain form has room for 16 bits only, so an id of -1 becomes 0xFFFF.
            PutWord(out, c.id & 0xFFFF);
        }
        PutSzOrOrd(out, c.className);
        PutSzOrOrd(out, c.text);
        PutWord(out, 0); // no creation data
    }
    return out;
}

namespace {
// Writes the tree depth first: a popup is followed directly by its children.
void PutMenuItems(std::vector<std::uint8_t>& out, const std::vector<MenuNode>& items)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuNode& n = items[i];
        std::uint16_t flags = n.flags;
        // The format stores no item count, so the last item of each level carries the end flag. A
        // popup that comes last has it as well, and its children end with their own.
        if (i + 1 == items.size())
            flags |= kMfEnd;
        if (n.kind == MenuNode::Popup) {
            // A popup entry has no id word; the flag tells the reader that its text comes next.
            PutWord(out, flags | kMfPopup);
            PutText(out, n.text);
            PutMenuItems(out, n.children);
        } else if (n.kind == MenuNode::Separator) {
            // A separator is an item with id 0 and an empty text.
            PutWord(out, flags);
            PutWord(out, 0);
            PutWord(out, 0);
        } else {
            PutWord(out, flags);
            PutWord(out, n.id);
            PutText(out, n.text);
        }
    }
}
} // namespace

std::vector<std::uint8_t> BuildMenu(const std::vector<MenuNode>& items)
{
    std::vector<std::uint8_t> out;
    PutWord(out, 0); // version
    PutWord(out, 0); // header size beyond these two words
    PutMenuItems(out, items);
    return out;
}

// Entries are 8 bytes each. The last one is marked because no count is stored, and an empty list
// gives no bytes at all.
std::vector<std::uint8_t> BuildAccelerators(const std::vector<Accelerator>& entries)
{
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::uint16_t flags = entries[i].flags;
        if (i + 1 == entries.size())
            flags |= kAccelLast;
        PutWord(out, flags);
        PutWord(out, entries[i].key);
        PutWord(out, entries[i].command);
        // Padding that fills the entry up to 8 bytes.
        PutWord(out, 0);
    }
    return out;
}

std::vector<std::uint8_t> BuildToolbar(std::uint16_t width, std::uint16_t height, const std::vector<std::uint16_t>& ids)
{
    std::vector<std::uint8_t> out;
    PutWord(out, 1);
    PutWord(out, width);
    PutWord(out, height);
    // The count tells a reader how many ids follow, so the result is 8 bytes plus 2 for each id.
    PutWord(out, static_cast<std::uint16_t>(ids.size()));
    for (std::uint16_t id : ids)
        PutWord(out, id);
    return out;
}

std::vector<std::uint8_t> BuildStringBlock(std::uint16_t blockId, const std::map<std::uint16_t, std::string>& texts)
{
    std::vector<std::uint8_t> out;
    // Block ids start at 1 and each block covers 16 string ids: block 7 holds 96 to 111.
    unsigned first = (static_cast<unsigned>(blockId) - 1) * 16;
    for (unsigned i = 0; i < 16; ++i) {
        auto it = texts.find(static_cast<std::uint16_t>(first + i));
        if (it == texts.end()) {
            // A missing string still takes a zero length, because a string is found by its
            // position in the block.
            PutWord(out, 0);
            continue;
        }
        // Each byte of the text becomes one UTF-16 unit, so the byte count is also the length in
        // units. No terminator is written.
        PutWord(out, static_cast<std::uint16_t>(it->second.size()));
        for (char c : it->second)
            PutWord(out, Cp1252ToUtf16(static_cast<unsigned char>(c)));
    }
    return out;
}

std::vector<std::uint8_t> PackedDibFromBmp(const std::vector<std::uint8_t>& file, const std::string& where)
{
    // Tested before the BMP check, so that a PNG file gets the more helpful message.
    if (IsPng(file, 0, file.size()))
        Fail(where, "this is a PNG file; bitmaps take BMP files (store PNG files with 'png')");
    // 14 bytes of file header and the smallest info header, 12 bytes, also cover the two reads
    // that follow.
    if (file.size() < 14 + 12 || file[0] != 'B' || file[1] != 'M')
        Fail(where, "not a BMP file");
    std::uint32_t headerSize = ReadDword(file, 14);
    std::uint32_t bitsOffset = ReadDword(file, 10);
    if (headerSize != 12 && headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108
        && headerSize != 124)
        Fail(where, "BMP file has an unknown header size " + std::to_string(headerSize));
    // Repeats the size test with the header's real length. With a 40-byte header the pixels can
    // start at 54 at the earliest.
    if (file.size() < 14 + static_cast<std::size_t>(headerSize) || bitsOffset < 14 + headerSize
        || bitsOffset > file.size())
        Fail(where, "BMP file is truncated or its pixel offset is damaged");
    // A bitmap resource is the file without its 14-byte file header.
    return std::vector<std::uint8_t>(file.begin() + 14, file.end());
}

// Returns one entry per image in file order, each with its own data and its 12-byte part of the
// group directory; the image's resource id is not written here. groupHeader receives the three
// words that come before those entries.
std::vector<IconImage> SplitIconFile(const std::vector<std::uint8_t>& file, bool cursor, const std::string& where,
                                     std::vector<std::uint8_t>& groupHeader)
{
    const char* kind = cursor ? "cursor" : "icon";
    if (file.size() < 6 || ReadWord(file, 0) != 0 || ReadWord(file, 2) != (cursor ? 2u : 1u))
        Fail(where, std::string("not an ") + (cursor ? "CUR" : "ICO") + " file");
    std::uint32_t count = ReadWord(file, 4);
    if (count == 0)
        Fail(where, std::string(kind) + " file holds no images");
    if (file.size() < 6 + 16 * static_cast<std::size_t>(count))
        Fail(where, std::string(kind) + " file directory is truncated");
    groupHeader.clear();
    PutWord(groupHeader, 0);
    PutWord(groupHeader, cursor ? 2 : 1);
    PutWord(groupHeader, count);
    std::vector<IconImage> images;
    for (std::uint32_t i = 0; i < count; ++i) {
        // Directory entries are 16 bytes after a 6-byte header, so image 0 is at 6 and image 1 at
        // 22.
        std::size_t e = 6 + 16 * static_cast<std::size_t>(i);
        // A size byte of 0 stands for 256, which does not fit in a byte.
        std::uint32_t width = file[e] ? file[e] : 256;
        std::uint32_t height = file[e + 1] ? file[e + 1] : 256;
        std::uint32_t planes = ReadWord(file, e + 4); // hot spot x for cursors
        std::uint32_t bitCount = ReadWord(file, e + 6); // hot spot y for cursors
        std::uint32_t size = ReadDword(file, e + 8);
        std::uint32_t offset = ReadDword(file, e + 12);
        // The offset is tested first so that the subtraction cannot wrap, and subtracting avoids a
        // sum of two file values that could overflow.
        if (size == 0 || offset > file.size() || size > file.size() - offset)
            Fail(where, std::string(kind) + " image " + std::to_string(i + 1) + " lies outside the file");
        bool png = IsPng(file, offset, size);
        // Used for PNG images, which have no bitmap header to read these from.
        std::uint32_t dibPlanes = 1, dibBits = 0;
        if (!png) {
            // At least 40 bytes must be there before planes and bit count are read at 12 and 14.
            if (size < 40 || ReadDword(file, offset) < 40)
                Fail(where, std::string(kind) + " image " + std::to_string(i + 1) + " is not a bitmap image");
            dibPlanes = ReadWord(file, offset + 12);
            dibBits = ReadWord(file, offset + 14);
        }
        IconImage image;
        if (cursor) {
            // A cursor's data starts with its hot spot, which is why the size in the group entry
            // is 4 larger than in the file.
            PutWord(image.data, planes);
            PutWord(image.data, bitCount);
            image.data.insert(image.data.end(), file.begin() + offset, file.begin() + offset + size);
            PutWord(image.groupEntry, width);
            PutWord(image.groupEntry, height * 2); // colour and mask bitmaps
            PutWord(image.groupEntry, dibPlanes);
            PutWord(image.groupEntry, dibBits);
            PutDword(image.groupEntry, size + 4);
        } else {
            image.data.assign(file.begin() + offset, file.begin() + offset + size);
            // Icons keep the raw size bytes, so 256 stays 0 here.
            image.groupEntry.push_back(file[e]);
            image.groupEntry.push_back(file[e + 1]);
            image.groupEntry.push_back(file[e + 2]);
            image.groupEntry.push_back(0);
            // Some files leave these directory fields zero; the image's own header then supplies
            // them.
            PutWord(image.groupEntry, planes ? planes : dibPlanes);
            PutWord(image.groupEntry, bitCount ? bitCount : dibBits);
            PutDword(image.groupEntry, size);
        }
        images.push_back(std::move(image));
    }
    return images;
}

} // namespace rescomp
