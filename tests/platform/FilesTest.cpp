/*
 * Exercises file writing and loading, each test in a fresh temporary folder. writeAtomically and
 * AtomicWriter must leave either the old file or the complete new one, keep its permissions, and
 * leave no temporary behind after success, failure or a writer that is dropped without a commit.
 * Listing the folder with children checks that last point. LoadedFile::read, readAll and readHead
 * are checked at sizes around page boundaries, against byte limits, and on missing paths and
 * folders, with the failure's errno in IoResult.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/Files.h"

namespace qib::files {
namespace {

class AtomicWrite : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp rewrites the six Xs in place, so the buffer must be writable and pattern holds
        // the created name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "qibfilesXXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    // remove_all also clears any temporary that a failing test left behind.
    void TearDown() override { std::filesystem::remove_all(folder); }

    void put(const Path& path, std::string_view text) {
        // An ASSERT inside a helper ends only the helper, not the calling test, so the checks
        // after put still run.
        ASSERT_TRUE(
            writeAtomically(
                path, ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()))
                .ok);
    }
    std::string contents(const Path& path) {
        auto bytes = readAll(path);
        return bytes ? std::string(bytes->begin(), bytes->end()) : "<unreadable>";
    }

    Path folder;
};

TEST_F(AtomicWrite, ReplacesTheFileAndKeepsItsPermissions) {
    Path doc = folder / "doc.stu";
    put(doc, "first");
    std::filesystem::permissions(
        doc, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    put(doc, "second");
    EXPECT_EQ(contents(doc), "second");
    EXPECT_EQ(std::filesystem::status(doc).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // Only the document remains, so the temporary used to replace it is gone.
    EXPECT_EQ(children(folder), std::vector<Path>{doc});
}

// Both failures hold for root too: no permission bits are involved.
TEST_F(AtomicWrite, FolderThatIsAFileFailsAndCreatesNothing) {
    Path notAFolder = folder / "plain";
    put(notAFolder, "plain file");
    Bytes data(16, 1);
    // The parent path is a regular file, so the write fails with ENOTDIR before anything can be
    // created.
    IoResult r = writeAtomically(notAFolder / "doc.stu", data);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.errorCode, ENOTDIR);
    EXPECT_EQ(contents(notAFolder), "plain file");
    EXPECT_EQ(children(folder), std::vector<Path>{notAFolder});
}

TEST_F(AtomicWrite, WriteFailingHalfWayKeepsTheOriginalAndLeavesNoTemporary) {
    Path doc = folder / "doc.stu";
    put(doc, "original");
    // The file-size limit makes the write fail part way, as a full disk would.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Passing RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. Ignoring it makes
    // the write fail with EFBIG instead.
    auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 4096 bytes lets the 64 KiB write start but not finish.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit and the handler are restored right after this call, before any check, so reading
    // the file back and the teardown run without the limit.
    IoResult r = writeAtomically(doc, Bytes(64 * 1024, 7));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.errorCode, EFBIG);
    EXPECT_EQ(contents(doc), "original");
    EXPECT_EQ(children(folder), std::vector<Path>{doc});
}

TEST_F(AtomicWrite, PiecesReplaceTheFileOnlyWhenCommitted) {
    Path doc = folder / "doc.stu";
    put(doc, "original");
    auto piece = [](std::string_view text) {
        return ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    };
    {
        // It is destroyed at the closing brace without a commit, which must remove its temporary
        // and leave the original.
        AtomicWriter dropped(doc);
        EXPECT_TRUE(dropped.write(piece("never ")));
        EXPECT_EQ(children(folder).size(), 2u);  // the file and the temporary beside it
    }
    EXPECT_EQ(contents(doc), "original");
    EXPECT_EQ(children(folder), std::vector<Path>{doc});

    AtomicWriter out(doc);
    for (auto text : {"one ", "two ", "three"}) EXPECT_TRUE(out.write(piece(text)));
    // Written pieces stay in the temporary until commit, so the original reads the same until
    // then.
    EXPECT_EQ(contents(doc), "original");
    EXPECT_TRUE(out.commit().ok);
    EXPECT_EQ(contents(doc), "one two three");
    EXPECT_EQ(children(folder), std::vector<Path>{doc});
}

// Loading needs the same temporary folder.
class Loading : public AtomicWrite {};

// Each loaded copy must stay equal to the data after the file is overwritten with other text, so
// the loaded bytes do not follow later changes to the file.
TEST_F(Loading, GivesTheFileBytesInABlockOfTheirOwn) {
    Path doc = folder / "doc.stu";
    // Empty, shorter than a page, exactly a page, past the size that takes large pages.
    for (std::size_t size : {0, 5, 4096, (1 << 20) + 7}) {
        Bytes data(size);
        // Mixing the size into each byte makes the contents differ from one size to the next, so
        // bytes left from an earlier round would not compare equal.
        for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<std::uint8_t>(i * 7 + size);
        ASSERT_TRUE(writeAtomically(doc, data).ok);
        IoResult r;
        auto loaded = LoadedFile::read(doc, &r);
        ASSERT_TRUE(loaded) << size;
        EXPECT_TRUE(r.ok) << size;
        put(doc, "replaced");
        EXPECT_TRUE(std::ranges::equal(loaded->bytes(), data)) << size;
    }
}

TEST_F(Loading, RefusesWhatReadingRefusesForTheSameReason) {
    Path doc = folder / "doc.stu";
    put(doc, "twelve bytes");
    struct Case {
        Path path;
        std::uint64_t maxBytes;
        int errorCode;
    };
    // Each case fails for one reason: a missing file, a directory, or a 12-byte file against an
    // 11-byte limit.
    const Case cases[] = {
        {folder / "missing.stu", 100, ENOENT}, {folder, 100, EISDIR}, {doc, 11, EFBIG}};
    for (const auto& c : cases) {
        IoResult loading, reading;
        EXPECT_FALSE(LoadedFile::read(c.path, &loading, c.maxBytes)) << c.path;
        EXPECT_FALSE(readAll(c.path, &reading, c.maxBytes)) << c.path;
        EXPECT_FALSE(loading.ok);
        EXPECT_EQ(loading.errorCode, c.errorCode) << c.path;
        // Both functions must give the same reason text, not only the same errno.
        EXPECT_EQ(loading.reason, reading.reason) << c.path;
    }
}

TEST_F(Loading, TheHeadIsTheFirstBytesUpToTheLimit) {
    Path doc = folder / "doc.stu";
    put(doc, "twelve bytes");
    struct Case {
        std::size_t maxBytes;
        std::string head;
    };
    // readHead gives at most maxBytes: 6 cuts the 12-byte text to "twelve", while 12 and 1000 both
    // return all of it without failing.
    for (const auto& c :
         {Case{6, "twelve"}, Case{12, "twelve bytes"}, Case{1000, "twelve bytes"}}) {
        IoResult r;
        const auto head = readHead(doc, c.maxBytes, &r);
        ASSERT_TRUE(head) << c.maxBytes;
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(std::string(head->begin(), head->end()), c.head);
    }
    for (const auto& [path, errorCode] :
         {std::pair{folder / "missing.stu", ENOENT}, std::pair{folder, EISDIR}}) {
        IoResult r;
        EXPECT_FALSE(readHead(path, 100, &r)) << path;
        EXPECT_EQ(r.errorCode, errorCode) << path;
    }
}

}  // namespace
}  // namespace qib::files
