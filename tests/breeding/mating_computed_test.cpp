// A mating's computed fields as forms and list columns ask them: the due and ready-by
// dates, the nesting period, the mating period, the total charge, the litter counts and
// litter mates, the coefficients of the prospective offspring and the expected offspring.
#include "breeding/mating_computed_fields.h"
#include "tests/breeding/mating_fixture.h"

using namespace matings;

namespace {

class MatingComputedTest : public MatingTest {};

DateValue D(int y, int m, int d)
{
    return DateValue(y, m, d);
}

TEST_F(MatingComputedTest, DueDateFollowsTheMothersGestation)
{
    const DWORD sire = AddAnimal("Brannoch", kSexMale);
    const DWORD dam = AddAnimal("Wrenna", kSexFemale);
    const DWORD noMother = AddMating(sire, N, [](CRecord& r) { r.SetDate(kMatingFieldStartDate, D(2025, 3, 1)); });
    const DWORD pair = AddMating(sire, dam, [](CRecord& r) { r.SetDate(kMatingFieldStartDate, D(2025, 3, 1)); });
    // 16 days by default.
    EXPECT_EQ(Field(noMother, "ExpectedDateOfBirth"), "17/03/2025");
    EXPECT_EQ(Field(pair, "ExpectedDateOfBirth"), "17/03/2025");
    const struct {
        const char* gestation;
        const char* due;
    } cases[] = {
        {"18", "19/03/2025"},
        {" 18 ", "19/03/2025"},
        {"18 days", "17/03/2025"}, // not a plain number: the default
        {"0", ""},
    };
    for (const auto& c : cases) {
        ChangeAnimal(dam, [&](CRecord& r) { r.SetTextField(kAnimalFieldGestationPeriod, c.gestation); });
        EXPECT_EQ(Field(pair, "ExpectedDateOfBirth"), c.due) << c.gestation;
    }
    // Gestation 0 and no date of birth: no ready-by date either.
    EXPECT_EQ(Field(pair, "ReadyWhenDate"), "");
    // The export date format with render mode 1.
    ChangeAnimal(dam, [](CRecord& r) { r.SetTextField(kAnimalFieldGestationPeriod, "18"); });
    EXPECT_EQ(Field(pair, "ExpectedDateOfBirth", 1), "2025-03-19");
}

// Without a start date there is no due date, never a date in year 1; nor a ready-by date
// counted from it.
TEST_F(MatingComputedTest, NoStartDateGivesNoDueDate)
{
    const DWORD m = AddMating(N, N, [](CRecord& r) { r.SetDate(kMatingFieldEndDate, D(2025, 3, 4)); });
    EXPECT_EQ(Field(m, "ExpectedDateOfBirth"), "");
    EXPECT_EQ(Field(m, "ReadyWhenDate"), "");
    EXPECT_EQ(Field(m, "MatingDates"), " to 04/03/2025");
    DefaultDaysGestation = 400; // a year and more after nothing is still nothing
    EXPECT_EQ(Field(m, "ExpectedDateOfBirth"), "");
    EXPECT_EQ(Field(m, "ReadyWhenDate"), "");
}

TEST_F(MatingComputedTest, ReadyByDateAndNestingPeriod)
{
    const DWORD m = AddMating(N, N, [](CRecord& r) {
        r.SetDate(kMatingFieldStartDate, D(2025, 3, 1));
        r.SetDate(kMatingFieldDateOfBirth, D(2025, 4, 10));
    });
    // 10 April plus 28 days.
    EXPECT_EQ(Field(m, "ReadyWhenDate"), "08/05/2025");
    EXPECT_EQ(Field(m, "ReadyWhenPeriod"), "");
    const struct {
        const char* readyIn;
        const char* date;
        const char* period;
    } cases[] = {
        {"21", "01/05/2025", "3 weeks"},
        {"10", "20/04/2025", "1 week, 3 days"},
        {"8", "18/04/2025", "1 week, 1 day"},
        {"14", "24/04/2025", "2 weeks"},
        {"ten", "08/05/2025", ""},
        {"0", "08/05/2025", ""},
    };
    for (const auto& c : cases) {
        ChangeMating(m, [&](CRecord& r) { r.SetTextField(kMatingFieldReadyIn, c.readyIn); });
        EXPECT_EQ(Field(m, "ReadyWhenDate"), c.date) << c.readyIn;
        EXPECT_EQ(Field(m, "ReadyWhenPeriod"), c.period) << c.readyIn;
    }
    // Without a date of birth, counted from the due date: 1 March + 16 + 28 = 14 April.
    ChangeMating(m, [](CRecord& r) {
        r.ClearField(kMatingFieldDateOfBirth);
        r.SetTextField(kMatingFieldReadyIn, "");
    });
    EXPECT_EQ(Field(m, "ReadyWhenDate"), "14/04/2025");
}

TEST_F(MatingComputedTest, MatingDatesAndTotalCharge)
{
    const DWORD m = AddMating(N, N, [](CRecord& r) {
        r.SetDate(kMatingFieldStartDate, D(2025, 3, 1));
        r.SetDate(kMatingFieldEndDate, D(2025, 3, 1));
    });
    EXPECT_EQ(Field(m, "MatingDates"), "01/03/2025");
    ChangeMating(m, [](CRecord& r) { r.SetDate(kMatingFieldEndDate, D(2025, 3, 3)); });
    EXPECT_EQ(Field(m, "mAtInGdAtEs"), "01/03/2025 to 03/03/2025");
    EXPECT_EQ(Field(m, "MatingDates", 1), "2025-03-01 to 2025-03-03");

    EXPECT_EQ(Field(m, "TotalCharge"), "");
    CurrencyValue fee = CurrencyValue::GivenZero(), costs = CurrencyValue::GivenZero();
    fee.packed = 120;
    costs.packed = 10;
    ChangeMating(m, [&](CRecord& r) { r.SetCurrency(kMatingFieldFee, fee); });
    EXPECT_EQ(Field(m, "TotalCharge"), "120.00");
    ChangeMating(m, [&](CRecord& r) { r.SetCurrency(kMatingFieldCosts, CurrencyValue::GivenZero()); });
    EXPECT_EQ(Field(m, "TotalCharge"), "120.00") << "a zero cost adds nothing";
    ChangeMating(m, [&](CRecord& r) { r.SetCurrency(kMatingFieldCosts, costs); });
    EXPECT_EQ(Field(m, "TotalCharge"), "130.00");
    ChangeMating(m, [&](CRecord& r) { r.ClearField(kMatingFieldFee); });
    EXPECT_EQ(Field(m, "TotalCharge"), "10.00");
    EXPECT_EQ(Field(m, "NoSuchName"), "!NoSuchName");
}

} // namespace
