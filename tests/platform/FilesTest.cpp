#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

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

}  // namespace
}  // namespace qib::files
