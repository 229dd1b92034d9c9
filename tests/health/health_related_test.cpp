// The related lists of the health records: the records of the same animal and of the same
// vet, with their captions; a record without a vet has no "same vet" list, and a record
// that is the only one of its animal greys the command that would show the others.
#include "records/common/record_commands.h"
#include "shell/record_types.h"
#include "tests/health/health_fixture.h"

#include <string>

using namespace health;

namespace {

class HealthRelatedTest : public HealthTest {
protected:
    void SetUp() override
    {
        HealthTest::SetUp();
        m_vet = AddContact("Pelham");
        m_fred = AddAnimal("100% Fred");
        m_bramble = AddAnimal("Bramble");
    }
    DWORD AddJab(DWORD animal, DWORD vet)
    {
        return Add(
            Jabs(),
            [&](CRecord& r) {
                r.SetLink(kJabFieldAnimal, animal);
                if (vet != N)
                    r.SetLink(kJabFieldVet, vet);
                r.SetDate(kJabFieldDate, DateValue(2025, 3, 1));
            },
            kChangeBulk);
    }
    // Whether the command over record n of the register is enabled.
    bool Enabled(CRecordRegister& reg, int type, DWORD n, UINT id)
    {
        CRecordRef ref(&reg, LONG(n));
        std::unique_ptr<CRelatedRecordsCommand> command(MakeRelatedRecordsCommand(ref.Get(), type, id));
        return command && command->IsEnabled();
    }

    DWORD m_vet = N, m_fred = N, m_bramble = N;
};

TEST_F(HealthRelatedTest, TheSameAnimalAndTheSameVetListTheirRecordsUnderTheirNames)
{
    const DWORD first = AddJab(m_fred, m_vet);
    const DWORD second = AddJab(m_fred, m_vet);
    const DWORD other = AddJab(m_bramble, m_vet);
    CRecordRef ref(&Jabs(), LONG(first));
    auto* source = dynamic_cast<CRelatedRecordsSource*>(ref.Get());
    ASSERT_NE(source, nullptr);
    CRecordNumberArray related;
    CRecordIndex* index = nullptr;
    CString caption;
    ASSERT_TRUE(source->GetRelatedRecords(0, related, index, caption));
    EXPECT_EQ(index, Jabs().FindIndex("s-j-all-byanimal"));
    // The name is shown as written.
    EXPECT_STREQ(caption.GetString(), "Vaccination records concerning 100% Fred");
    EXPECT_EQ(related.GetCount(), 2u);
    ASSERT_TRUE(source->GetRelatedRecords(1, related, index, caption));
    EXPECT_EQ(index, Jabs().FindIndex("s-j-all-byvet"));
    EXPECT_STREQ(caption.GetString(), "Vaccination records concerning Pelham");
    EXPECT_EQ(related.GetCount(), 3u);
    EXPECT_FALSE(source->GetRelatedRecords(2, related, index, caption));
    (void)second;
    (void)other;
    EXPECT_TRUE(Enabled(Jabs(), kRegJabRec, first, kCmdJabSearchSameAnimal));
    EXPECT_TRUE(Enabled(Jabs(), kRegJabRec, first, kCmdJabTagSameVet));
    // Bramble's only vaccination: nothing else of the same animal.
    EXPECT_FALSE(Enabled(Jabs(), kRegJabRec, other, kCmdJabSearchSameAnimal));
    EXPECT_FALSE(Enabled(Jabs(), kRegJabRec, other, kCmdJabTagSameAnimal));
    EXPECT_TRUE(Enabled(Jabs(), kRegJabRec, other, kCmdJabSearchSameVet));
}

TEST_F(HealthRelatedTest, ARecordWithoutAVetHasNoSameVetList)
{
    const DWORD jab = AddJab(m_fred, N);
    AddJab(m_fred, m_vet);
    const DWORD visit = Add(
        Vets(),
        [&](CRecord& r) {
            r.SetLink(kVetFieldAnimal, m_fred);
            r.SetDate(kVetFieldVisitDate, DateValue(2025, 3, 1));
        },
        kChangeBulk);
    for (UINT id : {kCmdJabSearchSameVet, kCmdJabTagSameVet})
        EXPECT_FALSE(Enabled(Jabs(), kRegJabRec, jab, id)) << id;
    for (UINT id : {kCmdVetSearchSameVet, kCmdVetTagSameVet})
        EXPECT_FALSE(Enabled(Vets(), kRegVetRec, visit, id)) << id;
    CRecordRef ref(&Vets(), LONG(visit));
    auto* source = dynamic_cast<CRelatedRecordsSource*>(ref.Get());
    ASSERT_NE(source, nullptr);
    CRecordNumberArray related;
    CRecordIndex* index = nullptr;
    CString caption;
    ASSERT_TRUE(source->GetRelatedRecords(0, related, index, caption));
    EXPECT_STREQ(caption.GetString(), "Vet records concerning 100% Fred");
    EXPECT_FALSE(source->GetRelatedRecords(1, related, index, caption));
}

} // namespace
