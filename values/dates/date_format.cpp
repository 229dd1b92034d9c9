/*
 * Reads and writes dates by format strings such as dd/mmm/yyyy and keeps the lists of known
 * formats with their display texts. NextDateFormatElement splits a format into elements for both
 * directions: DateValue::Parse works from the result ParseDateFormat caches, while
 * DateValue::Format calls it directly because it also needs the separators. A day or month of 0
 * means unknown: Parse passes it on to Set, and Format writes a question mark or drops the part.
 * The lists sit in g_saDateFormats, are filled by the first accessor called and belong together by
 * index.
 */
#include "values/dates/date_format.h"

#include "core/text/string_helpers.h"
#include "core/text/value_text.h"
#include "values/text/word_lists.h"

#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Longest first, so that "dddd" wins over "ddd" and "days" over "d".
const DateFormatElement kElements[] = {
    {"andmonths", kDateCount, true, 0}, {"months", kDateCount, true, 0}, {"years", kDateCount, true, 0},
    {"dddd", kDateWeekday, false, 1},   {"mmmm", kDateMonth, false, 3},  {"yyyy", kDateYear, true, 0},
    {"days", kDateCount, true, 0},      {"ddd", kDateWeekday, false, 2}, {"mmm", kDateMonth, false, 4},
    {"dd", kDateDay, true, 0},          {"mm", kDateMonth, true, 0},     {"yy", kDateYear, true, 0},
    {"d", kDateDay, true, 0},           {"m", kDateMonth, true, 0},
};

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether text begins with prefix (written in small letters) in any letter case.
bool StartsWithNoCase(const char* text, const char* prefix)
{
    // A text that ends early stops the loop at its zero byte, which equals no letter of the
    // prefix, so nothing behind the end is read.
    for (; *prefix; ++prefix, ++text)
        if (LowerAscii(*text) != *prefix)
            return false;
    return true;
}

// Each row is a format, then a semicolon and its display text; a row without a semicolon serves as
// both. Only the first half can be parsed: in "mon" NextDateFormatElement would take the "m" and
// stop at the "o". InitDateFormatLists picks the shared rows by position, so a row added or moved
// near the end changes the output formats too.
const char* const kEntryRows[] = {
    "dd/mm/yyyy",
    "dd-mm-yyyy",
    "dd.mm.yyyy",
    "dd mm yyyy",
    "ddmmyyyy",
    "dd/mmm/yy;dd/mon/yy",
    "dd-mmm-yy;dd-mon-yy",
    "dd.mmm.yy;dd.mon.yy",
    "dd mmm yy;dd mon yy",
    "dd/mm/yy",
    "dd-mm-yy",
    "dd.mm.yy",
    "dd mm yy",
    "ddmmyy",
    "dd/mmm/yyyy;dd/mon/yyyy",
    "dd-mmm-yyyy;dd-mon-yyyy",
    "dd.mmm.yyyy;dd.mon.yyyy",
    "dd mmm yyyy;dd mon yyyy",
    "mm/dd/yy",
    "mm-dd-yy",
    "mm.dd.yy",
    "mm dd yy",
    "mmddyy",
    "mmm/dd/yy;mon/dd/yy",
    "mmm-dd-yy;mon-dd-yy",
    "mmm.dd.yy;mon.dd.yy",
    "mmm dd yy;mon dd yy",
    "mm/dd/yyyy",
    "mm-dd-yyyy",
    "mm.dd.yyyy",
    "mm dd yyyy",
    "mmddyyyy",
    "mmm/dd/yyyy;mon/dd/yyyy",
    "mmm-dd-yyyy;mon-dd-yyyy",
    "mmm.dd.yyyy;mon.dd.yyyy",
    "mmm dd yyyy;mon dd yyyy",
    // The last 36 rows are shared with the output formats.
    "yyyy/dd/mm",
    "yyyy-dd-mm",
    "yyyy.dd.mm",
    "yyyy dd mm",
    "yyyyddmm",
    "yy/dd/mmm;yy/dd/mon",
    "yy-dd-mmm;yy-dd-mon",
    "yy.dd.mmm;yy.dd.mon",
    "yy dd mmm;yy dd mon",
    "yy/dd/mm",
    "yy-dd-mm",
    "yy.dd.mm",
    "yy dd mm",
    "yyddmm",
    "yyyy/dd/mmm;yyyy/dd/mon",
    "yyyy-dd-mmm;yyyy-dd-mon",
    "yyyy.dd.mmm;yyyy.dd.mon",
    "yyyy dd mmm;yyyy dd mon",
    "yy/mm/dd",
    "yy-mm-dd",
    "yy.mm.dd",
    "yy mm dd",
    "yymmdd",
    "yy/mmm/dd;yy/mon/dd",
    "yy-mmm-dd;yy-mon-dd",
    "yy.mmm.dd;yy.mon.dd",
    "yy mmm dd;yy mon dd",
    "yyyy/mm/dd",
    "yyyy-mm-dd",
    "yyyy.mm.dd",
    "yyyy mm dd",
    "yyyymmdd",
    "yyyy/mmm/dd;yyyy/mon/dd",
    "yyyy-mmm-dd;yyyy-mon-dd",
    "yyyy.mmm.dd;yyyy.mon.dd",
    "yyyy mmm dd;yyyy mon dd",
};
constexpr int kEntryRowCount = static_cast<int>(sizeof(kEntryRows) / sizeof(kEntryRows[0]));

// An opening bracket before an element makes it optional: Format leaves it out, with its
// separators, when its value is 0. So "(dd(/mm/yy" writes 05/24 for May 2024 without a day, and
// 07/05/24 with day 7.
const char* const kOutputRowsHead[] = {
    "(dd(/mm/yy;dd/mm/yy",
    "(dd( mm yy;dd mm yy",
    "(dd(-mm-yy;dd-mm-yy",
    "(dd(.mm.yy;dd.mm.yy",
    "(dd(/mmm/yy;dd/mon/yy",
    "(dd( mmm yy;dd mon yy",
    "(dd(-mmm-yy;dd-mon-yy",
    "(dd(.mmm.yy;dd.mon.yy",
    "(dd(/mm/yyyy;dd/mm/yyyy",
    "(dd( mm yyyy;dd mm yyyy",
    "(dd(-mm-yyyy;dd-mm-yyyy",
    "(dd(.mm.yyyy;dd.mm.yyyy",
    "(dd(/mmm/yyyy;dd/mon/yyyy",
    "(dd( mmm yyyy;dd mon yyyy",
    "(dd(-mmm-yyyy;dd-mon-yyyy",
    "(dd(.mmm.yyyy;dd.mon.yyyy",
    "ddmmyy;ddmmyy",
    "ddmmyyyy;ddmmyyyy",
    "mm/dd/yy;mm/dd/yy",
    "mm dd yy;mm dd yy",
    "mmddyy;mmddyy",
    "mm-dd-yy;mm-dd-yy",
    "mm.dd.yy;mm.dd.yy",
    "mmm/dd/yy;mon/dd/yy",
    "mmm dd yy;mon dd yy",
    "mmm-dd-yy;mon-dd-yy",
    "mmm.dd.yy;mon.dd.yy",
    "mm/dd/yyyy;mm/dd/yyyy",
    "mm dd yyyy;mm dd yyyy",
    "mmddyyyy;mmddyyyy",
    "mm-dd-yyyy;mm-dd-yyyy",
    "mm.dd.yyyy;mm.dd.yyyy",
    "mmm/dd/yyyy;mon/dd/yyyy",
    "mmm dd yyyy;mon dd yyyy",
    "mmm-dd-yyyy;mon-dd-yyyy",
    "mmm.dd.yyyy;mon.dd.yyyy",
};
// The count elements (days, months, years, andmonths) measure the span between two dates, so these
// rows need the Format overload that takes a second date.
const char* const kOutputRowsTail[] = {
    "(dddd( d( mmmm yyyy;weekday day month yyyy",
    "(ddd( dd( mmm yyyy;wday dd mon yyyy",
    "days;age in days",
    "months;age in months",
    "years;age in years",
    "andmonths;age in months not including years",
    "dd",
    "ddd;wday",
    "dddd;weekday",
    "mm",
    "mmm;mon",
    "yy",
    "yyyy",
};

// Four pairs of lists (format, display text), filled on first use: pair 0 the entry
// formats, pair 1 the output formats.
CStringArray g_saDateFormats[4][2];

CStringArray& ListArray(int list, int column)
{
    return g_saDateFormats[list][column];
}

void EnsureLists()
{
    // Both lists are tested, but InitDateFormatLists empties and refills the two together.
    if (ListArray(0, 0).GetSize() == 0 || ListArray(1, 0).GetSize() == 0)
        InitDateFormatLists();
}

} // namespace

bool IsDateSeparator(char ch)
{
    // Made unsigned first, because where char is signed a byte such as 0xA3 would be negative and
    // miss the comparison.
    unsigned char c = static_cast<unsigned char>(ch);
    if (c == ' ' || c == 0xA3)
        return true;
    // The ranges leave out 0x3F, the question mark: it stands for an unknown part in a date text
    // and must reach Parse as an item, not vanish between items.
    return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x3E) || c == 0x40 || (c >= 0x5B && c <= 0x5F) ||
        (c >= 0x7B && c <= 0x7E);
}

// Collects the separators in front of the next element, finds the element and moves position
// behind it; callers loop with the same position until they get null. In "dd mmm yy" position goes
// 0, 2, 6, 9. Null means the end of the format or text that is no element, so whatever follows
// such text is not read. The separators argument may be left null, and the result points into
// kElements, so it stays valid.
const DateFormatElement* NextDateFormatElement(const char* format, int& position, CString* separators)
{
    if (separators)
        separators->Empty();
    if (!format)
        return nullptr;
    // The format is read where it stands, up to its end (an import reads a date on every
    // line): position is 0 or where the call before left it, never past the end.
    if (position < 0)
        return nullptr;
    while (format[position] && IsDateSeparator(format[position])) {
        if (separators)
            *separators += format[position];
        ++position;
    }
    if (!format[position])
        return nullptr;
    const char first = LowerAscii(format[position]);
    for (const DateFormatElement& element : kElements) {
        // The first letter is compared before the call, which rules out most of the table cheaply.
        if (element.text[0] == first && StartsWithNoCase(format + position, element.text)) {
            position += static_cast<int>(std::strlen(element.text));
            return &element;
        }
    }
    return nullptr;
}

// Appends one entry to each array for every row, which keeps formats[i] and labels[i] a pair. The
// row "yy/dd/mmm;yy/dd/mon" is split at its semicolon into "yy/dd/mmm" and "yy/dd/mon"; "dd" goes
// into both arrays unchanged.
void AddDateFormatEntries(const char* const* rows, int count, CStringArray& formats, CStringArray& labels)
{
    for (int i = 0; i < count; ++i) {
        CString row(rows[i]);
        int split = row.Find(';');
        formats.Add(split < 0 ? row : row.Left(split));
        labels.Add(split < 0 ? row : row.Mid(split + 1));
    }
}

void InitDateFormatLists()
{
    // Emptied first, so that a repeated call rebuilds the lists instead of doubling them.
    for (int list = 0; list < 2; ++list) {
        ListArray(list, 0).RemoveAll();
        ListArray(list, 1).RemoveAll();
    }
    AddDateFormatEntries(kEntryRows, kEntryRowCount, ListArray(0, 0), ListArray(0, 1));
    AddDateFormatEntries(kOutputRowsHead, static_cast<int>(sizeof(kOutputRowsHead) / sizeof(kOutputRowsHead[0])),
                         ListArray(1, 0), ListArray(1, 1));
    // Rows 36 to 71 of the 72 entry rows, the year-first ones; the number 36 has to follow any
    // change to that block.
    AddDateFormatEntries(kEntryRows + kEntryRowCount - 36, 36, ListArray(1, 0), ListArray(1, 1));
    AddDateFormatEntries(kOutputRowsTail, static_cast<int>(sizeof(kOutputRowsTail) / sizeof(kOutputRowsTail[0])),
                         ListArray(1, 0), ListArray(1, 1));
}

// This and the three accessors after it return the shared arrays themselves, so a reference held
// by a caller sees any later refill by InitDateFormatLists.
const CStringArray& EntryDateFormats()
{
    EnsureLists();
    return ListArray(0, 0);
}
const CStringArray& EntryDateFormatLabels()
{
    EnsureLists();
    return ListArray(0, 1);
}
const CStringArray& OutputDateFormats()
{
    EnsureLists();
    return ListArray(1, 0);
}
const CStringArray& OutputDateFormatLabels()
{
    EnsureLists();
    return ListArray(1, 1);
}

namespace {

// The elements a format reads dates by, in its order, each with the width of its text: the
// weekdays and counts, which read nothing, left out. An import reads a date on every line
// through one format, so the elements of the format read last are kept with a copy of it
// and found again while the format is the same.
struct ParsedDateFormat {
    struct Step {
        const DateFormatElement* element;
        int width;
    };
    std::string format;
    std::vector<Step> steps;
    // Tells a cache never filled from one that holds the empty format, as the string is empty in
    // both cases.
    bool made = false;
};

const ParsedDateFormat& ParseDateFormat(const char* format)
{
    // One cache for each thread, so no lock is needed. The returned reference holds until the same
    // thread asks for a different format.
    thread_local ParsedDateFormat last;
    if (!format)
        format = "";
    if (last.made && last.format == format)
        return last;
    // Withdrawn while the steps are rebuilt, so an allocation that throws halfway cannot leave a
    // partial list marked as complete.
    last.made = false;
    last.steps.clear();
    int position = 0;
    while (const DateFormatElement* element = NextDateFormatElement(format, position))
        if (element->kind != kDateWeekday && element->kind != kDateCount)
            last.steps.push_back({element, static_cast<int>(std::strlen(element->text))});
    last.format = format;
    last.made = true;
    return last;
}

} // namespace

// Takes the format's elements in turn and gives each the next piece of the text. Separators in the
// text only divide it and need not be those of the format: "5.3.2024" reads under "dd/mm/yyyy".
// Day, month and year gather in values and go to Set at the end, so an error found before that
// leaves the date as it was. An empty text clears the date and counts as success.
BOOL DateValue::Parse(const char* text, const char* format, BOOL allowPartial, CString* error)
{
    if (!text || !*text) {
        Clear();
        return TRUE;
    }
    // Adds the expected format to the message and yields FALSE, so callers can return it directly;
    // with a null error only the FALSE remains.
    auto fail = [&](const CString& message) {
        if (error) {
            CString suffix;
            suffix.Format("\n\nExpected date format is %s.", format ? format : "");
            *error = message + suffix;
        }
        return FALSE;
    };
    // Items: runs of non-separators, each read where it stands as the format comes to it
    // (an import parses a date on every line: no copies are made of the pieces).
    const char* next = text;
    auto nextItem = [&next](const char*& start, int& length) {
        while (*next && IsDateSeparator(*next))
            ++next;
        start = next;
        while (*next && !IsDateSeparator(*next))
            ++next;
        length = static_cast<int>(next - start);
        return length > 0;
    };
    int values[3] = {0, 0, 0};  // day, month, year
    const char* rest = nullptr; // the unread part of the current item
    int restLength = 0;
    bool haveRest = false;
    for (const ParsedDateFormat::Step& step : ParseDateFormat(format).steps) {
        const DateFormatElement* element = step.element;
        // A new item is fetched only when the one before is used up; running out of items while
        // elements remain makes the date incomplete.
        if (!haveRest) {
            if (!nextItem(rest, restLength))
                return fail("Date is incomplete");
            haveRest = true;
        }
        const char* piece = rest;
        int pieceLength = restLength;
        const int width = step.width;
        // Digits written together are cut by the widths of the elements: "25122024" under
        // "ddmmyyyy" gives 25, 12 and 2024. An item no longer than the width is taken whole, so
        // "5" does for "dd". A month by name takes all that is left of its item and therefore
        // needs a separator after it.
        if (element->numeric && restLength > width) {
            pieceLength = width;
            rest += width;
            restLength -= width;
        } else {
            haveRest = false;
        }
        int value = 0;
        // A number of digits alone, the usual piece, is read where it stands (wrapping
        // around as the text's number reading does); anything else as a text of its own.
        bool digits = element->numeric && pieceLength > 0;
        UINT number = 0;
        for (int i = 0; digits && i < pieceLength; ++i) {
            const char c = piece[i];
            digits = c >= '0' && c <= '9';
            // Unsigned arithmetic makes an overlong number wrap around, where a signed one would
            // be undefined. A character that is no digit is added in as well, but it clears digits
            // and the number is then not used.
            number = number * 10u + static_cast<UINT>(c - '0');
        }
        // A year of two digits is of this century up to 19, of the last from 20 on.
        auto keep = [&](int read) {
            // So 19 becomes 2019, 20 becomes 1920 and a plain 0 becomes 2000; from 100 on a year
            // stays as read.
            if (element->kind == kDateYear) {
                if (read >= 0 && read < 20)
                    read += 2000;
                else if (read >= 20 && read <= 99)
                    read += 1900;
            }
            values[element->kind == kDateDay ? 0 : element->kind == kDateMonth ? 1 : 2] = read;
        };
        if (digits) {
            keep(static_cast<int>(number));
            continue;
        }
        // The piece as a text of its own: in a small buffer for the numbers of a date, else
        // (a long piece, a month's name) in a string.
        char small[32];
        std::optional<CString> large;
        const char* taken = small;
        // Strictly less, which leaves a byte for the terminating zero: up to 31 characters fit.
        if (pieceLength < static_cast<int>(sizeof small)) {
            std::memcpy(small, piece, static_cast<std::size_t>(pieceLength));
            small[pieceLength] = '\0';
        } else {
            large.emplace(piece, pieceLength);
            taken = large->GetString();
        }
        // A question mark stores 0 for unknown. A year given that way does not pass through keep,
        // so it stays 0 and does not turn into 2000. The "0" test serves months asked for by name,
        // since for numeric elements the digit path above has already taken it.
        if (std::strcmp(taken, "?") == 0 || (std::strcmp(taken, "0") == 0 && element->kind != kDateYear)) {
            value = 0;
        } else if (element->numeric) {
            if (!TextToInt32(taken, &value)) {
                CString message;
                message.Format("Date error, '%s' seen but a number was expected", taken);
                return fail(message);
            }
            keep(value);
            continue;
        } else {
            const CString name(taken);
            const CStringArray& names = GetMonthNames(element->nameList == 4);
            int found = -1;
            // Two passes: a complete name wins first, and only then does the first name beginning
            // with the typed letters count. With English names "Ju" finds June at index 5 and
            // gives month 6.
            for (int i = 0; i < names.GetSize() && found < 0; ++i) {
                if (names[i].CompareNoCase(name) == 0)
                    found = i;
            }
            for (int i = 0; i < names.GetSize() && found < 0; ++i) {
                if (!name.IsEmpty() && names[i].GetLength() >= name.GetLength() &&
                    names[i].Left(name.GetLength()).CompareNoCase(name) == 0)
                    found = i;
            }
            if (found < 0)
                return fail("Invalid month");
            value = found + 1;
        }
        values[element->kind == kDateDay ? 0 : element->kind == kDateMonth ? 1 : 2] = value;
    }
    // The array runs day, month, year, while Set takes the year first.
    return Set(values[2], values[1], values[0], allowPartial, error);
}

namespace {

// Whole steps of one month (or twelve) from the earlier date before passing the later one.
int CountSteps(DateValue from, const DateValue& to, int monthsPerStep)
{
    // Works on its own copy of the earlier date. A step that lands exactly on the later date still
    // counts: by twelve months, 15 January 2020 to 15 January 2021 is 1, to 14 January 2021 it is
    // 0.
    int steps = 0;
    for (;;) {
        from.AddMonthsUnclamped(monthsPerStep);
        if (from.Compare(to) > 0)
            return steps;
        ++steps;
    }
}

int CompleteDayNumber(const DateValue& date)
{
    // An unknown day or month counts as the first, so May 2024 without a day is taken as 1 May
    // 2024.
    return DayNumberOfDate(date.day ? date.day : 1, date.month ? date.month : 1, date.year);
}

} // namespace

// Writes the elements in the order of the format, each after the separators that precede it.
// Separators behind the last element are not written, as they come with no element. A year of 0 or
// a null format gives an empty string.
CString DateValue::Format(const char* format, const DateValue& second) const
{
    CString result;
    if (year == 0 || !format)
        return result;
    int position = 0;
    CString separators;
    while (const DateFormatElement* element = NextDateFormatElement(format, position, &separators)) {
        // Apostrophes go first, so that a bracket standing behind one is still found at the front.
        separators.Remove('\'');
        bool optional = false;
        if (!separators.IsEmpty() && separators[0] == '(') {
            separators.Delete(0);
            optional = true;
        }
        int value = 0;
        switch (element->kind) {
        case kDateDay:
            value = day;
            break;
        case kDateMonth:
            value = month;
            break;
        case kDateYear:
            value = year;
            break;
        case kDateWeekday:
            value = DayOfWeek(year, month ? month : 1, day ? day : 1);
            break;
        case kDateCount: {
            // Without a second date the whole result is a question mark, including whatever was
            // written before this element.
            if (!second.IsGiven())
                return "?";
            // Counted on day numbers, so a change to summer time never loses a day.
            DateValue earlier = *this;
            DateValue later = second;
            int a = CompleteDayNumber(earlier);
            int b = CompleteDayNumber(later);
            // Puts the dates in order, so the counts are never negative and CountSteps gets the
            // earlier date first, whichever way round the caller passed them.
            if (a > b) {
                std::swap(earlier, later);
                std::swap(a, b);
            }
            // The four counts share one kind and differ only in their text. From 15 March 2020 to
            // 20 June 2022, "years" gives 2, "months" 27 and "andmonths" 27 % 12 = 3, the months
            // left over beside the years.
            if (std::strcmp(element->text, "days") == 0)
                value = b - a;
            else if (std::strcmp(element->text, "years") == 0)
                value = CountSteps(earlier, later, 12);
            else if (std::strcmp(element->text, "months") == 0)
                value = CountSteps(earlier, later, 1);
            else
                value = CountSteps(earlier, later, 1) % 12;
            break;
        }
        }
        // Zero months or years is a real answer and is written as 0; for the other elements,
        // "days" among them, 0 comes out as a question mark.
        bool writesZero = element->kind == kDateCount && std::strcmp(element->text, "days") != 0;
        if (optional && value == 0)
            continue;
        // Separators are held back until something has been written, so a dropped first part
        // leaves no stray mark at the front.
        if (!result.IsEmpty())
            result += separators;
        if (value == 0 && !writesZero) {
            result += '?';
            continue;
        }
        if (element->numeric) {
            CString number;
            // "dd", "mm" and "yy" are padded to two digits, so 2005 gives 05; "d", "m", "yyyy" and
            // the counts are written without padding. The second modulo keeps a negative year in
            // range: -5 becomes 95.
            if (std::strcmp(element->text, "dd") == 0 || std::strcmp(element->text, "mm") == 0)
                number.Format("%02d", value);
            else if (std::strcmp(element->text, "yy") == 0)
                number.Format("%02d", ((value % 100) + 100) % 100);
            else
                number.Format("%d", value);
            result += number;
        } else {
            const CStringArray& names = element->kind == kDateWeekday ? GetWeekdayNames(element->nameList == 2)
                                                                      : GetMonthNames(element->nameList == 4);
            // Names are stored from index 0 while the values count from 1; a value outside the
            // list adds no name.
            if (value >= 1 && value <= names.GetSize())
                result += names[value - 1];
        }
    }
    return result;
}

CString DateValue::Format(const char* format) const
{
    // The all-zero second date matters only to the count elements; the others never look at it.
    return Format(format, DateValue(0, 0, 0));
}

CString DescribeDateFormat(const char* format, const CStringArray& formats, const CStringArray& labels,
                           const DateValue& date)
{
    if (!format || !*format)
        return CString();
    int index = FindString(formats, format, TRUE);
    // A format that is not listed, or has no label at its index, is returned as it stands, without
    // an example. For a listed "yyyy" and a date in 2024 the result is "yyyy, e.g. 2024".
    if (index < 0 || index >= labels.GetSize())
        return format;
    return labels[index] + ", e.g. " + date.Format(format);
}

void BuildDateFormatChoices(const CStringArray& formats, const CStringArray& labels, const DateValue& example,
                            CStringArray& items)
{
    // Emptied first and then filled with one entry per format, so an index into items is also the
    // index of its format. A format without a label shows its own text.
    items.RemoveAll();
    for (int i = 0; i < formats.GetSize(); ++i) {
        CString label = i < labels.GetSize() ? labels[i] : formats[i];
        items.Add(label + ", e.g. " + example.Format(formats[i]));
    }
}

CString ListedSettingOrDefault(const char* value, const CStringArray& allowed, const char* defaultValue)
{
    // A null or unlisted value gives the default, which is not itself looked up in the allowed
    // list.
    if (value && FindString(allowed, value, TRUE) >= 0)
        return value;
    return defaultValue;
}
