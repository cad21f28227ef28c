/*
 * Shows alerts, questions, file dialogs and the colour chooser through the framework's modal
 * widgets. When a responder is installed, each request is handed to it instead and its answer
 * returned, with nothing shown. Each public function checks for the responder at call time, so a
 * change takes effect on the next call. The file dialogs share a remembered folder. The start
 * folder is the one asked for, else the last chosen file's folder if it still exists, else the
 * documents folder. Each chosen file, from a real dialog or a responder, then replaces the
 * remembered folder.
 */
#include "platform/Dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>

namespace qib::dialogs {
namespace {

// Function-local statics give one responder and one last folder for the whole process, created on
// first use.
Responder& responder() {
    static Responder r;
    return r;
}

// Splits on ';', trims spaces and drops a leading dot, so " .stu; agda" gives stu and agda.
QStringList extensionsOf(const FileFilter& filter) {
    QStringList out;
    for (QString ext : QString::fromStdString(filter.extensions).split(';', Qt::SkipEmptyParts)) {
        ext = ext.trimmed();
        out << (ext.startsWith('.') ? ext.mid(1) : ext);
    }
    return out;
}

// "Planners (*.agda)"; a filter without extensions takes any file.
QString filterText(const FileFilter& filter) {
    QStringList patterns;
    for (const QString& ext : extensionsOf(filter)) patterns << "*." + ext;
    if (patterns.isEmpty()) patterns << "*";
    // Several extensions are joined with spaces: ".stu;.agda" gives "(*.stu *.agda)".
    return QString::fromStdString(filter.name) + " (" + patterns.join(' ') + ")";
}

void alert(Kind kind, std::string_view text) {
    if (responder()) {
        responder()({.kind = kind, .text = std::string(text)});
        return;
    }
    // Stop maps to the critical icon and Note to information; anything else, Caution included,
    // gets a warning.
    QMessageBox::Icon icon = kind == Kind::Stop   ? QMessageBox::Critical
                             : kind == Kind::Note ? QMessageBox::Information
                                                  : QMessageBox::Warning;
    QMessageBox box(icon, QApplication::applicationDisplayName(), QString::fromUtf8(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

files::Path& lastFolder() {
    static files::Path folder;
    return folder;
}

files::Path documentsFolder() {
    auto documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the documents location is not an existing folder.
    if (!QFileInfo(documents).isDir()) documents = QDir::homePath();
    // encodeName converts to the file system's byte encoding before the name becomes a Path.
    return files::Path(QFile::encodeName(documents).toStdString());
}

files::Path startFolderOr(const files::Path& asked) {
    if (!asked.empty()) return asked;
    // A remembered folder that no longer exists is passed over in favour of the documents folder.
    if (lastFolder().empty() || !files::isFolder(lastFolder())) return documentsFolder();
    return lastFolder();
}

std::optional<files::Path> remembered(std::optional<files::Path> chosen) {
    // Remembers the chosen file's folder, not the file itself, and leaves it unchanged on cancel.
    if (chosen) lastFolder() = chosen->parent_path();
    return chosen;
}

std::optional<files::Path> runFileDialog(QFileDialog& dialog) {
    // Cancel or an empty selection gives none; otherwise only the first selected file is taken.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return files::Path(QFile::encodeName(dialog.selectedFiles().first()).toStdString());
}

}  // namespace

void setDialogResponder(Responder r) {
    responder() = std::move(r);
}

void alertStop(std::string_view text) {
    alert(Kind::Stop, text);
}
void alertNote(std::string_view text) {
    alert(Kind::Note, text);
}
void alertCaution(std::string_view text) {
    alert(Kind::Caution, text);
}

int askQuestion(const Question& q) {
    // The responder sees the same text, explanation, buttons and cancel index the box would show.
    if (responder())
        return responder()({.kind = Kind::Question,
                            .text = q.text,
                            .explanation = q.explanation,
                            .buttons = q.buttons,
                            .cancelButton = q.cancelButton})
            .button;
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(),
                    QString::fromStdString(q.text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setInformativeText(QString::fromStdString(q.explanation));
    std::vector<QPushButton*> buttons;
    for (std::size_t i = 0; i < q.buttons.size(); ++i) {
        // The first button accepts, the cancel button rejects and the others are destructive. If
        // cancelButton is 0, the first button keeps the accept role but Escape also maps to it.
        bool isCancel = static_cast<int>(i) == q.cancelButton;
        auto role = i == 0     ? QMessageBox::AcceptRole
                    : isCancel ? QMessageBox::RejectRole
                               : QMessageBox::DestructiveRole;
        buttons.push_back(box.addButton(QString::fromStdString(q.buttons[i]), role));
        if (isCancel) box.setEscapeButton(buttons.back());
    }
    if (!buttons.empty()) box.setDefaultButton(buttons.front());
    box.exec();
    auto it = std::find(buttons.begin(), buttons.end(), box.clickedButton());
    // A click on one of the buttons gives its index. Closing the box any other way gives
    // cancelButton, for example -1 when none was named.
    return it == buttons.end() ? q.cancelButton : static_cast<int>(it - buttons.begin());
}

void beep() {
    if (responder()) {
        responder()({.kind = Kind::Beep});
        return;
    }
    QApplication::beep();
}

std::optional<files::Path> openFileDialog(const std::vector<FileFilter>& filters,
                                          std::string_view title, const files::Path& startFolder) {
    // The start folder is resolved before the responder branch, so a responder sees the same
    // folder the dialog would open in.
    const auto start = startFolderOr(startFolder);
    if (responder())
        return remembered(responder()({.kind = Kind::OpenFile,
                                       .text = std::string(title),
                                       .filters = filters,
                                       .startFolder = start})
                              .file);
    QStringList names;
    // Each filter becomes one entry of the dialog's filter list, in the given order.
    for (const auto& f : filters) names << filterText(f);
    QFileDialog dialog(QApplication::activeWindow(), QString::fromUtf8(title),
                       QFile::decodeName(start.c_str()));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile allows picking only one file that already exists.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(names);
    return remembered(runFileDialog(dialog));
}

std::optional<files::Path> saveFileDialog(std::string_view defaultName, const FileFilter& filter,
                                          const files::Path& startFolder) {
    const auto start = startFolderOr(startFolder);
    if (responder())
        return remembered(responder()({.kind = Kind::SaveFile,
                                       .filters = {filter},
                                       .defaultName = std::string(defaultName),
                                       .startFolder = start})
                              .file);
    QFileDialog dialog(QApplication::activeWindow(), {}, QFile::decodeName(start.c_str()));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(filterText(filter));
    auto extensions = extensionsOf(filter);
    // A name typed without an extension gets the first one: with filter ".stu;.agda", a name typed
    // as plan becomes plan.stu.
    if (!extensions.isEmpty()) dialog.setDefaultSuffix(extensions.first());
    // Preselects the default name in the dialog's file field.
    dialog.selectFile(QString::fromUtf8(defaultName));
    return remembered(runFileDialog(dialog));
}

void setLastFolderForTests(const files::Path& folder) {
    lastFolder() = folder;
}

std::optional<Rgb> chooseColor(std::string_view prompt, Rgb initial) {
    if (responder())
        return responder()(
                   {.kind = Kind::ChooseColor, .text = std::string(prompt), .color = initial})
            .color;
    const QColor chosen =
        QColorDialog::getColor(QColor(initial.r, initial.g, initial.b),
                               QApplication::activeWindow(), QString::fromUtf8(prompt));
    // The chooser returns an invalid colour on cancel, which is mapped to none.
    if (!chosen.isValid()) return std::nullopt;
    return Rgb{static_cast<std::uint8_t>(chosen.red()), static_cast<std::uint8_t>(chosen.green()),
               static_cast<std::uint8_t>(chosen.blue())};
}

}  // namespace qib::dialogs
