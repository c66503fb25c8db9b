// The reference beside which the program is measured: the smallest Qt Widgets program of
// its kind (a yellow 360x128 window for 2 s, a tray icon, a 60-minute timer).
#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QWidget window;
    window.setStyleSheet("background: yellow");
    window.setGeometry(332, 342, 354, 103);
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
