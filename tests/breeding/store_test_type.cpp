// The store tests' record type, built into this executable too: an empty register
// of it holds the contacts' place in the tests' documents.
#include "tests/store/support/test_record_type.cpp"
