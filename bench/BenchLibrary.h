// The folders a benchmark run works in: the library it reads (the one named by
// LUMAVERS_BENCH_LIBRARY, else the sample library written once into a
// temporary folder) and a temporary working folder that links to its books
// and takes the scratch files and the notebook, so a user's library is only
// ever read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace lumavers::bench {

// The version the benchmarks search.
inline constexpr const char* kPrefix = "s-";
inline constexpr const char* kVersionName = "Quervalin Mirotte";

class BenchLibrary {
public:
    // Sets the folders up and makes the working folder the current one. On
    // failure, failure() says why and nothing else may be used.
    BenchLibrary();
    ~BenchLibrary();
    BenchLibrary(const BenchLibrary&) = delete;
    BenchLibrary& operator=(const BenchLibrary&) = delete;

    const std::string& failure() const { return failure_; }
    const std::filesystem::path& library() const { return library_; }
    // Bytes of the version's 66 book files together.
    std::uintmax_t versionBytes() const { return versionBytes_; }
    // The reference of the last verse of the version's longest book, as typed
    // at the reference prompt ("ps 150.6" in the sample library).
    const std::string& lastVerseOfLongestBook() const { return lastVerse_; }

private:
    std::string setUp();

    std::filesystem::path library_;
    std::filesystem::path made_;  // the temporary folders to remove
    std::filesystem::path work_;
    std::filesystem::path startFolder_;
    std::uintmax_t versionBytes_ = 0;
    std::string lastVerse_;
    std::string failure_;
};

}  // namespace lumavers::bench
