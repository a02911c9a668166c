// The ISO tab through the real controller: images of generated trees made by the project's
// image utility and read back with xorriso, and images burnt to virtual drives.

#include "UserScript.h"
#include "gui/dialogs/OperationWindows.h"

#include "support/WholeApplication.h"
#include "gui/controller/ImagesController.h"
#include "core/settings/WorkingFolders.h"
#include "core/drives/Refusals.h"
#include "core/tools/ResourcePaths.h"

#include "platform/PlatformTest.h"
#include "support/TestHome.h"

#include <QtTest>

using namespace testsupport;
using namespace workflowtest;

namespace {
// The panel and box texts are compared whole, so a prompt reworded in the program fails these
// tests until it is changed here too.
const QString sourcePanel = "Select a folder to export to ISO format.";
const QString destinationPanel = "Select a folder to save the Image.iso file.";
const QString burnPanel = "Select an .iso or .img image to burn to media.";
const QString imageNotMade = "The image was not made.";
const QString imageNotBurnt = "The image was not burnt.";
}  // namespace

// One application and one scripted user serve all the tests, so folders kept by the controller and
// drives once listed are still there for the next test. Qt Test runs the slots in the order
// declared here, and imageOfAGeneratedTreeWithNoDrive needs an empty drive list: it must stay
// ahead of every test that calls listTwoDrives.
class TestIsoImages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void imageOfAGeneratedTreeWithNoDrive();
    void secondImageReplacesTheFirst_data();
    void secondImageReplacesTheFirst();
    void failingSourceKeepsTheEarlierImage();
    void cancelledPanelChangesNothing_data();
    void cancelledPanelChangesNothing();
    void busyWindowNeverOutlivesAFastTool_data();
    void busyWindowNeverOutlivesAFastTool();
    void burnAnImageToTheCurrentDrive_data();
    void burnAnImageToTheCurrentDrive();
    void burnRefusalsComeAfterThePanel_data();
    void burnRefusalsComeAfterThePanel();
    void failedBurnSaysSo();
    void burnOfWhatHoldsNoFileSystemSaysWhy();
    void cleanupTestCase();

private:
    // Both panels of the ISO tab answered, the job waited for and its completion window closed.
    void makeImage(const QString& source, const QString& destination);
    // Two virtual drives, both with a blank DVD+R; the second is the current one.
    void listTwoDrives(const QString& tag);

    // Answers the panels from a queue filled beforehand and records panels, boxes and their order
    // for the checks.
    std::unique_ptr<UserScript> m_user;
    std::unique_ptr<Application> m_app;
    // Folders of the virtual drives from the latest listTwoDrives call, empty before it. A burn
    // shows up in them as disc.iso and a changed medium.
    QString m_firstDrive;
    QString m_secondDrive;
    // Made once in initTestCase and only read afterwards; a test that needs another name, or a
    // file it can delete, copies it first.
    QString m_referenceImage;
};

// A failure in here makes Qt Test skip all the tests, which is the wish when the machine has a
// drive of its own: the numbering and the blank discs expected later would not hold.
void TestIsoImages::initTestCase()
{
    // No virtual drive, and no real one on a test machine: images need neither.
    qunsetenv("TARNOVIX_VIRTUAL_DRIVES");
    setResourceFolder(buildResources());
    m_user = std::make_unique<UserScript>();
    m_app = std::make_unique<Application>();
    m_app->startUp();
    QVERIFY2(m_app->drives()->drives().isEmpty(), "this machine lists a drive of its own");

    const QString tree = makeDir("reference/tree");
    makeTree(tree, 99);
    // hdiutil is called directly instead of going through the controller, so the burn tests have a
    // good image even when the ISO tab cannot make one.
    m_referenceImage = home() + "/reference/reference.iso";
    const ToolResult r = platformtest::runHdiutil({"makehybrid", "-o", m_referenceImage, tree, "-iso", "-joliet"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
}

// Runs before each data row as well as each plain test, so no answer or recorded box passes from
// one row to the next.
void TestIsoImages::init() { m_user->clear(); }

// A test that failed half-way leaves nothing running for the next one.
void TestIsoImages::cleanup()
{
    // The wait comes first because a job still running could put up its end window or a box after
    // they had been cleared away.
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->jobs()->isRunning(), 60000);
    m_app->jobs()->closeEndWindow();
    m_user->clear();
}

void TestIsoImages::cleanupTestCase()
{
    // The application goes before the script that answers it, the reverse of the order in which
    // initTestCase made them.
    m_app.reset();
    m_user.reset();
}

// A failed check in here returns only from this helper, not from the test that called it. Callers
// therefore ask QTest::currentTestFailed() straight afterwards and return themselves.
void TestIsoImages::makeImage(const QString& source, const QString& destination)
{
    // The answers are used in order, the source first and the destination second, and must be
    // queued before the first panel opens.
    m_user->answerPanels({choose(source), choose(destination)});
    m_app->images()->createImage();
    // Waiting for either outcome lets a failed job end the wait at once, and the next check then
    // prints the text of its box instead of a bare timeout.
    QTRY_VERIFY_WITH_TIMEOUT(m_app->jobs()->endWindow() || !m_user->alerts.isEmpty(), 60000);
    QVERIFY2(m_user->alerts.isEmpty(), qPrintable(m_user->boxMessages().join(" | ")));
    QVERIFY(jobIsOver(*m_app));
    m_app->jobs()->closeEndWindow();
}

// The tag becomes part of the drive folders' names, which keeps the discs of one test or row apart
// from those of another.
void TestIsoImages::listTwoDrives(const QString& tag)
{
    m_firstDrive = platformtest::makeVirtualDrive("first-" + tag, "DVD+R blank");
    m_secondDrive = platformtest::makeVirtualDrive("second-" + tag, "DVD+R blank");
    // The variable holds the drive folders separated by a colon. It has to be set before
    // loadDrives, which brings the list to two.
    qputenv("TARNOVIX_VIRTUAL_DRIVES", (m_firstDrive + ":" + m_secondDrive).toUtf8());
    m_app->drives()->loadDrives();
    QCOMPARE(m_app->drives()->drives().size(), 2);
    // Slots count from 0 and drives from 1, so slot 1 is drive "2". Taking the second drive
    // exposes any code that simply uses the first.
    m_app->mainWindow()->driveSlot(1)->trigger();
    QCOMPARE(m_app->drives()->currentDrive(), QString("2"));
}

void TestIsoImages::imageOfAGeneratedTreeWithNoDrive()
{
    QVERIFY(m_app->drives()->drives().isEmpty());
    const QString source = makeDir("first/tree");
    makeTree(source, 1);
    const QString destination = makeDir("first/Images");
    m_user->answerPanels({choose(source), choose(destination)});

    // The checks from here to the timed wait depend on the event loop not having turned since
    // createImage returned: the source is known, the destination is not, and no job runs. Anything
    // that processes events in between would let the second panel in and break them.
    m_app->images()->createImage();
    // The second panel waits for its own timer, so that the first has closed.
    QCOMPARE(m_user->panels.size(), 1);
    QCOMPARE(m_app->images()->sourceFolder(), source);
    QVERIFY(m_app->images()->destinationFolder().isEmpty());
    QVERIFY(!m_app->jobs()->isRunning());

    QTRY_VERIFY_WITH_TIMEOUT(m_app->jobs()->endWindow() || !m_user->alerts.isEmpty(), 60000);
    QVERIFY2(m_user->alerts.isEmpty(), qPrintable(m_user->boxMessages().join(" | ")));
    QVERIFY(jobIsOver(*m_app));

    QCOMPARE(m_user->panels.size(), 2);
    const PanelRequest& first = m_user->panels[0];
    QCOMPARE(first.message, sourcePanel);
    QVERIFY(!first.canChooseFiles && first.canChooseDirectories && !first.allowsMultipleSelection);
    QCOMPARE(first.directory, QDir::homePath());
    const PanelRequest& second = m_user->panels[1];
    QCOMPARE(second.message, destinationPanel);
    QVERIFY(!second.canChooseFiles && second.canChooseDirectories && !second.allowsMultipleSelection);
    QCOMPARE(second.directory, documentsFolder());

    QCOMPARE(m_app->images()->destinationFolder(), destination);
    QCOMPARE(m_app->images()->imagePath(), destination + "/image.iso");
    // The whole listing is compared, so a temporary file left beside the image fails the test too.
    QCOMPARE(folderEntries(destination), QStringList{"image.iso"});
    // The listing checks the paths in the image; the extraction below checks the bytes of each
    // file.
    QCOMPARE(platformtest::isoPaths(m_app->images()->imagePath(), true), treeEntries(source));
    const QString extracted = makeDir("first/extracted");
    QVERIFY(platformtest::isoExtract(m_app->images()->imagePath(), extracted, true));
    QCOMPARE(filesBelow(extracted), filesBelow(source));

    // No disc took part: the end window names the image and offers nothing to eject.
    const QString summary = m_app->jobs()->endWindow()->labelDescription->text();
    QVERIFY2(summary.startsWith("Image " + m_app->images()->imagePath() + " made of " + source + ": "),
             qPrintable(summary));
    QVERIFY(m_app->jobs()->endWindow()->btnEject->isHidden());
    m_app->jobs()->closeEndWindow();
    QVERIFY(!m_app->jobs()->endWindow());
}

// In the second row the image lands in the very tree it is made from, so the second run finds the
// first image among its source files and must leave it out.
void TestIsoImages::secondImageReplacesTheFirst_data()
{
    QTest::addColumn<bool>("intoTheSource");
    QTest::newRow("into another folder") << false;
    QTest::newRow("into the folder being imaged") << true;
}

void TestIsoImages::secondImageReplacesTheFirst()
{
    QFETCH(bool, intoTheSource);
    const QString root = makeDir(QString("replace/") + QTest::currentDataTag());
    const QString source = makeDir(root + "/tree");
    const QString destination = intoTheSource ? source : makeDir(root + "/out");
    const QString image = destination + "/image.iso";
    // What an image of the source must hold: the source without the image itself.
    const auto expectedEntries = [&] {
        // Entries are paths from the root of the image, hence the leading slash. The tree is read
        // at each call, so the same lambda serves before and after the source is changed.
        QStringList entries = treeEntries(source);
        entries.removeAll("/image.iso");
        return entries;
    };
    // The keys here are relative paths, so the image is removed under its name without a slash.
    const auto expectedFiles = [&] {
        QMap<QString, QByteArray> files = filesBelow(source);
        files.remove("image.iso");
        return files;
    };

    makeTree(source, 2);
    makeImage(source, destination);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(platformtest::isoPaths(image, true), expectedEntries());
    const QByteArray firstImage = readFile(image);

    // A different tree the second time: a file gone, one new, the binary data changed.
    QVERIFY(QFile::remove(source + "/readme.txt"));
    writeFile(source + "/added later.txt", "second image\n");
    // 123457 bytes fill 60 ISO sectors of 2048 bytes and 577 bytes of one more, so reading the
    // file back also checks that its exact length is kept.
    writeFile(source + "/Photos 2024/raw/frame-0001.bin", QByteArray(123457, 'z'));

    makeImage(source, destination);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(readFile(image) != firstImage);
    QCOMPARE(platformtest::isoPaths(image, true), expectedEntries());
    // A file deleted from the source must be gone from the image as well: the second image is made
    // anew and not added to the first.
    QVERIFY(!platformtest::isoPaths(image, true).contains("/readme.txt"));
    const QString extracted = makeDir(root + "/extracted");
    QVERIFY(platformtest::isoExtract(image, extracted, true));
    QCOMPARE(filesBelow(extracted), expectedFiles());
    // One image, and nothing left beside it.
    QVERIFY(folderEntries(destination).count("image.iso") == 1);
    if (!intoTheSource)
        QCOMPARE(folderEntries(destination), QStringList{"image.iso"});
}

// The new image must not cost the user the old one: when the tool fails, the file already at the
// destination has to stay byte for byte.
void TestIsoImages::failingSourceKeepsTheEarlierImage()
{
    const QString source = makeDir("failing/tree");
    makeTree(source, 4);
    const QString destination = makeDir("failing/out");
    makeImage(source, destination);
    if (QTest::currentTestFailed())
        return;
    const QString image = destination + "/image.iso";
    const QByteArray earlier = readFile(image);
    QVERIFY(!earlier.isEmpty());

    const QString gone = makeDir("failing/gone");
    makeTree(gone, 5);
    // Drops what the first, successful run recorded, so that the panels and boxes checked below
    // belong to the failing run alone.
    m_user->clear();
    // The source still exists when it is chosen and is deleted while the second panel is answered.
    // The failure thus comes from making the image and not from choosing the folder.
    m_user->answerPanels({choose(gone), choose(destination, [gone] { QDir(gone).removeRecursively(); })});
    m_app->images()->createImage();
    QTRY_VERIFY_WITH_TIMEOUT(!m_user->alerts.isEmpty(), 60000);
    // The box may be seen a moment before the job counts as over, so this is waited for
    // separately.
    QTRY_VERIFY(jobIsOver(*m_app));

    QCOMPARE(m_user->boxMessages(), QStringList{imageNotMade});
    const AlertRequest& box = m_user->alerts.first();
    QVERIFY2(box.informative.contains(gone), qPrintable(box.informative));
    QCOMPARE(box.buttons, QStringList{"Close"});
    QCOMPARE(box.style, AlertStyle::Critical);
    QVERIFY(!m_app->jobs()->endWindow());
    QCOMPARE(readFile(image), earlier);
    QCOMPARE(folderEntries(destination), QStringList{"image.iso"});
}

void TestIsoImages::cancelledPanelChangesNothing_data()
{
    QTest::addColumn<bool>("chooseTheSource");
    QTest::newRow("first panel cancelled") << false;
    QTest::newRow("second panel cancelled") << true;
}

void TestIsoImages::cancelledPanelChangesNothing()
{
    QFETCH(bool, chooseTheSource);
    const QString source = makeDir("cancelled/tree");
    makeTree(source, 6);
    // An earlier image leaves its folders behind; a new Create starts from none.
    const QString earlier = makeDir(QString("cancelled/earlier/") + QTest::currentDataTag());
    // Without a finished image first, the controller's folders would be empty anyway and the
    // checks for empty values below would prove nothing.
    makeImage(source, earlier);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(m_app->images()->imagePath(), earlier + "/image.iso");
    m_user->clear();
    m_user->answerPanels(chooseTheSource ? QList<PanelStep>{choose(source), cancel()} : QList<PanelStep>{cancel()});

    m_app->images()->createImage();
    // Cancelling the first panel must keep the second from opening at all, so one panel is
    // expected there and two in the other row.
    const int panels = chooseTheSource ? 2 : 1;
    QTRY_COMPARE(m_user->panels.size(), panels);
    // Long enough for any step that was wrongly armed to have run.
    QTest::qWait(500);
    QCOMPARE(m_user->panels.size(), panels);
    // A source already chosen is kept when the second panel is cancelled; the destination and the
    // image path are empty in both rows.
    QCOMPARE(m_app->images()->sourceFolder(), chooseTheSource ? source : QString());
    QVERIFY(m_app->images()->destinationFolder().isEmpty());
    QVERIFY(m_app->images()->imagePath().isEmpty());
    QVERIFY(!m_app->jobs()->isRunning());
    QVERIFY(!m_app->jobs()->busyWindow());
    QVERIFY(!m_app->jobs()->endWindow());
    QVERIFY(m_user->alerts.isEmpty());
    QVERIFY(!QFileInfo::exists(source + "/image.iso"));
}

void TestIsoImages::busyWindowNeverOutlivesAFastTool_data()
{
    QTest::addColumn<bool>("sourceExists");
    QTest::newRow("image made") << true;
    QTest::newRow("image failed") << false;
}

// makeImage of the controller is called directly, so no panel is involved and no answer is queued.
// In the failing row the tree is never created, although its parent folder exists.
void TestIsoImages::busyWindowNeverOutlivesAFastTool()
{
    QFETCH(bool, sourceExists);
    const QString root = makeDir(QString("fast/") + QTest::currentDataTag());
    const QString source = root + "/tree";
    if (sourceExists)
        writeFile(source + "/one.txt", "1\n");
    m_app->images()->makeImage(source, root);
    // Checked before the event loop turns: the job must count as running as soon as the call
    // returns, however quickly its tool ends.
    QVERIFY(m_app->jobs()->isRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->jobs()->isRunning(), 60000);
    // However fast the tool ended, its busy window went with it.
    QVERIFY(!m_app->jobs()->busyWindow());
    if (sourceExists) {
        QVERIFY(m_app->jobs()->endWindow());
        QVERIFY(m_user->alerts.isEmpty());
    } else {
        QVERIFY(!m_app->jobs()->endWindow());
        QCOMPARE(m_user->boxMessages(), QStringList{imageNotMade});
    }
    m_app->jobs()->closeEndWindow();
}

// The rows differ only in the file's name; the bytes are those of the same reference image, so the
// extension must not change what is written.
void TestIsoImages::burnAnImageToTheCurrentDrive_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow(".dmg") << "Disk Image.dmg";
    QTest::newRow(".iso") << "image.iso";
    QTest::newRow(".img") << "disc.img";
}

void TestIsoImages::burnAnImageToTheCurrentDrive()
{
    QFETCH(QString, fileName);
    listTwoDrives(QTest::currentDataTag());
    const QString image = makeDir(QString("burn/") + QTest::currentDataTag()) + "/" + fileName;
    QVERIFY(QFile::copy(m_referenceImage, image));
    m_user->answerPanels({choose(image)});

    m_app->images()->burnImage();
    QVERIFY(waitForTheDrive(*m_app));
    QTRY_VERIFY_WITH_TIMEOUT(m_app->jobs()->endWindow() || !m_user->alerts.isEmpty(), 60000);
    QVERIFY2(m_user->alerts.isEmpty(), qPrintable(m_user->boxMessages().join(" | ")));
    QVERIFY(jobIsOver(*m_app));

    // A sentence about the disc written, which Eject takes out.
    const QString summary = m_app->jobs()->endWindow()->labelDescription->text();
    QVERIFY2(summary.startsWith("Image written to "), qPrintable(summary));
    // Unlike an image made on disk, a burn has a disc to take out, so the button is shown.
    QVERIFY(!m_app->jobs()->endWindow()->btnEject->isHidden());
    QCOMPARE(m_user->panels.size(), 1);
    const PanelRequest& panel = m_user->panels.first();
    QCOMPARE(panel.message, burnPanel);
    QVERIFY(panel.canChooseFiles && !panel.canChooseDirectories && !panel.allowsMultipleSelection);
    QCOMPARE(panel.allowedFileTypes, (QStringList{"iso", "img", "cue", "dmg"}));
    // The disc checked is the disc written; the other drive's blank is untouched.
    QCOMPARE(readFile(m_secondDrive + "/disc.iso"), readFile(image));
    QCOMPARE(platformtest::readMedium(m_secondDrive), QString("DVD+R closed"));
    QVERIFY(!QFileInfo::exists(m_firstDrive + "/disc.iso"));
    QCOMPARE(platformtest::readMedium(m_firstDrive), QString("DVD+R blank"));
    m_app->jobs()->closeEndWindow();
}

// The events column lists panels and boxes in the order they appeared, which fixes that the panel
// comes first and the refusal second.
void TestIsoImages::burnRefusalsComeAfterThePanel_data()
{
    QTest::addColumn<QString>("medium");
    QTest::addColumn<QString>("tray");
    QTest::addColumn<bool>("chooseAnImage");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("informative");
    const QString chooser = "panel: " + burnPanel;
    // Each names the drive and what it holds.
    const QString noDisc = QString(refusal_text::noDiscForBurn) + "\n\nDrive 2 holds no disc.";
    QTest::newRow("no disc") << "none"
                             << "" << true << QStringList{chooser, "box: No disc"} << noDisc;
    // The disc itself is blank and writable here; the open tray alone makes it count as no disc.
    QTest::newRow("tray open") << "DVD+R blank"
                               << "open" << true << QStringList{chooser, "box: No disc"} << noDisc;
    QTest::newRow("closed disc") << "DVD-R closed"
                                 << "" << true << QStringList{chooser, "box: Media not writable"}
                                 << QString(refusal_text::notWritableInfo) + "\n\nDrive 2 holds a closed DVD-R.";
    // The drive is as empty as in the first row, yet no box is expected: after a cancelled panel
    // there is nothing to refuse.
    QTest::newRow("panel cancelled") << "none"
                                     << "" << false << QStringList{chooser} << "";
}

void TestIsoImages::burnRefusalsComeAfterThePanel()
{
    QFETCH(QString, medium);
    QFETCH(QString, tray);
    QFETCH(bool, chooseAnImage);
    QFETCH(QStringList, events);
    QFETCH(QString, informative);
    listTwoDrives(QTest::currentDataTag());
    // The medium and the tray are small files in the drive's folder. They are changed after the
    // drives were listed with blank discs, so the refusal has to come from the drive's state at
    // the time of the burn.
    writeFile(m_secondDrive + "/medium", medium.toUtf8() + "\n");
    if (!tray.isEmpty())
        writeFile(m_secondDrive + "/tray", tray.toUtf8() + "\n");
    m_user->clear();
    m_user->answerPanels({chooseAnImage ? choose(m_referenceImage) : cancel()});

    m_app->images()->burnImage();
    QVERIFY(waitForTheDrive(*m_app));
    QCOMPARE(m_user->events, events);
    if (!informative.isEmpty()) {
        QCOMPARE(m_user->alerts.last().informative, informative);
        QCOMPARE(m_user->alerts.last().buttons, QStringList{"Close"});
    }
    QVERIFY(!m_app->jobs()->isRunning());
    // Gives a window or job started late by mistake the time to appear before its absence is
    // checked.
    QTest::qWait(200);
    QVERIFY(!m_app->jobs()->busyWindow());
    QVERIFY(!m_app->jobs()->endWindow());
    // A refusal must leave both discs as they were, with nothing written to either.
    QCOMPARE(platformtest::readMedium(m_secondDrive), medium);
    QCOMPARE(platformtest::readMedium(m_firstDrive), QString("DVD+R blank"));
    QVERIFY(!QFileInfo::exists(m_secondDrive + "/disc.iso"));
    QVERIFY(!QFileInfo::exists(m_firstDrive + "/disc.iso"));
}

void TestIsoImages::failedBurnSaysSo()
{
    listTwoDrives("failed");
    // The image goes away while the panel is up: the checks pass, the burn cannot.
    const QString image = makeDir("failed-burn") + "/vanishing.iso";
    QVERIFY(QFile::copy(m_referenceImage, image));
    // The copy is removed and not the reference image, which the other tests still need.
    m_user->answerPanels({choose(image, [image] { QFile::remove(image); })});

    m_app->images()->burnImage();
    QVERIFY(waitForTheDrive(*m_app));
    QTRY_VERIFY_WITH_TIMEOUT(!m_user->alerts.isEmpty(), 60000);
    QTRY_VERIFY(jobIsOver(*m_app));
    QCOMPARE(m_user->boxMessages(), QStringList{imageNotBurnt});
    QVERIFY2(m_user->alerts.first().informative.contains("vanishing.iso"),
             qPrintable(m_user->alerts.first().informative));
    QVERIFY(!m_app->jobs()->endWindow());
    // The failure must come before anything reaches the disc: a write-once blank is still blank
    // and can be used again.
    QCOMPARE(platformtest::readMedium(m_secondDrive), QString("DVD+R blank"));
    QVERIFY(!QFileInfo::exists(m_secondDrive + "/disc.iso"));
}

// The letter is 13 bytes repeated 5000 times, 65000 in all. That reaches past byte 32768, where an
// ISO 9660 image has its first volume descriptor, so the file is refused for what it holds and not
// for being too short.
void TestIsoImages::burnOfWhatHoldsNoFileSystemSaysWhy()
{
    listTwoDrives("no-file-system");
    // Named like an image, holding a letter: the write-once disc is not closed over it.
    const QString image =
        writeFile(makeDir("not-an-image") + "/letter.iso", QByteArray("Dear reader,\n").repeated(5000));
    m_user->answerPanels({choose(image)});

    m_app->images()->burnImage();
    QVERIFY(waitForTheDrive(*m_app));
    QTRY_VERIFY_WITH_TIMEOUT(!m_user->alerts.isEmpty(), 60000);
    QTRY_VERIFY(jobIsOver(*m_app));
    QCOMPARE(m_user->boxMessages(), QStringList{imageNotBurnt});
    const QString why = m_user->alerts.first().informative;
    // The box has to name the file and say what was found in it, not only that the burn failed.
    QVERIFY2(why.contains("letter.iso") && why.contains("holds text"), qPrintable(why));
    QVERIFY(!m_app->jobs()->endWindow());
    QCOMPARE(platformtest::readMedium(m_secondDrive), QString("DVD+R blank"));
    QVERIFY(!QFileInfo::exists(m_secondDrive + "/disc.iso"));
}

QTEST_MAIN(TestIsoImages)
#include "tst_iso_images.moc"
