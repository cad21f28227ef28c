/*
 * Keeps the run's open documents and recently used files, and turns New, Open, revert and Save
 * events into factory calls, registration and preference files. Documents come from a replaceable
 * factory, with vakDocument's own functions as the fallback for each empty member. Registering
 * adds a document to documentList and the Window menu and tells the listener; unregistering undoes
 * this and ends the document's recovery copy. Opening a file that is already open asks whether to
 * revert, and a revert works by closing the window and then opening the file again. The recent
 * list and the last Planner are read from and written to text files in a replaceable preferences
 * folder.
 */
#include "app/docManagement.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/GeneralUtils.h"
#include "app/dialogUtils.h"
#include "app/menuManagement.h"
#include "app/recovery.h"
#include "app/winFactory.h"
#include "document/documentDialogs.h"
#include "platform/Dialogs.h"
#include "platform/Host.h"

namespace qib::docManagement {

std::vector<std::shared_ptr<vakDocument>> documentList;
std::vector<files::Path> recentList;
std::int32_t nextNumber = 0;

namespace {

constexpr std::size_t kRecentKept = 10;
constexpr char kRecentSeparator = '|';

DocumentFactory& factory() {
    // The factory, the folder function and the listener are function-local statics, so each exists
    // on first use and setters may be called before anything else.
    static DocumentFactory made;
    return made;
}

std::optional<files::Path> preferencesFolderOfRun() {
    return generalUtils::myPreferencesFolder();
}

std::function<std::optional<files::Path>()>& preferences() {
    static std::function<std::optional<files::Path>()> folder = preferencesFolderOfRun;
    return folder;
}

std::function<void()>& listChanged() {
    static std::function<void()> listener;
    return listener;
}

void tellListChanged() {
    if (listChanged()) listChanged()();
}

std::shared_ptr<vakDocument> makeNew(std::int32_t number, std::int32_t typeCode) {
    // Each maker falls back to the matching vakDocument function when the factory leaves that
    // member empty.
    if (factory().makeNew) return factory().makeNew(number, typeCode);
    return vakDocument::createNew(number, typeCode);
}

std::shared_ptr<vakDocument> makeOpen(const files::Path& file, std::int32_t typeCode) {
    if (factory().open) return factory().open(file, typeCode);
    return vakDocument::open(file, typeCode);
}

std::shared_ptr<vakDocument> makeFromContent(const files::Path& file,
                                             std::shared_ptr<const Bytes> content,
                                             std::int32_t typeCode) {
    if (factory().openContent) return factory().openContent(file, std::move(content), typeCode);
    return vakDocument::openBytes(file, std::move(content), typeCode);
}

// A negative code lets the file decide: Planners by their type, anything else is a project.
std::int32_t typeCodeOf(const files::Path& file, std::int32_t typeCode) {
    if (typeCode >= 0) return typeCode;
    // For example, a typeCode of -1 on a Planner file gives kPlanner, while any other file gives
    // kProject; a code of 0 or more is used as given.
    return FileTypes::typeNameOf(file) == FileTypes::Agenda_Stu().name ? vakDocument::kPlanner
                                                                       : vakDocument::kProject;
}

const FileTypes::FileType& fileTypeOf(std::int32_t typeCode) {
    return typeCode == vakDocument::kPlanner ? FileTypes::Agenda_Stu() : FileTypes::Document_Stu();
}

// The same for every spelling of a path to the same file.
files::Path sameFileKey(const files::Path& file) {
    std::error_code error;
    // Both steps share one error code, so a failure in either returns the path exactly as given.
    // Two spellings such as "a/../b.doc" and "b.doc" from the same working folder resolve to one
    // key.
    auto key = std::filesystem::weakly_canonical(std::filesystem::absolute(file, error), error);
    return error ? file : key;
}

files::Path absolutePath(const files::Path& file) {
    std::error_code error;
    auto path = std::filesystem::absolute(file, error);
    // This path is normalised lexically only, without resolving links, and it is the form kept in
    // recentList.
    return error ? file : path.lexically_normal();
}

std::optional<files::Path> preferencesFile(const char* name) {
    const auto folder = preferences()();
    // With no folder, every preference file is silently neither read nor written.
    if (!folder) return std::nullopt;
    return *folder / name;
}

std::optional<std::string> readText(const files::Path& file) {
    auto bytes = files::readAll(file);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

void writeText(const files::Path& file, const std::string& text) {
    files::writeAtomically(
        file, ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::vector<files::Path> splitPaths(const std::string& text) {
    std::vector<files::Path> paths;
    std::size_t start = 0;
    while (start <= text.size()) {
        auto end = text.find(kRecentSeparator, start);
        if (end == std::string::npos) end = text.size();
        // Empty pieces are dropped, so "a||b|" gives a and b, and empty text gives no paths.
        if (end > start) paths.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return paths;
}

// Closes the document's window, which asks about unsaved changes first; true when the
// document is gone.
bool closeForRevert(const std::shared_ptr<vakDocument>& document) {
    auto window = std::dynamic_pointer_cast<vakDocWindow>(document->theWindow());
    // The close succeeds only when the window exists, the user accepts the close, and the document
    // has since left documentList.
    return window && window->requestClose() && documentListIndexOf(*document) < 0;
}

}  // namespace

void setDocumentFactory(DocumentFactory made) {
    factory() = std::move(made);
}

void setPreferencesFolder(std::function<std::optional<files::Path>()> folder) {
    preferences() = folder ? std::move(folder) : preferencesFolderOfRun;
}

void onListChanged(std::function<void()> listener) {
    listChanged() = std::move(listener);
}

std::int32_t untitledNumber() {
    // Numbers start at 1 and are never reused during the run.
    return ++nextNumber;
}

void documentNew(std::int32_t typeCode) {
    docGetNew(typeCode);
}

std::shared_ptr<vakDocument> docGetNew(std::int32_t typeCode) {
    // A negative type code here means a project document; unlike when opening, no file chooses the
    // type.
    auto document = makeNew(untitledNumber(), std::max(typeCode, 0));
    if (document) documentRegister(document);
    return document;
}

void documentOpen(const std::optional<files::Path>& file, std::int32_t typeCode) {
    if (!file) {
        documentOpenSelectFile(typeCode);
        return;
    }
    if (auto open = documentIsRegistered(*file)) {
        // A document already open is replaced only after the user agrees to revert and its window
        // actually closes; declining either leaves it as it is.
        if (dialogUtils::queryDlogRevert(file->filename().string()) != 1) return;
        if (!closeForRevert(open)) return;
    }
    docGetOpen(*file, typeCode);
}

void documentOpenSelectFile(std::int32_t typeCode) {
    const auto& type = fileTypeOf(typeCode);
    if (auto chosen = dialogs::openFileDialog({FileTypes::dialogFilter(type)}))
        documentOpen(*chosen, typeCode);
}

std::shared_ptr<vakDocument> docGetOpen(const files::Path& file, std::int32_t typeCode) {
    // Files that are there but not readable are reported by the document itself.
    if (!files::exists(file) || files::isFolder(file)) {
        documentDialogs::readError(file.filename().string(), "QBET-101");
        return nullptr;
    }
    std::unique_ptr<ProgressWindow> progress;
    // No progress window is shown during initialisation. progressTaskEnds is still called, with a
    // null pointer, and it runs whether or not the open succeeded.
    if (!duringInitialisation)
        progress = winFactory::progressTaskBegins(
            generalUtils::MU("docOpening") + file.stem().string() + "]",
            generalUtils::MU("docReading"));
    auto document = makeOpen(file, typeCodeOf(file, typeCode));
    winFactory::progressTaskEnds(std::move(progress));
    if (!document) return nullptr;
    documentRegister(document);
    // A file becomes recent only once its document has been made and registered.
    docRecentRegister(file);
    return document;
}

std::shared_ptr<vakDocument> docGetContent(const files::Path& file,
                                           std::shared_ptr<const Bytes> content,
                                           std::int32_t typeCode) {
    return makeFromContent(file, std::move(content), typeCodeOf(file, typeCode));
}

void documentRegister(const std::shared_ptr<vakDocument>& document) {
    // Registration is by object identity, so registering the same document twice changes nothing
    // and tells no listener.
    if (documentListIndexOf(*document) >= 0) return;
    documentList.push_back(document);
    menuManagement::windowAdd(document);
    tellListChanged();
}

void documentUnregister(const std::shared_ptr<vakDocument>& document) {
    const auto index = documentListIndexOf(*document);
    if (index < 0) return;
    documentList.erase(documentList.begin() + index);
    // Closed after its save question: whatever the answer, its copy has had its day.
    recovery::documentClosed(*document);
    menuManagement::windowRemove(*document);
    tellListChanged();
}

std::shared_ptr<vakDocument> documentIsRegistered(const files::Path& file) {
    const auto key = sameFileKey(file);
    for (const auto& document : documentList) {
        const auto& own = document->file().vf;
        // Documents that have no file yet are skipped; each one is compared through sameFileKey,
        // so other spellings of the same file still match.
        if (own && sameFileKey(*own) == key) return document;
    }
    return nullptr;
}

std::int32_t documentListIndexOf(const vakDocument& document) {
    const auto found = std::find_if(documentList.begin(), documentList.end(),
                                    [&](const auto& each) { return each.get() == &document; });
    // The index is found by object identity, with -1 for a document that is not registered.
    return found == documentList.end() ? -1
                                       : static_cast<std::int32_t>(found - documentList.begin());
}

void documentChangeName(const vakDocument& document) {
    if (const auto& file = document.file().vf) docRecentRegister(*file);
    menuManagement::windowRename(document);
}

void documentSaved(const vakDocument& document) {
    recovery::documentSaved(document);
    documentChangeName(document);
    if (document.type() == vakDocument::kPlanner && document.file().vf)
        trackAgendaSave(*document.file().vf);
}

std::optional<std::string> otherHolderOf(const vakDocument& asking, const files::Path& file) {
    const auto holder = documentIsRegistered(file);
    if (!holder || holder.get() == &asking) return std::nullopt;
    // A file held by no document, or only by the asking document, gives no name.
    return holder->theTitle();
}

void docRecentInit() {
    const auto file = preferencesFile("recents.txt");
    if (!file) return;
    const auto text = readText(*file);
    if (!text) return;
    // The stored list replaces whatever recentList held, and the menu is rebuilt from it.
    recentList = splitPaths(*text);
    menuManagement::recentRebuild();
}

void docRecentRegister(const files::Path& file) {
    const auto path = absolutePath(file);
    // A path already in the list keeps its old place instead of moving to the end, so the list
    // stays ordered by first use.
    if (std::find(recentList.begin(), recentList.end(), path) != recentList.end()) return;
    recentList.push_back(path);
    menuManagement::recentAdd(path);
}

void docRecentSave() {
    // An empty list leaves the stored file untouched, while a list whose files have all vanished
    // writes empty text.
    if (recentList.empty()) return;
    const auto file = preferencesFile("recents.txt");
    if (!file) return;
    std::vector<files::Path> existing;
    std::copy_if(recentList.begin(), recentList.end(), std::back_inserter(existing),
                 [](const files::Path& path) { return files::exists(path); });
    // Only the newest kRecentKept existing paths are written: with 13 existing, first is 3 and
    // entries 3 to 12 are kept.
    const auto first = existing.size() > kRecentKept ? existing.size() - kRecentKept : 0;
    std::string text;
    for (auto it = existing.begin() + static_cast<std::ptrdiff_t>(first); it != existing.end();
         ++it)
        text += (text.empty() ? "" : std::string(1, kRecentSeparator)) + it->string();
    writeText(*file, text);
}

bool docRecentOpen(const files::Path& file) {
    if (!files::exists(file)) {
        dialogUtils::queryDlogNotFound(file, dialogUtils::kNotFound);
        return false;
    }
    // A type code of -1 lets the file's type choose between Planner and project.
    documentOpen(file, -1);
    return true;
}

std::optional<files::Path> selectAnyFile(const std::optional<files::Path>& folder,
                                         const std::string& path,
                                         const std::vector<dialogs::FileFilter>& filter) {
    files::Path start;
    if (folder && !folder->empty())
        start = files::isFolder(*folder) ? *folder : folder->parent_path();
    else if (!path.empty())
        start = files::Path(path).parent_path();
    // A start that is empty or no longer a folder falls back to the desktop.
    if (start.empty() || !files::isFolder(start)) start = host::desktopFolder();
    return dialogs::openFileDialog(filter, generalUtils::MU("dlgChooseLinkFile"), start);
}

void trackAgendaSave(const files::Path& file) {
    if (const auto track = preferencesFile("lastAgenda.txt"))
        writeText(*track, absolutePath(file).string());
}

std::optional<files::Path> trackAgendaLoad() {
    const auto track = preferencesFile("lastAgenda.txt");
    const auto text = track ? readText(*track) : std::nullopt;
    if (!text || text->empty()) return std::nullopt;
    files::Path planner(*text);
    // A stored path is used only if the file still exists and is still of the Planner type.
    if (!files::exists(planner) || FileTypes::typeNameOf(planner) != FileTypes::Agenda_Stu().name)
        return std::nullopt;
    return planner;
}

bool cancelQuit() {
    // The list is copied because a document that closes here unregisters itself and changes
    // documentList. any_of stops at the first document that cancels, so the documents after it are
    // not asked.
    const auto open = documentList;
    return std::any_of(open.begin(), open.end(),
                       [](const auto& document) { return document->cancelClose(); });
}

}  // namespace qib::docManagement
