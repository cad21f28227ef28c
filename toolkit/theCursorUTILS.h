#pragma once
// The cursors of the tools, by role.
#include "platform/Window.h"

namespace qib::theCursorUTILS {

constexpr Cursor cursDoigt = Cursor::PointingHand;
constexpr Cursor cursFleche = Cursor::Arrow;
constexpr Cursor cursMain = Cursor::OpenHand;
constexpr Cursor cursGrid = Cursor::Crosshair;
constexpr Cursor cursTraine = Cursor::Move;
constexpr Cursor cursTexte = Cursor::IBeam;
constexpr Cursor cursPrends = Cursor::OpenHand;
constexpr Cursor cursPris = Cursor::ClosedHand;
constexpr Cursor cursZoomIn = Cursor::ZoomIn;
constexpr Cursor cursZoomOut = Cursor::ZoomOut;
constexpr Cursor cursCenter = Cursor::Crosshair;
constexpr Cursor cursNote = Cursor::PointingHand;

}  // namespace qib::theCursorUTILS
