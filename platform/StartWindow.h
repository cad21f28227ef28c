#pragma once
// The window a run shows while no document is open: the application's picture
// under the installed menu bar. Closing it quits the application.
#include <memory>
#include <string_view>

#include "platform/Picture.h"

namespace qib {

class StartWindow {
  public:
    StartWindow(std::string_view title, const Picture* picture);
    ~StartWindow();
    StartWindow(const StartWindow&) = delete;
    StartWindow& operator=(const StartWindow&) = delete;

    void show();
    void close();
    bool isVisible() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qib
