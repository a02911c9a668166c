// What the compilation lists show: the Audio list's track numbers, the totals beside the
// gauge and what assistive technology reads of the gauge, names kept to one line.

#include "support/WholeApplication.h"
#include "core/compilation/DiscKinds.h"
#include "core/compilation/SizeText.h"
#include "gui/widgets/CapacityGauge.h"
#include "core/tools/ResourcePaths.h"
#include "gui/dialogs/Alert.h"

#include "support/TabQuestion.h"
#include "support/TestHome.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QHeaderView>
#include <QLabel>
#include <QTextDocument>
#include <QtTest>

using namespace testsupport;

namespace {
MediaFile media(const QString& name, qint64 seconds)
{
    MediaFile f;
    f.folderPath = "/music";
    f.filePath = f.folderPath + "/" + name;
    f.fileUrl = QUrl::fromLocalFile(f.filePath);
    f.fileName = name;
    f.fileExtension = QFileInfo(name).suffix();
    f.shownSize = "1.00 MB";
    f.durationSeconds = seconds;
    f.durationMilliseconds = seconds * 1000;
    f.shownDuration = QString::asprintf(" %02lld:%02lld:%02lld.0", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return f;
}

// The text with each {N} in it replaced by the size text of N blocks of 2048 bytes.
QString withSizes(QString text)
{
    static const QRegularExpression blocks(QStringLiteral("\\{(\\d+)\\}"));
    for (QRegularExpressionMatch m = blocks.match(text); m.hasMatch(); m = blocks.match(text))
        text.replace(m.capturedStart(), m.capturedLength(), sizeText(m.captured(1).toULongLong() * 2048));
    return text;
}

QString plainText(const QLabel* label)
{
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

// Whether any pixel of the widget's drawing is clearly red.
bool drawsRed(QWidget* widget)
{
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A light red on the default band, where pure red would not read.
            if (c.red() > 200 && c.green() < 0.75 * c.red() && c.blue() < 0.75 * c.red())
                return true;
        }
    return false;
}
}  // namespace

class TestLists : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void trackNumbersFollowTheList();
    void totalsBesideTheGauge_data();
    void totalsBesideTheGauge();
    void namesStayOnOneLine();
    void gaugeMeasuresTheDiscInTheDrive();
    void cleanupTestCase() { m_app.reset(); }

private:
    std::unique_ptr<Application> m_app;
    QString m_drive;
    // The track numbers and the names of the Audio list, row by row, as its model gives them.
    QStringList shownTracks() const
    {
        QStringList rows;
        QAbstractItemModel* m = m_app->mainWindow()->audioTable()->model();
        const int track = m_app->mainWindow()->audioTable()->horizontalHeader()->logicalIndex(0);
        for (int r = 0; r < m->rowCount(); ++r)
            rows << m->index(r, track).data().toString() + " " + m->index(r, 0).data().toString();
        return rows;
    }
};

void TestLists::initTestCase()
{
    setResourceFolder(buildResources());
    m_drive = makeDir("drives/none");
    qputenv("TARNOVIX_VIRTUAL_DRIVES", m_drive.toUtf8());
    setAlertHandler([](const AlertRequest& r) { return isTabQuestion(r) ? 1 : 0; });
    m_app = std::make_unique<Application>();
    m_app->startUp();
    m_app->mainWindow()->resize(980, 640);
    // From the start the bar shows the empty Audio CD's figures.
    // The drive holds no disc: the usual CD's, said as such.
    QCOMPARE(plainText(m_app->mainWindow()->capacityLabel()), QString("0:00 of 80:00 (usual size)"));
    QCOMPARE(m_app->mainWindow()->gauge()->accessibleName(), QString("0:00 of 80:00 (usual size)"));
}

void TestLists::init()
{
    m_app->mainWindow()->tabAction(MainTab::Audio)->trigger();
    m_app->mainWindow()->kindButton(DiscKindId::AudioCD)->click();
}

void TestLists::trackNumbersFollowTheList()
{
    QTableView* table = m_app->mainWindow()->audioTable();
    QHeaderView* header = table->horizontalHeader();
    // Shown first; every other column keeps its place in the model and its sort.
    QCOMPARE(header->model()->headerData(header->logicalIndex(0), Qt::Horizontal).toString(), QString("Track"));
    QCOMPARE(table->model()->headerData(0, Qt::Horizontal).toString(), QString("File"));
    QCOMPARE(table->model()->headerData(3, Qt::Horizontal).toString(), QString("Path"));
    QCOMPARE(m_app->mainWindow()->videoTable()->model()->columnCount(), 4);

    m_app->mediaList().setFiles({media("c.wav", 1), media("a.wav", 2), media("d.wav", 3), media("b.wav", 4)});
    QCOMPARE(shownTracks(), (QStringList{"1 c.wav", "2 a.wav", "3 d.wav", "4 b.wav"}));
    // A move is the list in a new order: the numbers stay 1..n down the rows.
    m_app->mediaList().moveRows({2}, 0);
    QCOMPARE(shownTracks(), (QStringList{"1 d.wav", "2 c.wav", "3 a.wav", "4 b.wav"}));
    m_app->lists()->setSortDirection(1 - 1, true);
    emit header->sectionClicked(0);
    QCOMPARE(shownTracks(), (QStringList{"1 a.wav", "2 b.wav", "3 c.wav", "4 d.wav"}));
    // The track column's header sorts nothing: the list's order is the track order.
    emit header->sectionClicked(header->logicalIndex(0));
    QCOMPARE(shownTracks(), (QStringList{"1 a.wav", "2 b.wav", "3 c.wav", "4 d.wav"}));
    table->selectionModel()->select(table->model()->index(1, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    m_app->lists()->deleteSelected(MainTab::Audio);
    QCOMPARE(shownTracks(), (QStringList{"1 a.wav", "2 c.wav", "3 d.wav"}));
    QCOMPARE(table->model()->index(2, header->logicalIndex(0)).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
             Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
}

void TestLists::totalsBesideTheGauge_data()
{
    QTest::addColumn<QString>("kindButton");
    QTest::addColumn<quint64>("total");  // seconds, or kilobytes for the data kinds
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("percent");
    QTest::addColumn<QString>("description");
    // {N}: the size text of N blocks. The drive holds no disc: the usual size of each kind.
    // The Audio CD's text shows what the tracks play; its percentage and its limit count the
    // sectors the disc takes, the pregap (2 s) among them.
    QTest::newRow("Audio CD") << "btnAudioCD" << quint64(52 * 60 + 10) << "52:10 of 80:00 (usual size)" << qint64(65)
                              << "65 % of the Audio CD's capacity";
    QTest::newRow("Audio CD full") << "btnAudioCD" << quint64(4798) << "79:58 of 80:00 (usual size)" << qint64(100)
                                   << "100 % of the Audio CD's capacity";
    QTest::newRow("Audio CD a second over") << "btnAudioCD" << quint64(4799) << "79:59 of 80:00 (usual size)"
                                            << qint64(100) << "The list takes 80:01; a CD holds 80:00.";
    QTest::newRow("MP3 CD, hours") << "btnMP3CD" << quint64(6000) << "1:40:00 of 9:30:00 (usual size)" << qint64(17)
                                   << "17 % of the MP3 CD's capacity";
    QTest::newRow("Video DVD") << "btnVideoDVD" << quint64(4500) << "75:00 of 2:30:00 (usual size)" << qint64(50)
                               << "50 % of the Video DVD's capacity";
    QTest::newRow("Data DVD") << "btnDataDVD" << quint64(3355443) << "{1677722} of {2295104} (usual size)" << qint64(73)
                              << "73 % of the Data DVD's capacity";
    QTest::newRow("Data DVD over") << "btnDataDVD" << quint64(5347738) << "{2673869} of {2295104} (usual size)"
                                   << qint64(116) << "The list holds {2673869}; a DVD holds {2295104}.";
}

void TestLists::totalsBesideTheGauge()
{
    QFETCH(QString, kindButton);
    QFETCH(quint64, total);
    QFETCH(QString, text);
    QFETCH(qint64, percent);
    QFETCH(QString, description);
    text = withSizes(text);
    description = withSizes(description);
    QPushButton* kind = m_app->mainWindow()->findChild<QPushButton*>(kindButton);
    const bool data = kindButton.startsWith("btnData");
    const bool video = kindButton.startsWith("btnVideo");
    if (data) {
        m_app->mainWindow()->tabAction(MainTab::Data)->trigger();
        m_app->dataList().setFolders({{"/photos", total, "-"}});
    } else {
        if (video)
            m_app->mainWindow()->tabAction(MainTab::Video)->trigger();
        m_app->mediaList().setFiles({media("a.wav", qint64(total))});
    }
    QTest::mouseClick(kind, Qt::LeftButton);

    QLabel* label = m_app->mainWindow()->capacityLabel();
    QCOMPARE(plainText(label), text);
    const bool over = description.startsWith("The list");
    label->resize(label->sizeHint());
    QCOMPARE(drawsRed(label), over);

    CapacityGauge* gauge = m_app->mainWindow()->gauge();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(gauge);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::ProgressBar);
    QCOMPARE(accessible->text(QAccessible::Name), text);
    QCOMPARE(accessible->text(QAccessible::Description), description);
    QAccessibleValueInterface* value = accessible->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toLongLong(), percent);
    QCOMPARE(value->minimumValue().toInt(), 0);
    QCOMPARE(value->maximumValue().toInt(), 100);
}

void TestLists::namesStayOnOneLine()
{
    m_app->mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_app->mainWindow()));
    for (QTableView* table :
         {m_app->mainWindow()->audioTable(), m_app->mainWindow()->videoTable(), m_app->mainWindow()->dataTable()}) {
        QCOMPARE(table->textElideMode(), Qt::ElideMiddle);
        QVERIFY(!table->wordWrap());
        QHeaderView* header = table->horizontalHeader();
        QCOMPARE(header->sectionResizeMode(0), QHeaderView::Stretch);
        QVERIFY(!header->stretchLastSection());
    }
    // The name column is the wide one, not the path.
    QTableView* table = m_app->mainWindow()->audioTable();
    QVERIFY(table->columnWidth(0) > table->columnWidth(3));

    // A name of many words, far wider than its column: its drawing is one line high.
    QString name;
    for (int i = 0; i < 30; ++i)
        name += QString("word%1 ").arg(i);
    m_app->mediaList().setFiles({media(name + ".flac", 1)});
    table->clearSelection();
    table->setCurrentIndex({});
    table->verticalHeader()->setDefaultSectionSize(3 * table->fontMetrics().height());
    QTest::qWait(50);
    const QRect cell = table->visualRect(table->model()->index(0, 0)).adjusted(2, 2, -2, -2);
    QVERIFY(cell.width() < table->fontMetrics().horizontalAdvance(name));
    const QImage image = table->viewport()->grab(cell).toImage();
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const QColor background = image.pixelColor(0, y);
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.lightness() - background.lightness()) > 60) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
        }
    }
    QVERIFY(top >= 0);
    QVERIFY2(bottom - top < table->fontMetrics().height(),
             qPrintable(QString("text spans %1 pixels").arg(bottom - top + 1)));
}

// With a disc in the drive, the data list is measured against it as drutil size measures it,
// on the disc's room; once the disc has gone, against the usual DVD, said as such.
void TestLists::gaugeMeasuresTheDiscInTheDrive()
{
    const QString photos = makeDir("lists/Photos");
    writeFile(photos + "/a.jpg", QByteArray(300000, 'a'));
    writeFile(photos + "/b.jpg", QByteArray(5000, 'b'));
    writeFile(m_drive + "/medium", "DVD+R blank\n");
    m_app->mainWindow()->driveSlot(0)->trigger();
    m_app->mainWindow()->tabAction(MainTab::Data)->trigger();
    m_app->mainWindow()->kindButton(DiscKindId::DataDVD)->click();
    m_app->dataList().setFolders({{photos, 300, "-"}});
    const auto measure = [&] {
        const ToolResult r = run(buildResources() + "/drutil", {"size", "-folders", photos, "-drive", "1"});
        return parseDataSize(r.output);
    };
    const std::optional<DataSize> onDisc = measure();
    QVERIFY(onDisc && onDisc->freeBlocks);
    QLabel* label = m_app->mainWindow()->capacityLabel();
    QTRY_COMPARE(plainText(label), sizeText(onDisc->blocks * 2048) + " of " + sizeText(*onDisc->freeBlocks * 2048));

    writeFile(m_drive + "/medium", "none\n");
    m_app->mainWindow()->driveSlot(0)->trigger();
    const std::optional<DataSize> newDisc = measure();
    QVERIFY(newDisc && !newDisc->freeBlocks);
    QTRY_COMPARE(plainText(label),
                 sizeText(newDisc->blocks * 2048) + " of " + sizeText(2295104ull * 2048) + " (usual size)");
    m_app->dataList().clear();
}

QTEST_MAIN(TestLists)
#include "tst_lists.moc"
