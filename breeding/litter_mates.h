// A mating's litter: the animals whose father and mother are the mating's and whose date
// of birth is the mating's. The temporary litter-mate lists behind the litter counts and
// the "LitterMate<n>" and "RegLitterMate<n>" field references, and the Litter Mates
// command, which first makes sure the mating has
// a whole date of birth.
#pragma once

#include "platform/base/types.h"
#include "values/dates/date_value.h"

#include <memory>

class CMatingRecord;
class CRecordIndex;
class CRecordRegister;
class CWnd;

// The litter (list 0) or its animals marked for registration documents (list 1) of the
// mating of that number, by name; null when the mating has no number yet, the document is
// in the middle of a change, or the list does not apply.
std::unique_ptr<CRecordIndex> BuildLitterMateIndex(CRecordRegister* matings, int list, LONG mating);

// The number of animals of the mating's litter list whose sex code (1 male, 0 female, 2
// not set) equals sex; sex 2 counts them all. 0 when the list cannot be built.
int CountLitterMates(CRecordRegister* matings, int list, LONG mating, int sex);

// Which litter list and litter mate a field reference begins with: "RegLitterMate" (list
// 1) or "LitterMate" (list 0), case ignored, then a decimal number n (0 and 1 both the
// first). FALSE, nothing changed, when the reference does not begin so; otherwise the
// list, the position (n - 1, at least 0) and the length of the prefix and digits.
BOOL ParseLitterMatePrefix(const char* reference, int* list, int* position, int* length);

// "~Litter~ Mates...": asks for the litter's date of birth when the mating has none or only
// part of one (Cancel changes nothing and opens nothing), then opens the litter mates
// dialog. FALSE when the mating is no stored record or the user cancelled.
BOOL RunLitterMatesCommand(CMatingRecord& mating, CWnd* parent);

