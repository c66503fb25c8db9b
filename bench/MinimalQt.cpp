// The reference the native program is measured beside: the smallest Qt Widgets program of
// its kind that draws what the start-up window draws (the yellow window, the title in a
// 64-pixel Mincho face, the button in the 12-pixel Gothic face), shows it for 2 s, then
// sits in the notification area with a 60-minute timer. Built by bench/CMakeLists.txt.
#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

namespace {
QFont PixelFont(const char* family, int pixels) {
    QFont font(QString::fromUtf8(family));
    font.setPixelSize(pixels);
    return font;
}
}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QWidget window;
    window.setWindowTitle(QString::fromUtf8("パウザロ"));
    window.setStyleSheet("background: yellow");
    window.setFixedSize(352, 188);
    window.setFont(PixelFont("ＭＳ Ｐゴシック", 12));
    QLabel title(QString::fromUtf8("パウザロ"), &window);
    title.setFont(PixelFont("ＭＳ Ｐ明朝", 64));
    title.setGeometry(48, 0, 256, 64);
    QPushButton minimise(QString::fromUtf8("最小化"), &window);
    minimise.setGeometry(72, 104, 209, 25);
    window.show();

    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::yellow);
    QSystemTrayIcon tray{QIcon(pixmap)};
    QTimer::singleShot(2000, [&] {
        tray.show();
        window.hide();
    });
    QTimer breaks;
    breaks.start(60 * 60 * 1000);
    return application.exec();
}
