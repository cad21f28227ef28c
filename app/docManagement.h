#pragma once
// The open documents and the recently used files. The user's New, Open and Save
// requests become document operations here; a document is registered while its
// window is open.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/InitCentral.h"
#include "document/vakDocument.h"
#include "platform/Dialogs.h"

namespace qib::docManagement {

// Makes the documents of the run. Type codes: 0 project document, 1 Planner.
struct DocumentFactory {
    // A new untitled document; none when it refused to be made.
    std::function<std::shared_ptr<vakDocument>(std::int32_t untitledNumber, std::int32_t typeCode)>
        makeNew;
    // The document of an existing file; none when it was not opened (the user was told).
    std::function<std::shared_ptr<vakDocument>(const files::Path& file, std::int32_t typeCode)>
        open;
    // The document of a file whose content is already in memory (the file is not read).
    std::function<std::shared_ptr<vakDocument>(
        const files::Path& file, std::shared_ptr<const Bytes> content, std::int32_t typeCode)>
        openContent;
};
// A function left empty keeps the plain vakDocument for that case.
void setDocumentFactory(DocumentFactory factory);

// Where "recents.txt" and "lastAgenda.txt" are kept: the preferences folder unless
// given (an empty function restores it). None: they are neither read nor written.
void setPreferencesFolder(std::function<std::optional<files::Path>()> folder);
// Told whenever a document is registered or unregistered.
void onListChanged(std::function<void()> listener);

// Registration order; the Window menu lists them in the same order.
extern std::vector<std::shared_ptr<vakDocument>> documentList;
// Absolute paths, oldest first.
extern std::vector<files::Path> recentList;
// The last untitled number given.
extern std::int32_t nextNumber;

std::int32_t untitledNumber();
void documentNew(std::int32_t typeCode);
std::shared_ptr<vakDocument> docGetNew(std::int32_t typeCode);
// No file: the open dialog. A file already open may be reverted to its saved state.
void documentOpen(const std::optional<files::Path>& file, std::int32_t typeCode);
void documentOpenSelectFile(std::int32_t typeCode);
std::shared_ptr<vakDocument> docGetOpen(const files::Path& file, std::int32_t typeCode);
// A document bound to the file, made from content in memory; not registered yet.
std::shared_ptr<vakDocument> docGetContent(const files::Path& file,
                                           std::shared_ptr<const Bytes> content,
                                           std::int32_t typeCode);

void documentRegister(const std::shared_ptr<vakDocument>& document);
void documentUnregister(const std::shared_ptr<vakDocument>& document);
// The open document of the file (the same file through any path); none otherwise.
std::shared_ptr<vakDocument> documentIsRegistered(const files::Path& file);
std::int32_t documentListIndexOf(const vakDocument& document);
// After a save under a new name: the file becomes recent, the Window menu follows.
void documentChangeName(const vakDocument& document);
// After every save: the name as above, and a Planner becomes the last Planner.
void documentSaved(const vakDocument& document);
// The name of another open document bound to the file, for a Save As onto it.
std::optional<std::string> otherHolderOf(const vakDocument& asking, const files::Path& file);

void docRecentInit();
void docRecentRegister(const files::Path& file);
void docRecentSave();
// Opens the file when it still exists; otherwise says it is not found. False then.
bool docRecentOpen(const files::Path& file);

// A file of any kind chosen in an open dialog titled "Choose any file to link to",
// starting in the folder (a file's own folder when a file is given), else in the folder
// of the path, else on the desktop; none when cancelled.
std::optional<files::Path> selectAnyFile(const std::optional<files::Path>& folder,
                                         const std::string& path,
                                         const std::vector<dialogs::FileFilter>& filter);

void trackAgendaSave(const files::Path& file);
std::optional<files::Path> trackAgendaLoad();

// Before a quit, every open document asks about its unsaved changes; true stops it.
bool cancelQuit();

}  // namespace qib::docManagement
