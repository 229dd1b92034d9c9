// A record kind described as data: a description that lacks a required part, or names a
// register that holds another type, is refused at start-up with a message that names the
// kind and the part, and nothing of it is registered; a complete one fills its table and
// its forms once.
#include "shell/record_kind.h"

#include "shell/record_types.h"
#include "store/records/record.h"
#include "ui/messages/message_functions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_boxes;

int CaptureBox(const char* text, const char*, UINT, UINT, UINT, UINT, const char*)
{
    g_boxes.emplace_back(text ? text : "");
    return IDOK;
}

int g_fieldCalls = 0;
int g_formCalls = 0;

void AddOneField(CFieldTable& t)
{
    ++g_fieldCalls;
    t.AddTextField(2, 0x50E, "Kennel\nKennel\nKennel\nKennel\n20");
}

void AddForms(CFieldTable&)
{
    ++g_formCalls;
}

// A complete description of a kind in the vet records' register.
RecordKindDesc CompleteDesc()
{
    RecordKindDesc d;
    d.typeKey = "VetRec";
    d.recordClass = RUNTIME_CLASS(CRecord);
    d.registerIndex = kRegVetRec;
    d.addFields = AddOneField;
    d.singular = "vet record";
    d.plural = "vet records";
    d.registerForms = AddForms;
    return d;
}

class RecordKindTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_boxes.clear();
        g_fieldCalls = 0;
        g_formCalls = 0;
        m_previous = SetPromptMessageBoxProc(CaptureBox);
    }
    void TearDown() override { SetPromptMessageBoxProc(m_previous); }

    PromptMessageBoxProc m_previous = nullptr;
};

TEST_F(RecordKindTest, AnIncompleteDescriptionIsRefusedWithAMessageNamingWhatIsMissing)
{
    const LinkedFieldNames strayLink[] = {{12, "~Owner~", "Owner"}};
    const struct {
        const char* what;
        void (*spoil)(RecordKindDesc&);
        const char* message;
    } cases[] = {
        {"no key", [](RecordKindDesc& d) { d.typeKey = nullptr; },
         "The record type \"(no key)\" cannot be set up: its description gives no type key."},
        {"an empty key", [](RecordKindDesc& d) { d.typeKey = ""; },
         "The record type \"(no key)\" cannot be set up: its description gives no type key."},
        {"no class", [](RecordKindDesc& d) { d.recordClass = nullptr; },
         "The record type \"VetRec\" cannot be set up: its description gives no record class."},
        {"a register past the last", [](RecordKindDesc& d) { d.registerIndex = 9; },
         "The record type \"VetRec\" cannot be set up: its register number 9 is not one of 0 to 8."},
        {"no register", [](RecordKindDesc& d) { d.registerIndex = -1; },
         "The record type \"VetRec\" cannot be set up: its register number -1 is not one of 0 to 8."},
        // The key a file knows the vaccinations by, in the vet records' register.
        {"another register's key", [](RecordKindDesc& d) { d.typeKey = "JabRec"; },
         "The record type \"JabRec\" cannot be set up: register 5 holds the record type \"VetRec\"."},
        {"no fields", [](RecordKindDesc& d) { d.addFields = nullptr; },
         "The record type \"VetRec\" cannot be set up: its description gives no fields."},
        {"no plural", [](RecordKindDesc& d) { d.plural = nullptr; },
         "The record type \"VetRec\" cannot be set up: its description gives no names for one record and for "
         "several."},
        {"no singular", [](RecordKindDesc& d) { d.singular = ""; },
         "The record type \"VetRec\" cannot be set up: its description gives no names for one record and for "
         "several."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_boxes.clear();
        g_fieldCalls = g_formCalls = 0;
        RecordKindDesc desc = CompleteDesc();
        c.spoil(desc);
        CRecordKind kind(desc);
        EXPECT_FALSE(kind.RegisterWithForms());
        ASSERT_EQ(g_boxes.size(), 1u);
        EXPECT_EQ(g_boxes[0], c.message);
        // Nothing of the kind is registered: no fields, no key, no forms.
        EXPECT_EQ(g_fieldCalls, 0);
        EXPECT_EQ(g_formCalls, 0);
        EXPECT_EQ(kind.Table().GetFieldCount(), 0);
        EXPECT_TRUE(kind.Table().m_strTypeKey.IsEmpty());
        EXPECT_EQ(kind.Table().m_pRecordClass, nullptr);
    }

    // A linked kind's names taken from a register that does not exist.
    g_boxes.clear();
    RecordKindDesc desc = CompleteDesc();
    desc.linkedNames = strayLink;
    CRecordKind kind(desc);
    EXPECT_FALSE(kind.Register());
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0],
              "The record type \"VetRec\" cannot be set up: its linked names name the register number "
              "12, which is not one of 0 to 8.");
    EXPECT_EQ(kind.Table().GetFieldCount(), 0);
}

TEST_F(RecordKindTest, ACompleteDescriptionFillsTheTableAndItsFormsOnce)
{
    // A table of the animal kind with one exported name, whose caption the kind takes over
    // under its link.
    CFieldTable animals;
    animals.AddFieldAlias("Colour", "Colour", TRUE);
    const LinkedFieldNames linked[] = {{kRegAnimal, "Patient", "Vivezud"}};
    const int words[] = {2};
    RecordKindDesc desc = CompleteDesc();
    desc.listImage = 26;
    desc.wordListFields = words;
    desc.linkedNames = linked;
    desc.nameTemplate = "<Kennel>";
    CRecordKind kind(desc);

    EXPECT_TRUE(kind.Register(&animals, nullptr));
    EXPECT_TRUE(kind.RegisterWithForms());
    EXPECT_TRUE(kind.Register(&animals, nullptr));
    EXPECT_TRUE(kind.RegisterWithForms());
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_EQ(g_fieldCalls, 1);
    EXPECT_EQ(g_formCalls, 1);

    const CFieldTable& t = kind.Table();
    EXPECT_EQ(t.m_strTypeKey, "VetRec");
    EXPECT_EQ(t.m_nRegisterIndex, 5);
    EXPECT_EQ(t.m_pRecordClass, RUNTIME_CLASS(CRecord));
    // Picture 26 of the 16-pixel strip starts at pixel 416, in either state.
    EXPECT_EQ(t.m_nImageX, 416);
    EXPECT_EQ(t.m_nImageY, 416);
    EXPECT_EQ(t.GetFieldCount(), 1);
    ASSERT_EQ(t.m_tokenFields.GetCount(), 1);
    EXPECT_EQ(t.m_tokenFields[0], 2);
    EXPECT_EQ(t.m_strSingular, "vet record");
    EXPECT_EQ(t.m_strPlural, "vet records");
    EXPECT_EQ(t.m_strTitleTemplate, "<Kennel>");
    CString caption;
    ASSERT_TRUE(t.m_fieldCaptions.Lookup("VivezudColour", caption));
    EXPECT_EQ(caption, "Patient, Colour");
}

} // namespace
