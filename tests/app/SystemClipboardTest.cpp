// The exchange between the application clipboard and the system clipboard.
#include <gtest/gtest.h>

#include "app/SystemClipboard.h"
#include "platform/Clipboard.h"
#include "platform/Host.h"
#include "toolkit/bClipboard.h"

namespace qib {
namespace {

class FakeHolder : public systemClipboard::Holder {
  public:
    std::optional<std::string> text;
    std::optional<Picture> pic;
    int emptied = 0;
    std::uint64_t copied = 0;

    std::optional<std::string> plainText() const override { return text; }
    std::uint64_t copies() const override { return copied; }
    std::optional<Picture> picture() const override { return pic; }
    void empty() override {
        ++emptied;
        text.reset();
        pic.reset();
    }
    void takeText(const std::string& t) override { text = t; }
    void takePicture(const Picture& p) override { pic = p; }
};

TEST(SystemClipboard, OutgoingAndIncoming) {
    host::ensureApplication();
    auto holder = std::make_shared<FakeHolder>();
    systemClipboard::setHolder(holder);

    holder->text =
        "a\x01"
        "b\rc";  // an inline icon and a paragraph end
    ++holder->copied;
    systemClipboard::setSystemClipboard();
    EXPECT_TRUE(clipboard::hasMarker());
    EXPECT_EQ(clipboard::text(), "a b\nc");

    systemClipboard::getSystemClipboard();  // our own content: kept as it is
    EXPECT_EQ(holder->emptied, 0);
    EXPECT_EQ(holder->text,
              "a\x01"
              "b\rc");

    clipboard::put(clipboard::Content{std::string("x\ny\tz"), Picture(2, 2), false});
    systemClipboard::getSystemClipboard();
    EXPECT_EQ(holder->emptied, 1);
    EXPECT_EQ(holder->text, "x\ry z");
    ASSERT_TRUE(holder->pic);
    EXPECT_EQ(holder->pic->width(), 2);
}

TEST(SystemClipboard, TheApplicationClipboardGoesOutAndComesIn) {
    host::ensureApplication();
    systemClipboard::useApplicationClipboard();
    auto& ours = *bClipboard::application();
    ours.open();
    ours.cText = std::make_shared<textObj>();
    ours.cText->chopInParags("first\rsecond");
    systemClipboard::setSystemClipboard();
    EXPECT_EQ(clipboard::text(), "first\nsecond");

    clipboard::put(clipboard::Content{std::string("from outside"), Picture(3, 1), false});
    systemClipboard::getSystemClipboard();
    EXPECT_FALSE(ours.cText);  // emptied first: one kind of content at a time
    EXPECT_EQ(ours.getAnyText(), "from outside");
    ASSERT_TRUE(ours.hasPicture());
    EXPECT_EQ(ours.cPic->width(), 3);
    clipboard::onChanged({});
}

// Another picture of the same size is new content; copied page objects leave as their
// text, not as a marker alone.
TEST(SystemClipboard, PicturesAreComparedWholeAndObjectsLeaveAsText) {
    host::ensureApplication();
    auto holder = std::make_shared<FakeHolder>();
    systemClipboard::setHolder(holder);
    Picture first(2, 2, 32, true), second(2, 2, 32, true);
    second.setPixel(1, 1, 0xFF336699);
    for (const auto& picture : {first, second}) {
        clipboard::put(clipboard::Content{std::nullopt, picture, false});
        systemClipboard::getSystemClipboard();
        ASSERT_TRUE(holder->pic);
        EXPECT_EQ(*holder->pic, picture);
    }

    class Worded : public uiSprite, public textExtractAble {
      public:
        std::string extractText() const override { return "un mot"; }
    };
    systemClipboard::useApplicationClipboard();
    clipboard::onChanged({});
    auto& ours = *bClipboard::application();
    ours.open();
    ours.cObj.push_back(std::make_shared<Worded>());
    systemClipboard::setSystemClipboard();
    EXPECT_EQ(clipboard::text(), "un mot");
    EXPECT_TRUE(clipboard::hasMarker());
    ours.clean();
}

TEST(SystemClipboard, SwitchingWindowsNeverClobbersAnotherProgramsContent) {
    host::ensureApplication();
    auto holder = std::make_shared<FakeHolder>();
    systemClipboard::setHolder(holder);
    clipboard::put(clipboard::Content{std::string("from outside"), std::nullopt, false});

    systemClipboard::getSystemClipboard();  // activation: taken in
    EXPECT_EQ(holder->text, "from outside");
    holder->text = "kept inside";           // not a copy made by the pupil
    systemClipboard::setSystemClipboard();  // deactivation: nothing copied, nothing written
    EXPECT_EQ(clipboard::text(), "from outside");
    EXPECT_FALSE(clipboard::hasMarker());

    systemClipboard::getSystemClipboard();  // unchanged since last seen: not taken again
    EXPECT_EQ(holder->emptied, 1);
    EXPECT_EQ(holder->text, "kept inside");

    ++holder->copied;  // the pupil copies inside the application
    systemClipboard::setSystemClipboard();
    EXPECT_EQ(clipboard::text(), "kept inside");
    clipboard::put(clipboard::Content{std::string("newer outside"), std::nullopt, false});
    systemClipboard::setSystemClipboard();  // no new copy since the last exchange
    EXPECT_EQ(clipboard::text(), "newer outside");
    systemClipboard::getSystemClipboard();
    EXPECT_EQ(holder->text, "newer outside");
}

// What another program copies comes in as soon as the system says the content changed,
// in the application's clipboard; what the application itself puts out does not.
TEST(SystemClipboard, TakenInWhenTheSystemSaysItChanged) {
    host::ensureApplication();
    systemClipboard::useApplicationClipboard();
    auto& board = *bClipboard::application();
    board.clean();
    clipboard::put(clipboard::Content{std::string("\xC2\xAB \xC3\x89t\xC3\xA9 \xC2\xBB\r\nfin"),
                                      std::nullopt, false});
    EXPECT_EQ(board.cString, "\xC2\xAB \xC3\x89t\xC3\xA9 \xC2\xBB\rfin");
    EXPECT_TRUE(board.isSomethingAvailable());

    board.open();
    board.cString = "de nous";
    systemClipboard::setSystemClipboard();
    EXPECT_EQ(board.cString, "de nous");
    EXPECT_EQ(clipboard::text(), "de nous");
    clipboard::onChanged({});
    board.clean();
}

}  // namespace
}  // namespace qib
