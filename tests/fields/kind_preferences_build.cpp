// The store tests' fixed preferences of the field kinds, built into this executable too.
#include "tests/store/kind_preferences.cpp"
