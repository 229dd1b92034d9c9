// The form lists a register keeps among its item lists, made through the factory that
// start-up installs: of the forms engine's own classes, linked per kind, and saved and
// reloaded with the register.
#include "database/document/register_parts.h"
#include "forms/model/document_form.h"
#include "forms/types/form_lists.h"
#include "forms/types/html/html_form.h"
#include "forms/types/text/text_form.h"
#include "platform/files/archive.h"
#include "platform/files/file.h"
#include "tests/forms/forms_fixture.h"

namespace {

// The factory behind the form lists is set through a free function, so it outlasts any one test.
// The fixture therefore swaps it in before a test body touches a register and puts the earlier one
// back afterwards.
class RegisterFormListsTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        // The setter hands back the factory it replaces. That value is what TearDown reinstalls,
        // before the base class undoes its own set-up.
        m_previousFactory = SetFormListFactory(MakeRegisterFormList);
    }
    void TearDown() override
    {
        SetFormListFactory(m_previousFactory);
        FormsTest::TearDown();
    }
    // Saves the register's item lists and reads them into the other register's.
    static void Reload(CRecordRegister& from, CRecordRegister& to)
    {
        CDatabaseRegisterParts parts;
        CMemFile file;
        {
            // The storing archive lives in its own block and is closed there, because a CArchive
            // buffers what it writes. Without that, the tail of the lists might not be in the file
            // when it is read.
            CArchive out(&file, CArchive::store);
            parts.SerializeItemLists(out, from, 1);
            out.Close();
        }
        // Writing leaves the position at the end of the file, where the loading archive would find
        // nothing.
        file.SeekToBegin();
        CArchive in(&file, CArchive::load);
        parts.SerializeItemLists(in, to, 1);
    }
    FormListFactory m_previousFactory = nullptr;
};

TEST_F(RegisterFormListsTest, EachRegisterHasItsFormListsByKind)
{
    CRecordRegister reg;
    struct Case {
        int kind;
        BOOL formsList;
        const char* noun;
        const char* plural;
    };
    // Three kinds with two lists each. The flag selects the forms list (TRUE) or the templates
    // list (FALSE), and the nouns depend on the flag alone, not on the kind.
    const Case cases[] = {
        {0, TRUE, "Form", "Forms"},
        {0, FALSE, "Template", "Templates"},
        {1, TRUE, "Form", "Forms"},
        {1, FALSE, "Template", "Templates"},
        {2, TRUE, "Form", "Forms"},
        {2, FALSE, "Template", "Templates"},
    };
    for (const Case& c : cases) {
        CFormList* list = GetRegisterFormList(reg, c.kind, c.formsList);
        ASSERT_NE(list, nullptr) << c.kind << c.formsList;
        EXPECT_EQ(list->GetFormKind(), c.kind);
        EXPECT_EQ(list->m_nListFlag, c.formsList ? 1 : 0);
        EXPECT_EQ(list->m_pOwner, &reg);
        EXPECT_EQ(list->m_strKindName, c.noun);
        EXPECT_EQ(list->m_strPluralName, c.plural);
        // A forms list points at the templates list of its own kind, so (1, TRUE) must point at
        // (1, FALSE). A templates list points at none.
        EXPECT_EQ(list->m_pTemplates, c.formsList ? GetRegisterFormList(reg, c.kind, FALSE) : nullptr);
        // CreateForm hands over a new form that the caller must delete, hence the unique_ptr.
        std::unique_ptr<CFormBase> form(list->CreateForm());
        EXPECT_EQ(form->GetFormKind(), c.kind);
    }
    EXPECT_NE(dynamic_cast<CDocumentFormList*>(GetRegisterFormList(reg, 0, TRUE)), nullptr);
    EXPECT_NE(dynamic_cast<CTextFormList*>(GetRegisterFormList(reg, 1, FALSE)), nullptr);
    EXPECT_NE(dynamic_cast<CHtmlFormList*>(GetRegisterFormList(reg, 2, TRUE)), nullptr);
    EXPECT_NE(GetRegisterFormList(reg, 2, TRUE)->m_strListDescription.Find("world wide web"), -1);
    // Kinds run from 0 to 2. The first number past them gives null instead of a list.
    EXPECT_EQ(GetRegisterFormList(reg, 3, TRUE), nullptr);
}

TEST_F(RegisterFormListsTest, SavedWithTheRegisterWithoutThePlaceholders)
{
    CDocumentForm form;
    // A recognisable setting, so that the last check can tell a form rebuilt from its saved text
    // from a newly made one.
    form.m_pageSettings.m_strPrinterConfig = "Office Laser";
    const CString mine = form.GetSettingsString();
    CRecordRegister reg;
    CFormList* templates = GetRegisterFormList(reg, 0, FALSE);
    CFormList* forms = GetRegisterFormList(reg, 0, TRUE);
    // An entry with an empty text is a placeholder. Both entries here have picture 41, so it is
    // the text and not the picture that decides which one is saved.
    templates->SetAt("Pedigree", "", 41);
    templates->SetAt("My Pedigree", mine, 41);
    forms->SetAt("Pedigree", "", 41);
    forms->SetAt("My Letter", mine, 38);
    CFormList* textTemplates = GetRegisterFormList(reg, 1, FALSE);
    textTemplates->SetAt("Custom Form", "", 103);

    CRecordRegister reloaded;
    Reload(reg, reloaded);
    CString text;
    CFormList* templatesBack = GetRegisterFormList(reloaded, 0, FALSE);
    // The templates list drops "Pedigree", whose text is empty, and keeps "My Pedigree" with its
    // text and picture.
    EXPECT_FALSE(templatesBack->Lookup("Pedigree", text));
    ASSERT_TRUE(templatesBack->Lookup("My Pedigree", text));
    EXPECT_EQ(text, mine);
    EXPECT_EQ(templatesBack->GetPicture("My Pedigree"), 41);
    EXPECT_FALSE(GetRegisterFormList(reloaded, 1, FALSE)->Lookup("Custom Form", text));
    // The forms list keeps what it holds, placeholders included; saving changed nothing in
    // memory.
    CFormList* formsBack = GetRegisterFormList(reloaded, 0, TRUE);
    EXPECT_TRUE(formsBack->Lookup("Pedigree", text));
    ASSERT_TRUE(formsBack->Lookup("My Letter", text));
    EXPECT_EQ(formsBack->GetPicture("My Letter"), 38);
    EXPECT_TRUE(templates->Lookup("Pedigree", text));
    EXPECT_TRUE(textTemplates->Lookup("Custom Form", text));
    // A form read from the list is a document form.
    std::unique_ptr<CFormBase> loaded(formsBack->LoadForm("My Letter"));
    auto* document = dynamic_cast<CDocumentForm*>(loaded.get());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->m_pageSettings.m_strPrinterConfig, "Office Laser");
}

TEST_F(RegisterFormListsTest, HtmlFormsAreSavedAndReadBackAsHtmlForms)
{
    CHtmlForm form;
    // Backslashes and angle brackets must pass through the settings string, the register's file
    // and LoadForm unchanged.
    form.m_strText = "\\<b><Name>\\</b>";
    CRecordRegister reg;
    GetRegisterFormList(reg, 2, TRUE)->SetAt("Web Pedigree", form.GetSettingsString(), 12);
    CRecordRegister reloaded;
    Reload(reg, reloaded);
    std::unique_ptr<CFormBase> loaded(GetRegisterFormList(reloaded, 2, TRUE)->LoadForm("Web Pedigree"));
    auto* html = dynamic_cast<CHtmlForm*>(loaded.get());
    ASSERT_NE(html, nullptr);
    EXPECT_EQ(html->m_strText, "\\<b><Name>\\</b>");
    // The picture number given to SetAt, 12, comes back as the category of the loaded form.
    EXPECT_EQ(html->GetCategory(), 12);
}

TEST_F(RegisterFormListsTest, WithoutTheFactoryTheListsArePlain)
{
    // The factory is removed before the register exists. The return value is ignored on purpose:
    // m_previousFactory still holds the factory from before SetUp, and TearDown restores that one.
    SetFormListFactory(nullptr);
    CRecordRegister reg;
    for (int kind = 0; kind < 3; ++kind) {
        EXPECT_EQ(GetRegisterFormList(reg, kind, TRUE), nullptr);
        EXPECT_EQ(GetRegisterFormList(reg, kind, FALSE), nullptr);
    }
    // A plain list keeps every text it is given, as the file has it.
    auto& templates = CRegisterItemLists::Of(reg).GetList(CRegisterItemLists::SecondDocuments);
    // With no form lists to ask for, the list is reached through its slot among the item lists.
    // The same empty "Pedigree" that a templates list leaves out when saving survives here.
    templates.SetAt("Pedigree", "", 41);
    CRecordRegister reloaded;
    Reload(reg, reloaded);
    CString text;
    EXPECT_TRUE(CRegisterItemLists::Of(reloaded).GetList(CRegisterItemLists::SecondDocuments).Lookup("Pedigree", text));
}

} // namespace
