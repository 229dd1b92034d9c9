// What every fuzz target shares: the program's start-up as far as its readers need it,
// archives over memory files with the running checksum the database file's archive
// carries, the read again with the stored sums fixed up, and the seeds each target's
// writers make.
//
// A target defines LLVMFuzzerTestOneInput and VlFuzzSeeds. Built with libFuzzer, the
// fuzzer drives it (and VELLORY_FUZZ_WRITE_SEEDS=<folder> writes the seeds there and
// ends); in the ordinary build fuzz_driver.cpp replays the seeds and the files it is given.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CArchive;

using FuzzBytes = std::vector<BYTE>;

struct FuzzSeed {
    std::string name;
    FuzzBytes bytes;
};

// Made by the program's own writers; each target defines it.
void VlFuzzSeeds(std::vector<FuzzSeed>& seeds);

// Once per process: private settings and data folders, the headless window engine, the
// hooks the program's main installs, the record types, and message boxes and modal
// dialogs answered without a screen (No, or OK where there is no No; dialogs cancelled).
void FuzzStartProgram();

// Bytes written by `save` through an archive with the running checksum.
FuzzBytes FuzzSave(const std::function<void(CArchive&)>& save);

// What a read came to.
enum class FuzzRead {
    Read,          // the reader took the bytes
    Refused,       // the database exception or the archive exception
    SumDisagreed,  // refused, and a stored checksum differed from the sum of its block
};

// Reads the bytes through an archive over a memory file with the running checksum, as the
// program reads its files. The database exception and the archive exception are the
// readers' own answers to damage; anything else escaping the reader is a fault: it is
// reported and the process aborts, so that the fuzzer keeps the input.
FuzzRead FuzzLoad(const BYTE* data, std::size_t size, const std::function<void(CArchive&)>& load);

// The same read; where the reader refuses the bytes because a stored sum disagrees with
// its block, the sum is set to what the block holds and the bytes are read again (as many
// times as sums need fixing), so that the fuzzer reaches past every checksum. The product
// skips no check: the last read is an ordinary read of bytes whose sums agree.
FuzzRead FuzzLoadFixingSums(const BYTE* data, std::size_t size, const std::function<void(CArchive&)>& load);

// The seeds of a target must read: a writer whose output its reader refuses is a fault.
void FuzzSeedMustRead(const FuzzSeed& seed, const std::function<void(CArchive&)>& load);

// Runs fn; the exceptions the program raises for bad data pass (true when one did),
// anything else is reported and aborts.
bool FuzzGuard(const char* what, const std::function<void()>& fn);

// Reports a fault the target found (a result that breaks the reader's promise) and aborts.
[[noreturn]] void FuzzFault(const char* what);

// Consumes the fuzzer's bytes from the front: for targets that build their input.
class FuzzInput {
public:
    FuzzInput(const BYTE* data, std::size_t size) : m_data(data), m_size(size) {}
    bool Empty() const { return m_pos >= m_size; }
    std::size_t Left() const { return m_size - m_pos; }
    BYTE Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    DWORD Number(DWORD limit); // 0 .. limit, from up to four bytes
    std::string Text(std::size_t maxLength);
    std::string Rest() { std::string s(reinterpret_cast<const char*>(m_data) + m_pos, m_size - m_pos); m_pos = m_size; return s; }

private:
    const BYTE* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// Runs fn on a thread with a stack of a gigabyte: the targets' own writers build and free
// nestings far deeper than a reader may follow, and they recurse.
void FuzzOnBigStack(const std::function<void()>& fn);

// A nesting depth from the fuzzer's bytes: up to 64, or one of a few from 65 to 200,000.
DWORD FuzzDepth(FuzzInput& in);

// Applies the rest of the input as changes to the bytes: each four bytes put the fourth at
// the position the first three give.
void FuzzApplyChanges(FuzzInput& in, FuzzBytes& bytes);

// A private folder under the process's temporary folder, made on first use.
std::string FuzzTempFolder();

// A settings-string reader's promise: a text it reads, written again, reads and gives the
// same text once more. what names the fault when it does not.
template <typename T> void FuzzSettingsRoundTrip(const char* what, const std::string& text)
{
    T value;
    if (!value.SetFromSettingsString(text.c_str()))
        return;
    const CString written = value.GetSettingsString();
    T again;
    if (!again.SetFromSettingsString(written) || again.GetSettingsString() != written)
        FuzzFault(what);
}

// A seed of a target whose first byte picks the reader and whose other bytes are the text.
inline void FuzzAddTextSeed(std::vector<FuzzSeed>& seeds, const char* name, BYTE reader, const CString& text)
{
    FuzzBytes bytes{reader};
    bytes.insert(bytes.end(), text.GetString(), text.GetString() + text.GetLength());
    seeds.push_back({name, bytes});
}
