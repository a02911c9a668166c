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
const QString sourcePanel = "Select a folder to export to ISO format.";
const QString destinationPanel = "Select a folder to save the Image.iso file.";
const QString burnPanel = "Select an .iso or .img image to burn to media.";
const QString imageNotMade = "The image was not made.";
const QString imageNotBurnt = "The image was not burnt.";
}  // namespace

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

    std::unique_ptr<UserScript> user;
    std::unique_ptr<Application> d;
    QString firstDrive;
    QString secondDrive;
    QString referenceImage;
};

void TestIsoImages::initTestCase()
{
    // No virtual drive, and no real one on a test machine: images need neither.
    qunsetenv("TARNOVIX_VIRTUAL_DRIVES");
    setResourceFolder(buildResources());
    user = std::make_unique<UserScript>();
    d = std::make_unique<Application>();
    d->startUp();
    QVERIFY2(d->drives()->drives().isEmpty(), "this machine lists a drive of its own");

    const QString tree = makeDir("reference/tree");
    makeTree(tree, 99);
    referenceImage = home() + "/reference/reference.iso";
    const ToolResult r = platformtest::runHdiutil({"makehybrid", "-o", referenceImage, tree, "-iso", "-joliet"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
}

void TestIsoImages::init() { user->clear(); }

// A test that failed half-way leaves nothing running for the next one.
void TestIsoImages::cleanup()
{
    QTRY_VERIFY_WITH_TIMEOUT(!d->jobs()->isRunning(), 60000);
    d->jobs()->closeEndWindow();
    user->clear();
}

void TestIsoImages::cleanupTestCase()
{
    d.reset();
    user.reset();
}

void TestIsoImages::makeImage(const QString& source, const QString& destination)
{
    user->answerPanels({choose(source), choose(destination)});
    d->images()->createImage();
    QTRY_VERIFY_WITH_TIMEOUT(d->jobs()->endWindow() || !user->alerts.isEmpty(), 60000);
    QVERIFY2(user->alerts.isEmpty(), qPrintable(user->boxMessages().join(" | ")));
    QVERIFY(jobIsOver(*d));
    d->jobs()->closeEndWindow();
}

void TestIsoImages::listTwoDrives(const QString& tag)
{
    firstDrive = platformtest::makeVirtualDrive("first-" + tag, "DVD+R blank");
    secondDrive = platformtest::makeVirtualDrive("second-" + tag, "DVD+R blank");
    qputenv("TARNOVIX_VIRTUAL_DRIVES", (firstDrive + ":" + secondDrive).toUtf8());
    d->drives()->loadDrives();
    QCOMPARE(d->drives()->drives().size(), 2);
    d->mainWindow()->driveSlot(1)->trigger();
    QCOMPARE(d->drives()->currentDrive(), QString("2"));
}

void TestIsoImages::imageOfAGeneratedTreeWithNoDrive()
{
    QVERIFY(d->drives()->drives().isEmpty());
    const QString source = makeDir("first/tree");
    makeTree(source, 1);
    const QString destination = makeDir("first/Images");
    user->answerPanels({choose(source), choose(destination)});

    d->images()->createImage();
    // The second panel waits for its own timer, so that the first has closed.
    QCOMPARE(user->panels.size(), 1);
    QCOMPARE(d->images()->sourceFolder(), source);
    QVERIFY(d->images()->destinationFolder().isEmpty());
    QVERIFY(!d->jobs()->isRunning());

    QTRY_VERIFY_WITH_TIMEOUT(d->jobs()->endWindow() || !user->alerts.isEmpty(), 60000);
    QVERIFY2(user->alerts.isEmpty(), qPrintable(user->boxMessages().join(" | ")));
    QVERIFY(jobIsOver(*d));

    QCOMPARE(user->panels.size(), 2);
    const PanelRequest& first = user->panels[0];
    QCOMPARE(first.message, sourcePanel);
    QVERIFY(!first.canChooseFiles && first.canChooseDirectories && !first.allowsMultipleSelection);
    QCOMPARE(first.directory, QDir::homePath());
    const PanelRequest& second = user->panels[1];
    QCOMPARE(second.message, destinationPanel);
    QVERIFY(!second.canChooseFiles && second.canChooseDirectories && !second.allowsMultipleSelection);
    QCOMPARE(second.directory, documentsFolder());

    QCOMPARE(d->images()->destinationFolder(), destination);
    QCOMPARE(d->images()->imagePath(), destination + "/image.iso");
    QCOMPARE(folderEntries(destination), QStringList{"image.iso"});
    QCOMPARE(platformtest::isoPaths(d->images()->imagePath(), true), treeEntries(source));
    const QString extracted = makeDir("first/extracted");
    QVERIFY(platformtest::isoExtract(d->images()->imagePath(), extracted, true));
    QCOMPARE(filesBelow(extracted), filesBelow(source));

    // No disc took part: the end window names the image and offers nothing to eject.
    const QString summary = d->jobs()->endWindow()->labelDescription->text();
    QVERIFY2(summary.startsWith("Image " + d->images()->imagePath() + " made of " + source + ": "), qPrintable(summary));
    QVERIFY(d->jobs()->endWindow()->btnEject->isHidden());
    d->jobs()->closeEndWindow();
    QVERIFY(!d->jobs()->endWindow());
}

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
        QStringList entries = treeEntries(source);
        entries.removeAll("/image.iso");
        return entries;
    };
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
    writeFile(source + "/Photos 2024/raw/frame-0001.bin", QByteArray(123457, 'z'));

    makeImage(source, destination);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(readFile(image) != firstImage);
    QCOMPARE(platformtest::isoPaths(image, true), expectedEntries());
    QVERIFY(!platformtest::isoPaths(image, true).contains("/readme.txt"));
    const QString extracted = makeDir(root + "/extracted");
    QVERIFY(platformtest::isoExtract(image, extracted, true));
    QCOMPARE(filesBelow(extracted), expectedFiles());
    // One image, and nothing left beside it.
    QVERIFY(folderEntries(destination).count("image.iso") == 1);
    if (!intoTheSource)
        QCOMPARE(folderEntries(destination), QStringList{"image.iso"});
}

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
    user->clear();
    user->answerPanels({choose(gone), choose(destination, [gone] { QDir(gone).removeRecursively(); })});
    d->images()->createImage();
    QTRY_VERIFY_WITH_TIMEOUT(!user->alerts.isEmpty(), 60000);
    QTRY_VERIFY(jobIsOver(*d));

    QCOMPARE(user->boxMessages(), QStringList{imageNotMade});
    const AlertRequest& box = user->alerts.first();
    QVERIFY2(box.informative.contains(gone), qPrintable(box.informative));
    QCOMPARE(box.buttons, QStringList{"Close"});
    QCOMPARE(box.style, AlertStyle::Critical);
    QVERIFY(!d->jobs()->endWindow());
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
    makeImage(source, earlier);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(d->images()->imagePath(), earlier + "/image.iso");
    user->clear();
    user->answerPanels(chooseTheSource ? QList<PanelStep>{choose(source), cancel()} : QList<PanelStep>{cancel()});

    d->images()->createImage();
    const int panels = chooseTheSource ? 2 : 1;
    QTRY_COMPARE(user->panels.size(), panels);
    // Long enough for any step that was wrongly armed to have run.
    QTest::qWait(500);
    QCOMPARE(user->panels.size(), panels);
    QCOMPARE(d->images()->sourceFolder(), chooseTheSource ? source : QString());
    QVERIFY(d->images()->destinationFolder().isEmpty());
    QVERIFY(d->images()->imagePath().isEmpty());
    QVERIFY(!d->jobs()->isRunning());
    QVERIFY(!d->jobs()->busyWindow());
    QVERIFY(!d->jobs()->endWindow());
    QVERIFY(user->alerts.isEmpty());
    QVERIFY(!QFileInfo::exists(source + "/image.iso"));
}

void TestIsoImages::busyWindowNeverOutlivesAFastTool_data()
{
    QTest::addColumn<bool>("sourceExists");
    QTest::newRow("image made") << true;
    QTest::newRow("image failed") << false;
}

void TestIsoImages::busyWindowNeverOutlivesAFastTool()
{
    QFETCH(bool, sourceExists);
    const QString root = makeDir(QString("fast/") + QTest::currentDataTag());
    const QString source = root + "/tree";
    if (sourceExists)
        writeFile(source + "/one.txt", "1\n");
    d->images()->makeImage(source, root);
    QVERIFY(d->jobs()->isRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!d->jobs()->isRunning(), 60000);
    // However fast the tool ended, its busy window went with it.
    QVERIFY(!d->jobs()->busyWindow());
    if (sourceExists) {
        QVERIFY(d->jobs()->endWindow());
        QVERIFY(user->alerts.isEmpty());
    } else {
        QVERIFY(!d->jobs()->endWindow());
        QCOMPARE(user->boxMessages(), QStringList{imageNotMade});
    }
    d->jobs()->closeEndWindow();
}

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
    QVERIFY(QFile::copy(referenceImage, image));
    user->answerPanels({choose(image)});

    d->images()->burnImage();
    QVERIFY(waitForTheDrive(*d));
    QTRY_VERIFY_WITH_TIMEOUT(d->jobs()->endWindow() || !user->alerts.isEmpty(), 60000);
    QVERIFY2(user->alerts.isEmpty(), qPrintable(user->boxMessages().join(" | ")));
    QVERIFY(jobIsOver(*d));

    // A sentence about the disc written, which Eject takes out.
    const QString summary = d->jobs()->endWindow()->labelDescription->text();
    QVERIFY2(summary.startsWith("Image written to "), qPrintable(summary));
    QVERIFY(!d->jobs()->endWindow()->btnEject->isHidden());
    QCOMPARE(user->panels.size(), 1);
    const PanelRequest& panel = user->panels.first();
    QCOMPARE(panel.message, burnPanel);
    QVERIFY(panel.canChooseFiles && !panel.canChooseDirectories && !panel.allowsMultipleSelection);
    QCOMPARE(panel.allowedFileTypes, (QStringList{"iso", "img", "dmg"}));
    // The disc checked is the disc written; the other drive's blank is untouched.
    QCOMPARE(readFile(secondDrive + "/disc.iso"), readFile(image));
    QCOMPARE(platformtest::readMedium(secondDrive), QString("DVD+R closed"));
    QVERIFY(!QFileInfo::exists(firstDrive + "/disc.iso"));
    QCOMPARE(platformtest::readMedium(firstDrive), QString("DVD+R blank"));
    d->jobs()->closeEndWindow();
}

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
    QTest::newRow("no disc") << "none" << "" << true << QStringList{chooser, "box: No disc"} << noDisc;
    QTest::newRow("tray open") << "DVD+R blank" << "open" << true << QStringList{chooser, "box: No disc"} << noDisc;
    QTest::newRow("closed disc") << "DVD-R closed" << "" << true << QStringList{chooser, "box: Media not writable"}
                                 << QString(refusal_text::notWritableInfo) + "\n\nDrive 2 holds a closed DVD-R.";
    QTest::newRow("panel cancelled") << "none" << "" << false << QStringList{chooser} << "";
}

void TestIsoImages::burnRefusalsComeAfterThePanel()
{
    QFETCH(QString, medium);
    QFETCH(QString, tray);
    QFETCH(bool, chooseAnImage);
    QFETCH(QStringList, events);
    QFETCH(QString, informative);
    listTwoDrives(QTest::currentDataTag());
    writeFile(secondDrive + "/medium", medium.toUtf8() + "\n");
    if (!tray.isEmpty())
        writeFile(secondDrive + "/tray", tray.toUtf8() + "\n");
    user->clear();
    user->answerPanels({chooseAnImage ? choose(referenceImage) : cancel()});

    d->images()->burnImage();
    QVERIFY(waitForTheDrive(*d));
    QCOMPARE(user->events, events);
    if (!informative.isEmpty()) {
        QCOMPARE(user->alerts.last().informative, informative);
        QCOMPARE(user->alerts.last().buttons, QStringList{"Close"});
    }
    QVERIFY(!d->jobs()->isRunning());
    QTest::qWait(200);
    QVERIFY(!d->jobs()->busyWindow());
    QVERIFY(!d->jobs()->endWindow());
    QCOMPARE(platformtest::readMedium(secondDrive), medium);
    QCOMPARE(platformtest::readMedium(firstDrive), QString("DVD+R blank"));
    QVERIFY(!QFileInfo::exists(secondDrive + "/disc.iso"));
    QVERIFY(!QFileInfo::exists(firstDrive + "/disc.iso"));
}

void TestIsoImages::failedBurnSaysSo()
{
    listTwoDrives("failed");
    // The image goes away while the panel is up: the checks pass, the burn cannot.
    const QString image = makeDir("failed-burn") + "/vanishing.iso";
    QVERIFY(QFile::copy(referenceImage, image));
    user->answerPanels({choose(image, [image] { QFile::remove(image); })});

    d->images()->burnImage();
    QVERIFY(waitForTheDrive(*d));
    QTRY_VERIFY_WITH_TIMEOUT(!user->alerts.isEmpty(), 60000);
    QTRY_VERIFY(jobIsOver(*d));
    QCOMPARE(user->boxMessages(), QStringList{imageNotBurnt});
    QVERIFY2(user->alerts.first().informative.contains("vanishing.iso"), qPrintable(user->alerts.first().informative));
    QVERIFY(!d->jobs()->endWindow());
    QCOMPARE(platformtest::readMedium(secondDrive), QString("DVD+R blank"));
    QVERIFY(!QFileInfo::exists(secondDrive + "/disc.iso"));
}

void TestIsoImages::burnOfWhatHoldsNoFileSystemSaysWhy()
{
    listTwoDrives("no-file-system");
    // Named like an image, holding a letter: the write-once disc is not closed over it.
    const QString image = writeFile(makeDir("not-an-image") + "/letter.iso", QByteArray("Dear reader,\n").repeated(5000));
    user->answerPanels({choose(image)});

    d->images()->burnImage();
    QVERIFY(waitForTheDrive(*d));
    QTRY_VERIFY_WITH_TIMEOUT(!user->alerts.isEmpty(), 60000);
    QTRY_VERIFY(jobIsOver(*d));
    QCOMPARE(user->boxMessages(), QStringList{imageNotBurnt});
    const QString why = user->alerts.first().informative;
    QVERIFY2(why.contains("letter.iso") && why.contains("holds text"), qPrintable(why));
    QVERIFY(!d->jobs()->endWindow());
    QCOMPARE(platformtest::readMedium(secondDrive), QString("DVD+R blank"));
    QVERIFY(!QFileInfo::exists(secondDrive + "/disc.iso"));
}

QTEST_MAIN(TestIsoImages)
#include "tst_iso_images.moc"
