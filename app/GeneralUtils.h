#pragma once
// Application-wide settings and the small helpers used across the system.
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Messages.h"
#include "graphics/Color.h"
#include "platform/Files.h"
#include "store/FourCharCode.h"
#include "store/Value.h"

namespace qib::generalUtils {

extern std::string theApplicationName;
extern std::string theApplicationVersion;
// Projector mode and the multiple-click delay and margin belong to the canvases:
// see toolkit/uiSettings.h (uiSettings::usedWithAProjector …).
extern std::string defaultFont;
extern std::string theFontSystem;
extern std::string theFontWriting;
extern std::vector<std::string> textFontChoices;
extern std::vector<std::int32_t> textSizeChoices;

// False for none and for every value whose integer conversion is 0.
bool asBool(const Value& value);
std::string withoutExtension(std::string_view name);
// "T_" + year, month, day, hour, minute and second + the extension.
std::string inventTemporaryFileName(std::string_view extension, std::tm when);
std::string inventTemporaryFileName(std::string_view extension);
std::string fill0(std::string_view text, std::size_t width);
std::string fill0(std::int64_t number, std::size_t width);
std::string color2str(Color c);
std::string color2strHSB(Color c);
// Text that is not valid UTF-8 is taken as Mac Roman.
std::string asUTF8(std::string_view text);
// UTF-8 text in the Mac Roman encoding, for writing text files.
std::string convertEncodingAuto(std::string_view text);
// Deletes an existing file and writes the text; nothing is written when the old file stays.
bool saveAsTXT(const files::Path& file, std::string_view text);
// Opens the user guide (the message "UserGuidePDF") found in the application folder
// or its "pdf" folder with the system's application; a stop alert when it is in neither.
bool openUserGuide(const files::Path& appFolder);
// Lets the application run for the given time (timers, painting) before going on.
void waitJustAWhile(int milliseconds);
// "qibstudy" in the user's configuration folder, the same in both languages, made
// when missing; none when it cannot be made. The root is the platform's unless given.
std::optional<files::Path> myPreferencesFolder(const std::optional<files::Path>& root = {});
// The preferences folder's place, whether it exists or not.
files::Path preferencesFolderIn(const files::Path& root);
// Earlier versions kept the preferences in a folder named after the application,
// "<appName> préférences", one per language. Their files move into the preferences
// folder, the most recent first when both have one; an emptied old folder goes.
void movePreferencesFromOldFolders(const std::optional<files::Path>& root = {});
// Finds the family the system would draw a missing font with, "" when none.
using FontSubstitutes = std::function<std::string(std::string_view)>;
// The font when the system has it (any letter case) or a designated substitute
// for it, else the fall-back.
std::string checkIfFontAvailable(std::string_view font, std::string_view fallback);
// Chooses the interface and writing fonts from what the system has.
void chooseFonts(const std::vector<std::string>& installed, FontSubstitutes substitutes = {});

}  // namespace qib::generalUtils
