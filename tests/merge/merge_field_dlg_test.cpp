// The Merge Field dialog driven as a user drives it: the Id checks on OK, the Show as list
// filled for the Source, and nothing of a refused edit reaching the field.
#include "merge/merge_field_dlg.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "ui/messages/message_box_dlg.h"

#include <gtest/gtest.h>

#include <string>

using vl::testing::Click;
using vl::testing::SetText;

// Each case edits a fresh copy of the first field while both listed fields stay put, so one case
// can't affect the next. "MATED" is refused because of "Mated": the check for a taken Id ignores
// case, and the message quotes the Id as typed.
TEST(MergeFieldDialog, RefusesInvalidAndTakenIdsAndLeavesTheFieldAsItWas)
{
    VlEnsureGuiEngine();
    CMergeFieldList list;
    auto* name = new CMergeField;
    name->SetDefaults();
    name->m_strId = "Name";
    list.Add(name);
    auto* other = new CMergeField;
    other->SetDefaults();
    other->m_strId = "Mated";
    list.Add(other);

    struct Case {
        const char* typed;
        const char* refusal; // null: accepted
    } const cases[] = {
        {"a b", "Invalid Id 'a b' - may only contain letters, digits and the underscore (_) character."},
        {"x-y", "Invalid Id 'x-y'"},
        {"MATED", "There is another item with the Id 'MATED' - please use a different Id"},
    };
    for (const Case& c : cases) {
        CMergeField field;
        field.CopyFrom(*name);
        bool showAsFilled = false;
        VlDialogScript script;
        // The handler runs inside the modal loop of EditMergeFieldProperties, so the locals it
        // captures by reference are still alive when it is called.
        script.OnDialog([&](CDialog* d) {
            auto* showAs = static_cast<CComboBox*>(d->GetDlgItem(IDC_MERGE_FIELD_SHOW_AS));
            showAsFilled = showAs && showAs->GetCount() > 0;
            SetText(d, IDC_MERGE_FIELD_ID, c.typed);
            Click(d, IDOK);
            // A refused OK leaves the dialog open. It must then be cancelled, or the modal loop
            // would not end and the call would not return.
            if (d->GetSafeHwnd() && d->ContinueModal())
                Click(d, IDCANCEL);
        });
        if (c.refusal)
            script.AnswerMessageBox(IDOK, c.refusal);
        const BOOL ok = EditMergeFieldProperties(field, nullptr, &list, nullptr);
        EXPECT_TRUE(showAsFilled) << c.typed;
        EXPECT_EQ(bool(ok), c.refusal == nullptr) << c.typed;
        // What went wrong inside the script is only collected there, so it is turned into test
        // failures here, with the typed Id to tell the cases apart.
        for (const std::string& e : script.Errors())
            ADD_FAILURE() << c.typed << ": " << e;
        if (c.refusal) {
            EXPECT_EQ(field.m_strId, "Name");
        } else {
            EXPECT_EQ(field.m_strId, c.typed);
        }
    }
}
