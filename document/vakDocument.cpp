/*
 * Opens, creates, saves and closes a stored document and keeps its window in step. Opening reads
 * the file into a depot, binds the root records (version, permanent data, author, title, printer
 * settings, then each kind's own), and only then creates the window and starts watching for
 * changes. A BusyGuard marks phases that must not count as user changes or be interrupted:
 * reading, binding, snapshotting and writing. Before every write refreshMirrors copies live state
 * (current page, language, author, title, window place) into the records. Window, progress display
 * and shell hooks are process-wide values set from outside.
 */
#include "document/vakDocument.h"

#include <charconv>
#include <cstdlib>

#include "app/GeneralUtils.h"
#include "app/InitCentral.h"
#include "base/Numeric.h"
#include "document/documentDialogs.h"
#include "platform/Dialogs.h"
#include "toolkit/menuPopup.h"

namespace qib {

using generalUtils::MU;

namespace {

vakWindowMaker& windowMaker() {
    static vakWindowMaker maker;
    return maker;
}

const FileTypes::FileType& fileTypeOf(std::int32_t docType) {
    switch (docType) {
        case vakDocument::kPlanner:
            return FileTypes::Agenda_Stu();
        case vakDocument::kTemplateLibrary:
            return FileTypes::DocumentQibVpref();
        default:
            return FileTypes::Document_Stu();
    }
}

std::string untitledName(std::int32_t number) {
    return MU("Untitled-") + std::to_string(number);
}

// The first of the variables that is set, or empty when none is.
std::string userName() {
    for (const char* variable : {"USER", "LOGNAME", "USERNAME"})
        if (const char* name = std::getenv(variable)) return name;
    return {};
}

}  // namespace

void setWindowMaker(vakWindowMaker maker) {
    windowMaker() = std::move(maker);
}

namespace {
vakProgressDisplay& progressDisplay() {
    static vakProgressDisplay display;
    return display;
}
}  // namespace

namespace {
vakDocumentShell& documentShell() {
    static vakDocumentShell shell;
    return shell;
}
}  // namespace

void setDocumentShell(vakDocumentShell shell) {
    documentShell() = std::move(shell);
}

void setProgressDisplay(vakProgressDisplay display) {
    progressDisplay() = std::move(display);
}

// Weights the first three dot-separated parts by 10000, 100 and 1: "1.2.3" gives 10203 and "2.5"
// gives 20500. Further parts are ignored, and a part that is not a number counts as 0.
std::int32_t docManagement::calcVersion2Integer(std::string_view version) {
    std::int32_t result = 0;
    std::int32_t weight = 10000;
    while (weight > 0) {
        const auto dot = version.find('.');
        const auto part = version.substr(0, dot);
        std::int32_t number = 0;
        std::from_chars(part.data(), part.data() + part.size(), number);
        result += number * weight;
        weight /= 100;
        if (dot == std::string_view::npos) break;
        version.remove_prefix(dot + 1);
    }
    return result;
}

// Marks the document busy for its lifetime, so that nested commands leave it alone.
class vakDocument::BusyGuard {
  public:
    // The previous flag is restored on exit, so a nested guard does not clear the outer one's.
    explicit BusyGuard(vakDocument& document) : document_(document), was_(document.busy_) {
        document_.busy_ = true;
    }
    ~BusyGuard() { document_.busy_ = was_; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

  private:
    vakDocument& document_;
    bool was_;
};

vakDocument::vakDocument(std::int32_t type)
    : f(fileTypeOf(type), std::string{}), docType(type), docFileType(&fileTypeOf(type)) {}

void vakDocument::initGeneral() {
    hasChanged = false;
    undoMem.clearAll();
    savedAuthorname = std::make_shared<pPlainString>();
    savedTitle = std::make_shared<pPlainString>();
    printerUserSettings = std::make_shared<pPlainString>();
}

// A new document gets an untitled name and an empty depot; the depot's current mark is taken as
// the saved state.
bool vakDocument::initNew(std::int32_t untitledNumber, Showing showing) {
    f = vakFile(*docFileType, untitledName(untitledNumber));
    initGeneral();
    takeDepot(ddDepot::create());
    linkStuff();
    initZonePanel();
    if (errorReadingDoc) return false;
    savedMrk = depot->lastMrk();
    if (showing == Showing::inWindow) winCreate();
    watchChanges();
    return true;
}

// The busy scope ends before converting and creating the window, so changes made from then on
// count. A missing file or a folder fails unless the content is passed in.
bool vakDocument::initOpen(const files::Path& file, Showing showing,
                           std::shared_ptr<const Bytes> content) {
    {
        BusyGuard reading(*this);
        f = vakFile(*docFileType, file);
        if (!f.isBound() || (!content && (!files::exists(file) || files::isFolder(file))))
            return false;
        initGeneral();
        if (!readFile(std::move(content))) return false;
        fromFile_ = true;
        linkStuff();
        initZonePanel();
        savedMrk = depot->lastMrk();
        if (errorReadingDoc) return false;
    }
    // A document whose version asked for it opens detached from its file, under a new name.
    if (openAsTemplate) convertToTemplate("(?)" + f.docName, false);
    if (showing == Showing::inWindow) winCreate();
    watchChanges();
    return true;
}

// Passed bytes are read in place of the file; only a good read replaces the depot.
bool vakDocument::readFile(std::shared_ptr<const Bytes> content) {
    const auto result = content ? f.ddf.readFrom(std::move(content)) : f.ddf.read();
    using Status = StoreReadResult::Status;
    if (result.status == Status::ok) {
        takeDepot(f.ddf.depot);
        return true;
    }
    if (result.status == Status::notStoreFile)
        documentDialogs::notADocument(*f.vf);
    else
        documentDialogs::readError(f.completeName, "QBET-101", documentDialogs::damageLine(result));
    return false;
}

// The file's depot is kept the same as the document's, so writes save what is bound.
void vakDocument::takeDepot(std::shared_ptr<ddDepot> newDepot) {
    depot = std::move(newDepot);
    f.ddf.depot = depot;
}

// Returns the record of that type under the name, and stores a new empty one when none is there.
template <class T>
std::shared_ptr<T> vakDocument::bound(const std::string& name) {
    auto value = stuff.at(name).as<T>();
    if (!value) {
        value = std::make_shared<T>();
        stuff.setAt(name, Value(value));
    }
    return value;
}

void vakDocument::linkStuff() {
    // Records are rebound from the depot's root; a refused version stops before any other record
    // is bound.
    stuff = ddStuff{};
    stuff.gather(depot->asIDsystem(Value(std::string(kRootName))));
    linkStuffVersLang();
    if (errorReadingDoc) return;
    savedAuthorname = bound<pPlainString>("DOC_AUTHOR");
    savedTitle = bound<pPlainString>("DOC_TITLE");
    printerUserSettings = bound<pPlainString>("DOC_PRINTUSERSETTINGS");
    linkStuffCustom();
}

void vakDocument::linkStuffVersLang() {
    linkStuffAppVersion();
    if (errorReadingDoc) return;
    linkStuffPermData();
}

void vakDocument::linkStuffAppVersion() {
    docAppVersion = stuff.at("APP_VERSION").as<pPlainString>();
    if (!docAppVersion) {
        docAppVersion = bound<pPlainString>("APP_VERSION");
        // A file without a version predates versions; a new document is of this one.
        docAppVersion->text = fromFile_ ? "1.0.0" : generalUtils::theApplicationVersion;
    }
    // Compares major and minor only (the division drops the patch level): a document "1.2.9" under
    // application 1.3.0 gives 102 against 103 and brings a notice. Documents below 1.0 give less
    // than 100 and pass silently.
    if (initCentral::appVersionBigInt >= 10000) {
        const auto documentVersion = docManagement::calcVersion2Integer(docAppVersion->text) / 100;
        const auto applicationVersion = initCentral::appVersionBigInt / 100;
        // Documents older than 1.0 open as they are, without a word.
        if (documentVersion < applicationVersion && documentVersion >= 100)
            versionNotice(docAppVersion->text);
        else if (documentVersion > applicationVersion)
            versionQuestion(docAppVersion->text);
        if (errorReadingDoc) return;
    }
    // The record is stamped with this application's version, so the next save carries it.
    docAppVersion->text = generalUtils::theApplicationVersion;
}

void vakDocument::versionNotice(const std::string& documentVersion) {
    dialogs::askQuestion(
        {MU("docOlderVersion") + " (" + documentVersion + ")",
         MU("docYourVersion") + generalUtils::theApplicationVersion + ". " + MU("docAsTemplate"),
         {"OK"},
         0});
    openAsTemplate = true;
}

void vakDocument::versionQuestion(const std::string& documentVersion) {
    const int answer =
        dialogs::askQuestion({MU("docNewerVersion") + " (" + documentVersion + ")",
                              MU("docYourVersion") + generalUtils::theApplicationVersion + ". " +
                                  MU("docMayCauseProblems"),
                              {MU("B continue"), MU("B annul")},
                              1});
    // Continuing opens the document detached from its file; the other answer fails the opening.
    if (answer == 0)
        openAsTemplate = true;
    else
        errorReadingDoc = true;
}

void vakDocument::linkStuffPermData() {
    permData = bound<ddArray>("PERM_DATA");
    // An empty array gets slot 0 (current page) and slot 1 (language); an array of one slot gets
    // −1 as its language.
    if (!permData->isNotEmpty()) {
        permData->append(0);
        permData->append(generalUtils::theApplicationLanguage);
    } else if (permData->uBound() == 0) {
        permData->append(-1);  // saved before documents knew their language
    }
    permData->oups = weak_from_this();
    // The window's place, the current page and the names follow live state.
    if (stuff.owner) depot->watchMirrors(stuff.owner->no, weak_from_this());
    docLang = permData->a(1, 0);
    savedActive = {};
}

std::pair<bPoint, bPoint> vakDocument::windowPlacement(std::int32_t lastDocumentIndex) {
    // A missing place or size is made from the fallback and stored, so it is saved with the
    // document.
    const auto placed = [this](const char* name, bPoint fallback) {
        auto point = stuff.at(name).as<pPoint>();
        if (!point) {
            point = std::make_shared<pPoint>(fallback.x, fallback.y);
            stuff.setAt(name, Value(point));
        }
        return point;
    };
    // Each earlier document moves the window down and right: index 2 gives (18, 84); without an
    // index function −1 gives (6, 48).
    winLoc = placed("WINLOC", bPoint(10 + 4 * lastDocumentIndex, 60 + 12 * lastDocumentIndex));
    winDim = placed("WINDIM", bPoint(1200, 750));
    return {*winLoc, *winDim};
}

void vakDocument::winCreate() {
    const auto& maker = windowMaker();
    const auto [position, size] =
        windowPlacement(maker.lastDocumentIndex ? maker.lastDocumentIndex() : -1);
    if (maker.make) privWin = maker.make(*this, f.docName, position, size);
    // The stored size comes from the file: the window's own, once placed, is sane.
    const auto shown = privWin ? privWin->dimension() : size;
    // The size is clamped to the 32-bit range before the page contexts are sized.
    initViewContexts(saturatingInt32(shown.x), saturatingInt32(shown.y));
    firstViewActivation();
}

void vakDocument::quietly(const std::function<void()>& work) {
    BusyGuard binding(*this);
    work();
}

void vakDocument::watchChanges() {
    // Holds the document weakly and ignores changes while busy, so reading, binding and saving do
    // not mark it changed.
    depot->setChangeListener([weak = weak_from_this()] {
        auto document = weak.lock();
        if (!document || document->busy_) return;
        ++document->changeCount_;
        if (!document->hasChanged) document->changed(true);
    });
}

void vakDocument::theWindow(std::shared_ptr<vakDocWindowLink> window) {
    privWin = std::move(window);
}

IDPtr vakDocument::getMeThisID(const std::string& name) {
    return stuff.asIDat(name);
}

void vakDocument::changed(bool flag) {
    hasChanged = flag;
    if (privWin) privWin->showModifiedMark(flag);
}

void vakDocument::undoChanged(uiEvent&, undoChange) {
    ++changeCount_;
    changed(true);
}

std::shared_ptr<const Bytes> vakDocument::contentSnapshot(Bytes memory) {
    // No snapshot while another phase runs.
    if (busy_) return nullptr;
    BusyGuard serialising(*this);
    refreshMirrors();
    return depot->fileWriteCopy(std::move(memory));
}

void vakDocument::prepareSerialize(ddSerializable& value) {
    // The mirrors are refreshed only when the permanent data is written, so slots 0 and 1 hold the
    // current page and language.
    if (&value == permData.get()) refreshMirrors();
}

void vakDocument::refreshMirrors() {
    permData->setA(0, currentPageNumber());
    permData->setA(1, generalUtils::theApplicationLanguage);
    // The author is whoever saves.
    savedAuthorname->text = userName();
    savedTitle->text = f.docName;
    if (privWin && winLoc && winDim) {
        static_cast<bPoint&>(*winLoc) = privWin->position();
        static_cast<bPoint&>(*winDim) = privWin->dimension();
    }
}

bool vakDocument::save() {
    if (busy_) return false;
    // A document without a file goes through saveAs; an unchanged one reports success without
    // writing.
    if (!f.isBound()) return saveAs();
    if (!hasChanged) return true;
    if (!saveFileReally(f, "QBET001")) return false;
    afterSave();
    return true;
}

bool vakDocument::saveAs() {
    if (busy_) return false;
    const auto chosen = dialogs::saveFileDialog(f.docName + docFileType->primaryExtension(),
                                                FileTypes::dialogFilter(*docFileType));
    // Cancelling the dialog, or choosing a file open in another document, saves nothing.
    if (!chosen || refuseFileOfAnother(*chosen)) return false;
    vakFile next(*docFileType, *chosen, depot);
    if (!next.isBound() || files::isFolder(*chosen)) {
        dialogs::alertStop(MU("ERRORSAVE"));
        return false;
    }
    // The document keeps its file until the new one is safely written.
    if (!saveFileReally(next, "QBET002")) return false;
    f = std::move(next);
    afterSave();
    return true;
}

bool vakDocument::refuseFileOfAnother(const files::Path& file) {
    const auto& holderOf = documentShell().holderOf;
    const auto holder = holderOf ? holderOf(*this, file) : std::nullopt;
    if (!holder) return false;
    // Two documents on one file would silently overwrite each other's saves.
    dialogs::alertStop(MU("docSaveAsOpen") + *holder + MU("docSaveAsOpenEnd"));
    return true;
}

void vakDocument::afterSave() {
    if (privWin) privWin->showName(f.docName);
    documentSaved();
    if (documentShell().saved) documentShell().saved(*this);
}

bool vakDocument::saveFileReally(vakFile& binding, const char* errorCode) {
    BusyGuard writing(*this);
    // The progress handle lives until the write ends.
    std::shared_ptr<void> progress;
    if (progressDisplay() && !docManagement::duringApplicationQuitting)
        progress = progressDisplay()(MU("docSaving") + binding.docName + "]", MU("docWriting"));
    refreshMirrors();
    if (!binding.ddf.write().ok) {
        documentDialogs::writeError(binding.completeName, errorCode);
        return false;
    }
    // The saved mark of both document and file is the depot's state just written.
    changed(false);
    savedMrk = depot->lastMrk();
    binding.savedMrk = savedMrk;
    return true;
}

void vakDocument::convertToTemplate(const std::string& name, bool updateTitle) {
    f.forgetFile(name);
    if (updateTitle && privWin) privWin->showName(name);
}

void vakDocument::convertToTemplate(std::int32_t untitledNumber, bool updateTitle) {
    convertToTemplate(untitledName(untitledNumber), updateTitle);
}

bool vakDocument::mayClose(bool quitting) {
    // A busy document refuses to close.
    if (busy_) return false;
    if (!hasChanged) return true;
    switch (documentDialogs::askSaveChanges(f.docName)) {
        case documentDialogs::SaveAnswer::save:
            return save();
        case documentDialogs::SaveAnswer::dontSave:
            // While quitting the window goes away anyway: its mark is left as it is.
            if (quitting)
                hasChanged = false;
            else
                changed(false);
            return true;
        case documentDialogs::SaveAnswer::cancel:
            break;
    }
    return false;
}

// Both return true when closing was refused; only the quitting flag differs.
bool vakDocument::winCancelClose() {
    return !mayClose(false);
}

bool vakDocument::cancelClose() {
    return !mayClose(true);
}

void vakDocument::winClose() {
    // The undo history goes with the window.
    privWin.reset();
    undoMem.clearAll();
}

std::shared_ptr<uiCanvas> vakDocument::theCanvas() const {
    return privWin ? privWin->canvas() : nullptr;
}

uiEvent vakDocument::canvasEvent() const {
    // An event for calls that have no input event of their own, aimed at the window's canvas.
    uiEvent e("DRAW", false);
    e.stage = theCanvas();
    return e;
}

void vakDocument::winActivate(uiEvent& e) {
    if (auto canvas = e.canvas()) canvas->wake();
}

void vakDocument::winDeactivate(uiEvent& e) {
    popSystem::hidePop(e);
}

void vakDocument::winMovedOrResized(uiEvent& e, WindowChange) {
    popSystem::hidePop(e);
}

bool vakDocument::windowCloseRequest() {
    auto e = canvasEvent();
    popSystem::hidePop(e);
    return !winCancelClose();
}

void vakDocument::windowClosed() {
    auto e = canvasEvent();
    popSystem::hidePop(e);
    winClose();
}

void vakDocument::windowActivated(bool active) {
    auto e = canvasEvent();
    if (active)
        winActivate(e);
    else
        winDeactivate(e);
}

void vakDocument::windowMoved(int, int) {
    auto e = canvasEvent();
    winMovedOrResized(e, WindowChange::moved);
}

void vakDocument::windowResized(int, int) {
    auto e = canvasEvent();
    winMovedOrResized(e, WindowChange::resized);
}

}  // namespace qib
