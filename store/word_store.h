// The dictionary of words behind a tokenised text field: each distinct word gets a
// 16-bit number, and the register saves one dictionary per tokenised field as its own
// archive object (marker 0xFD02). The record store reaches the dictionaries through this
// interface; the program installs the factory that makes them.
#pragma once

#include "platform/types.h"

class CArchive;

class CRecordWordStore {
public:
    virtual ~CRecordWordStore() = default;
    // The number of a word (adding it when new), or -1: for a length of 0 or of 256 and
    // more, or for a new word when the dictionary is full.
    virtual int FindOrAddWord(const char* chars, int length) = 0;
    // The characters and length of word number id, or null when the dictionary has none.
    virtual const char* GetWord(int id, int* length) const = 0;
    virtual void Reset() = 0;
    // Saves or loads the dictionary; the scramble flag and key words come from the
    // document and pass through unchanged.
    virtual void Serialize(CArchive& ar, BOOL scrambled, DWORD keyA, DWORD keyB) = 0;
};

using RecordWordStoreFactory = CRecordWordStore* (*)();

// Installs the factory; returns the previous one.
RecordWordStoreFactory SetRecordWordStoreFactory(RecordWordStoreFactory factory);
// A new empty dictionary; raises the not-supported exception when no factory is installed.
CRecordWordStore* CreateRecordWordStore();
