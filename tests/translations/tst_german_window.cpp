// The whole application started in a German locale (the test runs with LANG=de_DE.UTF-8, and
// the program's own start-up loads the translation): no text of the main window, its menus, the
// burn options sheet, a refusal box, the windows of a real burn onto a virtual drive or its end
// box is left in English, and the gauge's sizes have a decimal comma. The tabs' screenshots are
// written to build/screenshots/german-tab-N.png, the other windows' to german-<class>.png.

#include "support/WholeApplication.h"
#include "core/compilation/FolderSize.h"
#include "core/compilation/SizeText.h"
#include "core/tools/ResourcePaths.h"
#include "gui/dialogs/ManualWindow.h"

#include "platform/PlatformTest.h"
#include "support/TestHome.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTabBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QXmlStreamReader>
#include <QtTest>

using namespace testsupport;

namespace {

// The English source texts whose German differs, from the shipped translation file.
QSet<QString> englishTexts()
{
    QFile file(QStringLiteral(TARNOVIX_SOURCE_DIR "/translations/tarnovix_de.ts"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QSet<QString> english;
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"source")
            source = xml.readElementText();
        else if (xml.name() == u"translation" && xml.readElementText() != source)
            english << source;
    }
    return english;
}

// A widget's place, for the failure: "BurnOptionsDialog > QGroupBox#boxDisc > QCheckBox#checkVerify".
QString pathOf(const QObject* o)
{
    QStringList parts;
    for (; o; o = o->parent())
        parts.prepend(QString::fromLatin1(o->metaObject()->className()) +
                      (o->objectName().isEmpty() ? QString() : '#' + o->objectName()));
    return parts.join(QStringLiteral(" > "));
}

// Every text a window shows the user now, each with where it is.
QList<std::pair<QString, QString>> visibleTexts(QWidget* window)
{
    QList<std::pair<QString, QString>> texts;
    const auto add = [&texts](const QString& text, const QObject* where, const char* what) {
        if (!text.isEmpty())
            texts.append({text, pathOf(where) + ' ' + what});
    };
    add(window->windowTitle(), window, "title");
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : std::as_const(widgets)) {
        if (!w->isVisibleTo(window) && w != window)
            continue;
        add(w->toolTip(), w, "tool tip");
        if (auto* label = qobject_cast<QLabel*>(w))
            add(label->text(), w, "text");
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            add(button->text(), w, "text");
        if (auto* box = qobject_cast<QGroupBox*>(w))
            add(box->title(), w, "title");
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            add(edit->placeholderText(), w, "placeholder");
        if (auto* combo = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i)
                add(combo->itemText(i), w, "item");
        if (auto* bar = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < bar->count(); ++i) {
                add(bar->tabText(i), w, "tab");
                add(bar->tabToolTip(i), w, "tab tool tip");
            }
        if (auto* header = qobject_cast<QHeaderView*>(w); header && header->model())
            for (int i = 0; i < header->count(); ++i)
                add(header->model()->headerData(i, header->orientation()).toString(), w, "header");
        if (auto* progress = qobject_cast<QProgressBar*>(w); progress && progress->isTextVisible())
            add(progress->format(), w, "format");
    }
    // The menus, the menu bar's and the pop-up ones, whether or not they are open.
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        add(menu->title(), menu, "title");
        for (QAction* action : menu->actions()) {
            add(action->text(), menu, qPrintable("action " + action->objectName()));
            if (action->toolTip() != action->text() && action->toolTip() != QString(action->text()).remove('&'))
                add(action->toolTip(), menu, qPrintable("action tool tip " + action->objectName()));
        }
    }
    return texts;
}

// Acts on each window of the given classes once it is shown: its texts are taken, then the
// user answers it from the keyboard on the widget that has the focus.
class WindowWatch : public QObject {
public:
    explicit WindowWatch(QMap<QString, Qt::Key> answers) : m_answers(std::move(answers))
    {
        qApp->installEventFilter(this);
    }
    QStringList seen;
    QList<std::pair<QString, QString>> texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        const QString name = QString::fromLatin1(watched->metaObject()->className());
        if (!m_answers.contains(name) || !static_cast<QWidget*>(watched)->isWindow())
            return false;
        QPointer<QWidget> window = static_cast<QWidget*>(watched);
        QMetaObject::invokeMethod(
            this,
            [this, window, name] {
                if (!window || !window->isVisible())
                    return;
                seen << name;
                texts << visibleTexts(window);
                QDir().mkpath(SCREENSHOT_DIR);
                window->grab().save(QStringLiteral(SCREENSHOT_DIR "/german-%1.png").arg(name));
                QWidget* focus = QApplication::focusWidget();
                const Qt::Key key = m_answers.value(name);
                if (key != Qt::Key_unknown)
                    QTest::keyClick(focus && focus->window() == window ? focus : window.data(), key);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    QMap<QString, Qt::Key> m_answers;
};

}  // namespace

class TestGermanWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void mainWindowAndMenus();
    void refusalBurnSheetAndEndBox();
    void f1ShowsTheGermanManual();
    void cleanupTestCase();

private:
    // Fails with each visible text that is still an English source text.
    void verifyGerman(const QList<std::pair<QString, QString>>& texts);
    void clickTab(int index);

    std::unique_ptr<Application> m_app;
    QSet<QString> m_english;
    QString m_cd;
};

void TestGermanWindow::initTestCase()
{
    QCOMPARE(QLocale().language(), QLocale::German);
    m_english = englishTexts();
    QVERIFY2(m_english.size() > 100, "the German translation file could not be read");
    m_cd = platformtest::makeVirtualDrive("cd", "CD-R blank");
    qputenv("TARNOVIX_VIRTUAL_DRIVES", m_cd.toUtf8());
    setResourceFolder(buildResources());
    m_app = std::make_unique<Application>();
    m_app->startUp();
    m_app->mainWindow()->resize(1100, 700);
    QVERIFY(QTest::qWaitForWindowActive(m_app->mainWindow()));
    QVERIFY(waitForTheDrive(*m_app));
    // The program's translation and Qt's own are in place.
    QCOMPARE(m_app->mainWindow()->burnButton()->text(), QString("Audio-CD brennen"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Abbrechen"));
}

void TestGermanWindow::cleanupTestCase() { m_app.reset(); }

void TestGermanWindow::clickTab(int index)
{
    QTabBar* bar = m_app->mainWindow()->tabs()->tabBar();
    const QPoint at = bar->mapTo(m_app->mainWindow(), bar->tabRect(index).center());
    QTest::mouseClick(m_app->mainWindow()->windowHandle(), Qt::LeftButton, {}, at);
}

void TestGermanWindow::verifyGerman(const QList<std::pair<QString, QString>>& texts)
{
    QStringList english;
    for (const auto& [text, where] : texts)
        if (m_english.contains(text) || m_english.contains(QString(text).replace("&", "")))
            english << QStringLiteral("%1: \"%2\"").arg(where, text);
    english.removeDuplicates();
    QVERIFY2(english.isEmpty(), qPrintable("English left in the window:\n" + english.join('\n')));
}

void TestGermanWindow::mainWindowAndMenus()
{
    MainWindow* window = m_app->mainWindow();
    QList<std::pair<QString, QString>> texts;
    // Each tab in turn, as the user clicks it; the lists are empty, so nothing is asked.
    for (int tab = 0; tab < window->tabs()->count(); ++tab) {
        clickTab(tab);
        QTRY_COMPARE(window->tabs()->currentIndex(), tab);
        texts << visibleTexts(window);
        // For looking at the German window: build/screenshots/german-tab-N.png.
        QDir().mkpath(SCREENSHOT_DIR);
        QVERIFY(window->grab().save(QStringLiteral(SCREENSHOT_DIR "/german-tab-%1.png").arg(tab + 1)));
    }
    QVERIFY(texts.size() > 40);
    verifyGerman(texts);
}

void TestGermanWindow::refusalBurnSheetAndEndBox()
{
    MainWindow* window = m_app->mainWindow();
    clickTab(2);
    QTRY_COMPARE(window->tabs()->currentIndex(), 2);

    // An empty list is refused in a box; Return takes its button.
    {
        WindowWatch watch({{"QMessageBox", Qt::Key_Return}});
        QTest::mouseClick(window->burnButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(watch.seen.contains("QMessageBox"), 60000);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(!watch.texts.isEmpty());
        verifyGerman(watch.texts);
        QVERIFY(std::any_of(watch.texts.begin(), watch.texts.end(),
                            [](const auto& t) { return t.first == QLatin1String("Keine Ordner in der Liste"); }));
    }
    QVERIFY(waitForTheDrive(*m_app));

    // A folder of 3 070 000 bytes: the gauge's label reads its size with a decimal comma.
    const QString folder = makeDir("sources/Urlaub");
    writeFile(folder + "/strand.jpg", QByteArray(3070000, 'b'));
    const quint64 bytes = folderSize(folder);
    m_app->dataList().setFolders({{folder, kilobytesOf(bytes), sizeText(bytes)}});
    QTRY_VERIFY(window->capacityLabel()->text().contains("3,07 MB"));
    QVERIFY2(!window->capacityLabel()->text().contains(QRegularExpression("\\d\\.\\d\\d [KMG]B")),
             qPrintable(window->capacityLabel()->text()));

    // The burn's own windows: the options sheet (Return starts the burn), whatever shows the
    // work, and the end box (Return closes it).
    WindowWatch watch({{"BurnOptionsDialog", Qt::Key_Return},
                       {"FolderCheckDialog", Qt::Key_unknown},
                       {"BusyDialog", Qt::Key_unknown},
                       {"JobEndDialog", Qt::Key_Return},
                       {"QMessageBox", Qt::Key_Return}});
    QTest::mouseClick(window->burnButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(watch.seen.contains("JobEndDialog") || watch.seen.contains("QMessageBox"), 120000);
    QVERIFY2(!watch.seen.contains("QMessageBox"), qPrintable(watch.seen.join(", ")));
    QVERIFY(watch.seen.contains("BurnOptionsDialog"));
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->jobs()->isRunning() && !m_app->burning()->isBusy(), 60000);
    verifyGerman(watch.texts);
    // The end box's summary names the disc kind and the size in German.
    QVERIFY(std::any_of(watch.texts.begin(), watch.texts.end(), [](const auto& t) {
        return t.first.contains(QLatin1String("Daten-CD auf")) && t.first.contains(QLatin1String("geschrieben"));
    }));
    QVERIFY(platformtest::isoPaths(m_cd + "/disc.iso", false).contains("/Urlaub/strand.jpg"));
}

void TestGermanWindow::f1ShowsTheGermanManual()
{
    MainWindow* window = m_app->mainWindow();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_F1);
    ManualWindow* manual = m_app->manual();
    QVERIFY(manual);
    QVERIFY(QTest::qWaitForWindowExposed(manual));
    // The manual speaks the window's language.
    const QTextDocument* document = manual->browser()->document();
    QCOMPARE(document->firstBlock().text(), QString("Tarnovix-Hilfe"));
    QVERIFY2(document->toPlainText().contains("Abbild brennen"), qPrintable(document->toPlainText().left(300)));
    QVERIFY(QTest::qWaitForWindowActive(manual));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!manual->isVisible());
}

QTEST_MAIN(TestGermanWindow)
#include "tst_german_window.moc"
