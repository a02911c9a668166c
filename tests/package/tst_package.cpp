// Installed like a Linux application: "cmake --install" into a prefix and the Debian package
// that "cpack -G DEB" makes hold the program, its utilities, the desktop entry, the icons and
// the AppStream metainfo, checked with the tools of the trade (dpkg-deb, desktop-file-validate,
// appstreamcli).

#include "support/TestHome.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

#include <algorithm>
#include <filesystem>

using namespace testsupport;

namespace {

const QString metainfoName = QStringLiteral("io.github.quillanbrook.Tarnovix.metainfo.xml");

// Every file (and link) the install puts under its prefix, relative to it.
QStringList expectedFiles()
{
    QStringList files{"bin/tarnovix",
                      "libexec/tarnovix/tarnovix",
                      "libexec/tarnovix/Resources/drutil",
                      "libexec/tarnovix/Resources/hdiutil",
                      "libexec/tarnovix/Resources/ffmpeg",
                      "share/applications/tarnovix.desktop",
                      "share/metainfo/" + metainfoName,
                      "share/icons/hicolor/scalable/apps/tarnovix.svg"};
    // The icon tree of the sources, whichever sizes it holds.
    const QString icons = QStringLiteral(TARNOVIX_SOURCE_DIR "/resources/icons/hicolor");
    QDirIterator it(icons, {"*.png", "*.svg"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << "share/icons/hicolor/" + QDir(icons).relativeFilePath(it.next());
    // A compiled translation for each translation file of the sources.
    QDirIterator ts(QStringLiteral(TARNOVIX_SOURCE_DIR "/translations"), {"tarnovix_*.ts"}, QDir::Files);
    while (ts.hasNext())
        files << "share/tarnovix/translations/" + QFileInfo(ts.next()).completeBaseName() + ".qm";
    files.removeDuplicates();
    files.sort();
    return files;
}

// The files and links under a folder, relative to it, sorted.
QStringList filesUnder(const QString& root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    // Dangling links are not listed as files by every filter: look for them too.
    QDirIterator links(root, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (links.hasNext()) {
        const QFileInfo info(links.next());
        if (info.isSymLink() && !info.isDir())
            files << QDir(root).relativeFilePath(info.filePath());
    }
    files.removeDuplicates();
    files.sort();
    return files;
}

// "Depends: a, b (>= 1) | c" as groups of alternative names.
QList<QStringList> packageNames(const QString& field)
{
    QList<QStringList> groups;
    for (const QString& group : field.split(',', Qt::SkipEmptyParts)) {
        QStringList names;
        for (QString alternative : group.split('|')) {
            alternative = alternative.trimmed();
            names << alternative.left(alternative.indexOf(' ')).trimmed();
        }
        groups << names;
    }
    return groups;
}

// A package Debian knows of: installed here, or in the archive apt reads.
bool isDebianPackage(const QString& name)
{
    const ToolResult installed = run("dpkg-query", {"-W", "-f=${Status}", name});
    if (installed.exitCode == 0 && installed.output.contains("install ok installed"))
        return true;
    const ToolResult known = run("apt-cache", {"show", "--no-all-versions", name});
    return known.exitCode == 0 && known.output.contains("Package: " + name);
}

}  // namespace

class TestPackage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void installHoldsEveryFile();
    void installedLinksLeadToTheProgramAndTheSystemsTools();
    void installedUtilitiesRun();
    void desktopEntryAndMetainfoValidate();
    void packageHoldsWhatTheInstallHolds();
    void packageDependsOnDebianPackages();

private:
    QString m_prefix;
    QString m_deb;
};

void TestPackage::initTestCase()
{
    m_prefix = makeDir("prefix");
    const ToolResult install = run(TARNOVIX_CMAKE, {"--install", TARNOVIX_BUILD_DIR, "--prefix", m_prefix});
    QVERIFY2(install.exitCode == 0, qPrintable(install.output));

    const QString packages = makeDir("packages");
    const QString config = QStringLiteral(TARNOVIX_BUILD_DIR "/CPackConfig.cmake");
    const ToolResult cpack = run(TARNOVIX_CPACK, {"-G", "DEB", "--config", config, "-B", packages});
    QVERIFY2(cpack.exitCode == 0, qPrintable(cpack.output));
    const QStringList debs = QDir(packages).entryList({"tarnovix_*.deb"}, QDir::Files);
    QVERIFY2(debs.size() == 1, qPrintable(cpack.output));
    m_deb = packages + "/" + debs.first();
}

void TestPackage::installHoldsEveryFile()
{
    QCOMPARE(filesUnder(m_prefix), expectedFiles());
    for (const char* program :
         {"libexec/tarnovix/tarnovix", "libexec/tarnovix/Resources/drutil", "libexec/tarnovix/Resources/hdiutil"})
        QVERIFY2(QFileInfo(m_prefix + "/" + program).isExecutable(), program);
}

void TestPackage::installedLinksLeadToTheProgramAndTheSystemsTools()
{
    // bin/tarnovix is relative, so that the prefix can move (the package's root is another).
    QCOMPARE(QFile::symLinkTarget(m_prefix + "/bin/tarnovix"), m_prefix + "/libexec/tarnovix/tarnovix");
    QCOMPARE(QString::fromStdString(std::filesystem::read_symlink((m_prefix + "/bin/tarnovix").toStdString()).string()),
             QString("../libexec/tarnovix/tarnovix"));
    QCOMPARE(QFile::symLinkTarget(m_prefix + "/libexec/tarnovix/Resources/ffmpeg"), QString(TARNOVIX_SYSTEM_FFMPEG));
}

// The installed utilities start and find their libraries: a drive listed, an image built.
void TestPackage::installedUtilitiesRun()
{
    const QString resources = m_prefix + "/libexec/tarnovix/Resources";
    const QString drive = makeDir("drive");
    writeFile(drive + "/medium", "CD-R blank\n");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TARNOVIX_VIRTUAL_DRIVES", drive);
    const ToolResult list = run(resources + "/drutil", {"list"}, env);
    QCOMPARE(list.exitCode, 0);
    QVERIFY2(list.output.contains(drive), qPrintable(list.output));

    const QString folder = makeDir("image-source");
    writeFile(folder + "/a.txt", "a\n");
    const ToolResult image = run(resources + "/hdiutil", {"makehybrid", "-o", home() + "/a.iso", folder, "-iso"});
    QVERIFY2(image.exitCode == 0, qPrintable(image.output));
    QVERIFY(QFileInfo(home() + "/a.iso").size() > 0);
}

void TestPackage::desktopEntryAndMetainfoValidate()
{
    const QString entry = m_prefix + "/share/applications/tarnovix.desktop";
    const QString text = QString::fromUtf8(readFile(entry));
    QVERIFY2(text.contains("\nExec=tarnovix %U\n"), qPrintable(text));
    QVERIFY2(text.contains("\nIcon=tarnovix\n"), qPrintable(text));
    QVERIFY2(QRegularExpression("\nMimeType=[^\n]*audio/mpeg;[^\n]*video/mpeg;[^\n]*inode/directory;")
                 .match(text)
                 .hasMatch(),
             qPrintable(text));
    const QString metainfo = QString::fromUtf8(readFile(m_prefix + "/share/metainfo/" + metainfoName));
    QVERIFY(metainfo.contains("<launchable type=\"desktop-id\">tarnovix.desktop</launchable>"));

    const QString desktopValidate = QStandardPaths::findExecutable("desktop-file-validate");
    const QString appstreamcli = QStandardPaths::findExecutable("appstreamcli");
    if (desktopValidate.isEmpty() || appstreamcli.isEmpty())
        QSKIP("desktop-file-validate (desktop-file-utils) or appstreamcli (appstream) is not installed");
    const ToolResult d = run(desktopValidate, {entry});
    QVERIFY2(d.exitCode == 0 && d.output.trimmed().isEmpty(), qPrintable(d.output));
    const ToolResult a = run(appstreamcli, {"validate", "--no-net", m_prefix + "/share/metainfo/" + metainfoName});
    QVERIFY2(a.exitCode == 0, qPrintable(a.output));
}

void TestPackage::packageHoldsWhatTheInstallHolds()
{
    const ToolResult contents = run("dpkg-deb", {"-c", m_deb});
    QCOMPARE(contents.exitCode, 0);
    // "lrwxrwxrwx root/root 0 2026-01-01 12:00 ./usr/bin/tarnovix -> ../libexec/tarnovix/tarnovix"
    static const QRegularExpression line(R"(^(\S)\S+\s+\S+\s+\d+\s+\S+\s+\S+\s+\./usr/(.*?)(?: -> (.*))?$)");
    QStringList files;
    QMap<QString, QString> links;
    for (const QString& l : contents.output.split('\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = line.match(l);
        QVERIFY2(m.hasMatch(), qPrintable(l));
        if (m.captured(1) == "d")
            continue;
        files << m.captured(2);
        if (m.captured(1) == "l")
            links.insert(m.captured(2), m.captured(3));
    }
    files.sort();
    QCOMPARE(files, filesUnder(m_prefix));
    QCOMPARE(links.value("bin/tarnovix"), QString("../libexec/tarnovix/tarnovix"));
    QCOMPARE(links.value("libexec/tarnovix/Resources/ffmpeg"), QString(TARNOVIX_SYSTEM_FFMPEG));
}

void TestPackage::packageDependsOnDebianPackages()
{
    const ToolResult depends = run("dpkg-deb", {"-f", m_deb, "Depends"});
    QCOMPARE(depends.exitCode, 0);
    const QList<QStringList> groups = packageNames(depends.output.trimmed());
    QStringList named;
    for (const QStringList& group : groups)
        named << group;
    // The libraries the programs link and the programs and plugins they run or load.
    for (const char* package :
         {"libburn4", "libisofs6", "libisoburn1", "libqt6widgets6", "libqt6multimedia6", "libxxhash0", "libdbus-1-3",
          "ffmpeg", "dvdauthor", "genisoimage", "libqt6svg6", "gstreamer1.0-plugins-base"})
        QVERIFY2(named.contains(package), qPrintable(package + (" is not in Depends: " + depends.output)));
    // Each dependency is met by a package Debian has, so apt can bring it.
    for (const QStringList& group : groups)
        QVERIFY2(std::any_of(group.begin(), group.end(), isDebianPackage), qPrintable(group.join(" | ")));

    const ToolResult recommends = run("dpkg-deb", {"-f", m_deb, "Recommends"});
    QVERIFY2(recommends.output.contains("udisks2"), qPrintable(recommends.output));
    // Qt's own texts (the standard dialogs' buttons) in the user's language.
    QVERIFY2(recommends.output.contains("qt6-translations-l10n"), qPrintable(recommends.output));
    QCOMPARE(run("dpkg-deb", {"-f", m_deb, "Package"}).output.trimmed(), QString("tarnovix"));
    // The metainfo's newest release is the version packaged.
    const QString version = run("dpkg-deb", {"-f", m_deb, "Version"}).output.trimmed();
    const QString metainfo = QString::fromUtf8(readFile(m_prefix + "/share/metainfo/" + metainfoName));
    QVERIFY2(metainfo.contains("<release version=\"" + version + "\""), qPrintable(version));
}

QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
