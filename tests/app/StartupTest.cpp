// The start-up sequence, headless: picture library, deferred document requests,
// hooks in order and the recurring checks.
#include <gtest/gtest.h>

#include <filesystem>

#include "PictureLibrary.h"
#include "TempDir.h"
#include "app/GeneralUtils.h"
#include "app/InitCentral.h"
#include "graphics/values/pBitmap.h"
#include "platform/Clipboard.h"
#include "platform/Dialogs.h"
#include "platform/Host.h"
#include "store/ddFile.h"
#include "toolkit/bClipboard.h"
#include "toolkit/uiBitmapLibrary.h"
#include "toolkit/uiSettings.h"
#include "toolkit/undoNames.h"

namespace qib {
namespace {

namespace fs = std::filesystem;

class Startup : public ::testing::Test {
  protected:
    // Resets the start-up globals so every test starts from nothing loaded, no hooks, no requests
    // and no quit under way.
    void SetUp() override {
        host::ensureApplication();
        uiBitmapLibrary::resetForTests();
        initCentral::clearHooksForTests();
        initCentral::setDocumentRequests(recordingRequests());
        docManagement::filesAskedDuringStartup.clear();
        docManagement::wantsANewDocument = false;
        docManagement::duringApplicationQuitting = false;
        initCentral::didOnceInitCheckWebUpdate = false;
        // Every dialog is recorded and answered with button 0 and no path.
        dialogs::setDialogResponder([this](const dialogs::Request& r) {
            asked_.push_back(r);
            return dialogs::Answer{0, std::nullopt};
        });
    }
    void TearDown() override { dialogs::setDialogResponder({}); }

    initCentral::DocumentRequests recordingRequests() {
        initCentral::DocumentRequests r;
        // Each document request is recorded as text instead of opening anything: a file's name and
        // type, a new type, or "empty".
        r.documentOpen = [this](const files::Path& p, int type) {
            calls_.push_back("open " + p.filename().string() + " " + std::to_string(type));
        };
        r.documentNew = [this](int type) { calls_.push_back("new " + std::to_string(type)); };
        // The planner it reports decides the first document in FirstDocumentDecision; unset, it
        // reports none.
        r.trackAgendaLoad = [this]() -> std::optional<files::Path> { return lastPlanner_; };
        r.newEmptyDocument = [this] { calls_.push_back("empty"); };
        return r;
    }

    void writeLibrary() { test::writePictureLibrary(dir_); }

    // Creates a directory under the marker's name; the tests check only that the marker exists, as
    // with "EN.ok".
    void touch(const char* name) { fs::create_directories(dir_ / name); }

    testing::TempDir temp_;
    // A reference into temp_, which is declared first and so is built before the reference is
    // bound.
    const fs::path& dir_ = temp_.path();
    std::vector<dialogs::Request> asked_;
    std::vector<std::string> calls_;
    std::optional<files::Path> lastPlanner_;
};

TEST_F(Startup, MissingOrDamagedLibraryStopsTheRun) {
    // An empty folder has no picture library, so the run fails and stops.
    EXPECT_FALSE(initCentral::initApplication(dir_));
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0].kind, dialogs::Kind::Stop);
    // rfind from position 0 checks that the text begins with the library file's name.
    EXPECT_EQ(asked_[0].text.rfind("[faceLib.vPref]", 0), 0u);
    EXPECT_GT(asked_[0].text.size(), 20u);  // followed by the catalogue's explanation
    // A failed run still lowers the initialisation flag.
    EXPECT_FALSE(docManagement::duringInitialisation);

    Bytes damaged{16,  'X', 'E', 'L', 'O', 'B', 'A', 'd', 'd', 'F', 'i',
                  'l', 'e', ' ', '0', '.', '3', 0,   0,   0,   9};
    // A library file whose content the loader rejects; the run again stops after exactly one
    // dialog.
    ASSERT_TRUE(files::writeAtomically(dir_ / "faceLib.vpref", ByteView(damaged)).ok);
    asked_.clear();
    EXPECT_FALSE(initCentral::initApplication(dir_));
    EXPECT_EQ(asked_.size(), 1u);
}

TEST_F(Startup, LoadsTheLibraryAndRunsHooksInOrder) {
    writeLibrary();
    touch("EN.ok");
    touch("mmp.ok");
    std::vector<std::string> order;
    using initCentral::Hook;
    for (auto [hook, name] :
         {std::pair{Hook::templateLibrary, "templates"}, std::pair{Hook::menuBar, "menus"},
          std::pair{Hook::standardTools, "tools"}})
        initCentral::registerHook(hook, [&order, name = std::string(name)] {
            // Adds " late" if the hook runs after initialisation ended, so the expected list also
            // shows that all three ran during it.
            order.push_back(name + (docManagement::duringInitialisation ? "" : " late"));
        });
    ASSERT_TRUE(initCentral::initApplication(dir_));
    // Registered as templates, menus, tools but run as menus, tools, templates: initApplication
    // fixes the order, not registration.
    EXPECT_EQ(order, (std::vector<std::string>{"menus", "tools", "templates"}));
    EXPECT_EQ(generalUtils::theApplicationLanguage, generalUtils::kEnglish);
    EXPECT_EQ(generalUtils::theApplicationName, "Qib! Study");
    EXPECT_EQ(initCentral::splashPictureName, "splashEN");
    // The two markers give English and projector mode; the global is set back right after.
    EXPECT_TRUE(uiSettings::usedWithAProjector);
    EXPECT_EQ(undoNames::text("undoTyp"), generalUtils::MU("undoTyp"));  // undo names translated
    EXPECT_NE(undoNames::text("undoTyp"), "undoTyp");
    uiSettings::usedWithAProjector = false;
    auto picture = uiBitmapLibrary::getAppBmpPicture("progress");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 4);
    EXPECT_TRUE(uiBitmapLibrary::getAppBmp("\xE2\x80\xA2progress"));
    EXPECT_FALSE(uiBitmapLibrary::getAppBmp("nothing"));
    EXPECT_TRUE(calls_.empty());  // no request came: the host's new-document event decides
    EXPECT_EQ(uiBitmapLibrary::initLibrary(dir_, "faceLib", "BMP"),
              uiBitmapLibrary::LoadStatus::alreadyLoaded);
}

TEST_F(Startup, FilesAskedWhileStartingOpenAfterwardsInOrder) {
    writeLibrary();
    initCentral::registerHook(initCentral::Hook::standardTools, [] {
        // These requests come while the start is still running, so they are held until it ends.
        initCentral::requestOpen("first.stu");
        initCentral::requestNew();
        initCentral::requestOpen("second.agda");
    });
    ASSERT_TRUE(initCentral::initApplication(dir_));
    // The held opens are replayed in order with type -1; the new request in between produces no
    // call.
    EXPECT_EQ(calls_, (std::vector<std::string>{"open first.stu -1", "open second.agda -1"}));
    initCentral::requestOpen("third.stu");
    // After the start, an open request is passed through at once.
    EXPECT_EQ(calls_.back(), "open third.stu -1");
}

TEST_F(Startup, FirstDocumentDecision) {
    initCentral::setApplicationFolders(dir_);
    // No marker yet gives an empty document.
    initCentral::startWithADocument();
    touch("a1.ok");
    initCentral::startWithADocument();
    touch("d1.ok");
    // With both a1.ok and d1.ok present the result is "new 0", so d1.ok wins over a1.ok.
    initCentral::startWithADocument();
    lastPlanner_ = dir_ / "plan.agda";
    // A known last planner wins over both markers and opens with type 1.
    initCentral::startWithADocument();
    EXPECT_EQ(calls_, (std::vector<std::string>{"empty", "new 1", "new 0", "open plan.agda 1"}));
}

TEST_F(Startup, RecurringChecksRunTheUpdateCheckOnce) {
    int checks = 0, menus = 0;
    initCentral::registerHook(initCentral::Hook::updateCheck, [&] { ++checks; });
    initCentral::registerHook(initCentral::Hook::updateMenu, [&] { ++menus; });
    initCentral::computeVersion(1, 0, 0, "QBST 1.0.0");
    initCentral::recurringChecks(dir_, true);
    // The second call runs neither hook, because of the once flag.
    initCentral::recurringChecks(dir_, true);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(menus, 1);

    initCentral::didOnceInitCheckWebUpdate = false;
    touch("autoupdate.not");
    // With the opt-out marker the menu hook still runs but the check does not.
    initCentral::recurringChecks(dir_, true);
    EXPECT_EQ(checks, 1);  // opted out
    EXPECT_EQ(menus, 2);

    initCentral::didOnceInitCheckWebUpdate = false;
    initCentral::computeVersion(0, 9, 0, "QBST 0.9.0");
    // With major version 0 neither hook runs; the version is then set back.
    initCentral::recurringChecks(dir_, true);
    EXPECT_EQ(menus, 2);  // a version 0 never asks
    initCentral::computeVersion(1, 0, 0, "QBST 1.0.0");
}

}  // namespace
}  // namespace qib

#include "app/App.h"
#include "app/vakBoxWindow.h"

namespace qib {
namespace {

TEST_F(Startup, ApplicationEventsDuringARun) {
    writeLibrary();
    touch("FR.ok");
    App app(dir_);
    // While starting, the About action is not handled and returns false.
    docManagement::duringInitialisation = true;
    EXPECT_FALSE(app.aboutMenuAction());  // not handled while starting
    docManagement::duringInitialisation = false;
    app.onOpen();
    ASSERT_TRUE(app.started());
    // FR.ok chooses French, as the name and the File menu caption show.
    EXPECT_EQ(generalUtils::theApplicationName, "Qib! \xC3\x89tude");
    EXPECT_TRUE(app.startWindowShown());
    ASSERT_TRUE(app.appBeacon());
    EXPECT_TRUE(app.appBeacon()->isRunning());
    EXPECT_EQ(app.appBeacon()->period(), 5000);
    ASSERT_TRUE(app.menuBar());
    EXPECT_EQ(app.menuBar()->text(app.menuBar()->find("FileMenu")), "Fichier");

    // A quit that a window abandons leaves the run as it was.
    EXPECT_FALSE(app.onCancelClose());
    EXPECT_TRUE(docManagement::duringApplicationQuitting);
    EXPECT_FALSE(app.appBeacon()->isRunning());
    app.onQuitAbandoned();
    EXPECT_FALSE(docManagement::duringApplicationQuitting);
    EXPECT_TRUE(app.appBeacon()->isRunning());

    // Coming back takes in what another program copied, even unannounced.
    clipboard::onChanged({});
    clipboard::put(clipboard::Content{std::string("d'ailleurs"), std::nullopt, false});
    // Coming back to the front reads the system clipboard even without a change notice.
    app.onActivate();
    EXPECT_EQ(bClipboard::application()->cString, "d'ailleurs");
    EXPECT_TRUE(app.aboutMenuAction());
    ASSERT_TRUE(app.creditsBox());
    EXPECT_TRUE(app.creditsBox()->isOpen());
    EXPECT_EQ(app.creditsBox()->shownPicture(), app.creditsBox()->splPic);
    EXPECT_FALSE(app.creditsBox()->windowCloseRequest());  // the user cannot close it
    // An unhandled exception returns false and starts quitting; the global is lowered again since
    // the fixture does not reset it.
    EXPECT_FALSE(app.onUnhandledException("boom"));
    EXPECT_TRUE(docManagement::duringApplicationQuitting);
    docManagement::duringApplicationQuitting = false;
}

TEST_F(Startup, MissingLibraryEndsTheRunWithoutStarting) {
    App app(dir_);
    app.onOpen();
    // With no library, onOpen stops before starting and no beacon is made.
    EXPECT_FALSE(app.started());
    EXPECT_FALSE(app.appBeacon());
    ASSERT_FALSE(asked_.empty());
    EXPECT_EQ(asked_.front().kind, dialogs::Kind::Stop);
}

}  // namespace
}  // namespace qib

namespace qib {
namespace {

TEST_F(Startup, MissingUserGuideSaysWhichFile) {
    generalUtils::theApplicationLanguage = generalUtils::kEnglish;
    generalUtils::fillProjectMessages();
    generalUtils::fillCoreMessages();
    // The folder holds no guide, so the open fails with a Stop dialog naming the file.
    EXPECT_FALSE(generalUtils::openUserGuide(dir_));
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0].kind, dialogs::Kind::Stop);
    EXPECT_EQ(asked_[0].text, "Requested document not found.\n[QibStudy Guide.pdf]");
}

}  // namespace
}  // namespace qib

namespace qib {
namespace {

// The credits box through its canvas: a first click shows the credits picture, a second
// closes it; any key but Escape closes it; the splash box takes no click.
TEST_F(Startup, TheCreditsBoxAnswersClicksAndKeys) {
    writeLibrary();
    App app(dir_);
    app.onOpen();
    ASSERT_TRUE(app.started());
    // true asks for the credits box; each call gives a box shown again with its splash picture.
    const auto open = [] {
        auto box = vakBoxWindow::getSplashWindow(true);
        box->showAndWake(false);
        return box;
    };
    const auto click = [](vakBoxWindow& box) {
        box.canvas().onMouseDown({100, 100});
        box.canvas().onMouseUp({100, 100});
    };
    auto box = open();
    ASSERT_TRUE(box->splPic);
    ASSERT_TRUE(box->genPic);
    click(*box);
    // The first click keeps the box open and switches to the second picture.
    EXPECT_TRUE(box->isOpen());
    EXPECT_EQ(box->shownPicture(), box->genPic);
    click(*box);
    EXPECT_FALSE(box->isOpen());

    for (const auto& [code, closes] : {std::pair{keys::kEscape, false}, std::pair{int{'a'}, true},
                                       std::pair{keys::kReturn, true}}) {
        box = open();
        KeyEvent key;
        key.code = code;
        box->canvas().onKeyDown(key);
        EXPECT_EQ(box->isOpen(), !closes) << code;
    }

    // The splash box: clicks neither change its picture nor close it.
    auto splash = vakBoxWindow::getSplashWindow(false);
    splash->showAndWake(false);
    click(*splash);
    click(*splash);
    EXPECT_TRUE(splash->isOpen());
    EXPECT_EQ(splash->shownPicture(), splash->splPic);
    // Hiding is refused until markDone; after it the same call closes the box.
    splash->hideAndSleep(true);  // not done yet: stays
    EXPECT_TRUE(splash->isOpen());
    splash->markDone();
    splash->hideAndSleep(true);
    EXPECT_FALSE(splash->isOpen());
}

}  // namespace
}  // namespace qib
