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
        std::string pattern = (std::filesystem::temp_directory_path() / "qibfilesXXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void put(const Path& path, std::string_view text) {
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
    EXPECT_EQ(children(folder), std::vector<Path>{doc});
}

// Both failures hold for root too: no permission bits are involved.
TEST_F(AtomicWrite, FolderThatIsAFileFailsAndCreatesNothing) {
    Path notAFolder = folder / "plain";
    put(notAFolder, "plain file");
    Bytes data(16, 1);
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
    auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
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
        AtomicWriter dropped(doc);
        EXPECT_TRUE(dropped.write(piece("never ")));
        EXPECT_EQ(children(folder).size(), 2u);  // the file and the temporary beside it
    }
    EXPECT_EQ(contents(doc), "original");
    EXPECT_EQ(children(folder), std::vector<Path>{doc});

    AtomicWriter out(doc);
    for (auto text : {"one ", "two ", "three"}) EXPECT_TRUE(out.write(piece(text)));
    EXPECT_EQ(contents(doc), "original");
    EXPECT_TRUE(out.commit().ok);
    EXPECT_EQ(contents(doc), "one two three");
    EXPECT_EQ(children(folder), std::vector<Path>{doc});
}

// Mapping needs the same temporary folder.
class Mapping : public AtomicWrite {};

TEST_F(Mapping, GivesTheFileBytesEvenAfterTheFileIsReplaced) {
    Path doc = folder / "doc.stu";
    // Empty (read, not mapped), shorter than a page, exactly a page, across pages.
    for (std::size_t size : {0, 5, 4096, 3 * 4096 + 7}) {
        Bytes data(size);
        for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<std::uint8_t>(i * 7 + size);
        ASSERT_TRUE(writeAtomically(doc, data).ok);
        IoResult r;
        auto mapped = MappedFile::open(doc, &r);
        ASSERT_TRUE(mapped) << size;
        EXPECT_TRUE(r.ok) << size;
        put(doc, "replaced");
        EXPECT_TRUE(std::ranges::equal(mapped->bytes(), data)) << size;
    }
}

TEST_F(Mapping, RefusesWhatReadingRefusesForTheSameReason) {
    Path doc = folder / "doc.stu";
    put(doc, "twelve bytes");
    struct Case {
        Path path;
        std::uint64_t maxBytes;
        int errorCode;
    };
    const Case cases[] = {
        {folder / "missing.stu", 100, ENOENT}, {folder, 100, EISDIR}, {doc, 11, EFBIG}};
    for (const auto& c : cases) {
        IoResult mapping, reading;
        EXPECT_FALSE(MappedFile::open(c.path, &mapping, c.maxBytes)) << c.path;
        EXPECT_FALSE(readAll(c.path, &reading, c.maxBytes)) << c.path;
        EXPECT_FALSE(mapping.ok);
        EXPECT_EQ(mapping.errorCode, c.errorCode) << c.path;
        EXPECT_EQ(mapping.reason, reading.reason) << c.path;
    }
}

TEST_F(Mapping, AFileCutShortUnderItsMappingEndsTheProcessWithTheMessage) {
    Path doc = folder / "doc.stu";
    ASSERT_TRUE(writeAtomically(doc, Bytes(3 * 4096, 1)).ok);
    const auto touchAfterCut = [&doc] {
        stopOnMappedFileFault("the file changed");
        auto mapped = MappedFile::open(doc);
        std::filesystem::resize_file(doc, 0);
        volatile auto byte = mapped->bytes()[2 * 4096];
        (void)byte;
    };
    EXPECT_EXIT(touchAfterCut(), ::testing::ExitedWithCode(1), "^the file changed\n$");
    // Any other bus error is not the file's, and stays what it was.
    EXPECT_EXIT(
        {
            stopOnMappedFileFault("the file changed");
            ::raise(SIGBUS);
        },
        ::testing::KilledBySignal(SIGBUS), "");
}

}  // namespace
}  // namespace qib::files
