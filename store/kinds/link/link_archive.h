// The link kind's parts of the saved records of its sort keys and match conditions: the
// frames of the link key and link condition (each followed by its secondary key or
// condition as an element record) and the record-number key and condition.
#pragma once

#include "platform/base/types.h"

class CArchive;

// Marker 0x85, version 0; the secondary key's element record follows.
void SerializeLinkSortKeyFrame(CArchive& ar);
// Marker 0x8A, version 0; the condition's element record follows.
void SerializeLinkMatchFrame(CArchive& ar);
// Marker 0x9A, version 0.
void SerializeDynamicLinkSortKeyPart(CArchive& ar);
// Marker 0x9B, version 0, the record number as 32 bits. A failed load leaves no record.
void SerializeDynamicLinkMatchPart(CArchive& ar, DWORD& record);

// Reading a link key or condition reads, inside it, the key or condition of a field of the
// linked record, and that may again be a link's. A real file holds a link or two in such a
// chain; the readers refuse a chain of more than kMaxLinkNesting links with the corrupt-file
// exception, so that no damaged or hostile file can exhaust the stack. One guard stands
// for each link being read.
constexpr int kMaxLinkNesting = 4;
class CLinkNestingGuard {
public:
    // Throws the database exception errorCode (subcode 2) when this link is one too many.
    explicit CLinkNestingGuard(int errorCode);
    ~CLinkNestingGuard();
    CLinkNestingGuard(const CLinkNestingGuard&) = delete;
    CLinkNestingGuard& operator=(const CLinkNestingGuard&) = delete;
};
