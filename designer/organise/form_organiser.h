// The Form menu's Organise Forms and New Form over the forms of one record type: the
// organiser's working lists are loaded from the register's forms lists and written back
// when the user confirms, and the form chosen becomes the record type's current form.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

class COrganiseFormsDlg;
class CRecordRegister;
class CWnd;

// Fills the dialog's working lists with copies of the register's forms lists of the three
// kinds (each refreshed first) and its initial selection with the record type's current
// form.
void LoadOrganiseFormsLists(CRecordRegister& reg, COrganiseFormsDlg& dialog);
// After OK: per kind, the working definitions with every text that equals the built-in
// form of its name turned back into the empty marker, and the working icons, replace the
// register's when they differ. TRUE (and the database marked modified) when anything was
// replaced.
BOOL StoreOrganisedForms(CRecordRegister& reg, COrganiseFormsDlg& dialog);
// Records the form as the record type's current form of its kind and the kind as the
// current one, in the database's settings.
void ShowRegisterForm(CRecordRegister& reg, int kind, const char* name);

// The Organise Forms command: the dialog over the register's forms, stored on OK.
void OrganiseRegisterForms(CWnd* parent, CRecordRegister* reg);
// The New Form command: a new form without the dialog being shown; the lists are written
// back as they stand, the form becomes current, and a hint says how to go on.
void NewRegisterForm(CWnd* parent, CRecordRegister* reg);

// Puts the two commands behind the record lists' Form menu. Called once at start-up.
void InstallFormOrganiser();
