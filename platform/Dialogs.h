#pragma once
// Alerts, questions, the system beep, the open and save dialogs and the colour
// chooser. All are modal.
// A responder, when set, answers in their place and nothing is shown or sounded:
// headless runs and tests use it to answer, and to see what was asked.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Files.h"

namespace qib::dialogs {

// A kind of file offered by the open and save dialogs. Extensions are separated by
// ";" (".stu;.agda"); none means any file.
struct FileFilter {
    std::string name;
    std::string extensions;
};

struct Question {
    std::string text;
    std::string explanation;
    std::vector<std::string> buttons;  // the first is the default button
    int cancelButton = -1;             // the button Escape stands for; -1 when none
};

enum class Kind { Stop, Note, Caution, Question, OpenFile, SaveFile, Beep, ChooseColor };

// An opaque colour as the colour chooser shows and answers it.
struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    constexpr bool operator==(const Rgb&) const = default;
};

// Everything a dialog was asked to show.
struct Request {
    Kind kind = Kind::Note;
    std::string text;  // alert or question text, or the open dialog's title
    std::string explanation;
    std::vector<std::string> buttons;
    int cancelButton = -1;
    std::vector<FileFilter> filters;
    std::string defaultName;
    files::Path startFolder;
    Rgb color;  // the colour chooser's colour at the start
};

struct Answer {
    int button = -1;                  // questions: the index of the chosen button
    std::optional<files::Path> file;  // file dialogs: none when cancelled
    std::optional<Rgb> color;         // colour chooser: none when cancelled
};

using Responder = std::function<Answer(const Request&)>;
// An empty responder shows the dialogs again.
void setDialogResponder(Responder responder);

void alertStop(std::string_view text);
void alertNote(std::string_view text);
void alertCaution(std::string_view text);
// The index of the chosen button; cancelButton when the box was dismissed otherwise.
int askQuestion(const Question& question);
void beep();

// Without a start folder the file dialogs open where the last one left off, and the
// first in the user's documents folder.
std::optional<files::Path> openFileDialog(const std::vector<FileFilter>& filters,
                                          std::string_view title = {},
                                          const files::Path& startFolder = {});
// The name the user chose; it gets the filter's first extension when typed without.
std::optional<files::Path> saveFileDialog(std::string_view defaultName, const FileFilter& filter,
                                          const files::Path& startFolder = {});

// Where the next file dialog without a start folder opens; empty: the documents folder.
void setLastFolderForTests(const files::Path& folder);

// The colour the user chose, starting from `initial`; none when cancelled. The prompt is
// the chooser's title.
std::optional<Rgb> chooseColor(std::string_view prompt, Rgb initial);

}  // namespace qib::dialogs
