/*
 * Connects the host's application events to start-up, documents, menus and quitting. onOpen fills
 * in the folders when none were given and hands them to initCentral::initApplication. It then
 * builds the menu bar, shows the start window if still wanted, runs the recent-files and recovery
 * hooks, and starts a repeating timer whose ticks run the recurring checks. Quitting is a two-step
 * exchange: onCancelClose stops the timer and sets the shared quitting flag, and the shell's
 * refusal or onQuitAbandoned clears it again. Menu choices go to the shell first and fall back to
 * the built-in Quit and About commands only when it declines.
 */
#include "app/App.h"

#include "app/GeneralUtils.h"
#include "app/InitCentral.h"
#include "app/SystemClipboard.h"
#include "app/vakBoxWindow.h"
#include "base/Caseless.h"
#include "platform/Dialogs.h"
#include "toolkit/uiBitmapLibrary.h"

namespace qib {
namespace {
// Period of the repeating timer; every tick calls nextFrame, but recurringChecks acts only on its
// first pass per run.
constexpr int kRecurringCheckPeriodMs = 5000;

// The host's preferences root is optional: when it is empty, an empty path is passed and
// foldersOfProgram adds no preferences marker place.
initCentral::ApplicationFolders foldersOfThisProgram() {
    const auto root = host::userPreferencesRoot();
    return initCentral::foldersOfProgram(
        host::applicationFolder(),
        root.empty() ? files::Path{} : generalUtils::preferencesFolderIn(root));
}
}  // namespace

// A default folders value has an empty data path, which onOpen takes as the signal to look the
// folders up from the host.
App::App(initCentral::ApplicationFolders folders) : folders_(std::move(folders)) {}
App::~App() = default;

void App::onOpen() {
    if (folders_.data.empty()) folders_ = foldersOfThisProgram();
    host::setDesktopEntry(QIB_APP_ID);
    // On failure the application quits before any menu bar or timer exists, so appBeacon_ stays
    // null and started_ stays false.
    if (!initCentral::initApplication(folders_)) {
        host::quitApplication();
        return;
    }
    // The bar is built after initialisation, whose messages give its titles; startWindowWanted
    // acts on the window directly only once the bar exists.
    buildMenuBar();
    if (startWindowWanted_) showStartWindow();
    initCentral::runHooks(initCentral::Hook::recentFilesLoad);
    initCentral::runHooks(initCentral::Hook::recoveryCopies);
    appBeacon_ = std::make_unique<RepeatingTimer>(kRecurringCheckPeriodMs, [this] { nextFrame(); });
    appBeacon_->start();
    started_ = true;
}

void App::onOpenDocument(const files::Path& file) {
    // During initialisation the file is queued and opened at the end of start-up; afterwards it
    // goes straight to the registered opener.
    initCentral::requestOpen(file);
}

void App::onNewDocument() {
    initCentral::requestNew();
}

void App::onEnableMenuItems() {
    // Nothing is enabled while quitting or before the bar exists; an About item missing from a
    // shell-built bar is left alone.
    if (docManagement::duringApplicationQuitting || !menuBar_) return;
    if (auto about = menuBar_->find("AppleAboutMe"); about != MenuBar::kNone)
        menuBar_->setEnabled(about, true);
    if (shell_) shell_->enableMenuItems();
}

bool App::onCancelClose() {
    // The timer stops and the flag is set before the shell is asked, so no recurring check or
    // start window runs while documents close.
    if (appBeacon_) appBeacon_->stop();
    docManagement::duringApplicationQuitting = true;
    // Without a shell nothing can cancel, so the quit goes on with the flag still set.
    if (!shell_ || !shell_->cancelQuit()) return false;
    // The host does not report a quit stopped here as abandoned.
    onQuitAbandoned();
    return true;
}

void App::onQuitAbandoned() {
    docManagement::duringApplicationQuitting = false;
    // Restarts the timer stopped by onCancelClose.
    if (appBeacon_) appBeacon_->start();
}

void App::onClose() {
    initCentral::runHooks(initCentral::Hook::recentFilesSave);
    if (generalUtils::developerTraceOn)
        generalUtils::writeUnknownMessages(folders_.data / "unKnownMU.txt");
    initCentral::runHooks(initCentral::Hook::normalEnd);
}

bool App::onUnhandledException(const std::string&) {
    // Marks the run as quitting, which silences menu enabling, recurring checks and the start
    // window.
    docManagement::duringApplicationQuitting = true;
    return false;
}

void App::onActivate() {
    systemClipboard::getSystemClipboard();
}

void App::onDeactivate() {
    systemClipboard::setSystemClipboard();
}

bool App::aboutMenuAction() {
    // Returning false during start-up leaves the command unhandled.
    if (docManagement::duringInitialisation) return false;
    // One credits box at a time; it closes itself at its second click or a key.
    if (creditsBox_ && creditsBox_->isOpen()) return true;
    creditsBox_ = vakBoxWindow::getSplashWindow(true);
    creditsBox_->showAndWake(false);
    return true;
}

void App::nextFrame() {
    // The folder and network tests are passed as callables, so they run only if the checks get
    // that far.
    initCentral::recurringChecks(
        [] { return generalUtils::myPreferencesFolder().value_or(files::Path{}); },
        host::hasNetworkConnection);
}

void App::setShell(std::unique_ptr<AppShell> shell) {
    shell_ = std::move(shell);
}

void App::startWindowWanted(bool wanted) {
    startWindowWanted_ = wanted;
    // Before the menu bar exists, start-up shows the window when it is still wanted.
    if (!menuBar_) return;
    if (!wanted) {
        // Closed, not destroyed: a command of its menu bar may be running.
        if (startWindow_) startWindow_->close();
    } else if (!startWindowShown() && !docManagement::duringApplicationQuitting) {
        // A closed window left from an earlier close is dropped before a new one is built.
        startWindow_.reset();
        showStartWindow();
    }
}

void App::buildMenuBar() {
    using generalUtils::MU;
    menuBar_ = std::make_unique<MenuBar>();
    // With a shell the whole bar comes from it; otherwise a File menu with Quit and a Help menu
    // with About stand in.
    if (shell_) {
        shell_->addMenus(*menuBar_);
    } else {
        auto file = menuBar_->addMenu(MenuBar::kBar, "FileMenu", MU("FileMenu"));
        menuBar_->addItem(file, "FileQuit", MU("FileQuit"), "Cmd+Q");
        auto help = menuBar_->addMenu(MenuBar::kBar, "HelpMenu", MU("HelpMenu"));
        menuBar_->addItem(help, "AppleAboutMe", MU("AppleAboutMe"));
    }
    menuBar_->onChosen(
        [this](MenuBar::Item item, const std::string& name) { onMenuChosen(item, name); });
    menuBar_->install();
}

void App::showStartWindow() {
    // The picture may be absent; its raw pointer is what the window receives.
    auto picture = uiBitmapLibrary::getAppBmpPicture(initCentral::splashPictureName);
    startWindow_ = std::make_unique<StartWindow>(generalUtils::theApplicationName, picture.get());
    startWindow_->show();
}

void App::onMenuChosen(MenuBar::Item item, const std::string& command) {
    // The shell goes first; the built-in commands match their names regardless of letter case.
    if (shell_ && shell_->menuChosen(item, command)) return;
    if (caseless::equal(command, "FileQuit"))
        host::quitApplication();
    else if (caseless::equal(command, "AppleAboutMe"))
        aboutMenuAction();
}

}  // namespace qib
