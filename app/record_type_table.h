// The record types the program is built with, put into the shell's table by register number.
#pragma once

void FillRecordTypeTable();
