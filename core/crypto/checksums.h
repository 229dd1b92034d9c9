// The small checksum and cipher routines: a CRC-32 over a byte range, the TEA block
// cipher, and the XOR scrambling that stored blocks and a few built-in texts use.
// The scrambling and TEA exist so that files written by earlier versions stay readable;
// they hide nothing from anyone who has the program, so nothing secret may rely on them.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

// The 256-entry table of the reflected polynomial 0xEDB88320 (the table of zlib and PNG).
const DWORD* GetCrc32Table();

// CRC-32 with the register starting at 0 and no final inversion: a run of zero bytes
// leaves it at 0, so this is not the value zlib's crc32() gives.
DWORD Crc32Update(const void* data, DWORD length);

// TEA with 32 cycles on one 64-bit block (in[0] = y, in[1] = z) under a 128-bit key.
// Both input words are read before any output word is written: in and out may coincide.
void TeaEncrypt(const DWORD* in, DWORD* out, const DWORD* key);
void TeaDecrypt(const DWORD* in, DWORD* out, const DWORD* key);

// TEA on a 64-bit value; only the high halves of the two key values are used, each twice.
ULONGLONG TeaEncrypt64(ULONGLONG value, ULONGLONG keyA, ULONGLONG keyB);

// Symmetric XOR scrambling under two key words that advance through the CRC table after
// every 8-byte group and every tail byte; a second call with the same keys restores the data.
void ScrambleBuffer(void* buffer, DWORD length, DWORD keyA, DWORD keyB);

// A text formed from a stored block and a pad of equal length: character i is
// block[i] XOR pad[i].
CString UnscrambleString(const BYTE* pad, const BYTE* block, int length);
