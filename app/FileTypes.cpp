/*
 * Holds the fixed table of file kinds the application knows and answers questions about their
 * extensions. Each kind keeps its extensions as one semicolon-separated string, which
 * extensionList splits on demand, dropping empty items and a leading dot. primaryExtension and
 * hasExtension both work on that split. typeNameOf scans the kinds in table order, so when two
 * kinds share an extension, the earlier one wins.
 */
#include "app/FileTypes.h"

#include "app/Messages.h"
#include "base/Caseless.h"

namespace qib::FileTypes {

const FileType pText{"text", ".txt", "TEXT", "R*ch"};
const FileType pApplication_ddFile{"application/ddFile", ".dd", "VAKb", "VAKc"};
const FileType pApplication_vakFile{"application/vakFile", ".vak", "VAKd", "VAKc"};
const FileType pApplication_vakPref{"application/vakPref", ".vpref", "VAKp", "VAKc"};
const FileType pDocument_Qib{"document/qib", ".qib", "Qib1", "Vrx2"};
const FileType pImageGif{"image/gif", ".gif", "GIFf", "prvw"};
const FileType pImageJpeg{"image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "prvw"};
const FileType pImagePict{"image/pict", ".pict;.pic;.pct", "????", "????"};
const FileType pImageXBmp{"image/x-bmp", ".bmp", "????", "????"};
const FileType pImageTiff{"image/tiff", ".jfx;.tif;.tiff", "TIFF", "????"};
// An empty list: primaryExtension gives "" and hasExtension is false for every input, so
// typeNameOf never returns this kind.
const FileType pSpecialAny{"special/any", "", "????", "????"};
const FileType pU8{"u8", ".u8;utf8", "utf8", "????"};
const FileType pImagePng{"image/png", ".png", "PNGf", "prvw"};
const FileType pHtml{"text/html", ".html;.htm", "HTML", "????"};
const FileType pDocument_Stu{"document/stu", ".stu", "Stu1", "Vrx3", "fileKindStu"};
const FileType pAgenda_Stu{"agenda/stu", ".agda", "StA1", "Vrx3", "fileKindAgda"};
// Shares .vpref with pApplication_vakPref, which comes earlier in all(), so typeNameOf("x.vpref")
// returns "application/vakPref" and this kind is reached by name.
const FileType pDocumentQibVpref{"documentTempStu/vpref", ".vpref", "VAKp", "VAKc"};

namespace {

// Splits ".jfif;.jpe" into ["jfif", "jpe"]: each item runs from at to the next ';', or to the end
// when npos is used as the length. The returned views point into list, so list must outlive them.
std::vector<std::string_view> extensionList(std::string_view list) {
    std::vector<std::string_view> out;
    for (std::size_t at = 0; at < list.size();) {
        auto next = list.find(';', at);
        auto item = list.substr(at, next == std::string_view::npos ? next : next - at);
        // "utf8" is listed without its dot; it names the same kind of extension.
        if (!item.empty()) out.push_back(item.front() == '.' ? item.substr(1) : item);
        // The last item ends the loop here; a trailing ';' ends it through the at < size test
        // instead, adding no empty item.
        if (next == std::string_view::npos) break;
        at = next + 1;
    }
    return out;
}

}  // namespace

std::string FileType::primaryExtension() const {
    auto list = extensionList(extensions);
    // Puts back the dot the split removed: ".u8;utf8" gives ".u8", and an empty list gives "".
    return list.empty() ? std::string{} : "." + std::string(list.front());
}

bool FileType::hasExtension(std::string_view extension) const {
    // The extension is accepted with or without its dot, and letter case is ignored, so ".JPG"
    // matches pImageJpeg.
    if (extension.starts_with('.')) extension.remove_prefix(1);
    for (auto item : extensionList(extensions))
        if (caseless::equal(item, extension)) return true;
    return false;
}

dialogs::FileFilter dialogFilter(const FileType& type) {
    // Kinds with a label key show the translated message; the rest show their name.
    return {type.labelKey.empty() ? type.name : generalUtils::MU(type.labelKey), type.extensions};
}

const FileType& Application_vakPref() {
    return pApplication_vakPref;
}
const FileType& Document_Qib() {
    return pDocument_Qib;
}
const FileType& Document_Stu() {
    return pDocument_Stu;
}
const FileType& Agenda_Stu() {
    return pAgenda_Stu;
}
const FileType& DocumentQibVpref() {
    return pDocumentQibVpref;
}

const std::vector<const FileType*>& all() {
    // Built once on first call; this order decides which kind typeNameOf picks for a shared
    // extension.
    static const std::vector<const FileType*> table{&pText,
                                                    &pApplication_ddFile,
                                                    &pApplication_vakFile,
                                                    &pApplication_vakPref,
                                                    &pDocument_Qib,
                                                    &pImageGif,
                                                    &pImageJpeg,
                                                    &pImagePict,
                                                    &pImageXBmp,
                                                    &pImageTiff,
                                                    &pSpecialAny,
                                                    &pU8,
                                                    &pImagePng,
                                                    &pHtml,
                                                    &pDocument_Stu,
                                                    &pAgenda_Stu,
                                                    &pDocumentQibVpref};
    return table;
}

std::string typeNameOf(const files::Path& file) {
    auto extension = file.extension().string();
    // A file without an extension matches no kind.
    if (extension.empty()) return {};
    for (const auto* type : all())
        if (type->hasExtension(extension)) return type->name;
    return {};
}

}  // namespace qib::FileTypes
