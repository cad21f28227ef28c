#include "store/ddFile.h"

namespace qib {

ddFile::ddFile(std::shared_ptr<ddDepot> d) : depot(d ? std::move(d) : ddDepot::create()) {}

bool ddFile::linkDirect(const files::Path& file, const std::string& type,
                        const std::string& extensions) {
    folderFile = file;
    fileType = type.empty() ? "application/ddFile" : type;
    fileExt = extensions.empty() ? ".dd" : extensions;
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
    if (!file) return unreadable(io.errorCode, io.reason);
    const auto bytes = file->bytes();
    return depot->fileReadBin(bytes, std::move(file), progress);
}

StoreReadResult ddFile::readFrom(std::shared_ptr<const Bytes> content, const ProgressFn& progress) {
    return depot->fileReadBin(std::move(content), progress);
}

files::IoResult ddFile::write(const ProgressFn& progress) {
    if (!isLinked()) return files::IoResult{false, 0, "no file"};
    files::AtomicWriter out(folderFile);
    depot->fileWriteBin([&out](ByteView piece) { out.write(piece); }, progress);
    return out.commit();
}

std::shared_ptr<ddDepot> readStoreFile(const files::Path& file, StoreReadResult& result) {
    ddFile f;
    f.linkDirect(file, {}, {});
    result = f.read();
    return f.depot;
}

}  // namespace qib
