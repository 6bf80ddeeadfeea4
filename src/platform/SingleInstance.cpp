#include "platform/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/TextConversion.h"

namespace kvalitor {

namespace {

// A copy that listens accepts at once (the kernel completes the connection); a socket file left
// by a crashed copy refuses at once. The wait only matters on a machine under heavy load.
constexpr int ConnectWaitMs = 1000;
// Two copies that find a socket file there look at it one after the other.
constexpr int ClaimLockWaitMs = 10000;
// Knocks that may wait before the running copy closes them.
constexpr int KnockQueue = 50;

enum class Probe { Answers, Nobody, Unsure };

// The socket's file: a name that is not a full path lies in the temporary folder.
QString SocketFile(const QString& name) {
    return QDir::isAbsolutePath(name) ? name : QDir(QDir::tempPath()).filePath(name);
}

// The address of the socket file `name`; false when the system cannot hold so long a path.
bool AddressOf(const QString& name, sockaddr_un& address) {
    const QByteArray path = QFile::encodeName(SocketFile(name));
    address = {};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    return true;
}

Probe Knock(const QString& name) {
    sockaddr_un address;
    // No copy can listen where no socket can be.
    if (name.isEmpty() || !AddressOf(name, address))
        return Probe::Nobody;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return Probe::Unsure;
    // A copy whose queue is full keeps the knock waiting, but not longer than this.
    const timeval wait{ConnectWaitMs / 1000, (ConnectWaitMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof(wait));
    int result = 0;
    do
        result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    while (result != 0 && errno == EINTR);
    const int error = result == 0 ? 0 : errno;
    ::close(fd);
    if (result == 0)
        return Probe::Answers;
    // Only a refusal or a missing socket proves that no copy is there; a timeout or a full
    // queue may be a busy copy.
    return error == ECONNREFUSED || error == ENOENT ? Probe::Nobody : Probe::Unsure;
}

} // namespace

// The running copy's socket: it closes every knock at once, so that the queue never fills, and
// removes its file when the copy ends. Plain system sockets: the program starts without Qt's
// network library and what that library loads.
class SingleInstance::Listener {
public:
    // The socket bound at `name`; none when that fails (a file is there already, or the system
    // has no such sockets).
    static std::unique_ptr<Listener> Listen(const QString& name) {
        sockaddr_un address;
        if (!AddressOf(name, address))
            return nullptr;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0)
            return nullptr;
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
            ::close(fd);
            return nullptr;
        }
        if (::listen(fd, KnockQueue) != 0) {
            ::close(fd);
            QFile::remove(SocketFile(name));
            return nullptr;
        }
        return std::unique_ptr<Listener>(new Listener(fd, SocketFile(name)));
    }

    ~Listener() {
        notifier.setEnabled(false);
        ::close(fd);
        QFile::remove(file);
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

private:
    Listener(int socket, QString path)
        : fd(socket), file(std::move(path)), notifier(socket, QSocketNotifier::Read) {
        QObject::connect(&notifier, &QSocketNotifier::activated, &notifier, [this] {
            for (int knock; (knock = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
                ::close(knock);
        });
    }

    int fd;
    QString file;
    QSocketNotifier notifier;
};

SingleInstance::SingleInstance() : SingleInstance(DefaultSocketPath()) {}

SingleInstance::SingleInstance(QString path) : socketPath(std::move(path)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::DefaultSocketPath() {
    // The runtime directory is the user's own (mode 0700), so the name is per user.
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return QDir(dir).filePath(QStringLiteral("kvalitor.instance"));
}

std::string SingleInstance::Name() const {
    return PathToCore(socketPath);
}

bool SingleInstance::IsClaimed() const {
    return listener != nullptr;
}

bool SingleInstance::Claim(const std::string& previousName) {
    if (IsClaimed())
        return true;
    QDir().mkpath(QFileInfo(socketPath).absolutePath());

    QString previous = PathFromCore(previousName);
    if (previous != socketPath && Knock(previous) == Probe::Answers)
        return false;

    // Bound at the path itself: a socket file already there, a running copy's above all, makes
    // the bind fail instead of being replaced. The usual start ends here, with nothing written.
    if ((listener = Listener::Listen(socketPath)))
        return true;

    // A socket file is there. Copies started together look at it one after the other, so that
    // none removes the socket of another that has just taken it over. Without the lock the
    // claim still works; only the simultaneous start is less safe.
    QLockFile lock(socketPath + QStringLiteral(".lock"));
    bool locked = lock.tryLock(ClaimLockWaitMs);
    (void)locked;
    if (Knock(socketPath) != Probe::Nobody)
        return false;
    // Left behind by a copy that crashed: nobody answers there.
    QFile::remove(SocketFile(socketPath));
    if ((listener = Listener::Listen(socketPath)))
        return true;
    // A copy that started meanwhile has it now; or no socket can be made here at all (no socket
    // support), which must not keep the user out.
    return Knock(socketPath) == Probe::Nobody;
}

} // namespace kvalitor
