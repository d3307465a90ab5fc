// The floor of the start-up measure: the least a Qt clock window can be, one label with the time
// repainted by a one-second timer.
#include <QApplication>
#include <QLabel>
#include <QTime>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label;
    label.setText(QTime::currentTime().toString());
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &label,
                     [&label] { label.setText(QTime::currentTime().toString()); });
    timer.start(1000);
    label.show();
    return app.exec();
}
