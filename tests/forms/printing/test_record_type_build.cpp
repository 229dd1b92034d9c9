// The store tests' record type, built into this executable too: the print tests print its
// records.
#include "tests/store/support/test_record_type.cpp"
