// The image tab through the whole application: the chosen image's SHA-256 against sha256sum's
// and against the sums a download gives, a window that keeps turning while a large image is
// hashed, images opened at start and dropped onto the window, and CUE sheets burnt to a
// virtual CD-R, each disc read back with xorriso.

#include "UserScript.h"

#include "support/WholeApplication.h"
#include "core/tools/ResourcePaths.h"
#include "gui/widgets/ImagePanel.h"

#include "platform/PlatformTest.h"
#include "support/TestHome.h"

#include <QApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QScopeGuard>
#include <QSemaphore>
#include <QtTest>

using namespace testsupport;
using namespace workflowtest;

namespace {
const QString burnPanel = "Select an .iso or .img image to burn to media.";

// Gives the first space-separated field of sha256sum's output, the digits without the file name. A
// failed run gives an empty string, so callers that need a real sum check its length or compare it
// with a sum known not to be empty.
QString sha256sumOf(const QString& file)
{
    const ToolResult r = run("sha256sum", {file});
    return r.exitCode == 0 ? r.output.section(' ', 0, 0) : QString();
}

// A xorshift generator whose lowest byte is kept at each step, so the same size and seed give the
// same bytes on each run. Seed 0 starts x at 1; the three shifts turn it into 270369, and the
// first byte is 0x21.
QByteArray someBytes(qsizetype size, quint32 seed)
{
    // The bytes may start uninitialized because the loop writes each of them before the array is
    // returned.
    QByteArray bytes(size, Qt::Uninitialized);
    // The product wraps modulo 2^32, which is defined for unsigned numbers. Xorshift never leaves
    // a state of zero, and the + 1 keeps seed 0, which the empty image passes, away from it.
    quint32 x = seed * 2654435761u + 1;
    for (qsizetype i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        bytes[i] = char(x);
    }
    return bytes;
}

// A file manager's drag of files, delivered to a widget as the window system delivers it.
void dropFiles(QWidget* target, const QStringList& paths)
{
    // The mime data and the three events live on the stack. That works because sendEvent delivers
    // synchronously and takes no ownership, so nothing here needs to outlive the function.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    const QPoint at = target->rect().center();
    // The order matters: Qt passes the move and the drop to the widget that accepted the enter, so
    // a drop sent alone would not reach its target.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}
}  // namespace

// One application, one scripted user and one virtual drive serve the whole run, so what a test
// leaves in a list, on a tab or as the chosen image is still there for the next. init() resets the
// disc and the script before each row, cleanup() ends any burn after it, and tests that fill a
// list others count have to empty it themselves.
class TestImageTab : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void sumIsSha256sums_data();
    void sumIsSha256sums();
    void comparedWithTheSumGiven_data();
    void comparedWithTheSumGiven();
    void verdictReadsOnLightAndDarkPalettes_data();
    void verdictReadsOnLightAndDarkPalettes();
    void windowTurnsWhileALargeImageIsHashed();
    void mismatchAsksOnceMoreBeforeBurning_data();
    void mismatchAsksOnceMoreBeforeBurning();
    void imageGivenAtStartAsksToBurn_data();
    void imageGivenAtStartAsksToBurn();
    void imageGivenWithOtherItems();
    void imageGivenWhileFilesAreAddedIsRefused();
    void dropsOfAnImage_data();
    void dropsOfAnImage();
    void cueSheetsFromTheImageTab_data();
    void cueSheetsFromTheImageTab();
    void cleanupTestCase();

private:
    ImagePanel* panel() const { return m_app->mainWindow()->imagePanel(); }
    QString burnQuestion(const QString& name) const;
    // The sum typed into the expected field as a user types it, after a click into it.
    void typeExpectedSum(const QString& text);
    void clickBurnImage();
    bool waitForTheSum();

    // Made before the application and destroyed after it, so the script is there for as long as
    // the application can ask something.
    std::unique_ptr<UserScript> m_user;
    std::unique_ptr<Application> m_app;
    // The folder that stands for the drive. Burnt tracks are looked for in it as disc.iso and
    // disc.bin.
    QString m_drive;
    QString m_reference;  // an ISO of a small tree, made with xorriso
};

void TestImageTab::initTestCase()
{
    setResourceFolder(buildResources());
    m_drive = platformtest::makeVirtualDrive("drive", "DVD+R blank");
    // Set before the application is built, so that the variable is in place whenever its drives
    // are looked for. The count of one drive below would fail if the virtual drive were not found,
    // or not found alone.
    qputenv("TARNOVIX_VIRTUAL_DRIVES", m_drive.toUtf8());
    m_user = std::make_unique<UserScript>();
    m_app = std::make_unique<Application>();
    m_app->startUp();
    QCOMPARE(m_app->drives()->drives().size(), 1);
    QVERIFY(QTest::qWaitForWindowExposed(m_app->mainWindow()));

    const QString tree = makeDir("reference/tree");
    // Ten digits repeated 20000 times make a file of 200000 bytes, so the image has some length to
    // burn and compare. This name and /sub/a.txt are looked for again on the burnt discs.
    writeFile(tree + "/numbers.txt", QByteArray::number(9876543210).repeated(20000));
    writeFile(tree + "/sub/a.txt", "a");
    m_reference = home() + "/reference/reference.iso";
    // Joliet and Rock Ridge are both asked for; Rock Ridge keeps the lower-case names that the
    // tests look up later.
    const ToolResult r = run("xorriso", {"-as", "mkisofs", "-quiet", "-J", "-R", "-o", m_reference, tree});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
}

// Runs before each data row. The files of an earlier burn must go, because several tests take a
// missing disc.iso as the proof that nothing was burnt.
void TestImageTab::init()
{
    m_user->clear();
    putDisc(m_drive, "DVD+R blank");
    for (const QString& written : QStringList{"disc.iso", "disc.bin", "disc.cue"})
        QFile::remove(m_drive + "/" + written);
}

// Runs after each row, also one that failed halfway, so a burn still going is waited for here and
// cannot write into the next row's disc. The end window is closed only once the job is over.
void TestImageTab::cleanup()
{
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->jobs()->isRunning(), 60000);
    m_app->jobs()->closeEndWindow();
    m_user->clear();
}

void TestImageTab::cleanupTestCase()
{
    // The application goes first, while the script that answers its panels and boxes still exists.
    m_app.reset();
    m_user.reset();
}

// Builds the exact text of the question, since scripted answers are matched to boxes by it. The
// drive's title is read at the time of the call. Both values go into one arg() call, so a %2
// inside an image's name would not be replaced.
QString TestImageTab::burnQuestion(const QString& name) const
{
    return QString("Burn “%1” to the disc in %2?").arg(name, m_app->drives()->currentJobDrive().title);
}

// Needs the image tab on view, or the field is not visible. A failed check returns from this
// helper only; the test is marked as failed, but its caller runs on.
void TestImageTab::typeExpectedSum(const QString& text)
{
    QLineEdit* field = panel()->expectedSumField();
    QVERIFY(field->isVisible());
    QTest::mouseClick(field, Qt::LeftButton);
    // Focus may arrive later than the click, and the keys should not be sent before it does.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(field));
    // Select all and delete, so that a sum left by an earlier row does not run together with the
    // new one.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// Presses the toolbar's button as a user would. Answers for the file panel and for any box have to
// be scripted before the call.
void TestImageTab::clickBurnImage()
{
    auto* button = m_app->mainWindow()->findChild<QToolButton*>("toolbar_btn_ISO_Burn_ISO");
    QVERIFY(button && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

// Polls for up to two minutes while the event loop runs, and returns false if no sum came. It
// takes any sum that is not empty, so it depends on chooseImage() having cleared the one before.
bool TestImageTab::waitForTheSum()
{
    return QTest::qWaitFor([this] { return !m_app->images()->chosenSum().isEmpty(); }, 120000);
}

void TestImageTab::sumIsSha256sums_data()
{
    QTest::addColumn<qsizetype>("size");
    // 5242880 + 4097 = 5246977 bytes, an odd number, so the last read is a partial one for any
    // even block size, and for SHA-256's own blocks of 64 bytes too.
    QTest::newRow("a few megabytes, not whole blocks") << qsizetype(5 * 1024 * 1024 + 4097);
    // No byte is ever read, yet a sum must still appear: SHA-256 of nothing is a full 64 digits.
    QTest::newRow("empty") << qsizetype(0);
}

void TestImageTab::sumIsSha256sums()
{
    QFETCH(qsizetype, size);
    const QString image = writeFile(QString("sums/%1/image.iso").arg(size), someBytes(size, quint32(size)));
    m_app->tabs()->selectTab(MainTab::Image);
    m_app->images()->chooseImage(image);
    QVERIFY(waitForTheSum());
    const QString expected = sha256sumOf(image);
    // Tells a failed run of sha256sum, which gives an empty string, apart from a wrong sum in the
    // application.
    QCOMPARE(expected.size(), 64);
    QCOMPARE(m_app->images()->chosenSum(), expected);
    QCOMPARE(panel()->sumLabel()->text(), expected);
    QVERIFY(!panel()->sumProgress()->isVisible());
}

void TestImageTab::comparedWithTheSumGiven_data()
{
    // %1 is the image's sum, %2 another's.
    QTest::addColumn<QString>("besideName");
    QTest::addColumn<QString>("besideText");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("matches");
    QTest::newRow("typed") << ""
                           << ""
                           << "%1" << true;
    // %U is the image's own sum in upper case. Case, outer spaces and the file name after the sum
    // must all make no difference.
    QTest::newRow("typed in upper case, as sha256sum prints it, in spaces") << ""
                                                                            << ""
                                                                            << "  %U  image.iso  " << true;
    QTest::newRow("typed, another's") << ""
                                      << ""
                                      << "%2" << false;
    QTest::newRow("image.iso.sha256 beside") << "image.iso.sha256"
                                             << "%1  image.iso\n"
                                             << "" << true;
    QTest::newRow("image.sha256 beside, the sum alone") << "image.sha256"
                                                        << "%1\n"
                                                        << "" << true;
    // The other file's line comes first, so taking the first sum in the file would fail; the line
    // has to be found by name. The asterisk is sha256sum's mark for binary mode and is no part of
    // the name.
    QTest::newRow("SHA256SUMS naming it among others") << "SHA256SUMS"
                                                       << "%2  other.iso\n%1 *image.iso\n"
                                                       << "" << true;
    QTest::newRow("SHA256SUMS with another's sum") << "SHA256SUMS"
                                                   << "%2  image.iso\n"
                                                   << "" << false;
    // Both are given and disagree: the typed sum has to win over the one in the file.
    QTest::newRow("a sum beside, then another's typed") << "image.iso.sha256"
                                                        << "%1  image.iso\n"
                                                        << "%2" << false;
}

void TestImageTab::comparedWithTheSumGiven()
{
    QFETCH(QString, besideName);
    QFETCH(QString, besideText);
    QFETCH(QString, typed);
    QFETCH(bool, matches);
    // A folder for each row, so a sum file written for one is not found beside the image of
    // another.
    const QString folder = makeDir(QString("compared/") + QTest::currentDataTag());
    const QString image = writeFile(folder + "/image.iso", someBytes(300000, 7));
    const QString own = sha256sumOf(image);
    const QString other = sha256sumOf(m_reference);
    // Works on its own copy of the text. The sums put in are hex digits without a percent sign, so
    // one replacement cannot disturb the next.
    const auto filled = [&](QString text) {
        return text.replace("%1", own).replace("%U", own.toUpper()).replace("%2", other);
    };
    // Written before the image is chosen, so that it is already there when the application looks
    // beside the image.
    if (!besideName.isEmpty())
        writeFile(folder + "/" + besideName, filled(besideText).toUtf8());

    m_app->tabs()->selectTab(MainTab::Image);
    m_app->images()->chooseImage(image);
    QVERIFY(waitForTheSum());
    if (!typed.isEmpty())
        typeExpectedSum(filled(typed));
    // The optional keeps "no sum to compare with" apart from "does not match": a row that expects
    // false fails if no comparison was made.
    QCOMPARE(m_app->images()->sumMatches(), std::optional<bool>(matches));
    const QString verdict = panel()->verdictLabel()->text();
    QVERIFY2(verdict.contains(matches ? "matches" : "does NOT match"), qPrintable(verdict));
    // A verdict drawn from a file has to name that file. Once a sum is typed the file is no longer
    // its source, so the name is not asked for.
    if (!besideName.isEmpty() && typed.isEmpty())
        QVERIFY2(verdict.contains(besideName), qPrintable(verdict));
}

void TestImageTab::verdictReadsOnLightAndDarkPalettes_data()
{
    QTest::addColumn<QColor>("window");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<bool>("matches");
    // Lightness runs from 0 to 255. This window has 239 and the dark one 44, so with the distance
    // of 90 asked for below, a verdict must be at most 149 here and at least 134 on the dark one.
    QTest::newRow("light, does not match") << QColor(0xef, 0xef, 0xef) << QColor(Qt::black) << false;
    QTest::newRow("dark, does not match") << QColor(0x2a, 0x2a, 0x2e) << QColor(0xee, 0xee, 0xee) << false;
    QTest::newRow("dark, matches") << QColor(0x2a, 0x2a, 0x2e) << QColor(0xee, 0xee, 0xee) << true;
}

void TestImageTab::verdictReadsOnLightAndDarkPalettes()
{
    QFETCH(QColor, window);
    QFETCH(QColor, text);
    QFETCH(bool, matches);
    const QPalette before = QApplication::palette();
    QPalette desktop = before;
    desktop.setColor(QPalette::Window, window);
    desktop.setColor(QPalette::WindowText, text);
    // As a desktop's switch of its palette arrives.
    QApplication::setPalette(desktop);
    const QString image = writeFile(QString("palettes/%1/image.iso").arg(QTest::currentDataTag()), someBytes(5000, 9));
    m_app->tabs()->selectTab(MainTab::Image);
    m_app->images()->chooseImage(image);
    QVERIFY(waitForTheSum());
    // Sixty-four hex digits have the form of a real sum, so the verdict is a mismatch and not a
    // complaint about the input.
    typeExpectedSum(matches ? sha256sumOf(image) : QString(64, 'b'));
    // Both colours are copied out before the old palette is put back, and the comparisons follow
    // after that, so a failed one does not leave the test palette to later tests.
    const QColor shown = panel()->verdictLabel()->palette().color(QPalette::WindowText);
    const QColor behind = panel()->palette().color(QPalette::Window);
    QApplication::setPalette(before);
    QCOMPARE(behind, window);
    // A colour of its own, far enough from the background to read.
    QVERIFY(shown != text);
    QVERIFY2(qAbs(shown.lightness() - behind.lightness()) >= 90, qPrintable(shown.name() + " on " + behind.name()));
    QVERIFY(panel()->verdictLabel()->font().bold());
}

void TestImageTab::windowTurnsWhileALargeImageIsHashed()
{
    // A sparse file: gigabytes to read, no disk space taken.
    const QString large = makeDir("large") + "/large.img";
    {
        QFile f(large);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Growing the file by resize() writes no data; the gap reads as zeros. 1 << 30 is
        // 1073741824 bytes, and the block around it closes the file before it is hashed.
        QVERIFY(f.resize(qint64(1) << 30));
    }
    const QString small = writeFile("large/small.iso", someBytes(100000, 3));
    // Both watchers go with the ticker at the end of the test.
    QList<int> shown;
    // Declared before the ticker, like the list above, so both outlive it: locals are destroyed in
    // reverse order, and the connections that write to them end with the ticker.
    int ticks = 0;
    QTimer ticker;
    connect(panel()->sumProgress(), &QProgressBar::valueChanged, &ticker, [&shown](int v) { shown << v; });
    connect(&ticker, &QTimer::timeout, &ticker, [&ticks] { ++ticks; });
    // At most one tick a millisecond. Qt does not make up for timeouts missed while a thread is
    // busy, so hashing on the window's thread would leave the count low.
    ticker.start(1);

    m_app->tabs()->selectTab(MainTab::Image);
    m_app->images()->chooseImage(large);
    QVERIFY(waitForTheSum());
    // The event loop kept turning, and the bar moved on the way.
    QVERIFY2(ticks > 20, qPrintable(QString::number(ticks)));
    QVERIFY(std::any_of(shown.begin(), shown.end(), [](int v) { return v > 0 && v < 100; }));

    // Another image chosen while the large one is hashed: only the other's sum is shown.
    m_app->images()->chooseImage(large);
    QTRY_VERIFY(std::count_if(shown.begin(), shown.end(), [](int v) { return v > 0 && v < 100; }) > 1);
    m_app->images()->chooseImage(small);
    QVERIFY(waitForTheSum());
    // Leaves time for a late result of the abandoned hashing to arrive; if it were taken, the
    // checks below would find the large image's sum.
    QTest::qWait(200);
    QCOMPARE(m_app->images()->chosenSum(), sha256sumOf(small));
    QCOMPARE(panel()->sumLabel()->text(), sha256sumOf(small));
}

void TestImageTab::mismatchAsksOnceMoreBeforeBurning_data()
{
    QTest::addColumn<int>("answer");
    // The number is the place of the button in the box, counted from 0.
    QTest::newRow("Cancel") << 0;
    QTest::newRow("Burn Anyway") << 1;
}

void TestImageTab::mismatchAsksOnceMoreBeforeBurning()
{
    QFETCH(int, answer);
    const QString image = makeDir(QString("mismatch/") + QTest::currentDataTag()) + "/image.iso";
    QVERIFY(QFile::copy(m_reference, image));
    m_app->tabs()->selectTab(MainTab::Image);
    m_app->images()->chooseImage(image);
    QVERIFY(waitForTheSum());
    typeExpectedSum(QString(64, 'a'));
    QCOMPARE(m_app->images()->sumMatches(), std::optional<bool>(false));

    const QString question = "The image does not match the sum given for it.";
    // Scripted before the click, since the panel and the box come up as a result of it.
    m_user->answerPanels({choose(image)});
    // The script checks the buttons before it answers: if they are not these two in this order, it
    // returns 0 rather than the row's answer.
    m_user->answerBoxes(question, {[answer](const AlertRequest& r) {
                            return r.buttons == QStringList{"Cancel", "Burn Anyway"} ? answer : 0;
                        }});
    clickBurnImage();
    QVERIFY(waitForTheDrive(*m_app));
    QCOMPARE(m_user->boxMessages().count(question), 1);
    if (answer == 0) {
        // A burn begun in spite of Cancel would need a moment to show, so the checks that nothing
        // happened come after a short wait.
        QTest::qWait(200);
        QVERIFY(!m_app->jobs()->isRunning());
        QVERIFY(!QFileInfo::exists(m_drive + "/disc.iso"));
        QCOMPARE(platformtest::readMedium(m_drive), QString("DVD+R blank"));
        return;
    }
    // The end window marks the burn as finished; only then is disc.iso complete enough to compare.
    QTRY_VERIFY_WITH_TIMEOUT(m_app->jobs()->endWindow(), 60000);
    QCOMPARE(readFile(m_drive + "/disc.iso"), readFile(image));
}

void TestImageTab::imageGivenAtStartAsksToBurn_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("burn");
    // The ending in capitals checks that an image is recognised whatever the case of its
    // extension.
    QTest::newRow("Burn") << QStringList{"Start.ISO"} << true;
    QTest::newRow("Cancel") << QStringList{"start.img"} << false;
    QTest::newRow("two images, Cancel") << QStringList{"first.iso", "second.iso"} << false;
}

void TestImageTab::imageGivenAtStartAsksToBurn()
{
    QFETCH(QStringList, names);
    QFETCH(bool, burn);
    const QString folder = makeDir(QString("given/") + QTest::currentDataTag());
    for (const QString& name : names)
        QVERIFY(QFile::copy(m_reference, folder + "/" + name));
    m_app->tabs()->selectTab(MainTab::Data);
    // Taken before the items are opened, so that the later comparison shows the image was not also
    // added to the Data list, whatever earlier tests left there.
    const qsizetype listed = m_app->dataList().size();
    const QString question = burnQuestion(names.first());
    // Burn is the first button here and Cancel the second, the reverse of the box about a
    // mismatch, where 0 cancels.
    m_user->answerBoxes(question, {[burn](const AlertRequest&) { return burn ? 0 : 1; }});

    // As the command line gives them: names relative to the folder it runs in.
    m_app->openItems(names, folder);
    QCOMPARE(m_app->tabs()->tabOnView(), std::optional<MainTab>(MainTab::Image));
    // Checked without waiting: the image must be chosen, by its full path, by the time openItems()
    // returns. The question may come later and is waited for.
    QCOMPARE(m_app->images()->chosenImage(), folder + "/" + names.first());
    QTRY_VERIFY(m_user->boxMessages().contains(question));
    const AlertRequest& box = m_user->alerts.first();
    QCOMPARE(box.buttons, (QStringList{"Burn", "Cancel"}));
    // With one image, names.last() is that image, which the informative text must not repeat. With
    // two it is second.iso, the one left out, which the text must name.
    QCOMPARE(box.informative.contains(names.last()), names.size() > 1);
    QCOMPARE(m_app->dataList().size(), listed);
    QVERIFY(waitForTheDrive(*m_app));
    if (!burn) {
        QTest::qWait(200);
        QVERIFY(!m_app->jobs()->isRunning());
        QVERIFY(!QFileInfo::exists(m_drive + "/disc.iso"));
        QCOMPARE(m_app->images()->chosenImage(), folder + "/" + names.first());
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(m_app->jobs()->endWindow(), 60000);
    QCOMPARE(platformtest::readMedium(m_drive), QString("DVD+R closed"));
    QVERIFY(platformtest::isoPaths(m_drive + "/disc.iso", false).contains("/sub/a.txt"));
}

void TestImageTab::imageGivenWithOtherItems()
{
    const QString folder = makeDir("with others");
    const QString tone = makeTone(folder + "/tone.wav", 2.0);
    QVERIFY(QFile::copy(m_reference, folder + "/first.iso"));
    QVERIFY(QFile::copy(m_reference, folder + "/second.iso"));
    m_app->tabs()->selectTab(MainTab::Image);

    m_app->openItems({"first.iso", "tone.wav", "second.iso"}, folder);
    // The audio file goes onto its list, whose tab is shown; the first image waits on its tab.
    QTRY_COMPARE(m_app->mediaList().size(), qsizetype(1));
    QCOMPARE(m_app->tabs()->tabOnView(), std::optional<MainTab>(MainTab::Audio));
    QCOMPARE(m_app->images()->chosenImage(), folder + "/first.iso");
    // The whole list is compared, so a question whether to burn would fail here too: with other
    // items in the call the image is only announced.
    QTRY_COMPARE(m_user->boxMessages(), QStringList{"“first.iso” is on the image tab."});
    QVERIFY(m_user->alerts.first().informative.contains("second.iso"));
    QCOMPARE(m_app->dataList().size(), qsizetype(0));
    QVERIFY(waitForTheDrive(*m_app));
    QTest::qWait(200);
    QVERIFY(!m_app->jobs()->isRunning());
    QVERIFY(!QFileInfo::exists(m_drive + "/disc.iso"));
    // The application is shared, and a later test expects this list to be empty.
    m_app->mediaList().clear();
}

void TestImageTab::imageGivenWhileFilesAreAddedIsRefused()
{
    const QString folder = makeDir("while adding");
    writeFile(folder + "/tree/a.txt", "a");
    QVERIFY(QFile::copy(m_reference, folder + "/late.iso"));
    // Whatever an earlier test left chosen; the refused image must not replace it.
    const QString chosen = m_app->images()->chosenImage();
    m_app->tabs()->selectTab(MainTab::Data);
    // A folder being measured for the Data list: its sheet stays up while the worker is held.
    QSemaphore workerFree;
    // Frees the worker if a check below fails and returns early. It is declared after the
    // semaphore and so runs before that is destroyed. On the normal path it releases a second
    // time, which only raises the count.
    const auto releaseWorker = qScopeGuard([&workerFree] { workerFree.release(); });
    // Started before the drop, so the worker is already taken when the folder's measuring asks for
    // it.
    m_app->adding()->workers().start([&workerFree] { workerFree.acquire(); });
    dropFiles(m_app->mainWindow()->dataTable()->viewport(), {folder + "/tree"});
    QTRY_VERIFY(m_app->adding()->progressWindow());

    m_app->openItems({"late.iso"}, folder);
    // Compared at once, without a retry: the refusal must have been shown by the time openItems()
    // returns.
    QCOMPARE(m_user->boxMessages(), QStringList{"Nothing was added to the list."});
    QCOMPARE(m_app->images()->chosenImage(), chosen);
    QCOMPARE(m_app->tabs()->tabOnView(), std::optional<MainTab>(MainTab::Data));
    // Lets the held measuring finish. The dropped folder must still arrive as one item, so the
    // refusal did not cancel the adding under way.
    workerFree.release();
    QTRY_COMPARE(m_app->dataList().size(), qsizetype(1));
    m_app->dataList().clear();
}

void TestImageTab::dropsOfAnImage_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("toTheDataList");
    QTest::newRow("onto the toolbar") << "toolbar" << false;
    QTest::newRow("onto the Audio list") << "audio" << false;
    // The Data list takes an image as a file like any other; the other two targets hand it to the
    // image tab.
    QTest::newRow("onto the Data list") << "data" << true;
}

void TestImageTab::dropsOfAnImage()
{
    QFETCH(QString, target);
    QFETCH(bool, toTheDataList);
    const QString image = makeDir(QString("dropped/") + QTest::currentDataTag()) + "/dropped.iso";
    QVERIFY(QFile::copy(m_reference, image));
    MainWindow* window = m_app->mainWindow();
    // The toolbar row uses the Audio tab as well, and the check that the target is visible would
    // stop a drop onto something not on view.
    const MainTab tab = target == "data" ? MainTab::Data : MainTab::Audio;
    m_app->tabs()->selectTab(tab);
    QWidget* onto =
        target == "toolbar" ? window->findChild<QWidget*>("view_Toolbar_Audio_BG") : window->table(tab)->viewport();
    QVERIFY(onto && onto->isVisible());
    const QString question = burnQuestion("dropped.iso");
    // 1 is Cancel, so the drop ends with the question and no burn begins. In the Data row the
    // answer stays unused, as no box may appear.
    m_user->answerBoxes(question, {[](const AlertRequest&) { return 1; }});

    dropFiles(onto, {image});
    if (toTheDataList) {
        QTRY_COMPARE(m_app->dataList().size(), qsizetype(1));
        QCOMPARE(m_app->dataList().at(0).path, image);
        QCOMPARE(m_app->tabs()->tabOnView(), std::optional<MainTab>(MainTab::Data));
        QVERIFY(m_app->images()->chosenImage() != image);
        QVERIFY(m_user->alerts.isEmpty());
        return;
    }
    QTRY_COMPARE(m_app->images()->chosenImage(), image);
    QCOMPARE(m_app->tabs()->tabOnView(), std::optional<MainTab>(MainTab::Image));
    QTRY_COMPARE(m_user->boxMessages(), QStringList{question});
    QCOMPARE(m_app->dataList().size(), qsizetype(0));
    QCOMPARE(m_app->mediaList().size(), qsizetype(0));
}

void TestImageTab::cueSheetsFromTheImageTab_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("medium");
    QTest::addColumn<QString>("refusal");  // the window's box; empty: burnt
    // MODE1/2048 means sectors of 2048 bytes of user data, which is how an ISO image is laid out,
    // so the reference image can serve as the track unchanged.
    const QString dataSheet = "FILE \"track.iso\" BINARY\n  TRACK 01 MODE1/2048\n    INDEX 01 00:00:00\n";
    QTest::newRow("data track to a CD-R") << dataSheet << "CD-R blank"
                                          << "";
    // The same sheet that burns to a CD-R is refused here because of the medium, so the box speaks
    // of this disc; the other refusals speak of the sheet alone.
    QTest::newRow("data track to a DVD+R") << dataSheet << "DVD+R blank"
                                           << "The CUE sheet cannot be burnt to this disc.";
    // The test never writes gone.bin, so the sheet names a file that is not there.
    QTest::newRow("missing file") << "FILE \"gone.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                                  << "CD-R blank"
                                  << "The CUE sheet cannot be burnt.";
    const QString mixedSheet = dataSheet + "FILE \"tone.bin\" BINARY\n  TRACK 02 AUDIO\n    INDEX 01 00:00:00\n";
    QTest::newRow("data and audio, a mixed-mode CD") << mixedSheet << "CD-R blank"
                                                     << "";
    // The same two tracks as the mixed-mode row in reverse order, which must be refused: the data
    // track has to come first.
    QTest::newRow("audio, then data") << "FILE \"tone.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                                         "FILE \"track.iso\" BINARY\n  TRACK 02 MODE1/2048\n    INDEX 01 00:00:00\n"
                                      << "CD-R blank"
                                      << "The CUE sheet cannot be burnt.";
}

void TestImageTab::cueSheetsFromTheImageTab()
{
    QFETCH(QString, sheet);
    QFETCH(QString, medium);
    QFETCH(QString, refusal);
    const QString folder = makeDir(QString("cue/") + QTest::currentDataTag());
    QVERIFY(QFile::copy(m_reference, folder + "/track.iso"));
    // Five seconds of a CD's samples, each byte of it its place.
    QByteArray tone(qsizetype(375) * 2352, '\0');
    // 375 sectors at 75 a second are five seconds, 882000 bytes. The pattern repeats every 251
    // bytes, which does not divide the 2352 of a sector, so neighbouring sectors differ: the first
    // starts with 0, the second with 149. Shifted or swapped samples would show in the comparison.
    for (qsizetype i = 0; i < tone.size(); ++i)
        tone[i] = char(i * 7 % 251);
    writeFile(folder + "/tone.bin", tone);
    const QString cue = writeFile(folder + "/image.cue", sheet.toUtf8());
    // Replaces the blank DVD+R that init() put in.
    putDisc(m_drive, medium);
    m_app->tabs()->selectTab(MainTab::Image);
    m_user->answerPanels({choose(cue)});

    clickBurnImage();
    QVERIFY(waitForTheDrive(*m_app));
    QCOMPARE(m_user->panels.first().allowedFileTypes.contains("cue"), true);
    // Holds for refused sheets as well: the sheet stays the chosen image although nothing is
    // burnt.
    QCOMPARE(m_app->images()->chosenImage(), cue);
    if (!refusal.isEmpty()) {
        QTRY_COMPARE(m_user->boxMessages(), QStringList{refusal});
        QTest::qWait(200);
        QVERIFY(!m_app->jobs()->isRunning());
        QCOMPARE(platformtest::readMedium(m_drive), medium);
        QVERIFY(!QFileInfo::exists(m_drive + "/disc.iso"));
        return;
    }
    // Also stops at the first box, so that a failed burn is reported by its message on the next
    // line and not by a timeout after a minute.
    QTRY_VERIFY_WITH_TIMEOUT(m_app->jobs()->endWindow() || !m_user->alerts.isEmpty(), 60000);
    QVERIFY2(m_user->alerts.isEmpty(), qPrintable(m_user->boxMessages().join(" | ")));
    QCOMPARE(platformtest::readMedium(m_drive), QString("CD-R closed"));
    // The data track must come back byte for byte, without padding at its end; the same goes for
    // the samples in disc.bin when the sheet has an audio track.
    QCOMPARE(readFile(m_drive + "/disc.iso"), readFile(m_reference));
    if (sheet.contains("AUDIO"))
        QCOMPARE(readFile(m_drive + "/disc.bin"), tone);
    // A sheet's sum is that of the file it names, which a download's sum is of.
    QVERIFY(waitForTheSum());
    QCOMPARE(m_app->images()->chosenSum(), sha256sumOf(folder + "/track.iso"));
    QVERIFY(platformtest::isoPaths(m_drive + "/disc.iso", false).contains("/numbers.txt"));
}

QTEST_MAIN(TestImageTab)
#include "tst_image_tab.moc"
