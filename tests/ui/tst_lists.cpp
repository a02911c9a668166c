// What the compilation lists show: the Audio list's track numbers, titles and artists (edited
// in place) and lengths, the album's title and performer above it, the totals beside the gauge
// and what assistive technology reads of the gauge, names kept to one line.

#include "support/WholeApplication.h"
#include "core/compilation/DiscKinds.h"
#include "core/compilation/SizeText.h"
#include "gui/widgets/CapacityGauge.h"
#include "core/tools/ResourcePaths.h"
#include "gui/dialogs/Alert.h"
#include "gui/models/CompilationTableModels.h"

#include "support/TabQuestion.h"
#include "support/TestHome.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocument>
#include <QtTest>

using namespace testsupport;

namespace {
// Keys as a user types them: each to whatever has the focus then (the table, then its editor).
void typeIntoFocus(const QString& text)
{
    for (const QChar c : text) {
        // A letter beyond ASCII comes as a keyboard layout gives it: no key of its own, its text.
        if (c.unicode() < 0x80)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), {});
    }
}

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
    void trackTextsAreEditedInTheList_data();
    void trackTextsAreEditedInTheList();
    void titleAndArtistSortTheList();
    void albumTextFollowsTheTagsUntilEdited();
    void lengthsReadAsTheGaugeDoes_data();
    void lengthsReadAsTheGaugeDoes();
    void cleanupTestCase() { m_app.reset(); }

private:
    std::unique_ptr<Application> m_app;
    QString m_drive;
    void showActive()
    {
        m_app->mainWindow()->show();
        m_app->mainWindow()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_app->mainWindow()));
    }
    // The middle of a cell of the Audio list, in its viewport.
    QPoint cellCentre(int row, int column) const
    {
        QTableView* table = m_app->mainWindow()->audioTable();
        return table->visualRect(table->model()->index(row, column)).center();
    }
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

MediaFile tagged(const QString& name, const QString& title, const QString& artist, const QString& album,
                 const QString& albumArtist = {})
{
    MediaFile f = media(name, 10);
    f.title = title;
    f.artist = artist;
    f.album = album;
    f.albumArtist = albumArtist;
    return f;
}

void TestLists::trackTextsAreEditedInTheList_data()
{
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("ending");
    QTest::addColumn<QString>("shown");
    // Typing on the cell starts with the first letter; F2 and a double-click select the text,
    // which the typing then replaces.
    QTest::newRow("typing, Enter") << "typing"
                                   << "title" << QString::fromUtf8("Ночь") << int(Qt::Key_Return)
                                   << QString::fromUtf8("Ночь");
    QTest::newRow("F2, Enter") << "F2"
                               << "title"
                               << "Night Song" << int(Qt::Key_Return) << "Night Song";
    QTest::newRow("double-click, Enter") << "double-click"
                                         << "artist"
                                         << "Ana" << int(Qt::Key_Enter) << "Ana";
    QTest::newRow("typing, Escape") << "typing"
                                    << "title"
                                    << "Lost" << int(Qt::Key_Escape) << "Second";
    QTest::newRow("F2, Escape") << "F2"
                                << "artist"
                                << "Lost" << int(Qt::Key_Escape) << "Duo";
}

// A title or artist is edited in its cell as any item view edits; the tags stay as read.
void TestLists::trackTextsAreEditedInTheList()
{
    QFETCH(QString, opening);
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(int, ending);
    QFETCH(QString, shown);
    showActive();
    m_app->mediaList().setFiles({tagged("1.flac", "First", "", "", "Duo"), tagged("2.flac", "Second", "", "", "Duo")});
    auto* model = static_cast<MediaFilesModel*>(m_app->mainWindow()->audioTable()->model());
    QTableView* table = m_app->mainWindow()->audioTable();
    const int col = column == "title" ? model->titleColumn() : model->artistColumn();
    QCOMPARE(model->headerData(col, Qt::Horizontal).toString(), column == "title" ? QString("Title") : "Artist");
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cellCentre(1, col));
    QCOMPARE(QApplication::focusWidget(), table);
    if (opening == "F2")
        QTest::keyClick(table, Qt::Key_F2);
    else if (opening == "double-click")
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cellCentre(1, col));
    if (opening != "typing")
        QVERIFY(QApplication::focusWidget() != table);
    typeIntoFocus(typed);
    QVERIFY(QApplication::focusWidget() != table);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(ending));
    // The delegate commits from the event loop.
    QTRY_COMPARE(QApplication::focusWidget(), table);
    QCOMPARE(model->index(1, col).data().toString(), shown);
    const MediaFile& second = m_app->mediaList().at(1);
    QCOMPARE(column == "title" ? trackTitleOf(second) : trackArtistOf(second), shown);
    // The tags as read, and the other track, stay.
    QCOMPARE(second.title, QString("Second"));
    QCOMPARE(second.albumArtist, QString("Duo"));
    QCOMPARE(model->index(0, col).data().toString(), column == "title" ? QString("First") : "Duo");
    // The row is still the selected one: the edit is no new list.
    QVERIFY(table->selectionModel()->isRowSelected(1, {}));
}

// The title and artist sit after the file's name and sort as names do, edits included.
void TestLists::titleAndArtistSortTheList()
{
    showActive();
    QTableView* table = m_app->mainWindow()->audioTable();
    QHeaderView* header = table->horizontalHeader();
    auto* model = static_cast<MediaFilesModel*>(table->model());
    QStringList shown;
    for (int v = 0; v < header->count(); ++v)
        shown << model->headerData(header->logicalIndex(v), Qt::Horizontal).toString();
    QCOMPARE(shown, (QStringList{"Track", "File", "Title", "Artist", "Duration", "Size", "Path"}));
    m_app->mediaList().setFiles({tagged("a.flac", "Song 10", "Bea", ""), tagged("b.flac", "Song 9", "Ana", ""),
                                 tagged("c.flac", "Zeta", "Cy", "")});
    m_app->mediaList().setTrackTitle(2, "Song 2");
    const auto names = [this] {
        QStringList rows;
        for (const MediaFile& f : m_app->mediaList().files())
            rows << f.fileName;
        return rows;
    };
    const auto clickHeader = [header](int column) {
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2));
    };
    // A column's first sort is downwards, then each click turns it.
    clickHeader(model->titleColumn());
    QCOMPARE(names(), (QStringList{"a.flac", "b.flac", "c.flac"}));
    clickHeader(model->titleColumn());
    QCOMPARE(names(), (QStringList{"c.flac", "b.flac", "a.flac"}));
    clickHeader(model->artistColumn());
    QCOMPARE(names(), (QStringList{"c.flac", "a.flac", "b.flac"}));
    clickHeader(model->artistColumn());
    QCOMPARE(names(), (QStringList{"b.flac", "a.flac", "c.flac"}));
}

// The album's title and performer above the list are the tags' until the user changes them;
// a changed one stays through additions and removals, an unchanged one follows the list.
void TestLists::albumTextFollowsTheTagsUntilEdited()
{
    showActive();
    auto* title = m_app->mainWindow()->findChild<QLineEdit*>("editAlbumTitle");
    auto* performer = m_app->mainWindow()->findChild<QLineEdit*>("editAlbumPerformer");
    QVERIFY(title && performer);
    m_app->mediaList().setFiles({tagged("1.flac", "One", "Ana", "Harbour Songs")});
    QCOMPARE(title->text(), QString("Harbour Songs"));
    QCOMPARE(performer->text(), QString("Ana"));

    QTest::mouseClick(title, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), title);
    QTest::keyClick(title, Qt::Key_A, Qt::ControlModifier);
    typeIntoFocus("Live at Sea");
    QCOMPARE(m_app->mediaList().albumTitle(), QString("Live at Sea"));
    // Another artist: the performer (unchanged) is no longer shared; the title stays the user's.
    m_app->mediaList().append({tagged("2.flac", "Two", "Bea", "Other Album")});
    QCOMPARE(title->text(), QString("Live at Sea"));
    QCOMPARE(performer->text(), QString());
    m_app->mediaList().removeRows({0});
    QCOMPARE(title->text(), QString("Live at Sea"));
    QCOMPARE(performer->text(), QString("Bea"));
    // A new disc starts from the tags again.
    m_app->lists()->clear(MainTab::Audio);
    m_app->mediaList().append({tagged("3.flac", "Three", "Cy", "Third")});
    QCOMPARE(title->text(), QString("Third"));
    QCOMPARE(m_app->mediaList().albumTitle(), QString("Third"));
}

void TestLists::lengthsReadAsTheGaugeDoes_data()
{
    QTest::addColumn<qint64>("milliseconds");
    QTest::addColumn<QString>("shown");
    QTest::newRow("half a minute") << qint64(30000) << "0:30";
    QTest::newRow("fractions go") << qint64(185990) << "3:05";
    QTest::newRow("over an hour, as the gauge") << qint64(3725000) << "62:05";
    QTest::newRow("100 minutes") << qint64(6000000) << "1:40:00";
}

void TestLists::lengthsReadAsTheGaugeDoes()
{
    QFETCH(qint64, milliseconds);
    QFETCH(QString, shown);
    MediaFile f = media("long.flac", milliseconds / 1000);
    f.durationMilliseconds = milliseconds;
    m_app->mediaList().setFiles({f, media("short.flac", 1)});
    QAbstractItemModel* model = m_app->mainWindow()->audioTable()->model();
    QCOMPARE(model->index(0, 1).data().toString(), shown);
    QCOMPARE(playingTimeText(m_app->mediaList().totalSeconds() - 1), shown);
    // Sorted by the length itself, not its text ("10:00" after "1:30").
    m_app->lists()->setSortDirection(1, true);
    m_app->lists()->sortBy(MainTab::Audio, 1);
    QCOMPARE(m_app->mediaList().at(1).fileName, QString("long.flac"));
}

QTEST_MAIN(TestLists)
#include "tst_lists.moc"
