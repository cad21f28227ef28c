/*
 * Connects the Qt application object to AppEvents through one process-wide HostState, which
 * records whether start-up has run, whether a quit is under way, whether an error ended the run,
 * the active state, and files that arrived before start. runApplication sets up that state, queues
 * start for the first turn of the loop, and runs the loop. start then sends onOpen, the pending
 * documents, onNewDocument if needed, the activation state and onStarted, in that order. Desktop
 * file-open and quit events take the same paths as openDocument and quitApplication. Every call
 * into AppEvents goes through runGuarded, so an escaping exception reaches reportUnhandled.
 */
#include "platform/Host.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFile>
#include <QFileOpenEvent>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QPointer>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QTranslator>
#include <QUrl>
#include <algorithm>
#include <exception>
#include <iostream>
#include <memory>
#include <mutex>

#include "platform/Dialogs.h"
#include "platform/DrawingEngine.h"
#include "platform/QtDrawing.h"

namespace qib::host {
namespace {

// Shared by every function here and reset to defaults at both ends of runApplication. Until
// started is set, documents are queued in pendingFiles. documentAsked is what stops start from
// sending onNewDocument.
struct HostState {
    AppEvents* events = nullptr;
    bool started = false;
    bool quitting = false;
    bool failed = false;
    bool active = false;
    bool documentAsked = false;
    std::vector<files::Path> pendingFiles;
};

// A function-local static, so it is built on first use and lives for the whole process.
HostState& host() {
    static HostState state;
    return state;
}

// QFile::encodeName turns the name into the local file-name encoding, so the path holds the bytes
// the file system uses.
files::Path pathOf(const QString& name) {
    return files::Path(QFile::encodeName(name).toStdString());
}

// documentAsked is set even while queuing, so a file that arrives during onOpen still stops the
// empty document. Before start, the file waits so that onOpen always comes first.
void openDocument(const files::Path& file) {
    auto& s = host();
    s.documentAsked = true;
    if (!s.started) {
        s.pendingFiles.push_back(file);
        return;
    }
    runGuarded([&] { s.events->onOpenDocument(file); });
}

// Files handed over by the desktop and quit requests from outside (session end,
// the desktop's own Quit) take the same paths as everything else.
class HostApplication : public QApplication {
  public:
    using QApplication::QApplication;

  protected:
    // Only while runApplication has set events; otherwise these events get QApplication's default
    // handling. Returning true marks the event consumed.
    bool event(QEvent* e) override {
        if (host().events && e->type() == QEvent::FileOpen) {
            openDocument(pathOf(static_cast<QFileOpenEvent*>(e)->file()));
            return true;
        }
        if (host().events && e->type() == QEvent::Quit) {
            quitApplication();
            return true;
        }
        return QApplication::event(e);
    }
};

// Ignored before start, because start reads the current state itself, and ignored when nothing
// changed. This keeps onActivate and onDeactivate strictly alternating.
void setActive(bool active) {
    auto& s = host();
    if (!s.started || active == s.active) return;
    s.active = active;
    runGuarded([&] { active ? s.events->onActivate() : s.events->onDeactivate(); });
}

// Runs from a zero-delay timer, so it is inside the running loop. Setting started first sends any
// file that arrives during these handlers straight to onOpenDocument.
void start() {
    auto& s = host();
    s.started = true;
    runGuarded([&] { s.events->onOpen(); });
    // The queue is taken out and left empty before any handler runs.
    auto files = std::move(s.pendingFiles);
    s.pendingFiles.clear();
    for (const auto& file : files) {
        // A handler may have quit the application; the remaining files are then dropped, and so
        // are onNewDocument and onStarted.
        if (s.quitting) return;
        runGuarded([&] { s.events->onOpenDocument(file); });
    }
    // A file asked for while onOpen ran counts too: no empty document next to it.
    if (!s.documentAsked && !s.quitting) runGuarded([&] { s.events->onNewDocument(); });
    // State changes before start were ignored by setActive, so the current state is read here.
    setActive(QGuiApplication::applicationState() == Qt::ApplicationActive);
    if (!s.quitting) runGuarded([&] { s.events->onStarted(); });
}

// Every argument after the program name is treated as a file. It is made absolute against the
// working folder, for example "a.qib" in /home/u becomes /home/u/a.qib. If that fails, the raw
// argument is kept; the result is then canonicalised.
std::vector<files::Path> commandLineFiles(int argc, char** argv) {
    std::vector<files::Path> out;
    for (int i = 1; i < argc; ++i) {
        std::error_code ec;
        auto path = std::filesystem::absolute(argv[i], ec);
        out.push_back(files::canonical(ec ? files::Path(argv[i]) : path));
    }
    return out;
}

// A window that ignores its close event stays visible, so any top-level window still visible means
// the close was refused.
bool closeAllWindows() {
    QApplication::closeAllWindows();
    const auto windows = QApplication::topLevelWidgets();
    return std::none_of(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); });
}

// Windows still open when the loop ends go before the application object does.
void deleteTopLevelWidgets() {
    // Deleting one window can delete others it owns; the guarded pointers then read null, and
    // deleting null does nothing.
    std::vector<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) windows.emplace_back(w);
    for (auto& w : windows) delete w.data();
}

// A true answer from onUnhandledException leaves the run going. Outside runApplication, with no
// events set, the error is only printed and alerted. Inside a run, failed and quitting are set and
// the loop ends with code 1.
void reportUnhandled(const std::string& what) {
    auto& s = host();
    if (s.events && s.events->onUnhandledException(what)) return;
    std::cerr << "Unhandled error: " << what << '\n';
    dialogs::alertStop(what);
    if (!s.events) return;
    s.failed = true;
    s.quitting = true;
    QCoreApplication::exit(1);
}

}  // namespace

int runApplication(int argc, char** argv, AppEvents& events) {
    installDrawing();
    static int argCount = 0;  // the application object keeps a reference to it
    argCount = argc;
    std::unique_ptr<HostApplication> owned;
    // An application object made earlier, for instance by ensureApplication, is reused. Windows
    // are deleted at the end only when this call made the object itself.
    if (!QCoreApplication::instance()) owned = std::make_unique<HostApplication>(argCount, argv);
    // Quitting is driven only by quitApplication, never by the last window closing.
    QApplication::setQuitOnLastWindowClosed(false);
    auto& s = host();
    // Leftovers from an earlier run are cleared so that this run starts fresh.
    s = HostState{};
    s.events = &events;
    s.pendingFiles = commandLineFiles(argCount, argv);  // the framework took its own options out
    // Files on the command line count as a document asked for, so no empty document is made.
    s.documentAsked = !s.pendingFiles.empty();
    auto connection = QObject::connect(
        qApp, &QGuiApplication::applicationStateChanged,
        [](Qt::ApplicationState state) { setActive(state == Qt::ApplicationActive); });
    // Delay 0 queues start for the loop's first pass rather than running it before exec.
    QTimer::singleShot(0, qApp, start);
    int code = QApplication::exec();
    QObject::disconnect(connection);
    // Read before the reset below wipes it. A failed run answers 1 whatever code exec returned.
    bool failed = s.failed;
    s = HostState{};
    if (owned) deleteTopLevelWidgets();
    return failed ? 1 : code;
}

void installDrawing() {
    // call_once installs the engine once even if several threads or both entry points call this.
    static std::once_flag once;
    std::call_once(once, [] { installDrawingEngine({makeQtSurface, qtDecode, qtEncodePng}); });
}

void ensureApplication() {
    installDrawing();
    if (QCoreApplication::instance()) return;
    // Static because QApplication keeps references to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "qibstudy";
    static char* argv[] = {name, nullptr};
    new HostApplication(argc, argv);  // lives as long as the process
}

// Answers false outside a run. A second request while already quitting answers true without asking
// again.
bool quitApplication() {
    auto& s = host();
    if (!s.events) return false;
    if (s.quitting) return true;
    bool cancel = false;
    runGuarded([&] { cancel = s.events->onCancelClose(); });
    // If onCancelClose threw, reportUnhandled has already set failed and ended the loop, so true
    // is answered without closing windows.
    if (cancel || s.failed) return s.failed;
    // Set before the windows are asked, so windows checking isQuitting can let themselves close.
    // It is cleared again if any window refuses.
    s.quitting = true;
    if (!closeAllWindows()) {
        s.quitting = false;
        runGuarded([&] { s.events->onQuitAbandoned(); });
        return false;
    }
    runGuarded([&] { s.events->onClose(); });
    QCoreApplication::exit(0);
    return true;
}

bool isQuitting() {
    return host().quitting;
}

void enableMenuItems() {
    auto& s = host();
    if (s.events) runGuarded([&] { s.events->onEnableMenuItems(); });
}

// The report is made after the catch blocks have finished, so any handler that runs from it is not
// inside a catch.
void runGuarded(const std::function<void()>& call) {
    std::string what;
    try {
        call();
        return;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "unknown error";
    }
    reportUnhandled(what);
}

// WaitForMoreEvents blocks until an event comes. The deadline timer firing is itself an event, so
// the wait ends at the timeout even if nothing else happens. done() is checked once more for the
// answer.
bool runEventsUntil(const std::function<bool()>& done, int timeoutMs) {
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(timeoutMs);
    while (!done() && deadline.isActive()) loop.processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

void setApplicationName(std::string_view name) {
    QGuiApplication::setApplicationDisplayName(
        QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

void setDesktopEntry(std::string_view id) {
    const auto name = QString::fromUtf8(id.data(), static_cast<qsizetype>(id.size()));
    QGuiApplication::setDesktopFileName(name);
    if (QIcon::hasThemeIcon(name)) QApplication::setWindowIcon(QIcon::fromTheme(name));
}

files::Path applicationFolder() {
    return pathOf(QCoreApplication::applicationDirPath());
}

files::Path userPreferencesRoot() {
    return pathOf(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

files::Path userDataRoot() {
    return pathOf(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

// The first preferred interface language. If the system lists none, the locale name, such as
// "fr_FR", is used.
std::string userLanguage() {
    const auto languages = QLocale::system().uiLanguages();
    return (languages.isEmpty() ? QLocale::system().name() : languages.first()).toStdString();
}

// Only one translator is kept: the previous one is removed first. If loading fails, nothing is
// installed and the framework keeps its built-in texts.
void setInterfaceLanguage(std::string_view code) {
    static std::unique_ptr<QTranslator> installed;
    if (installed) QCoreApplication::removeTranslator(installed.get());
    installed = std::make_unique<QTranslator>();
    const QLocale language(QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size())));
    if (installed->load(language, "qtbase", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(installed.get());
}

// With no primary screen, an all-zero area is answered.
ScreenArea availableScreenArea() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    QRect r = screen->availableGeometry();
    return {r.x(), r.y(), r.width(), r.height()};
}

std::vector<std::string> systemFontFamilies() {
    std::vector<std::string> out;
    for (const QString& family : QFontDatabase::families()) out.push_back(family.toStdString());
    return out;
}

// QFontInfo reports the family the font actually matched. If that equals the default font's
// family, ignoring case, the answer is "".
std::string substituteFontFamily(std::string_view family) {
    QFont asked(QString::fromUtf8(family.data(), static_cast<qsizetype>(family.size())));
    auto used = QFontInfo(asked).family();
    // Falling back to the default font is not a substitute.
    if (used.compare(QFontInfo(QFont()).family(), Qt::CaseInsensitive) == 0) return {};
    return used.toStdString();
}

// The default backend is loaded on first use. If there is no backend or the reachability is
// Unknown, the answer comes from scanning the interfaces instead.
bool hasNetworkConnection() {
    if (QNetworkInformation::instance() || QNetworkInformation::loadDefaultBackend()) {
        auto reach = QNetworkInformation::instance()->reachability();
        if (reach != QNetworkInformation::Reachability::Unknown)
            return reach == QNetworkInformation::Reachability::Online;
    }
    const auto interfaces = QNetworkInterface::allInterfaces();
    return std::any_of(interfaces.begin(), interfaces.end(), [](const QNetworkInterface& i) {
        auto flags = i.flags();
        return flags.testFlag(QNetworkInterface::IsUp) &&
               flags.testFlag(QNetworkInterface::IsRunning) &&
               !flags.testFlag(QNetworkInterface::IsLoopBack) && !i.addressEntries().isEmpty();
    });
}

files::Path desktopFolder() {
    auto desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (desktop.isEmpty()) desktop = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    return files::Path(QFile::encodeName(desktop).toStdString());
}

// decodeName reverses the encodeName used for paths here.
bool openWithSystem(const files::Path& file) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFile::decodeName(file.c_str())));
}

// Text without a scheme is refused before it reaches the desktop.
bool openWebAddress(std::string_view url) {
    QUrl address(QString::fromUtf8(url));
    return address.isValid() && !address.scheme().isEmpty() && QDesktopServices::openUrl(address);
}

}  // namespace qib::host
