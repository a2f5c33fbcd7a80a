#include "import/VersionSwap.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>

#include "files/Posix.h"
#include "textstore/BookFiles.h"

namespace lumavers::import {

namespace {

constexpr const char* kLockName = ".lumavers-import.lock";
// The temporary files of the importer's earlier versions: a fixed start and
// six random characters (mkstemp).
constexpr std::string_view kOldTemporary = ".lumavers-import-";

volatile std::sig_atomic_t gSignal = 0;
extern "C" void keepSignal(int signal) { gSignal = signal; }

}  // namespace

// While one lives, SIGINT, SIGTERM and SIGHUP are only noted; when it ends,
// the dispositions are put back and a signal that came is raised again.
class VersionSwap::SignalHold {
public:
    SignalHold() {
        gSignal = 0;
        struct sigaction hold {};
        hold.sa_handler = keepSignal;
        sigemptyset(&hold.sa_mask);
        for (std::size_t i = 0; i < kSignals.size(); ++i) {
            ::sigaction(kSignals[i], nullptr, &saved_[i]);
            // A signal ignored (nohup) stays ignored.
            if (saved_[i].sa_handler != SIG_IGN) ::sigaction(kSignals[i], &hold, nullptr);
        }
    }
    ~SignalHold() {
        for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &saved_[i], nullptr);
        if (gSignal != 0) ::raise(gSignal);
    }
    SignalHold(const SignalHold&) = delete;
    SignalHold& operator=(const SignalHold&) = delete;

    static bool arrived() { return gSignal != 0; }

private:
    static constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};
    std::array<struct sigaction, 3> saved_{};
};

namespace {

std::string systemError(int err) { return std::strerror(err); }

// The names in the folder open as fd.
std::vector<std::string> namesIn(int fd) {
    std::vector<std::string> names;
    const int copy = ::dup(fd);
    if (copy < 0) return names;
    DIR* dir = ::fdopendir(copy);
    if (dir == nullptr) {
        ::close(copy);
        return names;
    }
    ::rewinddir(dir);
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name = e->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(dir);
    return names;
}

}  // namespace

VersionSwap::VersionSwap() = default;

VersionSwap::~VersionSwap() {
    unlock();
    hold_.reset();  // then a signal held meanwhile takes effect
}

void VersionSwap::unlock() {
    if (lockFd_ >= 0) {
        // Removed while held: an import waiting on this file finds, once it
        // has it, that the name is no longer its file, and takes a new one.
        ::unlinkat(folderFd_, kLockName, 0);
        ::close(lockFd_);
        lockFd_ = -1;
    }
    if (folderFd_ >= 0) {
        ::close(folderFd_);
        folderFd_ = -1;
    }
}

std::string VersionSwap::open(const std::filesystem::path& folder, const std::string& prefix) {
    unlock();
    folder_ = folder;
    prefix_ = prefix;
    const std::string where = "le dossier « " + folder.string() + " »";
    // Held from before the lock file is made, so that no signal leaves it.
    if (!hold_) hold_ = std::make_unique<SignalHold>();
    folderFd_ = posix::openRetried(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd_ < 0) return "impossible d'ouvrir " + where + " (" + systemError(errno) + ").";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd = posix::openatRetried(folderFd_, kLockName, O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) return "impossible de verrouiller " + where + " (" + systemError(errno) + ").";
        if (posix::flockRetried(fd, LOCK_EX | LOCK_NB) != 0) {
            const int err = errno;
            ::close(fd);
            if (err == EWOULDBLOCK) {
                return "un autre lumavers-import écrit déjà dans " + where +
                       " ; relancez celui-ci quand il aura fini.";
            }
            return "impossible de verrouiller " + where + " (" + systemError(err) + ").";
        }
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) == 0 && ::fstatat(folderFd_, kLockName, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            lockFd_ = fd;
            // Both versions: an import of either finishes the other's too.
            for (const std::string& version : {std::string("s-"), std::string("d-")}) {
                if (std::string problem = recover(version); !problem.empty()) return problem;
            }
            return {};
        }
        ::close(fd);  // the file was removed by the import that held it: again
    }
    return "impossible de verrouiller " + where + ".";
}

namespace {

std::string stagingName(const std::string& prefix, std::string_view state) {
    return ".lumavers-import-" + prefix + std::string(state);
}

// Opens the staging folder name in folderFd: a folder of this user's, not a
// link. -1 with errno ENOENT when there is none.
int openStaging(int folderFd, const std::string& name) {
    const int fd = posix::openatRetried(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid()) {
        ::close(fd);
        errno = EPERM;
        return -1;
    }
    return fd;
}

// Removes the staging folder name and what it holds; true when it is gone.
bool removeStaging(int folderFd, const std::string& name) {
    const int fd = openStaging(folderFd, name);
    if (fd < 0) return errno == ENOENT;
    for (const std::string& entry : namesIn(fd)) ::unlinkat(fd, entry.c_str(), 0);
    ::close(fd);
    return ::unlinkat(folderFd, name.c_str(), AT_REMOVEDIR) == 0;
}

}  // namespace

std::string VersionSwap::recover(const std::string& prefix) {
    const std::string ready = stagingName(prefix, ".ready");
    const std::string fresh = stagingName(prefix, ".new");
    const std::string where = " dans le dossier « " + folder_.string() + " »";
    // A new version complete but not all in place: the rest put in, the
    // version file last.
    if (const int fd = openStaging(folderFd_, ready); fd >= 0) {
        std::vector<std::string> names = namesIn(fd);
        const std::string versionFile = versionFileName(prefix);
        std::stable_partition(names.begin(), names.end(), [&](const std::string& n) { return n != versionFile; });
        for (const std::string& name : names) {
            if (::renameat(fd, name.c_str(), folderFd_, name.c_str()) != 0) {
                const int err = errno;
                ::close(fd);
                return "impossible de finir l'import interrompu" + where + " (" + systemError(err) + ").";
            }
        }
        ::close(fd);
        ::unlinkat(folderFd_, ready.c_str(), AT_REMOVEDIR);
    } else if (errno != ENOENT) {
        return "« " + ready + " »" + where + " n'est pas un dossier de lumavers-import : retirez-le.";
    }
    // A new version left half written: the old one stays.
    if (!removeStaging(folderFd_, fresh)) {
        return "« " + fresh + " »" + where + " n'est pas un dossier de lumavers-import : retirez-le.";
    }
    // The temporary files of an earlier version of the importer.
    for (const std::string& name : namesIn(folderFd_)) {
        if (name.size() != kOldTemporary.size() + 6 || !name.starts_with(kOldTemporary)) continue;
        struct stat st {};
        if (::fstatat(folderFd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == ::geteuid()) {
            ::unlinkat(folderFd_, name.c_str(), 0);
        }
    }
    return {};
}

std::string VersionSwap::replace(const std::vector<std::pair<std::string, std::string>>& files) {
    if (lockFd_ < 0) return "le dossier n'est pas verrouillé.";
    const std::string fresh = stagingName(prefix_, ".new");
    const std::string ready = stagingName(prefix_, ".ready");
    const auto fail = [&](const std::string& what, int err) {
        removeStaging(folderFd_, fresh);
        return what + " (" + systemError(err) + ").";
    };
    const std::string folderText = "le dossier « " + folder_.string() + " »";
    if (::mkdirat(folderFd_, fresh.c_str(), 0700) != 0) return fail("impossible d'écrire dans " + folderText, errno);
    const int stagingFd = openStaging(folderFd_, fresh);
    if (stagingFd < 0) return fail("impossible d'écrire dans " + folderText, errno);
    for (const auto& [name, bytes] : files) {
        if (SignalHold::arrived()) break;
        const int fd =
            posix::openatRetried(stagingFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        bool ok = fd >= 0 && posix::writeAll(fd, bytes);
        int err = ok ? 0 : errno;
        // A close that fails (a full disk on NFS) names its own error.
        if (fd >= 0 && ::close(fd) != 0 && ok) {
            ok = false;
            err = errno;
        }
        if (!ok) {
            ::close(stagingFd);
            return fail("impossible d'écrire le fichier « " + (folder_ / name).string() + " »", err != 0 ? err : EIO);
        }
    }
    ::close(stagingFd);
    if (SignalHold::arrived()) {
        removeStaging(folderFd_, fresh);
        return "interrompu : rien n'a été changé dans " + folderText + ".";
    }
    // The point of no return.
    if (::renameat(folderFd_, fresh.c_str(), folderFd_, ready.c_str()) != 0) {
        return fail("impossible d'écrire dans " + folderText, errno);
    }
    return recover(prefix_);
}

}  // namespace lumavers::import
