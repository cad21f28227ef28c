/*
 * Implements the process-wide font and name settings together with small text, file and folder
 * helpers. chooseFonts stores the installed families and an optional substitute finder in
 * file-local state, which checkIfFontAvailable then consults, so fonts must be chosen before
 * availability is asked. The preferences helpers place "qibstudy" under the host's preferences
 * root, create it on demand, and move files into it from the older language-named folders. The
 * text helpers convert between UTF-8 and the single-byte encoding used for text files.
 */
#include "app/GeneralUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/Caseless.h"
#include "platform/Dialogs.h"
#include "platform/Host.h"
#include "platform/TextEncoding.h"

namespace qib::generalUtils {

std::string theApplicationName;
std::string theApplicationVersion;
std::string defaultFont = "Verdana";
std::string theFontSystem = "Verdana";
std::string theFontWriting = "times new roman";
std::vector<std::string> textFontChoices;
std::vector<std::int32_t> textSizeChoices;

namespace {
// Filled by chooseFonts; until then every lookup falls to the substitutes or the fall-back.
std::vector<std::string> installedFonts;
FontSubstitutes fontSubstitutes;
}  // namespace

bool asBool(const Value& value) {
    // A none value is false without being converted.
    return !value.isNone() && value.toInt() != 0;
}

std::string withoutExtension(std::string_view name) {
    auto dot = name.rfind('.');
    // A dot at index 0 marks a hidden name, not an extension: ".profile" stays whole, while
    // "a.b.txt" becomes "a.b".
    if (dot == std::string_view::npos || dot == 0) return std::string(name);
    return std::string(name.substr(0, dot));
}

std::string inventTemporaryFileName(std::string_view extension, std::tm when) {
    std::string ext(extension);
    if (!ext.starts_with('.')) ext = "." + ext;
    // tm_year counts from 1900 and tm_mon from 0, hence the additions; month index 2 with "txt"
    // yields "03" in the name and the ending ".txt".
    return "T_" + std::to_string(when.tm_year + 1900) + fill0(when.tm_mon + 1, 2) +
           fill0(when.tm_mday, 2) + fill0(when.tm_hour, 2) + fill0(when.tm_min, 2) +
           fill0(when.tm_sec, 2) + ext;
}

std::string inventTemporaryFileName(std::string_view extension) {
    auto now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills a caller-owned tm rather than a shared static one.
    localtime_r(&now, &local);
    return inventTemporaryFileName(extension, local);
}

std::string fill0(std::string_view text, std::size_t width) {
    // Text already at the width or beyond is returned whole: fill0("123", 2) is "123", and
    // fill0("7", 3) is "007".
    if (text.size() >= width) return std::string(text);
    return std::string(width - text.size(), '0') + std::string(text);
}

std::string fill0(std::int64_t number, std::size_t width) {
    return fill0(std::to_string(number), width);
}

std::string color2str(Color c) {
    return "RGB:" + dottedRGB(c);
}

std::string color2strHSB(Color c) {
    auto hsb = toHSB(c);
    // Hue is scaled by 360 and the other two by 100, each rounded to the nearest integer.
    auto r = [](double v) { return std::to_string(std::lround(v)); };
    return "HSB(" + r(hsb.hue * 360) + ", " + r(hsb.saturation * 100) + ", " +
           r(hsb.brightness * 100) + ")";
}

std::string asUTF8(std::string_view text) {
    // Valid UTF-8 passes through unchanged, so converted text is not converted a second time.
    return encoding::isValidUtf8(text) ? std::string(text) : encoding::macRomanToUtf8(text);
}

std::string convertEncodingAuto(std::string_view text) {
    return encoding::utf8ToMacRoman(text);
}

bool saveAsTXT(const files::Path& file, std::string_view text) {
    // An existing file that cannot be removed aborts the save before anything is written.
    if (files::exists(file) && !files::remove(file)) return false;
    auto bytes = convertEncodingAuto(text);
    return files::writeAtomically(
               file, ByteView(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()))
        .ok;
}

bool openUserGuide(const files::Path& appFolder) {
    auto name = MU("UserGuidePDF");
    // The application folder is tried before its pdf subfolder; the first existing copy is opened
    // and the open's result is returned.
    for (const auto& place : {appFolder / name, appFolder / "pdf" / name})
        if (files::exists(place)) return host::openWithSystem(place);
    dialogs::alertStop(MU("docNotFound") + "\n[" + name + "]");
    return false;
}

void waitJustAWhile(int milliseconds) {
    // The stop condition never becomes true, so events run for the full time.
    host::runEventsUntil([] { return false; }, milliseconds);
}

files::Path preferencesFolderIn(const files::Path& root) {
    return root / "qibstudy";
}

std::optional<files::Path> myPreferencesFolder(const std::optional<files::Path>& root) {
    // An empty root leaves no place for preferences, giving none.
    auto base = root ? *root : host::userPreferencesRoot();
    if (base.empty()) return std::nullopt;
    auto folder = preferencesFolderIn(base);
    if (!files::isFolder(folder) && !files::createFolder(folder)) return std::nullopt;
    return folder;
}

void movePreferencesFromOldFolders(const std::optional<files::Path>& root) {
    auto base = root ? *root : host::userPreferencesRoot();
    std::vector<files::Path> oldFolders;
    // Both language variants are looked for, since each built the old folder's name from its own
    // application name.
    for (auto language : {kEnglish, kFrench}) {
        // The French word was used in both languages.
        auto folder = base / (MU("appName", language) +
                              " pr\xC3\xA9"
                              "f\xC3\xA9rences");
        if (files::isFolder(folder)) oldFolders.push_back(folder);
    }
    if (base.empty() || oldFolders.empty()) return;
    auto folder = myPreferencesFolder(base);
    if (!folder) return;
    std::vector<files::Path> found;
    for (const auto& old : oldFolders)
        for (const auto& file : files::children(old)) found.push_back(file);
    // Newest first, so when both old folders hold the same name, the more recent file moves and
    // the older one stays behind.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return files::lastModified(a) > files::lastModified(b);
    });
    for (const auto& file : found)
        if (!files::exists(*folder / file.filename()))
            files::rename(file, *folder / file.filename());
    // An old folder is removed only when every file has left it.
    for (const auto& old : oldFolders)
        if (files::itemCount(old) == 0) files::remove(old);
}

std::string checkIfFontAvailable(std::string_view font, std::string_view fallback) {
    // The installed spelling is returned: "verdana" comes back in the system's letter case.
    for (const auto& name : installedFonts)
        if (caseless::equal(name, font)) return name;
    // "Times New Roman" drawn with its metric-compatible free twin keeps its name.
    if (fontSubstitutes && !fontSubstitutes(font).empty()) return std::string(font);
    return std::string(fallback);
}

void chooseFonts(const std::vector<std::string>& installed, FontSubstitutes substitutes) {
    installedFonts = installed;
    fontSubstitutes = std::move(substitutes);
    textFontChoices = installed;
    // Verdana when installed or substituted, else the system font.
    theFontSystem = checkIfFontAvailable("Verdana", "System");
    theFontWriting = "System";
    // The first candidate found wins; the empty fall-back makes an unavailable one return "",
    // which moves on to the next.
    for (const char* candidate : {"Times New Roman", "Times", "Serif"}) {
        auto found = checkIfFontAvailable(candidate, {});
        if (!found.empty()) {
            theFontWriting = found;
            break;
        }
    }
}

}  // namespace qib::generalUtils
