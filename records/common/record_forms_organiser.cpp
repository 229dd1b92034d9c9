#include "records/common/record_forms_organiser.h"

namespace {
RecordFormOrganiser g_organiser = nullptr;
}

void InstallRecordFormOrganiser(RecordFormOrganiser organiser)
{
    g_organiser = organiser;
}

BOOL HasRecordFormOrganiser()
{
    return g_organiser != nullptr;
}

void OrganiseRecordForms(CWnd* parent, CRecordRegister* reg, BOOL newFormOnly)
{
    if (g_organiser && reg)
        g_organiser(parent, reg, newFormOnly);
}
