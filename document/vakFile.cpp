/*
 * Builds a document's file binding, either untitled or tied to a file, and turns a bound one
 * untitled again.
 */
#include "document/vakFile.h"

namespace qib {

vakFile::vakFile(const FileTypes::FileType& type, std::string name)
    : docName(std::move(name)), docFileType(&type) {
    ddf.fileType = type.name;
    ddf.fileExt = type.extensions;
}

vakFile::vakFile(const FileTypes::FileType& type, const files::Path& file,
                 std::shared_ptr<ddDepot> depot)
    : ddf(std::move(depot)),
      docName(file.stem().string()),
      completeName(file.filename().string()),
      docFileType(&type) {
    // A failed link leaves vf empty, so isBound stays false.
    if (ddf.linkDirect(file, type.name, type.extensions)) vf = file;
}

void vakFile::forgetFile(std::string name) {
    vf.reset();
    ddf.folderFile.clear();
    completeName.clear();
    docName = std::move(name);
}

}  // namespace qib
