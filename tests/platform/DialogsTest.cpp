/*
 * Drives the dialog functions through a test responder, which receives each request in place of a
 * real dialog and returns its answer. The first test checks that alerts, the beep, the question
 * and the file dialogs each pass their text, buttons, filters and folders into the request, and
 * return what the responder answers. The second test checks which folder the file dialogs start
 * in. Each test ends by setting an empty responder, so later tests are not answered by its lambda.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "TempDir.h"
#include "platform/Dialogs.h"

namespace qib::dialogs {
namespace {

TEST(Dialogs, TheResponderAnswersAndSeesWhatWasAsked) {
    std::vector<Request> asked;
    setDialogResponder([&](const Request& r) {
        asked.push_back(r);
        switch (r.kind) {
            case Kind::Question:
                // askQuestion must return this 2 unchanged, as checked below.
                return Answer{2};
            case Kind::OpenFile:
                // This path is what openFileDialog must return.
                return Answer{-1, files::Path("/docs/plan.agda")};
            default:
                // An empty answer makes saveFileDialog return nothing.
                return Answer{};
        }
    });

    alertStop("stop");
    alertNote("note");
    alertCaution("caution");
    beep();
    EXPECT_EQ(
        askQuestion(
            {"\"a\" has been modified.", "You can also close", {"Save", "Cancel", "Close"}, 1}),
        2);
    EXPECT_EQ(openFileDialog({{"Planners", ".agda"}}, "Choose", "/docs"),
              files::Path("/docs/plan.agda"));
    EXPECT_FALSE(saveFileDialog("Untitled-1", {"Documents", ".stu"}));
    setDialogResponder({});

    // Seven calls, the beep among them, must each produce exactly one request, in call order.
    ASSERT_EQ(asked.size(), 7u);
    const Kind kinds[] = {Kind::Stop,     Kind::Note,     Kind::Caution, Kind::Beep,
                          Kind::Question, Kind::OpenFile, Kind::SaveFile};
    for (std::size_t i = 0; i < asked.size(); ++i) EXPECT_EQ(asked[i].kind, kinds[i]) << i;
    EXPECT_EQ(asked[1].text, "note");
    EXPECT_EQ(asked[4].text, "\"a\" has been modified.");
    EXPECT_EQ(asked[4].explanation, "You can also close");
    EXPECT_EQ(asked[4].buttons, (std::vector<std::string>{"Save", "Cancel", "Close"}));
    EXPECT_EQ(asked[4].cancelButton, 1);
    EXPECT_EQ(asked[5].text, "Choose");
    EXPECT_EQ(asked[5].startFolder, files::Path("/docs"));
    ASSERT_EQ(asked[5].filters.size(), 1u);
    EXPECT_EQ(asked[5].filters[0].extensions, ".agda");
    EXPECT_EQ(asked[6].defaultName, "Untitled-1");
    EXPECT_EQ(asked[6].filters[0].name, "Documents");
}

// Sets an environment variable for its own lifetime, then restores the old value or unsets the
// variable if it had none. Copying is deleted so the restore runs only once.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::filesystem::path& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() { old_ ? (void)::setenv(name_, old_->c_str(), 1) : (void)::unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    // Only the pointer is kept, so the name passed in must outlive the object; the string literals
    // used below do.
    const char* name_;
    // Empty when the variable was unset before.
    std::optional<std::string> old_;
};

// The first file dialog opens in the user's documents folder, the next ones where
// the last choice was made; a cancelled dialog leaves that place, an explicit start
// folder goes first.
TEST(Dialogs, FileDialogsStartInTheDocumentsFolderThenWhereTheUserWentLast) {
    namespace fs = std::filesystem;
    testing::TempDir home;
    fs::create_directories(home / "Documents");
    fs::create_directories(home / "school");
    // With HOME in the temporary folder, the documents folder the dialogs fall back to is
    // home/Documents.
    ScopedEnv homeEnv("HOME", home.path());
    ScopedEnv configEnv("XDG_CONFIG_HOME", home / "config");  // no user-dirs.dirs there

    std::vector<files::Path> startedIn;
    std::optional<files::Path> answer;
    // Records each start folder and answers with whatever answer holds at that moment, so an empty
    // answer acts as a cancel.
    setDialogResponder([&](const Request& r) {
        startedIn.push_back(r.startFolder);
        return Answer{-1, answer};
    });
    // Clears the remembered folder so the first dialog falls back to Documents, and it is cleared
    // again at the end so no later test inherits it.
    setLastFolderForTests({});
    openFileDialog({{"Documents", ".stu"}});
    answer = home / "school" / "essay.stu";
    openFileDialog({{"Documents", ".stu"}});
    answer.reset();
    saveFileDialog("Untitled-1", {"Documents", ".stu"});
    openFileDialog({{"Documents", ".stu"}}, "Choose", "/elsewhere");
    setDialogResponder({});
    setLastFolderForTests({});

    // The first open starts in Documents and is cancelled. The second starts there too and chooses
    // school/essay.stu. The save then starts in school and is cancelled, which keeps school. The
    // last open uses its explicit folder.
    EXPECT_EQ(startedIn, (std::vector<files::Path>{home / "Documents", home / "Documents",
                                                   home / "school", "/elsewhere"}));
}

}  // namespace
}  // namespace qib::dialogs
