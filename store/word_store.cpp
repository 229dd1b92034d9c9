/*
 * Keeps one replaceable factory through which word dictionaries are made.
 */
#include "store/word_store.h"

#include "platform/exceptions.h"

namespace {

RecordWordStoreFactory g_pfnWordStoreFactory = nullptr;

} // namespace

RecordWordStoreFactory SetRecordWordStoreFactory(RecordWordStoreFactory factory)
{
    // Returned so that a caller can put it back later; null when none was installed.
    RecordWordStoreFactory previous = g_pfnWordStoreFactory;
    g_pfnWordStoreFactory = factory;
    return previous;
}

CRecordWordStore* CreateRecordWordStore()
{
    if (!g_pfnWordStoreFactory)
        AfxThrowNotSupportedException();
    return g_pfnWordStoreFactory();
}
