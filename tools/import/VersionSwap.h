// The files of one version of a folder replaced as a whole: a reader, or an
// import interrupted at any point (a signal, a full disk, a crash), finds the
// old version or the new one, never books of both.
//
// The new files are written into a staging folder, .lumavers-import-PREFIX.new;
// once all of them are there it is renamed .lumavers-import-PREFIX.ready (the
// point of no return) and its files are renamed over the old ones, the
// version file last. From the lock to the end, SIGINT, SIGTERM and SIGHUP wait:
// before the point of no return the staging folder is removed and the old
// version stays; after it the new version is put in whole; the signal takes
// effect once the lock is given back. After a SIGKILL or a crash, the next import into
// the folder (of either version) first finishes (.ready) or removes (.new)
// what was left, and the temporary files of earlier versions of the importer.
// The files are not synced to the disk (on a busy machine that costs more
// than the import): a power cut is not among the interruptions covered.
//
// Two imports into one folder at once: the second one is refused (the lock
// .lumavers-import.lock, taken with flock and removed at the end).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lumavers::import {

class VersionSwap {
public:
    VersionSwap();
    ~VersionSwap();
    VersionSwap(const VersionSwap&) = delete;
    VersionSwap& operator=(const VersionSwap&) = delete;

    // Takes the folder's lock, then completes or undoes the imports left
    // unfinished there (of either version). Returns an empty string, or what is wrong in
    // French (another import is running, the folder cannot be written).
    [[nodiscard]] std::string open(const std::filesystem::path& folder, const std::string& prefix);

    // Puts files (name, bytes) in place of the version's as one whole. Returns
    // an empty string, or what failed in French (nothing is then changed).
    // A signal that came meanwhile is raised again once done (an interrupted
    // replace that its signal does not end says so).
    [[nodiscard]] std::string replace(const std::vector<std::pair<std::string, std::string>>& files);

private:
    class SignalHold;
    void unlock();
    // Finishes or undoes the import of prefix left unfinished.
    [[nodiscard]] std::string recover(const std::string& prefix);

    std::filesystem::path folder_;
    std::string prefix_;
    int folderFd_ = -1;
    int lockFd_ = -1;
    std::unique_ptr<SignalHold> hold_;  // from the lock to the end
};

}  // namespace lumavers::import
