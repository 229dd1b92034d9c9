// The questions a form's boxes ask before a record is printed, answered as a user would:
// nothing shown when nobody asks, one dialog for one asking box, a sheet with a page per
// asking box (and "Other Records" first), the answers reaching the boxes, Cancel, and the
// ask-only check of the merge designer.
#include "controls/prompts/prompt_dialogs.h"
#include "forms/model/document_form.h"
#include "platform/dialogs/propsheet.h"
#include "platform/drawing/dc.h"
#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "platform/testing/testing_dialogs.h"
#include "tests/forms/dialog_probes.h"
#include "tests/forms/forms_fixture.h"

#include <string>
#include <vector>

namespace {

using namespace vl::testing;
using namespace form_dialog_probes;

// A box that asks for its own answer and, when told to, one about other records; it keeps
// every call and the answers it was handed.
class CAskingBox : public CFormBox {
public:
    CAskingBox(const char* name, bool own, bool other) : m_own(own), m_other(other) { m_props.m_strName = name; }
    char GetTypeLetter() const override { return 'c'; }
    BOOL HasPrompts() const override { return m_own; }
    BOOL UsesOtherRecords() const override { return m_other; }
    BOOL AddPrompts(CDC*, CRecordRegister*, DWORD, CPromptList* list, int flags, const char* caption) override
    {
        m_added.push_back({flags, list != nullptr, caption ? caption : ""});
        if (m_refuse)
            return FALSE;
        if (list && (flags & 1) && m_own)
            m_ownIndex = list->AddTextPrompt(m_props.m_strName + ":", "", PROMPT_OPTIONAL, "", "", 20, 0, 0);
        if (list && (flags & 2) && m_other)
            m_otherIndex = list->AddTextPrompt("Litter of:", "", PROMPT_OPTIONAL, "", "", 20, 0, 0);
        return TRUE;
    }
    BOOL TakePromptAnswers(CDC*, CRecordRegister*, DWORD, CPromptList* list, int flags, const char* caption) override
    {
        m_taken.push_back({flags, list != nullptr, caption ? caption : ""});
        if (list && (flags & 1) && m_ownIndex >= 0)
            m_ownAnswer = list->GetText(m_ownIndex);
        if (list && (flags & 2) && m_otherIndex >= 0)
            m_otherAnswer = list->GetText(m_otherIndex);
        return TRUE;
    }

    struct Call {
        int flags;
        bool withList;
        std::string caption;
    };
    bool m_own, m_other;
    bool m_refuse = false;
    int m_ownIndex = -1, m_otherIndex = -1;
    CString m_ownAnswer, m_otherAnswer;
    std::vector<Call> m_added, m_taken;
};

class FormPromptsTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        VlEnsureGuiEngine();
        ASSERT_TRUE(printing.CreateEx(0, "VelloryTest", "Printing", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    }
    void TearDown() override
    {
        printing.DestroyWindow();
        FormsTest::TearDown();
    }
    CAskingBox* Add(const char* name, bool own, bool other)
    {
        auto* box = new CAskingBox(name, own, other);
        form.AddBox(box);
        return box;
    }
    BOOL Gather(bool withParent, bool askOnly)
    {
        return form.GatherPromptedValues(nullptr, nullptr, 7, withParent ? &printing : nullptr, "Pedigree",
                                         askOnly);
    }

    CWnd printing;
    CDocumentForm form;
};

} // namespace

// From printing (a window asks) and from the form view (nobody is asked): every box is still
// called to add and take its questions, with no list, and nothing is shown.
TEST_F(FormPromptsTest, WhenNobodyAsksEveryBoxIsCalledAndNothingIsShown)
{
    CAskingBox* a = Add("Photo", false, false);
    CAskingBox* b = Add("Details", false, false);
    for (bool withParent : {true, false}) {
        a->m_added.clear(), a->m_taken.clear(), b->m_added.clear(), b->m_taken.clear();
        VlDialogScript script;
        EXPECT_TRUE(Gather(withParent, false));
        EXPECT_TRUE(script.Seen().empty());
        EXPECT_TRUE(script.Errors().empty());
        const int flags = withParent ? 65 : 33;
        for (CAskingBox* box : {a, b}) {
            ASSERT_EQ(box->m_added.size(), 1u);
            ASSERT_EQ(box->m_taken.size(), 1u);
            EXPECT_EQ(box->m_added[0].flags, flags);
            EXPECT_FALSE(box->m_added[0].withList);
            EXPECT_EQ(box->m_taken[0].flags, flags);
            EXPECT_FALSE(box->m_taken[0].withList);
        }
    }
    // The ask-only check: nothing to ask, and no box is called.
    a->m_added.clear(), a->m_taken.clear();
    EXPECT_FALSE(Gather(false, true));
    EXPECT_TRUE(a->m_added.empty());
    EXPECT_TRUE(a->m_taken.empty());
}

// Without a window to ask from, a box with questions is not asked at all.
TEST_F(FormPromptsTest, WithoutAWindowTheQuestionsAreNotShown)
{
    CAskingBox* box = Add("Litter", true, false);
    VlDialogScript script;
    EXPECT_TRUE(Gather(false, false));
    EXPECT_TRUE(script.Seen().empty());
    ASSERT_EQ(box->m_added.size(), 1u);
    EXPECT_EQ(box->m_added[0].flags, 33);
    EXPECT_TRUE(box->m_ownAnswer.IsEmpty());
}

// One asking box: a single dialog titled with the caption; the typed answer reaches it.
TEST_F(FormPromptsTest, OneAskingBoxIsAskedInOneDialog)
{
    CAskingBox* plain = Add("Photo", false, false);
    CAskingBox* box = Add("Litter", true, false);
    VlDialogScript script;
    CString caption;
    script.OnDialog([&](CDialog* d) {
        d->GetWindowText(caption);
        SetText(d, 39353, "Bella");
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    EXPECT_TRUE(Gather(true, false));
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_STREQ(caption, "Pedigree");
    EXPECT_STREQ(box->m_ownAnswer, "Bella");
    ASSERT_EQ(box->m_added.size(), 1u);
    EXPECT_EQ(box->m_added[0].flags, 64 + 3);
    EXPECT_TRUE(box->m_added[0].withList);
    EXPECT_EQ(box->m_added[0].caption, "Pedigree");
    ASSERT_EQ(box->m_taken.size(), 1u);
    EXPECT_EQ(box->m_taken[0].flags, 64 + 3);
    // Every box adds to the one dialog and takes from it.
    ASSERT_EQ(plain->m_added.size(), 1u);
    EXPECT_TRUE(plain->m_added[0].withList);
    EXPECT_EQ(plain->m_taken.size(), 1u);
}

// Two asking boxes after one that asks nothing: a sheet with a page titled with each asking
// box's name; each box takes its answer from its own page.
TEST_F(FormPromptsTest, SeveralAskingBoxesGetAPageEach)
{
    CAskingBox* plain = Add("Photo", false, false);
    CAskingBox* dam = Add("Dam", true, false);
    CAskingBox* sire = Add("Sire", true, false);
    VlDialogScript script;
    CString caption, tab0, tab1;
    int pages = 0, first = -1;
    script.OnDialog([&](CDialog* d) {
        auto* sheet = static_cast<CPropertySheet*>(d);
        d->GetWindowText(caption);
        pages = sheet->GetPageCount();
        first = sheet->GetActiveIndex();
        tab0 = sheet->GetTabText(0);
        tab1 = sheet->GetTabText(1);
        SetText(sheet->GetActivePage(), 39353, "Rosie");
        sheet->SetActivePage(1);
        SetText(sheet->GetActivePage(), 39353, "Max");
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    EXPECT_TRUE(Gather(true, false));
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_STREQ(caption, "Pedigree");
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(first, 0);
    EXPECT_STREQ(tab0, "Dam");
    EXPECT_STREQ(tab1, "Sire");
    EXPECT_STREQ(dam->m_ownAnswer, "Rosie");
    EXPECT_STREQ(sire->m_ownAnswer, "Max");
    ASSERT_EQ(sire->m_added.size(), 1u);
    EXPECT_EQ(sire->m_added[0].flags, 64 + 1);
    ASSERT_EQ(sire->m_taken.size(), 1u);
    EXPECT_EQ(sire->m_taken[0].flags, 64 + 1);
    EXPECT_TRUE(plain->m_added.empty());
    EXPECT_TRUE(plain->m_taken.empty());
}

// Questions about other records go on a first page "Other Records"; the sheet opens on the
// page after it.
TEST_F(FormPromptsTest, OtherRecordQuestionsComeFirstAndTheSheetOpensAfterThem)
{
    CAskingBox* litter = Add("Litter", true, true);
    VlDialogScript script;
    CString tab0, tab1;
    int pages = 0, first = -1;
    script.OnDialog([&](CDialog* d) {
        auto* sheet = static_cast<CPropertySheet*>(d);
        pages = sheet->GetPageCount();
        first = sheet->GetActiveIndex();
        tab0 = sheet->GetTabText(0);
        tab1 = sheet->GetTabText(1);
        SetText(sheet->GetActivePage(), 39353, "Spring");
        sheet->SetActivePage(0);
        SetText(sheet->GetActivePage(), 39353, "Bella");
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    EXPECT_TRUE(Gather(true, false));
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(first, 1);
    EXPECT_STREQ(tab0, "Other Records");
    EXPECT_STREQ(tab1, "Litter");
    EXPECT_STREQ(litter->m_otherAnswer, "Bella");
    EXPECT_STREQ(litter->m_ownAnswer, "Spring");
    ASSERT_EQ(litter->m_taken.size(), 2u);
    EXPECT_EQ(litter->m_taken[0].flags, 64 + 2); // the other records first
    EXPECT_EQ(litter->m_taken[1].flags, 64 + 1);
}

// Cancel stops the output; with ask-only both OK and Cancel say there was something to ask,
// and no answer is handed back.
TEST_F(FormPromptsTest, CancelAndAskOnly)
{
    struct Case {
        const char* what;
        bool twoBoxes;
        bool askOnly;
        int button;
        BOOL result;
        bool answered;
    } cases[] = {
        {"dialog, OK", false, false, IDOK, TRUE, true},
        {"dialog, Cancel", false, false, IDCANCEL, FALSE, false},
        {"dialog, ask-only OK", false, true, IDOK, TRUE, false},
        {"dialog, ask-only Cancel", false, true, IDCANCEL, TRUE, false},
        {"sheet, Cancel", true, false, IDCANCEL, FALSE, false},
        {"sheet, ask-only OK", true, true, IDOK, TRUE, false},
        {"sheet, ask-only Cancel", true, true, IDCANCEL, TRUE, false},
    };
    for (const Case& c : cases) {
        CDocumentForm fresh;
        form.Assign(fresh);
        CAskingBox* box = Add("Litter", true, false);
        if (c.twoBoxes)
            Add("Show", true, false);
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            CWnd* page = c.twoBoxes ? static_cast<CPropertySheet*>(d)->GetActivePage() : d;
            SetText(page, 39353, "Typed");
            Click(d, c.button);
            EndIfStillOpen(d);
        });
        EXPECT_EQ(Gather(true, c.askOnly), c.result) << c.what;
        EXPECT_TRUE(script.Done()) << c.what;
        EXPECT_EQ(box->m_taken.empty(), !c.answered) << c.what;
        EXPECT_EQ(box->m_ownAnswer == "Typed", c.answered) << c.what;
    }
}

// A box that refuses to add its questions stops the output before anything is shown.
TEST_F(FormPromptsTest, ABoxThatRefusesStopsTheOutput)
{
    for (bool asks : {false, true}) {
        CDocumentForm fresh;
        form.Assign(fresh);
        Add("Photo", false, false)->m_refuse = true;
        CAskingBox* later = Add("Litter", asks, false);
        VlDialogScript script;
        EXPECT_FALSE(Gather(true, false)) << asks;
        EXPECT_TRUE(script.Seen().empty()) << asks;
        EXPECT_TRUE(later->m_taken.empty()) << asks;
    }
}
