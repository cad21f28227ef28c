#include "platform/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <random>
#include <utility>

#include "platform/Memory.h"

namespace qib::files {
namespace {

IoResult failure(int code, std::string what) {
    return IoResult{false, code, what + ": " + std::strerror(code)};
}

bool writeFully(int fd, ByteView bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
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
    name += path.filename().string();
    name += ".tmp";
    name += std::to_string(gen() % 1000000000);
    return path.parent_path() / name;
}

void syncFolder(const Path& folder) {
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
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        r = failure(::fstat(fd, &st) != 0 ? errno : EISDIR, "not a readable file");
        ::close(fd);
        return -1;
    }
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        r = IoResult{false, EFBIG, "file too large"};
        return -1;
    }
    size = static_cast<std::size_t>(st.st_size);
    r = IoResult{true, 0, {}};
    return fd;
}

Bytes readOpen(int fd, std::size_t size) {
    Bytes data;
    data.reserve(size);
    memory::preferLargePages(data.data(), data.capacity());
    data.resize(size);
    std::size_t done = 0;
    while (done < data.size()) {
        auto n = ::read(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    data.resize(done);  // a file that shrank while being read is taken as it is
    return data;
}

// The address ranges of the files mapped now, for the fault handler; a handler may
// only look at lock-free atomics. More files mapped at once than there are slots is
// harmless: a fault in the extra ones is a plain crash.
struct MappedRange {
    std::atomic<std::uintptr_t> start{0};
    std::atomic<std::uintptr_t> end{0};
};
std::array<MappedRange, 8> mappedRanges;
const char* mappedFaultMessage = nullptr;

void noteMapped(const void* start, std::size_t length) {
    const auto at = reinterpret_cast<std::uintptr_t>(start);
    for (auto& range : mappedRanges) {
        std::uintptr_t empty = 0;
        if (!range.start.compare_exchange_strong(empty, at)) continue;
        range.end.store(at + length);
        return;
    }
}

void forgetMapped(const void* start) {
    const auto at = reinterpret_cast<std::uintptr_t>(start);
    for (auto& range : mappedRanges) {
        if (range.start.load() != at) continue;
        range.end.store(0);
        range.start.store(0);
        return;
    }
}

bool inMappedFile(const void* address) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    return std::any_of(mappedRanges.begin(), mappedRanges.end(), [at](const MappedRange& r) {
        return r.start.load() != 0 && at >= r.start.load() && at < r.end.load();
    });
}

void onBusFault(int signal, siginfo_t* info, void*) {
    if (!inMappedFile(info->si_addr)) {
        // Not ours: ends the process as it would have without this handler (a fault
        // would also recur on return; a signal sent by somebody would not).
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    const auto length = std::strlen(mappedFaultMessage);
    (void)!::write(STDERR_FILENO, mappedFaultMessage, length);
    (void)!::write(STDERR_FILENO, "\n", 1);
    ::_exit(1);
}

}  // namespace

std::optional<Bytes> readAll(const Path& path, IoResult* result, std::uint64_t maxBytes) {
    IoResult local;
    IoResult& r = result ? *result : local;
    std::size_t size = 0;
    const int fd = openToRead(path, r, maxBytes, size);
    if (fd < 0) return std::nullopt;
    auto data = readOpen(fd, size);
    ::close(fd);
    return data;
}

std::shared_ptr<const MappedFile> MappedFile::open(const Path& path, IoResult* result,
                                                   std::uint64_t maxBytes) {
    IoResult local;
    IoResult& r = result ? *result : local;
    std::size_t size = 0;
    const int fd = openToRead(path, r, maxBytes, size);
    if (fd < 0) return nullptr;
    std::shared_ptr<MappedFile> file(new MappedFile);
    // Populated at once: the cached pages are entered in one go, not a fault each.
    void* at =
        size ? ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0) : MAP_FAILED;
    if (at != MAP_FAILED) {
        (void)::madvise(at, size, MADV_SEQUENTIAL);
        file->mapping_ = at;
        file->mappedLength_ = size;
        file->bytes_ = ByteView(static_cast<const std::uint8_t*>(at), size);
        noteMapped(at, size);
    } else {
        file->read_ = readOpen(fd, size);
        file->bytes_ = file->read_;
    }
    ::close(fd);
    return file;
}

MappedFile::~MappedFile() {
    if (!mapping_) return;
    forgetMapped(mapping_);
    ::munmap(mapping_, mappedLength_);
}

void stopOnMappedFileFault(const char* message) {
    mappedFaultMessage = message;
    struct sigaction action {};
    action.sa_sigaction = onBusFault;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, nullptr);
}

IoResult writeAtomically(const Path& path, ByteView bytes) {
    AtomicWriter out(path);
    out.write(bytes);
    return out.commit();
}

AtomicWriter::AtomicWriter(const Path& path) : path_(path), temp_(temporarySibling(path)) {
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0) failure_ = failure(errno, "cannot create " + temp_.filename().string());
}

AtomicWriter::~AtomicWriter() {
    if (fd_ >= 0) abandon(0, {});
}

bool AtomicWriter::write(ByteView bytes) {
    if (failure_.ok && !writeFully(fd_, bytes)) abandon(errno, "cannot write ");
    return failure_.ok;
}

IoResult AtomicWriter::commit() {
    if (!failure_.ok) return failure_;
    if (::fsync(fd_) != 0) return abandon(errno, "cannot write ");
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) return abandon(errno, "cannot write ");
    struct stat st {};
    // Keep the permissions of the document being replaced.
    if (::stat(path_.c_str(), &st) == 0) ::chmod(temp_.c_str(), st.st_mode & 07777);
    if (::rename(temp_.c_str(), path_.c_str()) != 0) return abandon(errno, "cannot write ");
    syncFolder(path_.parent_path());
    return IoResult{true, 0, {}};
}

IoResult AtomicWriter::abandon(int code, const std::string& what) {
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
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec))
        out.push_back(it->path());
    std::sort(out.begin(), out.end());
    return out;
}

bool createFolder(const Path& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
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
    return ec ? path : c;
}

std::filesystem::file_time_type lastModified(const Path& path) {
    std::error_code ec;
    auto when = std::filesystem::last_write_time(path, ec);
    return ec ? std::filesystem::file_time_type::min() : when;
}

std::string extensionOf(const Path& path) {
    auto ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

std::unique_ptr<FileLock> FileLock::tryTake(const Path& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<FileLock>(new FileLock(fd));
}

FileLock::~FileLock() {
    ::close(fd_);
}

}  // namespace qib::files
