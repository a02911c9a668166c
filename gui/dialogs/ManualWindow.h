#pragma once
// The program's manual, in a window of its own beside the main one: the Markdown the program
// carries in its resources, shown as Qt renders it. Escape or the window's close puts it away;
// it never blocks the main window.

#include <QWidget>

class QTextBrowser;

class ManualWindow : public QWidget {
    Q_OBJECT
public:
    explicit ManualWindow(QWidget* parent = nullptr);

    // The resource the manual is read from: the one of the window's language, else English.
    static QString source();

    QTextBrowser* browser() const { return m_browser; }

private:
    QTextBrowser* m_browser = nullptr;
};
