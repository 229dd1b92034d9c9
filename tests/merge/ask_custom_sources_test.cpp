// The sources that ask a question when a form is output, and those that evaluate a custom
// text: the question each puts, the result each makes of the answer, remembered answers,
// the word lists of the custom flag and references to other merge fields.
#include "controls/prompts/prompt_controls.h"
#include "controls/prompts/prompt_list.h"
#include "merge/sources/ask_sources.h"
#include "merge/sources/custom_sources.h"
#include "merge/sources/field_sources.h"
#include "tests/merge/merge_test_document.h"

#include <gtest/gtest.h>

#include <string>

using namespace mergetest;

namespace {

// The two passes of a form's output: the first puts the questions into the list, the second reads
// the answers back from the same list. Both carry kMergeOutAskQuestions and differ in preparing
// against answering.
constexpr DWORD kAsking = kMergeOutAskQuestions | kMergeOutPreparing | kMergeOutScreen;
constexpr DWORD kAnswering = kMergeOutAskQuestions | kMergeOutAnswering | kMergeOutScreen;

// Drives a source through its three entry points for one animal. Ask adds the question, the test
// then fills in the returned prompt by hand as a user would, and Answer reads it back; Value gets
// the result with no prompt list. Answer needs the list that Ask filled, because the source finds
// its prompt there by index.
class AskSources : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The underscore is deliberate: the stored name keeps it, while evaluated texts below show
        // "Ash Grey".
        m_ash = m_doc.AddAnimal("Ash_Grey");
        m_n = DWORD(m_ash->m_nRecordNumber);
    }
    // Puts the source's question into the list; the prompt it added.
    template <typename T> T* Ask(CMergeDataSourceBase& source, CPromptList& prompts)
    {
        // The flag starts at 2, which is neither no (0) nor yes (1), so a source that leaves it
        // alone can be told from one that answers.
        int flag = 2;
        CString text;
        EXPECT_TRUE(source.AddPrompts(&m_box, nullptr, &m_doc.Animals(), m_n, 0, &prompts, kAsking, "Sale", "Q",
                                      flag, text));
        EXPECT_GE(source.m_nPromptIndex, 0);
        // A prompt of another class gives null here, which is how the tests check the kind of
        // question as well as its contents.
        return dynamic_cast<T*>(prompts.GetPrompt(source.m_nPromptIndex));
    }
    // Returns the flag and the text together, since a source may deliver either. A FALSE from
    // ReadAnswers is not a failure here: it is what a source returns while it waits for another
    // field, so the result is handed over through ok when the caller wants it.
    std::pair<int, std::string> Answer(CMergeDataSourceBase& source, CPromptList& prompts, BOOL* ok = nullptr)
    {
        int flag = 2;
        CString text;
        const BOOL done = source.ReadAnswers(&m_box, nullptr, &m_doc.Animals(), m_n, 0, &prompts, kAnswering, "Sale",
                                             "Q", flag, text);
        if (ok)
            *ok = done;
        return {flag, text.GetString()};
    }
    // Takes the value without asking, so it shows what a source gives from its default, its
    // remembered answer or its custom text.
    std::pair<int, std::string> Value(CMergeDataSourceBase& source)
    {
        int flag = 2;
        CString text;
        EXPECT_TRUE(source.GetValue(&m_box, &m_doc.Animals(), m_n, 0, kMergeOutScreen, "Sale", "Q", flag, text));
        return {flag, text.GetString()};
    }

    CMergeTestDocument m_doc;
    CFakeBox m_box;
    CRecord* m_ash = nullptr;
    DWORD m_n = 0;
};

TEST_F(AskSources, YesNoQuestion)
{
    CBoolFromAskSource source;
    source.m_strPrompt = "Sold_yet?";
    CPromptList prompts;
    auto* prompt = Ask<CYesNoPrompt>(source, prompts);
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->m_strLabel, "Sold yet?");
    EXPECT_FALSE(prompt->IsOptional());
    // Comparing under a mask of all three style flags also proves that the two radio flags are off
    // by default.
    EXPECT_EQ(prompt->m_nFlags & (PROMPT_LEFT_TEXT | PROMPT_YESNO_RADIO | PROMPT_RADIO_ROW), DWORD(PROMPT_LEFT_TEXT));
    EXPECT_EQ(prompt->m_strTexts[0], "No");
    EXPECT_EQ(prompt->m_strTexts[1], "Yes");
    // Answers are numbered like the texts: 0 is "No", 1 is "Yes", and 2 is the "Don't Know" seen
    // below on the optional question.
    prompts.SetYesNo(source.m_nPromptIndex, 1);
    EXPECT_EQ(Answer(source, prompts).first, 1);

    // This assignment replaces the default options instead of adding to them, which is why the
    // left-text flag is gone from the second prompt.
    source.m_nOptions = CBoolFromAskSource::kRadioButtons | CBoolFromAskSource::kRadioRow;
    source.m_nFlags |= kMergeOptional;
    source.m_nDefaultAnswer = 2;
    CPromptList more;
    prompt = Ask<CYesNoPrompt>(source, more);
    EXPECT_TRUE(prompt->IsOptional());
    EXPECT_EQ(prompt->m_nFlags & (PROMPT_LEFT_TEXT | PROMPT_YESNO_RADIO | PROMPT_RADIO_ROW),
              DWORD(PROMPT_YESNO_RADIO | PROMPT_RADIO_ROW));
    EXPECT_EQ(prompt->m_strTexts[2], "Don't Know");
    EXPECT_EQ(Value(source).first, 2);
}

TEST_F(AskSources, CountsWithMinimumDigits)
{
    CTextFromAskIntSource source;
    // The minimum pads with zeros on the left: 7 with three digits gives "007". With no number at
    // all the padding still applies and gives "000"; only a minimum of 0 leaves the text empty.
    source.m_nMinDigits = 3;
    source.m_nDefaultNumber = 7;
    EXPECT_EQ(Value(source).second, "007");
    source.m_nDefaultNumber = kMergeNoNumber;
    EXPECT_EQ(Value(source).second, "000");
    source.m_nMinDigits = 0;
    EXPECT_EQ(Value(source).second, "");

    source.m_nMinimum = 1;
    source.m_nMaximum = 12;
    CPromptList prompts;
    auto* prompt = Ask<CNumberPrompt>(source, prompts);
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->m_nMinimum, 1);
    EXPECT_EQ(prompt->m_nMaximum, 12);
    // The limits are handed to the prompt and not applied again when the answer is read: 42 comes
    // back as it is, although the maximum is 12.
    prompt->m_nValue = 42;
    EXPECT_EQ(Answer(source, prompts).second, "42");
    prompt->m_nValue = kMergeNoNumber;
    EXPECT_EQ(Answer(source, prompts).second, "");
}

TEST_F(AskSources, AmountsByTheirPatterns)
{
    CTextFromAskCurrencySource source;
    source.m_strPositiveFormat = "X.Y";
    // The pattern supplies the sign: -4.2 is written as "(4.20)", with two decimals in place of Y
    // and no minus.
    source.m_strNegativeFormat = "(X.Y)";
    CPromptList prompts;
    auto* prompt = Ask<CCurrencyPrompt>(source, prompts);
    ASSERT_TRUE(prompt);
    // Zero or more allowed by default, negative amounts not.
    EXPECT_EQ(prompt->m_nFlags & (PROMPT_ALLOW_POSITIVE | PROMPT_ALLOW_NEGATIVE), DWORD(PROMPT_ALLOW_POSITIVE));
    // A zero that was entered differs from an amount that was never given, which is the
    // default-constructed value used at the end. The entered zero prints as "0.00" only while
    // kShowIfZero is set, as it is by default.
    prompt->m_amount = CurrencyValue::GivenZero();
    EXPECT_EQ(Answer(source, prompts).second, "0.00");
    source.m_nOptions &= ~CTextFromAskCurrencySource::kShowIfZero;
    EXPECT_EQ(Answer(source, prompts).second, "");
    prompt->m_amount.FromDouble(-4.2);
    EXPECT_EQ(Answer(source, prompts).second, "(4.20)");
    prompt->m_amount = CurrencyValue();
    EXPECT_EQ(Answer(source, prompts).second, "");
}

TEST_F(AskSources, DatesByTheirFormat)
{
    CTextFromAskDateSource source;
    source.m_strDateFormat = "d mmmm yyyy";
    // The default date serves twice: Value formats it directly, and Ask offers it as the date
    // first shown in the prompt.
    source.m_DefaultDate = DateValue(2004, 2, 9);
    EXPECT_EQ(Value(source).second, "9 February 2004");
    CPromptList prompts;
    auto* prompt = Ask<CDatePrompt>(source, prompts);
    ASSERT_TRUE(prompt);
    EXPECT_TRUE(prompt->m_date == DateValue(2004, 2, 9));
    prompt->m_date = DateValue(2010, 12, 25);
    EXPECT_EQ(Answer(source, prompts).second, "25 December 2010");
}

TEST_F(AskSources, TextDefaultNamesFieldsOfTheRecord)
{
    CTextFromAskTextSource source;
    // Fields are expanded and underscores become spaces, both in the prompt's first text and in
    // the value taken without asking.
    source.m_strDefaultText = "<Name>_of_Leeds";
    source.m_nMinChars = 2;
    source.m_nMaxChars = 40;
    source.m_nOptions = CTextFromAskTextSource::kNumeric;
    CPromptList prompts;
    auto* prompt = Ask<CTextPrompt>(source, prompts);
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->m_strText, "Ash Grey of Leeds");
    EXPECT_EQ(prompt->m_nMinLength, 2);
    EXPECT_EQ(prompt->m_nMaxLength, 40);
    EXPECT_TRUE(prompt->m_nFlags & PROMPT_DIGITS_ONLY);
    EXPECT_EQ(Value(source).second, "Ash Grey of Leeds");
    // The question of several lines offers it expanded, but a reference takes it as stored.
    CTextMultiFromAskSource multi;
    multi.m_strDefaultText = "<Name>";
    CPromptList more;
    auto* lines = Ask<CMultiLineTextPrompt>(multi, more);
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->m_strText, "Ash Grey");
    EXPECT_EQ(Value(multi).second, "<Name>");
}

TEST_F(AskSources, SelectorListEntries)
{
    CTextFromAskTextSource source;
    // An entry is "shown;stored", split at the semicolon with blanks trimmed from both halves: "
    // Male ; M " gives "Male" and "M". Without a semicolon the one word serves as both, as
    // "Unknown" does.
    source.m_Entries.Add(" Male ; M ");
    source.m_Entries.Add("Female;F");
    source.m_Entries.Add("Unknown");
    CStringArray items, values;
    source.GetSelectorItems(items, values);
    ASSERT_EQ(items.GetSize(), 3);
    EXPECT_EQ(items[0], "Male");
    EXPECT_EQ(values[0], "M");
    EXPECT_EQ(items[1], "Female");
    EXPECT_EQ(values[1], "F");
    EXPECT_EQ(items[2], "Unknown");
    EXPECT_EQ(values[2], "Unknown");
    // With kSelectorList the same source puts a CChoicePrompt in place of the CTextPrompt it used
    // above.
    source.m_nOptions = CTextFromAskTextSource::kSelectorList | CTextFromAskTextSource::kForceSelection |
                        CTextFromAskTextSource::kSortList;
    CPromptList prompts;
    auto* prompt = Ask<CChoicePrompt>(source, prompts);
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->m_nFlags & (PROMPT_CHOICE_LIST | PROMPT_CHOICE_SORTED | PROMPT_CHOICE_RADIO),
              DWORD(PROMPT_CHOICE_LIST | PROMPT_CHOICE_SORTED));
    EXPECT_EQ(prompt->m_items.GetSize(), 3);
    // Sorting is only a flag on the prompt; the arrays keep the order of the entries. Sorted,
    // index 1 would be "Male" with "M", but it is still "F".
    EXPECT_EQ(prompt->m_values[1], "F");
}

TEST_F(AskSources, RememberedAnswerBecomesTheNextDefault)
{
    CTextFromAskIntSource source;
    source.m_nFlags |= kMergeRemember;
    CPromptList prompts;
    auto* prompt = Ask<CNumberPrompt>(source, prompts);
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->m_nValue, kMergeNoNumber);
    prompt->m_nValue = 9;
    EXPECT_EQ(Answer(source, prompts).second, "9");
    CString stored;
    // An unshared key holds both the form name "Sale" and the field name "Q", so the same question
    // on another form keeps its own answer.
    EXPECT_TRUE(m_doc.Animals().m_settings.Lookup("gizmo_int_unshared_Sale_Q", stored));
    EXPECT_EQ(stored, "9");
    CPromptList next;
    // A new list has to show the 9 as its starting value, and Value must return it too, since both
    // prefer the remembered answer to the empty default.
    EXPECT_EQ(Ask<CNumberPrompt>(source, next)->m_nValue, 9);
    EXPECT_EQ(Value(source).second, "9");
}

TEST_F(AskSources, RememberedAnswerWaitsForTheFieldItsKeyNames)
{
    CTextFromAskTextSource source;
    source.m_nFlags |= kMergeRemember | kMergeRememberBy;
    // The question mark makes the key a reference to the field "Buyer", whose value becomes the
    // last part of the setting's name.
    source.m_strRememberKey = "?Buyer";
    CFakeField& buyer = m_box.Add("Buyer");
    CPromptList prompts;
    ASSERT_TRUE(Ask<CTextPrompt>(source, prompts));
    BOOL ok = TRUE;
    // Buyer is not resolved yet, so the key can't be completed and ReadAnswers returns FALSE. The
    // same list is read again once the field has its value; the question isn't put twice.
    Answer(source, prompts, &ok);
    EXPECT_FALSE(ok);
    buyer.m_bResolved = TRUE;
    buyer.m_strValue = "Quenmar";
    Answer(source, prompts, &ok);
    EXPECT_TRUE(ok);
    CString stored;
    EXPECT_TRUE(m_doc.Animals().m_settings.Lookup("gizmo_text_unshared_Sale_Q_Quenmar", stored));
}

TEST_F(AskSources, QuestionMarkedNeverToBeRememberedIsNotKept)
{
    CTextFromAskTextSource source;
    source.m_nFlags |= kMergeRemember | kMergeShare | kMergeNeverRemember;
    // Seeds the very key that a shared text question named "Q" would use, so both directions are
    // tested: the old value must not be offered, and the new answer must not replace it.
    m_doc.Animals().m_settings.SetAt("gizmo_text_shared_Q", "old card number");
    CPromptList prompts;
    auto* prompt = Ask<CTextPrompt>(source, prompts);
    EXPECT_EQ(prompt->m_strText, "");
    prompt->m_strText = "1234 5678";
    EXPECT_EQ(Answer(source, prompts).second, "1234 5678");
    CString stored;
    ASSERT_TRUE(m_doc.Animals().m_settings.Lookup("gizmo_text_shared_Q", stored));
    EXPECT_EQ(stored, "old card number");
}

TEST_F(AskSources, NoQuestionWithoutAListOrTheAskingFlag)
{
    CTextFromAskTextSource source;
    int flag = 2;
    CString text;
    // A null list is allowed even in the asking pass: the call succeeds and asks nothing. The
    // second call has a list but lacks kMergeOutAskQuestions, with the same outcome.
    EXPECT_TRUE(source.AddPrompts(&m_box, nullptr, &m_doc.Animals(), m_n, 0, nullptr, kAsking, "F", "Q", flag, text));
    CPromptList prompts;
    EXPECT_TRUE(source.AddPrompts(&m_box, nullptr, &m_doc.Animals(), m_n, 0, &prompts, kMergeOutScreen, "F", "Q",
                                  flag, text));
    EXPECT_EQ(prompts.GetCount(), 0);
}

// --- Custom texts

TEST(CustomFlagWords, Lists)
{
    // Words match without regard to case or surrounding blanks, and the false list is tried first,
    // so "same" in both gives 0. A text in neither list gives -1, unless one list is empty: then
    // it takes the flag of the empty list, so "Maybe" against only "Y" is 0 and against only "N"
    // is 1. Commas inside brackets don't separate: "(a,b),c" holds two words, and "a" is not one
    // of them.
    struct Case {
        const char* text;
        const char* falseWords;
        const char* trueWords;
        int flag;
    } cases[] = {
        {"Yes", "N,No,False,F", "Y,Yes,True,T", 1},
        {"yes", "N,No,False,F", "Y,Yes,True,T", 1},
        {"T", "N,No,False,F", "Y,Yes,True,T", 1},
        {"No", "N,No,False,F", "Y,Yes,True,T", 0},
        {"f", "N,No,False,F", "Y,Yes,True,T", 0},
        {"Maybe", "N,No,False,F", "Y,Yes,True,T", -1},
        {"Maybe", "", "Y", 0},
        {"y", "", "Y", 1},
        {"Maybe", "N", "", 1},
        {"n", "N", "", 0},
        {"same", "same", "same", 0},
        {"(a,b)", "(a,b),c", "x", 0},
        {"c", "(a,b),c", "x", 0},
        {"a", "(a,b),c", "x", -1},
        {"Yes", " N , No ", " Yes ", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadCustomFlag(c.text, c.falseWords, c.trueWords), c.flag)
            << c.text << " | " << c.falseWords << " | " << c.trueWords;
}

// Reuses the animal, the box and the helpers under a test name of its own.
class CustomSources : public AskSources {};

TEST_F(CustomSources, TextWithFieldsAndReferences)
{
    CTextFromCustomSource source;
    source.m_strCustomText = " <Name> of ?Town, print=?$print";
    // The computed value answers a reference when the value is taken directly; the answer pass
    // below uses m_strValue instead, and only once m_bResolved is set. Leeds and York show which
    // of the two was read.
    m_box.Add("Town").m_strComputed = "Leeds";
    EXPECT_EQ(Value(source).second, " Ash Grey of Leeds, print=0");
    // In the answer pass a reference waits for its field.
    CFakeField& town = m_box.m_fields["Town"];
    town.m_strValue = "York";
    CPromptList prompts;
    BOOL ok = TRUE;
    EXPECT_EQ(Answer(source, prompts, &ok).second, "");
    EXPECT_FALSE(ok);
    town.m_bResolved = TRUE;
    EXPECT_EQ(Answer(source, prompts, &ok).second, " Ash Grey of York, print=0");
    EXPECT_TRUE(ok);
    // An empty evaluation empties the text.
    source.m_strCustomText = "";
    EXPECT_EQ(Value(source).second, "");
}

TEST_F(CustomSources, FlagFromTheEvaluatedText)
{
    CBoolFromCustomSource source;
    // A colour of "Yes" must make no difference: the flag comes from the custom text, which names
    // only the name field.
    m_ash->SetTextField(kColour, "Yes");
    source.m_strCustomText = "<Name>";
    EXPECT_EQ(Value(source).first, 2); // "Ash Grey" is in neither list
    m_ash->SetTextField(kName, "yes");
    EXPECT_EQ(Value(source).first, 1);
    // An empty text also leaves the flag at the 2 it started with; it does not count as no.
    m_ash->SetTextField(kName, "");
    EXPECT_EQ(Value(source).first, 2);
}

TEST_F(CustomSources, AlternateRecordNotChosenWritesNothing)
{
    CTextFromCustomSource source;
    source.m_nFlags |= kMergeAlternateRecord;
    EXPECT_TRUE(source.UsesAlternateRecord());
    EXPECT_FALSE(source.AsksQuestion());
    CPromptList prompts;
    int flag = 2;
    // A text set beforehand shows that the source leaves it as it was, rather than emptying it,
    // while no record is chosen.
    CString text = "untouched";
    EXPECT_TRUE(source.ReadAnswers(&m_box, nullptr, &m_doc.Animals(), m_n, 0, &prompts, kAnswering, "F", "Q", flag,
                                   text));
    EXPECT_EQ(text, "untouched");
    // Chosen: the text is evaluated for that record.
    CRecord* birch = m_doc.AddAnimal("Birch");
    source.m_strCustomText = "<Name>";
    // Setting the number directly stands in for the record question, so the call below works with
    // a null prompt list.
    source.m_nAlternateRecordNo = DWORD(birch->m_nRecordNumber);
    EXPECT_TRUE(source.ReadAnswers(&m_box, nullptr, &m_doc.Animals(), m_n, 0, nullptr, kAnswering, "F", "Q", flag,
                                   text));
    EXPECT_EQ(text, "Birch");
}

TEST_F(CustomSources, AReferenceBackToItselfDoesNothing)
{
    CTextFromCustomSource source;
    source.m_strCustomText = "loop";
    // Marks the source as already being evaluated until the test ends, as it would be when its
    // text leads back to itself. GetValue then succeeds with an empty text instead of "loop",
    // which is what stops an endless recursion.
    CMergeBusyGuard busy(source);
    EXPECT_EQ(Value(source).second, "");
}

} // namespace
