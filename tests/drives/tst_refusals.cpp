// The checks every command runs before it touches a disc: the order of the questions, the
// first refusal's box, the debug box after a wrong kind.

#include "core/drives/Refusals.h"

#include <QtTest>

namespace {

// Answers as configured and records every question and every box, in order.
struct RecordingChecks final : MediumChecks {
    // These six fields are the answers of an imagined drive and list. checks() sets all of them
    // from its row, so the defaults do not affect the results.
    bool listEmpty = false;
    bool driveEmpty = false;
    bool oneTime = true;
    bool reWritable = false;
    QString kind;
    bool debug = false;
    // One entry for each question or box, added at the moment of the call, so the order of the
    // entries is the order of the checks.
    QStringList log;

    bool listIsEmpty(ListKind list) override
    {
        // The text names which list was asked about, so a command that asks about the wrong list
        // fails on its log even if the answer is the same.
        log << (list == ListKind::MediaFiles ? "list arrayMediaFiles" : "list arrayDataFolders");
        return listEmpty;
    }
    bool isDriveEmpty() override
    {
        log << "isDriveEmpty";
        return driveEmpty;
    }
    bool isMediaOneTimeWritable() override
    {
        log << "isMediaOneTimeWritable";
        return oneTime;
    }
    bool isMediaReWritable() override
    {
        log << "isMediaReWritable";
        return reWritable;
    }
    QString typeOfMediaInTheDrive() override
    {
        log << "typeOfMediaInTheDrive";
        return kind;
    }
    void showRefusal(const QString& message, const QString& informative) override
    {
        // The same form as box() below builds for the expected logs; the two must change together.
        log << "box " + message + " / " + informative;
    }
    // Not recorded, since it asks nothing of the drive or the lists. Its effect shows only in
    // whether a second box follows a wrong kind.
    bool debugMode() const override { return debug; }
};

// What one burn command is expected to ask and say. The texts are written out here and not taken
// from refusalTable, so a changed word in that table makes a test fail.
struct Workflow {
    Command caller;
    const char* tag;
    const char* list;
    const char* emptyMessage;
    const char* emptyInformative;
    const char* kind;
    const char* otherKind;  // a kind the workflow refuses
    const char* kindMessage;
    const char* kindInformative;
    // The second text of the debug box, whose first text is the kind that was found. Both Blu-ray
    // workflows expect the same one.
    const char* warning;
};

const char* const audioEmpty = "There are no audio files on the list. Add audio files to the list and try again.";
const char* const videoEmpty = "There are no video files on the list. Add video files to the list and try again.";
const char* const foldersEmpty = "There are no folders on the list. Add folders to the list and try again.";
const char* const notCD = "The media on the drive is not a CD. Insert a writable CD on the drive and try again.";
const char* const notDVD = "The media on the drive is not a DVD. Insert a writable DVD on the drive and try again.";
const char* const notBD =
    "The media on the drive is not a Blu-ray. Insert a writable Blu-ray on the drive and try again.";

// Audio and video commands share the list arrayMediaFiles and differ only in the words for an
// empty one. The refused kinds vary from row to row, so CD, DVD, BD and Other are each tried as a
// wrong kind.
const Workflow workflows[] = {
    {Command::BurnAudioCd, "Burn_Audio_CD", "list arrayMediaFiles", "No audio files on the list", audioEmpty, "CD",
     "DVD", "Media not CD", notCD, "Warning 0060."},
    {Command::BurnMp3Cd, "Burn_Audio_MP3_CD", "list arrayMediaFiles", "No audio files on the list", audioEmpty, "CD",
     "BD", "Media not CD", notCD, "Warning 0050."},
    {Command::BurnMp3Dvd, "Burn_Audio_MP3_DVD", "list arrayMediaFiles", "No audio files on the list", audioEmpty, "DVD",
     "CD", "Media not DVD", notDVD, "Warning 0010."},
    {Command::BurnVideoDvd, "Burn_Video_DVD", "list arrayMediaFiles", "No video files on the list", videoEmpty, "DVD",
     "Other", "Media not DVD", notDVD, "Warning 0000."},
    {Command::BurnVideoBluray, "Burn_Video_Bluray", "list arrayMediaFiles", "No video files on the list", videoEmpty,
     "BD", "DVD", "Media not Blu-ray", notBD, "Warning 0090."},
    {Command::BurnDataCd, "Burn_Data_CD", "list arrayDataFolders", "No folders on the list", foldersEmpty, "CD",
     "Other", "Media not CD", notCD, "Warning 0070."},
    {Command::BurnDataDvd, "Burn_Data_DVD", "list arrayDataFolders", "No folders on the list", foldersEmpty, "DVD",
     "CD", "Media not DVD", notDVD, "Warning 0020."},
    {Command::BurnDataBluray, "Burn_Data_Bluray", "list arrayDataFolders", "No folders on the list", foldersEmpty, "BD",
     "CD", "Media not Blu-ray", notBD, "Warning 0090."},
};

// A whole log entry with its "box " prefix, shared by the burn workflows, the image burn and the
// writing of a copy.
const QString noDiscBurn =
    "box No disc / There is no disc on the drive. Insert a writable media on the drive and try again.";
const QString notWritableBox = "box Media not writable / The media on the drive is not writable. Insert a writable "
                               "media on the drive and try again.";

QString box(const QString& message, const QString& informative) { return "box " + message + " / " + informative; }

}  // namespace

// QtTest stores column values in QVariant, so Command must be a declared metatype before addColumn
// and QFETCH can use it. The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Command)

class RefusalsTest : public QObject {
    Q_OBJECT

private slots:
    void checks_data();
    void checks();
    void tableNamesItsCallers();
    void sentencesStartInUpperCase_data();
    void sentencesStartInUpperCase();
};

// Each row sets the answers, then gives the verdict and the complete log. The log shows where the
// checks stop, so answers that come after a refusal can be set to values that would pass.
void RefusalsTest::checks_data()
{
    QTest::addColumn<Command>("caller");
    QTest::addColumn<bool>("listEmpty");
    QTest::addColumn<bool>("driveEmpty");
    QTest::addColumn<bool>("oneTime");
    QTest::addColumn<bool>("reWritable");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("debug");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<QStringList>("log");

    // Short names for the four drive questions, so that the expected logs below read as sequences.
    const QString d = "isDriveEmpty", o = "isMediaOneTimeWritable", r = "isMediaReWritable",
                  t = "typeOfMediaInTheDrive";

    for (const Workflow& w : workflows) {
        const QString name = w.tag;
        // An empty list is refused before the drive is asked anything, debug or not.
        QTest::addRow("%s: empty list", w.tag) << w.caller << true << true << false << false << QString(w.kind) << true
                                               << false << QStringList{w.list, box(w.emptyMessage, w.emptyInformative)};
        // Both writable answers are yes, yet the rewritable question is not in the log: a yes to
        // write-once settles it, and the kind is asked next.
        QTest::addRow("%s: write-once medium", w.tag) << w.caller << false << false << true << true << QString(w.kind)
                                                      << false << true << QStringList{w.list, d, o, t};
        // Here write-once is answered no, so the rewritable question follows, and its yes lets the
        // checks go on to the kind.
        QTest::addRow("%s: rewritable medium", w.tag) << w.caller << false << false << false << true << QString(w.kind)
                                                      << false << true << QStringList{w.list, d, o, r, t};
        // An empty drive ends the checks before any question about the medium. Debug is on, and
        // still there is only one box.
        QTest::addRow("%s: no disc", w.tag) << w.caller << false << true << true << true << QString(w.kind) << true
                                            << false << QStringList{w.list, d, noDiscBurn};
        // Both questions must be answered no before the medium is refused, and its kind is then
        // not asked.
        QTest::addRow("%s: not writable", w.tag) << w.caller << false << false << false << false << QString(w.kind)
                                                 << true << false << QStringList{w.list, d, o, r, notWritableBox};
        QTest::addRow("%s: wrong kind", w.tag)
            << w.caller << false << false << true << false << QString(w.otherKind) << false << false
            << QStringList{w.list, d, o, t, box(w.kindMessage, w.kindInformative)};
        // Debug adds a second box after the refusal and does not change the verdict. An audio CD
        // burn on a DVD ends with "box DVD / Warning 0060."
        QTest::addRow("%s: wrong kind, debug", w.tag)
            << w.caller << false << false << true << false << QString(w.otherKind) << true << false
            << QStringList{w.list, d, o, t, box(w.kindMessage, w.kindInformative), box(w.otherKind, w.warning)};
    }

    // Joins two paths the loop tests apart: the medium passes only as rewritable, then fails on
    // its kind, so all four drive questions are in the log.
    QTest::newRow("data DVD on a CD, debug")
        << Command::BurnDataDvd << false << false << false << true << "CD" << true << false
        << QStringList{"list arrayDataFolders", d, o, r, t, box("Media not DVD", notDVD), box("CD", "Warning 0020.")};
    QTest::newRow("kind words are case-sensitive")
        << Command::BurnAudioCd << false << false << true << false << "cd" << false << false
        << QStringList{"list arrayMediaFiles", d, o, t, box("Media not CD", notCD)};

    // An image burn asks about neither a list nor the kind, so even "Other" passes once the medium
    // is writable.
    QTest::newRow("image burn passes") << Command::BurnImage << false << false << false << true << "Other" << false
                                       << true << QStringList{d, o, r};
    QTest::newRow("image burn, no disc") << Command::BurnImage << false << true << true << true << "DVD" << false
                                         << false << QStringList{d, noDiscBurn};
    QTest::newRow("image burn, not writable") << Command::BurnImage << false << false << false << false << "DVD" << true
                                              << false << QStringList{d, o, r, notWritableBox};
    // The list is set to empty, but writing a copy does not ask about it, so the missing disc is
    // the only refusal.
    QTest::newRow("duplicate blank, no disc")
        << Command::WriteCopy << true << true << true << true << "CD" << false << false << QStringList{d, noDiscBurn};
    QTest::newRow("duplicate blank passes")
        << Command::WriteCopy << true << false << true << false << "CD" << false << true << QStringList{d, o};
    QTest::newRow("disc to copy, no disc")
        << Command::CopyDisc << false << true << false << false << "CD" << false << false
        << QStringList{
               d, box("No disc", "There is no disc on the drive. Insert a media on the drive to copy and try again.")};
    // Both writable answers are no, and the copy still passes after the single question whether a
    // disc is there.
    QTest::newRow("disc to copy need not be writable")
        << Command::CopyDisc << false << false << false << false << "CD" << true << true << QStringList{d};

    // Each purpose has its own advice for a missing disc. Erasing asks for a rewritable medium,
    // where burning asks for a writable one.
    const QString noDiscErase =
        box("No disc", "There is no disc on the drive. Insert a rewritable media on the drive and try again.");
    const QString notRewritable =
        box("Media not rewritable",
            "The media on the drive is not rewritable. Insert a rewritable media on the drive and try again.");
    // Full and quick erase must ask the same questions in the same order and refuse with the same
    // words.
    for (Command erase : {Command::EraseFull, Command::EraseQuick}) {
        const char* tag = erase == Command::EraseFull ? "full" : "quick";
        QTest::addRow("erase %s, no disc", tag)
            << erase << false << true << true << true << "CD" << false << false << QStringList{d, noDiscErase};
        // Write-once is not asked: only a rewritable medium can be erased.
        QTest::addRow("erase %s, write-once", tag)
            << erase << false << false << true << false << "CD" << false << false << QStringList{d, r, notRewritable};
        QTest::addRow("erase %s passes", tag)
            << erase << false << false << false << true << "CD" << false << true << QStringList{d, r};
    }
    QTest::newRow("disc info, no disc")
        << Command::DiscInformation << false << true << false << false << "CD" << false << false
        << QStringList{d, box("No disc", "There is no disc on the drive. Insert a media on the drive and try again.")};
    QTest::newRow("disc info passes") << Command::DiscInformation << false << false << false << false << "Other" << true
                                      << true << QStringList{d};
    // The list and the drive are both empty here and the command still passes, with nothing in the
    // log.
    QTest::newRow("eject asks nothing") << Command::EjectTray << true << true << false << false << "" << true << true
                                        << QStringList{};
    QTest::newRow("close tray asks nothing")
        << Command::CloseTray << true << true << false << false << "" << true << true << QStringList{};
}

void RefusalsTest::checks()
{
    QFETCH(Command, caller);
    QFETCH(bool, listEmpty);
    QFETCH(bool, driveEmpty);
    QFETCH(bool, oneTime);
    QFETCH(bool, reWritable);
    QFETCH(QString, kind);
    QFETCH(bool, debug);
    QFETCH(bool, passes);
    QFETCH(QStringList, log);

    RecordingChecks checks;
    checks.listEmpty = listEmpty;
    checks.driveEmpty = driveEmpty;
    checks.oneTime = oneTime;
    checks.reWritable = reWritable;
    checks.kind = kind;
    checks.debug = debug;
    // This call fills the log, so it has to come before the log is compared.
    QCOMPARE(passesChecks(caller, checks), passes);
    // The lists must be equal entry by entry, so an extra, missing or reordered question fails,
    // and so does a changed word in a box.
    QCOMPARE(checks.log, log);
}

void RefusalsTest::tableNamesItsCallers()
{
    // The names are how the controller's log and the burn button reach a row.
    QCOMPARE(QString(checksOf(Command::BurnVideoBluray).name), QString("Burn_Video_Bluray"));
    // A row's name need not resemble its command: CloseTray is found under OnToolsLoadDisc.
    QCOMPARE(QString(checksOf(Command::CloseTray).name), QString("OnToolsLoadDisc"));
    // Compares addresses and not contents, so the lookup must return the very row in the table.
    // Two rows with the same caller would fail here, because the lookup can return only one of
    // them.
    for (const CommandChecks& row : refusalTable)
        QCOMPARE(&checksOf(row.caller), &row);
}

void RefusalsTest::sentencesStartInUpperCase_data()
{
    QTest::addColumn<QString>("text");
    // Several commands share a text, so each distinct one is tested once. Null texts are left out
    // before they are looked up.
    QStringList seen;
    for (const CommandChecks& row : refusalTable)
        for (const RefusalStep& step : row.steps)
            for (const char* text : {step.message, step.informative})
                if (text && !seen.contains(QString::fromUtf8(text))) {
                    seen << QString::fromUtf8(text);
                    // The text is passed as an argument and not as the format, so a percent sign
                    // in it would do no harm.
                    QTest::addRow("%s", text) << seen.last();
                }
}

void RefusalsTest::sentencesStartInUpperCase()
{
    QFETCH(QString, text);
    // A stop counts as the end of a sentence only when white space follows. "There is no disc on
    // the drive. Insert a media on the drive and try again." gives two parts, and the last keeps
    // its stop.
    static const QRegularExpression sentenceEnd("[.!?]\\s+");
    // Empty parts have to be skipped, because front() must not be called on an empty string.
    for (const QString& sentence : text.split(sentenceEnd, Qt::SkipEmptyParts))
        QVERIFY2(sentence.front().isUpper(), qPrintable(sentence));
}

QTEST_GUILESS_MAIN(RefusalsTest)
#include "tst_refusals.moc"
