#include "gui/dialogs/ManualWindow.h"

#include "core/settings/WindowLanguage.h"

#include <QDesktopServices>
#include <QFile>
#include <QKeySequence>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

QString ManualWindow::source()
{
    // The manual in the window's language where the program carries one (manual.de.md), else
    // the English one.
    const QString language = windowLanguage();
    if (!language.isEmpty() && QFile::exists(QStringLiteral(":/manual/manual.%1.md").arg(language)))
        return QStringLiteral("qrc:/manual/manual.%1.md").arg(language);
    return QStringLiteral("qrc:/manual/manual.md");
}

ManualWindow::ManualWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(tr("Tarnovix Help"));
    setWindowModality(Qt::NonModal);
    m_browser = new QTextBrowser(this);
    // Addresses out of the manual go to the desktop's browser; its own headings stay here.
    m_browser->setOpenExternalLinks(true);
    m_browser->setSource(QUrl(source()), QTextDocument::MarkdownResource);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    close->setContext(Qt::WindowShortcut);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    resize(720, 640);
}
