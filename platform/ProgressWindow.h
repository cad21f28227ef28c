#pragma once
// The small window shown while the application starts: a title, an optional picture,
// a message line, a version line and a progress bar. Updates paint at once without
// letting the user act on anything meanwhile. The user cannot close it; it closes
// when told to, or when the application quits.
#include <memory>
#include <string>
#include <string_view>

#include "platform/Picture.h"

namespace qib {

class ProgressWindow {
  public:
    ProgressWindow();
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    void setTitle(std::string_view title);
    void setPicture(const Picture& picture);
    void setVersion(std::string_view version);
    void setMessage(std::string_view message);
    // Steps to the end of the task; a negative target means unknown (a busy bar).
    void setTarget(int target);
    // Moves the bar on, never past the target.
    void advance(int steps = 1);

    int target() const;
    int value() const;
    std::string message() const;

    void show();
    void close();
    bool isVisible() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qib
