/*
 * Maps the style commands to a change of single attributes: styleOfShortcut turns a key into the
 * style key, and toggleStyle sends the target a someParams holding only that key, or only the
 * three plain keys.
 */
#include "toolkit/styleCommands.h"

#include <memory>

#include "graphics/someParams.h"

namespace qib::ui {

void toggleStyle(uiEvent& e, styleABLE& target, std::string_view key) {
    someParams change;
    if (key.empty()) {
        for (const char* plain : {"bold", "italic", "underline"}) change.set(plain, false);
    } else {
        // A fresh parameter set is passed so that the target can report its current style into it.
        const auto reported = target.styleExtract(e, std::make_shared<someParams>());
        change.set(key, !(reported && reported->thisAsBoolean(key)));
    }
    target.styleApply(e, change);
}

std::optional<std::string_view> styleOfShortcut(const KeyEvent& key) {
    const Modifiers command{false, true, false, false};
    if (key.modifiers != command) return std::nullopt;
    switch (key.code) {
        case 't':
            return "";
        case 'b':
            return "bold";
        case 'i':
            return "italic";
        case 'u':
            return "underline";
        default:
            return std::nullopt;
    }
}

}  // namespace qib::ui
