// The store tests' record type, built into this executable too: its two link
// fields and a flag stand in for an animal's father, mother and inbreeding
// lock.
#include "tests/store/support/test_record_type.cpp"
