// The run of the web database export: checks the animals of the scope (a sex and a name
// are needed), orders them by name with the program's quicksort and numbers them, gathers
// the breedings and the keyword index, and writes the records file with its index, the
// breedings file with its index and the keyword index. It runs behind a progress window
// with a Cancel button and either leaves the whole set of files or none: a cancel, a file
// that does not open, a line that does not write, an invalid ID or a failed close deletes
// every file the run made.
#pragma once

#include "exchange/export/webdb/web_database_settings.h"
#include "platform/base/cstring.h"
#include "platform/collections/containers.h"

#include <cstdio>
#include <vector>

class CProgressWnd;
class CRecordRegister;
class CRecordScope;
class CWnd;

class CWebDatabaseWriter {
public:
    CWebDatabaseWriter(CRecordRegister& animals, const CWebDatabaseExportSettings& settings);
    ~CWebDatabaseWriter();

    // The whole run over the scope; the progress window stands over parent. TRUE when every
    // file was written and closed.
    BOOL Run(CRecordScope& scope, CWnd* parent);

    // For the tests: a Cancel as if clicked when the progress reaches this position
    // (0: at the first record of the checking pass); -1 never.
    int m_nCancelAtPosition = -1;
    // What the run came to.
    LONG m_nExported = 0;
    LONG m_nSkippedForSex = 0;
    // The files the run opened, in the order it opened them.
    CStringArray m_files;

private:
    struct Impl;
    CRecordRegister& m_animals;
    const CWebDatabaseExportSettings& m_settings;
};
