// A heap byte block that holds a whole file, the payload of an enciphered container,
// or a block saved inside the database file.
#pragma once

#include "platform/base/types.h"

class CArchive;

struct COwnedBlock {
    BYTE* m_pData = nullptr;
    DWORD m_nSize = 0;
    DWORD m_nCapacity = 0;

    COwnedBlock() = default;
    COwnedBlock(const COwnedBlock& other);
    COwnedBlock& operator=(const COwnedBlock&) = delete;
    ~COwnedBlock();

    // Grows exactly, with no reserve, and never shrinks the allocation; bytes beyond the
    // old size are not initialised. Raises the memory exception when memory runs out.
    int SetSize(DWORD n);
    void Free();
    void Swap(COwnedBlock& other);

    // The whole file, or false with the block emptied (whatever it held before). A file
    // longer than maxBytes is refused by its length, before anything is read or allocated.
    bool LoadFile(const char* path, ULONGLONG maxBytes = kMaxBlockBytes);

    // Reads an enciphered, compressed container. The key is the three container key words
    // (GetContainerKeyWords) and the caller's word. On any failure the result is false and
    // the block is left as it was. maxBytes bounds both the file and what it expands to.
    bool ReadEncipheredContainer(const char* path, DWORD keyWord, ULONGLONG maxBytes = kMaxBlockBytes);

    static constexpr ULONGLONG kMaxBlockBytes = 0xFFFFFFFFull;

    // CR LF pairs become LF in place; true when at least one pair was converted.
    bool ConvertCrLfToLf();

    // The persisted form: version byte 1, the length as u32, then the bytes.
    void Serialize(CArchive& ar);
};

// The three fixed words of the container key. They are a setting ("ContainerKeyWords" in
// the section "Config" of the program's settings) whose default is the value the program
// has always used; the containers are a file format, not a protection of their content.
void GetContainerKeyWords(DWORD words[3]);

// Largest expansion a deflate stream can give: a reader refuses a container that claims
// more before allocating anything.
constexpr DWORD kMaxInflateRatio = 1032;
