#include "exchange/import/gedcom/gedcom_dates.h"

#include <string>
#include <vector>

namespace {

constexpr const char* kMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

bool AllDigits(const std::string& text)
{
    if (text.empty())
        return false;
    for (char ch : text)
        if (ch < '0' || ch > '9')
            return false;
    return true;
}

// A number of at most four digits; -1 when the text is not one.
int SmallNumber(const std::string& text)
{
    if (!AllDigits(text) || text.size() > 4)
        return -1;
    int n = 0;
    for (char ch : text)
        n = n * 10 + (ch - '0');
    return n;
}

int MonthOf(const std::string& word)
{
    for (int m = 0; m < 12; ++m)
        if (word == kMonths[m])
            return m + 1;
    return 0;
}

// "[day] [month] year" with an optional dual year ("1748/49", whose later year is the year
// of the new style); dual marks the date as approximate. FALSE when the words are not of
// that form.
bool ReadPlainDate(const std::vector<std::string>& words, int& year, int& month, int& day, bool& dual)
{
    year = month = day = 0;
    dual = false;
    if (words.empty() || words.size() > 3)
        return false;
    std::string yearText = words.back();
    const std::size_t slash = yearText.find('/');
    if (slash != std::string::npos) {
        const std::string first = yearText.substr(0, slash);
        const std::string second = yearText.substr(slash + 1);
        const int y = SmallNumber(first);
        if (y < 0 || second.size() != 2 || !AllDigits(second))
            return false;
        year = y - y % 100 + (second[0] - '0') * 10 + (second[1] - '0');
        if (year < y)
            year += 100;
        dual = true;
    } else {
        year = SmallNumber(yearText);
        if (year < 0)
            return false;
    }
    if (words.size() >= 2) {
        month = MonthOf(words[words.size() - 2]);
        if (month == 0)
            return false;
    }
    if (words.size() == 3) {
        day = SmallNumber(words[0]);
        if (day <= 0 || words[0].size() > 2)
            return false;
    }
    return true;
}

// "[calendar escape] [day] [month] year": the escape may stand before each date of a
// range as well as before the whole date ("BET @#DJULIAN@ 1690 AND @#DJULIAN@ 1695"). A
// Julian date marks the date as approximate. FALSE for another calendar or words not of
// that form.
bool ReadCalendarDate(std::vector<std::string> words, int& year, int& month, int& day, bool& approximate)
{
    if (!words.empty() && words.front().rfind("@#D", 0) == 0) {
        if (words.front() == "@#DJULIAN@")
            approximate = true;
        else if (words.front() != "@#DGREGORIAN@")
            return false;
        words.erase(words.begin());
    }
    bool dual = false;
    if (!ReadPlainDate(words, year, month, day, dual))
        return false;
    if (dual)
        approximate = true;
    return true;
}

// A qualifier as the standard writes it. Some programs end the approximate, before and
// after qualifiers with a full stop ("ABT. 1850"); those read as the qualifier itself.
std::string Qualifier(const std::string& word)
{
    if (word.size() == 4 && word.back() == '.') {
        const std::string bare = word.substr(0, 3);
        if (bare == "ABT" || bare == "CAL" || bare == "EST" || bare == "BEF" || bare == "AFT")
            return bare;
    }
    return word;
}

} // namespace

bool ReadGedcomDate(const char* text, DateValue& date)
{
    std::vector<std::string> words;
    std::string word;
    for (const char* p = text ? text : "";; ++p) {
        if (*p == 0 || IsBlank(*p)) {
            if (!word.empty())
                words.push_back(word);
            word.clear();
            if (*p == 0)
                break;
            continue;
        }
        char ch = *p;
        if (ch >= 'a' && ch <= 'z')
            ch = char(ch - 'a' + 'A');
        word += ch;
    }
    bool approximate = false;
    std::size_t at = 0;
    // A calendar escape before the whole date; the date itself may have one too.
    std::vector<std::string> escape;
    if (at < words.size() && words[at].rfind("@#D", 0) == 0)
        escape.push_back(words[at++]);
    if (at >= words.size())
        return false;
    auto withEscape = [&escape](std::vector<std::string>::const_iterator from,
                                std::vector<std::string>::const_iterator to) {
        std::vector<std::string> dated(escape);
        // An escape before the whole date and another before its first date: the date's own.
        if (!dated.empty() && from != to && from->rfind("@#D", 0) == 0)
            dated.clear();
        dated.insert(dated.end(), from, to);
        return dated;
    };
    // The qualifier, and the words of the (first) date it governs.
    const std::string first = Qualifier(words[at]);
    std::vector<std::string> dateWords;
    int year = 0, month = 0, day = 0;
    if (first == "ABT" || first == "CAL" || first == "EST" || first == "BEF" || first == "AFT" || first == "TO") {
        approximate = true;
        dateWords = withEscape(words.begin() + std::ptrdiff_t(at) + 1, words.end());
    } else if (first == "BET" || first == "FROM") {
        approximate = true;
        const char* second = first == "BET" ? "AND" : "TO";
        std::size_t end = at + 1;
        while (end < words.size() && words[end] != second)
            ++end;
        if (first == "BET" && end >= words.size())
            return false;
        dateWords = withEscape(words.begin() + std::ptrdiff_t(at) + 1, words.begin() + std::ptrdiff_t(end));
        // The second date must read too.
        if (end < words.size()) {
            int y = 0, m = 0, d = 0;
            bool ignored = false;
            if (!ReadCalendarDate(withEscape(words.begin() + std::ptrdiff_t(end) + 1, words.end()), y, m, d, ignored))
                return false;
        }
    } else if (first == "INT") {
        // The interpretation's text follows in parentheses.
        std::size_t end = at + 1;
        while (end < words.size() && words[end][0] != '(')
            ++end;
        dateWords = withEscape(words.begin() + std::ptrdiff_t(at) + 1, words.begin() + std::ptrdiff_t(end));
    } else {
        dateWords = withEscape(words.begin() + std::ptrdiff_t(at), words.end());
    }
    if (!ReadCalendarDate(std::move(dateWords), year, month, day, approximate))
        return false;
    if (year < 1600 || year > 9999)
        return false;
    if (approximate)
        month = day = 0;
    if (!DateValue::Validate(year, month, day, TRUE))
        return false;
    date = DateValue(year, month, day);
    return true;
}
