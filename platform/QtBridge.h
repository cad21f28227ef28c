#pragma once
// For platform code only: the framework objects behind the platform's own types.
class QMenuBar;

namespace qib {
class MenuBar;

// The framework's menu bar of a menu-bar model; windows take it as theirs.
QMenuBar* qtMenuBarOf(MenuBar& bar);
}  // namespace qib
