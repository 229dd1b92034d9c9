// What an accounting record prints as Record Details: the document and text forms in their
// place among the form types, with their five sections and the fields each lists.
#include "animals/animal_record.h"
#include "contacts/accounts/accounting_forms.h"
#include "contacts/accounts/accounting_record.h"
#include "contacts/contact_record.h"
#include "forms/types/record_details_form_types.h"
#include "store/fields/field_table.h"
#include "tests/pedigree_reports/scoped_vocabulary.h"
#include "tests/values/vocabulary_fixture.h"
#include "ui/preferences/preferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace {

// Registers the record kinds on the first call and hands back the accounting field table on each
// call. Code that needs the forms goes through here first; a test that needs just the registration
// calls it and drops the result.
CFieldTable& Table()
{
    // A function-local static is initialised once, so the registration runs at the first call and
    // is skipped later. The order matters: the accounting kind is given the animal and contact
    // field tables, so those two kinds register before it. The default vocabulary is in force
    // until the lambda returns, which keeps the names fixed during registration independent of
    // which test comes first.
    static const bool done = [] {
        ScopedDefaultVocabulary words;
        RegisterAnimalKind();
        RegisterContactKind();
        RegisterAccountingKindWith(&GetAnimalFieldTable(), &GetContactFieldTable());
        RegisterAccountingKindWithForms();
        return true;
    }();
    (void)done;
    return GetAccountingFieldTable();
}

// "VAT" or "Tax", as the names were fixed when the accounts registered their forms (the
// invoice's names are fixed with them).
std::string Vat()
{
    // Takes what stands between the brackets, counting on the closing bracket being the last
    // character. With "X (VAT)", open is 2 and the size 7, so three characters from position 3 are
    // taken: "VAT". A name without a bracket is returned whole. The names are fixed at
    // registration, so Table() has to have run before; the test gets that from TypeNames.
    const std::string invoice = InvoiceFormSetName(TRUE).GetString();
    const std::size_t open = invoice.find('(');
    return open == std::string::npos ? invoice : invoice.substr(open + 1, invoice.size() - open - 2);
}

// Lists the names by index, so a position in the result is the form type's place within the kind.
// Kind 0 is the document kind and 1 the text kind.
std::vector<std::string> TypeNames(int kind)
{
    std::vector<std::string> names;
    for (int i = 0; i < Table().GetFormTypeCount(kind); ++i)
        names.emplace_back(Table().GetFormType(kind, i)->GetFormTypeName().GetString());
    return names;
}

// The field references of a details text, in their order.
std::vector<std::string> Fields(const CString& text)
{
    // A reference is a run of letters and digits in angle brackets, and the name is kept without
    // them: "<Date> x <Paid>" gives Date, Paid. A bracket holding a space, a slash or nothing is
    // passed over. Repeated references are kept, since order and position matter to the callers.
    std::vector<std::string> fields;
    // The iterators refer to this string and to the regex, so both are named locals that outlive
    // the loop.
    const std::string s = text.GetString();
    const std::regex reference("<([A-Za-z0-9]+)>");
    for (auto it = std::sregex_iterator(s.begin(), s.end(), reference); it != std::sregex_iterator(); ++it)
        fields.push_back((*it)[1]);
    return fields;
}

// Tests for an ordered subsequence, not for equality: among A, B, C the list {A, C} is found and
// {C, A} is not. Extra fields never make it fail, so a field that must be absent needs a check of
// its own. An empty wanted list is found in anything.
bool Contains(const std::vector<std::string>& fields, const std::vector<std::string>& wanted)
{
    // The wanted fields stand in this order among the others.
    auto at = fields.begin();
    for (const std::string& w : wanted) {
        at = std::find(at, fields.end(), w);
        if (at == fields.end())
            return false;
        // Going on behind the match keeps one field from serving two wanted names; a name wanted
        // twice must occur twice.
        ++at;
    }
    return true;
}

// The default vocabulary while a test runs; the words as they were come back after it.
class AccountingForms : public ::testing::Test {
protected:
    ScopedDefaultVocabulary m_words;
};

TEST_F(AccountingForms, RecordDetailsOfBothKindsWithTheirFiveSections)
{
    // The document kind's Record Details come before the invoices; the text kind's before
    // the custom text forms.
    const std::vector<std::string> documents = TypeNames(0);
    // An assertion that ends the test, because the next line reads the first element.
    ASSERT_FALSE(documents.empty());
    EXPECT_EQ(documents[0], "Record Details");
    EXPECT_NE(std::find(documents.begin(), documents.end(), "Invoice"), documents.end());
    const std::vector<std::string> texts = TypeNames(1);
    const auto details = std::find(texts.begin(), texts.end(), "Record Details");
    const auto custom = std::find(texts.begin(), texts.end(), "Custom Form");
    // Both searches must have succeeded before the iterators are compared, since a missing name
    // would give end() and the order would mean nothing.
    ASSERT_NE(details, texts.end());
    ASSERT_NE(custom, texts.end());
    EXPECT_LT(details, custom);

    // The names stand in the order of their form set numbers 0 to 4, so "All Details" with and
    // without VAT are sets 1 and 2.
    const std::vector<std::string> expected = {"Admin", "All Details (" + Vat() + ")", "All Details (Non-" + Vat() + ")",
                                               "Notes", "User Defined Fields"};
    for (const int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        CRecordFormType* type = Table().FindFormType(kind, "Record Details");
        ASSERT_NE(type, nullptr);
        CDWordArray numbers;
        CStringArray names;
        Table().GetFormSetsOfType(type, numbers, names);
        // Ends the test on any other count, as the loop below indexes the arrays up to 4.
        ASSERT_EQ(numbers.GetSize(), 5);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(numbers[i], DWORD(i));
            EXPECT_EQ(std::string(names[i].GetString()), expected[std::size_t(i)]);
        }
        // The details without VAT are offered as "All Details".
        CString label;
        // Looked up by its full name, with the VAT word in brackets, while the label that comes
        // back must end without it. Only the end is compared, so whatever precedes the section
        // name is left open.
        ASSERT_TRUE(Table().FindStandardForm(kind, ("Record Details - All Details (Non-" + Vat() + ")").c_str(),
                                             nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &label));
        EXPECT_TRUE(std::string(label.GetString()).ends_with(" - All Details")) << label.GetString();
        // The same label variable is used again, so this lookup has to replace the text left by
        // the one before.
        ASSERT_TRUE(Table().FindStandardForm(kind, "Record Details - Admin", nullptr, nullptr, nullptr, nullptr,
                                             nullptr, nullptr, &label));
        EXPECT_TRUE(std::string(label.GetString()).ends_with(" - Admin")) << label.GetString();
    }
}

TEST_F(AccountingForms, TheFieldsEachSectionLists)
{
    // Called for its registration alone; the record below is asked for texts that depend on it.
    Table();
    CAccountingRecord record;
    // The numbers just outside the valid range 0 to 4 must give an empty text for either kind.
    for (const int variant : {-1, 5})
        for (const int kind : {0, 1})
            EXPECT_EQ(record.GetDetailsFormText(kind, variant, 0), CString()) << variant;

    // These fields open the list that each of the five sections must contain, in this order,
    // though others may stand between them.
    const std::vector<std::string> head = {"Date", "Paid", "DatePaid", "ContactFullName", "LicUserFullName", "Num",
                                           "Ctgory"};
    for (const int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        for (int variant = 0; variant < 5; ++variant) {
            const std::vector<std::string> fields = Fields(record.GetDetailsFormText(kind, variant, 0));
            EXPECT_TRUE(Contains(fields, head)) << variant;
            // Only the full details name the animal and the amounts.
            const bool all = variant == 1 || variant == 2;
            // Comparing the search result with the flag covers both directions: the field must be
            // there in sections 1 and 2 and must be missing from 0, 3 and 4.
            EXPECT_EQ(std::find(fields.begin(), fields.end(), "VivezudRegNo") != fields.end(), all) << variant;
            EXPECT_EQ(std::find(fields.begin(), fields.end(), "GrossIncome") != fields.end(), all) << variant;
        }
        const std::vector<std::string> withVat = Fields(record.GetDetailsFormText(kind, kAcctDetailsAllWithVat, 0));
        // Starts at Ctgory, the last of the common head fields, so the order is checked across the
        // join between the head and the details.
        EXPECT_TRUE(Contains(withVat, {"Ctgory", "GrossExpense", "GrossIncome", "VATExpense", "NetExpense",
                                       "VATIncome", "NetIncome", "VATCode", "VATRate", "Description",
                                       "VivezudShortTitledName", "VivezudDateOfBirth", "VivezudType", "VivezudRegNo",
                                       "Notes", "DateCreated", "History"}));
        const std::vector<std::string> without =
            Fields(record.GetDetailsFormText(kind, kAcctDetailsAllWithoutVat, 0));
        EXPECT_TRUE(Contains(without, {"Ctgory", "GrossExpense", "GrossIncome", "Description", "VivezudRegNo"}));
        // Contains ignores additional fields, so the absence of the VAT code and the net amounts
        // is checked by searching the whole list.
        EXPECT_EQ(std::find(without.begin(), without.end(), "VATCode"), without.end());
        EXPECT_EQ(std::find(without.begin(), without.end(), "NetIncome"), without.end());
        const std::vector<std::string> notes = Fields(record.GetDetailsFormText(kind, kAcctDetailsNotes, 0));
        // Nothing may follow the notes in their own section, whereas the full details go on to
        // DateCreated and History.
        EXPECT_EQ(notes.back(), "Notes");
    }
}

} // namespace
