// The three ways of running a child process, with real programs.

#include "core/tools/CommandLines.h"
#include "core/tools/ResourcePaths.h"
#include "core/tools/ToolRunner.h"

#include "support/TestHome.h"

#include <QTimer>
#include <QtTest>

using namespace testsupport;

// Runs short shell scripts through ToolRunner::query and QueryAhead and compares the text that
// comes back, then checks how ToolOutcome picks its last lines and how the command builders lay
// out their arguments. Only the query tests start processes; the outcome is filled in by hand and
// the built commands are just compared. The environment variable AHEAD_MARK and the resource
// folder are state of the whole process, so the tests set them before the code that depends on
// them.
class TestToolRunner : public QObject {
    Q_OBJECT
private slots:
    void queryMergesStandardError();
    void queryDecodesInvalidUtf8AsFarAsItCan();
    void missingProgramGivesAnEmptyAnswer();
    void aQueryAheadAnswersOnlyWhatItWasAsked_data();
    void aQueryAheadAnswersOnlyWhatItWasAsked();
    void outcomeLastLines();
    void commandLines_data();
    void commandLines();
};

// The script travels as one argument after -c, so it needs no quoting for the launch itself; only
// the shell interprets it.
static ToolCommand sh(const QString& script) { return {"/bin/sh", {"-c", script}}; }

// The second script alternates between the two streams. Its answer keeps the order of writing,
// which would be lost if each stream were collected apart and joined at the end.
void TestToolRunner::queryMergesStandardError()
{
    QCOMPARE(ToolRunner::query(sh("echo only-on-stderr >&2")), QString("only-on-stderr\n"));
    QCOMPARE(ToolRunner::query(sh("echo out; echo err >&2; echo out2")), QString("out\nerr\nout2\n"));
}

void TestToolRunner::queryDecodesInvalidUtf8AsFarAsItCan()
{
    // The doubled backslashes leave \377\376 for the shell's printf, which writes the bytes FF and
    // FE. Neither can occur in valid UTF-8. The checks cover the readable text on both sides and
    // leave open what stands in for the bad bytes.
    const QString text = ToolRunner::query(sh("printf 'No Media Inserted \\377\\376 tail'"));
    QVERIFY(text.startsWith("No Media Inserted "));
    QVERIFY(text.endsWith(" tail"));
}

// Covers a path that does not exist and an empty program name. QCOMPARE takes a null and an empty
// QString as equal, so this pins an answer without text, not a null one.
void TestToolRunner::missingProgramGivesAnEmptyAnswer()
{
    const ToolCommand missing{home() + "/no-such-program", {"status"}};
    QCOMPARE(ToolRunner::query(missing), QString());
    QCOMPARE(ToolRunner::query({QString(), {"-i", "x"}}), QString());
}

// The runs column counts program starts up to the end of the first take: 1 if the run made ahead
// is used, 2 if it does not fit and the program is run afresh.
void TestToolRunner::aQueryAheadAnswersOnlyWhatItWasAsked_data()
{
    QTest::addColumn<bool>("otherCommand");
    QTest::addColumn<bool>("otherEnvironment");
    QTest::addColumn<int>("runs");
    QTest::addColumn<QString>("answer");
    QTest::newRow("as started") << false << false << 1 << "first\n";
    QTest::newRow("another command") << true << false << 2 << "first\n";
    QTest::newRow("the environment changed") << false << true << 2 << "second\n";
}

void TestToolRunner::aQueryAheadAnswersOnlyWhatItWasAsked()
{
    QFETCH(bool, otherCommand);
    QFETCH(bool, otherEnvironment);
    QFETCH(int, runs);
    QFETCH(QString, answer);
    // Each row has its own log, so counting starts at zero. The row's name may contain spaces,
    // which is why the script puts the path in single quotes.
    const QString log = home() + "/ahead-" + QTest::currentDataTag() + ".log";
    // Each run appends one line, so the newlines are the number of runs. Until the first run has
    // created the file the count is 0, which lets the wait below poll it.
    const auto runsLogged = [&log] {
        QFile f(log);
        return f.open(QIODevice::ReadOnly) ? int(f.readAll().count('\n')) : 0;
    };
    // A child gets its environment when it starts, so this has to precede the QueryAhead. It also
    // undoes the "second" that an earlier row may have left.
    qputenv("AHEAD_MARK", "first");
    const QString script = "echo run >> '" + log + "'; echo \"$AHEAD_MARK\"";
    QueryAhead ahead(sh(script));
    // The run made ahead must be in the log before the environment changes or anything is taken,
    // so that the later counts build on a known 1.
    QTRY_COMPARE(runsLogged(), 1);
    if (otherEnvironment)
        qputenv("AHEAD_MARK", "second");
    // The added "# again" is a shell comment: the command differs but prints the same text, so in
    // that row only the run count shows that the earlier answer was not used. In the environment
    // row the answer changes too, from "first" to "second".
    QCOMPARE(ahead.take(sh(otherCommand ? script + " # again" : script)).text, answer);
    QCOMPARE(runsLogged(), runs);
    // Once only: the next take runs the program again, whether the first took the run or not.
    QCOMPARE(ahead.take(sh(script)).text, answer);
    // The totals are 2, 3 and 3 for the three rows.
    QCOMPARE(runsLogged(), runs + 1);
}

void TestToolRunner::outcomeLastLines()
{
    ToolOutcome o;
    o.started = true;
    o.exitCode = 1;
    // Carriage returns part lines as newlines do, blanks around a line are trimmed and empty lines
    // are dropped. Four remain: "a", "12%", "55%" and the write error.
    o.output = "a\r\n 12%\r 55%\r\n\nwrite error: Input/output error\n";
    QCOMPARE(o.lastLines(2), QString("55%\nwrite error: Input/output error"));
    // Asking for more lines than there are gives all four, joined by three newlines.
    QCOMPARE(o.lastLines(10).count('\n'), 3);
    // The utilities' progress lines say nothing about a failure.
    o.output = "drutil: the medium is too small\nprogress phase=writing percent=12.0 done=1 total=8\n";
    // The progress line is dropped before the counting, so a request for two lines returns the
    // single one left.
    QCOMPARE(o.lastLines(2), QString("drutil: the medium is too small"));
}

void TestToolRunner::commandLines_data()
{
    // Has to come before the first row: the drive and image commands are built while the table is
    // filled, and their program paths start with this folder.
    setResourceFolder("/app/Resources");
    QTest::addColumn<ToolCommand>("command");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    // The expected programs come from three places: d and h lie in the resource folder, f is
    // passed in by the caller, and dvdauthor, genisoimage and cp are bare names without a folder.
    const QString d = "/app/Resources/drutil", h = "/app/Resources/hdiutil", f = "/r/ffmpeg";
    using namespace DriveUtility;
    QTest::newRow("list") << listDrives() << d << QStringList{"list", "-format", "keys"};
    QTest::newRow("status") << mediumStatus("2") << d << QStringList{"status", "-drive", "2"};
    QTest::newRow("status facts") << mediumFacts("11") << d << QStringList{"status", "-drive", "11", "-format", "keys"};
    QTest::newRow("read check") << checkDiscRead("2") << d
                                << QStringList{"read", "-check", "-drive", "2", "-format", "keys"};
    QTest::newRow("burn folder") << burnFolder("/d/TarnovixData", "1") << d
                                 << QStringList{"burn", "/d/TarnovixData", "-drive", "1"};
    // The folders stand as separate arguments between -folders and -drive, in the order given.
    QTest::newRow("burn listed folders") << burnFolders({"/h/Photos", "/k/Photos"}, "2") << d
                                         << QStringList{"burn", "-folders", "/h/Photos", "/k/Photos", "-drive", "2"};
    QTest::newRow("burn audio") << burnAudio("/d/TarnovixAudio", "3") << d
                                << QStringList{"burn", "-audio", "/d/TarnovixAudio", "-drive", "3"};
    QTest::newRow("erase full") << erase(EraseMode::Full, "1") << d << QStringList{"erase", "full", "-drive", "1"};
    QTest::newRow("erase quick") << erase(EraseMode::Quick, "1") << d << QStringList{"erase", "quick", "-drive", "1"};
    QTest::newRow("eject") << tray(TrayAction::Eject, "1") << d << QStringList{"tray", "eject", "-drive", "1"};
    QTest::newRow("close") << tray(TrayAction::Close, "2") << d << QStringList{"tray", "close", "-drive", "2"};
    // "/src dir" stays one argument in spite of its space, since the list never passes through a
    // shell.
    QTest::newRow("makehybrid") << ImageUtility::makeHybrid("/out/image.iso", "/src dir") << h
                                << QStringList{"makehybrid", "-o", "/out/image.iso", "/src dir", "-iso", "-joliet"};
    // Without a drive the -drive option is left out altogether; the next row gives one and gets it
    // at the end.
    QTest::newRow("burn image") << ImageUtility::burnImage("/x/a.dmg") << h << QStringList{"burn", "/x/a.dmg"};
    QTest::newRow("burn image to drive") << ImageUtility::burnImage("/x/a.iso", QString("2")) << h
                                         << QStringList{"burn", "/x/a.iso", "-drive", "2"};
    QTest::newRow("author DVD-Video") << DvdAuthoring::authorTitles("/V/dvdauthor.xml", "/V/DVD") << "dvdauthor"
                                      << QStringList{"-o", "/V/DVD", "-x", "/V/dvdauthor.xml"};
    QTest::newRow("DVD-Video image") << DvdAuthoring::makeImage("/V/disc.iso", "/V/DVD", "FILMS") << "genisoimage"
                                     << QStringList{"-dvd-video", "-udf", "-input-charset", "utf-8", "-V",
                                                    "FILMS",      "-o",   "/V/disc.iso",    "/V/DVD"};
    QTest::newRow("probe") << Transcoder::probe(f, "/m/a b.mp3") << f << QStringList{"-i", "/m/a b.mp3"};
    QTest::newRow("wav") << Transcoder::toWav(f, "/m/a.m4a", "/A/a.wav") << f
                         << QStringList{"-i",    "/m/a.m4a", "-acodec", "pcm_s16le", "-ar",
                                        "44100", "-ac",      "2",       "/A/a.wav"};
    QTest::newRow("mp3") << Transcoder::toMp3(f, "/m/a.wav", "/A/a.mp3") << f
                         << QStringList{"-i", "/m/a.wav", "-vn",  "-ar", "44100", "-ac",
                                        "2",  "-ab",      "192k", "-f",  "mp3",   "/A/a.mp3"};
    using VideoFormats::DvdAspect;
    // The first pair of numbers is the size the picture is scaled to, the second the full frame.
    // Where they are equal, as in these two, the filter only scales.
    const VideoFormats::DvdPicture ntscFull{DvdAspect::Standard, 720, 480, 720, 480};
    const VideoFormats::DvdPicture palFull{DvdAspect::Standard, 720, 576, 720, 576};
    const QStringList ntscAc3{"-i",      "/v/in.mov", "-target", "ntsc-dvd", "-vf",      "scale=720:480",
                              "-aspect", "4:3",       "-r",      "29.97",    "-acodec",  "ac3",
                              "-ar",     "48000",     "-ac",     "2",        "/V/in.mpg"};
    // Besides the standard's own values this list differs from the NTSC one in its sound: MP2 gets
    // an explicit -b:a 224k, while AC-3 has no rate option.
    const QStringList palMp2{"-i",  "/v/in.mov", "-target", "pal-dvd", "-vf",      "scale=720:576", "-aspect",
                             "4:3", "-r",        "25",      "-acodec", "mp2",      "-ar",           "48000",
                             "-ac", "2",         "-b:a",    "224k",    "/V/in.mpg"};
    // The settings as the settings file keeps them ("0": NTSC, AC-3).
    const auto stored = [](const std::optional<QString>& video, const std::optional<QString>& audio) {
        return VideoSettings{videoStandardOf(video), videoSoundOf(audio)};
    };
    QTest::newRow("video 0 0") << Transcoder::toDvdMpeg2(f, "/v/in.mov", "/V/in.mpg", stored("0", "0"), ntscFull) << f
                               << ntscAc3;
    // Only "0" chooses NTSC or AC-3: "1", an empty text, no value and "abc" all give PAL and MP2.
    for (const std::optional<QString>& other :
         {std::optional<QString>("1"), std::optional<QString>(""), std::optional<QString>(),
          std::optional<QString>("abc"), std::optional<QString>("0 ")})
        QTest::newRow(qPrintable("video " + (!other ? QString("none") : "'" + *other + "'")))
            << Transcoder::toDvdMpeg2(f, "/v/in.mov", "/V/in.mpg", stored(other, other), palFull) << f << palMp2;
    // Starts from the NTSC list and swaps the codec. Both inserts go in just before the last
    // element, the output file, so "-b:a" lands first and "224k" between it and the file.
    QStringList mixed = ntscAc3;
    mixed[mixed.indexOf("ac3")] = "mp2";
    mixed.insert(mixed.size() - 1, "-b:a");
    mixed.insert(mixed.size() - 1, "224k");
    QTest::newRow("video ntsc mp2") << Transcoder::toDvdMpeg2(f, "/v/in.mov", "/V/in.mpg", stored("0", "1"), ntscFull)
                                    << f << mixed;
    // A 720x428 picture in a 720x576 frame leaves 148 lines to fill, so a pad step follows the
    // scaling; its -1 offsets centre the picture. The aspect becomes 16:9 while the frame size
    // stays as it was.
    QStringList letterboxed = palMp2;
    letterboxed[letterboxed.indexOf("scale=720:576")] = "scale=720:428,pad=720:576:-1:-1";
    letterboxed[letterboxed.indexOf("4:3")] = "16:9";
    QTest::newRow("video wide, letterboxed")
        << Transcoder::toDvdMpeg2(f, "/v/in.mov", "/V/in.mpg", stored("1", "1"), {DvdAspect::Wide, 720, 428, 720, 576})
        << f << letterboxed;
    // The frame rate is handed on as the fraction it was given as, not rounded to a decimal. The
    // peak rate is exactly twice the average: 2 x 13810189 = 27620378.
    QTest::newRow("video Blu-ray, AC-3") << Transcoder::toBlurayMpeg2(f, "/v/in.mp4", "/V/in.mpg",
                                                                      {1280, 720, "60000/1001"}, VideoSound::Ac3)
                                         << f << QStringList{"-i",       "/v/in.mp4",  "-vf",      "scale=1280:720",
                                                             "-r",       "60000/1001", "-pix_fmt", "yuv420p",
                                                             "-c:v",     "mpeg2video", "-b:v",     "13810189",
                                                             "-maxrate", "27620378",   "-bufsize", "9781248",
                                                             "-c:a",     "ac3",        "-b:a",     "448k",
                                                             "-ar",      "48000",      "-ac",      "2",
                                                             "-f",       "vob",        "/V/in.mpg"};
    // The "--" ends the options, so a file name that begins with a dash is still taken as a file.
    // With --reflink=auto, cp makes an ordinary copy where the file system cannot share the data.
    QTest::newRow("copy") << copyFile("/v/a b.m2ts", "/V/a b.m2ts") << "cp"
                          << QStringList{"--reflink=auto", "--", "/v/a b.m2ts", "/V/a b.m2ts"};
}

void TestToolRunner::commandLines()
{
    QFETCH(ToolCommand, command);
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    // The lists are compared whole, so a missing, extra or moved argument fails the row.
    QCOMPARE(command.program, program);
    QCOMPARE(command.arguments, arguments);
}

QTEST_GUILESS_MAIN(TestToolRunner)
#include "tst_toolrunner.moc"
