// The Field Match editors of the date, currency, time and integer kinds, each run in the
// Field Match dialog from its own template: the condition shown, and what was typed and
// chosen given back on OK.
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "store/fields/field_table.h"
#include "store/fields/field_values.h"
#include "store/kinds/currency/currency_field_roles.h"
#include "store/kinds/date/date_field_roles.h"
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

namespace {

using namespace vl::testing;

constexpr int kDate = 378;
constexpr int kAmount = 388;
constexpr int kTime = 437;
constexpr int kNumber = 393;

// Declared ahead because the two depend on each other: the record's constructor needs the table,
// and the table names the record's class.
const CFieldTable& KindsTable();

// The runtime class lets code that knows only m_pRecordClass create such a record, and the
// constructor then ties the new record back to its table.
class CKindsRecord : public CRecord {
    DECLARE_DYNCREATE(CKindsRecord)
public:
    CKindsRecord() { m_pFieldTable = &KindsTable(); }
};
IMPLEMENT_DYNCREATE(CKindsRecord, CRecord)

const CFieldTable& KindsTable()
{
    // Built on the first call and not deleted, so pointers to it hold until the program ends.
    // RUNTIME_CLASS only names the class. Creating a record in here would call KindsTable again
    // while its static is still being initialized.
    static CFieldTable* table = [] {
        auto* t = new CFieldTable;
        t->m_pRecordClass = RUNTIME_CLASS(CKindsRecord);
        t->m_strTypeKey = "Kinds";
        t->m_byRecordType = 0xE6;
        t->m_byCurrentLayout = 1;
        t->AddDateField(kDate, kFieldFlagSearchable | 0x80000, "Born\nBorn\nBorn\nBorn\n10");
        t->AddCurrencyField(kAmount, kFieldFlagSearchable, "Price\nPrice\nPrice\nPrice\n8");
        t->AddTimeField(kTime, kFieldFlagSearchable, "Start\nStart\nStart\nStart\n8");
        t->AddIntField(kNumber, kFieldFlagSearchable, "Count\nCount\nCount\nCount\n8");
        t->CompleteFieldTable();
        return t;
    }();
    return *table;
}

// The conditions are made from the fields of the register's prototype record, so these tests need
// a register with a field table but no stored records.
class KindEditors : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        KindPreferences::Install();
        // AddRegister runs first, as an argument, so the document already knows the register when
        // Attach receives the result.
        m_reg.Attach(&m_doc, &KindsTable(), m_doc.AddRegister(&m_reg));
    }
    void TearDown() override
    {
        m_reg.Reset();
        KindPreferences::Remove();
    }

    // Runs the condition's Field Match dialog: records the prompt and the shown edit text,
    // types into the edit, checks the operator radio at that index and presses OK.
    BOOL Run(CFieldMatch& match, int editId, int firstOperator, const char* typed, int op, CString& prompt,
             CString& shown)
    {
        VlDialogScript script;
        // What the dialog shows has to be read before the edit is overwritten with the typed text.
        script.OnDialog([&](CDialog* d) {
            prompt = GetText(d, 39454);
            shown = GetText(d, editId);
            SetText(d, editId, typed);
            // Only the first radio button is found by its id. The others are reached by stepping
            // op times to the next window, so the template must keep the buttons together and in
            // the order of the operator values.
            CWnd* radio = d->GetDlgItem(firstOperator);
            for (int i = 0; i < op && radio; ++i)
                radio = radio->GetNextWindow(GW_HWNDNEXT);
            // BM_CLICK acts like a user's click and also notifies the dialog, which setting the
            // check mark alone would not do.
            if (radio)
                radio->SendMessage(BM_CLICK);
            Click(d, IDOK);
            // After a refused OK the dialog is cancelled, or the call of Edit below would not
            // return.
            if (d->ContinueModal()) {
                ADD_FAILURE() << "refused: " << typed;
                Click(d, IDCANCEL);
            }
        });
        BOOL result = match.Edit(&m_reg, nullptr);
        EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
        return result;
    }

    // Declared before the register attached to it, so it is destroyed after that register.
    CRegisterSet m_doc;
    CRecordRegister m_reg;
};

CFieldValue* Prototype(CRecordRegister& reg, int id)
{
    return reg.m_pPrototype->GetField(id);
}

TEST_F(KindEditors, DateCondition)
{
    // The new condition belongs to the caller. The cast to CDateMatch rests on kDate having been
    // added by AddDateField; the other tests pair their field and class in the same way.
    std::unique_ptr<CFieldMatch> match(Prototype(m_reg, kDate)->CreateMatch(kDate, &m_reg, FALSE));
    auto* date = static_cast<CDateMatch*>(match.get());
    date->m_date = DateValue(2004, 5, 12);
    CString prompt, shown;
    ASSERT_TRUE(Run(*match, 39162, 39163, "?/05/2004", OperatorGreater, prompt, shown));
    EXPECT_EQ(prompt, "Please enter the match condition for the 'Born' field.");
    EXPECT_EQ(shown, "12/05/2004");
    // Neither the test nor Run picks a mode, so typing a date and choosing an operator must be
    // enough to end in the specific mode.
    EXPECT_EQ(date->m_nMode, kModeSpecific);
    EXPECT_EQ(date->m_date, DateValue(2004, 5, 0)); // the match accepts a partial date
    EXPECT_EQ(date->m_nOperator, OperatorGreater);
}

TEST_F(KindEditors, AmountCondition)
{
    std::unique_ptr<CFieldMatch> match(Prototype(m_reg, kAmount)->CreateMatch(kAmount, &m_reg, FALSE));
    auto* amount = static_cast<CCurrencyMatch*>(match.get());
    CString prompt, shown;
    ASSERT_TRUE(Run(*match, 39152, 39153, "-3.25", OperatorLessOrEqual, prompt, shown));
    // The test sets no amount beforehand, so this is how a new condition's zero is shown.
    EXPECT_EQ(shown, "0.00");
    // The text holds both the operator and the amount, so one comparison covers all that the
    // dialog gave back.
    EXPECT_EQ(amount->GetText(&m_reg), "less than or equal to -3.25");
}

TEST_F(KindEditors, TimeCondition)
{
    std::unique_ptr<CFieldMatch> match(Prototype(m_reg, kTime)->CreateMatch(kTime, &m_reg, FALSE));
    auto* time = static_cast<CTimeMatch*>(match.get());
    // 9 * 60 = 540 minutes must show as 9:00am, and the typed 7:30pm comes back as 1170.
    time->m_nTime = 9 * 60;
    CString prompt, shown;
    // For times and numbers the first radio button's id is one below the edit's, while for dates
    // and amounts it is one above.
    ASSERT_TRUE(Run(*match, 40219, 40218, "7:30pm", OperatorLess, prompt, shown));
    EXPECT_EQ(shown, "9:00am");
    EXPECT_EQ(time->m_nTime, 19 * 60 + 30);
    EXPECT_EQ(time->m_nOperator, OperatorLess);
}

TEST_F(KindEditors, NumberCondition)
{
    std::unique_ptr<CFieldMatch> match(Prototype(m_reg, kNumber)->CreateMatch(kNumber, &m_reg, FALSE));
    auto* number = static_cast<CIntMatch*>(match.get());
    CString prompt, shown;
    ASSERT_TRUE(Run(*match, 39799, 39798, "-999999999", OperatorGreaterOrEqual, prompt, shown));
    EXPECT_EQ(shown, "0");
    EXPECT_EQ(number->m_nOperand, -999999999);
    EXPECT_EQ(number->GetText(&m_reg), "greater than or equal to -999999999");
}

// The up-down control beside the edit must not overwrite the number shown.
TEST_F(KindEditors, NumberConditionShowsItsOperand)
{
    std::unique_ptr<CFieldMatch> match(Prototype(m_reg, kNumber)->CreateMatch(kNumber, &m_reg, FALSE));
    // Starts from a number other than 0, so a control that wrote a starting position of its own
    // into the edit would be noticed.
    static_cast<CIntMatch*>(match.get())->m_nOperand = 1234;
    CString prompt, shown;
    ASSERT_TRUE(Run(*match, 39799, 39798, "1235", OperatorEqual, prompt, shown));
    EXPECT_EQ(shown, "1234");
    EXPECT_EQ(static_cast<CIntMatch*>(match.get())->m_nOperand, 1235);
}

} // namespace
