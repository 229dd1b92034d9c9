// The store tests' record type, built into this executable too.
#include "tests/store/support/test_record_type.cpp"
