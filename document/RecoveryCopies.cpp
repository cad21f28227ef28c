/*
 * Keeps a recovery copy of each open document with unsaved changes, and finds the copies that
 * earlier runs left behind. RecoveryCopies::start makes the folder and takes a lock named after
 * this run. Each later call to check watches the open documents in watched_, keyed by address, and
 * look decides when a copy is due. writeCopy takes a snapshot on the calling thread and queues it
 * on CopyWriter. CopyWriter's own thread encodes and writes the copy, and stores results that the
 * next check collects. Copy files are named "<run>-<n>.copy", so LeftCopies::claim can group them
 * by run, lock each run that nobody holds any more, and decode its copies.
 */
#include "document/RecoveryCopies.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <set>

#include "app/GeneralUtils.h"
#include "platform/Memory.h"
#include "platform/Timer.h"

namespace qib::recovery {
namespace {

// Every encoded copy begins with these bytes, and decodeCopy rejects any input that does not.
constexpr std::string_view kMagic = "QIBRECOVERY1";
// A run owns "<run>.lock" and "<run>-<n>.copy", so its lock and its copies share the run name as
// their prefix.
constexpr std::string_view kCopyExtension = ".copy";
constexpr std::string_view kLockExtension = ".lock";

// Whole seconds since the epoch. This is the default wallClock_, and it gives the madeAt stamp of
// each header.
std::int64_t systemSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Unique among the runs that ever used the folder: the process and the moment it began.
std::string newRunName() {
    // A process id and a microsecond count hold only digits, so a run name never contains '-'. For
    // example, pid 4211 at 987654321 microseconds gives "4211_987654321".
    return std::to_string(::getpid()) + "_" +
           std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count());
}

// True when text ends with end. An empty end always matches.
bool endsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The run a copy file belongs to ("<run>-<n>.copy"); "" for any other file.
std::string runOfCopy(const files::Path& file) {
    // Example: "4211_9876-3.copy" ends with ".copy", rfind finds the dash before "3", and the run
    // is "4211_9876".
    const auto name = file.filename().string();
    if (!endsWith(name, kCopyExtension)) return {};
    const auto dash = name.rfind('-');
    // A ".copy" file with no dash counts as no run, the same as any other file.
    return dash == std::string::npos ? std::string{} : name.substr(0, dash);
}

// Scans the whole folder on every call. ~LeftCopies uses it to tell whether a claimed run still
// owns any copy.
std::vector<files::Path> copiesOfRun(const files::Path& folder, const std::string& run) {
    std::vector<files::Path> found;
    for (const auto& file : files::children(folder))
        if (runOfCopy(file) == run) found.push_back(file);
    return found;
}

std::string failureLine(const files::IoResult& result) {
    // Out of space, over quota and file too large all get the "full" line. Every other errno gets
    // the general failure line.
    const bool full =
        result.errorCode == ENOSPC || result.errorCode == EDQUOT || result.errorCode == EFBIG;
    return generalUtils::MU(full ? "recFailedFull" : "recFailedOther");
}

// The copies in the folder by the run that made them. A run killed before it made any
// copy leaves only its lock: it goes, while held.
std::map<std::string, std::vector<files::Path>> copiesByRun(const files::Path& folder) {
    std::map<std::string, std::vector<files::Path>> byRun;
    std::vector<files::Path> locks;
    for (const auto& file : files::children(folder)) {
        // A file can only be a copy or a lock, never both, because the two checks look for
        // different extensions.
        if (auto run = runOfCopy(file); !run.empty()) byRun[run].push_back(file);
        if (endsWith(file.filename().string(), kLockExtension)) locks.push_back(file);
    }
    for (const auto& lock : locks) {
        // For "4211_9876.lock" the stem is "4211_9876", the same key that runOfCopy gives its
        // copies, so a lock that still has copies is kept.
        if (byRun.count(lock.stem().string())) continue;
        // tryTake succeeds only when no live run holds the lock. The lock in held is released when
        // the if statement ends, just after the file is removed.
        if (auto held = files::FileLock::tryTake(lock)) files::remove(lock);
    }
    return byRun;
}

}  // namespace

// Layout: the magic bytes, the original path (empty when untitled), the name, the type code,
// madeAt as a double, then the content unframed up to the end. The 256 bytes reserved are only a
// header estimate, and longer strings just grow the buffer.
Bytes encodeCopy(const CopyHeader& header, ByteView content) {
    BinaryWriter out;
    out.reserve(content.size() + 256);
    out.bytes(kMagic);
    out.utf8String(header.original ? header.original->string() : std::string{});
    out.utf8String(header.name);
    out.i32(header.typeCode);
    // Stored as a double and cast back by decodeCopy. Whole seconds round-trip exactly while they
    // stay below 2^53.
    out.f64(static_cast<double>(header.madeAt));
    out.bytes(content);
    return out.take();
}

std::optional<DecodedCopy> decodeCopy(ByteView bytes) {
    BinaryReader in(bytes);
    // The magic is compared against the raw bytes before the reader consumes anything, and a short
    // input is rejected first.
    if (in.remaining() < kMagic.size() ||
        std::string_view(reinterpret_cast<const char*>(bytes.data()), kMagic.size()) != kMagic)
        return std::nullopt;
    in.seek(kMagic.size());
    DecodedCopy decoded;
    // The header is read back in the same order encodeCopy wrote it.
    const auto original = in.utf8String();
    decoded.header.name = in.utf8String();
    decoded.header.typeCode = in.i32();
    decoded.header.madeAt = static_cast<std::int64_t>(in.f64());
    // A failed header read rejects the copy before the store is ever parsed.
    if (!in.ok()) return std::nullopt;
    // An empty path string stands for an untitled document, as encodeCopy wrote it.
    if (!original.empty()) decoded.header.original = files::Path(original);
    // Everything after the header is the store file, copied into its own shared buffer.
    auto content = std::make_shared<const Bytes>(
        bytes.begin() + static_cast<std::ptrdiff_t>(in.position()), bytes.end());
    // The store is checked whole: a copy that would open damaged is no copy.
    auto depot = ddDepot::create();
    // The store must parse, and every value in it must pass checkAllValues.
    if (depot->fileReadBin(content).status != StoreReadResult::Status::ok ||
        depot->checkAllValues().status != StoreReadResult::Status::ok)
        return std::nullopt;
    decoded.content = std::move(content);
    return decoded;
}

// ---------------------------------------------------------------------------------

CopyWriter::CopyWriter(Writer writer) : writer_(std::move(writer)), thread_([this] { run(); }) {}

// stopping_ is set under the mutex so that run's wait predicate sees it. run returns only once the
// queue is empty, so join waits until every queued job is done.
CopyWriter::~CopyWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

// Jobs run in the order queued, so a remove queued after a write deletes what that write produced.
void CopyWriter::write(files::Path file, CopyHeader header, std::shared_ptr<const Bytes> content) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({std::move(file), std::move(header), std::move(content)});
    }
    wake_.notify_one();
}

void CopyWriter::remove(files::Path file) {
    {
        std::lock_guard lock(mutex_);
        // Null content marks the job as a removal.
        jobs_.push_back({std::move(file), {}, nullptr});
    }
    wake_.notify_one();
}

void CopyWriter::prepareMemory(std::size_t bytes) {
    {
        std::lock_guard lock(mutex_);
        // A job with no file and no content. A non-zero memory value makes perform treat it as a
        // memory job.
        jobs_.push_back({{}, {}, nullptr, bytes});
    }
    wake_.notify_one();
}

// Empty until the worker has finished the memory job. Each prepared buffer is handed out once.
Bytes CopyWriter::takeMemory() {
    std::lock_guard lock(mutex_);
    return std::exchange(memory_, {});
}

void CopyWriter::flush() {
    std::unique_lock lock(mutex_);
    // working_ covers a job that has been popped but not finished, so an empty queue alone is not
    // enough.
    done_.wait(lock, [this] { return jobs_.empty() && !working_; });
}

std::vector<std::pair<files::Path, files::IoResult>> CopyWriter::takeResults() {
    std::lock_guard lock(mutex_);
    return std::exchange(results_, {});
}

void CopyWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // This returns only when the queue is empty, so jobs queued before stopping still run.
        if (jobs_.empty()) return;  // stopping, and nothing left to do
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        working_ = true;
        // The mutex is released during perform, so other threads can queue work or take results
        // while a file is being written.
        lock.unlock();
        perform(job);
        lock.lock();
        working_ = false;
        // done_ is signalled only when the worker goes idle, which is what flush waits for.
        if (jobs_.empty()) done_.notify_all();
    }
}

void CopyWriter::perform(Job& job) {
    // Memory jobs also carry null content, so they must be checked before the removal test below.
    if (job.memory) {
        Bytes memory;
        memory.reserve(job.memory);
        memory::preferLargePages(memory.data(), memory.capacity());
        memory.resize(job.memory);  // every page touched here, not by the copy
        // The length goes back to zero but the capacity, with its pages already touched, stays for
        // contentSnapshot to fill.
        memory.clear();
        std::lock_guard lock(mutex_);
        memory_ = std::move(memory);
        return;
    }
    if (!job.content) {
        files::remove(job.file);
        // Removals record no result, so takeResults only ever reports writes.
        return;
    }
    const auto bytes = encodeCopy(job.header, ByteView(*job.content));
    // Every write records its outcome, ok or not, under its file path.
    auto result = writer_(job.file, ByteView(bytes));
    std::lock_guard lock(mutex_);
    results_.emplace_back(job.file, std::move(result));
}

// ---------------------------------------------------------------------------------

std::unique_ptr<RecoveryCopies> RecoveryCopies::start(const files::Path& folder, Writer writer) {
    if (!files::isFolder(folder) && !files::createFolder(folder)) return nullptr;
    const auto run = newRunName();
    // Locked under a name nobody looks for, then renamed: another instance never sees
    // this run's lock before it is held.
    const auto locking = folder / (run + ".locking");
    auto lock = files::FileLock::tryTake(locking);
    if (!lock) return nullptr;
    // If the rename fails, the temporary lock file is removed, and the lock object is released on
    // return.
    if (!files::rename(locking, folder / (run + std::string(kLockExtension)))) {
        files::remove(locking);
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<RecoveryCopies>(
        new RecoveryCopies(folder, run, std::move(lock), std::move(writer)));
}

RecoveryCopies::RecoveryCopies(files::Path folder, std::string run,
                               std::unique_ptr<files::FileLock> lock, Writer writer)
    : folder_(std::move(folder)),
      run_(std::move(run)),
      lock_(std::move(lock)),
      wallClock_(systemSeconds),
      writer_(std::move(writer)) {}

RecoveryCopies::~RecoveryCopies() {
    for (auto& [document, watched] : watched_)
        if (watched.written) writer_.remove(watched.copy);
    // The copy removals are flushed before the lock file goes. A run therefore never leaves behind
    // copies whose lock it deleted itself.
    writer_.flush();
    files::remove(folder_ / (run_ + std::string(kLockExtension)));
}

files::Path RecoveryCopies::copyFileOf(const vakDocument& document) const {
    // Looks up the address only, without the weak-pointer check in find, so it also answers for a
    // stale entry.
    auto it = watched_.find(&document);
    return it == watched_.end() ? files::Path{} : it->second.copy;
}

RecoveryCopies::Watched* RecoveryCopies::find(const vakDocument& document) {
    auto it = watched_.find(&document);
    // If an entry's document died and its address was reused by another document, the entry
    // belongs to the old one and is not returned.
    if (it == watched_.end() || it->second.document.lock().get() != &document) return nullptr;
    return &it->second;
}

RecoveryCopies::Watched& RecoveryCopies::watch(const std::shared_ptr<vakDocument>& document,
                                               std::int64_t now) {
    if (auto* known = find(*document)) return *known;
    // A document gone without a word left its place to this one.
    if (auto stale = watched_.find(document.get()); stale != watched_.end()) {
        // The old document's copy removal is queued before its entry is replaced.
        forget(stale->second);
        watched_.erase(stale);
    }
    Watched watched;
    watched.document = document;
    watched.copy =
        folder_ / (run_ + "-" + std::to_string(++nextCopy_) + std::string(kCopyExtension));
    // Changes made before watching began are not counted as new; due decides about them instead.
    watched.seenChanges = document->changeCount();
    // Modified before it was first seen (restored from a copy): a copy is due too.
    watched.due = document->changed();
    watched.firstChange = watched.lastChange = now;
    return watched_.emplace(document.get(), std::move(watched)).first->second;
}

void RecoveryCopies::check(const std::vector<std::shared_ptr<vakDocument>>& open) {
    // Microsecond time, compared with kRestMicroseconds, kLatestMicroseconds and notBefore.
    const auto now = microseconds();
    // Results are taken first, so a failed write sets due and notBefore before the documents are
    // looked at.
    takeResults(now);
    std::set<const vakDocument*> stillOpen;
    for (const auto& document : open) {
        stillOpen.insert(document.get());
        look(watch(document, now), *document, now);
    }
    for (auto it = watched_.begin(); it != watched_.end();) {
        // An entry stays only if its document is in open and is still alive. Every other entry is
        // forgotten, which queues removal of its copy.
        if (stillOpen.count(it->first) && it->second.document.lock()) {
            ++it;
            continue;
        }
        forget(it->second);
        it = watched_.erase(it);
    }
}

void RecoveryCopies::look(Watched& watched, vakDocument& document, std::int64_t now) {
    // A busy document is skipped whole, change counting included. Its changes are seen on a later
    // check.
    if (document.busy()) return;
    if (document.changeCount() != watched.seenChanges) {
        watched.seenChanges = document.changeCount();
        watched.lastChange = now;
        // firstChange marks the first change not yet in a copy. Later changes move only
        // lastChange.
        if (!watched.due) watched.firstChange = now;
        watched.due = true;
    }
    // No copy while the document reports no unsaved changes, or before the retry time set by a
    // failed write.
    if (!watched.due || !document.changed() || now < watched.notBefore) return;
    if (watched.firstCopyMemory == Watched::FirstCopyMemory::none) {
        watched.firstCopyMemory = Watched::FirstCopyMemory::asked;
        // Asked once per watched document, while the changes rest, so the worker can prepare the
        // memory before the copy is taken.
        writer_.prepareMemory(document.theDepot()->copySizeHint());
    }
    // Example: changes at 0 s and 1.5 s; the first check at or after 3.5 s writes the copy. Under
    // steady typing the copy comes at 60 s after firstChange.
    if (now - watched.lastChange >= kRestMicroseconds ||
        now - watched.firstChange >= kLatestMicroseconds)
        writeCopy(watched, document);
}

void RecoveryCopies::writeCopy(Watched& watched, vakDocument& document) {
    // Later copies reuse the memory of earlier ones, kept by the depot.
    const bool first = watched.firstCopyMemory == Watched::FirstCopyMemory::asked;
    // If the worker has not finished yet, takeMemory gives an empty buffer and the snapshot
    // proceeds without it.
    auto content = document.contentSnapshot(first ? writer_.takeMemory() : Bytes{});
    // With no snapshot, due stays set, so a later check tries again.
    if (!content) return;
    watched.firstCopyMemory = Watched::FirstCopyMemory::used;
    CopyHeader header{document.file().vf, document.theTitle(), document.type(), wallClock_()};
    writer_.write(watched.copy, std::move(header), std::move(content));
    // due is cleared as soon as the copy is queued. A failed write sets it again in takeResults.
    watched.due = false;
    watched.written = true;
}

void RecoveryCopies::forget(Watched& watched) {
    // A copy is removed only if one was queued or adopted. Clearing due means no copy is made
    // until a new change arrives.
    if (watched.written) writer_.remove(watched.copy);
    watched.written = false;
    watched.due = false;
}

void RecoveryCopies::saved(const vakDocument& document) {
    auto* watched = find(document);
    if (!watched) return;
    forget(*watched);
    // The saved changes are marked as seen, so they do not make the document due again.
    watched->seenChanges = document.changeCount();
    showStatus(*watched, {});
}

void RecoveryCopies::closed(const vakDocument& document) {
    auto it = watched_.find(&document);
    // Looks up the address only, like copyFileOf, so a stale entry is also dropped.
    if (it == watched_.end()) return;
    forget(it->second);
    watched_.erase(it);
}

void RecoveryCopies::adopt(const std::shared_ptr<vakDocument>& document,
                           const files::Path& leftCopy) {
    auto& watched = watch(document, microseconds());
    // Renamed at once: the copy is never without an owner, even if this run dies
    // before its fresh copy is written.
    watched.written = files::rename(leftCopy, watched.copy);
    // A fresh copy is written once the document reports changes and the rest or latest time has
    // passed.
    watched.due = true;
}

void RecoveryCopies::takeResults(std::int64_t now) {
    for (auto& [file, result] : writer_.takeResults()) {
        for (auto& [address, watched] : watched_) {
            auto document = watched.document.lock();
            // Copies are matched by path. Entries whose document has died are passed over.
            if (watched.copy != file || !document) continue;
            if (result.ok) {
                showStatus(watched, {});
                continue;
            }
            // The previous copy, if any, is still there; another try after a while.
            watched.due = true;
            // Retried no sooner than a minute after the failure is seen.
            watched.notBefore = now + kLatestMicroseconds;
            showStatus(watched, failureLine(result));
        }
    }
}

void RecoveryCopies::showStatus(Watched& watched, const std::string& line) {
    // The display is called only when the line changes, a display is set, and the document is
    // alive.
    if (watched.status == line) return;
    watched.status = line;
    auto document = watched.document.lock();
    if (statusDisplay_ && document) statusDisplay_(*document, line);
}

// ---------------------------------------------------------------------------------

LeftCopies LeftCopies::claim(const files::Path& folder) {
    LeftCopies left;
    left.folder_ = folder;
    // This also removes the locks of dead runs that never made a copy.
    const auto byRun = copiesByRun(folder);
    for (auto& [run, copies] : byRun) {
        // Held by a running instance (this one included): not ours to take.
        auto lock = files::FileLock::tryTake(folder / (run + std::string(kLockExtension)));
        if (!lock) continue;
        // The lock is kept in runs_ for as long as this LeftCopies lives.
        left.runs_.emplace_back(run, std::move(lock));
        for (const auto& file : copies) {
            // A copy whose file cannot be read, or whose bytes fail to decode, is still listed
            // with no decoded copy.
            auto bytes = files::readAll(file);
            left.copies.push_back(
                {file, bytes ? decodeCopy(ByteView(*bytes)) : std::optional<DecodedCopy>{}});
        }
    }
    return left;
}

LeftCopies::~LeftCopies() {
    for (auto& [run, lock] : runs_) {
        // Runs without a held lock are skipped. A run still owning a ".copy" file keeps its lock
        // file. Copies that were adopted or set aside no longer count, because they were renamed
        // away.
        if (!lock || !copiesOfRun(folder_, run).empty()) continue;
        files::remove(folder_ / (run + std::string(kLockExtension)));
    }
}

files::Path LeftCopies::setAside(const files::Path& copy) {
    // Example: "r-1.copy" becomes "r-1.copy.damaged", or "r-1.copy.damaged-2", "-3" and so on when
    // those names are taken. None of these end in ".copy", so claim ignores them afterwards.
    auto aside = copy;
    aside += ".damaged";
    for (int n = 2; files::exists(aside); ++n) {
        aside = copy;
        aside += ".damaged-" + std::to_string(n);
    }
    // If the rename fails, the original path is returned.
    return files::rename(copy, aside) ? aside : copy;
}

}  // namespace qib::recovery
