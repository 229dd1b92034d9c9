// The forms tests' box kinds and the store tests' record type, built into this executable
// too: a printed pedigree needs a form, and its animals a contacts register beside them.
#include "tests/forms/test_box_kinds.cpp"
#include "tests/store/support/test_record_type.cpp"
