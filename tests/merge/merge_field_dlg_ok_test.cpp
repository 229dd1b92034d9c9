// The Merge Field dialog on OK and as it opens: what the typed Id and measurements do, the
// Source kept unless the user picks another, the Show as list that follows the Source, the
// pictures of the Source and Position combos, and the controls Hidden greys.
#include "core/process/services.h"
#include "database/document/database_doc.h"
#include "forms/styles/text_style_list.h"
#include "merge/merge_field_dlg.h"
#include "merge/renditions/renditions.h"
#include "merge/sources/field_sources.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "tests/merge/merge_test_document.h"
#include "ui/messages/message_box_dlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using vl::testing::Click;
using vl::testing::SetText;

namespace {

using namespace mergetest;

// The field is allocated with new and handed to a CMergeFieldList by the callers, which do not
// delete it themselves.
CMergeField* NewField(const char* id)
{
    auto* field = new CMergeField;
    field->SetDefaults();
    field->m_strId = id;
    return field;
}

// Runs the dialog on the field with the script's steps, then presses OK (Cancel when OK
// was refused). TRUE when the dialog ended with OK.
BOOL RunDialog(CMergeField& field, CRecordRegister* reg, CMergeFieldList* list,
               const std::function<void(CMergeFieldDlg&)>& steps, const char* refusal = nullptr,
               std::vector<std::string>* errors = nullptr)
{
    VlEnsureGuiEngine();
    // A field without a style gets "Default", the one style that CStyledDatabase defines. This
    // changes the caller's field before the dialog opens, so the name stays even after Cancel.
    if (field.m_strStyleName.IsEmpty())
        field.m_strStyleName = "Default";
    VlDialogScript script;
    // The handler runs while EditMergeFieldProperties is still in its modal loop, so the steps
    // work on live controls. Whatever a test wants to check in the dialog has to be read there,
    // because the window is gone once the call returns.
    script.OnDialog([&](CDialog* d) {
        auto* dialog = dynamic_cast<CMergeFieldDlg*>(d);
        // A failed ASSERT leaves only the lambda it stands in. The same holds inside the steps:
        // when one stops early, control comes back here and OK is still pressed.
        ASSERT_NE(dialog, nullptr);
        steps(*dialog);
        Click(d, IDOK);
        // After an accepted OK the modal loop is ending and nothing more is pressed. After a
        // refused one the dialog is still open, and without Cancel the modal call would never
        // return.
        if (d->GetSafeHwnd() && d->ContinueModal())
            Click(d, IDCANCEL);
    });
    // The expected refusal is registered before the dialog runs, since its message box appears
    // during the click on OK and must be answered for that click to return.
    if (refusal)
        script.AnswerMessageBox(IDOK, refusal);
    const BOOL ok = EditMergeFieldProperties(field, reg, list, nullptr);
    // Script errors fail the test by default. A caller that passes a vector gets them as texts
    // instead and has to check them itself.
    for (const std::string& e : script.Errors()) {
        if (errors)
            errors->push_back(e);
        else
            ADD_FAILURE() << e;
    }
    return ok;
}

// The Source item of a field reference and kind; -1 when there is none.
int SourceItemOf(CMergeFieldDlg& dialog, DWORD reference, int kind)
{
    for (int i = 0; i < dialog.m_sourceCombo.GetCount(); ++i) {
        // The item data is an index into m_sourceItems, not the source itself. A negative value
        // turns into a huge number here and is dropped by the range check.
        const std::size_t index = std::size_t(dialog.m_sourceCombo.GetItemData(i));
        // An item packs both parts in one number, the reference times 16 plus the kind. An Ask
        // source has reference 0, so its number is just its kind. The kind has to stay below 16,
        // or it would run into the reference.
        if (index < dialog.m_sourceItems.size() && dialog.m_sourceItems[index].data == reference * 16 + DWORD(kind))
            return i;
    }
    return -1;
}

// The test registers of owners and vivezuds in a database that holds the text style the
// fields use.
class CStyledDatabase {
public:
    // Owners are added before vivezuds, so the vivezuds are the second register. Each register is
    // attached with the value AddRegister returned for it.
    CStyledDatabase()
    {
        m_owners.Attach(&m_doc, &OwnerTable(), m_doc.AddRegister(&m_owners));
        m_animals.Attach(&m_doc, &AnimalTable(), m_doc.AddRegister(&m_animals));
        m_doc.GetTextStyles().SetAt("Default", "Arial,10,Normal", -1);
    }
    ~CStyledDatabase()
    {
        // The registers are reset in the reverse order of their attachment, while the document
        // they are attached to still exists.
        m_animals.Reset();
        m_owners.Reset();
    }
    CRecordRegister& Animals() { return m_animals; }

    // Declared before the registers, so the document is built first and destroyed last.
    CDatabaseDoc m_doc;
    CRecordRegister m_owners;
    CRecordRegister m_animals;
};

// Picks a Source item as the user does: selects it and tells the dialog.
void PickSource(CMergeFieldDlg& dialog, int item)
{
    // SetCurSel changes the selection without notifying the parent window. The message below is
    // what tells the dialog of the pick; without it the Source would look changed while Show as
    // and the field's kind did not follow.
    dialog.m_sourceCombo.SetCurSel(item);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MERGE_FIELD_SOURCE, CBN_SELCHANGE),
                       LPARAM(dialog.m_sourceCombo.m_hWnd));
}

CString SelectedText(CMergeFieldDlg& dialog, int id)
{
    // Handles both sorts of combo: the item combos give their selected text directly, others are
    // read as plain combo boxes. The cast is unchecked, so the id must belong to a combo. With
    // nothing selected the result is empty.
    if (CItemComboBox* items = GetItemComboBox(dialog.GetDlgItem(id)))
        return items->GetSelectedText();
    auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(id));
    CString text;
    if (combo && combo->GetCurSel() >= 0)
        combo->GetLBText(combo->GetCurSel(), text);
    return text;
}

} // namespace

TEST(MergeFieldDialogOk, TakesIdsTheRuleAllowsAndKeepsTheCaseOfItsOwn)
{
    // The list holds its own "Name" field and the dialog edits a copy of it, so the copy's Id is
    // already present in the list when the dialog opens.
    CStyledDatabase db;
    CMergeFieldList list;
    list.Add(NewField("Name"));
    list.Add(NewField("Mated"));
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"NAME", "NAME"},     // only the letter case of its own Id changed: no check at all
        {"_tag", "_tag"},     // an underscore may begin an Id
        {"  Dam2  ", "Dam2"}, // trimmed
        {"Sire_Name", "Sire_Name"},
    };
    for (const auto& c : cases) {
        CMergeField field;
        // Each case starts from a fresh copy, so an Id accepted in one case does not become the
        // starting Id of the next.
        field.CopyFrom(*list.GetAt(0));
        const BOOL ok = RunDialog(field, &db.Animals(), &list,
                                  [&](CMergeFieldDlg& d) { SetText(&d, IDC_MERGE_FIELD_ID, c.typed); });
        EXPECT_TRUE(ok) << c.typed;
        EXPECT_EQ(std::string(field.m_strId.GetString()), c.kept);
    }
    // An empty Id is refused with the length message, and the field stays as it was.
    CMergeField field;
    field.CopyFrom(*list.GetAt(0));
    // Blanks are trimmed before the length is checked, so three of them count as 0 characters,
    // below the minimum of 1. RunDialog then cancels and returns FALSE.
    EXPECT_FALSE(RunDialog(
        field, &db.Animals(), &list, [](CMergeFieldDlg& d) { SetText(&d, IDC_MERGE_FIELD_ID, "   "); },
        "Please enter between 1 and 32767 characters."));
    EXPECT_EQ(field.m_strId, "Name");
}

TEST(MergeFieldDialogOk, MeasurementsMayBeNegativeButMustRead)
{
    CStyledDatabase db;
    CMergeFieldList list;
    CMergeField field;
    field.SetDefaults();
    field.m_strId = "Name";
    // Starts at a value other than the one typed below, so the check for -0.5 can only pass if OK
    // wrote the position back.
    field.m_x = MergeLength(1);
    // A negative position and a zero size are taken as typed.
    EXPECT_TRUE(RunDialog(field, &db.Animals(), &list, [](CMergeFieldDlg& d) {
        SetText(&d, IDC_MERGE_FIELD_X, "-0.5 in");
        SetText(&d, IDC_MERGE_FIELD_W, "0 in");
        SetText(&d, IDC_MERGE_FIELD_H, "0.25 in");
    }));
    EXPECT_DOUBLE_EQ(field.m_x.ToDouble(), -0.5);
    EXPECT_DOUBLE_EQ(field.m_width.ToDouble(), 0.0);
    EXPECT_DOUBLE_EQ(field.m_height.ToDouble(), 0.25);
    // A text that is no measurement is refused and the field keeps its place.
    EXPECT_FALSE(RunDialog(
        field, &db.Animals(), &list, [](CMergeFieldDlg& d) { SetText(&d, IDC_MERGE_FIELD_Y, "abc"); },
        "Invalid measurement"));
    // The same field went through both runs, so -0.5 is the value accepted by the first. The
    // refused run must not have disturbed it.
    EXPECT_DOUBLE_EQ(field.m_x.ToDouble(), -0.5);
}

// A field whose record field the record type lacks opens on the first Source item; OK keeps
// its own source all the same, and only a Source the user picks replaces it.
TEST(MergeFieldDialogOk, TheSourceChangesOnlyWhenTheUserPicksAnother)
{
    CStyledDatabase doc;
    CMergeFieldList list;
    CMergeField field;
    field.SetDefaults();
    field.m_strId = "Lost";
    field.m_nKind = kMergeFieldText;
    field.m_nRendition = kMergeText;
    // The vivezud table has no field 999, so no Source item can match this reference.
    field.m_nFieldReference = MakeMergeReference(999, 0);
    CString opened;
    // The selected text is copied out during the run to prove that the combo really showed a
    // different source from the one the field keeps.
    EXPECT_TRUE(RunDialog(field, &doc.Animals(), &list,
                          [&](CMergeFieldDlg& d) { opened = SelectedText(d, IDC_MERGE_FIELD_SOURCE); }));
    EXPECT_EQ(opened, "Ask-Text");
    EXPECT_EQ(field.m_nKind, kMergeFieldText);
    EXPECT_EQ(field.m_nFieldReference, MakeMergeReference(999, 0));

    // This run starts with the reference to field 999 still in place, so the change to kName below
    // comes from the pick alone.
    EXPECT_TRUE(RunDialog(field, &doc.Animals(), &list, [&](CMergeFieldDlg& d) {
        const int name = SourceItemOf(d, MakeMergeReference(kName, 0), kMergeFieldText);
        ASSERT_GE(name, 0);
        PickSource(d, name);
    }));
    EXPECT_EQ(field.m_nKind, kMergeFieldText);
    EXPECT_EQ(field.m_nFieldReference, MakeMergeReference(kName, 0));
    EXPECT_EQ(field.m_nRendition, kMergeText);
}

TEST(MergeFieldDialogOk, ShowAsStartsAtTheFirstRenditionOfThePickedSource)
{
    CStyledDatabase doc;
    const struct {
        DWORD reference;
        int kind;
        const char* showAs;
        int rendition;
    } cases[] = {
        {MakeMergeReference(kShow, 0), kMergeFieldFlag, "Flag Graphic", kMergeFlagGraphic},
        {MakeMergeReference(kName, 0), kMergeFieldText, "Text", kMergeText},
        {MakeMergeReference(kBorn, 0), kMergeFieldDate, "Text", kMergeText},
        {MakeMergeReference(kTown, kOwner), kMergeFieldText, "Text", kMergeText},
        {0, kMergeAskFlag, "Flag Graphic", kMergeFlagGraphic},
    };
    for (const auto& c : cases) {
        CMergeFieldList list;
        CMergeField field;
        field.SetDefaults();
        field.m_strId = "F";
        // None of the cases expects this rendition. If picking a Source left Show as alone, the
        // old value would survive and each case would fail.
        field.m_nRendition = kMergeMultiText;
        CString shown;
        EXPECT_TRUE(RunDialog(field, &doc.Animals(), &list, [&](CMergeFieldDlg& d) {
            const int item = SourceItemOf(d, c.reference, c.kind);
            ASSERT_GE(item, 0) << c.showAs;
            PickSource(d, item);
            // Read after the pick, when the dialog has refilled Show as for the new Source. The
            // checks below then compare the same choice as the field received it on OK.
            shown = SelectedText(d, IDC_MERGE_FIELD_SHOW_AS);
        }));
        EXPECT_EQ(shown, c.showAs) << c.kind;
        EXPECT_EQ(field.m_nKind, c.kind);
        EXPECT_EQ(field.m_nFieldReference, c.reference);
        EXPECT_EQ(field.m_nRendition, c.rendition);
    }
}

TEST(MergeFieldDialogOk, SourceAndPositionCombosShowPictures)
{
    CStyledDatabase doc;
    for (BOOL american : {FALSE, TRUE}) {
        // The plus turns each lambda into a plain function pointer, so both branches have one
        // type. The hook is global, so the previous one is kept and put back at the end of each
        // turn. A failed ASSERT in the steps does not skip that, as it leaves only the lambda.
        const auto previous =
            vl::services::SetAmericanEnglishHook(american ? +[] { return BOOL(TRUE); } : +[] { return BOOL(FALSE); });
        CMergeFieldList list;
        CMergeField field;
        field.SetDefaults();
        field.m_strId = "F";
        RunDialog(field, &doc.Animals(), &list, [&](CMergeFieldDlg& d) {
            CItemComboBox& source = d.m_sourceCombo;
            EXPECT_TRUE(source.GetStyle() & CBS_OWNERDRAWVARIABLE);
            EXPECT_EQ(source.m_nVisibleItems, 30);
            const struct {
                const char* text;
                int image;
            } asks[] = {{"Ask-Text", 107},  {"Ask-Flag", 106},    {"Ask-Date", 108},   {"Ask-Currency", 109},
                        {"Ask-Count", 110}, {"Custom-Text", 111}, {"Custom-Flag", 118}};
            // The seven Ask and Custom sources come first in a fixed order, so they are checked by
            // position. Their picture numbers do not follow that order: Ask-Text has 107 and
            // Ask-Flag 106.
            for (int i = 0; i < 7; ++i) {
                EXPECT_EQ(source.GetLBText(i), asks[i].text);
                EXPECT_EQ(source.GetItemImage(i), asks[i].image) << asks[i].text;
            }
            const struct {
                DWORD reference;
                int kind;
                int image;
            } fields[] = {{MakeMergeReference(kShow, 0), kMergeFieldFlag, 112},
                          {MakeMergeReference(kName, 0), kMergeFieldText, 113},
                          {MakeMergeReference(kBorn, 0), kMergeFieldDate, 115},
                          {MakeMergeReference(kPrice, 0), kMergeFieldCurrency, 116},
                          {MakeMergeReference(kWeight, 0), kMergeFieldCount, 117},
                          {MakeMergeReference(kOwner, 0), kMergeFieldText, 113}};
            // Field sources are looked up by reference and kind, so the test does not depend on
            // where they stand in the list. The owner link is offered as a text source and shares
            // picture 113 with the name.
            for (const auto& f : fields) {
                const int item = SourceItemOf(d, f.reference, f.kind);
                ASSERT_GE(item, 0) << f.kind;
                EXPECT_EQ(source.GetItemImage(item), f.image) << source.GetLBText(item).GetString();
            }
            CItemComboBox& position = d.m_positionCombo;
            EXPECT_TRUE(position.GetStyle() & CBS_OWNERDRAWVARIABLE);
            // Stops the steps if the count is wrong, since the checks below read items up to index
            // 8.
            ASSERT_EQ(position.GetCount(), 9);
            // The spelling of this item follows the hook set above: "Center" when it returns TRUE,
            // "Centre" otherwise.
            EXPECT_EQ(position.GetLBText(0), american ? "Center" : "Centre");
            EXPECT_EQ(position.GetLBText(8), "South-West");
            // Pictures run in step with the items, from 68 for the centre to 76 for South-West, so
            // reordering the items without the pictures would break the match.
            for (int i = 0; i < 9; ++i)
                EXPECT_EQ(position.GetItemImage(i), 68 + i);
        });
        vl::services::SetAmericanEnglishHook(previous);
    }
}

TEST(MergeFieldDialogOk, HiddenGreysWhatOnlyAShownFieldNeeds)
{
    CStyledDatabase doc;
    CMergeFieldList list;
    CMergeField field;
    field.SetDefaults();
    field.m_strId = "F";
    // The controls that must follow the Hidden box together. They are checked before the first
    // click too, which shows that the field starts out as not hidden.
    const int greyed[] = {IDC_MERGE_FIELD_POSITION, IDC_MERGE_FIELD_SHOW_AS, IDC_MERGE_FIELD_STYLE,
                          IDC_MERGE_FIELD_OPAQUE, IDC_MERGE_FIELD_FRAMED};
    EXPECT_TRUE(RunDialog(field, &doc.Animals(), &list, [&](CMergeFieldDlg& d) {
        for (int id : greyed)
            EXPECT_TRUE(d.GetDlgItem(id)->IsWindowEnabled()) << id;
        Click(&d, IDC_MERGE_FIELD_HIDDEN);
        for (int id : greyed)
            EXPECT_FALSE(d.GetDlgItem(id)->IsWindowEnabled()) << id;
        // The measurements stay open to editing on a hidden field.
        EXPECT_TRUE(d.GetDlgItem(IDC_MERGE_FIELD_X)->IsWindowEnabled());
        Click(&d, IDC_MERGE_FIELD_HIDDEN);
        for (int id : greyed)
            EXPECT_TRUE(d.GetDlgItem(id)->IsWindowEnabled()) << id;
        // Each click toggles the box: on, off, and now on again. The third click leaves Hidden set
        // when RunDialog presses OK, so the flag checked after the run must come from the box.
        Click(&d, IDC_MERGE_FIELD_HIDDEN);
    }));
    EXPECT_TRUE(field.m_nFlags & kMergeFieldHidden);
}
