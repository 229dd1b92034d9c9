// The two Record Details form types: their one built-in form "Fixed", the text each puts
// into a loaded form (asked of the record type every time), and the animal's form sets.
#include "animals/animal_record.h"
#include "animals/animal_record_details.h"
#include "forms/boxes/text_box.h"
#include "forms/model/document_form.h"
#include "forms/types/animal_form_types.h"
#include "forms/types/record_details_form_types.h"
#include "store/fields/record_type_forms.h"
#include "store/registers/record_register.h"
#include "tests/forms/forms_fixture.h"
#include "values/terms_service.h"

#include <string>
#include <vector>

namespace {

// A record type whose details name the kind and the form set asked for.
class DetailsRecord : public CRecord {
public:
    // The text echoes its arguments, so a test can read from the loaded form which kind and set
    // the form type passed on. Set 99 stands for a record type that has no text to give, and the
    // term between the tildes shows whether terms get expanded.
    CString GetDetailsFormText(int kind, int formSet, int) const override
    {
        if (formSet == 99)
            return CString();
        CString text;
        text.Format("~Animal~ kind %d set %d", kind, formSet);
        return text;
    }
};

class RecordDetailsFormTypesTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        // Loading a document form has to create a real CTextBox, since LoadDocument casts the box
        // it finds to that class.
        RegisterTextBoxKind();
        RegisterTerm("Animal", "Vivezud");
        m_reg.m_pPrototype = &m_record;
    }
    void TearDown() override
    {
        // The register borrows its prototype. A test may have pointed it at a local record that is
        // gone by now, so the pointer is cleared before the rest of the teardown runs.
        m_reg.m_pPrototype = nullptr;
        ClearTerms();
        RegisterTestBoxKinds();
        FormsTest::TearDown();
    }
    // Loads the built-in form for the given set into a fresh document form and returns its box's
    // text. A missing box fails the test and gives "(no box)", which can't be mistaken for a box
    // that was rightly left empty; tidy is written only when a box was found.
    CString LoadDocument(CRecordDetailsDocumentFormType& type, int formSet, const char* data, int* tidy = nullptr)
    {
        CDocumentForm form;
        type.LoadBuiltInForm(0, &m_reg, &form, CFormChoice("Fixed", formSet), data);
        auto* box = dynamic_cast<CTextBox*>(form.FindTextBox());
        EXPECT_NE(box, nullptr);
        if (tidy && box)
            *tidy = box->m_text.m_nTidyBlankLines;
        return box ? box->m_text.m_strText : CString("(no box)");
    }
    CString LoadText(CRecordDetailsTextFormType& type, int formSet, const char* data)
    {
        CTextForm form;
        // The form starts with text in it, so an empty result for set 99 proves that loading
        // replaced the old text and did not merely skip an empty one.
        form.m_strText = "left over";
        type.LoadBuiltInForm(0, &m_reg, &form, CFormChoice("Fixed", formSet), data);
        return form.m_strText;
    }

    // Declared before the register that points at it, so it is destroyed after it.
    DetailsRecord m_record;
    CRecordRegister m_reg;
};

TEST_F(RecordDetailsFormTypesTest, TheDocumentTypeAndItsFixedForm)
{
    CRecordDetailsDocumentFormType type;
    EXPECT_STREQ(type.GetFormTypeName(), "Record Details");
    EXPECT_STREQ(type.m_strMenuCaption, "Record Details");
    EXPECT_EQ(type.m_nCategory, 43);
    EXPECT_EQ(type.m_nConfigureDialogId, 464u);
    EXPECT_STREQ(type.m_strWizardTitle, "Record Details %sWizard");
    EXPECT_STREQ(type.GetDefaultFormName(), "Fixed");
    CString text;
    ASSERT_TRUE(type.GetBuiltInText("Fixed", text));
    CDocumentForm form;
    // The built-in text must read back as form settings. Its box is empty because the details text
    // comes with LoadBuiltInForm, not with the stored form.
    ASSERT_TRUE(form.SetFromSettingsString(text));
    EXPECT_STREQ(form.m_pageSettings.m_strPrinterConfig, "Default-Portrait");
    auto* box = dynamic_cast<CTextBox*>(form.FindTextBox());
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->m_text.m_strText, "");
    EXPECT_STREQ(box->m_text.m_strStyleName, "Default");
}

TEST_F(RecordDetailsFormTypesTest, EveryLoadAsksTheRecordTypeForTheChosenSet)
{
    CRecordDetailsDocumentFormType type;
    int tidy = 0;
    // The 6 travels in the CFormChoice to GetDetailsFormText, which answers "~Animal~ kind 0 set
    // 6"; the registered term then turns the first word into "Vivezud".
    EXPECT_STREQ(LoadDocument(type, 6, "x", &tidy), "Vivezud kind 0 set 6");
    EXPECT_EQ(tidy, 1) << "the blank lines of empty sections are tidied";
    EXPECT_STREQ(LoadDocument(type, 2, nullptr), "Vivezud kind 0 set 2");
    EXPECT_STREQ(LoadDocument(type, 99, nullptr), "") << "an empty text empties the box";
    // Without a record type there is nothing to ask: the box stays empty.
    m_reg.m_pPrototype = nullptr;
    EXPECT_STREQ(LoadDocument(type, 6, nullptr), "");
}

TEST_F(RecordDetailsFormTypesTest, TheTextTypeTakesTheTextWithItsTermsExpanded)
{
    CRecordDetailsTextFormType type("<FullTitledName>");
    EXPECT_STREQ(type.GetFormTypeName(), "Record Details");
    EXPECT_STREQ(type.m_strMenuCaption, "Record Details - Text Forms");
    EXPECT_STREQ(type.m_strWizardTitle, "Record Details %sWizard");
    EXPECT_EQ(type.GetFormKind(), 1);
    // The text type asks with kind 1 where the document type asked with 0, matching its
    // GetFormKind.
    EXPECT_STREQ(LoadText(type, 5, "y"), "Vivezud kind 1 set 5");
    EXPECT_STREQ(LoadText(type, 99, nullptr), "");
}

TEST_F(RecordDetailsFormTypesTest, TheAnimalsFormSetsAndStandardForms)
{
    CRecordTypeForms forms;
    RegisterAnimalRecordDetailsForms(forms);
    RegisterAnimalRecordDetailsTextForms(forms);
    // Registering again adds nothing.
    RegisterAnimalRecordDetailsForms(forms);
    RegisterAnimalRecordDetailsTextForms(forms);
    auto* document = forms.FindFormType(0, "Record Details");
    auto* text = forms.FindFormType(1, "Record Details");
    ASSERT_NE(document, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(forms.GetFormTypeCount(0), 1);

    CDWordArray numbers;
    CStringArray names;
    forms.GetFormSetsOfType(document, numbers, names);
    // The order matters: a name's position is its set number, so "All Details" is 6, "Notes" 7 and
    // "User Defined Fields" 8. Inserting a name in the middle would renumber the sets after it.
    const std::vector<std::string> documentSets = {
        "General",     "~Breed~",    "Genetics",   "Health",     "Transfer",   "Admin",      "All Details",
        "Notes",       "User Defined Fields",       "Picture #1", "Picture #2", "Picture #3", "Picture #4",
        "All Pictures"};
    ASSERT_EQ(names.GetSize(), 14);
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(numbers[i], DWORD(i));
        EXPECT_EQ(std::string(names[i]), std::string(ExpandedTerms(documentSets[std::size_t(i)].c_str())));
    }
    forms.GetFormSetsOfType(text, numbers, names);
    // 14 sets less the four single pictures and "All Pictures" leaves 9, and the sets before them
    // keep their numbers.
    EXPECT_EQ(names.GetSize(), 9) << "the text forms have no pictures";

    // The forms lists offer "Record Details - All Details", which loads "Fixed" for set 6.
    CString formType, formName;
    int formSet = -1;
    // The listed name joins the form type and the set; the lookup gives back the built-in form's
    // name and the set number. Results that are not wanted are passed as null.
    ASSERT_TRUE(forms.FindStandardForm(0, "Record Details - All Details", &formType, &formName, &formSet, nullptr,
                                       nullptr, nullptr, nullptr));
    EXPECT_STREQ(formName, "Fixed");
    EXPECT_EQ(formSet, 6);
    EXPECT_TRUE(forms.FindStandardForm(1, "Record Details - User Defined Fields", nullptr, nullptr, &formSet, nullptr,
                                       nullptr, nullptr, nullptr));
    EXPECT_EQ(formSet, 8);
    EXPECT_FALSE(forms.FindStandardForm(1, "Record Details - All Pictures", nullptr, nullptr, nullptr, nullptr,
                                        nullptr, nullptr, nullptr));
}

TEST_F(RecordDetailsFormTypesTest, TheAnimalsRowsAreTheForms)
{
    EXPECT_EQ(GetAnimalFormTypeRegistration(kAnimalRecordDetailsRow), &RegisterAnimalRecordDetailsForms);
    EXPECT_EQ(GetAnimalFormTypeRegistration(kAnimalRecordDetailsTextRow), &RegisterAnimalRecordDetailsTextForms);
}

TEST_F(RecordDetailsFormTypesTest, AnAnimalsAllDetailsForm)
{
    CAnimalRecord animal;
    m_reg.m_pPrototype = &animal;
    CRecordDetailsDocumentFormType type;
    const CString loaded = LoadDocument(type, 6, nullptr);
    EXPECT_STREQ(loaded, ExpandedTerms(GetAnimalPictureTexts(0, 6)));
    // Comparing with GetAnimalPictureTexts alone would also pass if both sides were empty, so a
    // piece of the real text is looked for as well.
    EXPECT_NE(std::string(loaded).find("[m<FatherTitleHighlightStyle><FatherShortTitledName>]"), std::string::npos);
    CRecordDetailsTextFormType textType("<FullTitledName>");
    EXPECT_STREQ(LoadText(textType, 7, nullptr), ExpandedTerms(GetAnimalPictureTexts(1, 7)));
}

} // namespace
