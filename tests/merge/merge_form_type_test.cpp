// The "Merge" form type: its built-in form "Fixed" of nine page boxes, the page-count
// entries a record type registers, the trim that keeps the pages 1 to n for the entry
// "n pages", and its place among the form types of every record type that offers it.
#include "animals/animal_record.h"
#include "breeding/mating_kind.h"
#include "breeding/mating_record.h"
#include "breeding/trial_matings/trial_mating_forms.h"
#include "breeding/trial_matings/trial_mating_record.h"
#include "contacts/accounts/accounting_record.h"
#include "contacts/appointments/appointment_record.h"
#include "contacts/contact_kind.h"
#include "contacts/contact_record.h"
#include "controls/item_boxes.h"
#include "database/document/database_doc.h"
#include "forms/model/document_form.h"
#include "forms/types/animal_form_types.h"
#include "forms/types/merge_form_registration.h"
#include "merge/merge_form_type.h"
#include "merge/merge_page_box.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "store/fields/field_table.h"
#include "store/registers/record_register.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// As the program's start-up does, before any record type registers its form types.
const bool g_installed = [] {
    // Runs during static initialisation, ahead of the test bodies. The tests below build merge
    // forms and look up the "Merge" type without installing anything themselves.
    RegisterMergePageBoxKind();
    InstallMergeFormType();
    return true;
}();

// Counts from 1, while box indexes count from 0: the box at index 0 is "Page 1".
std::string PageName(int n)
{
    return "Page " + std::to_string(n);
}

// The boxes' names of a form, in order.
std::string BoxNames(const CDocumentForm& form)
{
    // An empty form gives an empty string, the same as FirstPages(0), so the two can be compared
    // without a special case.
    std::string names;
    for (int i = 0; i < form.GetBoxCount(); ++i)
        names += std::string(i ? "," : "") + form.GetBox(i)->m_props.m_strName.GetString();
    return names;
}

// The counterpart to BoxNames: FirstPages(3) is "Page 1,Page 2,Page 3". Comparing the two checks
// the number of pages, their order and that they are the first ones.
std::string FirstPages(int n)
{
    std::string names;
    for (int i = 1; i <= n; ++i)
        names += (i > 1 ? "," : "") + PageName(i);
    return names;
}

} // namespace

// Takes the built-in form as text, reads it into a document form and checks each box, so both the
// text and its reading are covered.
TEST(MergeFormType, FixedIsNineEmptyPageBoxesEachBelowTheOneBefore)
{
    ASSERT_TRUE(g_installed);
    CMergeFormType type("Merge");
    EXPECT_EQ(type.GetFormTypeName(), "Merge");
    EXPECT_EQ(type.GetDisplayNoun(), "Merge");
    EXPECT_EQ(type.m_nCategory, 84);
    EXPECT_EQ(type.m_nConfigureDialogId, 524u);
    EXPECT_EQ(type.GetDefaultFormName(), "Fixed");
    EXPECT_EQ(type.GetBuiltInFormCount(), 1);
    CString text;
    ASSERT_TRUE(type.GetBuiltInText("Fixed", text));

    CDocumentForm form;
    ASSERT_TRUE(form.SetFromSettingsString(text));
    EXPECT_EQ(form.m_pageSettings.m_strPrinterConfig, "Default-Portrait");
    EXPECT_EQ(form.m_pageSettings.m_nMarginMode, 1u);
    ASSERT_EQ(form.GetBoxCount(), 9);
    for (int n = 1; n <= 9; ++n) {
        CFormBox* box = form.GetBox(n - 1);
        SCOPED_TRACE(PageName(n));
        EXPECT_EQ(box->GetTypeLetter(), 'z');
        EXPECT_EQ(std::string(box->m_props.m_strName.GetString()), PageName(n));
        // The letter alone does not prove the class; the cast shows that reading the text made a
        // real merge page box, and gives access to its fields.
        auto* page = dynamic_cast<CMergePageBox*>(box);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->m_fields.GetCount(), 0);
        EXPECT_EQ(box->m_props.m_horizontal.m_nCode, FromStartMargin);
        EXPECT_EQ(box->m_props.m_horizontal.m_nReferenceBox, 0);
        if (n == 1) {
            EXPECT_EQ(box->m_props.m_vertical.m_nCode, FromStartMargin);
            EXPECT_EQ(box->m_props.m_vertical.m_nReferenceBox, 0);
        } else {
            // Each later page hangs on the one before by that box's Id, not its index: for n = 5
            // the box at index 4 must name the Id of the box at index 3, "Page 4".
            EXPECT_EQ(box->m_props.m_vertical.m_nCode, AfterBox);
            EXPECT_EQ(box->m_props.m_vertical.m_nReferenceBox, form.GetBox(n - 2)->m_props.m_nId);
        }
    }
}

// Registers the type with each first option and reads the entries back as two parallel arrays,
// captions and option values.
TEST(MergeFormType, PageCountEntriesAreCaptionedAndNumberedFromTheFirstOption)
{
    const std::string captions[9] = {"1 page",  "2 pages", "3 pages", "4 pages", "5 pages",
                                     "6 pages", "7 pages", "8 pages", "9 pages"};
    // Most record types number the entries from 0, the show records from 1.
    for (int first : {0, 1}) {
        // A new table for each first option, since a type registered from 0 would otherwise still
        // be there when 1 is tried.
        CRecordTypeForms forms;
        RegisterMergeFormTypeFor(forms, first);
        auto* type = dynamic_cast<CMergeFormType*>(forms.FindFormType(0, "Merge"));
        ASSERT_NE(type, nullptr);
        CDWordArray options;
        CStringArray names;
        forms.GetFormSetsOfType(type, options, names);
        ASSERT_EQ(names.GetSize(), 9);
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(std::string(names[i].GetString()), captions[i]);
            // The caption stays the same while the value shifts: "9 pages" carries 8 when counting
            // starts at 0 and 9 when it starts at 1.
            EXPECT_EQ(int(options[i]), first + i) << captions[i];
        }
        // A second registration leaves the one type with its nine entries.
        RegisterMergeFormTypeFor(forms, first);
        EXPECT_EQ(forms.GetFormTypeCount(0), 1);
        // The arrays still hold nine entries from the first call, so nine again shows both that no
        // entry was doubled and that the call refills the arrays instead of appending.
        forms.GetFormSetsOfType(type, options, names);
        EXPECT_EQ(names.GetSize(), 9);
    }
}

// The first argument 1 asks for the category alone. Option 2 would otherwise keep three pages, so
// a count of 0 shows that the boxes were not read at all.
TEST(MergeFormType, LoadingForTheCategoryOnlyReadsNoBoxes)
{
    CRecordRegister reg;
    reg.m_pPrototype = new CAnimalRecord;
    CMergeFormType type("Merge");
    CDocumentForm form;
    form.ResetForm();
    type.LoadBuiltInForm(1, &reg, &form, CFormChoice("Fixed", 2), nullptr);
    EXPECT_EQ(form.GetCategory(), 84);
    EXPECT_EQ(form.GetBoxCount(), 0);
}

// The entry "n pages" carries the option value n - 1 (n for the show records): loading
// "Fixed" through it keeps the boxes "Page 1" to "Page n", in every record type.
TEST(MergeFormType, EachEntryKeepsItsPagesInEveryRecordType)
{
    // Each row makes its own prototype record, because a register is set up afresh for every
    // record type and first option.
    const struct {
        const char* type;
        std::function<CRecord*()> make;
    } kinds[] = {
        {"animal", [] { return static_cast<CRecord*>(new CAnimalRecord); }},
        {"contact", [] { return static_cast<CRecord*>(new CContactRecord); }},
        {"mating", [] { return static_cast<CRecord*>(new CMatingRecord); }},
        {"trial mating", [] { return static_cast<CRecord*>(new CTrialMatingRecord); }},
        {"accounting record", [] { return static_cast<CRecord*>(new CAccountingRecord); }},
        {"appointment", [] { return static_cast<CRecord*>(new CAppointmentRecord); }},
    };
    // Options are written here as if counted from 0, so pages is option + 1; the loop adds the
    // first option before loading.
    const struct {
        int option, pages;
    } entries[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 9}};
    for (int first : {0, 1}) {
        CRecordTypeForms forms;
        RegisterMergeFormTypeFor(forms, first);
        auto* type = dynamic_cast<CMergeFormType*>(forms.FindFormType(0, "Merge"));
        ASSERT_NE(type, nullptr);
        for (const auto& kind : kinds) {
            CRecordRegister reg;
            reg.m_pPrototype = kind.make();
            for (const auto& entry : entries) {
                // A new form for each entry, so that no boxes of the entry before can be counted.
                CDocumentForm form;
                form.ResetForm();
                // The type has to allow for the first option it was registered with: option value
                // 1 means two pages when counting starts at 0, but one page when it starts at 1.
                type->LoadBuiltInForm(0, &reg, &form, CFormChoice("Fixed", entry.option + first), nullptr);
                EXPECT_EQ(BoxNames(form), FirstPages(entry.pages))
                    << kind.type << ", first option " << first << ", option " << entry.option + first;
                EXPECT_EQ(form.GetCategory(), 84);
            }
        }
    }
}

// The count is an index of the last page to keep, held within the boxes there are: 2 keeps three
// of nine, 100 keeps all nine, and -1 still keeps one. A form without boxes stays empty.
TEST(MergeFormType, TrimKeepsCountPlusOneBoxesAndNeverFewerThanOne)
{
    const struct {
        int boxes, count, kept;
    } cases[] = {{9, 0, 1}, {9, 2, 3}, {9, 8, 9}, {9, 9, 9}, {9, 100, 9}, {3, 5, 3}, {4, -1, 1}, {0, 3, 0}};
    for (const auto& c : cases) {
        CDocumentForm form;
        form.ResetForm();
        for (int i = 1; i <= c.boxes; ++i) {
            // The boxes are named in order, so the comparison also shows that pages are dropped
            // from the end and not from the front.
            auto* box = new CMergePageBox;
            box->m_props.m_strName = PageName(i).c_str();
            form.AddBox(box);
        }
        TrimMergeFormPages(&form, c.count);
        EXPECT_EQ(BoxNames(form), FirstPages(c.kept)) << c.boxes << " boxes, count " << c.count;
    }
    // Anything but a document form is left alone.
    CMergePageBox notAForm;
    // These two calls have no expectation of their own; the test passes if they return normally
    // for a box that is no form and for null.
    TrimMergeFormPages(&notAForm, 0);
    TrimMergeFormPages(nullptr, 0);
}

// Every record type offers the merge type right after its letters (the custom form type,
// when there is one, may stand between), with the nine entries numbered from 0.
TEST(MergeFormType, EveryRecordTypeOffersItAfterItsLetter)
{
    // Animal form types go into a local table, while the other kinds register into tables reached
    // through their own getters. All of this comes before the list below, which takes the pointers
    // the loop then uses unchecked.
    CRecordTypeForms animalForms;
    RegisterAnimalFormTypes(animalForms);
    RegisterContactKindWithForms();
    RegisterMatingKindWithForms();
    RegisterTrialMatingKindWithForms();
    RegisterAccountingKindWithForms();
    RegisterAppointmentKindWithForms();
    const struct {
        const char* type;
        CRecordTypeForms* forms;
    } kinds[] = {
        {"animal", &animalForms},
        {"contact", &GetContactFieldTable()},
        {"mating", MatingFieldTable()},
        {"trial mating", TrialMatingFieldTable()},
        {"accounting record", AccountingFieldTable()},
        {"appointment", AppointmentFieldTable()},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.type);
        CRecordTypeForms& forms = *kind.forms;
        // -1 stands for not found. It also lets the loop notice a second merge type, as merge is
        // no longer negative by then.
        int letter = -1, merge = -1;
        for (int i = 0; i < forms.GetFormTypeCount(0); ++i) {
            const CString name = forms.GetFormType(0, i)->GetFormTypeName();
            if (name == "Letter")
                letter = i;
            if (name == "Merge") {
                EXPECT_LT(merge, 0) << "two merge types";
                merge = i;
            }
        }
        // Checked before the order: with no letter type, letter would be -1 and a merge type at 0
        // would pass the next line.
        ASSERT_GE(letter, 0);
        ASSERT_GT(merge, letter);
        // Does nothing when the merge type directly follows the letters; otherwise whatever stands
        // between must be the custom form type.
        for (int i = letter + 1; i < merge; ++i)
            EXPECT_EQ(forms.GetFormType(0, i)->GetFormTypeName(), "Custom Form");
        EXPECT_EQ(forms.FindFormType(1, "Merge"), nullptr);
        CDWordArray options;
        CStringArray names;
        forms.GetFormSetsOfType(forms.GetFormType(0, merge), options, names);
        ASSERT_EQ(names.GetSize(), 9);
        EXPECT_EQ(names[0], "1 page");
        EXPECT_EQ(int(options[0]), 0);
        EXPECT_EQ(names[8], "9 pages");
        EXPECT_EQ(int(options[8]), 8);
    }
}

// What the New Form wizard asks for: the definition of a merge form of n pages, through the
// register's own form types.
TEST(MergeFormType, MakesTheDefinitionOfANewFormOfOneToNinePages)
{
    RegisterContactKindWithForms();
    CRecordRegister reg;
    reg.m_pFieldTable = &GetContactFieldTable();
    reg.m_pPrototype = new CContactRecord;
    // Page counts from 1 to 9 make a definition; 0, 10 and negative counts are refused.
    const struct {
        int pages;
        bool made;
    } cases[] = {{1, true}, {3, true}, {9, true}, {0, false}, {10, false}, {-3, false}};
    for (const auto& c : cases) {
        // Filled beforehand so that a refusal is seen to empty the text, not merely to leave it
        // alone.
        CString text = "stale";
        EXPECT_EQ(bool(MakeMergeFormDefinition(&reg, c.pages, text)), c.made) << c.pages;
        if (!c.made) {
            EXPECT_TRUE(text.IsEmpty()) << c.pages;
            continue;
        }
        CDocumentForm form;
        // The definition is plain text, so it is read back into a form to count its pages.
        ASSERT_TRUE(form.SetFromSettingsString(text)) << c.pages;
        EXPECT_EQ(BoxNames(form), FirstPages(c.pages));
        EXPECT_EQ(form.m_pageSettings.m_strPrinterConfig, "Default-Portrait");
    }
    // A register whose record type offers no merge forms makes none.
    CRecordRegister bare;
    // A table in which no form type was registered, so the lookup of the merge type finds nothing;
    // even a valid count of 3 fails then, as it does with a null register.
    CFieldTable table;
    bare.m_pFieldTable = &table;
    CString text;
    EXPECT_FALSE(MakeMergeFormDefinition(&bare, 3, text));
    EXPECT_FALSE(MakeMergeFormDefinition(nullptr, 3, text));
}

// The Configure Form dialog of merge forms asks only the number of pages (and the paper):
// "Pages:" lists the nine entries, and the form made from "3 pages" holds three page boxes.
TEST(MergeFormType, TheConfigureFormDialogMakesAFormOfThePagesChosen)
{
    VlEnsureGuiEngine();
    RegisterContactKindWithForms();
    CDatabaseDoc doc;
    CRecordRegister reg;
    reg.Attach(&doc, &GetContactFieldTable(), doc.AddRegister(&reg));
    auto* type = dynamic_cast<CMergeFormType*>(GetContactFieldTable().FindFormType(0, "Merge"));
    ASSERT_NE(type, nullptr);
    // The dialog object has to outlive its window, as the choice and the form text are taken from
    // it after DoModal has returned.
    std::unique_ptr<CFormConfigureDialog> dialog(type->CreateConfigureDialog(&reg, "", -1, nullptr, TRUE));
    ASSERT_NE(dialog, nullptr);
    std::vector<std::string> pages;
    // Starts as true so that the later check fails if the callback never ran.
    bool hasLayout = true;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        hasLayout = d->GetDlgItem(39473) != nullptr;
        CItemComboBox* combo = GetItemComboBox(d->GetDlgItem(39475));
        ASSERT_NE(combo, nullptr);
        for (int i = 0; i < combo->GetCount(); ++i)
            pages.emplace_back(combo->GetLBText(i).GetString());
        // Index 2 is the third entry, "3 pages". The same 2 comes back as the choice's index and
        // leads to the three boxes checked at the end.
        combo->SetCurSel(2);
        vl::testing::Click(d, IDOK);
    });
    EXPECT_EQ(dialog->DoModal(), IDOK);
    for (const std::string& e : script.Errors())
        ADD_FAILURE() << e;
    EXPECT_FALSE(hasLayout);
    EXPECT_EQ(pages,
              (std::vector<std::string>{"1 page", "2 pages", "3 pages", "4 pages", "5 pages", "6 pages", "7 pages",
                                        "8 pages", "9 pages"}));
    EXPECT_EQ(dialog->GetChoice().m_strName, "Fixed");
    EXPECT_EQ(dialog->GetChoice().m_nIndex, 2);
    CString text;
    LONG category = 0;
    // Builds the form from what the dialog holds and fills both text and category, which starts at
    // 0 so that 84 must come from this call.
    type->MakeFormText(0, &reg, dialog.get(), text, category, nullptr);
    CDocumentForm form;
    ASSERT_TRUE(form.SetFromSettingsString(text));
    EXPECT_EQ(BoxNames(form), FirstPages(3));
    EXPECT_EQ(category, 84);
    reg.Reset();
}
