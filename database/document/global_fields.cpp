/*
 * Holds one program-wide evaluation function and answers the document's global fields through it.
 */
#include "database/document/global_fields.h"

#include "database/document/database_doc.h"

namespace {
GlobalMergeFieldProc g_globalMergeField = nullptr;
} // namespace

GlobalMergeFieldProc SetGlobalMergeFieldProc(GlobalMergeFieldProc proc)
{
    GlobalMergeFieldProc previous = g_globalMergeField;
    g_globalMergeField = proc;
    return previous;
}

GlobalMergeFieldProc GetGlobalMergeFieldProc()
{
    return g_globalMergeField;
}

CString CDatabaseDoc::GetGlobalFieldValue(const char* name, const CStringArray& options, int flag)
{
    // A null or empty name gives empty text here and is not passed on to the evaluation.
    if (!name || !*name || !g_globalMergeField)
        return CString();
    return g_globalMergeField(name, options, flag);
}
