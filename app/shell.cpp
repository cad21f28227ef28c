/*
 * Plugs the documents into the application. DocumentShell answers the application's menu, enabling
 * and quit calls. install also sets the document factory, the progress windows, the window
 * factory, the document requests and the start-up and end hooks. restoredAtStart is shared state:
 * the recovery hook sets it, and the first empty-document request reads and clears it.
 */
#include "app/shell.h"

#include <optional>
#include <utility>

#include "app/GeneralUtils.h"
#include "app/InitCentral.h"
#include "app/actionCentral.h"
#include "app/docManagement.h"
#include "app/menuManagement.h"
#include "app/recovery.h"
#include "app/winFactory.h"
#include "document/dvlcDocument.h"
#include "document/vakTools.h"
#include "pages/PageKinds.h"
#include "store/ddFile.h"

namespace qib::shell {

namespace {

class DocumentShell : public AppShell {
  public:
    // The callback tells the application that a start window is wanted exactly when no document is
    // open. It holds the application by reference.
    explicit DocumentShell(App& app) {
        docManagement::onListChanged(
            [&app] { app.startWindowWanted(docManagement::documentList.empty()); });
    }
    // Clearing the callback and the bar leaves nothing that can call into a destroyed shell.
    ~DocumentShell() override {
        docManagement::onListChanged({});
        menuManagement::setMenuBar(nullptr);
    }
    DocumentShell(const DocumentShell&) = delete;
    DocumentShell& operator=(const DocumentShell&) = delete;

    void addMenus(MenuBar& bar) override {
        menuManagement::buildMenus(bar, generalUtils::theApplicationLanguage);
        // Built first, because attaching the lists needs the placeholders.
        menuManagement::setMenuBar(&bar);
    }
    void enableMenuItems() override { actionCentral::enableAllMenuItems(); }
    bool menuChosen(MenuBar::Item item, const std::string& name) override {
        const bool taken =
            menuManagement::itemChosen(item) || actionCentral::actionCentralizedMenus(name);
        // The next command may come by shortcut, without a menu opening first.
        actionCentral::enableAllMenuItems();
        return taken;
    }
    bool cancelQuit() override { return docManagement::cancelQuit(); }
};

// Documents restored at start-up stand in for the empty document of a run.
bool restoredAtStart = false;

initCentral::DocumentRequests documentRequests() {
    initCentral::DocumentRequests requests;
    requests.documentOpen = [](const files::Path& file, int typeCode) {
        docManagement::documentOpen(file, typeCode);
    };
    requests.documentNew = docManagement::documentNew;
    requests.trackAgendaLoad = docManagement::trackAgendaLoad;
    requests.newEmptyDocument = [] {
        // std::exchange reads and clears the flag, so restored documents stand in only for the
        // first empty document; any later request makes a project document.
        if (!std::exchange(restoredAtStart, false)) docManagement::docGetNew(vakDocument::kProject);
    };
    return requests;
}

// Stores written before projects existed hold one page of notes: they open as the
// base document they are. One that cannot tell opens as a project document, which
// says what is wrong with it.
bool holdsNotesOnly(std::optional<bool> namesTopIndex) {
    // An optional compares equal to false only when it holds false, so nullopt (cannot tell)
    // chooses the project document.
    return namesTopIndex == false;
}

}  // namespace

// Until Planners exist, every new document is a project document.
docManagement::DocumentFactory projectDocuments() {
    // In order: the maker of new documents, the one that opens a file, and the one that opens
    // bytes already read.
    return {[](std::int32_t number, std::int32_t typeCode) -> std::shared_ptr<vakDocument> {
                return vakDocument::createNew<dvlcDocument>(number, typeCode);
            },
            [](const files::Path& file, std::int32_t typeCode) -> std::shared_ptr<vakDocument> {
                if (holdsNotesOnly(fileNamesSystemIdentity(file, dvlcDocument::kTopIndexKey)))
                    return vakDocument::open<mcmtDocument>(file, typeCode);
                return vakDocument::open<dvlcDocument>(file, typeCode);
            },
            [](const files::Path& file, std::shared_ptr<const Bytes> content,
               std::int32_t typeCode) -> std::shared_ptr<vakDocument> {
                // Null content skips the test and goes to the project document.
                if (content &&
                    holdsNotesOnly(namesSystemIdentity(*content, dvlcDocument::kTopIndexKey)))
                    return vakDocument::openBytes<mcmtDocument>(file, std::move(content), typeCode);
                return vakDocument::openBytes<dvlcDocument>(file, std::move(content), typeCode);
            }};
}

void install(App& app) {
    app.setShell(std::make_unique<DocumentShell>(app));
    pageKinds::registerPageKinds();
    docManagement::setDocumentFactory(projectDocuments());
    setProgressDisplay([](const std::string& title, const std::string& message) {
        // The released window is owned by the shared handle. Its deleter rebuilds the unique_ptr
        // for progressTaskEnds, so the window ends when the last copy of the handle goes.
        return std::shared_ptr<void>(
            winFactory::progressTaskBegins(title, message).release(), [](void* window) {
                winFactory::progressTaskEnds(
                    std::unique_ptr<ProgressWindow>(static_cast<ProgressWindow*>(window)));
            });
    });
    winFactory::install();
    initCentral::setDocumentRequests(documentRequests());
    initCentral::registerHook(initCentral::Hook::standardTools, vakToolUtils::initTheTools);
    initCentral::registerHook(initCentral::Hook::recentFilesLoad, docManagement::docRecentInit);
    initCentral::registerHook(initCentral::Hook::recentFilesSave, docManagement::docRecentSave);
    initCentral::registerHook(initCentral::Hook::recoveryCopies,
                              [] { restoredAtStart = recovery::startOfRun(); });
    initCentral::registerHook(initCentral::Hook::normalEnd, recovery::stopKeeping);
}

}  // namespace qib::shell
