// The record lists' Form > Print: the print dialog with its choice of form, printing the
// selected record of a list, showing first the form the user printed last for that record
// type. Start-up puts it behind the record lists' Print command once.
#pragma once

#include "platform/base/types.h"

class CRecordIndex;
class CWnd;

void PrintDocumentFormFromList(CWnd* parent, CRecordIndex* index, LONG current);
void InstallDocumentFormPrinting();
