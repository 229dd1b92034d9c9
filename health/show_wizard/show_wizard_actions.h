// What the Show Records Wizard does to the show records, apart from its windows: the
// shows found in the records, the classes of one show, and the changes and deletions
// applied to every record of a show or of a class. Each gathers the numbers of the
// records concerned first and only then changes them, so records that move in the index
// as their show name changes are each changed once.
#pragma once

#include "health/show_wizard/show_class_records.h"

#include <vector>

class CRecordRegister;

// Every show of the register once, with the details of its first record in record-number
// order, in the order of the show list. Records without show name or show date are left out.
void CollectShows(CRecordRegister& reg, std::vector<ShowInfo>& shows);
// The classes of the show, each once, in the order of the class list.
void CollectClasses(CRecordRegister& reg, const ShowInfo& show, std::vector<ClassInfo>& classes);

// Writes the new show details into every record of the old show (one bulk change,
// committed at the end; a record the register refuses takes the whole change back and the
// refusal travels on). The number of records changed.
int ApplyShowDetails(CRecordRegister& reg, const ShowInfo& oldShow, const ShowInfo& newShow);
// The same for the class details of every record of the old class of the show.
int ApplyClassDetails(CRecordRegister& reg, const ShowInfo& show, const ClassInfo& oldClass,
                      const ClassInfo& newClass);
// Deletes every record of the show (of the class of the show), without a question per
// record; records that link to them lose the link. The number of records deleted.
int DeleteShowRecordsOf(CRecordRegister& reg, const ShowInfo& show);
int DeleteClassRecordsOf(CRecordRegister& reg, const ShowInfo& show, const ClassInfo& cls);

// The position of the details in a list sorted by CompareForList, or -(insertion point)-1.
int FindShowInList(const std::vector<ShowInfo>& shows, const ShowInfo& show);
int FindClassInList(const std::vector<ClassInfo>& classes, const ClassInfo& cls);
