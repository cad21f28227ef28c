#pragma once
// The binding of a document to its file: the store file, the file (none while the
// document is untitled) and the document's name.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/FileTypes.h"
#include "store/ddFile.h"

namespace qib {

class vakFile {
  public:
    // An untitled binding with its own empty depot.
    vakFile(const FileTypes::FileType& type, std::string name);
    // Bound to the file; the depot is shared with the document when given.
    vakFile(const FileTypes::FileType& type, const files::Path& file,
            std::shared_ptr<ddDepot> depot = nullptr);

    ddFile ddf;
    std::optional<files::Path> vf;
    std::int32_t savedMrk = 0;
    std::string docName;
    std::string completeName;
    bool isPref = false;
    const FileTypes::FileType* docFileType;

    bool isBound() const { return vf.has_value() && ddf.isLinked(); }
    // The document becomes untitled under the name; the file it came from is left alone.
    void forgetFile(std::string name);
};

}  // namespace qib
