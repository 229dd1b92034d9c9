// Sort orders and selection criteria over a register of random records, compared with the
// test's own brute-force ordering and filtering; Find and Power Find against a scan; the
// register's kept searches and favourites.
#include "core/files/text_files.h"
#include "core/process/services.h"
#include "core/storage/database_exception.h"
#include "database/search/record_search.h"
#include "database/indexes/selection_criteria.h"
#include "database/indexes/sort_order.h"
#include "store/fields/field_values.h"
#include "store/indexes/record_index.h"
#include "store/kinds/currency/currency_field_roles.h"
#include "store/kinds/date/date_field_roles.h"
#include "store/kinds/flag/flag_field_roles.h"
#include "store/kinds/link/link_field_roles.h"
#include "store/kinds/text/text_field_roles.h"
#include "store/kinds/time/time_field_roles.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "store/roles/field_role_arrays.h"
#include "tests/core/archive_bytes.h"
#include "tests/database/criteria_helpers.h"
#include "tests/store/support/test_record_type.h"
#include "ui/messages/message_functions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

using namespace testtype;
namespace fs = std::filesystem;

namespace {

// Stands in for the message box while a test runs: each prompt is answered with IDNO at once, so
// no test waits for a user. SetUp installs it and TearDown puts the earlier procedure back.
int Refuse(const char*, const char*, UINT, UINT, UINT, UINT, const char*)
{
    return IDNO;
}

// The test's own view of a record: the name (none when not set) and the integer (none
// when not set).
struct Row {
    // The record number, which also serves as the position of this row in m_rows. The tests look
    // rows up by the numbers an index returns, so the records must be numbered from 0 without
    // gaps, in the order they were added.
    LONG n;
    std::optional<std::string> name;
    std::optional<LONG> value;
    std::optional<LONG> day; // of January 2020, in the date field
};

// One condition as the test understands it, with the criteria's condition built from it:
// "Any Value", "No Value", or the kind's own test (an integer operator and operand, or a
// text pattern with its position and case flags).
struct Cond {
    // The defaults make an "equal to 0" test. A text condition gets its pattern and, if needed,
    // its flags after construction.
    explicit Cond(int f, int m = kModeSpecific, int o = OperatorEqual, LONG v = 0)
        : field(f), mode(m), op(o), operand(v)
    {
    }

    int field; // kTextName or kIntA
    int mode = kModeSpecific;
    int op = OperatorEqual;
    LONG operand = 0;
    std::string pattern;
    DWORD flags = TEXT_MATCH_EXACT | TEXT_MATCH_IGNORE_CASE;

    // Settles the two presence modes first, then fails a record without a value, and only then
    // runs the field's own test. Takes and the scans rely on this as the answer that the criteria
    // made by Make must give.
    bool Holds(const Row& r) const
    {
        // For the text field this refers to the integer, but nothing reads it then: both the
        // presence test and the comparison below branch on the field first.
        const std::optional<LONG>& number = field == kDate ? r.day : r.value;
        const bool set = field == kTextName ? r.name.has_value() : number.has_value();
        if (mode == kModeAnyValue)
            return set;
        if (mode == kModeNoValue)
            return !set;
        // A missing value fails every specific test, "not equal to" included: a record without an
        // integer is not taken by "not equal to 5". Returning here also keeps the dereferences
        // below valid.
        if (!set)
            return false;
        if (field != kTextName) {
            // Whole dates compare as their days do.
            const LONG v = *number;
            switch (op) {
            case OperatorEqual:
                return v == operand;
            case OperatorNotEqual:
                return v != operand;
            case OperatorLess:
                return v < operand;
            case OperatorLessOrEqual:
                return v <= operand;
            case OperatorGreater:
                return v > operand;
            // Stands for "greater than or equal to", the one operator of the six without its own
            // case. RandomCond draws operators as the numbers 0 to 5, so a seventh operator would
            // need both places changed.
            default:
                return v >= operand;
            }
        }
        // Lowers the text only when the ignore-case flag is set, and is applied to name and
        // pattern alike. The cast to unsigned char is needed because tolower is undefined for
        // negative char values.
        auto fold = [this](std::string s) {
            if (flags & TEXT_MATCH_IGNORE_CASE)
                for (char& c : s)
                    c = char(std::tolower(static_cast<unsigned char>(c)));
            return s;
        };
        // The length check after this protects the ending test, where v.size() - p.size() is
        // unsigned: "elm" against "cedar" would give 3 - 5, wrap to a huge offset and make compare
        // throw.
        const std::string v = fold(*r.name), p = fold(pattern);
        if (v.size() < p.size())
            return false;
        switch (flags & TEXT_MATCH_POSITION) {
        case TEXT_MATCH_EXACT:
            return v == p;
        case TEXT_MATCH_LEFT:
            return v.compare(0, p.size(), p) == 0;
        case TEXT_MATCH_RIGHT:
            return v.compare(v.size() - p.size(), p.size(), p) == 0;
        // The position that is left, anywhere in the name: "ir" is found in both "birch" and
        // "fir".
        default:
            return v.find(p) != std::string::npos;
        }
    }

    // A new condition, owned by the caller.
    CFieldMatch* Make() const
    {
        // The date condition is filled in by hand, with the operand taken as a day of January
        // 2020. The mode is copied as well, so this branch also serves "Any Value" and "No Value",
        // for which Holds does not look at the date.
        if (field == kDate) {
            auto* match = new CDateMatch(kDate);
            match->m_nMode = mode;
            match->m_nOperator = op;
            match->m_date = DateValue(2020, 1, int(operand));
            return match;
        }
        // The presence modes need no operand or pattern. The last argument is true just for the
        // text field.
        if (mode != kModeSpecific)
            return testcriteria::ModeCondition(field, mode, field == kTextName);
        if (field == kIntA)
            return testcriteria::IntCondition(kIntA, op, int(operand));
        return testcriteria::TextCondition(kTextName, pattern.c_str(), flags);
    }
};

// Holds each random record twice, in m_reg as the program stores it and in m_rows as plain values.
// The static helpers work on the plain rows alone, so the expected results do not come from the
// sort and criteria code under test.
class SearchTest : public ::testing::Test {
protected:
    // VELLORY_TEST_TMP must be set, since a path cannot be built from the null pointer getenv
    // returns otherwise. TEMP is pointed at the test's own folder before GetTempFilesFolder is
    // called.
    void SetUp() override
    {
        const fs::path base = fs::path(std::getenv("VELLORY_TEST_TMP")) / "searches";
        fs::create_directories(base);
        setenv("TEMP", base.string().c_str(), 1);
        GetTempFilesFolder();
        m_previousProc = SetPromptMessageBoxProc(Refuse);
        // AddRegister is an argument of Attach, so the register has been added to the document
        // before Attach runs with the result.
        m_reg.Attach(&m_doc, &Table(), m_doc.AddRegister(&m_reg));
        m_reg.m_nHighWater = 100000;
    }
    // The register is reset while the temporary file table still exists, and the table is freed
    // before TEMP is removed, which is the reverse of the set-up.
    void TearDown() override
    {
        SetPromptMessageBoxProc(m_previousProc);
        m_reg.Reset();
        FreeTempFileTable();
        unsetenv("TEMP");
    }

    // Records with random names from a small alphabet (in mixed case), random integers,
    // and now and then neither.
    void Populate(int count, std::mt19937& rng)
    {
        // Names in both cases, and long names alike in their first sixteen letters.
        const char* names[] = {"ash",
                               "Birch",
                               "cedar",
                               "Ash",
                               "elm",
                               "FIR",
                               "birch",
                               "oak",
                               "Abbotsford Meadowlark",
                               "abbotsford meadowsweet",
                               "Abbotsford Meadow"};
        // The values come from the generator's raw numbers by remainder, not from a library
        // distribution, whose results differ between implementations. A given seed therefore gives
        // the same records wherever the test is built.
        for (int i = 0; i < count; ++i) {
            CRecord* r = m_reg.AddNewRecord();
            Row row{r->m_nRecordNumber, std::nullopt, std::nullopt, std::nullopt};
            // About one record in seven gets no name. The row and the record are set side by side
            // in each of these branches, and a change to one must be made to the other or the
            // comparisons mean nothing.
            if (rng() % 7) {
                row.name = names[rng() % (sizeof names / sizeof names[0])];
                r->SetTextField(kTextName, row.name->c_str());
            }
            if (rng() % 5) {
                // Integers from -10 to 29. The cast comes before the subtraction because the
                // generator's numbers are unsigned: 3 - 10 would wrap instead of giving -7.
                row.value = LONG(rng() % 40) - 10;
                r->SetInt(kIntA, *row.value);
            }
            if (rng() % 4) {
                // Days 1 to 20, so that many records share a date and ties reach the second sort
                // key.
                row.day = LONG(1 + rng() % 20);
                r->SetDate(kDate, DateValue(2020, 1, int(*row.day)));
            }
            m_rows.push_back(row);
        }
    }

    // Four kinds in six give a specific test and the other two give "Any Value" and "No Value".
    // Operands are drawn from the same ranges as Populate's values, so that conditions are neither
    // nearly always true nor nearly always false.
    Cond RandomCond(std::mt19937& rng)
    {
        static const int fields[] = {kTextName, kIntA, kDate};
        Cond c(fields[rng() % 3]);
        const int kind = int(rng() % 6);
        if (kind == 4) {
            c.mode = kModeAnyValue;
        } else if (kind == 5) {
            c.mode = kModeNoValue;
        } else if (c.field == kIntA) {
            // Draws one of the six operators by number, which relies on their being numbered 0 to
            // 5. Holds treats the one it does not name as "greater than or equal to".
            c.op = int(rng() % 6);
            c.operand = LONG(rng() % 40) - 10;
        } else if (c.field == kDate) {
            c.op = int(rng() % 6);
            c.operand = LONG(1 + rng() % 20);
        } else {
            // Whole names, beginnings, ends and middles, in either case.
            const char* patterns[] = {"ash", "birch", "CEDAR", "elm", "fir", "oak", "B", "ir", "AR", "e", "Ash"};
            // The 11 must stay equal to the number of patterns above.
            c.pattern = patterns[rng() % 11];
            // The number from 0 to 3 picks the text position, so the four positions must be the
            // values of the two lowest bits. The case flag is then added in about half the draws.
            c.flags = DWORD(rng() % 4) | (rng() % 2 ? DWORD(TEXT_MATCH_IGNORE_CASE) : 0u);
        }
        return c;
    }

    // The rows that the criteria take, by the matching rule: relaxed takes a row when any
    // condition holds, restrictive when all do; without conditions the mode decides.
    static bool Takes(const std::vector<Cond>& conds, bool relaxed, const Row& r)
    {
        // The loop below cannot answer for an empty list: it would fall through to !relaxed, which
        // is false for relaxed and true for restrictive, the opposite of the rule.
        if (conds.empty())
            return relaxed;
        for (const Cond& c : conds) {
            const bool holds = c.Holds(r);
            if (relaxed && holds)
                return true;
            if (!relaxed && !holds)
                return false;
        }
        // Reached when no condition has settled the matter: under relaxed none held, so the row is
        // refused, and under restrictive all held, so it is taken.
        return !relaxed;
    }

    // -1, 0 or 1 for two rows under the keys, values that are not set last in both directions.
    static int CompareRows(const std::vector<std::pair<int, bool>>& keys, const Row& a, const Row& b)
    {
        // The keys are tried in turn and the first that tells the rows apart decides. A later key
        // counts only among rows that tie on all those before it.
        for (const auto& [field, ascending] : keys) {
            int c = 0;
            if (field == kTextName) {
                if (!a.name || !b.name) {
                    // A missing name gives 1 against a present one, and two missing names tie. The
                    // descending switch is in the other branch, so it cannot move missing values
                    // to the front.
                    c = a.name.has_value() == b.name.has_value() ? 0 : (a.name ? -1 : 1);
                } else {
                    c = CString(a.name->c_str()).CompareNoCase(b.name->c_str());
                    // CompareNoCase promises only a sign, so the result is brought to -1, 0 or 1.
                    // "Ash" and "ash" therefore tie, and the next key decides between them.
                    c = c < 0 ? -1 : c > 0;
                    if (!ascending)
                        c = -c;
                }
            } else {
                const std::optional<LONG>& x = field == kDate ? a.day : a.value;
                const std::optional<LONG>& y = field == kDate ? b.day : b.value;
                if (!x || !y) {
                    c = x.has_value() == y.has_value() ? 0 : (x ? -1 : 1);
                } else {
                    c = *x < *y ? -1 : *x > *y;
                    if (!ascending)
                        c = -c;
                }
            }
            if (c)
                return c;
        }
        // A full tie. The tests accept any result up to 0 between neighbours, so tied records may
        // stand in either order in the index.
        return 0;
    }

    // Members are destroyed in reverse order of declaration, so the document outlives the register
    // attached to it. Keep m_doc before m_reg.
    CRegisterSet m_doc;
    ScopedTestServices m_services;
    CRecordRegister m_reg;
    // In the order of creation; the row for record number n is m_rows[n].
    std::vector<Row> m_rows;
    PromptMessageBoxProc m_previousProc = nullptr;
};

// Each round draws sort keys and criteria, builds an index from them and checks it in two halves:
// the order through neighbouring pairs, and the membership through the sorted record numbers.
// Neither half is enough alone, as an index could be well ordered yet lack a record.
TEST_F(SearchTest, IndexesOrderAndFilterAsABruteForceScanDoes)
{
    std::mt19937 rng(20261212);
    Populate(250, rng);
    for (int round = 0; round < 60; ++round) {
        // Random keys (one or two, either direction) and random criteria of every kind of
        // condition, restrictive or relaxed, sometimes with none at all.
        std::vector<std::pair<int, bool>> keys;
        CSortOrder order;
        const int keyCount = 1 + int(rng() % 2);
        for (int k = 0; k < keyCount; ++k) {
            static const int fields[] = {kTextName, kIntA, kDate};
            // The same field may be drawn twice. The second key then changes nothing, because rows
            // that tie on a field in one direction also tie on it in the other.
            keys.push_back({fields[rng() % 3], rng() % 2 == 0});
            const auto& [field, ascending] = keys.back();
            // The cast gives the branches of the conditional a common pointer type, the base class
            // of the keys.
            CFieldSortKey* key = field == kTextName ? testcriteria::TextKey(kTextName)
                : field == kIntA                    ? testcriteria::IntKey(kIntA)
                                                    : static_cast<CFieldSortKey*>(new CDateSortKey(kDate));
            key->SetAscending(ascending);
            order.AddKey(key);
        }
        std::vector<Cond> conds;
        const int condCount = int(rng() % 4);
        CSelectionCriteria criteria;
        for (int c = 0; c < condCount; ++c) {
            conds.push_back(RandomCond(rng));
            // The criteria's condition is made from the very Cond that Takes will evaluate, so the
            // two sides cannot drift apart.
            criteria.AddCondition(conds.back().Make());
        }
        const bool relaxed = rng() % 2;
        criteria.m_nMode = relaxed ? CSelectionCriteria::kRelaxed : CSelectionCriteria::kRestrictive;

        // The index works from the order and criteria as saved and read back.
        CSortOrder savedOrder;
        CSelectionCriteria savedCriteria;
        // Order and criteria share one archive with nothing between them, so they must be read in
        // the order they were written.
        LoadFromBytes(SaveToBytes([&](CArchive& ar) {
                          order.Serialize(ar);
                          criteria.Serialize(ar);
                      }),
                      [&](CArchive& ar) {
                          savedOrder.Serialize(ar);
                          savedCriteria.Serialize(ar);
                      });
        // Checked before the index is built, so that a value lost in saving shows up here and not
        // as a puzzling difference in the index.
        ASSERT_TRUE(savedOrder.IsEqual(order));
        ASSERT_TRUE(savedCriteria.IsEqual(criteria));

        const std::string name = "#" + std::to_string(round);
        m_reg.AddIndex(std::make_unique<CRecordIndex>(name.c_str(), name.c_str(), &m_reg, savedOrder, savedCriteria,
                                                      FALSE, FALSE, 36),
                       0);
        CRecordIndex* index = m_reg.FindIndex(name.c_str());
        ASSERT_NE(index, nullptr);

        std::vector<Row> want;
        for (const Row& r : m_rows)
            if (Takes(conds, relaxed, r))
                want.push_back(r);
        // A wrong count ends the test here, before the detailed comparisons.
        ASSERT_EQ(index->GetCount(), LONG(want.size())) << "round " << round;
        // The index order: each neighbour pair in order, and the members exactly the rows.
        std::vector<LONG> got, expected;
        for (LONG p = 0; p < index->GetCount(); ++p) {
            got.push_back(LONG(index->GetAt(p)));
            if (p > 0) {
                // The index returns record numbers, which are used directly as positions in
                // m_rows.
                const Row& a = m_rows[std::size_t(index->GetAt(p - 1))];
                const Row& b = m_rows[std::size_t(index->GetAt(p))];
                // Comparing neighbours is enough: if each pair is in order, the whole index is.
                // Zero is allowed because ties have no fixed order.
                ASSERT_LE(CompareRows(keys, a, b), 0) << "round " << round << " at " << p;
            }
        }
        for (const Row& r : want)
            expected.push_back(r.n);
        // Only the index's numbers need sorting, since the expected ones were gathered from m_rows
        // and already ascend. Comparing the sorted lists also shows up a record that is listed
        // twice.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, expected) << "round " << round;
        // Removed at the end of each round, so that the register holds one test index at a time.
        m_reg.RemoveIndex(name.c_str(), FALSE);
    }
}

// The rebuild orders records by key images: every kind's images must order as the kind
// does. Random records over the kinds the scan above leaves out (accented, empty and
// missing texts, amounts with a negative zero, times, flags, partial dates), random keys of
// one to three fields in either direction, and each rebuilt index checked against the
// test's own ordering, worked out here from the kinds' rules.
TEST_F(SearchTest, RebuiltIndexesOrderEveryKindAsTheKindsDo)
{
    // One record's values in a form where plain comparison with < gives the expected ascending
    // order. An empty optional means that the field was never set.
    struct KindRow {
        std::optional<std::string> text; // folded by the test: accents and case dropped
        // Doubling leaves the odd numbers free for the negative zero. The amounts are 50 cents
        // apart, so -1 falls between -100, which is 50 cents below zero, and 0.
        std::optional<LONG> amount;      // twice the cents; a negative zero is -1
        std::optional<LONG> minutes;
        std::optional<LONG> flag;
        // Tuples compare year, then month, then day, so a date with only a year comes before all
        // fuller dates of that year.
        std::optional<std::tuple<int, int, int>> date; // a month or day of 0 first
    };
    // The letters used, each with the letter it counts as: a, b, e and the space.
    struct Letter {
        const char* text;
        char folded;
    };
    // Several spellings share a folded letter and the texts are short, so many different texts tie
    // and leave the decision to the next key.
    const Letter letters[] = {{"a", 'a'},    {"A", 'a'},    {"\xE0", 'a'}, {"\xC0", 'a'}, {"b", 'b'}, {"B", 'b'},
                              {"e", 'e'},    {"E", 'e'},    {"\xE9", 'e'}, {"\xC9", 'e'}, {"\xEB", 'e'},
                              {" ", ' '}};
    std::mt19937 rng(31);
    std::vector<KindRow> rows;
    for (int i = 0; i < 300; ++i) {
        KindRow row;
        CRecord* r = m_reg.AddNewRecord();
        if (rng() % 6) {
            std::string text, folded;
            const int length = int(rng() % 4); // 0: a set empty text
            for (int k = 0; k < length; ++k) {
                const Letter& l = letters[rng() % std::size(letters)];
                text += l.text;
                folded += l.folded;
            }
            r->SetTextField(kTextColour, text.c_str());
            // Set for an empty text too. An empty string and no value are different cases here,
            // and compareBy puts them in different places.
            row.text = folded;
        }
        if (rng() % 6) {
            // Amounts from -200 to 200 cents in steps of 50, which makes zero and ties frequent.
            const LONG cents = LONG(rng() % 9) * 50 - 200;
            CurrencyValue amount = CurrencyValue::GivenZero();
            const DWORD magnitude = DWORD(cents < 0 ? -cents : cents);
            // The odd cents go into the bits from 24 up and the whole units below them, while the
            // sign is added later as the top bit. For -150 cents the magnitude 150 gives 50 in the
            // upper part and 1 in the lower, and then the top bit is set.
            amount.packed = (magnitude % 100) << 24 | magnitude / 100;
            // Zero is written both ways: the amount order compares signs first, so a
            // negative zero (which only damaged or foreign data holds) lies below zero.
            const bool negativeZero = cents == 0 && rng() % 2;
            if (cents < 0 || negativeZero)
                amount.packed |= 0x80000000u;
            r->SetCurrency(kMoney, amount);
            // The negative zero is kept as -1 to match the sign bit written to the record. Any
            // other amount, including the ordinary zero, is doubled.
            row.amount = negativeZero ? -1 : cents * 2;
        }
        if (rng() % 6) {
            row.minutes = LONG(rng() % 8) * 205; // 0:00 to 23:55, with ties
            r->SetTime(kTime, *row.minutes);
        }
        if (rng() % 4) {
            row.flag = LONG(rng() % 2);
            r->SetFlagField(kFlagA, *row.flag);
        }
        if (rng() % 6) {
            const int year = 2019 + int(rng() % 3);
            const int month = int(rng() % 4) == 0 ? 0 : int(1 + rng() % 3);
            // A date without a month has no day either, and about a third of the others lack the
            // day. The records so hold dates with only a year, with year and month, and in full.
            const int day = month == 0 || rng() % 3 == 0 ? 0 : int(1 + rng() % 3);
            r->SetDate(kDate, DateValue(year, month, day));
            row.date = std::make_tuple(year, month, day);
        }
        rows.push_back(row);
    }
    // The order of these names matters: they index fieldIds below and the names in describeKeys,
    // and the keys are drawn as the numbers 0 to 4. A new field must be added in all of these
    // places.
    enum Field { Text, Money, Time, Flag, Date };
    const int fieldIds[] = {kTextColour, kMoney, kTime, kFlagA, kDate};
    // -1, 0 or 1 by one key; a value not set comes last in both directions, and an empty text
    // after every other text but before the missing ones.
    auto compareBy = [&](Field field, bool ascending, const KindRow& a, const KindRow& b) {
        // Compares two optional values of any type that has <. A missing value returns before the
        // direction is applied, so it stays last when the key descends.
        auto order = [&](const auto& x, const auto& y) {
            if (!x || !y)
                return x.has_value() == y.has_value() ? 0 : (x ? -1 : 1);
            const int c = *x < *y ? -1 : *y < *x;
            return ascending ? c : -c;
        };
        switch (field) {
        case Text:
            // Two set texts of which at least one is empty are settled here, without regard to
            // direction. Passed on to order, an empty string would come first ascending, because
            // it is less than any other. Pairs with a missing text fall through to order, which
            // puts the missing one last.
            if (a.text && b.text && (a.text->empty() || b.text->empty()))
                return a.text->empty() == b.text->empty() ? 0 : (a.text->empty() ? 1 : -1);
            return order(a.text, b.text);
        case Money:
            return order(a.amount, b.amount);
        case Time:
            return order(a.minutes, b.minutes);
        case Flag:
            return order(a.flag, b.flag);
        default:
            return order(a.date, b.date);
        }
    };
    // Serves the failure message: the record number and its values in the order of the Field
    // names, with "-" for a value not set.
    auto describe = [&](DWORD n) {
        const KindRow& r = rows[std::size_t(n)];
        std::string text = std::to_string(n) + " (";
        text += r.text ? "'" + *r.text + "'" : "-";
        text += ", " + (r.amount ? std::to_string(*r.amount) : "-");
        text += ", " + (r.minutes ? std::to_string(*r.minutes) : "-");
        text += ", " + (r.flag ? std::to_string(*r.flag) : "-");
        text += ", " + (r.date ? std::to_string(std::get<0>(*r.date)) + "-" + std::to_string(std::get<1>(*r.date)) +
                                     "-" + std::to_string(std::get<2>(*r.date))
                               : "-");
        return text + ")";
    };
    auto describeKeys = [](const std::vector<std::pair<Field, bool>>& keys) {
        static const char* const names[] = {"text", "amount", "time", "flag", "date"};
        std::string text;
        for (const auto& [field, ascending] : keys)
            text += std::string(names[field]) + (ascending ? " up " : " down ");
        return text;
    };
    for (int round = 0; round < 40; ++round) {
        std::vector<std::pair<Field, bool>> keys;
        CSortOrder order;
        const int keyCount = 1 + int(rng() % 3);
        for (int k = 0; k < keyCount; ++k) {
            keys.push_back({Field(rng() % 5), rng() % 2 == 0});
            const auto& [field, ascending] = keys.back();
            CFieldSortKey* key = field == Text ? testcriteria::TextKey(kTextColour)
                : field == Money              ? static_cast<CFieldSortKey*>(new CCurrencySortKey(kMoney))
                : field == Time               ? static_cast<CFieldSortKey*>(new CTimeSortKey(kTime))
                : field == Flag               ? static_cast<CFieldSortKey*>(new CFlagSortKey(kFlagA))
                                              : static_cast<CFieldSortKey*>(new CDateSortKey(kDate));
            // Ties the key that was built to the fieldIds table, so that a mismatch between enum,
            // table and the conditional above is reported as such and not as a wrong order.
            ASSERT_EQ(key->m_nFieldId, fieldIds[field]);
            key->SetAscending(ascending);
            order.AddKey(key);
        }
        const std::string name = "k" + std::to_string(round);
        m_reg.AddIndex(std::make_unique<CRecordIndex>(name.c_str(), name.c_str(), &m_reg, order,
                                                      testcriteria::Every(), FALSE, FALSE, 36),
                       0);
        CRecordIndex* index = m_reg.FindIndex(name.c_str());
        ASSERT_NE(index, nullptr);
        // The criteria take every record, so the index must be as long as the list of rows.
        ASSERT_EQ(index->GetCount(), LONG(rows.size())) << "round " << round;
        std::vector<LONG> members;
        for (LONG p = 0; p < index->GetCount(); ++p) {
            members.push_back(LONG(index->GetAt(p)));
            if (p == 0)
                continue;
            const KindRow& a = rows[std::size_t(index->GetAt(p - 1))];
            const KindRow& b = rows[std::size_t(index->GetAt(p))];
            int c = 0;
            // Stops at the first key that separates the two records. If none does, c stays 0 and
            // the pair passes as a tie.
            for (const auto& [field, ascending] : keys)
                if ((c = compareBy(field, ascending, a, b)) != 0)
                    break;
            ASSERT_LE(c, 0) << "round " << round << " at " << p << ", keys " << describeKeys(keys) << ", records "
                            << describe(index->GetAt(p - 1)) << " and " << describe(index->GetAt(p));
        }
        std::sort(members.begin(), members.end());
        // With the numbers sorted, position i must hold i. A repeated record shows at once: 0, 1,
        // 1, 3 fails at position 2.
        for (std::size_t i = 0; i < members.size(); ++i)
            ASSERT_EQ(members[i], LONG(i)) << "round " << round << ": every record once";
        m_reg.RemoveIndex(name.c_str(), FALSE);
    }
}

// Compares Power Find with several conditions, and Find with one, against a plain walk over the
// index. Both searches in a round use the same current record and starting choice, so they share
// the starting position.
TEST_F(SearchTest, PowerFindAndFindStopAtTheFirstRecordAScanFinds)
{
    std::mt19937 rng(77);
    Populate(200, rng);
    // Names ascend and integers descend within a name, so positions in the index differ from
    // record numbers and a mix-up of the two would be noticed.
    m_reg.AddIndex(std::make_unique<CRecordIndex>(
                       "", "All", &m_reg,
                       testcriteria::OrderOf({testcriteria::TextKey(kTextName), testcriteria::IntKey(kIntA, FALSE)}),
                       testcriteria::Every(), FALSE, TRUE, 35),
                   0);
    CRecordIndex* index = m_reg.FindIndex("");
    ASSERT_EQ(index->GetCount(), 200);

    for (int round = 0; round < 80; ++round) {
        std::vector<Cond> conds;
        CSelectionCriteria criteria;
        const int condCount = 1 + int(rng() % 3);
        for (int c = 0; c < condCount; ++c) {
            conds.push_back(RandomCond(rng));
            criteria.AddCondition(conds.back().Make());
        }
        const bool relaxed = rng() % 2;
        criteria.m_nMode = relaxed ? CSelectionCriteria::kRelaxed : CSelectionCriteria::kRestrictive;
        const BOOL startAtTop = rng() % 3 == 0;
        const LONG current = LONG(index->GetAt(LONG(rng() % 200)));

        // The scan: from the top, or from the position after the current record.
        LONG expected = CRecordIndex::kNotFound;
        // The current record itself is never tested unless the search starts at the top. If it
        // stands at position 199, the last of the 200, the scan starts at 200, tests nothing and
        // leaves kNotFound.
        const LONG from = startAtTop ? 0 : index->FindRecordPosition(current, VariantCurrent) + 1;
        for (LONG p = from; p < index->GetCount(); ++p)
            if (Takes(conds, relaxed, m_rows[std::size_t(index->GetAt(p))])) {
                expected = p;
                break;
            }
        EXPECT_EQ(FindNextInIndex(*index, criteria, current, startAtTop), expected) << "round " << round;

        // Find: one condition, made restrictive from the register's kept condition.
        CRegisterSearches& searches = CRegisterSearches::Of(m_reg);
        // The condition from Make belongs to this test, and it stays alive until the end of the
        // round, past the search below.
        std::unique_ptr<CFieldMatch> kept(conds[0].Make());
        searches.KeepFindCondition(m_reg, *kept);
        LONG first = CRecordIndex::kNotFound;
        // Holds is enough here without Takes, because restrictive criteria with a single condition
        // take just the records for which it holds.
        for (LONG p = from; p < index->GetCount(); ++p)
            if (conds[0].Holds(m_rows[std::size_t(index->GetAt(p))])) {
                first = p;
                break;
            }
        EXPECT_EQ(FindNextInIndex(*index, searches.MakeFindCriteria(), current, startAtTop), first)
            << "Find, round " << round;
    }

    // From the last record without "Start at top" nothing more is found.
    CSelectionCriteria any;
    // Each record either has an integer or has none, so under relaxed these two conditions
    // together take all records. The results below then depend on the starting position alone.
    any.AddCondition(Cond(kIntA, kModeAnyValue).Make());
    any.AddCondition(Cond(kIntA, kModeNoValue).Make());
    any.m_nMode = CSelectionCriteria::kRelaxed;
    const LONG last = LONG(index->GetAt(index->GetCount() - 1));
    EXPECT_EQ(FindNextInIndex(*index, any, last, FALSE), CRecordIndex::kNotFound);
    EXPECT_EQ(FindNextInIndex(*index, any, last, TRUE), 0);
}

// Checks the two rules a random round seldom or never reaches: criteria with no conditions, and
// conditions on a field that the records lack.
TEST_F(SearchTest, CriteriaWithoutConditionsTakeAllWhenRelaxedAndNoneWhenRestrictive)
{
    std::mt19937 rng(5);
    Populate(10, rng);
    CSelectionCriteria relaxed;
    relaxed.m_nMode = CSelectionCriteria::kRelaxed;
    CSelectionCriteria restrictive;
    restrictive.m_nMode = CSelectionCriteria::kRestrictive;
    for (const Row& r : m_rows) {
        EXPECT_TRUE(relaxed.Matches(*m_reg.GetRecord(r.n), VariantCurrent));
        EXPECT_FALSE(restrictive.Matches(*m_reg.GetRecord(r.n), VariantCurrent));
    }
    // A field the record type does not have: only "No Value" accepts it.
    CSelectionCriteria foreign;
    // The mode of these criteria is left as constructed, since with a single condition relaxed and
    // restrictive give the same answer.
    foreign.AddCondition(testcriteria::ModeCondition(999, kModeNoValue, false));
    EXPECT_TRUE(foreign.Matches(*m_reg.GetRecord(m_rows[0].n), VariantCurrent));
    // The first condition must go before the second is added, or the result would come from both
    // together and depend on the mode.
    foreign.RemoveAll();
    foreign.AddCondition(testcriteria::ModeCondition(999, kModeAnyValue, false));
    EXPECT_FALSE(foreign.Matches(*m_reg.GetRecord(m_rows[0].n), VariantCurrent));
}

TEST_F(SearchTest, KeptSearchesChangeOnlyWhenTheyDiffer)
{
    CRegisterSearches& searches = CRegisterSearches::Of(m_reg);
    // Asking twice gives the same object, which is what lets a search be kept in one call and
    // found again in a later one.
    EXPECT_EQ(&searches, &CRegisterSearches::Of(m_reg));
    CSelectionCriteria criteria;
    criteria.AddCondition(Cond(kIntA, kModeSpecific, OperatorLessOrEqual, 5).Make());
    // The flag is cleared before a call whose effect on the document is checked, so that
    // IsModified speaks for that call alone.
    m_doc.SetModifiedFlag(FALSE);
    EXPECT_TRUE(searches.KeepPowerFindCriteria(m_reg, criteria));
    EXPECT_TRUE(m_doc.IsModified());
    m_doc.SetModifiedFlag(FALSE);
    EXPECT_FALSE(searches.KeepPowerFindCriteria(m_reg, criteria)) << "the same criteria again";
    EXPECT_FALSE(m_doc.IsModified());
    // The conditions stay as they were, so the change of mode must by itself count as a
    // difference.
    criteria.m_nMode = CSelectionCriteria::kRelaxed;
    EXPECT_TRUE(searches.KeepPowerFindCriteria(m_reg, criteria)) << "the mode differs";

    Cond ash(kTextName);
    ash.pattern = "ash";
    const std::unique_ptr<CFieldMatch> condition(ash.Make());
    EXPECT_TRUE(searches.KeepFindCondition(m_reg, *condition));
    EXPECT_FALSE(searches.KeepFindCondition(m_reg, *condition));
    EXPECT_EQ(searches.MakeFindCriteria().GetConditionCount(), 1);
    EXPECT_FALSE(searches.MakeFindCriteria().IsInclusive());

    m_reg.Reset();
    // The searches are fetched again after Reset instead of through the earlier reference, so the
    // check does not depend on whether Reset clears the object or replaces it.
    EXPECT_EQ(CRegisterSearches::Of(m_reg).m_lastSearchCriteria.GetConditionCount(), 0);
    EXPECT_EQ(CRegisterSearches::Of(m_reg).m_pLastSearchMatch, nullptr);
}

TEST_F(SearchTest, FavouritesStopAtThirtyAndTagSearchesKeepCriteriaOnly)
{
    CRegisterSearches& searches = CRegisterSearches::Of(m_reg);
    CSelectionCriteria criteria;
    criteria.AddCondition(Cond(kIntA, kModeAnyValue).Make());
    CSortOrder order = testcriteria::OrderOf({testcriteria::TextKey(kTextName)});
    CColumnDefList columns;
    MakeColumnDefList(columns, {kTextName, kIntA});

    // Fills the list exactly to its limit with S0 to S29. The next one, S30, must be refused and
    // leave 30 entries.
    for (int i = 0; i < CRegisterSearches::kMaxFavourites; ++i)
        EXPECT_TRUE(searches.AddFavourite(m_reg, FALSE, ("S" + std::to_string(i)).c_str(), criteria, &order, &columns));
    EXPECT_FALSE(searches.CanAddFavourite(FALSE));
    EXPECT_FALSE(searches.AddFavourite(m_reg, FALSE, "S30", criteria, &order, &columns));
    EXPECT_EQ(searches.m_savedSearches.size(), 30u);
    EXPECT_TRUE(searches.m_savedSearches[0].m_sortOrder.IsEqual(order));
    EXPECT_TRUE(searches.m_savedSearches[0].m_columns.IsEqual(columns));

    // Succeeds although the list of ordinary searches is full, because tag searches are kept in a
    // list of their own.
    EXPECT_TRUE(searches.AddFavourite(m_reg, TRUE, "T", criteria, &order, &columns));
    const CFavouriteSearch& tag = searches.m_savedTagSearches.at(0);
    // The order and columns were passed in as for an ordinary search, but a tag search keeps
    // neither, as it shows no list of results.
    EXPECT_EQ(tag.m_sortOrder.GetKeyCount(), 0);
    EXPECT_EQ(tag.m_columns.GetSize(), 0);
    EXPECT_TRUE(tag.m_criteria.IsEqual(criteria));

    // Clone returns the base type and the caller owns the copy, hence the smart pointer here and
    // the casts below.
    std::unique_ptr<CConfigItemBase> copy(tag.Clone());
    EXPECT_TRUE(tag.IsEqual(copy.get()));
    static_cast<CFavouriteSearch*>(copy.get())->m_strName = "t";
    EXPECT_FALSE(tag.IsEqual(copy.get())) << "names compare with case";
    static_cast<CFavouriteSearch*>(copy.get())->Clear();
    EXPECT_TRUE(static_cast<CFavouriteSearch*>(copy.get())->m_strName.IsEmpty());
    EXPECT_EQ(static_cast<CFavouriteSearch*>(copy.get())->m_criteria.GetConditionCount(), 0);
}

// Follows one favourite through a first run, a repeated run and a tag search, with the number of
// records expected each time taken from the test's own rows.
TEST_F(SearchTest, RunningFavouritesFillsTheSearchResultsOrReversesTags)
{
    std::mt19937 rng(11);
    Populate(120, rng);
    // The favourite's results go into the index named "subset", which the test creates before
    // running any. It starts with all records, so the first run has something to change.
    m_reg.AddIndex(std::make_unique<CRecordIndex>("subset", "Search Results", &m_reg,
                                                  testcriteria::OrderOf({testcriteria::TextKey(kTextName)}),
                                                  testcriteria::Every(), FALSE, FALSE, 37),
                   CRecordRegister::kIndexNoModify);
    CRecordIndex* subset = m_reg.GetIndex("subset");

    CFavouriteSearch favourite;
    favourite.m_strName = "Young";
    const Cond cond(kIntA, kModeSpecific, OperatorLessOrEqual, 9);
    favourite.m_criteria.AddCondition(cond.Make());
    favourite.m_sortOrder.AddKey(testcriteria::IntKey(kIntA, FALSE));
    LONG expected = 0;
    for (const Row& r : m_rows)
        expected += cond.Holds(r) ? 1 : 0;
    // Makes sure that the checks below are not passed by an empty result.
    ASSERT_GT(expected, 0);

    m_doc.SetModifiedFlag(FALSE);
    EXPECT_EQ(RunFavouriteSearch(m_reg, favourite), expected);
    EXPECT_EQ(subset->GetCount(), expected);
    EXPECT_EQ(std::string(subset->m_strSearchTitle.GetString()), "Young");
    // Running the favourite also makes the results index the active one.
    EXPECT_EQ(std::string(m_reg.GetActiveIndexName().GetString()), "subset");
    EXPECT_TRUE(m_doc.IsModified());
    // The values can be read without a check, because a record without an integer cannot meet
    // "less than or equal to 9". The order is descending, as the favourite's key asks, with ties
    // allowed.
    for (LONG p = 1; p < subset->GetCount(); ++p)
        EXPECT_GE(*m_rows[std::size_t(subset->GetAt(p - 1))].value, *m_rows[std::size_t(subset->GetAt(p))].value);

    // The same favourite again: the index keeps its contents and nothing is modified.
    m_doc.SetModifiedFlag(FALSE);
    EXPECT_EQ(RunFavouriteSearch(m_reg, favourite), expected);
    EXPECT_FALSE(m_doc.IsModified());

    // A tag search reverses the tags of what it finds.
    CFavouriteSearch tags;
    tags.m_criteria = favourite.m_criteria;
    // The same index as subset, now holding just the favourite's records. The tag search therefore
    // finds all its members.
    CRecordIndex* all = m_reg.GetIndex("subset");
    // One member is tagged in advance to show that tags are reversed and not merely set. If 60
    // records are found, that one loses its tag and the other 59 gain one, which leaves expected -
    // 1.
    m_reg.SetTagged(LONG(all->GetAt(0)), TRUE);
    EXPECT_EQ(RunFavouriteTagSearch(m_reg, *all, tags), expected);
    EXPECT_FALSE(m_reg.m_tagged.IsSet(LONG(all->GetAt(0)))) << "the tagged one was untagged";
    EXPECT_EQ(m_reg.m_tagged.GetCount(), expected - 1);

    CFavouriteSearch none;
    // Populate gives no integer above 29, so nothing can match.
    none.m_criteria.AddCondition(Cond(kIntA, kModeSpecific, OperatorGreater, 500).Make());
    EXPECT_EQ(RunFavouriteSearch(m_reg, none), 0);
    EXPECT_EQ(RunFavouriteTagSearch(m_reg, *all, none), 0);
}

TEST_F(SearchTest, AFavouriteShowsItsResultsWithItsOwnColumns)
{
    std::mt19937 rng(5);
    Populate(40, rng);
    m_reg.AddIndex(std::make_unique<CRecordIndex>("subset", "Search Results", &m_reg,
                                                  testcriteria::OrderOf({testcriteria::TextKey(kTextName)}),
                                                  testcriteria::Every(), FALSE, FALSE, 37),
                   CRecordRegister::kIndexNoModify);
    CRecordIndex* subset = m_reg.GetIndex("subset");
    // The index starts with one column for its one sort key, on the name.
    ASSERT_EQ(subset->m_columns.GetSize(), 1);

    CFavouriteSearch favourite;
    favourite.m_strName = "By number";
    favourite.m_criteria = testcriteria::Every();
    favourite.m_sortOrder.AddKey(testcriteria::TextKey(kTextName));
    // The columns name the integer first and the name second, while the only sort key is the name.
    // Columns worked out from the key would number one, so the checks below show that the
    // favourite's own were used.
    favourite.m_columns.Add(CColumnDef(kIntA));
    favourite.m_columns.Add(CColumnDef(kTextName));

    m_doc.SetModifiedFlag(FALSE);
    ASSERT_GT(RunFavouriteSearch(m_reg, favourite), 0);
    ASSERT_EQ(subset->m_columns.GetSize(), 2);
    EXPECT_EQ(subset->m_columns.GetAt(0).m_nFieldId, kIntA);
    EXPECT_EQ(subset->m_columns.GetAt(1).m_nFieldId, kTextName);
    EXPECT_TRUE(m_doc.IsModified()) << "the index's columns changed";

    // The same favourite again changes nothing.
    m_doc.SetModifiedFlag(FALSE);
    ASSERT_GT(RunFavouriteSearch(m_reg, favourite), 0);
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(subset->m_columns.GetSize(), 2);
}

// A favourite's criteria are read by the same reader as every saved condition: a file
// whose link condition holds a link condition a hundred thousand times over is refused as
// corrupt, and the favourite is left cleared.
TEST(FavouriteSearchFile, AChainOfLinkConditionsBeyondAnyRealFileIsRefused)
{
    CTextMatch name(kTextName);
    name.m_strPattern = "Rex";
    CLinkMatch link(kLinkSire);
    // The link condition now holds the text condition. This single level of nesting is what gets
    // multiplied below.
    link.SetCondition(name);
    CFavouriteSearch favourite;
    favourite.m_strName = "Sired by Rex";
    // The criteria receive a clone because link is a local object, and it is needed again below to
    // measure its bytes.
    favourite.m_criteria.AddCondition(link.Clone());
    const std::vector<BYTE> saved = SaveToBytes([&](CArchive& ar) { favourite.Serialize(ar); });

    // The bytes the link adds in front of the condition it holds, found in the saved
    // favourite and repeated.
    auto elementBytes = [](CFieldMatch* match) {
        // Writes one condition by itself in the form it has inside saved criteria, so that its
        // bytes can be searched for in the saved favourite.
        return SaveToBytes([&](CArchive& ar) { SerializeMatchElement(ar, match, FALSE); });
    };
    const std::vector<BYTE> leaf = elementBytes(&name);
    const std::vector<BYTE> one = elementBytes(&link);
    const auto at = std::search(saved.begin(), saved.end(), one.begin(), one.end());
    ASSERT_NE(at, saved.end());
    // The link's bytes without the inner condition's, which relies on the inner condition being
    // written last. If the link took 50 bytes and the text condition 30, the level would be the
    // first 20.
    const std::vector<BYTE> level(one.begin(), one.end() - std::ptrdiff_t(leaf.size()));
    std::vector<BYTE> hostile(saved.begin(), at);
    for (int i = 0; i < 100000; ++i)
        hostile.insert(hostile.end(), level.begin(), level.end());
    // The tail starts just after the link's own level, so it opens with the text condition and
    // runs to the end. The data is thus complete and differs from the saved favourite only in the
    // depth of its nesting.
    hostile.insert(hostile.end(), at + std::ptrdiff_t(level.size()), saved.end());

    CFavouriteSearch loaded;
    // Given a name beforehand, so that an empty name afterwards shows that the load cleared the
    // favourite and did not just leave it alone.
    loaded.m_strName = "before";
    try {
        LoadFromBytes(hostile, [&](CArchive& ar) { loaded.Serialize(ar); });
        // Reached only if the load returns without an exception, which would otherwise pass
        // unnoticed.
        ADD_FAILURE() << "the hostile favourite loads";
    } catch (CDatabaseException& e) {
        EXPECT_EQ(e.m_nCode, 8097);
    }
    EXPECT_TRUE(loaded.m_strName.IsEmpty());
    EXPECT_EQ(loaded.m_criteria.GetConditionCount(), 0);

    // The favourite as it was saved reads back equal.
    LoadFromBytes(saved, [&](CArchive& ar) { loaded.Serialize(ar); });
    // The object whose load was refused is used again, so this also shows that a failed load does
    // not spoil a later one.
    EXPECT_TRUE(loaded.IsEqual(&favourite));
}

TEST(FavouriteNames, FollowTheAmericanEnglishPreference)
{
    auto british = [] { return BOOL(FALSE); };
    auto american = [] { return BOOL(TRUE); };
    // Setting a hook returns the one before it, which is kept for the last line. The hook outlives
    // this test, so it must be put back for the tests that follow.
    auto previous = vl::services::SetAmericanEnglishHook(british);
    EXPECT_EQ(std::string(GetFavouriteSingularName(FALSE).GetString()), "Favourite Search");
    EXPECT_EQ(std::string(GetFavouritePluralName(TRUE).GetString()), "Favourite Tag Searches");
    // The short names leave out the word whose spelling varies, so they are checked under one
    // setting only.
    EXPECT_EQ(std::string(GetFavouriteShortName(TRUE).GetString()), "Tag Search");
    EXPECT_EQ(std::string(GetFavouriteShortName(FALSE).GetString()), "Search");
    // The names are asked for again after the switch and must follow the new hook, so they cannot
    // be fixed at first use.
    vl::services::SetAmericanEnglishHook(american);
    EXPECT_EQ(std::string(GetFavouritePluralName(TRUE).GetString()), "Favorite Tag Searches");
    EXPECT_EQ(std::string(("New " + GetFavouriteSingularName(TRUE)).GetString()), "New Favorite Tag Search");
    // The checks above are all EXPECT, which lets the test go on after a failure. An ASSERT would
    // return early and leave the test's own hook installed.
    vl::services::SetAmericanEnglishHook(previous);
}

} // namespace
