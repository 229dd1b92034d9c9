// The forms tests' box kinds and the store tests' record type, built into this executable
// too: the printing tests stand on the forms tests' printing fixture.
#include "tests/forms/test_box_kinds.cpp"
#include "tests/store/support/test_record_type.cpp"
