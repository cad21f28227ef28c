#pragma once
// The application object as the rest of the system sees it: its events, the run of
// the event loop, quitting, and the facts about the machine it runs on.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Files.h"

namespace qib::host {

// What the application controller is told. Everything arrives on the one
// user-interface thread, one event at a time.
class AppEvents {
  public:
    virtual ~AppEvents() = default;
    // Once, when the event loop runs.
    virtual void onOpen() {}
    // A file named on the command line or handed over by the desktop.
    virtual void onOpenDocument(const files::Path& /*file*/) {}
    // After onOpen, when the run was started without any file.
    virtual void onNewDocument() {}
    // Once start-up is over: onOpen has run and so have the first documents' events.
    virtual void onStarted() {}
    // Before a menu opens: bring the items' enabled states and marks up to date.
    virtual void onEnableMenuItems() {}
    // First step of quitting; true abandons the quit.
    virtual bool onCancelClose() { return false; }
    // A window refused to close after onCancelClose let the quit go ahead.
    virtual void onQuitAbandoned() {}
    // Last step of quitting, once every window has closed.
    virtual void onClose() {}
    // An error escaped a handler. True: handled, the run goes on. False: the default
    // handling reports it in a stop alert and ends the run.
    virtual bool onUnhandledException(const std::string& /*what*/) { return false; }
    virtual void onActivate() {}
    virtual void onDeactivate() {}
};

// Makes the application object, runs the event loop until the application quits and
// answers the exit code (1 after an unhandled error). Windows still open then are
// deleted with the application object it made.
int runApplication(int argc, char** argv, AppEvents& events);

// Makes the application object when none exists, for runs that need windows,
// timers or the clipboard without runApplication (headless tools and tests).
void ensureApplication();

// Installs the framework's drawing engine (surfaces, picture decoding and PNG
// encoding) once; runApplication and ensureApplication do it first. Programs that
// draw or decode pictures without an application object call it themselves.
void installDrawing();

// Quits the way the desktop would: onCancelClose may abandon it, then every window
// is asked to close (any one may refuse), then onClose, then the event loop ends.
// Answers false when the quit was abandoned.
bool quitApplication();
// True from the moment a quit goes ahead (windows may let themselves be closed).
bool isQuitting();

// Sends onEnableMenuItems to the running application.
void enableMenuItems();

// Runs a call made on behalf of the framework: an exception escaping it goes to
// onUnhandledException, then to the default handling.
void runGuarded(const std::function<void()>& call);

// Lets the event loop run until done() holds or timeoutMs have passed; answers done().
bool runEventsUntil(const std::function<bool()>& done, int timeoutMs);

// The name windows and alerts show for the application (the catalogue's "appName").
void setApplicationName(std::string_view name);
// Ties the windows to the desktop entry of that id (its name, icon and task-bar
// grouping); the windows take the icon of the same name from the icon theme.
void setDesktopEntry(std::string_view id);
// Valid once the application object exists.
files::Path applicationFolder();
// The user's configuration folder, in which the preferences folder is made.
files::Path userPreferencesRoot();
// The user's data folder (XDG_DATA_HOME, ~/.local/share), in which the application
// keeps what is neither a document nor a preference.
files::Path userDataRoot();
// The language the user's locale settings ask for ("fr_FR", "en-GB").
std::string userLanguage();
// The framework's own texts (the file dialogs' labels and buttons) in that language
// ("fr", "en") when its translations are installed.
void setInterfaceLanguage(std::string_view code);

struct ScreenArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
// The main screen without the desktop's panels and docks.
ScreenArea availableScreenArea();

// Installed font families in the order the system lists them.
std::vector<std::string> systemFontFamilies();

// The installed family the system draws a missing family with when it has a
// designated substitute (a metric-compatible font); "" when it would only fall back
// to its default font.
std::string substituteFontFamily(std::string_view family);
// Best effort: the system's own reachability when it reports one, else whether some
// network interface other than loopback is up.
bool hasNetworkConnection();

// The user's desktop folder (the home folder when the system names none).
files::Path desktopFolder();

// Hand a file or a web address to the desktop; false when it refused.
bool openWithSystem(const files::Path& file);
bool openWebAddress(std::string_view url);

}  // namespace qib::host
