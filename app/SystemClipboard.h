#pragma once
// The exchange between the application clipboard and the system clipboard: on
// leaving the application its content goes out when the pupil copied something in
// the application since the last exchange, and on coming back the system's content
// comes in when it changed since the application last saw it and is not ours.
// Switching windows alone never overwrites what another program put there.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Picture.h"

namespace qib::systemClipboard {

// What the application clipboard exposes to the exchange.
class Holder {
  public:
    virtual ~Holder() = default;
    // Plain text of the content (its plain string, else its styled text's, else the
    // text of its page objects), if any.
    virtual std::optional<std::string> plainText() const = 0;
    virtual std::optional<Picture> picture() const = 0;
    // Counts the copies and cuts made inside the application.
    virtual std::uint64_t copies() const = 0;
    virtual void empty() = 0;
    virtual void takeText(const std::string& text) = 0;
    virtual void takePicture(const Picture& picture) = 0;
};

void setHolder(std::shared_ptr<Holder> holder);
// The run's application clipboard takes part in the exchange (made at start-up), and
// takes in what another program copies as soon as the system tells.
void useApplicationClipboard();
// The marker, the text with platform line endings and inline icons replaced, the picture.
void setSystemClipboard();
// Empties the application clipboard and takes the system's picture and text, with
// carriage returns and inline icons replaced; nothing when the content is ours or did
// not change. Called when the application becomes active, when the system says the
// content changed, and before Paste is enabled or chosen.
void getSystemClipboard();

}  // namespace qib::systemClipboard
