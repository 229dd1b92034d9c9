// The store tests' record type and the forms tests' box kinds, built into this executable
// too: the organiser's tests keep forms of a register of that type.
#include "tests/forms/test_box_kinds.cpp"
#include "tests/store/support/test_record_type.cpp"
