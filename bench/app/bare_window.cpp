// The anchor of bench_startup: a bare Qt Widgets window of the program's size, a main window
// with a menu bar, a toolbar and a table, and nothing else.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolBar>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    for (const char* title : {"&File", "&View", "&Drive", "&Help"})
        window.menuBar()->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Item"));
    QToolBar* toolbar = window.addToolBar(QStringLiteral("Toolbar"));
    for (const char* text : {"Add Files", "Add Folder", "Remove", "Clear", "Play"})
        toolbar->addAction(QString::fromLatin1(text));
    QStandardItemModel model(0, 4);
    QTableView table;
    table.setModel(&model);
    window.setCentralWidget(&table);
    window.resize(980, 640);
    window.show();
    return app.exec();
}
