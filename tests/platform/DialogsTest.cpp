#include <gtest/gtest.h>

#include <vector>

#include "platform/Dialogs.h"

namespace qib::dialogs {
namespace {

TEST(Dialogs, TheResponderAnswersAndSeesWhatWasAsked) {
    std::vector<Request> asked;
    setDialogResponder([&](const Request& r) {
        asked.push_back(r);
        switch (r.kind) {
            case Kind::Question:
                return Answer{2};
            case Kind::OpenFile:
                return Answer{-1, files::Path("/docs/plan.agda")};
            default:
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

}  // namespace
}  // namespace qib::dialogs
