/*
 * Builds the window shown while no document is open: a framework main window holding a label with
 * the picture and, when one is installed, the application's menu bar. The widget sits behind a
 * guarded pointer, which every method tests before use. The `closing` flag, set by close() and the
 * destructor, lets the close event through without asking to quit; a close from the user asks the
 * host and is refused if quitting is declined.
 */
#include "platform/StartWindow.h"

#include <QCloseEvent>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>

#include "platform/Host.h"
#include "platform/MenuBar.h"
#include "platform/PixelRows.h"
#include "platform/QtBridge.h"

namespace qib {
namespace {

// Copies the picture into 32-bit ARGB rows; the stride passed is bytesPerLine / 4 because each
// pixel is one 32-bit word, so row padding is skipped.
QImage imageOf(const Picture& picture) {
    QImage image(picture.width(), picture.height(), QImage::Format_ARGB32);
    pixels::toArgbRows(picture, reinterpret_cast<std::uint32_t*>(image.bits()),
                       static_cast<std::size_t>(image.bytesPerLine()) / 4);
    return image;
}

class StartWidget : public QMainWindow {
  public:
    bool closing = false;

  protected:
    // The user's close is a request to quit, which may be refused.
    void closeEvent(QCloseEvent* e) override {
        // quitApplication runs only when neither flag holds, and its answer decides whether this
        // close goes through.
        if (closing || host::isQuitting() || host::quitApplication()) {
            e->accept();
            return;
        }
        e->ignore();
    }
};

}  // namespace

struct StartWindow::Impl {
    QPointer<StartWidget> widget = new StartWidget;
};

StartWindow::StartWindow(std::string_view title, const Picture* picture)
    : impl_(std::make_unique<Impl>()) {
    auto* w = impl_->widget.data();
    w->setWindowTitle(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
    auto* label = new QLabel(w);
    if (picture && !picture->isNull()) label->setPixmap(QPixmap::fromImage(imageOf(*picture)));
    w->setCentralWidget(label);
    if (auto* installed = MenuBar::installed()) w->setMenuBar(qtMenuBarOf(*installed));
}

StartWindow::~StartWindow() {
    if (!impl_->widget) return;
    impl_->widget->closing = true;
    // The menu bar belongs to the application; document windows take it next.
    if (auto* bar = impl_->widget->menuBar()) bar->setParent(nullptr);
    delete impl_->widget.data();
}

void StartWindow::show() {
    if (impl_->widget) impl_->widget->show();
}

void StartWindow::close() {
    if (!impl_->widget) return;
    impl_->widget->closing = true;
    impl_->widget->close();
}

bool StartWindow::isVisible() const {
    return impl_->widget && impl_->widget->isVisible();
}

}  // namespace qib
