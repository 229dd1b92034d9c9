// No way of entering parents can store a circular pedigree. Bella's son Rex (his mother
// Bella) and grandson Tiny (his father Rex) descend from her through both parent links;
// every way of giving Bella a father is tried with Tiny: the compact entry dialog, the
// Ancestors page, the Set/Change Father command and the register's own write. Each must
// keep Tiny out of its list, refuse him when he is forced in, and leave Bella fatherless.
#include "animals/entry/animal_ancestors_page.h"
#include "animals/entry/animal_compact_dlg.h"
#include "records/common/record_commands.h"
#include "records/common/select_record_dlg.h"
#include "shell/record_types.h"
#include "tests/animals/entry_page_fixture.h"
#include "ui/commands/command_object.h"
#include "ui/preferences/preferences.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace entrypages;

namespace {

class CircularPedigree : public EntryPageTest {
protected:
    void SetUp() override
    {
        EntryPageTest::SetUp();
        m_overlapping = UseOverlappingAncestorEntry;
        UseOverlappingAncestorEntry = 0;
        bella = Add("Bella", kSexFemale);
        rex = Add("Rex", kSexMale, N, bella);
        tiny = Add("Tiny", kSexMale, rex, N);
        duke = Add("Duke", kSexMale);
    }
    void TearDown() override
    {
        UseOverlappingAncestorEntry = m_overlapping;
        EntryPageTest::TearDown();
    }

    // What one entry path showed: the records its father list keeps out, and whether the
    // user was told why Tiny cannot be Bella's father.
    struct Outcome {
        bool hasList = true; // the register's write offers no list
        std::vector<DWORD> excluded;
        bool refused = false;
    };

    static std::vector<DWORD> Excluded(const CRecordSelectorField& selector)
    {
        std::vector<DWORD> out;
        for (DWORD i = 0; i < selector.m_excludedRecords.GetCount(); ++i)
            out.push_back(selector.m_excludedRecords.GetAt(i));
        std::sort(out.begin(), out.end());
        return out;
    }
    bool ToldOwnAncestor() const
    {
        for (const std::string& box : Boxes())
            if (box.find("own ancestor") != std::string::npos)
                return true;
        return false;
    }

public:
    // The compact entry dialog over Bella: choosing Tiny is refused at once; Tiny put into
    // the selector behind its back is refused by OK, which keeps the dialog open.
    Outcome ThroughCompactDialog()
    {
        Outcome outcome;
        m_doc->BeginChanges(0);
        CRecord* clone = Animals().BeginRecordChange(LONG(bella));
        int result = 0;
        {
            CAnimalEntCompactDlg_Vl dlg(clone, FALSE, 0, nullptr);
            VlDialogScript script;
            script.OnDialog([&](CDialog*) {
                outcome.excluded = Excluded(dlg.m_father);
                dlg.m_father.SetRecord(tiny);
                const bool chosen = dlg.m_father.m_nRecord == tiny;
                const bool toldAtChoice = ToldOwnAncestor();
                dlg.m_father.m_nRecord = tiny;
                dlg.SendMessage(WM_COMMAND, IDOK, 0);
                const bool stayed = dlg.GetSafeHwnd() && dlg.ContinueModal();
                outcome.refused = !chosen && toldAtChoice && stayed;
                if (stayed)
                    dlg.EndDialog(IDCANCEL);
            });
            result = dlg.RunEntry();
            EXPECT_TRUE(script.Errors().empty());
        }
        Animals().EndRecordChange(clone, result != 0);
        m_doc->CommitChanges(result != 0, nullptr);
        return outcome;
    }

    // The Ancestors page of Bella's sheet, the same two ways.
    Outcome ThroughAncestorsPage()
    {
        Outcome outcome;
        Edit<CAnimalAncestorsPage>(
            bella,
            [&](CAnimalAncestorsPage& page) {
                CAncestorEntrySlot& father = page.m_slots[0];
                outcome.excluded = Excluded(father);
                father.m_display.PopupAccepted(0, LPARAM(tiny));
                const bool chosen = father.m_nRecord == tiny;
                const bool toldAtChoice = ToldOwnAncestor();
                father.m_nRecord = tiny;
                page.GetParent()->SendMessage(WM_COMMAND, IDOK, 0);
                auto* sheet = dynamic_cast<CDialog*>(page.GetParent());
                const bool stayed = sheet && sheet->GetSafeHwnd() && sheet->ContinueModal();
                outcome.refused = !chosen && toldAtChoice && stayed;
                father.m_nRecord = N;
            },
            false);
        return outcome;
    }

    // Set/Change Father: its list, and Tiny chosen and confirmed anyway, which the
    // register refuses when the record is written.
    Outcome ThroughSetFather()
    {
        Outcome outcome;
        std::unique_ptr<CLinkFieldCommand> command(
            MakeLinkFieldCommand(Animals().GetRecord(LONG(bella)), kRegAnimal, 35318));
        EXPECT_NE(command, nullptr);
        if (!command)
            return outcome;
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            auto* dialog = dynamic_cast<CSelectRecordDlg*>(d);
            ASSERT_NE(dialog, nullptr);
            outcome.excluded = Excluded(*dialog->m_pSelector);
            dialog->m_pSelector->SetRecord(tiny);
            d->SendMessage(WM_COMMAND, IDOK, 0);
        });
        try {
            RunCommand(*command);
        } catch (CRecordRefusedException& e) {
            outcome.refused = e.GetMessageText().Find("own ancestor") >= 0;
        }
        EXPECT_TRUE(script.Errors().empty());
        EXPECT_FALSE(m_doc->m_bInChanges) << "the refused change closes its bracket";
        return outcome;
    }

    // Any other writer: the record changed in the register directly.
    Outcome ThroughTheRegister()
    {
        Outcome outcome;
        m_doc->BeginChanges(0);
        CRecord* clone = Animals().BeginRecordChange(LONG(bella));
        clone->SetLink(kAnimalFieldFather, tiny);
        try {
            Animals().StoreRecord(clone);
        } catch (CRecordRefusedException& e) {
            outcome.refused = e.GetMessageText().Find("own ancestor") >= 0;
            Animals().DiscardRecordChange(clone);
        }
        m_doc->CommitChanges(FALSE, nullptr);
        outcome.hasList = false;
        return outcome;
    }

protected:
    DWORD bella = N, rex = N, tiny = N, duke = N;
    int m_overlapping = 0;
};

TEST_F(CircularPedigree, NoEntryPathStoresACircularPedigree)
{
    struct Path {
        const char* name;
        Outcome (CircularPedigree::*run)();
    };
    const Path paths[] = {
        {"compact entry dialog", &CircularPedigree::ThroughCompactDialog},
        {"Ancestors page", &CircularPedigree::ThroughAncestorsPage},
        {"Set/Change Father", &CircularPedigree::ThroughSetFather},
        {"the register's write", &CircularPedigree::ThroughTheRegister},
    };
    std::vector<DWORD> line{bella, rex, tiny};
    std::sort(line.begin(), line.end());
    for (const Path& path : paths) {
        Boxes().clear();
        const Outcome outcome = (this->*path.run)();
        if (outcome.hasList) {
            EXPECT_EQ(outcome.excluded, line) << path.name << ": Bella and her descendants through both links";
        }
        EXPECT_TRUE(outcome.refused) << path.name;
        EXPECT_EQ(Parents(bella), "-/-") << path.name;
        EXPECT_EQ(Parents(tiny), "Rex/-") << path.name;
        EXPECT_EQ(m_doc->CountPendingRecords(), 0) << path.name;
        for (const std::string& box : Boxes())
            EXPECT_EQ(box.find("an vivezud"), std::string::npos) << path.name << ": " << box;
    }
}

// A father who is no descendant is taken on every path, so the refusals above are about
// the pedigree, not about the paths.
TEST_F(CircularPedigree, AnUnrelatedFatherIsStored)
{
    m_doc->BeginChanges(0);
    CRecord* clone = Animals().BeginRecordChange(LONG(bella));
    clone->SetLink(kAnimalFieldFather, duke);
    Animals().StoreRecord(clone);
    m_doc->CommitChanges(TRUE, nullptr);
    EXPECT_EQ(Parents(bella), "Duke/-");
    // Tiny's father may be changed to another animal while Bella's line stands.
    m_doc->BeginChanges(0);
    clone = Animals().BeginRecordChange(LONG(tiny));
    clone->SetLink(kAnimalFieldFather, duke);
    Animals().StoreRecord(clone);
    m_doc->CommitChanges(TRUE, nullptr);
    EXPECT_EQ(Parents(tiny), "Duke/-");
    // A record may not be its own parent, and a new one is checked as it is added.
    m_doc->BeginChanges(0);
    CRecord* added = Animals().AddRecord(nullptr, nullptr, 0, nullptr);
    added->SetTextField(kAnimalFieldName, "Echo");
    added->SetLink(kAnimalFieldMother, DWORD(added->m_nRecordNumber));
    EXPECT_THROW(Animals().FinishNewRecord(added, TRUE), CRecordRefusedException);
    m_doc->CommitChanges(FALSE, nullptr);
    EXPECT_EQ(Animals().m_allocated.GetCount(), 4);
}

// A loop may run through an animal that is still being added: Bella is given the new Echo
// as her father and stored, then Echo is given Tiny (Bella's grandson) as his father in
// the same change. Echo must be refused, although no committed animal links to him yet.
TEST_F(CircularPedigree, ALoopThroughAnAnimalBeingAddedIsRefused)
{
    m_doc->BeginChanges(0);
    CRecord* echo = Animals().AddRecord(nullptr, nullptr, 0, nullptr);
    echo->SetTextField(kAnimalFieldName, "Echo");
    echo->SetFlagField(kAnimalFieldSex, kSexMale);
    CRecord* clone = Animals().BeginRecordChange(LONG(bella));
    clone->SetLink(kAnimalFieldFather, DWORD(echo->m_nRecordNumber));
    Animals().StoreRecord(clone);
    echo->SetLink(kAnimalFieldFather, tiny);
    try {
        Animals().FinishNewRecord(echo, TRUE);
        ADD_FAILURE() << "Echo was stored as an ancestor of his own father";
    } catch (CRecordRefusedException& e) {
        EXPECT_NE(std::string(e.m_strMessage.GetString()).find("own ancestor"), std::string::npos)
            << e.m_strMessage.GetString();
    }
    m_doc->CommitChanges(FALSE, nullptr);
    EXPECT_EQ(Parents(bella), "-/-");
    // Added with parents and no animal linking to him, a new animal is stored.
    const DWORD fido = Add("Fido", kSexMale, duke, bella);
    EXPECT_EQ(Parents(fido), "Duke/Bella");
}

// Two animals added in one change may be open together. Fox, still open, is given Echo as
// his father; Echo, whom no stored animal links to yet, is then given Fox. Echo's change is
// refused: the walk up from Fox meets the father Fox's open change gives him. Fox's change
// is then dropped, and neither has a father.
TEST_F(CircularPedigree, ALoopThroughAnotherOpenChangeIsRefused)
{
    m_doc->BeginChanges(0);
    const LONG echo = Animals().AddRecord(nullptr, nullptr, 0, nullptr)->m_nRecordNumber;
    CRecord* made = Animals().GetRecord(echo);
    made->SetTextField(kAnimalFieldName, "Echo");
    made->SetFlagField(kAnimalFieldSex, kSexMale);
    Animals().FinishNewRecord(made, TRUE);
    const LONG fox = Animals().AddRecord(nullptr, nullptr, 0, nullptr)->m_nRecordNumber;
    made = Animals().GetRecord(fox);
    made->SetTextField(kAnimalFieldName, "Fox");
    made->SetFlagField(kAnimalFieldSex, kSexMale);
    Animals().FinishNewRecord(made, TRUE);
    CRecord* foxChange = Animals().BeginRecordChange(fox);
    foxChange->SetLink(kAnimalFieldFather, DWORD(echo));
    CRecord* echoChange = Animals().BeginRecordChange(echo);
    echoChange->SetLink(kAnimalFieldFather, DWORD(fox));
    try {
        Animals().StoreRecord(echoChange);
        ADD_FAILURE() << "Echo was stored as the father of his own father";
    } catch (CRecordRefusedException& e) {
        EXPECT_NE(std::string(e.m_strMessage.GetString()).find("its Sire 'Fox' descends from it"), std::string::npos)
            << e.m_strMessage.GetString();
        Animals().DiscardRecordChange(echoChange);
    }
    Animals().DiscardRecordChange(foxChange);
    m_doc->CommitChanges(TRUE, nullptr);
    EXPECT_EQ(Parents(DWORD(echo)), "-/-");
    EXPECT_EQ(Parents(DWORD(fox)), "-/-");
}

} // namespace
