// The mating's Record Details texts and its breedings form text. Every variant starts with
// the pair, the mating's dates and its litter (the fifteen litter mates, then the fifteen
// registered ones); "All Details" then gives each parent's birth, breed, registration and
// owner, the nesting period, the charges, the litter's counts and weights and its diet,
// before the user fields, the notes and the admin fields.
#include "breeding/mating_record.h"

#include "pedigree/breedings.h"
#include "records/common/record_details_builder.h"
#include "values/terms_service.h"

#include <initializer_list>

namespace {

void AddCommonPart(CRecordDetailsBuilder& b)
{
    b.AddTitleField("~Father~", "Father");
    b.AddTitleField("~Mother~", "Mother");
    b.StartSection();
    b.AddFields({{"~StartDate~", "StartDate"},
                  {"~EndDate~", "EndDate"},
                  {"~GestationPeriod~", "MotherGestationPeriodDescription"},
                  {"~DueDate~", "ExpectedDateOfBirth"},
                  {"~Actual~ ~DateOfBirth~", "DateOfBirth"}});
    for (const char* list : {"LitterMate", "RegLitterMate"}) {
        b.StartSection();
        const bool registered = list[0] == 'R';
        for (int n = 1; n <= 15; ++n) {
            CString label, prefix;
            label.Format(registered ? "~Child~ ~For~ ~Registration~ #%d" : "~Child~ #%d", n);
            prefix.Format("%s%d", list, n);
            b.AddTitleField(label, prefix);
        }
    }
}

void AddParent(CRecordDetailsBuilder& b, const char* of, const char* parent)
{
    b.StartSection();
    const CString prefix(parent);
    const CString ofThe(of);
    b.AddField(ofThe + " ~DateOfBirth~", prefix + "DateOfBirth");
    b.AddField(ofThe + " ~FullBreed~", prefix + "Type");
    b.AddField(ofThe + " ~ShortRegistrationNo~", prefix + "RegNo");
    b.AddContactBlock(ofThe + " ~Owner~", prefix + "Owner");
}

void AddAllDetails(CRecordDetailsBuilder& b)
{
    AddParent(b, "~OfTheFather~", "Father");
    AddParent(b, "~OfTheMother~", "Mother");
    b.StartSection();
    b.AddFields({{"~NestingPeriod~", "ReadyWhenPeriod"}, {"~ReadyBy~ ~Date~", "ReadyWhenDate"}});
    b.StartSection();
    // The dictionary has no word of its own for the total, so it reads as written.
    b.AddFields({{"~Tag~", "Tag"},
                  {"~Fee~", "Fee"},
                  {"~Costs~", "Costs"},
                  {"~ReasonForCosts~", "ReasonForCosts"},
                  {"Total", "TotalCharge"}});
    b.StartSection();
    b.AddFields({{"~Litter~ ~ShortRegistrationNo~", "LitterRegNo"},
                  {"#~NumberLive~", "NumberLive"},
                  {"#~NumberDiedInNesting~", "NumberDiedInNesting"},
                  {"#~SurvivingMales~", "SurvivingMales"},
                  {"#~SurvivingFemales~", "SurvivingFemales"},
                  {"~Average~ ~BirthWeight~", "AvgWeightAt4Weeks"},
                  {"~BirthWeight~ ~Range~", "WeightAt4WeeksRange"}});
    b.AddMultilineField("~Diet~", "Diet");
    b.AddUserFields();
    b.AddNotes();
    b.StartSection();
    b.AddAdminFields();
}

} // namespace

CString BuildMatingRecordDetailsText(int kind, int variant)
{
    if (variant < 0 || variant > 3)
        return CString();
    CRecordDetailsBuilder builder;
    AddCommonPart(builder);
    switch (variant) {
    case 0:
        builder.StartSection();
        builder.AddAdminFields();
        break;
    case 1:
        AddAllDetails(builder);
        break;
    case 2:
        builder.AddNotes();
        break;
    default:
        builder.AddUserFields();
        break;
    }
    return ExpandedTerms(builder.GetText(kind));
}

CString CMatingRecord::GetDetailsFormText(int kind, int variant, int) const
{
    return BuildMatingRecordDetailsText(kind, variant);
}

CString CMatingRecord::GetBreedingsFormText(int, int formSet, int) const
{
    return FormatBreedingsFormText("<FatherShortTitledName> x <MotherShortTitledName>", formSet);
}
