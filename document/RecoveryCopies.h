#pragma once
// Recovery copies: while a document has unsaved changes, a copy of it waits in the
// recovery folder, so that a run that ends abnormally (a crash, a kill, a power cut)
// costs the pupil at most the last minute of work.
//
// A copy is made once changes have rested for two seconds, and at the latest a minute
// after the first change not yet in a copy. The document is serialised on the
// user-interface thread; a worker thread writes and syncs the finished bytes and
// touches nothing else. Each running instance holds a lock in the folder: copies whose
// lock nobody holds were left by a run that is gone.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "document/vakDocument.h"
#include "platform/Files.h"

namespace qib::recovery {

constexpr std::int64_t kRestMicroseconds = 2'000'000;
constexpr std::int64_t kLatestMicroseconds = 60'000'000;

// What a copy says about the document it holds.
struct CopyHeader {
    std::optional<files::Path> original;  // none: the document was untitled
    std::string name;                     // the document's name when the copy was made
    std::int32_t typeCode = 0;
    std::int64_t madeAt = 0;  // seconds since 1970, UTC
};
Bytes encodeCopy(const CopyHeader& header, ByteView content);
struct DecodedCopy {
    CopyHeader header;
    std::shared_ptr<const Bytes> content;  // a store file
};
// None for bytes that are not a sound copy: a damaged header or a damaged store.
std::optional<DecodedCopy> decodeCopy(ByteView bytes);

using Writer = std::function<files::IoResult(const files::Path&, ByteView)>;

// Writes and removes copy files on a thread of its own, in the order asked; it touches
// nothing but the bytes it is given and the files it is told.
class CopyWriter {
  public:
    explicit CopyWriter(Writer writer);
    // Finishes the work asked, then stops.
    ~CopyWriter();
    CopyWriter(const CopyWriter&) = delete;
    CopyWriter& operator=(const CopyWriter&) = delete;

    // The copy is put together here, so that the user-interface thread only serialises.
    void write(files::Path file, CopyHeader header, std::shared_ptr<const Bytes> content);
    void remove(files::Path file);
    // Makes memory for a copy of about that many bytes, its pages already in, so that
    // the first copy of a large document does not pay for fresh pages on the
    // user-interface thread.
    void prepareMemory(std::size_t bytes);
    // The memory prepared, once it is; empty before.
    Bytes takeMemory();
    // Returns once everything asked so far is done.
    void flush();
    // The writes done since the last call, with their results, in order.
    std::vector<std::pair<files::Path, files::IoResult>> takeResults();

  private:
    struct Job {
        files::Path file;
        CopyHeader header;
        std::shared_ptr<const Bytes> content;  // none: remove the file
        std::size_t memory = 0;                // not 0: only prepare that much memory
    };
    void run();
    void perform(Job& job);

    Writer writer_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<Job> jobs_;
    bool working_ = false;
    bool stopping_ = false;
    std::vector<std::pair<files::Path, files::IoResult>> results_;
    Bytes memory_;
    std::thread thread_;
};

// The copies of one running instance.
class RecoveryCopies {
  public:
    // Locks the folder for this instance (made when missing); none when it cannot.
    static std::unique_ptr<RecoveryCopies> start(const files::Path& folder,
                                                 Writer writer = files::writeAtomically);
    // A normal end: this instance's copies and its lock go.
    ~RecoveryCopies();
    RecoveryCopies(const RecoveryCopies&) = delete;
    RecoveryCopies& operator=(const RecoveryCopies&) = delete;

    // Looks at the open documents: copies those that are due, forgets those no longer
    // open (their copies go), and reports the writes that failed.
    void check(const std::vector<std::shared_ptr<vakDocument>>& open);
    // Saved, or closed without saving: the copy goes.
    void saved(const vakDocument& document);
    void closed(const vakDocument& document);
    // The document was restored from a copy left by another run: that copy becomes
    // its own at once, and a fresh one is due.
    void adopt(const std::shared_ptr<vakDocument>& document, const files::Path& leftCopy);
    // Waits for the worker (tests and the end of a run).
    void flush() { writer_.flush(); }

    const files::Path& folder() const { return folder_; }
    // Where the document's copy is kept (written or not); empty for a document never
    // looked at.
    files::Path copyFileOf(const vakDocument& document) const;
    // One line per document whose copy could not be written, "" once one is again;
    // told only when the line changes. The document itself is never touched.
    using StatusDisplay = std::function<void(vakDocument& document, const std::string& line)>;
    void setStatusDisplay(StatusDisplay display) { statusDisplay_ = std::move(display); }
    // When copies are made (seconds since 1970); the system clock unless given.
    void setWallClock(std::function<std::int64_t()> clock) { wallClock_ = std::move(clock); }

  private:
    struct Watched {
        std::weak_ptr<vakDocument> document;
        files::Path copy;
        std::uint64_t seenChanges = 0;
        bool due = false;
        bool written = false;
        // The memory of the document's first copy, made by the writer beforehand.
        enum class FirstCopyMemory { none, asked, used } firstCopyMemory = FirstCopyMemory::none;
        std::int64_t firstChange = 0;
        std::int64_t lastChange = 0;
        std::int64_t notBefore = 0;  // after a failed write
        std::string status;
    };
    RecoveryCopies(files::Path folder, std::string run, std::unique_ptr<files::FileLock> lock,
                   Writer writer);
    Watched& watch(const std::shared_ptr<vakDocument>& document, std::int64_t now);
    void look(Watched& watched, vakDocument& document, std::int64_t now);
    void writeCopy(Watched& watched, vakDocument& document);
    void forget(Watched& watched);
    // The worker's results: a failure shows the status line, a success clears it.
    void takeResults(std::int64_t now);
    void showStatus(Watched& watched, const std::string& line);
    Watched* find(const vakDocument& document);

    files::Path folder_;
    std::string run_;
    std::unique_ptr<files::FileLock> lock_;
    std::map<const vakDocument*, Watched> watched_;
    std::int32_t nextCopy_ = 0;
    StatusDisplay statusDisplay_;
    std::function<std::int64_t()> wallClock_;
    CopyWriter writer_;
};

// A copy left by a run that is gone; none when it cannot be read.
struct LeftCopy {
    files::Path file;
    std::optional<DecodedCopy> copy;
};

// The copies left in the folder by runs that are gone. Their runs' locks are held
// while this lives, so that two instances starting together never both take them.
class LeftCopies {
  public:
    static LeftCopies claim(const files::Path& folder);
    // The locks of runs without copies any more are removed with them.
    ~LeftCopies();
    LeftCopies(LeftCopies&&) = default;
    LeftCopies& operator=(LeftCopies&&) = delete;

    std::vector<LeftCopy> copies;
    // A copy that cannot be read is never deleted: it is renamed out of the way and
    // its new place answered.
    static files::Path setAside(const files::Path& copy);

  private:
    LeftCopies() = default;
    files::Path folder_;
    std::vector<std::pair<std::string, std::unique_ptr<files::FileLock>>> runs_;
};

}  // namespace qib::recovery
