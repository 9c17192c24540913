#pragma once

#include <QString>

namespace platform {

// An advisory lock on a folder that one process at a time holds: a hidden lock file in the
// folder, locked with flock(2). The system releases it when the process ends, however it
// ends, so a killed program never leaves the folder locked; the holder removes the file when
// it lets go. Only processes that ask for the same lock are kept out.
class FolderLock {
public:
    enum class State {
        Held,        // this object holds the lock
        Busy,        // another process holds it
        Unavailable  // the lock file cannot be made or locked here (read-only folder...)
    };

    // Tries once and never waits. `fileName` is the lock file's name inside `folder`.
    FolderLock(const QString& folder, const QString& fileName);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }
    // Unavailable: the system's own reason.
    const QString& reason() const { return reason_; }

private:
    QString path_;
    int fd_ = -1;
    State state_ = State::Unavailable;
    QString reason_;
};

}  // namespace platform
