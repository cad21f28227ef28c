// The application's own dialogs run in a real modal window with a canvas of its own,
// offscreen: a small dialog of three fields, driven by keys and clicks sent to that
// window while it is shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PictureLibrary.h"
#include "TempDir.h"
#include "app/Messages.h"
#include "app/dialogControler.h"
#include "app/vakDialogWindow.h"
#include "platform/Headless.h"
#include "store/Value.h"
#include "text/ValueClasses.h"
#include "toolkit/uiBitmapLibrary.h"
#include "toolkit/uiCanvas.h"

namespace qib::test {
namespace {

// Solid colours for the header band, the bottom band and the veil picture; DrawsItsBackgroundBands
// reads pixels back and expects exactly these values in their low 24 bits.
constexpr std::uint32_t kTop = 0xD02020, kBottom = 0x2020D0, kVeil = 0x20B020;
// Band heights of the solid pictures loaded for the suite; row 1 falls inside the header band and
// the second-to-last row inside the bottom band.
constexpr int kTopHeight = 8, kBottomHeight = 6;

// Three labelled fields under the header; the answers are their texts by label.
class pupilDialog : public dialogControler {
  public:
    // One field per label, all in one btnGroup pushed below the header by the margins, then the OK
    // and Cancel groups; the order of the addOneField calls is the tab order, so tabNavig[0] is
    // Nom and tabNavig[2] is Classe.
    void constructPanel() override {
        auto group = std::make_shared<btnGroup>(0, 6, 1, 1);
        group->setMarges(margBorderW, margBorderTop + margHeaderH);
        for (const char* name : {"Nom", "Prénom", "Classe"}) {
            auto label = std::make_shared<textMetrics>();
            label->measure(name);
            addOneField(*group, someParams{"font", "Verdana", "size", 12}, 150, 22, label, true);
        }
        add(group);
        addOKgroup();
        addCancelGroup();
    }
    void answersIntoTransitData() override {
        // Each field's current text goes into the shared data under its code name; the tests read
        // the first field back as "Nom".
        for (const auto& field : tabNavig) dlogData->set(field->codeName, field->src->xtractData());
    }
};

class DialogTest : public ::testing::Test {
  protected:
    // Started once for the whole suite; the folder is static so the picture files outlive
    // SetUpTestSuite and are removed only when the program ends.
    static void SetUpTestSuite() {
        startHeadless();
        registerValueClasses();
        generalUtils::fillCoreMessages();
        static testing::TempDir folder;
        // Each entry gives a picture name, a size and a solid colour; the dialog draws its top and
        // bottom bands from the first two.
        loadSolidPictureLibrary(folder.path(), {{"fond dialogTOP", 10, kTopHeight, kTop},
                                                {"fond dialogBOT", 10, kBottomHeight, kBottom},
                                                {"fond panelGrilleLT v", 4, 4, kVeil},
                                                {"handle toolbar vd", 4, 2, 0x101010}});
    }
    // The library is emptied so other suites do not see these pictures.
    static void TearDownTestSuite() { uiBitmapLibrary::resetForTests(); }
    void SetUp() override {
        // A new dialog for every test, so inactive flags and field texts set by one test do not
        // carry over.
        dialog = dialogControler::make<pupilDialog>("Élève");
        // "mine" is unrelated to the dialog; tests check that it survives the run untouched.
        data = std::make_shared<someParams>(someParams{"mine", 7});
    }
    // The driver is cleared so a dialog shown in a later test does not replay this one's actions.
    void TearDown() override { vakDialogWindow::setModalDriver({}); }

    // Runs the dialog while the driver acts in its window.
    std::shared_ptr<someParams> run(const std::function<void(vakDialogWindow&)>& driver,
                                    uiEvent* over = nullptr) {
        // The driver is called with the dialog's window while askUser shows it; what the driver
        // does there decides the answer that askUser returns.
        vakDialogWindow::setModalDriver(driver);
        return dialog->askUser(over, data);
    }
    uiField* focused(vakDialogWindow& w) const {
        // The focused field is the canvas's active editor; the cast gives null when nothing, or
        // something other than a field, is being edited.
        return dynamic_cast<uiField*>(w.canvas()->theEditor.get());
    }
    // Position of the focused field in the tab order, or -1 when no field has the focus.
    int fieldIndex(vakDialogWindow& w) const {
        for (std::size_t i = 0; i < dialog->tabNavig.size(); ++i)
            if (dialog->tabNavig[i].get() == focused(w)) return static_cast<int>(i);
        return -1;
    }
    static void type(vakDialogWindow& w, const std::string& text) {
        // Each character is sent as both the key name and its text.
        for (char c : text) w.window().simulateKeyDown(std::string(1, c), std::string(1, c));
    }

    std::shared_ptr<pupilDialog> dialog;
    std::shared_ptr<someParams> data;
};

TEST(DialogPlacement, CentredOverTheWindowOrTheScreen) {
    // The area to centre over, if any, the dialog's size and the expected top-left corner.
    struct Case {
        std::optional<host::ScreenArea> over;
        int w, h;
        int x, y;
    };
    startHeadless();
    const auto screen = host::availableScreenArea();
    // Over 100,50,1000,700 a 450 by 280 dialog lands at 100 + (1000 - 450) / 2 = 375 and 50 + (700
    // - 280) / 2 = 260; over a 300 by 200 area it goes to -75, -40, not pulled back onto the
    // screen; with no area the screen's available area is used.
    const std::vector<Case> cases = {
        {host::ScreenArea{100, 50, 1000, 700}, 450, 280, 375, 260},
        {host::ScreenArea{0, 0, 300, 200}, 450, 280, -75, -40},
        {std::nullopt, 450, 280, screen.x + (screen.width - 450) / 2,
         screen.y + (screen.height - 280) / 2},
    };
    for (const auto& c : cases) {
        const bPoint at = dialogControler::placement(c.over, c.w, c.h);
        EXPECT_EQ(at.x, c.x);
        EXPECT_EQ(at.y, c.y);
    }
}

TEST_F(DialogTest, OpensOverTheWindowOfTheEventWithItsOwnCanvas) {
    // The same rectangle as the first placement case, so the dialog is expected at 375, 260.
    Window document;
    document.setSize(1000, 700);
    document.setPosition(100, 50);
    auto canvas = uiCanvas::create(&document);
    int x = 0, y = 0, w = 0, h = 0;
    bool ownCanvas = false, modal = false;
    // Values are read inside the driver because once askUser returns the dialog window is gone.
    run(
        [&](vakDialogWindow& win) {
            x = win.window().x();
            y = win.window().y();
            w = win.canvas()->width();
            h = win.canvas()->height();
            ownCanvas =
                win.canvas() != canvas && win.canvas()->theWorld()->spriteVisible() == dialog;
            modal = win.window().isVisible();
        },
        &canvas->eventDraw);
    EXPECT_EQ(x, 375);
    EXPECT_EQ(y, 260);
    EXPECT_EQ(w, 450);
    EXPECT_EQ(h, 280);
    EXPECT_TRUE(ownCanvas);
    EXPECT_TRUE(modal);
    // Once closed the dialog lets go of its window and nothing shows it any more.
    EXPECT_EQ(dialog->dlogWin, nullptr);
    // The document's own canvas is released before its window goes out of scope.
    canvas->cleanUpAfterClose();
}

TEST_F(DialogTest, KeysAndTheCloseBoxAnswerOKAndContinue) {
    const Modifiers command{false, true, false, false};
    struct Case {
        const char* name;
        std::function<void(vakDialogWindow&)> act;
        bool ok;
        std::string nom;
    };
    // Each case acts in the window and gives the expected OK answer (Continue must match it) and
    // the Nom text.
    const std::vector<Case> cases = {
        {"Return in a field is OK",
         [](vakDialogWindow& w) {
             // Tab opens the first field, Nom, so the typed text lands there.
             w.window().simulateKeyDown("Tab");
             type(w, "Ana");
             w.window().simulateKeyDown("Return");
         },
         true, "Ana"},
        {"Return with no field open is OK",
         [](vakDialogWindow& w) { w.window().simulateKeyDown("Return"); }, true, ""},
        {"Escape in a field is Cancel",
         [](vakDialogWindow& w) {
             w.window().simulateKeyDown("Tab");
             type(w, "Leo");
             // Leo was typed, yet Nom comes back empty: on Cancel the typed text does not reach
             // the answer.
             w.window().simulateKeyDown("Escape");
         },
         false, ""},
        {"Command-period in a field is Cancel",
         [&](vakDialogWindow& w) {
             w.window().simulateKeyDown("Tab");
             // The period with the Command modifier is Cancel, unlike the plain period typed
             // below.
             w.window().simulateKeyDown(".", ".", command);
         },
         false, ""},
        {"a plain period goes into the field",
         [](vakDialogWindow& w) {
             w.window().simulateKeyDown("Tab");
             type(w, "A.B");
             w.window().simulateKeyDown("Return");
         },
         true, "A.B"},
        {"the close box is Cancel", [](vakDialogWindow& w) { w.window().requestClose(); }, false,
         ""},
        {"a click on the Cancel button",
         [&](vakDialogWindow& w) {
             // The Cancel group sits at the right, under the header.
             const auto& cancel = *dialog->defaultCancelBtn;
             // The middle of the Cancel button, counted in from the right margin and down from the
             // header. Example: canvas width 450, margin 10 and a button 80 wide give x = 450 - 10
             // - 40 = 400.
             const int x = w.canvas()->width() - dialog->margBorderW - cancel.width / 2;
             const int y = dialog->margBorderTop + dialog->margHeaderH + cancel.height / 2;
             w.window().simulateMouseDown(x, y);
             w.window().simulateMouseUp(x, y);
         },
         false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh data and emptied fields for every case, since the dialog itself is reused and one
        // case's typing would show in the next.
        data = std::make_shared<someParams>(someParams{"mine", 7});
        for (const auto& field : dialog->tabNavig) field->changeSrcData("");
        bool closedByTheKeys = false;
        auto answer = run([&](vakDialogWindow& w) {
            c.act(w);
            // Read inside the driver: the case's own action must already have closed the window.
            closedByTheKeys = !w.isOpen();
        });
        EXPECT_TRUE(closedByTheKeys);
        // askUser hands back the very object it was given, compared by pointer.
        ASSERT_EQ(answer, data);
        EXPECT_EQ(answer->thisAsBoolean("OK"), c.ok);
        ASSERT_TRUE(answer->has("Continue"));
        EXPECT_EQ(answer->thisAsBoolean("Continue"), c.ok);
        // The unrelated entry is kept through OK and Cancel alike.
        EXPECT_EQ(answer->get("mine").toInt(), 7);
        EXPECT_EQ(answer->get("Nom").toString(), c.nom);
    }
}

TEST_F(DialogTest, ReturnDoesNothingWhileTheOKButtonIsInactive) {
    // An inactive OK button also takes Return's meaning away.
    dialog->defaultOKbtn->inactif = true;
    bool openAfterReturn = false;
    auto answer = run([&](vakDialogWindow& w) {
        w.window().simulateKeyDown("Return");
        openAfterReturn = w.isOpen();
        // Escape still cancels, so the run ends.
        w.window().simulateKeyDown("Escape");
    });
    EXPECT_TRUE(openAfterReturn);
    EXPECT_FALSE(answer->thisAsBoolean("OK"));
    EXPECT_FALSE(answer->thisAsBoolean("Continue"));
}

TEST_F(DialogTest, TabSkipsInactiveFieldsWrapsAndStopsAfterOneRound) {
    // The middle field, Prénom, is skipped by Tab.
    dialog->tabNavig[1]->inactif = true;
    std::vector<int> order;
    std::string typed;
    run([&](vakDialogWindow& w) {
        // Three Tabs give 0, then 2 past the inactive field, then wrap back to 0.
        for (int i = 0; i < 3; ++i) {
            w.window().simulateKeyDown("Tab");
            order.push_back(fieldIndex(w));
        }
        // A press on the background takes the focus from the field; Tab opens the first.
        w.window().simulateMouseDown(5, w.canvas()->height() / 2);
        w.window().simulateMouseUp(5, w.canvas()->height() / 2);
        order.push_back(fieldIndex(w));
        w.window().simulateKeyDown("Tab");
        // A field opened by Tab has its text selected: typing replaces it.
        type(w, "x");
        // x went into field 0; this Tab moves to field 2, where y replaces its text.
        w.window().simulateKeyDown("Tab");
        type(w, "y");
        w.window().simulateKeyDown("Tab");
        type(w, "z");
        // The third Tab wrapped to field 0 and z replaced x there, so field 0 plus field 2 reads
        // "zy".
        typed = dialog->tabNavig[0]->src->xtractData() + dialog->tabNavig[2]->src->xtractData();
        for (const auto& field : dialog->tabNavig) field->inactif = true;
        // With every field inactive and no editor left active, the Tab below finds nothing to open
        // and the index is -1.
        w.canvas()->activateEditor(w.canvas()->eventDraw, nullptr, false);
        w.window().simulateKeyDown("Tab");
        order.push_back(fieldIndex(w));
    });
    // 0, 2, 0 from the first Tabs, -1 after the background click, -1 with every field inactive.
    EXPECT_EQ(order, (std::vector<int>{0, 2, 0, -1, -1}));
    EXPECT_EQ(typed, "zy");
}

TEST_F(DialogTest, DrawsItsBackgroundBandsOverTheVeil) {
    std::vector<std::uint32_t> seen;
    run([&](vakDialogWindow& w) {
        // Drawn first, then rendered in device pixels: window coordinates are scaled by
        // devicePixelRatio, so at ratio 2 the point (225, 1) reads pixel (450, 2).
        w.canvas()->drawRemote();
        const Picture shown = w.window().renderCanvas();
        const double ratio = w.window().devicePixelRatio();
        const auto at = [&](int x, int y) {
            return shown.pixel(static_cast<int>(x * ratio), static_cast<int>(y * ratio)) &
                   0xFFFFFFu;
        };
        const int mid = w.canvas()->width() / 2, bottom = w.canvas()->height() - 1;
        // Row 1 lies in the header band, the second-to-last row in the bottom band, and x 5 at mid
        // height on the veil between them.
        seen = {at(mid, 1), at(mid, bottom - 1), at(5, w.canvas()->height() / 2)};
    });
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{kTop, kBottom, kVeil}));
}

}  // namespace
}  // namespace qib::test
