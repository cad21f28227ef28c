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

// The first bytes of a file, at most maxBytes (all of a shorter file), for telling what
// a file is without reading all of it. None for what readAll refuses, size aside.
std::optional<Bytes> readHead(const Path& path, std::size_t maxBytes, IoResult* result = nullptr);

// A whole file read into a block of its own, for a large file read once and kept while
// it is used (a document's store): the block is on large pages and not zero-filled
// before the file is read into it, which readAll's vector cannot avoid.
class LoadedFile {
  public:
    // Refused as by readAll; null with the reason.
    static std::shared_ptr<const LoadedFile> read(const Path& path, IoResult* result = nullptr,
                                                  std::uint64_t maxBytes = std::uint64_t{1} << 32);
    ~LoadedFile();
    LoadedFile(const LoadedFile&) = delete;
    LoadedFile& operator=(const LoadedFile&) = delete;
    ByteView bytes() const { return {data_, size_}; }

  private:
    explicit LoadedFile(std::size_t capacity);
    std::uint8_t* data_;
    std::size_t capacity_;
    std::size_t size_ = 0;
};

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
