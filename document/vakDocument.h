#pragma once
// The base of every document: its depot and root object, its file, its undo history
// and the life of a document (new, open, save, save as, untitled copy, close).
//
// The window is not part of this layer: it plugs in through vakDocWindowLink and a
// window maker, and pages plug in through the current-page hook.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/Markers.h"
#include "document/vakFile.h"
#include "graphics/bPoint.h"
#include "graphics/values/pGeometry.h"
#include "store/ddArray.h"
#include "store/ddRef.h"
#include "store/values/pPlainString.h"
#include "toolkit/uiCanvas.h"
#include "toolkit/undos.h"

namespace qib {

class vakDocument;

// What the document needs from the window that shows it.
class vakDocWindowLink {
  public:
    virtual ~vakDocWindowLink() = default;
    virtual void showModifiedMark(bool modified) = 0;
    // The document took a new name: the title and the Window menu entry follow it.
    virtual void showName(const std::string& name) = 0;
    // Left and top; width and height.
    virtual bPoint position() const = 0;
    virtual bPoint dimension() const = 0;
    // The one canvas of the window, on which the document's pages are shown.
    virtual std::shared_ptr<uiCanvas> canvas() const = 0;
};

// How the window side makes a document's window; without it documents stay windowless.
struct vakWindowMaker {
    // Index of the last open document, -1 when none.
    std::function<std::int32_t()> lastDocumentIndex;
    std::function<std::shared_ptr<vakDocWindowLink>(vakDocument& document, const std::string& name,
                                                    const bPoint& position, const bPoint& size)>
        make;
};
void setWindowMaker(vakWindowMaker maker);

// What the documents ask of, and tell, the shell that keeps the open documents.
struct vakDocumentShell {
    // The name of another open document bound to the file; none when no other holds it.
    std::function<std::optional<std::string>(const vakDocument& asking, const files::Path& file)>
        holderOf;
    // Every successful save ends here, whatever started it (a command, the save
    // question when closing or quitting).
    std::function<void(vakDocument& saved)> saved;
};
void setDocumentShell(vakDocumentShell shell);

// Shows a progress window with a title and a message until the answer is released;
// the window side provides it (none: nothing is shown).
using vakProgressDisplay =
    std::function<std::shared_ptr<void>(const std::string& title, const std::string& message)>;
void setProgressDisplay(vakProgressDisplay display);

namespace docManagement {
// major × 10000 + minor × 100 + bug-fix of a text "2.3.5"; missing parts count 0.
std::int32_t calcVersion2Integer(std::string_view version);
}  // namespace docManagement

// The page to show first.
struct bVContext {
    std::int32_t viewID = 0;
    std::int32_t pageID = markers::kNone;
};

class vakDocument : public uiWindowOwner,
                    public undoOwner,
                    public ddSerialNoticable,
                    public std::enable_shared_from_this<vakDocument> {
  public:
    enum DocType : std::int32_t { kProject = 0, kPlanner = 1, kTemplateLibrary = 2 };
    static constexpr std::string_view kRootName = "DVLC_DOCUMENT";

    explicit vakDocument(std::int32_t type = kProject);
    ~vakDocument() override = default;

    // Documents read as a source of pages or templates have no window.
    enum class Showing { inWindow, windowless };

    // A new untitled document. None when it refused to be made.
    template <class D = vakDocument, class... Args>
    static std::shared_ptr<D> createNew(std::int32_t untitledNumber, Args&&... args) {
        return createNewShowing<D>(untitledNumber, Showing::inWindow, std::forward<Args>(args)...);
    }
    template <class D = vakDocument, class... Args>
    static std::shared_ptr<D> createNewShowing(std::int32_t untitledNumber, Showing showing,
                                               Args&&... args) {
        auto document = std::make_shared<D>(std::forward<Args>(args)...);
        return document->initNew(untitledNumber, showing) ? document : nullptr;
    }
    // The document of the file; none when the file is missing, not a document, damaged,
    // or the user declined to open it (the user has been told).
    template <class D = vakDocument, class... Args>
    static std::shared_ptr<D> open(const files::Path& file, Args&&... args) {
        return openShowing<D>(file, Showing::inWindow, std::forward<Args>(args)...);
    }
    template <class D = vakDocument, class... Args>
    static std::shared_ptr<D> openShowing(const files::Path& file, Showing showing,
                                          Args&&... args) {
        auto document = std::make_shared<D>(std::forward<Args>(args)...);
        return document->initOpen(file, showing, nullptr) ? document : nullptr;
    }
    // The same with the file's content already in memory: the file itself is not read
    // (nor need it exist) until the document is saved.
    template <class D = vakDocument, class... Args>
    static std::shared_ptr<D> openBytes(const files::Path& file,
                                        std::shared_ptr<const Bytes> content, Args&&... args) {
        auto document = std::make_shared<D>(std::forward<Args>(args)...);
        return content && document->initOpen(file, Showing::inWindow, std::move(content)) ? document
                                                                                          : nullptr;
    }

    bool changed() const { return hasChanged; }
    void changed(bool flag);
    // True while the document is being read or written: commands must leave it alone.
    bool busy() const { return busy_; }
    // Grows with every change made while the document is not busy, so that a watcher
    // sees changes that come after the document was already marked modified.
    std::uint64_t changeCount() const { return changeCount_; }
    // The bytes a save would write now, in memory (in `memory` when the depot has none
    // of its own yet); the file and the modified mark are left alone. None while the
    // document is busy.
    std::shared_ptr<const Bytes> contentSnapshot(Bytes memory = {});
    // Runs the work without marking the document modified: binding records that were
    // read (and making the ones an older file lacks) is not a change of the pupil's.
    void quietly(const std::function<void()>& work);

    bool save();
    bool saveAs();
    // The document becomes an untitled copy; the next save asks for a file.
    void convertToTemplate(const std::string& name, bool updateTitle);
    void convertToTemplate(std::int32_t untitledNumber, bool updateTitle);

    // Asks about unsaved changes; true when the window must stay open.
    bool winCancelClose();
    // The same while quitting; the window mark is left alone.
    bool cancelClose();
    // The window closed: the document lets go of it and of its history.
    void winClose();

    // Where the window goes: the stored place, else the default for the document's
    // rank among the open ones (the defaults are stored then).
    std::pair<bPoint, bPoint> windowPlacement(std::int32_t lastDocumentIndex);
    void theWindow(std::shared_ptr<vakDocWindowLink> window);
    const std::shared_ptr<vakDocWindowLink>& theWindow() const { return privWin; }

    // The identity of a sub-object kept under the name on the root object, made on first use.
    IDPtr getMeThisID(const std::string& name);
    std::string theAuthor() const { return savedAuthorname->text; }
    const std::string& theTitle() const { return f.docName; }
    const vakFile& file() const { return f; }
    const std::shared_ptr<ddDepot>& theDepot() const { return depot; }
    ddStuff& rootStuff() { return stuff; }
    std::int32_t documentLanguage() const { return docLang; }
    std::int32_t type() const { return docType; }
    bool isTemplateCopy() const { return openAsTemplate; }
    const bVContext& firstPage() const { return savedActive; }

    // undoOwner
    undoStack* undoMemory() override { return &undoMem; }
    void undoChanged(uiEvent& e, undoChange change) override;
    // The window's hooks. An open pop-up menu never outlives the state it was opened
    // in: it is hidden when the window is deactivated, moved, resized, asked to close
    // or closed.
    virtual void winActivate(uiEvent& e);
    virtual void winDeactivate(uiEvent& e);
    enum class WindowChange { moved, resized };
    virtual void winMovedOrResized(uiEvent& e, WindowChange change);
    // Pages take the size of the window's page area (pages override).
    virtual void initViewContexts(std::int32_t width, std::int32_t height) {
        (void)width;
        (void)height;
    }

    std::shared_ptr<uiCanvas> theCanvas() const;
    // An event on the window's canvas, for work that does not come from input.
    uiEvent canvasEvent() const;

    // uiWindowOwner
    bool windowCloseRequest() override;
    void windowClosed() override;
    void windowActivated(bool active) override;
    void windowMoved(int x, int y) override;
    void windowResized(int width, int height) override;
    // ddSerialNoticable: refreshes "PERM_DATA" and the mirrored records before a write.
    void prepareSerialize(ddSerializable& value) override;

    std::int32_t savedMrk = 0;
    bool asLibrary = false;

  protected:
    // Binds the root object; subclasses call it and bind their own records.
    virtual void linkStuff();
    virtual void linkStuffCustom() {}
    virtual void initZonePanel() {}
    // Shows the first page once the window exists (pages override).
    virtual void firstViewActivation() {}
    // Identity number of the page shown, 0 when none (pages override).
    virtual std::int32_t currentPageNumber() const { return 0; }
    // After every successful save (a project document tells its Planner).
    virtual void documentSaved() {}

    // The document was read from a file (not made new).
    bool fromFile() const { return fromFile_; }
    bool initNew(std::int32_t untitledNumber, Showing showing);
    // Reads the file when `content` is null.
    bool initOpen(const files::Path& file, Showing showing, std::shared_ptr<const Bytes> content);

    vakFile f;
    bool hasChanged = false;
    std::shared_ptr<vakDocWindowLink> privWin;
    undoStack undoMem{undoStack::kDocumentMax};
    std::shared_ptr<ddDepot> depot;
    ddStuff stuff;
    std::shared_ptr<pPoint> winDim, winLoc;
    std::shared_ptr<ddArray> permData;
    std::shared_ptr<pPlainString> savedAuthorname, savedTitle, printerUserSettings;
    bool errorReadingDoc = false;
    bool openAsTemplate = false;
    std::shared_ptr<pPlainString> docAppVersion;
    std::int32_t docLang = 0;
    bVContext savedActive;
    std::int32_t docType;
    const FileTypes::FileType* docFileType;

  private:
    class BusyGuard;

    void initGeneral();
    bool readFile(std::shared_ptr<const Bytes> content);
    void takeDepot(std::shared_ptr<ddDepot> newDepot);
    void linkStuffVersLang();
    void linkStuffAppVersion();
    void linkStuffPermData();
    void versionNotice(const std::string& documentVersion);
    void versionQuestion(const std::string& documentVersion);
    void winCreate();
    // From now on every change of the depot marks the document modified.
    void watchChanges();
    void refreshMirrors();
    bool saveFileReally(vakFile& binding, const char* errorCode);
    void afterSave();
    // Another open document holds the file: the pupil is told, and false.
    bool refuseFileOfAnother(const files::Path& file);
    bool mayClose(bool quitting);
    template <class T>
    std::shared_ptr<T> bound(const std::string& name);

    bool fromFile_ = false;
    bool busy_ = false;
    std::uint64_t changeCount_ = 0;
};

}  // namespace qib
