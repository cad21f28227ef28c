/*
 * Test fixtures set up a headless platform with English messages, a fixed version, translated undo
 * names and scripted dialog answers, then create or open documents in headless windows. The dialog
 * responder counts beeps, answers file saves with saveTo, and gives any other request the first
 * queued button or its own cancel button. WindowFixture builds on this with the tools and one new
 * document, keeping its window, event and view. onCanvas maps a window-frame button to a canvas
 * point.
 */
#pragma once
// Documents of pages shown on a headless canvas, with every dialog answered and the
// beeps counted.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "TempDir.h"
#include "app/GeneralUtils.h"
#include "app/InitCentral.h"
#include "document/mcmtDocument.h"
#include "document/vakHeadlessWindow.h"
#include "document/vakNote.h"
#include "document/vakTools.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Headless.h"
#include "text/ValueClasses.h"
#include "toolkit/btnPanel.h"
#include "toolkit/theTools.h"
#include "toolkit/undoNames.h"

namespace qib::test {

class PageFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        startHeadless();
        registerValueClasses();
        generalUtils::fillCoreMessages();
        generalUtils::theApplicationLanguage = generalUtils::kEnglish;
        initCentral::computeVersion(1, 0, 0, "QBST 1.0.0 f1");
        undoNames::setTranslator([](std::string_view key) { return generalUtils::MU(key); });
        // A beep still gets a button answer, but only a Question takes its button off the queue.
        // With buttons {2}, a message is answered 2, and the next Question also gets 2 and empties
        // the queue.
        dialogs::setDialogResponder([this](const dialogs::Request& r) {
            if (r.kind == dialogs::Kind::Beep) ++beeps;
            if (r.kind == dialogs::Kind::SaveFile) return dialogs::Answer{-1, saveTo};
            int button = buttons.empty() ? r.cancelButton : buttons.front();
            if (!buttons.empty() && r.kind == dialogs::Kind::Question) buttons.pop_front();
            return dialogs::Answer{button, {}};
        });
        vakHeadlessWindow::makeDocumentsHeadless();
    }
    // The hooks are cleared because the responder holds `this`, which is gone once the test ends.
    void TearDown() override {
        dialogs::setDialogResponder({});
        setWindowMaker({});
        undoNames::setTranslator({});
    }

    static std::shared_ptr<mcmtDocument> newDocument(std::int32_t number = 1) {
        return vakDocument::createNew<mcmtDocument>(number);
    }
    static std::shared_ptr<mcmtDocument> openDocument(const std::filesystem::path& file) {
        return vakDocument::open<mcmtDocument>(file);
    }
    // The document as its recovery copy, taken now, opens.
    template <class D = mcmtDocument>
    std::shared_ptr<D> openedCopy(vakDocument& document) {
        const auto copy = document.contentSnapshot();
        const auto file = dir / "copy.stu";
        // Returns nullptr when there is no snapshot or the write fails; each call overwrites
        // copy.stu in dir.
        if (!copy || !files::writeAtomically(file, ByteView(*copy)).ok) return nullptr;
        return vakDocument::open<D>(file);
    }
    static vakView& page(mcmtDocument& document) { return *document.view(); }
    static uiEvent eventOf(mcmtDocument& document) { return document.canvasEvent(); }
    // Keeps only the objects that are notes, in content order.
    static std::vector<std::shared_ptr<vakNote>> notesOf(vakView& view) {
        std::vector<std::shared_ptr<vakNote>> notes;
        for (const auto& object : view.content->objects())
            if (auto note = std::dynamic_pointer_cast<vakNote>(object)) notes.push_back(note);
        return notes;
    }

    testing::TempDir dir;
    std::optional<std::filesystem::path> saveTo;
    std::deque<int> buttons;
    int beeps = 0;
};

// A new document in its headless window, with the tools made.
class WindowFixture : public PageFixture {
  protected:
    void SetUp() override {
        PageFixture::SetUp();
        vakToolUtils::initTheTools();
        document = newDocument();
        window = static_cast<vakHeadlessWindow*>(document->theWindow().get());
        e = eventOf(*document);
        view = document->view().get();
    }
    // The tools are cleared before the base teardown.
    void TearDown() override {
        theTools::clear();
        vakToolUtils::theToolNULL.reset();
        PageFixture::TearDown();
    }

    std::shared_ptr<mcmtDocument> document;
    vakHeadlessWindow* window = nullptr;
    uiEvent e;
    vakView* view = nullptr;
};

// Where a button of a window-frame bar lies on the canvas, as last drawn.
inline bPoint onCanvas(const uiButton& button, const btnGroup& group, const btnPanel& panel) {
    // The result is the button's place plus the group's scroll, then the panel's: with loc.x 10,
    // group sx 5 and panel sx 100, canvas x is 115.
    return {button.loc.x + group.ctxDraw->sx + panel.ctx->sx,
            button.loc.y + group.ctxDraw->sy + panel.ctx->sy};
}

}  // namespace qib::test
