// The record lists' Form > Print and Form > Save As. Print opens the print dialog with its
// choice of form, printing the selected record of a list, showing first the form the user
// printed last for that record type; when the user keeps text forms of his own for the
// record type he first picks the form, and a text form prints through its own dialog. Save As saves that form (or, with none printed yet,
// the first of the record type's forms) as picture files for the selected record. Start-up
// puts both behind the record lists' commands once.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CRecordIndex;
class CRecordRegister;
class CWnd;

void PrintDocumentFormFromList(CWnd* parent, CRecordIndex* index, LONG current);
// Print when the user keeps text forms of his own for the record type: the user picks the
// form (the document form Print would open on, then those text forms); a document form
// goes on as above, a text form opens the text form's Print Form dialog over the list's
// records. Without such forms Print goes straight to the document forms.
void PrintFormFromList(CWnd* parent, CRecordIndex* index, LONG current);
void SaveDocumentFormFromList(CWnd* parent, CRecordIndex* index, LONG current);
// Save As when the record type has text or HTML forms too: the user picks the form (the
// document form Save As would offer, then the text forms, then the HTML forms); a
// document form goes on as above, a text or HTML form is written for the selected record
// to a ".txt" or ".html" file chosen in the save dialog.
void SaveFormFromList(CWnd* parent, CRecordIndex* index, LONG current);
// The lines of a text form (its printed title, when it has one, a blank line, then its
// text) or of an HTML form (kind 1 or 2, its definition text) for record n, written to
// the file; FALSE with the message when the definition does not read or the file cannot
// be written.
BOOL WriteFormFileForRecord(CRecordRegister* reg, int kind, const char* definition, LONG n, const char* path,
                            CString* error);
// The print dialog with its choice of form opened on the named form, for the current record;
// TRUE when the user printed, with the form then chosen in formName.
BOOL PrintNamedDocumentForm(CWnd* parent, CRecordIndex* index, LONG current, CString& formName);
// The form Save As offers: the form printed last while the forms list still holds it,
// else the forms list's first name in its sorted order; empty when the list is empty.
CString ChooseFormToSave(CRecordRegister* reg);
void InstallDocumentFormPrinting();
