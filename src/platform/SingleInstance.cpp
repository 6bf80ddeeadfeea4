#include "platform/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#include "platform/TextConversion.h"

namespace kvalitor {

namespace {

// A copy that listens accepts at once (the kernel completes the connection); a socket file left
// by a crashed copy refuses at once. The wait only matters on a machine under heavy load.
constexpr int ConnectWaitMs = 1000;
// The test and the claim of two copies started together run one after the other.
constexpr int ClaimLockWaitMs = 10000;

enum class Probe { Answers, Nobody, Unsure };

Probe Knock(const QString& name) {
    if (name.isEmpty())
        return Probe::Nobody;
    QLocalSocket socket;
    socket.connectToServer(name);
    if (socket.waitForConnected(ConnectWaitMs)) {
        socket.abort();
        return Probe::Answers;
    }
    // Only a refusal or a missing socket proves that no copy is there; a timeout or a full
    // queue may be a busy copy.
    const auto error = socket.error();
    return error == QLocalSocket::ConnectionRefusedError ||
                   error == QLocalSocket::ServerNotFoundError
               ? Probe::Nobody
               : Probe::Unsure;
}

} // namespace

SingleInstance::SingleInstance() : SingleInstance(DefaultSocketPath()) {}

SingleInstance::SingleInstance(QString path) : socketPath(std::move(path)) {}

SingleInstance::~SingleInstance() {
    if (server)
        server->close(); // removes the socket file
}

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
    return server && server->isListening();
}

bool SingleInstance::Claim(const std::string& previousName) {
    if (IsClaimed())
        return true;
    QDir().mkpath(QFileInfo(socketPath).absolutePath());
    QLockFile lock(socketPath + QStringLiteral(".lock"));
    // Without the lock the claim still works; only the simultaneous start is less safe.
    bool locked = lock.tryLock(ClaimLockWaitMs);
    (void)locked;

    QString previous = PathFromCore(previousName);
    if (previous != socketPath && Knock(previous) == Probe::Answers)
        return false;

    // No socket options: with them Qt binds elsewhere and renames the socket over the path,
    // which would replace a running copy's socket instead of failing.
    auto candidate = std::make_unique<QLocalServer>();
    if (!candidate->listen(socketPath)) {
        if (Knock(socketPath) != Probe::Nobody)
            return false;
        // Left behind by a copy that crashed: nobody answers there.
        QLocalServer::removeServer(socketPath);
        if (!candidate->listen(socketPath))
            return true; // cannot listen (no socket support): do not keep the user out
    }
    // Later copies knock and go: close their connections at once so the queue never fills.
    QLocalServer* listening = candidate.get();
    QObject::connect(listening, &QLocalServer::newConnection, listening, [listening] {
        while (QLocalSocket* knock = listening->nextPendingConnection()) {
            knock->abort();
            knock->deleteLater();
        }
    });
    server = std::move(candidate);
    return true;
}

} // namespace kvalitor
