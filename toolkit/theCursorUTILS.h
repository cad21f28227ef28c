#pragma once
// The cursors of the tools, by role. A role shows its picture from the library, drawn
// at the hot spot stored with it; without the library (or that picture) it falls back
// on a stock shape, as runs without the artwork do.
#include <string_view>

#include "platform/Window.h"
#include "toolkit/uiBitmapLibrary.h"

namespace qib::theCursorUTILS {

class uiCursorRole {
  public:
    constexpr uiCursorRole(std::string_view picture, Cursor stock)
        : picture_(picture), stock_(stock) {}

    // Implicit, so that a role goes wherever a cursor is shown.
    operator Cursor() const { return uiBitmapLibrary::getAppCursor(picture_).value_or(stock_); }
    std::string_view picture() const { return picture_; }
    Cursor stock() const { return stock_; }

  private:
    std::string_view picture_;
    Cursor stock_;
};

inline constexpr uiCursorRole cursDoigt{"cursDoigt", Cursor::PointingHand};
inline constexpr uiCursorRole cursFleche{"cursFleche", Cursor::Arrow};
inline constexpr uiCursorRole cursMain{"cursMain", Cursor::OpenHand};
inline constexpr uiCursorRole cursGrid{"cursGrid", Cursor::Crosshair};
inline constexpr uiCursorRole cursTraine{"cursTraine", Cursor::Move};
inline constexpr uiCursorRole cursTexte{"cursTexte", Cursor::IBeam};
inline constexpr uiCursorRole cursPrends{"cursPrends", Cursor::OpenHand};
inline constexpr uiCursorRole cursPris{"cursPris", Cursor::ClosedHand};
inline constexpr uiCursorRole cursZoomIn{"cursZoomIn", Cursor::ZoomIn};
inline constexpr uiCursorRole cursZoomOut{"cursZoomOut", Cursor::ZoomOut};
inline constexpr uiCursorRole cursCenter{"cursCenter", Cursor::Crosshair};
inline constexpr uiCursorRole cursNote{"cursNote", Cursor::PointingHand};

}  // namespace qib::theCursorUTILS
