/*
 * Runs the application's start-up and keeps the state shared across it. Other parts plug in
 * through hooks, which are lists of actions keyed by stage that runHooks calls in registration
 * order. They also plug in through DocumentRequests, the callbacks that open and create documents.
 * initApplication sets language, messages, fonts and settings, shows a progress window that gives
 * way to a splash once the picture library loads, runs each stage's hooks in a fixed order, and
 * finally opens the documents asked for meanwhile. Open and new requests arriving during start-up
 * are queued through the docManagement flags instead of being served at once.
 */
#include "app/InitCentral.h"

#include <algorithm>
#include <map>
#include <vector>

#include "app/GeneralUtils.h"
#include "app/Messages.h"
#include "app/SystemClipboard.h"
#include "app/vakBoxWindow.h"
#include "base/Caseless.h"
#include "platform/Dialogs.h"
#include "platform/Host.h"
#include "platform/ProgressWindow.h"
#include "text/ValueClasses.h"
#include "toolkit/uiBitmapLibrary.h"
#include "toolkit/uiSettings.h"
#include "toolkit/undoNames.h"

namespace qib {

namespace docManagement {
// True only inside initApplication; requests arriving then are queued.
bool duringInitialisation = false;
bool duringApplicationQuitting = false;
// Set by any open or new request during start-up; without it, start-up ends with no document
// opened.
bool wantsANewDocument = false;
// Files asked for before start-up finished, in arrival order.
std::deque<files::Path> filesAskedDuringStartup;
}  // namespace docManagement

namespace initCentral {

bool APPhasFolderPDF = false;
std::string theApplicationReleaseCode;
// Set on the first call not made while quitting, even when the version test then stops the check.
bool didOnceInitCheckWebUpdate = false;
// major * 10000 + minor * 100 + bugFix: 1.2.3 gives 10203.
std::int32_t appVersionBigInt = 0;
std::string progressPictureName = "progress";
std::string splashPictureName;
std::string creditsPictureName;

namespace {

// Function-local statics are built on first use, so hooks can be registered before main without
// depending on initialisation order.
std::map<Hook, std::vector<std::function<void()>>>& hooks() {
    static std::map<Hook, std::vector<std::function<void()>>> table;
    return table;
}

DocumentRequests& documents() {
    static DocumentRequests requests;
    return requests;
}

// Set by initApplication; markerExists reads its marker folders.
ApplicationFolders foldersOfRun;

// A marker counts when the named file exists in any marker folder, so it can be placed either by
// the program or in the preferences folder.
bool markerExists(std::string_view name) {
    const auto& folders = foldersOfRun.markers;
    return std::any_of(folders.begin(), folders.end(),
                       [&](const files::Path& folder) { return files::exists(folder / name); });
}

// Steps of the bar: one per stage from opening the window to its end.
constexpr int kProgressSteps = 6;

class StartupProgress {
  public:
    void open() {
        window_.setTitle(generalUtils::theApplicationName);
        // Final builds show the full version; others show the release code. Both exist because
        // computeVersion runs before open.
        window_.setVersion(isFinalStage() ? generalUtils::theApplicationVersion
                                          : theApplicationReleaseCode);
        window_.setTarget(kProgressSteps);
        window_.setMessage(generalUtils::MU("init01"));
        window_.show();
    }
    void say(std::string_view key) {
        window_.setMessage(generalUtils::MU(key));
        window_.advance();
        // Once the splash has replaced the window, the message goes to it too.
        if (splash_) splash_->setProgressText(generalUtils::MU(key));
    }
    void advance() { window_.advance(); }
    // Once the pictures are there, the splash takes the progress window's place.
    void showSplash() {
        // Without the splash picture, the progress window stays in use to the end.
        if (!uiBitmapLibrary::getAppBmpPicture(splashPictureName)) return;
        splash_ = vakBoxWindow::getSplashWindow(false);
        // The splash starts with the window's current message, so the text carries over.
        splash_->setProgressText(window_.message());
        splash_->showAndWake(false);
        window_.close();
    }
    void close() {
        window_.close();
        if (!splash_) return;
        splash_->markDone();
        splash_->hideAndSleep(true);
    }

  private:
    static bool isFinalStage() { return std::string_view(QIB_BUILD_STAGE) == "final"; }
    ProgressWindow window_;
    std::shared_ptr<vakBoxWindow> splash_;
};

void choosePictures(std::int32_t language) {
    // Every language other than French gets the English pictures.
    bool french = language == generalUtils::kFrench;
    splashPictureName = french ? "splashFR" : "splashEN";
    creditsPictureName = french ? "creditsFR" : "creditsEN";
}

bool loadPictureLibrary() {
    auto status = uiBitmapLibrary::initLibrary(foldersOfRun.data, "faceLib", "BMP");
    // Only a missing library stops start-up; other statuses go on to the inline icons.
    if (status == uiBitmapLibrary::LoadStatus::missing) {
        dialogs::alertStop("[faceLib.vPref]" + generalUtils::MU("libError"));
        return false;
    }
    uiBitmapLibrary::installInlineIcons();
    return true;
}

void openFirstDocuments() {
    // With nothing queued, a new request starts the usual first document.
    if (docManagement::filesAskedDuringStartup.empty()) {
        startWithADocument();
        return;
    }
    // Files open in the order they were asked, with the same -1 that requestOpen passes after
    // start-up.
    while (!docManagement::filesAskedDuringStartup.empty()) {
        auto file = docManagement::filesAskedDuringStartup.front();
        docManagement::filesAskedDuringStartup.pop_front();
        if (documents().documentOpen) documents().documentOpen(file, -1);
    }
}

}  // namespace

void registerHook(Hook hook, std::function<void()> action) {
    // Actions accumulate; one registered twice runs twice.
    hooks()[hook].push_back(std::move(action));
}

void clearHooksForTests() {
    hooks().clear();
}

void runHooks(Hook hook) {
    auto it = hooks().find(hook);
    // A stage with nothing registered is a no-op.
    if (it == hooks().end()) return;
    for (const auto& action : it->second) action();
}

void setDocumentRequests(DocumentRequests requests) {
    documents() = std::move(requests);
}

ApplicationFolders foldersOfProgram(const files::Path& programFolder,
                                    const files::Path& preferencesFolder) {
    ApplicationFolders folders;
    // When the normalised data folder is absent, the program folder itself holds the data.
    const auto installed = (programFolder / QIB_DATA_FROM_PROGRAM).lexically_normal();
    folders.data = files::isFolder(installed) ? installed : programFolder;
    // The program folder is always a marker place; the preferences folder joins it only when
    // given.
    folders.markers = {programFolder};
    if (!preferencesFolder.empty()) folders.markers.push_back(preferencesFolder);
    return folders;
}

std::int32_t checkLang(std::string_view userLanguage) {
    // "fr", "fr_CA.UTF-8", "fr-BE", "fr@euro"; not North Frisian's "frr_DE".
    const auto code = userLanguage.substr(0, userLanguage.find_first_of("_-.@"));
    std::int32_t language =
        caseless::equal(code, "fr") ? generalUtils::kFrench : generalUtils::kEnglish;
    // Marker files override the system language; FR.ok is tested last, so it wins when both exist.
    if (markerExists("EN.ok")) language = generalUtils::kEnglish;
    if (markerExists("FR.ok")) language = generalUtils::kFrench;
    return language;
}

void computeVersion(int major, int minor, int bugFix, std::string_view shortVersion) {
    generalUtils::theApplicationVersion =
        std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(bugFix);
    appVersionBigInt = major * 10000 + minor * 100 + bugFix;
    // Keeps the last four characters: "abcdef" gives "cdef"; shorter text is kept whole.
    theApplicationReleaseCode = std::string(
        shortVersion.size() > 4 ? shortVersion.substr(shortVersion.size() - 4) : shortVersion);
}

void setApplicationFolders(ApplicationFolders folders) {
    foldersOfRun = std::move(folders);
}

const ApplicationFolders& applicationFolders() {
    return foldersOfRun;
}

bool initApplication(const ApplicationFolders& folders) {
    setApplicationFolders(folders);
    // Set first, so document requests made by the hooks below are queued rather than served.
    docManagement::duringInitialisation = true;
    // The language is fixed before the pictures, messages and hooks that depend on it.
    generalUtils::theApplicationLanguage = checkLang(host::userLanguage());
    host::setInterfaceLanguage(
        generalUtils::theApplicationLanguage == generalUtils::kFrench ? "fr" : "en");
    choosePictures(generalUtils::theApplicationLanguage);
    runHooks(Hook::menuBar);
    generalUtils::fillCoreMessages();
    undoNames::setTranslator([](std::string_view key) { return generalUtils::MU(key); });
    runHooks(Hook::styleQueries);
    generalUtils::chooseFonts(host::systemFontFamilies(), host::substituteFontFamily);
    runHooks(Hook::mathTables);
    runHooks(Hook::windowFactory);
    runHooks(Hook::applicationTools);
    runHooks(Hook::downloadManager);
    systemClipboard::useApplicationClipboard();
    runHooks(Hook::applicationClipboard);
    registerValueClasses();
    generalUtils::fillProjectMessages();
    // The name can be read only once the project messages are loaded.
    generalUtils::theApplicationName = generalUtils::MU("appName");
    host::setApplicationName(generalUtils::theApplicationName);
    // A dw.ok marker turns on tracing, which also runs the debug-window hooks.
    generalUtils::developerTraceOn = markerExists("dw.ok");
    if (generalUtils::developerTraceOn) runHooks(Hook::debugWindow);
    computeVersion(QIB_VERSION_MAJOR, QIB_VERSION_MINOR, QIB_VERSION_BUGFIX, QIB_SHORT_VERSION);

    // Opened after computeVersion, since the window shows the version or release code.
    StartupProgress progress;
    progress.open();
    uiSettings::usedWithAProjector = markerExists("mmp.ok");
    const auto pdf = folders.data / "pdf";
    APPhasFolderPDF = files::isFolder(pdf) && files::itemCount(pdf) > 0;
    progress.say("init02");
    // On failure the progress is closed and the flag cleared before returning, so App::onOpen
    // quits with no window left.
    if (!loadPictureLibrary()) {
        progress.close();
        docManagement::duringInitialisation = false;
        return false;
    }
    // The splash comes only after the library is loaded, since it needs the splash picture.
    progress.showSplash();
    progress.say("init03");
    // Old preference files move before the preferences hooks read the folder.
    generalUtils::movePreferencesFromOldFolders();
    runHooks(Hook::preferences);
    progress.advance();
    runHooks(Hook::standardTools);
    runHooks(Hook::applicationInits);
    progress.advance();
    runHooks(Hook::templateLibrary);
    progress.advance();
    // Queued requests are served while duringInitialisation is still true; without any request, no
    // document is created.
    if (docManagement::wantsANewDocument) openFirstDocuments();
    docManagement::duringInitialisation = false;
    progress.close();
    return true;
}

void startWithADocument() {
    auto& docs = documents();
    // With an a1.ok marker, the planner from trackAgendaLoad is opened with 1. When there is none,
    // a new document is made with 0 under d1.ok and 1 otherwise. Without the marker, an empty
    // document is made.
    if (markerExists("a1.ok")) {
        auto planner = docs.trackAgendaLoad ? docs.trackAgendaLoad() : std::nullopt;
        if (planner && docs.documentOpen)
            docs.documentOpen(*planner, 1);
        else if (docs.documentNew)
            docs.documentNew(markerExists("d1.ok") ? 0 : 1);
        return;
    }
    // Each callback may be unset; an unset one is skipped silently.
    if (docs.newEmptyDocument) docs.newEmptyDocument();
}

void requestOpen(const files::Path& file) {
    if (docManagement::duringInitialisation) {
        docManagement::filesAskedDuringStartup.push_back(file);
        docManagement::wantsANewDocument = true;
        return;
    }
    if (documents().documentOpen) documents().documentOpen(file, -1);
}

void requestNew() {
    if (docManagement::duringInitialisation) {
        docManagement::wantsANewDocument = true;
        return;
    }
    startWithADocument();
}

void recurringChecks(const std::function<files::Path()>& preferencesFolder,
                     const std::function<bool()>& networkUp) {
    // Stops while quitting and after the first pass, so the update check runs at most once per
    // run.
    if (docManagement::duringApplicationQuitting || didOnceInitCheckWebUpdate) return;
    didOnceInitCheckWebUpdate = true;
    if (appVersionBigInt < 10000) return;  // major version 0: never asks
    auto folder = preferencesFolder();
    // An autoupdate.not file in the preferences folder opts out of the online check; an empty
    // folder path counts as no opt-out.
    bool optedOut = !folder.empty() && files::exists(folder / "autoupdate.not");
    if (!optedOut && networkUp()) runHooks(Hook::updateCheck);
    // The update-menu hooks run even when the check was skipped for an opt-out or no network.
    runHooks(Hook::updateMenu);
}

void recurringChecks(const files::Path& preferencesFolder, bool networkUp) {
    // Wraps fixed values for the callable form; the folder is captured by reference and used
    // before this call returns.
    recurringChecks([&] { return preferencesFolder; }, [=] { return networkUp; });
}

}  // namespace initCentral
}  // namespace qib
