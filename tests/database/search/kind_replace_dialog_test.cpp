// The replace editors of the date, currency, time, integer and flag kinds driven through the
// Find + Replace dialog: the field chosen, the condition and the replacement typed, OK; the
// rule the dialog gives back and what it does to values that meet it, miss it or are not
// set.
#include "database/search/field_search_dialogs.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "store/fields/field_modes.h"
#include "store/fields/field_table.h"
#include "store/fields/field_values.h"
#include "store/kinds/currency/currency_field_roles.h"
#include "store/kinds/date/date_field_roles.h"
#include "store/kinds/flag/flag_field_value.h"
#include "store/kinds/integer/int_field_roles.h"
#include "store/kinds/time/time_field_roles.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "store/roles/compare_operators.h"
#include "tests/store/support/kind_preferences.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using namespace vl::testing;

// Builds replacement rules through the Find + Replace dialog and applies them to single field
// values. The table kCases has one row per kind, and most tests walk it: Run opens the dialog,
// chooses the row's field and lets the test's lambda fill in the rest, then hands the finished
// rule to the test. The rule is applied to values cloned from the register's prototype record, so
// no records are added to the register. Flags have no row and get a test of their own, because
// what they offer depends on how the field was registered.
constexpr int kBorn = 378;
constexpr int kPrice = 388;
constexpr int kStart = 437;
constexpr int kCount = 393;
// Two flags: one that may be left without a value, one that may not.
constexpr int kMaybe = 383;
constexpr int kPlain = 384;

const CFieldTable& ReplaceKindsTable();

class CReplaceKindsRecord : public CRecord {
    DECLARE_DYNCREATE(CReplaceKindsRecord)
public:
    CReplaceKindsRecord() { m_pFieldTable = &ReplaceKindsTable(); }
};
IMPLEMENT_DYNCREATE(CReplaceKindsRecord, CRecord)

const CFieldTable& ReplaceKindsTable()
{
    // Built once and kept for the whole run. As the record's constructor calls this function, the
    // lambda must not create such a record while the table is still being built.
    static CFieldTable* table = [] {
        auto* t = new CFieldTable;
        t->m_pRecordClass = RUNTIME_CLASS(CReplaceKindsRecord);
        t->m_strTypeKey = "ReplaceKinds";
        t->m_byRecordType = 0xE8;
        t->m_byCurrentLayout = 1;
        t->AddDateField(kBorn, kFieldFlagSearchable, "Born\nBorn\nBorn\nBorn\n10");
        t->AddCurrencyField(kPrice, kFieldFlagSearchable, "Price\nPrice\nPrice\nPrice\n8");
        t->AddTimeField(kStart, kFieldFlagSearchable, "Start\nStart\nStart\nStart\n8");
        t->AddIntField(kCount, kFieldFlagSearchable, "Count\nCount\nCount\nCount\n8");
        // Static because AddFlagField is given its address, twice, and the table outlives the
        // lambda.
        static const CStringArray words = [] {
            CStringArray w;
            w.Add("No");
            w.Add("Yes");
            return w;
        }();
        // Apart from id and names, kFieldFlagTriState is the only thing that sets this field off
        // from kPlain, so a difference in the dialog comes from that flag.
        t->AddFlagField(kMaybe, kFieldFlagSearchable | kFieldFlagTriState, "Maybe\nMaybe\nMaybe\nMaybe\n4", &words,
                        &words, -1, -1, -1);
        t->AddFlagField(kPlain, kFieldFlagSearchable, "Plain\nPlain\nPlain\nPlain\n4", &words, &words, -1, -1, -1);
        t->CompleteFieldTable();
        return t;
    }();
    return *table;
}

// The amounts passed in, 3.25 and 10, are exact in binary, so no rounding can blur the comparison
// with the typed 10.00.
CurrencyValue Money(double amount)
{
    CurrencyValue value;
    value.FromDouble(amount);
    value.given = 1;
    return value;
}

using ValueSetter = std::function<void(CFieldValue&)>;

// One kind's replace part: its controls, what the user types and chooses, a value that
// meets the condition, one that misses it, and the text of a value after the replacement.
struct KindCase {
    const char* kind;
    const char* name;
    int field;
    int conditionEdit;
    int firstOperator;
    int replacementEdit;
    const char* condition;
    // Also used as a distance: ClickOperator moves this many controls on from firstOperator. The
    // operators' numeric values must therefore follow the order of the radio buttons.
    int op;
    const char* replacement;
    // The setters cast with static_cast, which checks nothing at run time, so they may only be
    // given a value made for this row's field.
    ValueSetter meets;
    ValueSetter misses;
    const char* replaced;
};

// The values sit on the edge of each condition. After 12/05/2004, 13 May meets it and 12 May
// misses; read month first, the date would be 5 December and 13 May would miss. Below 10.00,
// exactly 10 misses. From 9:00am, minute 540 meets and 539 misses. For "not -5", 7 meets and -5
// misses. In the integer row the operator's id comes before the edit's, unlike in the other rows.
// The cancel test picks that row by its index, 3.
const KindCase kCases[] = {
    {"date", "Born", kBorn, 39164, 39165, 39166, "12/05/2004", OperatorGreater, "01/01/2010",
     [](CFieldValue& v) { static_cast<CDateFieldValue&>(v).SetDate(DateValue(2004, 5, 13)); },
     [](CFieldValue& v) { static_cast<CDateFieldValue&>(v).SetDate(DateValue(2004, 5, 12)); }, "01/01/2010"},
    {"currency", "Price", kPrice, 39154, 39155, 39156, "10.00", OperatorLess, "99.50",
     [](CFieldValue& v) { static_cast<CCurrencyFieldValue&>(v).SetAmount(Money(3.25)); },
     [](CFieldValue& v) { static_cast<CCurrencyFieldValue&>(v).SetAmount(Money(10)); }, "99.50"},
    {"time", "Start", kStart, 40220, 40221, 40222, "9:00am", OperatorGreaterOrEqual, "7:30pm",
     [](CFieldValue& v) { static_cast<CTimeFieldValue&>(v).SetTime(9 * 60); },
     [](CFieldValue& v) { static_cast<CTimeFieldValue&>(v).SetTime(8 * 60 + 59); }, "7:30pm"},
    {"integer", "Count", kCount, 39801, 39800, 39802, "-5", OperatorNotEqual, "42",
     [](CFieldValue& v) { static_cast<CIntFieldValue&>(v).SetValue(7); },
     [](CFieldValue& v) { static_cast<CIntFieldValue&>(v).SetValue(-5); }, "42"},
};

class KindReplaceDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        KindPreferences::Install();
        m_reg.Attach(&m_doc, &ReplaceKindsTable(), m_doc.AddRegister(&m_reg));
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the register is emptied while the preferences are
        // still installed.
        m_reg.Reset();
        KindPreferences::Remove();
    }

    // Opens the dialog, chooses the case's field, lets the step fill in the rest and press
    // OK; the rule given back, null when the dialog did not end with OK.
    std::unique_ptr<CFieldReplace> Run(const KindCase& c, const std::function<void(CDialog*)>& step)
    {
        CFieldReplaceDlg dialog(kFindReplaceTemplate, nullptr);
        // Set before DoModal, as the dialog's fields come from the register.
        dialog.m_pRegister = &m_reg;
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            CWnd* combo = d->GetDlgItem(IDC_REPLACE_FIELD);
            for (int i = 0; i < int(combo->SendMessage(CB_GETCOUNT)); ++i)
                if (int(combo->SendMessage(CB_GETITEMDATA, WPARAM(i))) == c.field) {
                    combo->SendMessage(CB_SETCURSEL, WPARAM(i));
                    // Setting the selection by message notifies nobody, so the change is announced
                    // by hand, before the step touches the controls of the chosen kind.
                    d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_REPLACE_FIELD, CBN_SELCHANGE), LPARAM(combo->m_hWnd));
                }
            step(d);
            // Still running after the step means that OK was refused. The failure is recorded and
            // the dialog cancelled, since DoModal would otherwise not return; Run then gives null.
            if (d->ContinueModal()) {
                ADD_FAILURE() << "OK refused";
                Click(d, IDCANCEL);
            }
        });
        const INT_PTR result = dialog.DoModal();
        // The streamed part is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
        if (result != IDOK)
            return nullptr;
        // Takes the rule out of the dialog, which is destroyed on return.
        return std::unique_ptr<CFieldReplace>(dialog.TakeReplace());
    }

    // A copy of the prototype's field, so it has the right class for the row's setters, and
    // changing it leaves the prototype as it was. The tests rely on the copy starting without a
    // value.
    std::unique_ptr<CFieldValue> NewValue(int field)
    {
        return std::unique_ptr<CFieldValue>(m_reg.m_pPrototype->GetField(field)->Clone());
    }

    CRegisterSet m_doc;
    CRecordRegister m_reg;
};

// A missing control counts as disabled.
bool IsEnabled(CWnd* dialog, int id)
{
    CWnd* control = dialog->GetDlgItem(id);
    return control && control->IsWindowEnabled();
}

// Walks from the first radio button through the following sibling windows, so the buttons must
// stand next to each other in the dialog in operator order. An index of 0 clicks the first one, 2
// the third. Running out of windows fails the check, which leaves this function only and not the
// test.
void ClickOperator(CDialog* d, int first, int index)
{
    CWnd* radio = d->GetDlgItem(first);
    for (int i = 0; i < index && radio; ++i)
        radio = radio->GetNextWindow(GW_HWNDNEXT);
    ASSERT_NE(radio, nullptr);
    radio->SendMessage(BM_CLICK);
}

TEST_F(KindReplaceDialog, ASpecificConditionAndAValueReplaceWhatMeetsIt)
{
    for (const KindCase& c : kCases) {
        SCOPED_TRACE(c.kind);
        std::string prompt;
        std::unique_ptr<CFieldReplace> rule = Run(c, [&](CDialog* d) {
            // Read before anything is clicked, so it shows the text as set by the choice of field
            // alone.
            prompt = GetText(d, IDC_REPLACE_PROMPT).GetString();
            Click(d, IDC_REPLACE_SPECIFIC);
            TypeInto(d, c.conditionEdit, c.condition);
            ClickOperator(d, c.firstOperator, c.op);
            Click(d, IDC_REPLACE_WITH_VALUE);
            TypeInto(d, c.replacementEdit, c.replacement);
            Click(d, IDOK);
        });
        // A fatal check: without a rule the test ends here and the remaining kinds are not run.
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->m_nFieldId, c.field);
        EXPECT_EQ(rule->m_nMode, kModeSpecific);
        EXPECT_EQ(rule->m_bClear, 0);
        EXPECT_EQ(prompt, std::string("3. Find records where the ") + c.name + " field currently:");

        std::unique_ptr<CFieldValue> meets = NewValue(c.field), misses = NewValue(c.field), unset = NewValue(c.field);
        c.meets(*meets);
        c.misses(*misses);
        // Noted before the rule is applied, to show afterwards that a value which misses the
        // condition keeps its text.
        const CString missed = misses->GetText(&m_reg);
        EXPECT_TRUE(meets->ApplyReplace(*rule));
        EXPECT_EQ(meets->GetText(&m_reg), c.replaced);
        EXPECT_FALSE(misses->ApplyReplace(*rule));
        EXPECT_EQ(misses->GetText(&m_reg), missed);
        // A value that is not set meets no specific condition. The integer row is the telling one:
        // "not equal to -5" does not take in a field without a value.
        EXPECT_FALSE(unset->ApplyReplace(*rule));
        EXPECT_FALSE(unset->IsSet());
    }
}

TEST_F(KindReplaceDialog, AnyValueWithNoValueClearsEveryValue)
{
    for (const KindCase& c : kCases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<CFieldReplace> rule = Run(c, [&](CDialog* d) {
            Click(d, IDC_REPLACE_ANY);
            Click(d, IDC_REPLACE_WITH_NO_VALUE);
            Click(d, IDOK);
        });
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->m_nMode, kModeAnyValue);
        EXPECT_EQ(rule->m_bClear, 1);
        std::unique_ptr<CFieldValue> meets = NewValue(c.field), misses = NewValue(c.field), unset = NewValue(c.field);
        c.meets(*meets);
        c.misses(*misses);
        EXPECT_TRUE(meets->ApplyReplace(*rule));
        EXPECT_FALSE(meets->IsSet());
        // The same value that missed the specific condition above is cleared here, since any set
        // value meets this one.
        EXPECT_TRUE(misses->ApplyReplace(*rule));
        EXPECT_FALSE(misses->IsSet());
        // "Any value" means one that is set, so there is nothing to change and ApplyReplace says
        // so.
        EXPECT_FALSE(unset->ApplyReplace(*rule));
    }
}

TEST_F(KindReplaceDialog, NotSetWithAValueFillsOnlyTheEmptyValues)
{
    for (const KindCase& c : kCases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<CFieldReplace> rule = Run(c, [&](CDialog* d) {
            Click(d, IDC_REPLACE_NONE);
            Click(d, IDC_REPLACE_WITH_VALUE);
            TypeInto(d, c.replacementEdit, c.replacement);
            Click(d, IDOK);
        });
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->m_nMode, kModeNoValue);
        EXPECT_EQ(rule->m_bClear, 0);
        std::unique_ptr<CFieldValue> set = NewValue(c.field), unset = NewValue(c.field);
        c.meets(*set);
        const CString before = set->GetText(&m_reg);
        // The mirror image of the other modes: a set value misses, although it would meet the
        // row's specific condition.
        EXPECT_FALSE(set->ApplyReplace(*rule));
        EXPECT_EQ(set->GetText(&m_reg), before);
        // Makes sure that the value starts out empty, otherwise the checks after it would prove
        // nothing.
        ASSERT_FALSE(unset->IsSet());
        EXPECT_TRUE(unset->ApplyReplace(*rule));
        EXPECT_TRUE(unset->IsSet());
        EXPECT_EQ(unset->GetText(&m_reg), c.replaced);
    }
}

// A flag field offers "is not set" and "no value" only when it was registered as one that may
// be left without a value; a plain yes/no field never loses its value through Find + Replace.
TEST_F(KindReplaceDialog, AFlagOffersTheNotSetChoicesOnlyWhenItMayBeLeftWithout)
{
    // Copies the date row only to have a KindCase to pass. Run reads nothing but its field, and
    // the row's controls and setters, which cast to the date class, must not be used with a flag.
    KindCase plain = kCases[0];
    plain.kind = "plain flag";
    plain.field = kPlain;
    // Start at the opposite of what is expected, so a step that never ran can't pass.
    bool noneEnabled = true, clearEnabled = true;
    std::unique_ptr<CFieldReplace> rule = Run(plain, [&](CDialog* d) {
        noneEnabled = IsEnabled(d, IDC_REPLACE_NONE);
        clearEnabled = IsEnabled(d, IDC_REPLACE_WITH_NO_VALUE);
        Click(d, IDC_REPLACE_ANY);
        // The choice is disabled, so this click must have no effect; m_bClear staying 0 below
        // shows it.
        Click(d, IDC_REPLACE_WITH_NO_VALUE);
        Click(d, IDOK);
    });
    EXPECT_FALSE(noneEnabled);
    EXPECT_FALSE(clearEnabled);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->m_bClear, 0);
    std::unique_ptr<CFieldValue> yes = NewValue(kPlain);
    static_cast<CFlagFieldValue&>(*yes).SetFlag(1);
    // The result is not checked, as the point is only that the flag still has a value afterwards.
    yes->ApplyReplace(*rule);
    EXPECT_TRUE(yes->IsSet());

    // The three-state flag: any value, replaced by no value, clears every set value.
    KindCase maybe = plain;
    maybe.kind = "three-state flag";
    maybe.field = kMaybe;
    // Turned round for the second run, where both choices are expected to be enabled.
    noneEnabled = clearEnabled = false;
    rule = Run(maybe, [&](CDialog* d) {
        noneEnabled = IsEnabled(d, IDC_REPLACE_NONE);
        clearEnabled = IsEnabled(d, IDC_REPLACE_WITH_NO_VALUE);
        Click(d, IDC_REPLACE_ANY);
        Click(d, IDC_REPLACE_WITH_NO_VALUE);
        Click(d, IDOK);
    });
    EXPECT_TRUE(noneEnabled);
    EXPECT_TRUE(clearEnabled);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->m_nMode, kModeAnyValue);
    EXPECT_EQ(rule->m_bClear, 1);
    // Covers 0 as well as 1, because a flag of 0 is a value that is set and must be cleared like
    // the other.
    for (int flag : {0, 1}) {
        std::unique_ptr<CFieldValue> value = NewValue(kMaybe);
        static_cast<CFlagFieldValue&>(*value).SetFlag(flag);
        EXPECT_TRUE(value->ApplyReplace(*rule));
        EXPECT_FALSE(value->IsSet());
    }
}

TEST_F(KindReplaceDialog, CancelGivesNoRule)
{
    const KindCase& c = kCases[3];
    std::unique_ptr<CFieldReplace> rule = Run(c, [&](CDialog* d) {
        // Types into the condition first, so the dialog holds an edit that Cancel has to throw
        // away.
        TypeInto(d, c.conditionEdit, "3");
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(rule, nullptr);
}

} // namespace
