#include "gui/dialogs/ManualWindow.h"

#include <QDesktopServices>
#include <QKeySequence>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

const char* const ManualWindow::source = "qrc:/manual/manual.md";

ManualWindow::ManualWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(tr("Tarnovix Help"));
    setWindowModality(Qt::NonModal);
    m_browser = new QTextBrowser(this);
    // Addresses out of the manual go to the desktop's browser; its own headings stay here.
    m_browser->setOpenExternalLinks(true);
    m_browser->setSource(QUrl(QLatin1String(source)), QTextDocument::MarkdownResource);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    close->setContext(Qt::WindowShortcut);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    resize(720, 640);
}
