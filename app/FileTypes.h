#pragma once
// Every kind of file the application knows: name, extensions (the first is used
// when a file is named), and the four-character type and creator codes.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Dialogs.h"
#include "platform/Files.h"

namespace qib::FileTypes {

struct FileType {
    std::string name;
    std::string extensions;  // ".jfif;.jpe;.jpeg;.jpg"
    std::string type;
    std::string creator;
    // The message naming the kind in the file dialogs; none: the name itself.
    std::string labelKey;

    // The first extension, with its dot ("" when none).
    std::string primaryExtension() const;
    bool hasExtension(std::string_view extension) const;
};

extern const FileType pText, pApplication_ddFile, pApplication_vakFile, pApplication_vakPref,
    pDocument_Qib, pImageGif, pImageJpeg, pImagePict, pImageXBmp, pImageTiff, pSpecialAny, pU8,
    pImagePng, pHtml, pDocument_Stu, pAgenda_Stu, pDocumentQibVpref;

const FileType& Application_vakPref();
const FileType& Document_Qib();
const FileType& Document_Stu();
const FileType& Agenda_Stu();
const FileType& DocumentQibVpref();

// What the open and save dialogs offer for the kind: its readable name in the
// language of the run ("Qib! Study documents") and its extensions.
dialogs::FileFilter dialogFilter(const FileType& type);

// Every entry, in table order.
const std::vector<const FileType*>& all();
// The platform's type name of a file, found from its extension: the name of the
// first entry listing it; "" when no entry does.
std::string typeNameOf(const files::Path& file);

}  // namespace qib::FileTypes
