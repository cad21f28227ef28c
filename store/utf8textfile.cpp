/*
 * Loads and saves a whole text file as one string. read chooses between importing a .txt file and
 * readData, which takes the bytes as they are or reads the length-prefixed token; write replaces
 * the file atomically.
 */
#include "store/utf8textfile.h"

#include "platform/TextEncoding.h"

namespace qib {

bool utf8textfile::read(bool withLengthPrefix) {
    auto ext = files::extensionOf(file);
    // Only the exact extension ".txt" imports; any other extension, including none, reads the data
    // directly.
    if (ext == ".txt") return readFromTextFile(file);
    return readData(withLengthPrefix);
}

bool utf8textfile::readData(bool withLengthPrefix) {
    auto bytes = files::readAll(file, nullptr, kMaxBytes);
    if (!bytes) return false;
    if (!withLengthPrefix) {
        data.assign(bytes->begin(), bytes->end());
        return true;
    }
    BinaryReader in{ByteView(*bytes)};
    // longToken reads the int32 length and then that many bytes; a file too short leaves the
    // reader not ok, and the result is false.
    data = in.longToken();
    return in.ok();
}

bool utf8textfile::readFromTextFile(const files::Path& textFile) {
    auto bytes = files::readAll(textFile, nullptr, kMaxBytes);
    if (!bytes) return false;
    data = encoding::macRomanToUtf8(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    // The link changes only after a successful read, so a failed import leaves file as it was.
    file = textFile;
    file.replace_extension(".utf8");
    return true;
}

files::IoResult utf8textfile::write() const {
    if (file.empty()) return files::IoResult{false, 0, "no file"};
    return files::writeAtomically(
        file, ByteView(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
}

}  // namespace qib
