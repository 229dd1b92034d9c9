// References ?Id between merge fields and the special names ?$print and ?$display, and the
// answers a source remembers: their keys and the stored forms of numbers, dates and amounts.
#include "merge/merge_source.h"
#include "tests/merge/merge_test_document.h"

#include <gtest/gtest.h>

#include <string>

using namespace mergetest;

namespace {


// The box is the sole source of field values here, since no register is passed. `ok` is optional
// because most tests look at the text alone; those of the answer pass need the return value too,
// as an empty text by itself does not tell a failure from an empty result.
std::string Expand(CFakeBox& box, const char* text, DWORD flags, bool* ok = nullptr)
{
    CString result;
    const BOOL done =
        CMergeDataSourceBase::ExpandMergeFieldReferences(&box, nullptr, 0, flags, "Form", "Caller", text, result);
    if (ok)
        *ok = done;
    return result.GetString();
}

TEST(MergeReferences, FieldValueBeforeAComma)
{
    CFakeBox box;
    CFakeField& name = box.Add("Name");
    name.m_strComputed = "Quenmar Ash";
    EXPECT_EQ(Expand(box, "?Name, of Leeds", kMergeOutScreen), "Quenmar Ash, of Leeds");
    // The second "?" closes the name and opens an empty reference, copied back as it was.
    EXPECT_EQ(Expand(box, "?Name?, of Leeds", kMergeOutScreen), "Quenmar Ash?, of Leeds");
    // Found without regard to case; asked with the field's own reference, the caller's Id
    // and the reference flag.
    name.m_nReference = 5 * 1024 + 3;
    // "?NAME" ends at the bracket, which is copied. The field's reference, 5 * 1024 + 3 = 5123,
    // must reach GetValue whole, and the output flag must arrive with kMergeOutForReference added
    // to it, not replaced by it.
    EXPECT_EQ(Expand(box, "[?NAME]", kMergeOutPrinter), "[Quenmar Ash]");
    EXPECT_EQ(name.m_nLastReference, 5u * 1024 + 3);
    EXPECT_EQ(name.m_strLastCaller, "Caller");
    EXPECT_EQ(name.m_nLastFlags, kMergeOutPrinter | kMergeOutForReference);
}

TEST(MergeReferences, SpecialNames)
{
    CFakeBox box;
    // The special names answer from the output flags and need no field in the box: for
    // kMergeOutPrinter ?$print is 1 and ?$display is 0, and for kMergeOutScreen it is the other
    // way round.
    EXPECT_EQ(Expand(box, "?$PRINT", kMergeOutPrinter), "1");
    EXPECT_EQ(Expand(box, "?$print", kMergeOutScreen), "0");
    EXPECT_EQ(Expand(box, "?$Display/?$print", kMergeOutScreen), "1/0");
    EXPECT_EQ(Expand(box, "?$display", kMergeOutPrinter), "0");
    // Another special name is copied back without its "$".
    EXPECT_EQ(Expand(box, "?$colour!", kMergeOutScreen), "?colour!");
}

TEST(MergeReferences, TextsThatStayAsTheyAre)
{
    CFakeBox box;
    box.Add("Name").m_strComputed = "Ash";
    EXPECT_EQ(Expand(box, "", kMergeOutScreen), "");
    EXPECT_EQ(Expand(box, "No references here", kMergeOutScreen), "No references here");
    // A "?" at the end of the text, or before a blank, has no name after it and is copied.
    EXPECT_EQ(Expand(box, "Why?", kMergeOutScreen), "Why?");
    EXPECT_EQ(Expand(box, "Why? Because", kMergeOutScreen), "Why? Because");
    // A name the box does not know is copied back with its "?", and the scan goes on, so the later
    // ?Name is still replaced.
    EXPECT_EQ(Expand(box, "?Unknown and ?Name", kMergeOutScreen), "?Unknown and Ash");
    // A name starts with a letter or "_": a digit after "?" is ordinary text.
    EXPECT_EQ(Expand(box, "?9 lives", kMergeOutScreen), "?9 lives");
}

TEST(MergeReferences, FlagGraphicFieldsGiveOneOrZero)
{
    CFakeBox box;
    CFakeField& sold = box.Add("Sold");
    // Rendition 0 is the flag graphic; the fake field starts as 1, text. For rendition 0 the
    // result comes from the flag GetValue returns, not from its text, which is empty here. Only
    // flag 1 gives "1"; both 2 and 0 give "0".
    sold.m_nRendition = 0;
    sold.m_nFlag = 1;
    EXPECT_EQ(Expand(box, "sold=?Sold", kMergeOutScreen), "sold=1");
    sold.m_nFlag = 2;
    EXPECT_EQ(Expand(box, "sold=?Sold", kMergeOutScreen), "sold=0");
    sold.m_nFlag = 0;
    EXPECT_EQ(Expand(box, "sold=?Sold", kMergeOutScreen), "sold=0");
}

TEST(MergeReferences, AnswerPassWaitsForUnresolvedFields)
{
    CFakeBox box;
    CFakeField& name = box.Add("Name");
    // The two values differ so that the result shows which path was taken: GetValueText gives
    // "Answered", GetValue gives "Computed".
    name.m_strValue = "Answered";
    name.m_strComputed = "Computed";
    bool ok = true;
    // The field starts unresolved, so both kinds of pass fail with an empty text instead of
    // falling back on a computed value.
    EXPECT_EQ(Expand(box, "?Name", kMergeOutAnswering, &ok), "");
    EXPECT_FALSE(ok);
    EXPECT_EQ(Expand(box, "?Name", kMergeOutRememberKey, &ok), "");
    EXPECT_FALSE(ok);
    name.m_bResolved = TRUE;
    EXPECT_EQ(Expand(box, "?Name", kMergeOutAnswering, &ok), "Answered");
    EXPECT_TRUE(ok);
    // Once the field is resolved its answer is read directly. A call to GetValue here would mean
    // the value was computed afresh during the answer pass.
    EXPECT_EQ(name.m_nCalls, 0);
}

TEST(MergeReferences, LongResults)
{
    CFakeBox box;
    box.Add("A").m_strComputed = CString('x', 1500);
    const std::string result = Expand(box, "?A?A?A", kMergeOutScreen);
    // Three references of 1500 characters each make 3 * 1500 = 4500, so neither a single value nor
    // the joined text may be cut short.
    EXPECT_EQ(result.size(), 4500u);
}

// --- Remembered answers

class RememberedAnswers : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so answers stored in this document's
    // registers do not carry over to the next one.
    CMergeTestDocument m_doc;
    CPlainSource m_source;
    CFakeBox m_box;

    // Replaces all the flags of m_source, and they stay set after the call, so each caller passes
    // the full combination. A null `name` leaves the kind word as "text"; "int" puts that word in
    // its place.
    std::string Key(DWORD flags, const char* name = nullptr)
    {
        m_source.m_nFlags = flags;
        CString key;
        EXPECT_TRUE(m_source.MakeRememberKey(&m_box, &m_doc.Animals(), kMergeNoRecord, 0, "Sale Form", "Price",
                                             name, key));
        return key.GetString();
    }
    // Looks in the register's map directly, not through the source, so it shows the stored form
    // itself. "(none)" keeps a missing key apart from an empty text, which is how an absent number
    // or amount is stored.
    std::string Stored(const char* key)
    {
        CString value;
        return m_doc.Animals().m_settings.Lookup(key, value) ? value.GetString() : "(none)";
    }
};

TEST_F(RememberedAnswers, Keys)
{
    EXPECT_EQ(Key(kMergeRemember | kMergeShare), "gizmo_text_shared_Price");
    // Without kMergeShare the form's name becomes part of the key, so the same question on two
    // forms has two separate answers. The blank in "Sale Form" is kept.
    EXPECT_EQ(Key(kMergeRemember), "gizmo_text_unshared_Sale Form_Price");
    EXPECT_EQ(Key(kMergeRemember | kMergeShare, "int"), "gizmo_int_shared_Price");
    m_source.m_strRememberKey = "by_?Buyer";
    m_box.Add("Buyer").m_strValue = "Quenmar";
    m_box.m_fields["Buyer"].m_bResolved = TRUE;
    // The key's own text: references, then "_" read as blanks.
    EXPECT_EQ(Key(kMergeRemember | kMergeShare | kMergeRememberBy), "gizmo_text_shared_Price_by Quenmar");
    // While Buyer is unresolved no key can be made, and the call fails instead of giving a key
    // with the buyer left out, under which answers for different buyers would mix.
    m_box.m_fields["Buyer"].m_bResolved = FALSE;
    m_source.m_nFlags = kMergeRemember | kMergeRememberBy;
    CString key;
    EXPECT_FALSE(m_source.MakeRememberKey(&m_box, &m_doc.Animals(), kMergeNoRecord, 0, "F", "Price", nullptr, key));
}

TEST_F(RememberedAnswers, TextStoredAndLoadedInTheRegistersMap)
{
    m_source.m_nFlags = kMergeRemember | kMergeShare;
    CString value = "Quenmar Ash";
    // The fourth argument gives the direction: TRUE stores `value`, FALSE loads into it.
    ASSERT_TRUE(m_source.RememberText(&m_box, &m_doc.Animals(), 0, TRUE, 0, "F", "Name", nullptr, value));
    EXPECT_EQ(Stored("gizmo_text_shared_Name"), "Quenmar Ash");
    // The answers live in a register of the document, so storing one counts as a change to the
    // document.
    EXPECT_TRUE(m_doc.IsModified());
    CString loaded;
    EXPECT_TRUE(m_source.RememberText(&m_box, &m_doc.Animals(), 0, FALSE, 0, "F", "Name", nullptr, loaded));
    EXPECT_EQ(loaded, "Quenmar Ash");
    // A key that was never stored makes the load return FALSE and leaves the caller's value alone,
    // so a default set beforehand survives.
    CString missing = "kept";
    EXPECT_FALSE(m_source.RememberText(&m_box, &m_doc.Animals(), 0, FALSE, 0, "F", "Other", nullptr, missing));
    EXPECT_EQ(missing, "kept");
}

TEST_F(RememberedAnswers, StoredFormsOfNumbersDatesAndAmounts)
{
    m_source.m_nFlags = kMergeRemember | kMergeShare;
    CRecordRegister& reg = m_doc.Animals();
    int number = 42;
    ASSERT_TRUE(m_source.RememberInt(&m_box, &reg, 0, TRUE, 0, "F", "N", nullptr, number));
    EXPECT_EQ(Stored("gizmo_int_shared_N"), "42");
    // "No number" is stored as an empty text, not as the constant's digits. Setting 7 before the
    // load proves that the load writes kMergeNoNumber back and still reports success.
    number = kMergeNoNumber;
    ASSERT_TRUE(m_source.RememberInt(&m_box, &reg, 0, TRUE, 0, "F", "N", nullptr, number));
    EXPECT_EQ(Stored("gizmo_int_shared_N"), "");
    number = 7;
    ASSERT_TRUE(m_source.RememberInt(&m_box, &reg, 0, FALSE, 0, "F", "N", nullptr, number));
    EXPECT_EQ(number, kMergeNoNumber);
    // Texts put straight into the map, as storing a number would not produce them. Letters, a
    // trailing "x" and ten-digit values of either sign all load as no number, yet the call returns
    // TRUE because the key exists.
    for (const char* bad : {"abc", "1000000000", "-1000000000", "12x"}) {
        reg.m_settings.SetAt("gizmo_int_shared_N", bad);
        number = 7;
        ASSERT_TRUE(m_source.RememberInt(&m_box, &reg, 0, FALSE, 0, "F", "N", nullptr, number));
        EXPECT_EQ(number, kMergeNoNumber) << bad;
    }

    // 9 February tells the order of the parts: day first gives "09/02/2004", month first would
    // give "02/09/2004".
    DateValue date(2004, 2, 9);
    ASSERT_TRUE(m_source.RememberDate(&m_box, &reg, 0, TRUE, 0, "F", "D", nullptr, date));
    EXPECT_EQ(Stored("gizmo_date_shared_D"), "09/02/2004");
    DateValue back;
    ASSERT_TRUE(m_source.RememberDate(&m_box, &reg, 0, FALSE, 0, "F", "D", nullptr, back));
    EXPECT_TRUE(back == DateValue(2004, 2, 9));
    // There is no 31 February. `back` still holds the good date from the load above, so the load
    // must clear it, not merely leave it unwritten.
    reg.m_settings.SetAt("gizmo_date_shared_D", "31/02/2004");
    ASSERT_TRUE(m_source.RememberDate(&m_box, &reg, 0, FALSE, 0, "F", "D", nullptr, back));
    EXPECT_FALSE(back.IsGiven());

    CurrencyValue amount;
    amount.given = 1;
    amount.FromDouble(12.5);
    ASSERT_TRUE(m_source.RememberCurrency(&m_box, &reg, 0, TRUE, 0, "F", "C", nullptr, amount));
    // Amounts are written with two decimals, so 12.5 becomes "12.50", and a negative one has its
    // sign in front.
    EXPECT_EQ(Stored("gizmo_currency_shared_C"), "12.50");
    amount.FromDouble(-3.05);
    ASSERT_TRUE(m_source.RememberCurrency(&m_box, &reg, 0, TRUE, 0, "F", "C", nullptr, amount));
    EXPECT_EQ(Stored("gizmo_currency_shared_C"), "-3.05");
    CurrencyValue loaded;
    ASSERT_TRUE(m_source.RememberCurrency(&m_box, &reg, 0, FALSE, 0, "F", "C", nullptr, loaded));
    EXPECT_TRUE(loaded.IsGiven());
    EXPECT_DOUBLE_EQ(loaded.ToDouble(), -3.05);
    CurrencyValue none;
    ASSERT_TRUE(m_source.RememberCurrency(&m_box, &reg, 0, TRUE, 0, "F", "C", nullptr, none));
    EXPECT_EQ(Stored("gizmo_currency_shared_C"), "");
    // `loaded` holds -3.05 from before; the empty text must turn it into an amount that is not
    // given.
    ASSERT_TRUE(m_source.RememberCurrency(&m_box, &reg, 0, FALSE, 0, "F", "C", nullptr, loaded));
    EXPECT_FALSE(loaded.IsGiven());
}

TEST_F(RememberedAnswers, QuestionsMarkedNeverToBeRememberedLeaveEveryStoreAlone)
{
    CRecordRegister& reg = m_doc.Animals();
    // Planted under the very key this question would use, so that either a load or a store getting
    // through would show.
    reg.m_settings.SetAt("gizmo_text_shared_Card", "1234 5678");
    m_source.m_nFlags = kMergeRemember | kMergeShare | kMergeNeverRemember;
    EXPECT_FALSE(m_source.RemembersAnswers());
    CString value = "typed";
    EXPECT_FALSE(m_source.RememberText(&m_box, &reg, 0, FALSE, 0, "F", "Card", nullptr, value));
    EXPECT_EQ(value, "typed");
    CString answer = "9999";
    // Storing reports TRUE although nothing is written, whereas loading reports FALSE. A caller
    // therefore cannot take TRUE as proof that the answer was kept.
    EXPECT_TRUE(m_source.RememberText(&m_box, &reg, 0, TRUE, 0, "F", "Card", nullptr, answer));
    EXPECT_EQ(Stored("gizmo_text_shared_Card"), "1234 5678");
    EXPECT_FALSE(m_doc.IsModified());
}

// A new source must be given kMergeRemember before it keeps answers, which is why the fixture's
// tests set the flags themselves.
TEST(MergeDataSourceDefaults, NothingIsRememberedUnlessAsked)
{
    CPlainSource source;
    EXPECT_FALSE(source.RemembersAnswers());
}

} // namespace
