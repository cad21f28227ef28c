/*
 * Connects a depot to one store file on disk. linkDirect sets the path, with a default type and
 * extension. read loads the file's bytes under a size cap and hands them to the depot, and write
 * streams the depot through an atomic writer. readStoreFile wraps this for a one-shot load into a
 * fresh depot, and namesSystemIdentity inspects the name table at a file's head without touching
 * the records.
 */
#include "store/ddFile.h"

#include "base/Caseless.h"
#include "platform/BinaryStream.h"
#include "store/ddID.h"

namespace qib {

// A null depot is replaced by ddDepot::create(), so a default-constructed ddFile still has a depot
// to read into.
ddFile::ddFile(std::shared_ptr<ddDepot> d) : depot(d ? std::move(d) : ddDepot::create()) {}

bool ddFile::linkDirect(const files::Path& file, const std::string& type,
                        const std::string& extensions) {
    folderFile = file;
    // Empty type or extensions fall back to the same defaults the fields start with; readStoreFile
    // relies on this by passing {} for both.
    fileType = type.empty() ? "application/ddFile" : type;
    fileExt = extensions.empty() ? ".dd" : extensions;
    // The result only says whether the path is non-empty; the file is not checked for existence
    // here.
    return isLinked();
}

namespace {

StoreReadResult unreadable(int errorCode, std::string reason) {
    StoreReadResult result;
    result.status = StoreReadResult::Status::unreadable;
    result.errorCode = errorCode;
    result.reason = std::move(reason);
    return result;
}

}  // namespace

StoreReadResult ddFile::read(const ProgressFn& progress) {
    if (!isLinked()) return unreadable(0, "no file");
    files::IoResult io;
    auto file = files::LoadedFile::read(folderFile, &io, kMaxFileBytes);
    // The error code and reason that the loader filled into io are passed through unchanged.
    if (!file) return unreadable(io.errorCode, io.reason);
    // The byte view is taken before file is moved into the call; the depot receives both the view
    // and the loaded file.
    const auto bytes = file->bytes();
    return depot->fileReadBin(bytes, std::move(file), progress);
}

StoreReadResult ddFile::readFrom(std::shared_ptr<const Bytes> content, const ProgressFn& progress) {
    return depot->fileReadBin(std::move(content), progress);
}

files::IoResult ddFile::write(const ProgressFn& progress) {
    if (!isLinked()) return files::IoResult{false, 0, "no file"};
    files::AtomicWriter out(folderFile);
    // Each piece the depot produces goes straight to the writer; only commit reports whether the
    // whole write succeeded.
    depot->fileWriteBin([&out](ByteView piece) { out.write(piece); }, progress);
    return out.commit();
}

std::shared_ptr<ddDepot> readStoreFile(const files::Path& file, StoreReadResult& result) {
    ddFile f;
    f.linkDirect(file, {}, {});
    // The depot is returned whatever the result says, so callers must check result before trusting
    // it.
    result = f.read();
    return f.depot;
}

std::optional<bool> namesSystemIdentity(ByteView head, std::string_view name) {
    BinaryReader in(head);
    // The head must start with kStoreMagic as a short token; otherwise this is not a store file.
    if (in.shortToken() != kStoreMagic) return std::nullopt;
    const auto count = in.i32();
    if (!in.ok() || count < 0) return std::nullopt;
    // System identities are stored with the bullet prefix, so the name "X" is compared against
    // bullet followed by "X".
    const auto stored = std::string(kSystemBullet) + std::string(name);
    bool named = false;
    // Every entry takes five bytes at least: a damaged count runs out of bytes soon.
    for (std::int32_t i = 0; i < count && in.ok(); ++i) {
        // A match does not end the loop, so the whole table is still walked and a table cut short
        // yields none even after a match.
        named = caseless::equal(in.shortToken(), stored) || named;
        // Skips the entry's int32 number.
        in.i32();
    }
    if (!in.ok()) return std::nullopt;
    return named;
}

std::optional<bool> fileNamesSystemIdentity(const files::Path& file, std::string_view name) {
    // Name tables take a few kilobytes; one this long is not worth reading on.
    constexpr std::size_t kHeadBytes = std::size_t{1} << 20;
    // Reads at most 1 MiB; a name table running past that leaves the reader not ok, and the answer
    // is none.
    const auto head = files::readHead(file, kHeadBytes);
    if (!head) return std::nullopt;
    return namesSystemIdentity(ByteView(*head), name);
}

}  // namespace qib
