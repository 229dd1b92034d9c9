// What start-up registers of the mating kind: its fields (mating_record.h), then the form
// types it offers, in that order; and its field table and sample records for the table of
// record types.
#pragma once

class CFieldTable;
class CMainDatabaseDoc;
class CNamedStringMap;

// The fields of the mating kind, then its form registrations. Runs once.
void RegisterMatingKindWithForms();
CFieldTable* MatingFieldTable();
void AddSampleMatings(CMainDatabaseDoc& doc, CNamedStringMap& terms);
