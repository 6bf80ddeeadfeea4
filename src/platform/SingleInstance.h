// The single-instance test on a per-user local socket: the running copy listens, a later copy
// connects and so finds it.
#pragma once

#include <memory>
#include <string>

#include <QString>

#include "core/app/AppServices.h"

namespace kvalitor {

class SingleInstance : public InstanceGuard {
public:
    // The socket of the current user (in the user's runtime directory).
    SingleInstance();
    // A socket at a full path of the caller's choice (tests).
    explicit SingleInstance(QString socketPath);
    ~SingleInstance() override;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    static QString DefaultSocketPath();

    std::string Name() const override;
    bool Claim(const std::string& previousName) override;
    // True while this copy answers under Name().
    bool IsClaimed() const;

private:
    class Listener;

    QString socketPath;
    std::unique_ptr<Listener> listener;
};

} // namespace kvalitor
