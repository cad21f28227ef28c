#pragma once
// The system clipboard. Text is UTF-8 here (the framework keeps it as UTF-16), taken
// and given as it is: line endings and the system's own characters are the caller's
// business. Pictures travel as PNG data. The marker says the content was put there
// by this application.
#include <functional>
#include <optional>
#include <string>

#include "platform/Picture.h"

namespace qib::clipboard {

struct Content {
    std::optional<std::string> text;
    std::optional<Picture> picture;
    bool marker = false;
};

// Replaces everything on the system clipboard.
void put(const Content& content);

std::optional<std::string> text();
// Decoded with the checks of codecs::decode; none when there is no readable picture.
std::optional<Picture> picture();
bool hasMarker();
// Called after the content changed, whoever changed it (this application too), where
// the system tells; an empty function stops the calls.
void onChanged(std::function<void()> handler);

}  // namespace qib::clipboard
