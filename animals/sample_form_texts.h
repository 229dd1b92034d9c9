// The closing advice of the sample letters and agreements of every record type: how to
// make a new form, and how to change this one or a copy of it.
#pragma once

extern const char kSampleFormEditingAdvice[];
