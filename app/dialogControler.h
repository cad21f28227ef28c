#pragma once
// The application's own dialogs, drawn by the toolkit in a modal window of their own
// (vakDialogWindow) whose canvas shows the dialog as its world layer. A dialog answers
// through a parameter set, its transit data: the caller puts its keys in, the dialog
// reads them, and when the window closes the same set holds the answers, with "OK"
// (the user confirmed) and "Continue" (the caller may go on) always set.
//
// A dialog kind derives from dialogControler and provides constructGridlines (its
// sizes, after the base's), constructPanel (its groups of fields and buttons, then
// usually addOKgroup and addCancelGroup), answersIntoTransitData and actionSpecific;
// it is made by dialogControler::make, and may be run many times: each run gets a new
// window and the caller's transit data, and lets go of them when the window closes.
//
// Keys: Return presses OK, Escape and Command-period Cancel, Tab moves to the next
// active field (after one round without any, it stops). The window's close box is
// Cancel.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "graphics/bRect.h"
#include "graphics/bVeil.h"
#include "graphics/someParams.h"
#include "platform/Host.h"
#include "platform/Picture.h"
#include "toolkit/btnGroup.h"
#include "toolkit/textMetrics.h"
#include "toolkit/uiField.h"
#include "toolkit/uiList.h"

namespace qib {

class vakDialogWindow;

class dialogControler : public uiList, public ActionnABLE {
  public:
    static constexpr std::int32_t kPressedShowMs = 150;
    static constexpr double kTitleSize = 36;
    static constexpr double kFieldHue = 120;

    // A dialog of kind D made and built (D's constructor takes the arguments).
    template <class D, class... Args>
    static std::shared_ptr<D> make(std::string title, Args&&... args) {
        auto dialog = std::make_shared<D>(std::forward<Args>(args)...);
        dialog->construct(std::move(title));
        return dialog;
    }

    // Where a dialog of that size goes: centred over the area (the window of the
    // event's canvas), else centred in the screen's available area.
    static bPoint placement(const std::optional<host::ScreenArea>& over, std::int32_t width,
                            std::int32_t height);

    std::shared_ptr<someParams> dlogData;
    std::shared_ptr<vakDialogWindow> dlogWin;
    std::optional<bVeil> bgVeil;
    std::string winTitle;
    std::int32_t winWidth = 450;
    std::int32_t winHeight = 280;
    std::vector<std::shared_ptr<uiField>> tabNavig;
    std::int32_t margBorderW = 20;
    std::int32_t margBorderH = 20;
    std::int32_t margBorderTop = 10;
    std::int32_t margHeaderH = 64;
    std::int32_t margInfoW = 120;
    std::int32_t margActionW = 0;
    uiButtonPtr defaultOKbtn;
    uiButtonPtr defaultCancelBtn;
    std::shared_ptr<Picture> titLigne;
    std::int32_t yLine = 0;
    std::int32_t Ytitle = 0;
    textMetrics infoTitle;
    std::shared_ptr<Picture> fondTOP;
    std::shared_ptr<Picture> fondBOT;
    bRect oldBounds;
    bRect intoBounds;

    // Runs the dialog modally over the event's window (none: the screen) with the
    // transit data, and answers the same set once the window has closed.
    std::shared_ptr<someParams> askUser(uiEvent* e, std::shared_ptr<someParams> data);

    // What a dialog kind provides; the base's do nothing beyond what is said.
    // The sizes and margins (the base sets the defaults).
    virtual void constructGridlines();
    virtual void constructPanel() {}
    virtual void answersIntoTransitData() {}
    virtual void actionSpecific(uiEvent&, uiSprite*, const std::string&) {}
    virtual void adaptWindowResized(const bRect&) {}
    // The veil and the top and bottom bands.
    virtual void drawBackground(uiEvent& e, bGraphics& view);
    // The title line and the title.
    virtual void drawHeader(uiEvent& e, bGraphics& view);
    // Once the window is ready, before it shows.
    virtual void focusToEditor(uiEvent&) {}

    void constructBigTitle();
    // The large OK button alone in a group at the bottom right.
    void addOKgroup();
    // The Cancel button alone in a group at the right, under the header.
    void addCancelGroup();
    // A single-line field answering to the dialog, appended to the Tab order and to the
    // group, which then starts a new line; a label names the field (codeName).
    std::shared_ptr<uiField> addOneField(btnGroup& group, const someParams& style,
                                         std::int32_t width, std::int32_t height,
                                         std::shared_ptr<textMetrics> label, bool select);
    // Opens the next field after the sprite that is not inactive, wrapping around; stops
    // after one round.
    void actionNextFLD(uiEvent& e, uiSprite* sprite);
    void keyOK(uiEvent& e);
    void keyCancel(uiEvent& e);

    bool mouseDown(uiEvent& e) override;
    void mouseUp(uiEvent& clickEvent, uiEvent& currentEvent) override;
    bool keyDown(uiEvent& e, const KeyEvent& key) override;
    void draw(uiEvent& e, bGraphics* view, bGraphics* finder) override;
    void action(uiEvent& e, uiSprite* source, const Value& value) override;

  protected:
    // Builds the dialog (make calls it once).
    void construct(std::string title);

  private:
    void answer(bool ok, bool goOn);
    void closeWith(bool ok, bool goOn);
    void showPressed(uiEvent& e, const uiButtonPtr& button, const char* actionName);
    std::weak_ptr<ActionnABLE> asResponder();
};

}  // namespace qib
