#pragma once
// Start-up, the first document of a run and the recurring checks.
//
// Subsystems that come with later parts of the application plug into start-up
// through hooks: each runs at its place in the sequence, in registration order.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Files.h"

namespace qib {

namespace docManagement {
extern bool duringInitialisation;
extern bool duringApplicationQuitting;
extern bool wantsANewDocument;
// Files asked for while starting, opened in order once start-up is over.
extern std::deque<files::Path> filesAskedDuringStartup;
}  // namespace docManagement

namespace initCentral {

enum class Hook {
    menuBar,               // install the menu bar of the run's language
    styleQueries,          // the shared style-query parameters
    mathTables,            // geometry tables, cursors and the font list users
    windowFactory,         // selection colours, roll-over displays, snap grid
    applicationTools,      // the three application-specific tools
    downloadManager,       // the update checker's download manager
    applicationClipboard,  // the application clipboard
    debugWindow,           // the developer trace window ("dw.ok")
    preferences,           // preferences load
    standardTools,         // the standard tools
    applicationInits,      // hyperlinks, notes, help bubbles, paint and page styles …
    templateLibrary,       // the page-template library
    recentFilesLoad,       // after start-up: the recent-files list
    recoveryCopies,        // after start-up: copies left by an abnormal end; the run's own
    recentFilesSave,       // when the application closes
    normalEnd,             // when the application closes, last
    updateCheck,           // the first recurring check: the automatic update check
    updateMenu,            // the Help menu's automatic-check item
};
void registerHook(Hook hook, std::function<void()> action);
void runHooks(Hook hook);
void clearHooksForTests();

// What the document layer provides for the first document of a run.
struct DocumentRequests {
    std::function<void(const files::Path& file, int typeCode)> documentOpen;
    std::function<void(int typeCode)> documentNew;
    std::function<std::optional<files::Path>()> trackAgendaLoad;
    std::function<void()> newEmptyDocument;
};
void setDocumentRequests(DocumentRequests requests);

// The application folder holds a non-empty folder "pdf" (the user guide's).
extern bool APPhasFolderPDF;
extern std::string theApplicationReleaseCode;
extern bool didOnceInitCheckWebUpdate;
extern std::int32_t appVersionBigInt;
// Where the start-up pictures are found in the picture library.
extern std::string progressPictureName;
extern std::string splashPictureName;
extern std::string creditsPictureName;

// Where a run finds its data (picture library, help, templates, the user guide) and
// its marker files ("EN.ok", "a1.ok" …); a single folder stands for both.
struct ApplicationFolders {
    ApplicationFolders() = default;
    ApplicationFolders(files::Path folder) : data(folder), markers{std::move(folder)} {}
    ApplicationFolders(files::Path dataFolder, std::vector<files::Path> markerFolders)
        : data(std::move(dataFolder)), markers(std::move(markerFolders)) {}
    files::Path data;
    std::vector<files::Path> markers;
};
// The folders of a run of the program in programFolder: the data folder installed
// beside it (QIB_DATA_FROM_PROGRAM, "../share/qibstudy") when there is one, else its
// own folder (the build tree); markers next to the program and in the preferences
// folder.
ApplicationFolders foldersOfProgram(const files::Path& programFolder,
                                    const files::Path& preferencesFolder);

// French for a language or locale name starting with "fr", English otherwise;
// then the marker files "EN.ok" and "FR.ok" of the run's folders win.
std::int32_t checkLang(std::string_view userLanguage);
// Version fields from the build's version numbers and short version string.
void computeVersion(int major, int minor, int bugFix, std::string_view shortVersion);

// Where marker files and the picture library are looked for; start-up sets them.
void setApplicationFolders(ApplicationFolders folders);
const ApplicationFolders& applicationFolders();

// Runs the start-up sequence; false when the run cannot go on (the picture library
// is missing or damaged: the stop alert has been shown).
bool initApplication(const ApplicationFolders& folders);
void startWithADocument();
// A file or a new document asked for by the desktop, during or after start-up.
void requestOpen(const files::Path& file);
void requestNew();
// Every five seconds. The preferences folder and the network are only asked for
// when the check actually runs (once a run), not at every tick.
void recurringChecks(const std::function<files::Path()>& preferencesFolder,
                     const std::function<bool()>& networkUp);
void recurringChecks(const files::Path& preferencesFolder, bool networkUp);

}  // namespace initCentral
}  // namespace qib
