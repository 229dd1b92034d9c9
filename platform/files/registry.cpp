/*
 * Keeps a registry-like tree of keys and values in memory and stores it as text files, one for
 * each predefined root key. A typical call takes the store's lock, turns its HKEY into a tree node
 * through Resolve, which reads a root's file on first use, and then looks up or changes that node.
 * A change ends in SaveResult, which rewrites the root's whole file at once or, inside a batch,
 * only marks the root for VlRegistryEndBatch. The internal helpers that touch the shared Store
 * take no lock themselves, DeleteKey aside, so their caller must already hold it.
 */
#include "platform/files/registry.h"
#include "platform/files/safe_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

// Store file format, one record a line:
//   VELLORY-REGISTRY 1            header
//   K =<name>\<name>...           a key (every key is listed, empty ones too)
//   V <type> =<name> =<data>      a value of the key listed last
//   END                           trailer: a file without it was cut short
// Names and data are escaped: printable ASCII other than "%" and "\" stands for itself,
// every other byte is "%" and two hex digits. So every byte survives, a line never holds
// a space or a line break inside a field, and "\" separates key names unambiguously.

namespace {

constexpr const char* kHeader = "VELLORY-REGISTRY 1";
constexpr const char* kTrailer = "END";
// Counted in bytes of the unescaped name, so a name of 255 bytes passes and one of 256 is refused,
// however long its escaped form grows in the file.
constexpr std::size_t kMaxKeyNameLength = 255;
// Keys nest at most this deep below a root, as in the system registry. Every key is
// written with its whole path, so without a bound a small damaged file could make one
// save write hundreds of megabytes.
constexpr int kMaxKeyDepth = 512;
// A temporary file left behind by a crash is removed once it is this old; a younger one
// may belong to a save in progress in another process.
constexpr time_t kStaleTempSeconds = 60;

// The name keeps the case it was last set with; the map that holds the value is keyed by the
// lower-case form. The data is raw bytes and is not checked against the type.
struct Value {
    std::string name;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

// A key of the tree. Parents own their children through shared_ptr, and open handles share that
// ownership, so a key can outlive its removal from the tree. Copying is disabled because children
// point back at the address of their parent.
struct Node {
    std::string name;
    // A plain pointer, since an owning one would form a cycle. It is null for a root and must be
    // cleared when a node leaves its parent, or a handle that outlives the parent would hold a
    // dangling pointer.
    Node* parent = nullptr;
    int depth = 0; // 0 for a root, 1 for the keys directly below it
    // Keyed by the ASCII lower-case name: lookups ignore case and iteration gives the
    // enumeration order.
    std::map<std::string, std::shared_ptr<Node>> children;
    // Keyed like the children by lower-case name. The unnamed value of a key sits under the empty
    // string and so enumerates first.
    std::map<std::string, Value> values;
    // Set by MarkDeleted and read by Resolve, which is how a handle that is still open learns that
    // its key is gone.
    bool deleted = false;

    Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    // Takes the subtree apart with a list of its own rather than through nested
    // destructors, so no depth of keys can exhaust the stack.
    ~Node()
    {
        std::vector<std::shared_ptr<Node>> pending;
        TakeChildren(*this, pending);
        while (!pending.empty()) {
            std::shared_ptr<Node> node = std::move(pending.back());
            pending.pop_back();
            // A count of one means the local pointer is the last owner, so the node dies at the
            // end of this pass. Its children are moved out first, which leaves its own destructor
            // an empty map and no recursion.
            if (node.use_count() == 1)
                TakeChildren(*node, pending);
            else
                node->parent = nullptr; // an open handle keeps it; its parent is going
        }
    }

private:
    static void TakeChildren(Node& node, std::vector<std::shared_ptr<Node>>& into)
    {
        for (auto& [lower, child] : node.children)
            into.push_back(std::move(child));
        // The moved-from pointers are null but their entries remain, so the map has to be cleared
        // as well.
        node.children.clear();
    }
};

// One predefined root with its file. The tree is null until LoadedRoot runs, so code that reads
// the tree must go through LoadedRoot or check the loaded flag first.
struct Root {
    const char* fileName;
    std::shared_ptr<Node> tree;
    bool loaded = false;
    // False when the file exists but could not be read: saving would destroy it.
    bool writable = true;
};

// What an HKEY stands for: the root whose file a change must rewrite, the node, and the rights
// asked for when the key was opened. The shared pointer keeps the node alive while the handle is
// open, even after the key is deleted.
struct Handle {
    int root = 0;
    std::shared_ptr<Node> node;
    REGSAM access = 0;
};

constexpr int kRootCount = 3;

// All state of the registry in this process. The mutex guards every other member, including the
// trees reached through the roots.
struct Store {
    std::recursive_mutex mutex;
    // The order must match the indexes PredefinedRoot returns, otherwise a root would read and
    // write another root's file.
    Root roots[kRootCount] = {{"classes-root.reg", nullptr}, {"current-user.reg", nullptr},
                              {"local-machine.reg", nullptr}};
    std::unordered_map<std::uintptr_t, Handle> handles;
    std::uintptr_t nextHandle = 0x1000;
    VlRegistryFailPoint failPoint = VlRegistryFailPoint::None;
    // Counts nested batches: while it is above zero, changes only set the dirty flag of their
    // root.
    int batchDepth = 0;
    bool dirty[kRootCount] = {};
};

Store& TheStore()
{
    // A function-local static is built on first use and its initialization is thread-safe, so the
    // registry can be called from other static initializers.
    static Store store;
    return store;
}

// Maps a predefined key to its index in the roots array, or gives -1 for anything else, which
// callers then treat as a handle number.
int PredefinedRoot(HKEY key)
{
    if (key == HKEY_CLASSES_ROOT)
        return 0;
    if (key == HKEY_CURRENT_USER)
        return 1;
    if (key == HKEY_LOCAL_MACHINE)
        return 2;
    return -1;
}

// Folds only the letters A to Z, whatever the locale. Other bytes stay as they are, so two names
// that differ in the case of a non-ASCII letter are different keys. Each lookup and insert in the
// maps must use this same folding.
std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Splits a "\"-separated path into its names; false when a name is too long.
bool SplitPath(const char* path, std::vector<std::string>& names)
{
    names.clear();
    // A null path gives no names, and Find then returns the starting key itself. That is how a
    // call without a sub-key reaches the key of its handle.
    if (!path)
        return true;
    std::string current;
    for (const char* p = path;; ++p) {
        if (*p == '\\' || *p == 0) {
            // Empty pieces are dropped, so leading, trailing and doubled separators do no harm:
            // "\A\\B\" gives the names A and B.
            if (!current.empty()) {
                if (current.size() > kMaxKeyNameLength)
                    return false;
                names.push_back(current);
                current.clear();
            }
            if (*p == 0)
                break;
        } else {
            current += *p;
        }
    }
    return true;
}

// ---- the text form ------------------------------------------------------------------

void Escape(std::string& out, const BYTE* data, std::size_t size)
{
    static const char hex[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < size; ++i) {
        BYTE b = data[i];
        // The space is excluded because it separates fields, and "%" and "\" because they carry
        // meaning in the file. For example, the byte 0xE9 goes out as "%E9": the high half 14
        // picks "E" and the low half 9 picks "9".
        if (b > 0x20 && b < 0x7F && b != '%' && b != '\\') {
            out += static_cast<char>(b);
        } else {
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 0xF];
        }
    }
}

void Escape(std::string& out, const std::string& text)
{
    Escape(out, reinterpret_cast<const BYTE*>(text.data()), text.size());
}

// Accepts lower-case digits too, although Escape writes upper-case ones. Anything that is not a
// hex digit gives -1.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The strict reverse of Escape: a raw byte that Escape would have encoded is refused, so damage
// shows up instead of passing as data. On failure the output holds whatever was decoded up to that
// point.
bool Unescape(std::string_view text, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            // Both digits must lie inside the text. In "%4" the size is 2 and i + 2 is 2, so it is
            // refused, while "%4A" gives 4 and 10 and decodes to the byte 0x4A.
            if (i + 2 >= text.size())
                return false;
            int hi = HexDigit(text[i + 1]);
            int lo = HexDigit(text[i + 2]);
            if (hi < 0 || lo < 0)
                return false;
            out += static_cast<char>((hi << 4) | lo);
            i += 2;
        } else if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F || c == '\\') {
            return false;
        } else {
            out += c;
        }
    }
    return true;
}

// Appends the record of one key and its values. The path comes in already escaped, while value
// names and data are escaped here.
void SerializeKey(const Node& node, bool isRoot, const std::string& path, std::string& out)
{
    // The root gets a "K =" line with an empty path only when it has values, because Parse refuses
    // a value line that no key line precedes.
    if (!isRoot || !node.values.empty()) {
        out += "K =";
        out += path;
        out += '\n';
    }
    for (const auto& [lower, value] : node.values) {
        out += "V ";
        out += std::to_string(value.type);
        out += " =";
        Escape(out, value.name);
        out += " =";
        Escape(out, value.data.data(), value.data.size());
        out += '\n';
    }
}

// Every key in enumeration order, parents before their children, walked with a stack of
// its own: the depth of the tree never reaches the call stack.
std::string Serialize(const Node& tree)
{
    std::string out = kHeader;
    out += '\n';
    // One level of the walk: a key, the child to visit next, and where the key's path ends in the
    // shared string.
    struct Step {
        const Node* node;
        std::map<std::string, std::shared_ptr<Node>>::const_iterator next;
        std::size_t pathLength; // the path of this key within `path`
    };
    std::string path;
    SerializeKey(tree, true, path, out);
    std::vector<Step> stack{{&tree, tree.children.begin(), 0}};
    while (!stack.empty()) {
        Step& top = stack.back();
        if (top.next == top.node->children.end()) {
            stack.pop_back();
            continue;
        }
        // The iterator moves on before the child is pushed, so the walk continues with the next
        // sibling once the child's subtree is done.
        const Node& child = *(top.next++)->second;
        // Cuts the shared path back to this key before adding the child's name. With A holding B
        // and a sibling C, the path runs "A", then "A\B", then back to length 0 and "C".
        path.resize(top.pathLength);
        if (top.node != &tree)
            path += '\\';
        Escape(path, child.name);
        SerializeKey(child, false, path, out);
        // The push may move the stack's storage, so the reference named top must not be used after
        // it.
        stack.push_back({&child, child.children.begin(), path.size()});
    }
    out += kTrailer;
    out += '\n';
    return out;
}

// A key name read from the file must be one a path can reach: a zero would end it and
// a "\" would split it.
bool IsReachableKeyName(const std::string& name)
{
    return !name.empty() && name.size() <= kMaxKeyNameLength && name.find('\0') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

// Finds a child whatever the case of the name, or adds it. An existing child keeps the spelling it
// was created with. This does not check name length or depth, so callers must do that before the
// first call.
std::shared_ptr<Node> ChildOrCreate(const std::shared_ptr<Node>& parent, const std::string& name, bool* created)
{
    std::string key = Lower(name);
    auto it = parent->children.find(key);
    if (it != parent->children.end())
        return it->second;
    auto child = std::make_shared<Node>();
    child->name = name;
    child->parent = parent.get();
    child->depth = parent->depth + 1;
    parent->children.emplace(key, child);
    if (created)
        *created = true;
    return child;
}

// Reads what it can; returns false when anything had to be skipped.
bool Parse(std::string_view text, const std::shared_ptr<Node>& tree)
{
    bool intact = true;
    bool sawHeader = false;
    bool sawTrailer = false;
    std::shared_ptr<Node> current;
    std::size_t pos = 0;
    bool first = true;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        bool complete = end != std::string_view::npos;
        std::string_view line = text.substr(pos, complete ? end - pos : std::string_view::npos);
        pos = complete ? end + 1 : text.size();
        // Tolerates files whose lines end in CR LF. Nothing is lost, since Escape never leaves a
        // raw carriage return in a field.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Only the first line can be the header. If it is something else it is handled as an
        // ordinary record, so a file without its header is still read but reported as damaged.
        if (first) {
            first = false;
            if (line == kHeader) {
                sawHeader = true;
                continue;
            }
        }
        // Only empty lines may follow the trailer. Anything else is skipped and marks the file as
        // damaged.
        if (sawTrailer) {
            if (!line.empty())
                intact = false;
            continue;
        }
        if (line.empty())
            continue;
        if (!complete) {
            // A last line without its line break was cut short: its data may be partial.
            intact = false;
            break;
        }
        if (line == kTrailer) {
            sawTrailer = true;
            continue;
        }
        if (line.size() >= 3 && line.substr(0, 3) == "K =") {
            // The whole path is checked before any key of it is made: a refused line
            // leaves no part of itself behind.
            std::string_view rest = line.substr(3);
            std::vector<std::string> names;
            bool ok = true;
            while (!rest.empty() && ok) {
                std::size_t sep = rest.find('\\');
                std::string_view part = rest.substr(0, sep);
                rest = sep == std::string_view::npos ? std::string_view() : rest.substr(sep + 1);
                std::string name;
                // The checks run on the decoded name, so "%5C" or "%00" inside a key name is
                // refused even though it is valid escaping. An empty part, as in "A\\B", is
                // refused as well.
                ok = names.size() < static_cast<std::size_t>(kMaxKeyDepth) && !part.empty() && Unescape(part, name) &&
                     IsReachableKeyName(name);
                if (ok)
                    names.push_back(std::move(name));
            }
            // An empty path leaves this at the root, which is how the root's own values are read.
            // A path listed twice leads to the same node, so its values are merged.
            std::shared_ptr<Node> node = tree;
            if (ok)
                for (const std::string& name : names)
                    node = ChildOrCreate(node, name, nullptr);
            if (ok) {
                current = node;
            } else {
                intact = false;
                current.reset(); // the values that follow belong to a key we could not place
            }
            continue;
        }
        if (line.size() >= 2 && line.substr(0, 2) == "V ") {
            std::string_view rest = line.substr(2);
            std::size_t s1 = rest.find(' ');
            // The rest of the line must hold exactly two spaces. In "3 =Ab =%01%FF" they are at 1
            // and 5, which gives the type "3", the name field "=Ab" and the data field "=%01%FF".
            // The equals signs keep the fields non-empty even when the name or the data is empty.
            std::size_t s2 = s1 == std::string_view::npos ? s1 : rest.find(' ', s1 + 1);
            if (!current || s2 == std::string_view::npos || rest.find(' ', s2 + 1) != std::string_view::npos) {
                intact = false;
                continue;
            }
            std::string_view typeText = rest.substr(0, s1);
            std::string_view nameText = rest.substr(s1 + 1, s2 - s1 - 1);
            std::string_view dataText = rest.substr(s2 + 1);
            unsigned long long type = 0;
            // Ten digits are enough for 4294967295, the largest 32-bit value, and they cannot
            // overflow the 64-bit sum. The range itself is tested after the loop.
            bool ok = !typeText.empty() && typeText.size() <= 10;
            for (char c : typeText) {
                if (c < '0' || c > '9')
                    ok = false;
                else
                    type = type * 10 + static_cast<unsigned>(c - '0');
            }
            ok = ok && type <= 0xFFFFFFFFull && nameText.size() >= 1 && nameText[0] == '=' &&
                 dataText.size() >= 1 && dataText[0] == '=';
            std::string name, data;
            ok = ok && Unescape(nameText.substr(1), name) && Unescape(dataText.substr(1), data);
            // A value name with a zero in it could never be asked for by name.
            ok = ok && name.find('\0') == std::string::npos;
            if (!ok) {
                intact = false;
                continue;
            }
            // When a name occurs twice under a key, also in different case, the later line wins.
            Value& value = current->values[Lower(name)];
            value.name = name;
            value.type = static_cast<DWORD>(type);
            value.data.assign(data.begin(), data.end());
            continue;
        }
        intact = false;
    }
    return intact && sawHeader && sawTrailer;
}

// ---- files --------------------------------------------------------------------------

std::string StoreFolder()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (xdg && *xdg == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : "/tmp") + "/.config";
    }
    return base + "/vellory";
}

// Creates each missing folder along the path, outermost first, open to the owner alone. For "/a/b"
// it makes "/a" and then "/a/b"; the search starts at 1 to step over the leading slash.
bool MakeFolders(const std::string& folder)
{
    std::string partial;
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        pos = folder.find('/', pos + 1);
        partial = folder.substr(0, pos);
        if (partial.empty())
            continue;
        if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    struct stat st;
    // mkdir also answers EEXIST when the name belongs to a plain file, so the last step checks
    // that a folder is really there.
    return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// write may accept fewer bytes than asked for, so the loop moves on by what was taken until
// nothing is left. An interrupted call is simply repeated.
bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// 1 read, 0 no such file, -1 the file exists but could not be read.
int ReadWholeFile(const std::string& path, std::string& out)
{
    out.clear();
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // Only a missing file or folder counts as an empty store. Any other error must stay distinct,
    // because LoadedRoot then blocks saving.
    if (fd < 0)
        return errno == ENOENT ? 0 : -1;
    char buffer[65536];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            close(fd);
            return -1;
        }
        if (n == 0)
            break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return 1;
}

void RemoveStaleTemporaries(const std::string& folder, const std::string& fileName)
{
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    // Must match the temporary names SaveRoot builds. The copies that KeepDamagedCopy makes have
    // another suffix and are left alone.
    std::string prefix = fileName + ".tmp.";
    time_t now = time(nullptr);
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        std::string path = folder + "/" + name;
        struct stat st;
        if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && now - st.st_mtime > kStaleTempSeconds)
            unlink(path.c_str());
    }
    closedir(dir);
}

// Keeps a copy of a damaged store before the next save replaces it with what could be read.
void KeepDamagedCopy(const std::string& path, const std::string& content)
{
    char stamp[32];
    time_t now = time(nullptr);
    struct tm parts;
    localtime_r(&now, &parts);
    strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
    std::string copy;
    int fd = -1;
    for (int n = 0; n < 100 && fd < 0; ++n) {
        copy = path + ".damaged-" + stamp + (n ? "-" + std::to_string(n) : std::string());
        // O_EXCL makes the open fail if the name is taken, so an earlier copy is never
        // overwritten. Names are tried with the bare time stamp first and then with "-1" up to
        // "-99"; an error other than a taken name ends the search.
        fd = open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    bool kept = fd >= 0 && WriteAll(fd, content.data(), content.size());
    if (fd >= 0)
        close(fd);
    if (kept)
        std::fprintf(stderr, "Vellory: the settings file %s is damaged; what could be read is in use, "
                             "the file as found is kept as %s\n",
                     path.c_str(), copy.c_str());
    else
        std::fprintf(stderr, "Vellory: the settings file %s is damaged; what could be read is in use\n",
                     path.c_str());
}

// Reads a root's file on first use and returns the cached tree from then on. The caller always
// gets a tree, which is empty when the file is missing or unreadable.
Root& LoadedRoot(int index)
{
    Store& store = TheStore();
    Root& root = store.roots[index];
    if (root.loaded)
        return root;
    // Set before the file is read, so a failed read is not tried again with each call; only
    // VlRegistryReload leads to another attempt.
    root.loaded = true;
    root.writable = true;
    root.tree = std::make_shared<Node>();
    std::string folder = StoreFolder();
    std::string path = folder + "/" + root.fileName;
    RemoveStaleTemporaries(folder, root.fileName);
    std::string content;
    int got = ReadWholeFile(path, content);
    if (got < 0) {
        root.writable = false;
        std::fprintf(stderr, "Vellory: cannot read the settings file %s (%s); changes will not be saved\n",
                     path.c_str(), std::strerror(errno));
        return root;
    }
    if (got > 0 && !Parse(content, root.tree))
        KeepDamagedCopy(path, content);
    return root;
}

// Writes the whole tree to a temporary file and renames it over the store, so a reader or a crash
// meets either the old file or the new one, not a partial one. The root must have been loaded,
// since its tree is used without a check.
bool SaveRoot(int index)
{
    Store& store = TheStore();
    Root& root = store.roots[index];
    if (!root.writable)
        return false;
    std::string folder = StoreFolder();
    if (!MakeFolders(folder))
        return false;
    std::string path = folder + "/" + root.fileName;
    std::string text = Serialize(*root.tree);
    // The temporary file lies in the same folder because rename cannot cross file systems.
    std::string temp = path + ".tmp.XXXXXX";
    // mkstemp replaces the six X characters in place, so it needs a writable buffer with a
    // terminating zero.
    std::vector<char> pattern(temp.begin(), temp.end());
    pattern.push_back(0);
    int fd = mkstemp(pattern.data());
    if (fd < 0)
        return false;
    temp = pattern.data();
    // The data must be on disk before the rename. Otherwise a power failure could leave the new
    // name pointing at a file without its content.
    bool ok = WriteAll(fd, text.data(), text.size()) && fsync(fd) == 0;
    // close stands first in the condition so that the descriptor is released even when writing
    // failed, and its own error counts too.
    ok = close(fd) == 0 && ok;
    if (!ok) {
        unlink(temp.c_str());
        return false;
    }
    if (store.failPoint == VlRegistryFailPoint::BeforeRename)
        return false; // as if killed here: the temporary file stays, the store is untouched
    // The store keeps the permissions it had (a new one gets the user's default): mkstemp
    // made the temporary file private.
    VlGiveReplacedFileMode(temp, path);
    if (rename(temp.c_str(), path.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    // The rename itself must reach the disk too.
    int dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failing to open or sync the folder does not fail the save, as the new file is already in
    // place by then.
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    return true;
}

// Ends a change to a root: saves at once, or inside a batch just marks the root dirty. Success
// inside a batch means only that the change is in memory; a write error then shows in the result
// of VlRegistryEndBatch.
LONG SaveResult(int root)
{
    Store& store = TheStore();
    if (store.batchDepth > 0) {
        if (!store.roots[root].writable)
            return ERROR_WRITE_FAULT;
        store.dirty[root] = true;
        return ERROR_SUCCESS;
    }
    return SaveRoot(root) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

// ---- handles ------------------------------------------------------------------------

// Finds what a handle stands for. Deleted keys answer ERROR_KEY_DELETED.
LONG Resolve(HKEY key, Handle& out)
{
    int root = PredefinedRoot(key);
    if (root >= 0) {
        out.root = root;
        // May read the root's file, so the first use of a predefined key can take longer than
        // later ones.
        out.node = LoadedRoot(root).tree;
        out.access = KEY_ALL_ACCESS;
        return ERROR_SUCCESS;
    }
    Store& store = TheStore();
    auto it = store.handles.find(reinterpret_cast<std::uintptr_t>(key));
    if (it == store.handles.end())
        return ERROR_INVALID_HANDLE;
    // The copy holds its own reference to the node, which keeps the node valid for the rest of the
    // call.
    out = it->second;
    return out.node->deleted ? ERROR_KEY_DELETED : ERROR_SUCCESS;
}

// Hands out numbers in steps of 8 from 0x1000, such as 0x1000 and then 0x1008, and starts over
// before reaching 0x7FFFFFF0. The number is only a key into the handles map and not an address.
HKEY NewHandle(int root, const std::shared_ptr<Node>& node, REGSAM access)
{
    Store& store = TheStore();
    for (;;) {
        std::uintptr_t id = store.nextHandle;
        store.nextHandle += 8;
        if (store.nextHandle >= 0x7FFFFFF0u)
            store.nextHandle = 0x1000;
        // After the numbering has started over, a long-lived handle may still hold a number, so
        // taken ones are skipped.
        if (store.handles.count(id))
            continue;
        store.handles.emplace(id, Handle{root, node, access});
        return reinterpret_cast<HKEY>(id);
    }
}

// Walks down one name at a time, ignoring case, and gives null as soon as one is missing. With no
// names it returns the starting node.
std::shared_ptr<Node> Find(const std::shared_ptr<Node>& from, const std::vector<std::string>& names)
{
    std::shared_ptr<Node> node = from;
    for (const std::string& name : names) {
        auto it = node->children.find(Lower(name));
        if (it == node->children.end())
            return nullptr;
        node = it->second;
    }
    return node;
}

// Marks the whole subtree, since handles may be open on any key below the one removed. It uses its
// own list, so deep trees do not use up the call stack.
void MarkDeleted(Node& top)
{
    std::vector<Node*> pending{&top};
    while (!pending.empty()) {
        Node* node = pending.back();
        pending.pop_back();
        node->deleted = true;
        for (auto& [lower, child] : node->children)
            pending.push_back(child.get());
    }
}

void Detach(const std::shared_ptr<Node>& node)
{
    if (node->parent)
        node->parent->children.erase(Lower(node->name));
    node->parent = nullptr;
    MarkDeleted(*node);
}

// A null name and an empty one both mean the unnamed value. The pointer leads into the node's map
// and holds only until that value is erased.
const Value* FindValue(const Node& node, const char* name)
{
    auto it = node.values.find(Lower(name ? name : ""));
    return it == node.values.end() ? nullptr : &it->second;
}

// Copies data out with the platform's size rules.
LONG CopyData(const Value& value, LPDWORD type, LPBYTE data, LPDWORD dataSize)
{
    if (type)
        *type = value.type;
    DWORD size = static_cast<DWORD>(value.data.size());
    if (!data) {
        if (dataSize)
            *dataSize = size;
        return ERROR_SUCCESS;
    }
    if (!dataSize)
        return ERROR_INVALID_PARAMETER;
    if (*dataSize < size) {
        *dataSize = size;
        return ERROR_MORE_DATA;
    }
    if (size)
        std::memcpy(data, value.data.data(), size);
    *dataSize = size;
    return ERROR_SUCCESS;
}

} // namespace

// ---- the interface ------------------------------------------------------------------

LONG RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM samDesired, const void*, PHKEY result,
                    LPDWORD disposition)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    std::lock_guard<std::recursive_mutex> lock(TheStore().mutex);
    Handle base;
    // Works because ERROR_SUCCESS is zero, so only failures enter the branch. The same form is
    // used in the calls below.
    if (LONG rc = Resolve(key, base))
        return rc;
    std::vector<std::string> names;
    if (!SplitPath(subKey, names))
        return ERROR_INVALID_PARAMETER;
    std::shared_ptr<Node> existing = Find(base.node, names);
    // Opening a key that exists needs neither the right to create nor a writable root, so programs
    // can still read a store that cannot be saved.
    if (existing) {
        if (disposition)
            *disposition = REG_OPENED_EXISTING_KEY;
        *result = NewHandle(base.root, existing, samDesired);
        return ERROR_SUCCESS;
    }
    if (!(base.access & KEY_CREATE_SUB_KEY) || !TheStore().roots[base.root].writable)
        return ERROR_ACCESS_DENIED;
    // Checked before anything is created, so a refused path leaves no keys behind. A base at depth
    // 510 with 3 names would reach 513 and is refused, while 2 names reach 512 and pass.
    if (static_cast<std::size_t>(base.node->depth) + names.size() > static_cast<std::size_t>(kMaxKeyDepth))
        return ERROR_INVALID_PARAMETER;
    std::shared_ptr<Node> node = base.node;
    bool created = false;
    for (const std::string& name : names)
        node = ChildOrCreate(node, name, &created);
    if (LONG rc = SaveResult(base.root))
        return rc;
    if (disposition)
        *disposition = REG_CREATED_NEW_KEY;
    *result = NewHandle(base.root, node, samDesired);
    return ERROR_SUCCESS;
}

LONG RegCreateKey(HKEY key, LPCSTR subKey, PHKEY result)
{
    return RegCreateKeyEx(key, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, result,
                          nullptr);
}

LONG RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD, REGSAM samDesired, PHKEY result)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    std::lock_guard<std::recursive_mutex> lock(TheStore().mutex);
    Handle base;
    if (LONG rc = Resolve(key, base))
        return rc;
    std::vector<std::string> names;
    if (!SplitPath(subKey, names))
        return ERROR_INVALID_PARAMETER;
    std::shared_ptr<Node> node = Find(base.node, names);
    if (!node)
        return ERROR_FILE_NOT_FOUND;
    *result = NewHandle(base.root, node, samDesired);
    return ERROR_SUCCESS;
}

LONG RegOpenKey(HKEY key, LPCSTR subKey, PHKEY result) { return RegOpenKeyEx(key, subKey, 0, KEY_ALL_ACCESS, result); }

// Does not go through Resolve, so a handle to a deleted key can still be closed. Closing a
// predefined key does nothing and succeeds.
LONG RegCloseKey(HKEY key)
{
    if (PredefinedRoot(key) >= 0)
        return ERROR_SUCCESS;
    Store& store = TheStore();
    std::lock_guard<std::recursive_mutex> lock(store.mutex);
    return store.handles.erase(reinterpret_cast<std::uintptr_t>(key)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegQueryValueEx(HKEY key, LPCSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD dataSize)
{
    if (data && !dataSize)
        return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::recursive_mutex> lock(TheStore().mutex);
    Handle h;
    if (LONG rc = Resolve(key, h))
        return rc;
    const Value* value = FindValue(*h.node, valueName);
    if (!value)
        return ERROR_FILE_NOT_FOUND;
    return CopyData(*value, type, data, dataSize);
}

LONG RegSetValueEx(HKEY key, LPCSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD dataSize)
{
    if (!data && dataSize)
        return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::recursive_mutex> lock(TheStore().mutex);
    Handle h;
    if (LONG rc = Resolve(key, h))
        return rc;
    // The rights are those stored when the handle was opened. A root that could not be read
    // refuses changes here, before the tree is touched.
    if (!(h.access & KEY_SET_VALUE) || !TheStore().roots[h.root].writable)
        return ERROR_ACCESS_DENIED;
    std::string name = valueName ? valueName : "";
    std::string lower = Lower(name);
    std::vector<BYTE> bytes(data, data + dataSize);
    auto it = h.node->values.find(lower);
    // The name is compared with its case, so setting "size" over "Size" counts as a change and
    // updates the stored spelling. An identical value skips rewriting the file.
    if (it != h.node->values.end() && it->second.name == name && it->second.type == type && it->second.data == bytes)
        return ERROR_SUCCESS; // nothing to write
    Value& value = h.node->values[lower];
    value.name = name;
    value.type = type;
    value.data = std::move(bytes);
    return SaveResult(h.root);
}

LONG RegDeleteValue(HKEY key, LPCSTR valueName)
{
    std::lock_guard<std::recursive_mutex> lock(TheStore().mutex);
    Handle h;
    if (LONG rc = Resolve(key, h))
        return rc;
    if (!(h.access & KEY_SET_VALUE) || !TheStore().roots[h.root].writable)
        return ERROR_ACCESS_DENIED;
    if (!h.node->values.erase(Lower(valueName ? valueName : "")))
        return ERROR_FILE_NOT_FOUND;
    return SaveResult(h.root);
}

namespace {
// Shared by RegDeleteKey and RegDeleteTree. An empty sub-key names the handle's own key, which can
// be deleted this way unless it is a root. Open handles to the deleted keys stay in the table and
// answer ERROR_KEY_DELETED from then on.
LONG DeleteKey(HKEY key, LPCSTR subKey, bool wholeTree)
{
    std::lock_guard<std::recursive_mutex> lock(TheStore().mutex);
    Handle h;
    if (LONG rc = Resolve(key, h))
        return rc;
    std::vector<std::string> names;
    if (!SplitPath(subKey, names))
        return ERROR_INVALID_PARAMETER;
    std::shared_ptr<Node> node = Find(h.node, names);
    if (!node)
        return ERROR_FILE_NOT_FOUND;
    if (!node->parent || !TheStore().roots[h.root].writable)
        return ERROR_ACCESS_DENIED; // a root key is never deleted
    // Without the whole-tree flag, a key that still has sub-keys is refused; its values are no
    // obstacle.
    if (!wholeTree && !node->children.empty())
        return ERROR_ACCESS_DENIED;
    Detach(node);
    return SaveResult(h.root);
}
} // namespace

LONG RegDeleteKey(HKEY key, LPCSTR subKey)
{
    if (!subKey)
        return ERROR_INVALID_PARAMETER;
    return DeleteKey(key, subKey, false);
}

LONG RegDeleteTree(HKEY key, LPCSTR subKey)
{
    if (subKey)
        return DeleteKey(key, subKey, true);
    // Without a sub-key, the key stays and everything in it goes.
    std::lock_guard<std::recursive_mutex> lock(TheStore().mutex);
    Handle h;
    if (LONG rc = Resolve(key, h))
        return rc;
    if (!TheStore().roots[h.root].writable)
        return ERROR_ACCESS_DENIED;
    while (!h.node->children.empty())
        Detach(h.node->children.begin()->second);
    h.node->values.clear();
    return SaveResult(h.root);
}

// Returns sub-keys by their position in lower-case name order. Creating or deleting a key shifts
// the positions after it, so a caller that deletes while enumerating should keep asking for index
// 0 or go from the end.
LONG RegEnumKeyEx(HKEY key, DWORD index, LPSTR name, LPDWORD nameLength, LPDWORD, LPSTR className,
                  LPDWORD classLength, void*)
{
    if (!name || !nameLength)
        return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::recursive_mutex> lock(TheStore().mutex);
    Handle h;
    if (LONG rc = Resolve(key, h))
        return rc;
    if (index >= h.node->children.size())
        return ERROR_NO_MORE_ITEMS;
    auto it = h.node->children.begin();
    std::advance(it, index);
    const std::string& found = it->second->name;
    // The length passed in counts the terminating zero and the length passed back does not:
    // "Theme" needs a buffer of 6 and reports 5. When the buffer is too small, the length is left
    // as it was.
    if (*nameLength < found.size() + 1)
        return ERROR_MORE_DATA;
    std::memcpy(name, found.c_str(), found.size() + 1);
    *nameLength = static_cast<DWORD>(found.size());
    if (className && classLength && *classLength > 0)
        className[0] = 0;
    if (classLength)
        *classLength = 0;
    return ERROR_SUCCESS;
}

LONG RegEnumValue(HKEY key, DWORD index, LPSTR name, LPDWORD nameLength, LPDWORD, LPDWORD type, LPBYTE data,
                  LPDWORD dataSize)
{
    if (!name || !nameLength || (data && !dataSize))
        return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::recursive_mutex> lock(TheStore().mutex);
    Handle h;
    if (LONG rc = Resolve(key, h))
        return rc;
    if (index >= h.node->values.size())
        return ERROR_NO_MORE_ITEMS;
    auto it = h.node->values.begin();
    std::advance(it, index);
    const Value& value = it->second;
    if (*nameLength < value.name.size() + 1) {
        // A caller that asks only for the data size still gets it when the name does not fit.
        if (dataSize && !data)
            *dataSize = static_cast<DWORD>(value.data.size());
        return ERROR_MORE_DATA;
    }
    LONG rc = CopyData(value, type, data, dataSize);
    if (rc == ERROR_INVALID_PARAMETER)
        return rc;
    // Also reached when the data buffer was too small, so the caller gets the name and the size
    // needed along with ERROR_MORE_DATA.
    std::memcpy(name, value.name.c_str(), value.name.size() + 1);
    *nameLength = static_cast<DWORD>(value.name.size());
    return rc;
}

// Each output is optional and is skipped when its pointer is null. Keys have no class here, so the
// class outputs report an empty one.
LONG RegQueryInfoKey(HKEY key, LPSTR className, LPDWORD classLength, LPDWORD, LPDWORD subKeys,
                     LPDWORD maxSubKeyLength, LPDWORD maxClassLength, LPDWORD values, LPDWORD maxValueNameLength,
                     LPDWORD maxValueLength, LPDWORD securityDescriptorSize, void*)
{
    std::lock_guard<std::recursive_mutex> lock(TheStore().mutex);
    Handle h;
    if (LONG rc = Resolve(key, h))
        return rc;
    if (className && classLength && *classLength > 0)
        className[0] = 0;
    if (classLength)
        *classLength = 0;
    // The longest lengths leave out the terminating zero, so a caller that sizes name buffers for
    // the enumeration calls from them must add one.
    std::size_t maxKey = 0, maxName = 0, maxData = 0;
    for (const auto& [lower, child] : h.node->children)
        maxKey = std::max(maxKey, child->name.size());
    for (const auto& [lower, value] : h.node->values) {
        maxName = std::max(maxName, value.name.size());
        maxData = std::max(maxData, value.data.size());
    }
    if (subKeys)
        *subKeys = static_cast<DWORD>(h.node->children.size());
    if (maxSubKeyLength)
        *maxSubKeyLength = static_cast<DWORD>(maxKey);
    if (maxClassLength)
        *maxClassLength = 0;
    if (values)
        *values = static_cast<DWORD>(h.node->values.size());
    if (maxValueNameLength)
        *maxValueNameLength = static_cast<DWORD>(maxName);
    if (maxValueLength)
        *maxValueLength = static_cast<DWORD>(maxData);
    if (securityDescriptorSize)
        *securityDescriptorSize = 0;
    return ERROR_SUCCESS;
}

// Only checks the handle and writes nothing: outside a batch, a changing call has already
// attempted its save before it returns.
LONG RegFlushKey(HKEY key)
{
    std::lock_guard<std::recursive_mutex> lock(TheStore().mutex);
    Handle h;
    return Resolve(key, h);
}

std::string VlRegistryStoreFolder() { return StoreFolder(); }

// Forgets what is in memory, including batched changes not yet saved, so that the next use of a
// root reads its file again. Handles opened before are dropped and answer ERROR_INVALID_HANDLE.
// The batch depth is kept, so an open batch still needs its VlRegistryEndBatch.
void VlRegistryReload()
{
    Store& store = TheStore();
    std::lock_guard<std::recursive_mutex> lock(store.mutex);
    for (auto& [id, handle] : store.handles)
        MarkDeleted(*handle.node);
    store.handles.clear();
    for (bool& d : store.dirty)
        d = false;
    for (Root& root : store.roots) {
        root.loaded = false;
        root.tree.reset();
        root.writable = true;
    }
}

// Batches nest, and each call needs a matching VlRegistryEndBatch, because files are written only
// when the outermost batch ends.
void VlRegistryBeginBatch()
{
    Store& store = TheStore();
    std::lock_guard<std::recursive_mutex> lock(store.mutex);
    ++store.batchDepth;
}

bool VlRegistryEndBatch()
{
    Store& store = TheStore();
    std::lock_guard<std::recursive_mutex> lock(store.mutex);
    // A call without an open batch returns true and does not take the count below zero. Ending an
    // inner batch, say from 2 to 1, saves nothing yet and also returns true.
    if (store.batchDepth == 0 || --store.batchDepth > 0)
        return true;
    bool ok = true;
    // A failed save does not stop the loop, so the other changed roots still get written. The
    // result is false if at least one save failed.
    for (int i = 0; i < kRootCount; ++i)
        if (store.dirty[i]) {
            store.dirty[i] = false;
            if (store.roots[i].loaded && !SaveRoot(i))
                ok = false;
        }
    return ok;
}

// The setting stays in force until it is changed by another call; SaveRoot consults it just before
// the rename.
void VlRegistrySetFailPoint(VlRegistryFailPoint point)
{
    Store& store = TheStore();
    std::lock_guard<std::recursive_mutex> lock(store.mutex);
    store.failPoint = point;
}
