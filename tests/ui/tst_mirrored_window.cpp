// The main window right to left, as Qt's -reverse lays it out for Arabic or Hebrew: every widget
// a layout places sits where the left-to-right window has it, mirrored; no two visible widgets of
// a layout overlap; the gauge fills from the right. A screenshot of each tab is written to
// build/screenshots/mirrored-tab-N.png for a person to look at.

#include "support/WholeApplication.h"
#include "core/compilation/FolderSize.h"
#include "core/compilation/SizeText.h"
#include "core/tools/ResourcePaths.h"

#include "platform/PlatformTest.h"
#include "support/TestHome.h"

#include <QLayout>
#include <QTextLayout>
#include <QTabBar>
#include <QtTest>

using namespace testsupport;

namespace {

// Whether a layout, or one nested in it, places the widget.
bool places(const QLayout* layout, const QWidget* w)
{
    for (int i = 0; layout && i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w || places(item->layout(), w))
            return true;
    }
    return false;
}

// A widget's name in the window that does not depend on the run: its class and object name,
// or its place among its parent's children, up to the window.
QString keyOf(const QWidget* w, const QWidget* window)
{
    QStringList parts;
    for (; w && w != window; w = w->parentWidget()) {
        QString part = QString::fromLatin1(w->metaObject()->className());
        if (!w->objectName().isEmpty())
            part += '#' + w->objectName();
        else if (w->parentWidget())
            part += '@' + QString::number(w->parentWidget()->children().indexOf(const_cast<QWidget*>(w)));
        parts.prepend(part);
    }
    return parts.join('/');
}

// The visible widgets a layout places, by key, with their geometry in their parent.
QMap<QString, QRect> laidOutWidgets(QWidget* window)
{
    QMap<QString, QRect> placed;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->isVisibleTo(window) && w->parentWidget() && places(w->parentWidget()->layout(), w))
            placed.insert(keyOf(w, window), w->geometry());
    return placed;
}

}  // namespace

class TestMirroredWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void windowIsMirrored();
    void cleanup();

private:
    // The whole application, laid out in the direction given, with a folder on the Data list.
    void startApplication(Qt::LayoutDirection direction);
    void clickTab(int index);

    std::unique_ptr<Application> m_app;
    QString m_folder;
};

void TestMirroredWindow::initTestCase()
{
    qputenv("TARNOVIX_VIRTUAL_DRIVES", platformtest::makeVirtualDrive("cd", "CD-R blank").toUtf8());
    setResourceFolder(buildResources());
    // 300 MB without the disc space: a sparse file fills the CD's gauge to about two fifths.
    m_folder = makeDir("sources/Photos");
    QFile film(m_folder + "/film.mkv");
    QVERIFY(film.open(QIODevice::WriteOnly) && film.resize(300'000'000));
    QDir().mkpath(SCREENSHOT_DIR);
}

void TestMirroredWindow::cleanup()
{
    m_app.reset();
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

void TestMirroredWindow::startApplication(Qt::LayoutDirection direction)
{
    m_app.reset();
    QGuiApplication::setLayoutDirection(direction);
    m_app = std::make_unique<Application>();
    m_app->startUp();
    m_app->mainWindow()->resize(1100, 700);
    QVERIFY(QTest::qWaitForWindowActive(m_app->mainWindow()));
    QVERIFY(waitForTheDrive(*m_app));
    QCOMPARE(m_app->mainWindow()->layoutDirection(), direction);
}

void TestMirroredWindow::clickTab(int index)
{
    QTabBar* bar = m_app->mainWindow()->tabs()->tabBar();
    const QPoint at = bar->mapTo(m_app->mainWindow(), bar->tabRect(index).center());
    QTest::mouseClick(m_app->mainWindow()->windowHandle(), Qt::LeftButton, {}, at);
    QTRY_COMPARE(m_app->mainWindow()->tabs()->currentIndex(), index);
}

void TestMirroredWindow::windowIsMirrored()
{
    // Each tab as it is left to right, then right to left; the Data tab with a folder listed.
    constexpr int tabs = 5, dataTab = 2;
    QList<QMap<QString, QRect>> leftToRight;
    startApplication(Qt::LeftToRight);
    QPushButton* ltrBurnButton = m_app->mainWindow()->burnButton();
    const int ltrBurn = ltrBurnButton->mapTo(m_app->mainWindow(), ltrBurnButton->rect().center()).x();
    for (int tab = 0; tab < tabs; ++tab) {
        clickTab(tab);
        if (tab == dataTab) {
            const quint64 bytes = folderSize(m_folder);
            m_app->dataList().setFolders({{m_folder, kilobytesOf(bytes), sizeText(bytes)}});
        }
        QTest::qWait(50);
        leftToRight << laidOutWidgets(m_app->mainWindow());
    }
    m_app->lists()->clear(MainTab::Data);

    startApplication(Qt::RightToLeft);
    MainWindow* window = m_app->mainWindow();
    // The tab bar starts at the right: the first tab right of the second.
    QTabBar* bar = window->tabs()->tabBar();
    QVERIFY2(bar->tabRect(0).x() > bar->tabRect(1).x(), "the tab bar is not mirrored");
    // The Burn button is on the other side of the window.
    const QPoint burn = window->burnButton()->mapTo(window, window->burnButton()->rect().center());
    QVERIFY2(std::abs((window->width() - 1 - burn.x()) - ltrBurn) <= 1,
             qPrintable(QStringLiteral("Burn at %1 right to left, %2 left to right in a window %3 wide")
                            .arg(burn.x())
                            .arg(ltrBurn)
                            .arg(window->width())));

    QStringList faults;
    for (int tab = 0; tab < tabs; ++tab) {
        clickTab(tab);
        if (tab == dataTab) {
            const quint64 bytes = folderSize(m_folder);
            m_app->dataList().setFolders({{m_folder, kilobytesOf(bytes), sizeText(bytes)}});
        }
        QTest::qWait(50);
        const QMap<QString, QRect> mirrored = laidOutWidgets(window);
        // Every widget the layouts place is where the left-to-right window has it, mirrored
        // within its layout (to a pixel); and the same widgets are shown.
        for (auto it = leftToRight[tab].cbegin(); it != leftToRight[tab].cend(); ++it) {
            if (!mirrored.contains(it.key())) {
                faults << QStringLiteral("tab %1: %2 is not shown right to left").arg(tab + 1).arg(it.key());
                continue;
            }
            const QRect ltr = it.value(), rtl = mirrored.value(it.key());
            QWidget* w = nullptr;
            for (QWidget* c : window->findChildren<QWidget*>())
                if (keyOf(c, window) == it.key())
                    w = c;
            // A layout mirrors within what its margins leave, which stay where they are.
            QRect within = w && w->parentWidget() && w->parentWidget()->layout()
                               ? w->parentWidget()->layout()->contentsRect()
                               : QRect();
            if (within.isEmpty())  // a stack's layout keeps no geometry of its own
                within = w && w->parentWidget() ? w->parentWidget()->rect() : window->rect();
            const QRect expected(2 * within.x() + within.width() - ltr.x() - ltr.width(), ltr.y(), ltr.width(),
                                 ltr.height());
            // Layouts round a pixel either way when they mirror a spare pixel.
            if (rtl.size() != expected.size() || rtl.y() != expected.y() || std::abs(rtl.x() - expected.x()) > 1)
                faults << QStringLiteral("tab %1: %2 is at %3,%4 %5x%6, mirrored it would be at %7,%8 %9x%10")
                              .arg(tab + 1)
                              .arg(it.key())
                              .arg(rtl.x())
                              .arg(rtl.y())
                              .arg(rtl.width())
                              .arg(rtl.height())
                              .arg(expected.x())
                              .arg(expected.y())
                              .arg(expected.width())
                              .arg(expected.height());
        }
        // No two visible widgets that one layout places overlap.
        for (QWidget* parent : window->findChildren<QWidget*>()) {
            if (!parent->isVisibleTo(window) || !parent->layout())
                continue;
            QList<QWidget*> placed;
            for (QWidget* c : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (c->isVisibleTo(window) && !c->geometry().isEmpty() && places(parent->layout(), c))
                    placed << c;
            for (qsizetype i = 0; i < placed.size(); ++i)
                for (qsizetype j = i + 1; j < placed.size(); ++j)
                    if (placed[i]->geometry().intersects(placed[j]->geometry()))
                        faults << QStringLiteral("tab %1: %2 and %3 overlap")
                                      .arg(tab + 1)
                                      .arg(keyOf(placed[i], window), keyOf(placed[j], window));
        }
        QVERIFY(window->grab().save(QStringLiteral(SCREENSHOT_DIR "/mirrored-tab-%1.png").arg(tab + 1)));

        if (tab == dataTab) {
            // The gauge, two fifths full, fills from the right: its middle is the trough, as its
            // left end is; its right end is the bar, as is the point four fifths across.
            CapacityGauge* gauge = window->gauge();
            QTRY_VERIFY(window->capacityLabel()->text().contains("MB"));
            const QImage shot = gauge->grab().toImage();
            const int y = shot.height() / 2, w = shot.width();
            const QColor filled = shot.pixelColor(w - 2, y), trough = shot.pixelColor(1, y);
            const QColor middle = shot.pixelColor(w / 2, y);
            if (trough != middle || filled == middle || filled != shot.pixelColor(w * 4 / 5, y))
                faults << QStringLiteral("the gauge is not filled from the right: %1 at the right, %2 at the left")
                              .arg(filled.name(), trough.name());
            // The list's size reads "300.00 MB" as Qt lays the cell out right to left, not
            // "MB 300.00": its figure is left of its unit.
            const QAbstractItemModel* list = window->dataTable()->model();
            for (int column = 0; column < list->columnCount(); ++column) {
                const QString shown = list->index(0, column).data().toString();
                if (!shown.contains(QLatin1String(" MB")))
                    continue;
                QTextLayout cell(shown, window->font());
                QTextOption option;
                option.setTextDirection(Qt::RightToLeft);
                cell.setTextOption(option);
                cell.beginLayout();
                QTextLine line = cell.createLine();
                line.setLineWidth(1000);
                cell.endLayout();
                if (line.cursorToX(int(shown.indexOf('3'))) > line.cursorToX(int(shown.indexOf('M'))))
                    faults << QStringLiteral("the size %1 reads right to left").arg(shown);
            }
        }
    }
    faults.removeDuplicates();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

QTEST_MAIN(TestMirroredWindow)
#include "tst_mirrored_window.moc"
