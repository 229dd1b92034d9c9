// What an output shows: a choice among the options of a style option list (one
// bit each in 256), extra field texts and a position, stored as a compact text
// ("a7,..."); per-option refinements stored likewise ("a6,..."); and the option
// list its owner builds.
#pragma once

#include "platform/base/cstring.h"
#include "platform/collections/containers.h"

#include <array>
#include <memory>
#include <vector>

// Positions: 0 centre, 1 n, 2 s, 3 e, 4 w, 5 ne, 6 nw, 7 se, 8 sw.
class DisplayStyle {
public:
    std::array<ULONGLONG, 4> m_masks{};
    CStringArray m_fields;
    // The most extra field texts a style keeps, far more than a box has room to show; a
    // stored list that holds more is read up to this many.
    static constexpr int kMaxFields = 256;
    int m_position = 8;

    DisplayStyle() = default;
    DisplayStyle(const DisplayStyle& other) { CopyFrom(other); }
    DisplayStyle& operator=(const DisplayStyle& other)
    {
        CopyFrom(other);
        return *this;
    }

    // Masks 0 and the field list emptied; the position stays (its owner sets it).
    void Clear();
    void CopyFrom(const DisplayStyle& other);
    bool operator==(const DisplayStyle& other) const;

    bool HasOption(int bit) const { return bit >= 0 && bit < 256 && ((m_masks[bit / 64] >> (bit % 64)) & 1); }
    void SetOption(int bit, bool on = true);

    CString ToText() const;
    // The seven-part form; FALSE at the first part that does not read (the parts
    // before stay).
    BOOL FromText(const char* text);
    // Older forms, each after a Clear: bits 0-31 of mask 0 in decimal; mask 0 in
    // hex; the four masks in hex.
    BOOL FromNumberText(const char* text);
    BOOL FromHexText(const char* text);
    BOOL FromHexParts(const char* mask0, const char* mask1, const char* mask2, const char* mask3);
};

class DisplayStyleOptionSetting {
public:
    int m_option = -1; // bit index 0..255, -1 none
    CString m_text;
    int m_position = 8;
    int m_switch1 = 0, m_switch2 = 0; // 0 false, 1 true, 2 undecided

    void Clear();
    void CopyFrom(const DisplayStyleOptionSetting& other) { *this = other; }
    CString ToText() const;
    BOOL FromText(const char* text);
};

// Flags of an option. A listed option starts a page of the chooser (its label is the
// page's title; the unlisted options after it belong to that page); a group starts a
// group of check boxes on the page (its second label is the group's caption). Ticking one
// option of an exclusive group, from the option marked first to the one marked last,
// clears the others.
enum : DWORD {
    STYLE_OPTION_LISTED = 1,
    STYLE_OPTION_GROUP = 2,
    STYLE_OPTION_NOT_KIND0 = 8,
    STYLE_OPTION_NOT_KIND1 = 0x10,
    STYLE_OPTION_NOT_KIND2 = 0x20,
    STYLE_OPTION_EXCLUSIVE_FIRST = 0x40,
    STYLE_OPTION_EXCLUSIVE_LAST = 0x80,
};

class CStyleOptionList {
public:
    struct Option {
        CString name, label, secondLabel, thirdLabel;
        std::array<ULONGLONG, 4> mask{};
        DWORD flags = 0;
        std::array<CString, 6> texts;
    };

    CStyleOptionList() { RemoveAll(); }

    // Labels are stored with their terms expanded. The first option of a list is
    // always listed.
    void AddOption(const char* name, const char* label, const char* secondLabel, ULONGLONG mask0, ULONGLONG mask1,
                   ULONGLONG mask2, ULONGLONG mask3, DWORD flags, const char* const texts[6] = nullptr,
                   const char* thirdLabel = nullptr);
    void RemoveAll();
    int GetCount() const { return static_cast<int>(m_options.size()); }
    const Option& GetOption(int index) const { return m_options[static_cast<std::size_t>(index)]; }

    // The lowest bit of the option's mask, 0..255.
    int GetOptionBit(int index) const;
    // Whether the option is listed (flag 1) / begins a group (flag 2); the label
    // when asked.
    BOOL GetOptionLabel(int index, CString* label = nullptr) const;
    BOOL GetOptionSecondLabel(int index, CString* label = nullptr) const;
    // FALSE when the option is not offered for output kind 0, 1 or 2.
    BOOL IsOptionAvailable(int index, int kind) const;
    // One entry per listed option: how many options it stands for (itself and the
    // unlisted ones after it), and its label.
    void BuildVisibleList(CUIntArray& counts, CStringArray* labels = nullptr) const;
    // The chooser's pages: each listed option starts one, titled by its label, and takes
    // the unlisted options after it.
    struct Page {
        int first = 0, last = 0;
        CString title;
    };
    std::vector<Page> GetPages() const;
    BOOL StartsGroup(int index) const { return (GetOption(index).flags & STYLE_OPTION_GROUP) ? TRUE : FALSE; }
    BOOL StartsExclusiveGroup(int index) const
    {
        return (GetOption(index).flags & STYLE_OPTION_EXCLUSIVE_FIRST) ? TRUE : FALSE;
    }
    BOOL EndsExclusiveGroup(int index) const
    {
        return (GetOption(index).flags & STYLE_OPTION_EXCLUSIVE_LAST) ? TRUE : FALSE;
    }
    // The field an option shows (its first further text): options with one carry a
    // per-option setting. The hint is the third label.
    const CString& GetFieldText(int index) const { return GetOption(index).texts[0]; }
    const CString& GetHintText(int index) const { return GetOption(index).thirdLabel; }

    // The names of the options the style chooses, in list order, joined with ",
    // ".
    CString DescribeChosenOptions(const DisplayStyle& style) const;
    // The first setting text that reads and is for the option's bit; else a
    // cleared setting for that bit that keeps its position.
    void FindOptionSetting(int index, const CStringArray& settings, DisplayStyleOptionSetting& setting) const;

    // A block of the owner's own objects, deleted with the list.
    void SetOwnedBlock(std::unique_ptr<CObject> block) { m_owned = std::move(block); }
    CObject* GetOwnedBlock() const { return m_owned.get(); }

private:
    std::vector<Option> m_options;
    std::unique_ptr<CObject> m_owned;
};

// The lowest set bit of a 64-bit word (64 for none) and of four words (256 for
// none).
int LowestSetBit64(ULONGLONG value);
int LowestSetBit256(const std::array<ULONGLONG, 4>& words);
