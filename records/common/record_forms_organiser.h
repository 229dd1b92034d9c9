// The Form menu's New Form and Organise Forms over the forms of a record type. The form
// designer, which sits above the record lists, puts its organiser behind them once at
// start-up; until then both commands are greyed.
#pragma once

#include "platform/base/types.h"

class CRecordRegister;
class CWnd;

// newFormOnly: make one new form without showing the organiser.
typedef void (*RecordFormOrganiser)(CWnd* parent, CRecordRegister* reg, BOOL newFormOnly);
void InstallRecordFormOrganiser(RecordFormOrganiser organiser);
BOOL HasRecordFormOrganiser();
// Runs the installed organiser; nothing without one or without a register.
void OrganiseRecordForms(CWnd* parent, CRecordRegister* reg, BOOL newFormOnly);
