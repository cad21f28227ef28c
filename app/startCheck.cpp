/*
 * Runs the application once under a check. CheckedApp reports its start in one line and asks to
 * quit, and a dialog responder prints every alert or question and counts it as a failure. The exit
 * code joins the run's own code, any alert, and whether a document was open at the start.
 */
#include "app/startCheck.h"

#include <iostream>
#include <string_view>

#include "app/App.h"
#include "app/GeneralUtils.h"
#include "app/docManagement.h"
#include "app/shell.h"
#include "platform/Dialogs.h"

namespace qib::startCheck {
namespace {

constexpr std::string_view kOption = "--check-start";

class CheckedApp : public App {
  public:
    void onStarted() override {
        // Counted before quitting, so passed() sees the documents of start-up.
        documentsAtStart_ = docManagement::documentList.size();
        std::cout << generalUtils::theApplicationName << ' ' << generalUtils::theApplicationVersion
                  << ": started, language "
                  << (generalUtils::theApplicationLanguage == generalUtils::kFrench ? "fr" : "en")
                  << ", " << documentsAtStart_ << " document(s) open, data in "
                  << initCentral::applicationFolders().data.string() << std::endl;
        host::quitApplication();
    }
    bool passed() const { return started() && documentsAtStart_ > 0; }

  private:
    std::size_t documentsAtStart_ = 0;
};

}  // namespace

bool wanted(int& argc, char** argv) {
    if (argc < 2 || kOption != argv[1]) return false;
    // Shifts the later arguments down over the option, with the null after them. For example,
    // "qibstudy --check-start a" becomes argc 2, argv[1] "a".
    for (int i = 1; i < argc; ++i) argv[i] = argv[i + 1];
    --argc;
    return true;
}

int run(int argc, char** argv) {
    bool alerted = false;
    dialogs::setDialogResponder([&alerted](const dialogs::Request& request) {
        std::cerr << "qibstudy --check-start: " << request.text << '\n';
        alerted = true;
        // Answers with the cancel button, so the run goes on after the alert.
        return dialogs::Answer{request.cancelButton, std::nullopt, std::nullopt};
    });
    CheckedApp app;
    shell::install(app);
    const int code = host::runApplication(argc, argv, app);
    dialogs::setDialogResponder({});
    return code == 0 && !alerted && app.passed() ? 0 : 1;
}

}  // namespace qib::startCheck
