#pragma once
// Binds a depot to one store file.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Files.h"
#include "store/ddDepot.h"

namespace qib {

class ddFile {
  public:
    explicit ddFile(std::shared_ptr<ddDepot> depot = nullptr);

    std::shared_ptr<ddDepot> depot;
    files::Path folderFile;
    std::string fileType = "application/ddFile";
    std::string fileExt = ".dd";

    // True when a file is set.
    bool linkDirect(const files::Path& file, const std::string& type,
                    const std::string& extensions);
    bool isLinked() const { return !folderFile.empty(); }
    // No value body can exceed 2 GiB; a larger file is refused before it is read.
    static constexpr std::uint64_t kMaxFileBytes = (std::uint64_t{1} << 31) - 1;
    // Reads the whole file into the depot.
    StoreReadResult read(const ProgressFn& progress = {});
    // Reads the file's content, already in memory, into the depot.
    StoreReadResult readFrom(std::shared_ptr<const Bytes> content, const ProgressFn& progress = {});
    // Writes the whole depot over the file atomically; the old file stays intact on failure.
    files::IoResult write(const ProgressFn& progress = {});
};

// Reads a store file into a new depot (the result says whether it was sound).
std::shared_ptr<ddDepot> readStoreFile(const files::Path& file, StoreReadResult& result);

// Whether the name table at the head of a store file names the system identity of that
// name (as the keys of a ddStuff are named), told without reading the records. None when
// the bytes cannot tell: not a store file, or a name table damaged or cut short.
std::optional<bool> namesSystemIdentity(ByteView head, std::string_view name);
// The same from the first bytes of the file; a name table longer than those, or a file
// that cannot be read, cannot tell.
std::optional<bool> fileNamesSystemIdentity(const files::Path& file, std::string_view name);

}  // namespace qib
