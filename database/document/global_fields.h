// The document-wide fields that "$" references name in templates (the date, the printing
// date, the logo ...). The forms engine evaluates them; it sits above the database layer,
// so it hands its evaluation down through this hook, which start-up installs once. Until
// then every such field is empty.
#pragma once

#include "platform/base/cstring.h"
#include "platform/collections/containers.h"

typedef CString (*GlobalMergeFieldProc)(const char* name, const CStringArray& options, int exportFlag);
// Returns the evaluation it replaces; null removes it.
GlobalMergeFieldProc SetGlobalMergeFieldProc(GlobalMergeFieldProc proc);
GlobalMergeFieldProc GetGlobalMergeFieldProc();
