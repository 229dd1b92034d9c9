#include "breeding/mating_kind.h"

#include "breeding/mating_record.h"

void RegisterMatingKindWithForms()
{
    RegisterMatingKind();
}

CFieldTable* MatingFieldTable()
{
    return &GetMatingFieldTable();
}
