/*
 * Runs readers and writers over archives held in memory and reports each read as taken, refused,
 * or refused with a stored sum that disagrees. Loads pass through ReadOnce, where a watching
 * checksum notes each closed block's sum while FuzzGuard turns the two expected exceptions into a
 * refusal and ends the process on others. The fixing load uses those notes to patch its own copy
 * and read again. FuzzStartProgram has to run before program code, since it sets the environment,
 * hooks and record types for the process.
 */
#include "fuzz/fuzz_support.h"

#include "app/record_type_table.h"
#include "controls/field_control_hook_install.h"
#include "controls/popup_wnd.h"
#include "core/storage/archive_checksum.h"
#include "core/storage/database_exception.h"
#include "database/document/register_parts.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/msgbox.h"
#include "platform/files/archive.h"
#include "platform/files/file.h"
#include "platform/windows/app.h"
#include "shell/record_types.h"
#include "ui/messages/message_functions.h"
#include "ui/preferences/ui_services.h"
#include "values/terms/terminology_hooks.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <new>
#include <set>
#include <utility>
#include <pthread.h>
#include <unistd.h>

namespace {

// Empty means not made yet: FuzzTempFolder fills it once, and the exit handler reads it.
std::string g_tempFolder;

void RemoveTempFolder()
{
    // The error code overload drops file system errors; an exception leaving an exit handler would
    // terminate the process.
    std::error_code ec;
    if (!g_tempFolder.empty())
        std::filesystem::remove_all(g_tempFolder, ec);
}

// The archive's checksum, watched: every transferred byte passes here, so the position in
// the stream is known, and the word read right after a block closes is that block's
// stored sum, next to the sum the block's bytes came to.
class WatchedChecksum : public ArchiveChecksum {
public:
    struct StoredSum {
        std::size_t at; // offset of the little-endian word in the stream
        WORD computed;
        WORD stored;
    };

    using ArchiveChecksum::ArchiveChecksum;

    void FoldBytes(const BYTE* bytes, UINT count) override
    {
        const int depth = GetDepth();
        // A block has just closed when the depth is one less than at the previous call. With the
        // last bytes folded at depth 2 and two bytes now arriving at depth 1, those two are the
        // stored sum, and m_lastSum still holds the block's sum.
        if (count == 2 && depth == m_lastDepth - 1)
            m_sums.push_back({m_position, m_lastSum, WORD((bytes[0] << 8) | bytes[1])});
        // The order matters: the entry above needs the position before this word is counted, and
        // m_lastSum must include the bytes folded here.
        ArchiveChecksum::FoldBytes(bytes, count);
        m_position += count;
        m_lastDepth = depth;
        m_lastSum = GetRunningSum();
    }

    // Entries are in stream order, so this is the earliest. The pointer goes into m_sums and is
    // good only while this object lives and folds nothing more.
    const StoredSum* FirstDisagreement() const
    {
        for (const StoredSum& s : m_sums)
            if (s.stored != s.computed)
                return &s;
        return nullptr;
    }

private:
    std::size_t m_position = 0;
    int m_lastDepth = 0;
    WORD m_lastSum = 0;
    std::vector<StoredSum> m_sums;
};

// One read; *disagreement gets the first stored sum that differed from its block's.
FuzzRead ReadOnce(FuzzBytes& bytes, const std::function<void(CArchive&)>& load, WatchedChecksum::StoredSum* disagreement)
{
    CMemFile file(bytes.empty() ? nullptr : bytes.data(), UINT(bytes.size()), 0);
    CArchive ar(&file, CArchive::load);
    WatchedChecksum checksum(ar);
    // The guard absorbs a refusal, so Detach runs after a failed read as well.
    const bool refused = FuzzGuard("reading", [&] { load(ar); });
    checksum.Detach();
    const WatchedChecksum::StoredSum* wrong = checksum.FirstDisagreement();
    if (wrong && disagreement)
        *disagreement = *wrong;
    // A reader that finishes counts as Read even when a sum disagreed.
    if (!refused)
        return FuzzRead::Read;
    return wrong ? FuzzRead::SumDisagreed : FuzzRead::Refused;
}

} // namespace

void FuzzFault(const char* what)
{
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

// Handlers are tried in order, so the two expected exceptions come before the general one. The
// others copy their text into `fault`, which outlives the exception object, and FuzzFault does not
// return.
bool FuzzGuard(const char* what, const std::function<void()>& fn)
{
    std::string fault;
    try {
        fn();
        return false;
    } catch (CDatabaseException&) {
        return true;
    } catch (CArchiveException&) {
        return true;
    } catch (CException& e) {
        fault = std::string(what) + ": an exception other than the database or archive exception: " +
                e.GetMessageText().GetString();
    } catch (std::bad_alloc&) {
        fault = std::string(what) + ": out of memory (a size taken from the data?)";
    } catch (std::exception& e) {
        fault = std::string(what) + ": a standard exception: " + e.what();
    } catch (...) {
        fault = std::string(what) + ": an unknown exception";
    }
    FuzzFault(fault.c_str());
}

std::string FuzzTempFolder()
{
    if (g_tempFolder.empty()) {
        // mkdtemp writes the final name over the X's, so this must be a writable array.
        char pattern[] = "/tmp/vellory-fuzz-XXXXXX";
        if (char* dir = mkdtemp(pattern)) {
            g_tempFolder = dir;
            std::atexit(RemoveTempFolder);
        } else {
            FuzzFault("no temporary folder");
        }
    }
    return g_tempFolder;
}

void FuzzStartProgram()
{
    static bool started = false;
    if (started)
        return;
    // Set before the work, so a nested call returns at once.
    started = true;
    // The 0 keeps a platform the user has already chosen, while the folders below are always
    // replaced. All must be set before the window engine starts.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string root = FuzzTempFolder();
    const std::pair<const char*, const char*> folders[] = {
        {"XDG_CONFIG_HOME", "/config"}, {"XDG_DATA_HOME", "/data"}, {"XDG_CACHE_HOME", "/cache"}};
    for (const auto& [variable, sub] : folders) {
        const std::string folder = root + sub;
        std::filesystem::create_directories(folder);
        setenv(variable, folder.c_str(), 1);
    }
    VlEnsureGuiEngine();
    // As the program's main does.
    PrepareTermDictionary();
    InstallTerminologyHooks();
    InstallUiServices();
    InstallMessageFunctions();
    InstallFieldControlHooks();
    InstallHintNotePopup();
    InstallRegisterPartsPersistence();
    FillRecordTypeTable();
    RegisterRecordTypes();
    // Nobody answers: a box gets No (or its only button), a dialog is cancelled.
    VlSetMessageBoxHook([](const char*, const char*, UINT type) {
        // The low four bits hold the button set; icon and default button flags lie above them.
        // OK/Cancel and Retry/Cancel boxes get Cancel.
        const UINT buttons = type & 0xF;
        if (buttons == MB_YESNO || buttons == MB_YESNOCANCEL)
            return IDNO;
        return buttons == MB_OKCANCEL || buttons == MB_RETRYCANCEL ? IDCANCEL : IDOK;
    });
    VlSetModalDialogHook([](CDialog* dialog) { dialog->EndDialog(IDCANCEL); });
}

// Exceptions from `save` are not caught here. The inner scope ends the archive before the file's
// length is taken.
FuzzBytes FuzzSave(const std::function<void(CArchive&)>& save)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ArchiveChecksum checksum(ar);
        save(ar);
        ar.Flush();
        checksum.Detach();
        ar.Close();
    }
    FuzzBytes bytes(static_cast<std::size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

FuzzRead FuzzLoad(const BYTE* data, std::size_t size, const std::function<void(CArchive&)>& load)
{
    // The memory file takes a writable buffer, so the caller's bytes are copied.
    FuzzBytes bytes(data, data + size);
    return ReadOnce(bytes, load, nullptr);
}

FuzzRead FuzzLoadFixingSums(const BYTE* data, std::size_t size, const std::function<void(CArchive&)>& load)
{
    FuzzBytes bytes(data, data + size);
    WatchedChecksum::StoredSum wrong{};
    FuzzRead result = ReadOnce(bytes, load, &wrong);
    std::set<std::size_t> fixed;
    // Each pass fixes the first sum that disagrees; the bytes before it read as before, so
    // every pass gets further. A sum that still disagrees once fixed ends the passes.
    for (int pass = 0; pass < 64 && result == FuzzRead::SumDisagreed; ++pass) {
        // Stops when the word would run past the end or its offset was already fixed. After 64
        // passes the result may still be SumDisagreed.
        if (wrong.at + 2 > bytes.size() || !fixed.insert(wrong.at).second)
            break;
        // Low byte first: 0x1234 is stored as 34 12. If this changes the sum of an enclosing
        // block, the next pass computes that one afresh.
        bytes[wrong.at] = BYTE(wrong.computed);
        bytes[wrong.at + 1] = BYTE(wrong.computed >> 8);
        result = ReadOnce(bytes, load, &wrong);
    }
    return result;
}

void FuzzSeedMustRead(const FuzzSeed& seed, const std::function<void(CArchive&)>& load)
{
    if (FuzzLoad(seed.bytes.data(), seed.bytes.size(), load) != FuzzRead::Read)
        FuzzFault(("the seed " + seed.name + " made by the program's writer does not read").c_str());
}

DWORD FuzzInput::Number(DWORD limit)
{
    DWORD value = 0;
    for (int i = 0; i < 4 && !Empty(); ++i)
        value = (value << 8) | Byte();
    // Bytes 01 02 alone give 258, which a limit of 99 turns into 58. The largest limit is returned
    // directly because adding 1 would wrap to a division by zero.
    return limit == 0xFFFFFFFFu ? value : value % (limit + 1);
}

std::string FuzzInput::Text(std::size_t maxLength)
{
    // The length byte is taken first: what is left is counted after it.
    const std::size_t wanted = Byte() % (maxLength + 1);
    const std::size_t length = std::min<std::size_t>(wanted, Left());
    std::string s(reinterpret_cast<const char*>(m_data) + m_pos, length);
    m_pos += length;
    return s;
}

// The thread gets only a pointer to fn, which stays valid because the join comes before the
// return. An exception leaving fn would terminate the process, as no handler of the caller covers
// that thread.
void FuzzOnBigStack(const std::function<void()>& fn)
{
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, std::size_t(1) << 30);
    pthread_t thread;
    auto run = [](void* arg) -> void* {
        (*static_cast<const std::function<void()>*>(arg))();
        return nullptr;
    };
    if (pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&fn)) != 0)
        FuzzFault("no thread for the deep writer");
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

DWORD FuzzDepth(FuzzInput& in)
{
    // Half the inputs nest up to 64 levels; the other half take one of a few deep levels, so
    // that the targets can keep what their writers made for each.
    static const DWORD kDeep[] = {65, 100, 1000, 10000, 100000, 150000, 200000};
    const BYTE choice = in.Byte();
    // The low bit picks the half, the rest the level: 7 gives index 3, depth 10000, and 6 gives
    // depth 3. Exhausted input gives 0.
    if (choice & 1)
        return kDeep[(choice >> 1) % (sizeof kDeep / sizeof kDeep[0])];
    return DWORD(choice >> 1) % 65;
}

void FuzzApplyChanges(FuzzInput& in, FuzzBytes& bytes)
{
    // One to three leftover bytes are ignored. Empty `bytes` must stop the loop, as the position
    // is taken modulo their size, which never changes here.
    while (in.Left() >= 4 && !bytes.empty()) {
        const DWORD at = (DWORD(in.Byte()) << 16) | (DWORD(in.Byte()) << 8) | in.Byte();
        bytes[at % bytes.size()] = in.Byte();
    }
}

#ifdef VELLORY_LIBFUZZER
// VELLORY_FUZZ_WRITE_SEEDS=<folder>: the target writes its seeds there and ends.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartProgram();
    if (const char* folder = std::getenv("VELLORY_FUZZ_WRITE_SEEDS")) {
        std::vector<FuzzSeed> seeds;
        VlFuzzSeeds(seeds);
        std::filesystem::create_directories(folder);
        for (const FuzzSeed& seed : seeds) {
            std::ofstream out(std::string(folder) + "/" + seed.name, std::ios::binary);
            out.write(reinterpret_cast<const char*>(seed.bytes.data()), std::streamsize(seed.bytes.size()));
        }
        std::printf("%zu seeds written to %s\n", seeds.size(), folder);
        // Ends before any fuzzing; a normal exit also runs the handler that removes the temporary
        // folder.
        std::exit(0);
    }
    return 0;
}
#endif
