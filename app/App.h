#pragma once
// The application object: receives the host's events, runs start-up, and keeps
// the five-second timer of the recurring checks.
#include <memory>

#include "app/InitCentral.h"
#include "platform/Host.h"
#include "platform/MenuBar.h"
#include "platform/StartWindow.h"
#include "platform/Timer.h"

namespace qib {

class vakBoxWindow;

// What the document layer adds to a run (app/shell.h plugs it in): the menus from File
// to Window, their enabling and commands, and the open documents' say in a quit.
class AppShell {
  public:
    virtual ~AppShell() = default;
    virtual void addMenus(MenuBar& bar) = 0;
    virtual void enableMenuItems() = 0;
    // True when the shell took the command.
    virtual bool menuChosen(MenuBar::Item item, const std::string& name) = 0;
    // Asks about unsaved changes; true stops the quit.
    virtual bool cancelQuit() = 0;
};

class App : public host::AppEvents {
  public:
    // The folders are found from the program's place unless given (tests give one).
    explicit App(initCentral::ApplicationFolders folders = {});
    ~App() override;

    void onOpen() override;
    void onOpenDocument(const files::Path& file) override;
    void onNewDocument() override;
    void onEnableMenuItems() override;
    bool onCancelClose() override;
    void onClose() override;
    bool onUnhandledException(const std::string& what) override;
    void onActivate() override;
    void onDeactivate() override;
    void onQuitAbandoned() override;

    // The "About" command: the credits box; not handled during start-up.
    bool aboutMenuAction();
    const std::shared_ptr<vakBoxWindow>& creditsBox() const { return creditsBox_; }
    void nextFrame();
    bool started() const { return started_; }
    const RepeatingTimer* appBeacon() const { return appBeacon_.get(); }
    MenuBar* menuBar() const { return menuBar_.get(); }
    bool startWindowShown() const { return startWindow_ && startWindow_->isVisible(); }

    void setShell(std::unique_ptr<AppShell> shell);
    // The start window stands in for documents: shown while none is open, except
    // while quitting.
    void startWindowWanted(bool wanted);

  private:
    void buildMenuBar();
    void showStartWindow();
    void onMenuChosen(MenuBar::Item item, const std::string& command);

    std::unique_ptr<RepeatingTimer> appBeacon_;
    std::unique_ptr<MenuBar> menuBar_;
    // Shown while no document is open, so that the menus and the run are visible.
    std::unique_ptr<StartWindow> startWindow_;
    // Destroyed before the menu bar, whose lists it keeps.
    std::unique_ptr<AppShell> shell_;
    initCentral::ApplicationFolders folders_;
    std::shared_ptr<vakBoxWindow> creditsBox_;
    bool started_ = false;
    bool startWindowWanted_ = true;
};

}  // namespace qib
