#pragma once
// Files as the rest of the system sees them: paths, whole-file reads with a size
// cap, and atomic replacement (temporary file in the same folder, flushed to disk,
// renamed over the target) so that a crash, a full disk or a power cut never
// leaves a damaged or empty document behind.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/BinaryStream.h"

namespace qib::files {

using Path = std::filesystem::path;

struct IoResult {
    bool ok = false;
    int errorCode = 0;  // errno-style code of the failure, 0 on success
    std::string reason;
};

// Reads a whole file. Files larger than maxBytes are refused rather than read.
std::optional<Bytes> readAll(const Path& path, IoResult* result = nullptr,
                             std::uint64_t maxBytes = std::uint64_t{1} << 32);

// A whole file's bytes through a read-only mapping: no zero-filled buffer and no copy,
// the pages come straight from the system's file cache. A program that maps a file
// must be ready to stop when another program cuts the file short while it is read:
// touching a page past the new end raises SIGBUS (see stopOnMappedFileFault). An
// empty file, or one that cannot be mapped, is read into memory instead.
class MappedFile {
  public:
    // Files larger than maxBytes are refused, as by readAll; null with the reason
    // when the file cannot be read.
    static std::shared_ptr<const MappedFile> open(const Path& path, IoResult* result = nullptr,
                                                  std::uint64_t maxBytes = std::uint64_t{1} << 32);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ByteView bytes() const { return bytes_; }

  private:
    MappedFile() = default;
    void* mapping_ = nullptr;
    std::size_t mappedLength_ = 0;
    Bytes read_;
    ByteView bytes_;
};

// From now on, a fault in a mapped file ends the process with the message on the
// standard error and exit code 1 rather than a crash. Other faults stay crashes.
void stopOnMappedFileFault(const char* message);

// Replaces (or creates) the file with the given bytes atomically. On failure the
// original file is untouched and no temporary file is left behind.
IoResult writeAtomically(const Path& path, ByteView bytes);

// The same replacement written piece by piece, so that a large file never has to be
// whole in memory: the pieces go to a temporary file beside the target, and commit()
// flushes it to disk and renames it over the target. Nothing is replaced without
// commit(); the temporary file is removed on failure or when the writer is dropped.
class AtomicWriter {
  public:
    explicit AtomicWriter(const Path& path);
    ~AtomicWriter();
    AtomicWriter(const AtomicWriter&) = delete;
    AtomicWriter& operator=(const AtomicWriter&) = delete;
    // False once any write failed; later writes are ignored and commit() says why.
    bool write(ByteView bytes);
    IoResult commit();

  private:
    IoResult abandon(int code, const std::string& what);
    Path path_;
    Path temp_;
    int fd_ = -1;
    IoResult failure_{true, 0, {}};
};

bool exists(const Path& path);
bool isFolder(const Path& path);
// Number of entries of a folder; 0 for anything that is not a readable folder.
std::size_t itemCount(const Path& path);
std::vector<Path> children(const Path& folder);
bool createFolder(const Path& path);
bool remove(const Path& path);
bool rename(const Path& from, const Path& to);
// The path with symbolic links and "." / ".." resolved; the path itself when it
// does not exist.
Path canonical(const Path& path);
// When the file was last written; the earliest time for one that cannot be read.
std::filesystem::file_time_type lastModified(const Path& path);
// Extension of the name including its dot, lower case ("" when none).
std::string extensionOf(const Path& path);

// An exclusive advisory lock on a file, held while the object lives. The system lets
// go of it when the process ends, however it ends (a crash, a kill), so a lock that
// can be taken belongs to nobody running. Another lock on the same file fails even
// within the same process.
class FileLock {
  public:
    // The lock of the file, made when missing; none when somebody holds it or the
    // file cannot be made.
    static std::unique_ptr<FileLock> tryTake(const Path& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

  private:
    explicit FileLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace qib::files
