/*
 * Reads and writes files with POSIX calls, and wraps std::filesystem queries so that errors become
 * false, empty or fallback values instead of exceptions. Reads open the file and check that it is
 * a regular file within a size limit, then read until the stated size or the end of data. Writes
 * go to a randomly named hidden temporary beside the target. The temporary is synced, given the
 * target's permissions and renamed over it, and then the folder is synced. FileLock holds an
 * exclusive advisory lock for as long as the object lives.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <random>
#include <utility>

#include "platform/Memory.h"

namespace qib::files {
namespace {

// Builds the message as what, a colon, and the system's text for the error code.
IoResult failure(int code, std::string what) {
    return IoResult{false, code, what + ": " + std::strerror(code)};
}

bool writeFully(int fd, ByteView bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked, so the loop repeats until all are written. An
        // interrupted call is retried.
        auto n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

Path temporarySibling(const Path& path) {
    // One per thread: recovery copies are written beside the user-interface thread.
    thread_local std::mt19937_64 gen{std::random_device{}()};
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wstringop-overflow)
    // about a literal put in front of a temporary string.
    std::string name = ".";
    // For /docs/plan.stu this gives /docs/.plan.stu.tmp followed by a number below one billion.
    name += path.filename().string();
    name += ".tmp";
    name += std::to_string(gen() % 1000000000);
    return path.parent_path() / name;
}

void syncFolder(const Path& folder) {
    // An empty folder means the current one. A failure to open or sync the folder is ignored.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The open file and its size; -1 with the reason when it is no regular file or is
// larger than maxBytes.
int openToRead(const Path& path, IoResult& r, std::uint64_t maxBytes, std::size_t& size) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        r = failure(errno, "cannot open");
        return -1;
    }
    struct stat st {};
    // Folders and other non-regular files are refused.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        r = failure(::fstat(fd, &st) != 0 ? errno : EISDIR, "not a readable file");
        ::close(fd);
        return -1;
    }
    // A file of exactly maxBytes is accepted; one byte more fails with EFBIG.
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        r = IoResult{false, EFBIG, "file too large"};
        return -1;
    }
    size = static_cast<std::size_t>(st.st_size);
    r = IoResult{true, 0, {}};
    return fd;
}

// Reads up to `size` bytes; fewer when the file shrank while being read.
std::size_t readInto(int fd, std::uint8_t* to, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        auto n = ::read(fd, to + done, size - done);
        // EINTR is retried. An error or end of file stops early, and the count read so far is
        // returned.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

}  // namespace

std::optional<Bytes> readAll(const Path& path, IoResult* result, std::uint64_t maxBytes) {
    IoResult local;
    // With no result pointer, the outcome goes to a local and is dropped.
    IoResult& r = result ? *result : local;
    std::size_t size = 0;
    const int fd = openToRead(path, r, maxBytes, size);
    if (fd < 0) return std::nullopt;
    Bytes data;
    // The hint is given after reserve, while the storage is allocated but not yet filled.
    data.reserve(size);
    memory::preferLargePages(data.data(), data.capacity());
    data.resize(size);
    data.resize(readInto(fd, data.data(), size));  // a file that shrank is taken as it is
    ::close(fd);
    return data;
}

std::optional<Bytes> readHead(const Path& path, std::size_t maxBytes, IoResult* result) {
    IoResult local;
    IoResult& r = result ? *result : local;
    std::size_t size = 0;
    // No size limit applies here: only the first maxBytes are read, however large the file.
    const int fd = openToRead(path, r, std::numeric_limits<std::uint64_t>::max(), size);
    if (fd < 0) return std::nullopt;
    Bytes head(std::min(size, maxBytes));
    head.resize(readInto(fd, head.data(), head.size()));
    ::close(fd);
    return head;
}

LoadedFile::LoadedFile(std::size_t capacity)
    : data_(static_cast<std::uint8_t*>(memory::allocateLarge(capacity, 1))), capacity_(capacity) {}

LoadedFile::~LoadedFile() {
    memory::freeLarge(data_, capacity_, 1);
}

std::shared_ptr<const LoadedFile> LoadedFile::read(const Path& path, IoResult* result,
                                                   std::uint64_t maxBytes) {
    IoResult local;
    IoResult& r = result ? *result : local;
    std::size_t size = 0;
    const int fd = openToRead(path, r, maxBytes, size);
    if (fd < 0) return nullptr;
    // The storage has the stated size; size_ records what was actually read, which is smaller when
    // the file shrank.
    std::shared_ptr<LoadedFile> file(new LoadedFile(size));
    file->size_ = readInto(fd, file->data_, size);
    ::close(fd);
    return file;
}

IoResult writeAtomically(const Path& path, ByteView bytes) {
    // A failed create or write is carried to commit, which then returns that failure.
    AtomicWriter out(path);
    out.write(bytes);
    return out.commit();
}

AtomicWriter::AtomicWriter(const Path& path) : path_(path), temp_(temporarySibling(path)) {
    // O_EXCL makes creation fail rather than reuse an existing file of the same name.
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0) failure_ = failure(errno, "cannot create " + temp_.filename().string());
}

AtomicWriter::~AtomicWriter() {
    if (fd_ >= 0) abandon(0, {});
}

bool AtomicWriter::write(ByteView bytes) {
    // After a failure, further writes do nothing and return false.
    if (failure_.ok && !writeFully(fd_, bytes)) abandon(errno, "cannot write ");
    return failure_.ok;
}

IoResult AtomicWriter::commit() {
    if (!failure_.ok) return failure_;
    // Syncs the data before the rename exposes it under the target name.
    if (::fsync(fd_) != 0) return abandon(errno, "cannot write ");
    // fd_ is cleared first, so a failed close is not retried by abandon or the destructor.
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) return abandon(errno, "cannot write ");
    // When the target does not exist yet, stat fails and the temporary keeps the mode it was
    // created with.
    struct stat st {};
    // Keep the permissions of the document being replaced.
    if (::stat(path_.c_str(), &st) == 0) ::chmod(temp_.c_str(), st.st_mode & 07777);
    if (::rename(temp_.c_str(), path_.c_str()) != 0) return abandon(errno, "cannot write ");
    // Syncs the folder so that the rename itself is recorded.
    syncFolder(path_.parent_path());
    return IoResult{true, 0, {}};
}

IoResult AtomicWriter::abandon(int code, const std::string& what) {
    // Removes the temporary whether or not it was still open, and keeps the failure for later
    // calls.
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    ::unlink(temp_.c_str());
    failure_ = failure(code, what + path_.filename().string());
    return failure_;
}

bool exists(const Path& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool isFolder(const Path& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

std::size_t itemCount(const Path& path) {
    return children(path).size();
}

std::vector<Path> children(const Path& folder) {
    std::vector<Path> out;
    std::error_code ec;
    // Iteration stops at the first error and returns what was read so far; a missing folder gives
    // an empty list.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec))
        out.push_back(it->path());
    // Sorted so the result does not depend on the order in which the directory lists entries.
    std::sort(out.begin(), out.end());
    return out;
}

bool createFolder(const Path& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // Success is judged by whether a folder is there afterwards, so an already existing folder
    // also counts.
    return isFolder(path);
}

bool remove(const Path& path) {
    std::error_code ec;
    return std::filesystem::remove(path, ec);
}

bool rename(const Path& from, const Path& to) {
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    return !ec;
}

Path canonical(const Path& path) {
    std::error_code ec;
    auto c = std::filesystem::weakly_canonical(path, ec);
    // On error the path comes back unchanged.
    return ec ? path : c;
}

std::filesystem::file_time_type lastModified(const Path& path) {
    std::error_code ec;
    auto when = std::filesystem::last_write_time(path, ec);
    // An unreadable time is reported as the earliest possible time.
    return ec ? std::filesystem::file_time_type::min() : when;
}

std::string extensionOf(const Path& path) {
    auto ext = path.extension().string();
    // Lower-cases byte by byte and keeps the dot: Plan.STU gives .stu.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

std::unique_ptr<FileLock> FileLock::tryTake(const Path& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    // LOCK_NB makes a lock held elsewhere fail at once instead of waiting. The lock file is
    // created if missing.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<FileLock>(new FileLock(fd));
}

// Closing the descriptor releases the lock.
FileLock::~FileLock() {
    ::close(fd_);
}

}  // namespace qib::files
