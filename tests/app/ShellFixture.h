/*
 * Runs the shell headless for one test: it registers the value classes and core messages, builds
 * an English menu bar, keeps preferences in a temporary folder and answers every dialog from the
 * fixture's own fields. The responder records each request in asked and calls onAsked. It answers
 * save and open dialogs with saveTo or openFrom, and any other dialog with the front of buttons or
 * the request's cancel button. A test sets buttons, saveTo or openFrom before the action that
 * raises the dialog. TearDown closes the document windows and resets the menu bar, recent list,
 * preferences folder, factories, responder and language.
 */
#pragma once
// Documents in their windows under the shell's menus, headless, with every dialog
// answered by the responder.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "app/GeneralUtils.h"
#include "app/InitCentral.h"
#include "app/docManagement.h"
#include "app/menuManagement.h"
#include "app/winFactory.h"
#include "platform/Dialogs.h"
#include "platform/Headless.h"
#include "store/values/pPlainString.h"
#include "text/ValueClasses.h"

namespace qib::test {

namespace fs = std::filesystem;
using dialogs::Kind;
using dialogs::Request;
using Texts = std::vector<std::string>;

class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        startHeadless();
        registerValueClasses();
        generalUtils::fillCoreMessages();
        initCentral::computeVersion(1, 0, 0, "QBST 1.0.0 f1");
        useLanguage(generalUtils::kEnglish);
        // Numbering restarts so the first new document of every test is Untitled-1, the default
        // name the save dialog is expected to offer.
        docManagement::nextNumber = 0;
        docManagement::recentList.clear();
        // The lambda reads preferences at each call, so a test can change or empty it after SetUp
        // and the shell sees the new value.
        docManagement::setPreferencesFolder([this] { return preferences; });
        winFactory::install();
        dialogs::setDialogResponder([this](const Request& r) {
            asked.push_back(r);
            if (onAsked) onAsked(r);
            // Save and open dialogs answer button -1 with the path field; if saveTo or openFrom is
            // unset the answer carries no path.
            if (r.kind == Kind::SaveFile) return dialogs::Answer{-1, saveTo};
            if (r.kind == Kind::OpenFile) return dialogs::Answer{-1, openFrom};
            // With an empty queue the request's own cancelButton is returned, so an unscripted
            // question is cancelled rather than confirmed.
            int button = buttons.empty() ? r.cancelButton : buttons.front();
            // Only Question requests consume a queued button; a beep or stop reads the front
            // without popping it, so the next question still gets it.
            if (!buttons.empty() && r.kind == Kind::Question) buttons.pop_front();
            return dialogs::Answer{button, {}};
        });
    }
    void TearDown() override {
        // Cleared first because the windows closed below may raise dialogs, and onAsked may
        // capture locals of a test body that has already ended.
        onAsked = nullptr;
        // Closing may ask to save; the responder is still installed here and answers those
        // questions, which is why it is reset only further down.
        for (const auto& window : winFactory::documentWindows()) window->window().close();
        menuManagement::setMenuBar(nullptr);
        docManagement::recentList.clear();
        docManagement::setPreferencesFolder({});
        docManagement::setDocumentFactory({});
        setWindowMaker({});
        setDocumentShell({});
        dialogs::setDialogResponder({});
        generalUtils::theApplicationLanguage = generalUtils::kEnglish;
    }

    // A menu bar of the language as the shell builds it, the one the lists follow.
    void useLanguage(std::int32_t language) {
        generalUtils::theApplicationLanguage = language;
        // The manager is detached before the reset below destroys the old bar, so it never holds a
        // pointer to a freed bar.
        menuManagement::setMenuBar(nullptr);
        bar = std::make_unique<MenuBar>();
        menuManagement::buildMenus(*bar, language);
        menuManagement::setMenuBar(bar.get());
    }

    static std::shared_ptr<vakDocWindow> windowOf(const std::shared_ptr<vakDocument>& document) {
        // Null when the document's window is not a vakDocWindow, because of the dynamic cast.
        return std::dynamic_pointer_cast<vakDocWindow>(document->theWindow());
    }
    static void edit(vakDocument& document) {
        // Stores a NOTE value and marks the document changed, so Save becomes enabled and closing
        // asks whether to save.
        document.rootStuff().setAt("NOTE", Value(std::make_shared<pPlainString>("edited")));
        document.changed(true);
    }
    // A document file written through the shell, its window closed again.
    void writeDocumentFile(const fs::path& file) {
        auto document = docManagement::docGetNew(vakDocument::kProject);
        saveTo = file;
        // An ASSERT failing here leaves only this helper; the calling test goes on unless it
        // checks HasFatalFailure.
        ASSERT_TRUE(document->saveAs());
        ASSERT_TRUE(windowOf(document)->requestClose());
        // Clears the dialogs raised by the save and the close, so the caller's asked starts empty.
        asked.clear();
    }

    MenuBar::Item item(std::string_view menu, std::string_view name) const {
        return menuManagement::menuChild(menu, name);
    }
    bool enabled(std::string_view menu, std::string_view name) const {
        // Reads the state the bar last received; tests call actionCentral::enableAllMenuItems
        // first when that state must be recomputed.
        return bar->isEnabled(item(menu, name));
    }
    std::vector<MenuBar::Item> itemsOf(std::string_view menu) const {
        return bar->children(bar->find(menu));
    }
    Texts textsOf(std::string_view menu) const {
        Texts texts;
        // Captions of the menu's direct children, in bar order.
        for (const auto each : itemsOf(menu)) texts.push_back(bar->text(each));
        return texts;
    }

    testing::TempDir dir;
    // dir is declared just above, so it is already constructed when this initializer reads its
    // path.
    std::optional<fs::path> preferences = dir.path();
    std::unique_ptr<MenuBar> bar;
    std::vector<Request> asked;
    // Buttons answering the next Question dialogs, front first.
    std::deque<int> buttons;
    std::optional<fs::path> saveTo;
    std::optional<fs::path> openFrom;
    std::function<void(const Request&)> onAsked;
};

}  // namespace qib::test
