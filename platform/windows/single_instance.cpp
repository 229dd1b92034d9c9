/*
 * Passes one file name from a later start of the program to the running one over a local socket.
 * Both sides derive the same socket path from the instance name. The listener collects what a
 * connection sends and decodes it only once that connection has closed, so closing is what
 * completes a hand-over. The listening state sits in g_listener, which is null while nothing
 * listens.
 */
#include "platform/windows/single_instance.h"

#include "platform/base/path_escape.h"
#include "platform/windows/msgloop.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>
#include <QTimer>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kTag[] = "VLOPEN1";
constexpr std::size_t kTagLength = sizeof(kTag) - 1;
constexpr std::size_t kHeaderLength = kTagLength + 4;
// The tag without its closing zero is 7 bytes and the length takes 4, so the header is 11 and the
// longest message 11 + 4096 = 4107 bytes.
constexpr std::size_t kMaxMessage = kHeaderLength + kVlInstanceMaxFileName;

// A folder that exists, is ours and no one else may enter.
bool IsPrivateFolder(const std::string& path)
{
    // lstat does not follow a symbolic link, so a link is refused even when it leads to a private
    // folder.
    struct stat st { };
    if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    // Any permission bit for group or others fails the test: mode 0700 passes, 0750 does not.
    return st.st_uid == getuid() && (st.st_mode & 077) == 0;
}

std::string PrivateRuntimeFolder()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime && IsPrivateFolder(runtime))
        return runtime;
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/vellory-" + std::to_string(getuid());
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    // An existing folder of that name that someone else made, or opened up, is not used.
    return IsPrivateFolder(folder) ? folder : std::string();
}

// The peer of a connection runs as the same user.
bool PeerIsSameUser(QLocalSocket* socket)
{
    const qintptr fd = socket->socketDescriptor();
    if (fd < 0)
        return false;
    struct ucred cred { };
    socklen_t len = sizeof(cred);
    if (getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return false;
    return cred.uid == getuid();
}

struct Listener {
    QLocalServer* server = nullptr;
    std::function<void(const CString&)> onHandOver;
};
Listener* g_listener = nullptr;

void ServeConnection(QLocalSocket* socket)
{
    if (!PeerIsSameUser(socket)) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    auto* buffer = new QByteArray();
    auto* timer = new QTimer(socket);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, socket, [socket] { socket->abort(); });
    // One limit of two seconds covers the whole message; arriving data does not restart it.
    timer->start(2000);
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, buffer] {
        buffer->append(socket->readAll());
        // The abort can run the disconnected handler at once, which deletes the buffer, so nothing
        // here may use it afterwards.
        if (static_cast<std::size_t>(buffer->size()) > kMaxMessage)
            socket->abort();
    });
    QObject::connect(socket, &QLocalSocket::disconnected, socket, [socket, buffer] {
        // An aborted connection ends here too; a message cut short then fails the exact length
        // test in VlDecodeInstanceMessage.
        buffer->append(socket->readAll());
        const std::string bytes(buffer->constData(), static_cast<std::size_t>(buffer->size()));
        delete buffer;
        socket->deleteLater();
        CString fileName;
        if (!VlDecodeInstanceMessage(bytes, fileName) || !g_listener || !g_listener->onHandOver)
            return;
        // Never under a dialog: a file opened beneath it would meet the dialog's answer (a
        // new database's settings reset, say) meant for the database it was asked about.
        VlCallWhenNoModalLoop([fileName] {
            // Tested again because the call may have waited for a dialog, and
            // VlStopListeningForInstances may have run meanwhile.
            if (g_listener && g_listener->onHandOver)
                g_listener->onHandOver(fileName);
        });
    });
}

} // namespace

CString VlInstanceSocketPath(const char* name)
{
    const std::string folder = PrivateRuntimeFolder();
    if (folder.empty() || !name || !*name)
        return CString();
    return CString((folder + "/" + name).c_str());
}

std::string VlEncodeInstanceMessage(const char* fileName)
{
    std::string name = fileName ? vl::PathToSystem(fileName) : std::string();
    // A name over the limit goes out as an empty one, so the running instance is still called, but
    // without a file.
    if (name.size() > static_cast<std::size_t>(kVlInstanceMaxFileName))
        name.clear();
    std::string out(kTag, kTagLength);
    const auto n = static_cast<std::uint32_t>(name.size());
    // Lowest byte first: a length of 300 becomes 2C 01 00 00.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
    out += name;
    return out;
}

BOOL VlDecodeInstanceMessage(const std::string& bytes, CString& fileName)
{
    if (bytes.size() < kHeaderLength || bytes.compare(0, kTagLength, kTag) != 0)
        return FALSE;
    std::uint32_t n = 0;
    // Without the step through unsigned char, a byte of 0x80 or more would be sign-extended where
    // char is signed and would set the higher bits of n.
    for (int i = 0; i < 4; ++i)
        n |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[kTagLength + i])) << (8 * i);
    if (n > static_cast<std::uint32_t>(kVlInstanceMaxFileName) || bytes.size() != kHeaderLength + n)
        return FALSE;
    const std::string name = bytes.substr(kHeaderLength);
    // The conversion below reads the name as a C string and would cut it at a zero byte.
    if (name.find('\0') != std::string::npos)
        return FALSE;
    fileName = CString(vl::PathFromSystem(name).c_str());
    return TRUE;
}

BOOL VlListenForInstances(const char* name, std::function<void(const CString&)> onHandOver)
{
    if (g_listener || !QCoreApplication::instance())
        return FALSE;
    const CString path = VlInstanceSocketPath(name);
    if (path.IsEmpty())
        return FALSE;
    const QString where = QString::fromLocal8Bit(path.GetString());
    auto* server = new QLocalServer();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(where)) {
        // A socket file that no one answers on is left from a program that ended abruptly.
        QLocalSocket probe;
        probe.connectToServer(where);
        if (probe.waitForConnected(500)) {
            probe.abort();
            delete server;
            return FALSE;
        }
        // Removed only after the probe went unanswered; otherwise a live instance would lose the
        // file that later starts find it by.
        QLocalServer::removeServer(where);
        if (!server->listen(where)) {
            delete server;
            return FALSE;
        }
    }
    g_listener = new Listener{server, std::move(onHandOver)};
    QObject::connect(server, &QLocalServer::newConnection, server, [server] {
        while (QLocalSocket* socket = server->nextPendingConnection())
            ServeConnection(socket);
    });
    return TRUE;
}

void VlStopListeningForInstances()
{
    if (!g_listener)
        return;
    g_listener->server->close();
    delete g_listener->server;
    delete g_listener;
    g_listener = nullptr;
}

// TRUE rests on the bytes having been written, as no answer comes back. The timeout applies to
// each wait separately, so a call can last longer than the value given.
BOOL VlHandToRunningInstance(const char* name, const char* fileName, int timeoutMilliseconds)
{
    const CString path = VlInstanceSocketPath(name);
    if (path.IsEmpty())
        return FALSE;
    QLocalSocket socket;
    socket.connectToServer(QString::fromLocal8Bit(path.GetString()));
    if (!socket.waitForConnected(timeoutMilliseconds))
        return FALSE;
    const std::string message = VlEncodeInstanceMessage(fileName);
    socket.write(message.data(), static_cast<qint64>(message.size()));
    if (!socket.waitForBytesWritten(timeoutMilliseconds)) {
        socket.abort();
        return FALSE;
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMilliseconds);
    return TRUE;
}
