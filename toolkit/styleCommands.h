#pragma once
// The text-style commands (plain, bold, italic, underline), wherever they come from: the
// French Edit menu's submenu or the keys Cmd+T, B, I and U, which the text being edited
// takes in either language.
#include <optional>
#include <string_view>

#include "platform/Window.h"
#include "toolkit/uiInterfaces.h"

namespace qib::ui {

// Sends only the toggled key, as the opposite of the value the target reports (absent
// counts as false); an empty key turns the three off. Every other attribute of the text
// (colours, sizes, each paragraph's alignment) stays as it is.
void toggleStyle(uiEvent& e, styleABLE& target, std::string_view key);
// The key a style shortcut toggles ("" for plain text); none for any other key.
std::optional<std::string_view> styleOfShortcut(const KeyEvent& key);

}  // namespace qib::ui
