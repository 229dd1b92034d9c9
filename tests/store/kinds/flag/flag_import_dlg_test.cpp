// The flag kind's "Import Field" dialog: the patterns of each value read from a field's
// import settings, their defaults, the labels named after the values, and the checks on
// what the user types.
#include "store/kinds/flag/flag_import_dlg.h"

#include "platform/collections/containers.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "store/fields/field_table.h"
#include "store/kinds/flag/flag_field_value.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_box_dlg.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vl::testing;

namespace {

CStringArray Words(std::initializer_list<const char*> words)
{
    CStringArray list;
    for (const char* w : words)
        list.Add(w);
    return list;
}

// Texts copied out of the open dialog, so that they can be checked after it has closed.
struct Shown {
    CString labels[3];
    CString boxes[3];
};

Shown ReadDialog(CDialog* d)
{
    Shown shown;
    // The labels are reached by counting up from the first ID, while the boxes are named one by
    // one, so nothing here relies on the box IDs being consecutive.
    const int boxes[3] = {IDC_IMPORT_FLAG_PATTERNS_1, IDC_IMPORT_FLAG_PATTERNS_2, IDC_IMPORT_FLAG_PATTERNS_3};
    for (int i = 0; i < 3; ++i) {
        shown.labels[i] = GetText(d, IDC_IMPORT_FLAG_LABEL_FIRST + i);
        shown.boxes[i] = GetText(d, boxes[i]);
    }
    return shown;
}

// A step that answers the program's own message box, which must say `expected`.
std::function<void(CDialog*)> AnswerBox(const char* expected)
{
    // Only the pointer is captured, so `expected` must live until the box appears. The callers
    // pass string literals, which do.
    return [expected](CDialog* dialog) {
        auto* box = dynamic_cast<CMyMessageBoxDlg*>(dialog);
        if (!box) {
            ADD_FAILURE() << "a dialog where a message box was expected";
            // Closes the unexpected dialog, because its modal loop would otherwise keep the test
            // waiting.
            dialog->EndDialog(IDCANCEL);
            return;
        }
        // Finding the text anywhere in the message is enough; it need not be the whole message.
        EXPECT_GE(box->m_strText.Find(expected), 0) << box->m_strText.GetString();
        box->EndDialog(IDOK);
    };
}

} // namespace

// Each box falls back to its own default separately: ":T:" keeps "T" in the second box while the
// first and third take theirs. DescribeFlagImportSettings differs here, since one empty part among
// the first two makes it replace both.
TEST(FlagImportFieldDlg, PatternsComeFromTheSettingsOrTheDefaults)
{
    VlEnsureGuiEngine();
    const CStringArray names = Words({"&No", "&Yes", "Don't Know"});
    const CStringArray defaults = Words({"No,N", "Yes,Y", "?"});
    struct Case {
        const char* settings;
        const char* expected[3];
    } cases[] = {
        // Two parts: the third box takes its default.
        {"No,N:Yes,Y", {"No,N", "Yes,Y", "?"}},
        // No colon at all reads as empty: every box shows its default.
        {"Nope", {"No,N", "Yes,Y", "?"}},
        {"0,n:1,y:-", {"0,n", "1,y", "-"}},
        // An empty first part takes its default, the others stay.
        {":T:", {"No,N", "T", "?"}},
    };
    for (const Case& c : cases) {
        CFlagImportFieldDlg dialog(nullptr, &names, &defaults);
        dialog.m_strSettings = c.settings;
        Shown shown;
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            shown = ReadDialog(d);
            // Cancel is used so that the defaults shown in the boxes can be told apart from the
            // stored settings, which must stay as they were.
            Click(d, IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        for (int i = 0; i < 3; ++i)
            EXPECT_STREQ(shown.boxes[i], c.expected[i]) << c.settings << " box " << i;
        EXPECT_STREQ(shown.labels[0], "Patterns that mean 'No':");
        EXPECT_STREQ(shown.labels[1], "Patterns that mean 'Yes':");
        EXPECT_STREQ(shown.labels[2], "Patterns that mean 'Don't Know':");
        EXPECT_STREQ(dialog.m_strSettings, c.settings) << "Cancel leaves the settings";
    }
}

// The handlers are used in the order they are added. The first runs the import dialog, and each
// refused OK inside it opens a message box that the next handler answers before Click returns. The
// refusals must therefore come in the same order as the boxes: a colon in the second box, a colon
// in the third, then a blank first box.
TEST(FlagImportFieldDlg, ColonsAndEmptyPatternsAreRefused)
{
    VlEnsureGuiEngine();
    const CStringArray names = Words({"Female", "Male"});
    const CStringArray defaults = Words({"Female,f", "Male,M"});
    CFlagImportFieldDlg dialog(nullptr, &names, &defaults);
    dialog.m_strSettings = "F:M";
    Shown shown;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        shown = ReadDialog(d);
        SetText(d, IDC_IMPORT_FLAG_PATTERNS_2, "M:male");
        Click(d, IDOK);
        // The dialog must still be running after a refusal, so that the user can correct the text.
        EXPECT_TRUE(d->ContinueModal());
        // Each mistake is corrected before the next one is made, so that every OK has a single
        // reason to be refused.
        SetText(d, IDC_IMPORT_FLAG_PATTERNS_2, "M");
        SetText(d, IDC_IMPORT_FLAG_PATTERNS_3, "x:y");
        Click(d, IDOK);
        EXPECT_TRUE(d->ContinueModal());
        SetText(d, IDC_IMPORT_FLAG_PATTERNS_3, "");
        // Blanks are trimmed before the length is checked, so three spaces count as no characters
        // and fall below the minimum of 1.
        SetText(d, IDC_IMPORT_FLAG_PATTERNS_1, "   ");
        Click(d, IDOK);
        EXPECT_TRUE(d->ContinueModal()) << "the first value needs a pattern";
        // Only the outer blanks go: the stored part is "F, fem", with the space after the comma
        // kept.
        SetText(d, IDC_IMPORT_FLAG_PATTERNS_1, "  F, fem ");
        Click(d, IDOK);
    });
    script.OnDialog(AnswerBox("Colon character not allowed here"));
    script.OnDialog(AnswerBox("Colon character not allowed here"));
    script.AnswerMessageBox(IDOK, "Please enter between 1 and 255 characters.");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Errors()[0] is evaluated only when the check fails, so an empty list is never indexed.
    EXPECT_TRUE(script.Errors().empty()) << script.Errors()[0];
    // A two-valued field: the third label names nothing and its box starts empty.
    EXPECT_STREQ(shown.labels[2], "Patterns that mean '':");
    EXPECT_STREQ(shown.boxes[2], "");
    EXPECT_STREQ(dialog.m_strSettings, "F, fem:M") << "trimmed, and no colon for an empty third part";
}

TEST(FlagImportFieldDlg, FlagFieldOpensItWithItsWords)
{
    VlEnsureGuiEngine();
    static const CStringArray display = Words({"&No", "&Yes"});
    static const CStringArray import = Words({"No,N", "Yes,Y"});
    CFieldTable table;
    table.m_strTypeKey = "Flagger";
    table.m_byFlagByteLimit = 4;
    table.AddFlagField(30, 0x6, "Neutered\nNeutered\nNeut\nNeutered\n4", &display, &import, -1, -1, -1);
    table.CompleteFieldTable();
    CRecordRegister reg;
    reg.m_pFieldTable = &table;
    // The caller owns the dialog that is returned. The temporary flag value is gone when this
    // statement ends, so the dialog has to work without it from here on.
    std::unique_ptr<CImportFieldDlg> made(CFlagFieldValue(30).CreateImportSettingsDlg(nullptr, &reg));
    // Gives null when the object is of another class. `made` stays the owner, and `dialog` is just
    // a typed view of the same object.
    auto* dialog = DYNAMIC_DOWNCAST(CFlagImportFieldDlg, made.get());
    ASSERT_NE(dialog, nullptr);
    dialog->m_nFlags = kImportFieldEditPosition;
    // Empty settings make the boxes show the import words of the field. The script leaves the
    // boxes untouched, so OK writes those defaults out as "No,N:Yes,Y", without a third part.
    dialog->m_strSettings = "";
    Shown shown;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        shown = ReadDialog(d);
        SetText(d, IDC_IMPORT_COLUMN, "12");
        SetText(d, IDC_IMPORT_WIDTH, "3");
        Click(d, IDOK);
    });
    EXPECT_EQ(dialog->DoModal(), IDOK);
    // Detaches the local table as soon as the dialog has closed; the checks that follow read only
    // the dialog and the copied texts.
    reg.m_pFieldTable = nullptr;
    EXPECT_STREQ(shown.labels[0], "Patterns that mean 'No':") << "the '&' of the word is not shown";
    EXPECT_STREQ(shown.boxes[0], "No,N");
    EXPECT_STREQ(shown.boxes[1], "Yes,Y");
    EXPECT_EQ(dialog->m_nColumn, 12);
    EXPECT_EQ(dialog->m_nWidth, 3);
    EXPECT_STREQ(dialog->m_strSettings, "No,N:Yes,Y");
}
