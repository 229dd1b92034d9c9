/*
 * Checks how a drop-down list in a dialog exchanges a field id with the program through
 * DDX_FieldIdCombo. A table of three fields supplies the names, and a dialog built in memory holds
 * the combo box. Exchange() runs one pass in either direction: loading fills the box and selects
 * an item, and saving turns the selected item back into a field id. Tests that save from a filled
 * box load first, because loading is what puts the items there.
 */
#include "store/roles/field_id_combo.h"
#include "platform/controls/combobox.h"
#include "platform/dialogs/ddx.h"
#include "platform/dialogs/dialog.h"
#include "platform/windows/app.h"
#include "store/fields/field_id_list.h"
#include "store/fields/field_table.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kCombo = 1001;

const CFieldTable& ComboTable();

class CComboRecord : public CRecord {
    DECLARE_DYNCREATE(CComboRecord)
public:
    CComboRecord() { m_pFieldTable = &ComboTable(); }
};
IMPLEMENT_DYNCREATE(CComboRecord, CRecord)

const CFieldTable& ComboTable()
{
    static CFieldTable* table = [] {
        auto* t = new CFieldTable;
        t->m_pRecordClass = RUNTIME_CLASS(CComboRecord);
        t->m_byRecordType = 0xE6;
        t->m_byCurrentLayout = 1;
        t->AddTextField(15, 0x6, "Name\nName\nNm\nName\n20", nullptr);
        // All the names differ, which shows the part of the label the box uses: it lists Born, the
        // second part, and neither Date Of Birth nor DOB.
        t->AddDateField(30, 0x6, "Date Of Birth\nBorn\nDOB\nDateOfBirth\n10");
        t->AddTextField(1, 0, "Ignore\nIgnore\nIgn\nIgnore\n0", nullptr);
        t->CompleteFieldTable();
        return t;
    }();
    return *table;
}

std::vector<BYTE> ComboTemplate()
{
    VlDialogTemplate t;
    // Without WS_VISIBLE the dialog is created but does not appear on the screen.
    t.style = WS_POPUP | WS_CAPTION | DS_SETFONT;
    t.cx = 150, t.cy = 60;
    t.pointSize = 8;
    t.typeface = "MS Sans Serif";
    VlDialogItem combo;
    combo.className = "ComboBox";
    combo.id = kCombo;
    combo.style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST;
    combo.x = 7, combo.y = 7, combo.cx = 120, combo.cy = 60;
    t.items.push_back(combo);
    return VlBuildDialogTemplate(t);
}

class FieldIdComboTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        m_reg.Attach(&m_doc, &ComboTable(), m_doc.AddRegister(&m_reg));
        ASSERT_TRUE(m_dialog.CreateIndirect(ComboTemplate()));
        // The 0 ends the argument list and is not a field, so the list holds three ids in this
        // order.
        m_ids.AppendIds(15, 30, 1, 0);
    }
    void TearDown() override
    {
        m_dialog.DestroyWindow();
        m_reg.Reset();
    }
    // The id is passed by value and handed back, so a caller sees what a save pass wrote into it,
    // or the same id again where the exchange left it alone.
    int Exchange(BOOL save, int id, const CFieldIdList& ids, const char* text1 = nullptr)
    {
        CDataExchange dx(&m_dialog, save);
        DDX_FieldIdCombo(&dx, kCombo, id, ids, &m_reg, text1);
        return id;
    }
    CComboBox* Combo() { return static_cast<CComboBox*>(m_dialog.GetDlgItem(kCombo)); }
    std::vector<std::string> Items()
    {
        std::vector<std::string> items;
        for (int i = 0; i < Combo()->GetCount(); ++i) {
            CString text;
            Combo()->GetLBText(i, text);
            items.push_back(text.GetString());
        }
        return items;
    }

    CRegisterSet m_doc;
    CRecordRegister m_reg;
    CDialog m_dialog;
    CFieldIdList m_ids;
};

TEST_F(FieldIdComboTest, LoadingFillsTheBoxWithMediumNamesAndSelectsTheField)
{
    Exchange(FALSE, 30, m_ids, "(skip this column)");
    EXPECT_EQ(Items(), (std::vector<std::string>{"Name", "Born", "(skip this column)"}));
    EXPECT_EQ(Combo()->GetCurSel(), 1);
    // Items are found by the field id they carry: 15 at item 0 and 1 at item 2, while the unknown
    // 99 gives -1. Passing 1 as the second argument does not hide item 0.
    EXPECT_EQ(FindComboItemByData(Combo(), 1, 15), 0);
    EXPECT_EQ(FindComboItemByData(Combo(), 0, 1), 2);
    EXPECT_EQ(FindComboItemByData(Combo(), 0, 99), -1);
    Combo()->SetCurSel(2);
    // Item 2 carries field 1, so saving replaces the 30 passed in. The caption set for that item
    // while loading plays no part.
    EXPECT_EQ(Exchange(TRUE, 30, m_ids), 1);
}

TEST_F(FieldIdComboTest, AFieldTheListDoesNotHoldSelectsTheFirstItem)
{
    Exchange(FALSE, 99, m_ids);
    EXPECT_EQ(Combo()->GetCurSel(), 0);
    // Without a replacement text, field 1 shows the name from its own label.
    EXPECT_EQ(Items()[2], "Ignore");
}

TEST_F(FieldIdComboTest, AnEmptyListGivesNoFieldAndNeverTouchesTheControl)
{
    const CFieldIdList empty;
    // With no fields to choose from, saving gives 0 in place of the 30 passed in, while loading
    // returns the 30 unchanged.
    EXPECT_EQ(Exchange(TRUE, 30, empty), 0);
    EXPECT_EQ(Exchange(FALSE, 30, empty), 30);
    EXPECT_EQ(Combo()->GetCount(), 0);
}

TEST_F(FieldIdComboTest, SavingWithoutASelectionKeepsTheField)
{
    Exchange(FALSE, 30, m_ids);
    // Removes the selection that loading made, so the save pass has no item to take an id from and
    // must leave the 30 as it is.
    Combo()->SetCurSel(-1);
    EXPECT_EQ(Exchange(TRUE, 30, m_ids), 30);
}

} // namespace
