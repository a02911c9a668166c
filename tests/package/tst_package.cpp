// Installed like a Linux application: "cmake --install" into a prefix and the Debian package
// that "cpack -G DEB" makes hold the program, its utilities, the desktop entry, the icons and
// the AppStream metainfo, the licence and the changelog, checked with the tools of the trade
// (dpkg-deb, lintian, desktop-file-validate, appstreamcli).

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
                      "share/doc/tarnovix/copyright",
                      "share/doc/tarnovix/changelog.gz",
                      "share/icons/hicolor/scalable/apps/tarnovix.svg"};
    for (const char* page : {"tarnovix", "drutil", "hdiutil"})
        files << QStringLiteral("share/man/man1/%1.1.gz").arg(QLatin1String(page));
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

// The MIME types a MimeType= line of a desktop entry lists.
QStringList desktopMimeTypes(const QString& entry)
{
    const QRegularExpressionMatch m = QRegularExpression("\nMimeType=([^\n]*)\n").match(entry);
    QStringList types = m.captured(1).split(';', Qt::SkipEmptyParts);
    types.sort();
    return types;
}

// The <mediatype> elements of the metainfo's <provides>.
QStringList metainfoMediaTypes(const QString& metainfo)
{
    QStringList types;
    static const QRegularExpression mediatype("<mediatype>([^<]*)</mediatype>");
    for (const QRegularExpressionMatch& m : mediatype.globalMatch(metainfo))
        types << m.captured(1);
    types.sort();
    return types;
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
    void desktopEntryAndMetainfoClaimTheImageTypes();
    void installHoldsTheLicenceAndTheChangelog();
    void metainfoScreenshotsAreTheCommittedImages();
    void manualPagesReadWithoutWarnings_data();
    void manualPagesReadWithoutWarnings();
    void packageHoldsWhatTheInstallHolds();
    void packageDependsOnDebianPackages();
    void lintianFindsNoErrors();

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
    QVERIFY2(QRegularExpression("\nMimeType=[^\n]*audio/mpeg;[^\n]*video/mpeg;").match(text).hasMatch(),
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

// What the program opens, by the names Debian's shared-mime-info gives .iso, .img and .cue; a
// folder in general is not claimed, or the program would be offered for every folder.
void TestPackage::desktopEntryAndMetainfoClaimTheImageTypes()
{
    const QStringList claimed =
        desktopMimeTypes(QString::fromUtf8(readFile(m_prefix + "/share/applications/tarnovix.desktop")));
    for (const char* type : {"application/x-cd-image", "application/x-iso9660-image", "application/x-raw-disk-image",
                             "application/x-cue", "audio/flac", "video/mp4"})
        QVERIFY2(claimed.contains(type), type);
    QVERIFY(!claimed.contains("inode/directory"));
    // Software centres read the metainfo's list: it is the desktop entry's.
    QCOMPARE(metainfoMediaTypes(QString::fromUtf8(readFile(m_prefix + "/share/metainfo/" + metainfoName))), claimed);

    // The shared MIME database, where it is installed, files the three image names under them.
    const QString database = QStringLiteral("/usr/share/mime/packages/freedesktop.org.xml");
    if (!QFileInfo::exists(database))
        return;
    const QString mime = QString::fromUtf8(readFile(database));
    for (const auto& [type, glob] :
         {std::pair{"application/x-cd-image", "*.iso"}, std::pair{"application/x-raw-disk-image", "*.img"},
          std::pair{"application/x-cue", "*.cue"}}) {
        const QRegularExpression entry(
            QStringLiteral("<mime-type type=\"%1\">(?:(?!</mime-type>).)*<glob pattern=\"%2\"")
                .arg(QRegularExpression::escape(type), QRegularExpression::escape(glob)),
            QRegularExpression::DotMatchesEverythingOption);
        QVERIFY2(entry.match(mime).hasMatch(), type);
    }
}

void TestPackage::installHoldsTheLicenceAndTheChangelog()
{
    const QString doc = m_prefix + "/share/doc/tarnovix";
    const QString copyright = QString::fromUtf8(readFile(doc + "/copyright"));
    QVERIFY2(copyright.startsWith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"),
             qPrintable(copyright));
    QVERIFY2(copyright.contains("\nLicense: GPL-3+\n"), qPrintable(copyright));
    QVERIFY2(copyright.contains("/usr/share/common-licenses/GPL-3"), qPrintable(copyright));

    // Compressed as Debian's tools do it (no name, no time), and its newest entry is this version.
    const ToolResult header = run("file", {doc + "/changelog.gz"});
    QVERIFY2(header.output.contains("gzip compressed data, max compression"), qPrintable(header.output));
    QVERIFY2(!header.output.contains("was \""), qPrintable(header.output));
    const ToolResult changelog = run("gzip", {"-dc", doc + "/changelog.gz"});
    QCOMPARE(changelog.exitCode, 0);
    QVERIFY2(changelog.output.startsWith("tarnovix (" TARNOVIX_VERSION ") "), qPrintable(changelog.output));
}

// Each screenshot the metainfo names is published from docs/screenshots/ of the sources: the
// file is there, of the size the metainfo says, and has a caption.
void TestPackage::metainfoScreenshotsAreTheCommittedImages()
{
    const QString metainfo = QString::fromUtf8(readFile(m_prefix + "/share/metainfo/" + metainfoName));
    static const QRegularExpression screenshot("<screenshot[ >](?:(?!</screenshot>).)*</screenshot>",
                                               QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression image(
        R"re(<image type="source" width="(\d+)" height="(\d+)">https://[^<]*/screenshots/([^/<]+\.png)</image>)re");
    int count = 0;
    for (const QRegularExpressionMatch& shot : screenshot.globalMatch(metainfo)) {
        ++count;
        QVERIFY2(shot.captured().contains(QRegularExpression("<caption>[^<]+</caption>")), qPrintable(shot.captured()));
        const QRegularExpressionMatch m = image.match(shot.captured());
        QVERIFY2(m.hasMatch(), qPrintable(shot.captured()));
        const QString file = QStringLiteral(TARNOVIX_SOURCE_DIR "/docs/screenshots/") + m.captured(3);
        const ToolResult type = run("file", {"-b", file});
        QCOMPARE(type.output.section(',', 0, 1).trimmed(),
                 QStringLiteral("PNG image data, %1 x %2").arg(m.captured(1), m.captured(2)));
    }
    QVERIFY2(count >= 3, qPrintable(metainfo));
}

void TestPackage::manualPagesReadWithoutWarnings_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("program");  // whose --help names the commands the page must describe
    QTest::newRow("tarnovix") << "tarnovix" << QString();
    QTest::newRow("drutil") << "drutil"
                            << "libexec/tarnovix/Resources/drutil";
    QTest::newRow("hdiutil") << "hdiutil"
                             << "libexec/tarnovix/Resources/hdiutil";
}

void TestPackage::manualPagesReadWithoutWarnings()
{
    QFETCH(QString, page);
    QFETCH(QString, program);
    const QString file = m_prefix + "/share/man/man1/" + page + ".1.gz";
    // gzip -9n: no file name (flag bit 3) and no time stamp (bytes 4 to 7) in the header.
    const QByteArray gz = readFile(file);
    QVERIFY(gz.size() > 10);
    QCOMPARE(gz.left(2), QByteArray("\x1f\x8b"));
    QCOMPARE(gz[3] & 0x08, 0);
    QCOMPARE(gz.mid(4, 4), QByteArray(4, '\0'));

    // What lintian runs on a manual page: man's formatter with every warning on, which must say nothing.
    const ToolResult warnings =
        run("sh", {"-c", "man --warnings -E UTF-8 -l -Tutf8 -Z \"$1\" 2>&1 >/dev/null", "sh", file});
    QCOMPARE(warnings.exitCode, 0);
    QVERIFY2(warnings.output.trimmed().isEmpty(), qPrintable(warnings.output));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MANWIDTH", "100");
    const ToolResult shown = run("man", {"-l", "-Tutf8", "-P", "cat", file}, env);
    QCOMPARE(shown.exitCode, 0);
    // man's own line breaks and bold out of the way: plain words.
    const QString text = QString(shown.output).remove(QRegularExpression(".\b")).simplified();
    for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "FILES", "ENVIRONMENT", "EXIT STATUS"})
        QVERIFY2(text.contains(QLatin1String(section)), section);
    QVERIFY2(text.contains("TARNOVIX_VIRTUAL_DRIVES"), qPrintable(text));
    if (program.isEmpty()) {
        for (const char* option : {"--help", "--version", "Tarnovix.conf"})
            QVERIFY2(text.contains(QLatin1String(option)), option);
        return;
    }
    // Every command of the utility's usage has its entry.
    const ToolResult usage = run(m_prefix + "/" + program, {"--help"});
    QCOMPARE(usage.exitCode, 0);
    const QRegularExpression command("^(?:usage:)?\\s*" + page + " (\\S+)", QRegularExpression::MultilineOption);
    QStringList commands;
    for (auto it = command.globalMatch(usage.output); it.hasNext();)
        commands << it.next().captured(1);
    commands.removeDuplicates();
    QVERIFY2(commands.size() >= 2, qPrintable(usage.output));
    for (const QString& c : std::as_const(commands))
        QVERIFY2(text.contains(page + " " + c), qPrintable(c + " is not in the page of " + page));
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
    // Within /usr the link to ffmpeg is relative (from /usr/libexec/tarnovix/Resources).
    const QString ffmpeg = QStringLiteral(TARNOVIX_SYSTEM_FFMPEG);
    QCOMPARE(links.value("libexec/tarnovix/Resources/ffmpeg"),
             ffmpeg.startsWith("/usr/") ? QDir("/usr/libexec/tarnovix/Resources").relativeFilePath(ffmpeg) : ffmpeg);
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
         {"libburn4", "libisofs6", "libisoburn1", "libqt6widgets6", "libqt6multimedia6", "libdbus-1-3", "ffmpeg",
          "dvdauthor", "genisoimage", "libqt6svg6", "gstreamer1.0-plugins-base"})
        QVERIFY2(named.contains(package), qPrintable(package + (" is not in Depends: " + depends.output)));
    // Each dependency is met by a package Debian has, so apt can bring it.
    for (const QStringList& group : groups)
        QVERIFY2(std::any_of(group.begin(), group.end(), isDebianPackage), qPrintable(group.join(" | ")));

    const ToolResult recommends = run("dpkg-deb", {"-f", m_deb, "Recommends"});
    QVERIFY2(recommends.output.contains("udisks2"), qPrintable(recommends.output));
    // Qt's Wayland platform plugin: a native window on a Wayland desktop.
    QVERIFY2(recommends.output.contains("qt6-wayland"), qPrintable(recommends.output));
    // Qt's own texts (the standard dialogs' buttons) in the user's language.
    QVERIFY2(recommends.output.contains("qt6-translations-l10n"), qPrintable(recommends.output));
    QCOMPARE(run("dpkg-deb", {"-f", m_deb, "Package"}).output.trimmed(), QString("tarnovix"));
    // The metainfo's newest release is the version packaged.
    const QString version = run("dpkg-deb", {"-f", m_deb, "Version"}).output.trimmed();
    const QString metainfo = QString::fromUtf8(readFile(m_prefix + "/share/metainfo/" + metainfoName));
    QVERIFY2(metainfo.contains("<release version=\"" + version + "\""), qPrintable(version));
}

// Debian's own checker of packages. Every tag it reports is printed, so that a warning is seen;
// only errors fail.
void TestPackage::lintianFindsNoErrors()
{
    const QString lintian = QStandardPaths::findExecutable("lintian");
    QVERIFY2(!lintian.isEmpty(), "lintian is not installed (scripts/install-deps.sh installs it)");
    const ToolResult result = run(lintian, {"--display-info", m_deb});
    QVERIFY2(result.started, "lintian did not start");
    QStringList errors;
    for (const QString& line : result.output.split('\n', Qt::SkipEmptyParts)) {
        qInfo().noquote() << line;
        if (line.startsWith("E: "))
            errors << line;
    }
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
}

QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
