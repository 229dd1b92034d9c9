// The forms tests' box kinds and the store tests' record type, built into this executable
// too: the merge fields are printed through the printing tests' fixture, and a sample
// animal needs a contacts register beside it.
#include "tests/forms/test_box_kinds.cpp"
#include "tests/store/support/test_record_type.cpp"
