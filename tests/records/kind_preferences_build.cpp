// The store tests' fixed preferences of the field kinds, built into this executable too.
#include "tests/store/support/kind_preferences.cpp"
