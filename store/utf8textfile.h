#pragma once
// A text file held as one string: the text's UTF-8 bytes without header or mark.
// Help catalogues and template caches are kept this way.
#include <string>

#include "platform/Files.h"

namespace qib {

class utf8textfile {
  public:
    utf8textfile() = default;
    explicit utf8textfile(files::Path f) : file(std::move(f)) {}

    files::Path file;
    std::string data;

    void linkTo(const files::Path& f) { file = f; }
    bool exists() const { return !file.empty() && files::exists(file); }
    // By the file's kind: a ".u8"/".utf8" file is read whole as UTF-8, a ".txt" file
    // is imported (see readFromTextFile). False when it cannot be read.
    bool read(bool withLengthPrefix = false);
    // Writes data, replacing the file atomically.
    files::IoResult write() const;
    // The whole file, or an int32 length and that many bytes.
    bool readData(bool withLengthPrefix);
    // Reads a plain text file as Mac Roman, keeps it as UTF-8 and links this object
    // to the same name with ".utf8" in the same folder, so that a later write never
    // overwrites the imported file.
    bool readFromTextFile(const files::Path& textFile);

    // Text files are small; anything larger is refused rather than read.
    static constexpr std::uint64_t kMaxBytes = 64u << 20;
};

}  // namespace qib
