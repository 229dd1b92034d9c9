// Every standard report layout of every record type fits across the paper its printer/paper
// configuration prints on: the columns, their gaps and grid lines and, for the types that
// keep one, the balance column, on A4 and on Letter, within the built-in configurations'
// half-inch margins. A layout that does not fit prints a column alone on a second page
// ("Main Details (Tax)" put the balance there on A4 landscape).
#include "animals/animal_record.h"
#include "breeding/mating_kind.h"
#include "breeding/trial_matings/trial_mating_forms.h"
#include "contacts/accounts/accounting_record.h"
#include "contacts/appointments/appointment_record.h"
#include "contacts/contact_kind.h"
#include "contacts/contact_record.h"
#include "health/shows/show_record.h"
#include "health/vaccinations/vaccination_record.h"
#include "health/vet_visits/vet_visit_record.h"
#include "reports/layouts/report_layout.h"
#include "reports/printing/column_fitting.h"
#include "shell/record_types.h"
#include "store/fields/field_table.h"
#include "store/records/record.h"
#include "tests/pedigree_reports/scoped_vocabulary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

CFieldTable* AnimalTable()
{
    return &GetAnimalFieldTable();
}
CFieldTable* ContactTable()
{
    return &GetContactFieldTable();
}
CFieldTable* AccountingTable()
{
    return &GetAccountingFieldTable();
}

// Every record type, registered for this test alone: the table of registrations is the
// process's, and the tests after this one fill it with their own (with each type's forms),
// so it is emptied again when the test ends.
class StandardReportLayouts : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScopedDefaultVocabulary words;
        ASSERT_TRUE(SetRecordTypeRegistration(kRegContact, {RegisterContactKindWithForms, ContactTable, nullptr}));
        ASSERT_TRUE(SetRecordTypeRegistration(kRegAnimal, {RegisterAnimalKind, AnimalTable, nullptr}));
        ASSERT_TRUE(SetRecordTypeRegistration(kRegMating, {RegisterMatingKindWithForms, MatingFieldTable, nullptr}));
        ASSERT_TRUE(SetRecordTypeRegistration(kRegAcct, {RegisterAccountingKindWithForms, AccountingTable, nullptr}));
        ASSERT_TRUE(
            SetRecordTypeRegistration(kRegAppt, {RegisterAppointmentKindWithForms, AppointmentFieldTable, nullptr}));
        ASSERT_TRUE(
            SetRecordTypeRegistration(kRegJabRec, {RegisterVaccinationKindWithForms, VaccinationFieldTable, nullptr}));
        ASSERT_TRUE(
            SetRecordTypeRegistration(kRegVetRec, {RegisterVetVisitKindWithForms, VetVisitFieldTable, nullptr}));
        ASSERT_TRUE(SetRecordTypeRegistration(kRegTrialMating,
                                              {RegisterTrialMatingKindWithForms, TrialMatingFieldTable, nullptr}));
        ASSERT_TRUE(SetRecordTypeRegistration(kRegShowing, {RegisterShowRecordKindWithForms, ShowFieldTable, nullptr}));
        RegisterRecordTypes();
    }
    void TearDown() override { ResetRecordTypeRegistrations(); }
};

struct Paper {
    const char* name;
    double width, height; // inches, portrait
};
const Paper kPapers[] = {{"A4", 8.27, 11.69}, {"Letter", 8.5, 11.0}};
// The margins of the built-in configurations on every side.
constexpr double kMargin = 0.5;
constexpr int kDpi = 600;

} // namespace

TEST_F(StandardReportLayouts, EveryLayoutFitsAcrossItsPaper)
{
    int checked = 0;
    for (int n = 0; n < kRegisterCount; ++n) {
        CFieldTable* table = GetRecordTypeFieldTable(n);
        ASSERT_NE(table, nullptr) << RecordTypeKey(n);
        std::unique_ptr<CObject> object(table->m_pRecordClass ? table->m_pRecordClass->CreateObject() : nullptr);
        const auto* prototype = dynamic_cast<const CRecord*>(object.get());
        const bool keepsBalances =
            prototype && prototype->GetMaxBalanceKind() >= 0 && prototype->GetBalanceStateSize() > 0;
        const CMapStringToString& layouts = table->GetReportLayouts().settings;
        for (POSITION pos = layouts.GetStartPosition(); pos;) {
            CString name, settings;
            layouts.GetNextAssoc(pos, name, settings);
            CReportLayout layout;
            ASSERT_TRUE(layout.SetFromSettingsString(settings)) << name.GetString();
            std::vector<DecimalValue> widths;
            for (int i = 0; i < layout.m_columns.GetSize(); ++i) {
                CReportLayoutOutputField column;
                ASSERT_TRUE(column.SetFromSettingsString(layout.m_columns[i])) << name.GetString();
                widths.push_back(column.m_width);
            }
            if (layout.m_nBalanceColumn && keepsBalances)
                widths.push_back(layout.m_balanceWidth);
            // What the columns take across, for the message: each column and its gap.
            double needed = 0;
            for (const DecimalValue& width : widths)
                needed += width.ToDouble() + layout.m_columnGap.ToDouble();
            const bool landscape = layout.m_strPrinterConfig == "Default-Landscape";
            ASSERT_TRUE(landscape || layout.m_strPrinterConfig == "Default-Portrait")
                << name.GetString() << " prints on " << layout.m_strPrinterConfig.GetString();
            for (const Paper& paper : kPapers) {
                const double across = (landscape ? paper.height : paper.width) - 2 * kMargin;
                const ReportColumnFit fit =
                    FitReportColumns(widths, layout.m_columnGap, layout.m_rowGap, layout.m_nGridLines != 0, kDpi, kDpi,
                                     0, int(across * kDpi));
                EXPECT_EQ(fit.PageCount(), 1)
                    << RecordTypeKey(n) << " \"" << name.GetString() << "\" on " << paper.name
                    << (landscape ? " landscape" : " portrait") << ": " << needed << " in across " << across << " in";
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 100);
}
