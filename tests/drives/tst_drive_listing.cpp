// The drive listing (list -format keys) read into records, the current drive, the stored
// setting and the slots; and the choice of a slot.

#include "core/drives/DriveListing.h"

#include <QtTest>

namespace {

// The count line the utility starts with; the reader needs none.
const QString header = QStringLiteral("drives=3");

// One drive's record as the utility prints it.
QString line(const QString& number, const QString& vendor, const QString& product)
{
    // No newline follows the last field, because listingOf puts one between records and one at the
    // end. Revision, bus and path only fill the record out; recordsOf shows number, vendor and
    // model.
    return "drive=" + number + "\nvendor=" + vendor + "\nproduct=" + product +
           "\nrevision=1.00\nbus=USB\npath=/dev/sr" + number;
}

// Ends the last line too, so a text without its final newline has to be put together by hand, as
// one row of listing_data does.
QString listingOf(const QStringList& lines) { return lines.join(u'\n') + u'\n'; }

// Flattens each drive to number|vendor|model in listing order, so one QCOMPARE covers the three
// fields and the order. A missing field leaves its place empty: a drive with nothing but a number
// reads 3||.
QStringList recordsOf(const QList<DriveInfo>& drives)
{
    QStringList out;
    for (const DriveInfo& d : drives)
        out << d.number + "|" + d.vendor + "|" + d.model;
    return out;
}

// Titles with "<layout>" for a slot whose title is left alone; flags as one 0/1 digit a slot.
QStringList titlesOf(const DriveListing& r)
{
    QStringList out;
    // value_or replaces only a title that is absent; one that is set but empty would still show as
    // an empty string.
    for (const DriveSlotState& s : r.driveSlots)
        out << s.title.value_or(QStringLiteral("<layout>"));
    return out;
}

// The member pointer lets one function read either flag. Positions count from the left, so 010000
// means the second slot alone has the flag, and the length of the string is the number of slots.
QString flagsOf(const DriveListing& r, bool DriveSlotState::*flag)
{
    QString out;
    for (const DriveSlotState& s : r.driveSlots)
        out += (s.*flag) ? u'1' : u'0';
    return out;
}

// Numbers start at 1 and agree with the slots: the third drive is 3, VENDOR3, MODEL3. A count of 0
// gives an empty list, which slotChoice uses for a choice with no drive there.
QList<DriveInfo> drivesNumbered(int count)
{
    QList<DriveInfo> drives;
    for (int i = 1; i <= count; ++i)
        drives.append({QString::number(i), "VENDOR" + QString::number(i), "MODEL" + QString::number(i)});
    return drives;
}

}  // namespace

// Qt Test calls the slot named like a test plus _data first, then runs the test once per row.
// QFETCH looks a column up by name and type, so an addColumn and its QFETCH must change together.
class DriveListingTest : public QObject {
    Q_OBJECT

private slots:
    void listing_data();
    void listing();
    void trimming_data();
    void trimming();
    void slotChoice_data();
    void slotChoice();
};

void DriveListingTest::listing_data()
{
    QTest::addColumn<QString>("text");
    // The display text kept in the setting, written vendor - model; empty when nothing has been
    // kept yet.
    QTest::addColumn<QString>("remembered");
    // The drive number in force before the reading. It comes back as the current one only when the
    // listing holds no drive.
    QTest::addColumn<QString>("incomingNumber");
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QString>("current");
    // The texts handed back to be stored. The list is empty when the remembered drive is found or
    // no drive is listed; otherwise it holds the text of the drive taken instead.
    QTest::addColumn<QStringList>("stores");
    QTest::addColumn<QStringList>("titles");
    // Checked and hidden have one digit a slot, and there are at least six slots however few
    // drives are listed.
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QString>("hidden");

    const QString l1 = line("1", "ACME", "DW-100");
    const QString l2 = line("2", "PLEXTOR", "PX-891SAF");
    const QString l3 = line("3", "HL-DT-ST", "BD-RE BH16NS40");
    const QString a = "ACME - DW-100", p = "PLEXTOR - PX-891SAF", h = "HL-DT-ST - BD-RE BH16NS40";
    const QString layout = "<layout>";

    // The remembered text belongs to the second drive, so that one becomes current and nothing is
    // stored again. Slots three to six have no drive: they keep the layout's title and are hidden.
    QTest::newRow("two drives") << listingOf({header, l1, l2}) << p << "1"
                                << QStringList{"1|ACME|DW-100", "2|PLEXTOR|PX-891SAF"} << "2" << QStringList{}
                                << QStringList{a, p, layout, layout, layout, layout} << "010000"
                                << "001111";
    // With nothing remembered the first drive is taken, and its text is stored for the next time.
    QTest::newRow("first run") << listingOf({header, l1, l2}) << ""
                               << "1" << QStringList{"1|ACME|DW-100", "2|PLEXTOR|PX-891SAF"} << "1" << QStringList{a}
                               << QStringList{a, p, layout, layout, layout, layout} << "100000"
                               << "001111";
    // The fallback is the first record, not the lowest number: drive 2 is listed first, so it
    // becomes current and the first slot is checked. The flags follow the position in the listing.
    QTest::newRow("remembered not found")
        << listingOf({header, l2, l1}) << "OLD - GONE"
        << "1" << QStringList{"2|PLEXTOR|PX-891SAF", "1|ACME|DW-100"} << "2" << QStringList{p}
        << QStringList{p, a, layout, layout, layout, layout} << "100000"
        << "001111";
    // The text is compared with its case. The fallback lands on the same drive here, so the stored
    // text is what tells the two apart: a match regardless of case would store nothing.
    QTest::newRow("remembered differs in case")
        << listingOf({header, l1, l2}) << "acme - dw-100"
        << "1" << QStringList{"1|ACME|DW-100", "2|PLEXTOR|PX-891SAF"} << "1" << QStringList{a}
        << QStringList{a, p, layout, layout, layout, layout} << "100000"
        << "001111";
    QTest::newRow("remembered third") << listingOf({header, l1, l2, l3}) << h << "1"
                                      << QStringList{"1|ACME|DW-100", "2|PLEXTOR|PX-891SAF",
                                                     "3|HL-DT-ST|BD-RE BH16NS40"}
                                      << "3" << QStringList{} << QStringList{a, p, h, layout, layout, layout}
                                      << "001000"
                                      << "000111";

    // The count line still says 3 although seven records follow. Seven drives are expected all the
    // same, so the slots must come from the records.
    QStringList seven{header};
    QStringList sevenRecords, sevenTitles;
    for (int i = 1; i <= 7; ++i) {
        seven << line(QString::number(i), "V" + QString::number(i), "M" + QString::number(i));
        // arg replaces every %1 at once, so for 7 this gives 7|V7|M7.
        sevenRecords << QString("%1|V%1|M%1").arg(i);
        if (i <= 6)
            sevenTitles << QString("V%1 - M%1").arg(i);
    }
    // A drive past the sixth has a slot of its own after the layout's six.
    sevenTitles << "V7 - M7";
    // Seven drives make seven digits: the last slot is checked, and none is hidden since each has
    // a drive.
    QTest::newRow("the seventh drive") << listingOf(seven) << "V7 - M7"
                                       << "1" << sevenRecords << "7" << QStringList{} << sevenTitles << "0000001"
                                       << "0000000";

    // Numbers of two digits: twelve drives, the eleventh remembered.
    QStringList twelve{"drives=12"};
    QStringList twelveRecords, twelveTitles;
    for (int i = 1; i <= 12; ++i) {
        twelve << line(QString::number(i), "V" + QString::number(i), "M" + QString::number(i));
        twelveRecords << QString("%1|V%1|M%1").arg(i);
        twelveTitles << QString("V%1 - M%1").arg(i);
    }
    // The number must be read whole: drive 11 is current, not 1, and the mark stands at the
    // eleventh of twelve places.
    QTest::newRow("twelve drives") << listingOf(twelve) << "V11 - M11"
                                   << "1" << twelveRecords << "11" << QStringList{} << twelveTitles << "000000000010"
                                   << "000000000000";

    // Twins share one display text, so the remembered text fits both. Both slots are checked, and
    // the later drive, 2, becomes current.
    const QString twin1 = line("1", "ACME", "DW-100"), twin2 = line("2", "ACME", "DW-100");
    QTest::newRow("two identical drives")
        << listingOf({header, twin1, twin2}) << a << "1" << QStringList{"1|ACME|DW-100", "2|ACME|DW-100"} << "2"
        << QStringList{} << QStringList{a, a, layout, layout, layout, layout} << "110000"
        << "001111";
    // The first drive supplies the text to store, but its twin has the same text, so the current
    // drive is again the later one, 2, and both slots are checked.
    QTest::newRow("two identical drives, first run")
        << listingOf({header, twin1, twin2}) << ""
        << "1" << QStringList{"1|ACME|DW-100", "2|ACME|DW-100"} << "2" << QStringList{a}
        << QStringList{a, a, layout, layout, layout, layout} << "110000"
        << "001111";

    // Values padded with blanks and tabs; the blanks inside a product name stay, and so does
    // a name longer than the human listing's column.
    const QString padded = "drive=4\nvendor=  \tACME  \t \nproduct=   DVD RW  X \t  \nrevision=REV9";
    // Only the ends are trimmed, so the two blanks between RW and X stay. The drive says it is
    // number 4 yet takes the first slot, and there is no count line here.
    QTest::newRow("padded values") << listingOf({header, padded}) << ""
                                   << "1" << QStringList{"4|ACME|DVD RW  X"} << "4" << QStringList{"ACME - DVD RW  X"}
                                   << QStringList{"ACME - DVD RW  X", layout, layout, layout, layout, layout}
                                   << "100000"
                                   << "011111";
    // The value starts after the first equals sign of its line and runs to the end, so a second
    // one belongs to the name.
    const QString longName = line("1", "Virtual", "a folder of a long name=with an equals sign");
    QTest::newRow("long name with =")
        << listingOf({header, longName}) << ""
        << "1" << QStringList{"1|Virtual|a folder of a long name=with an equals sign"} << "1"
        << QStringList{"Virtual - a folder of a long name=with an equals sign"}
        << QStringList{"Virtual - a folder of a long name=with an equals sign", layout, layout, layout, layout, layout}
        << "100000"
        << "011111";

    // A record gives what it says; keys not known here and lines that are no fact are passed
    // over, also before the first record.
    QTest::newRow("odd records") << listingOf({"no fact here", "vendor=BEFORE", "drive=2", "vendor=ACME", "colour=red",
                                               "drive=3", "drive=5", "product=R-AND-MORE", "garbage"})
                                 << ""
                                 << "1" << QStringList{"2|ACME|", "3||", "5||R-AND-MORE"} << "2"
                                 << QStringList{"ACME - "}
                                 << QStringList{"ACME - ", " - ", " - R-AND-MORE", layout, layout, layout} << "100000"
                                 << "000111";
    // Built without listingOf, so the text stops right after the path value; the record must still
    // be complete.
    QTest::newRow("last line without newline")
        << header + "\n" + l1 << a << "1" << QStringList{"1|ACME|DW-100"} << "1" << QStringList{}
        << QStringList{a, layout, layout, layout, layout, layout} << "100000"
        << "011111";

    // Shared by the rows without a drive. There the first slot stays visible, 011111, and keeps
    // the layout's title, so the menu never loses all six.
    const QStringList noTitles{layout, layout, layout, layout, layout, layout};
    // A drive is remembered but none is listed. Nothing is stored, so the setting survives while
    // the drive is away.
    QTest::newRow("no drive: count only")
        << listingOf({"drives=0"}) << a << "1" << QStringList{} << "1" << QStringList{} << noTitles << "000000"
        << "011111";
    // The table for people holds no key=value line, so it gives no record although it names a
    // drive.
    QTest::newRow("no drive: the human listing") << "#  Vendor   Product            Rev  Bus\n1  ACME     DW-100\n"
                                                 << ""
                                                 << "1" << QStringList{} << "1" << QStringList{} << noTitles << "000000"
                                                 << "011111";
    QTest::newRow("no drive: no output") << ""
                                         << ""
                                         << "1" << QStringList{} << "1" << QStringList{} << noTitles << "000000"
                                         << "011111";
    // An incoming 5 tells the kept number from a fixed 1, which the rows above could not.
    QTest::newRow("no drive keeps the incoming number")
        << listingOf({header}) << ""
        << "5" << QStringList{} << "5" << QStringList{} << noTitles << "000000"
        << "011111";
}

void DriveListingTest::listing()
{
    QFETCH(QString, text);
    QFETCH(QString, remembered);
    QFETCH(QString, incomingNumber);
    QFETCH(QStringList, records);
    QFETCH(QString, current);
    QFETCH(QStringList, stores);
    QFETCH(QStringList, titles);
    QFETCH(QString, checked);
    QFETCH(QString, hidden);

    // One call returns the drives, the current number, the texts to store and the slots, so the
    // checks below all look at the same reading.
    const DriveListing r = readDriveListing(text, remembered, incomingNumber);
    QCOMPARE(recordsOf(r.drives), records);
    QCOMPARE(r.selectedDrive, current);
    // The whole list is compared, so a text handed back twice would fail as well as a wrong one.
    QCOMPARE(r.storedDisplayTexts, stores);
    QCOMPARE(titlesOf(r), titles);
    // Comparing the strings also checks the number of slots, since a slot too many or too few
    // changes their length.
    QCOMPARE(flagsOf(r, &DriveSlotState::checked), checked);
    QCOMPARE(flagsOf(r, &DriveSlotState::hidden), hidden);
}

void DriveListingTest::trimming_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");
    QTest::newRow("blanks and tabs") << " \t ACME\t "
                                     << "ACME";
    QTest::newRow("inside kept") << "  DVD  RW "
                                 << "DVD  RW";
    // Carriage return and newline stay, which a call to QString::trimmed would have removed.
    QTest::newRow("other white space kept") << "\rACME\n"
                                            << "\rACME\n";
    QTest::newRow("only blanks") << " \t  "
                                 << "";
    QTest::newRow("empty") << ""
                           << "";
}

void DriveListingTest::trimming()
{
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    QCOMPARE(trimSpacesAndTabs(text), trimmed);
}

// Slots count from 1, and a slot is chosen only if a drive stands behind it. In the refused rows
// the last three columns are filler, as the test returns before comparing them.
void DriveListingTest::slotChoice_data()
{
    QTest::addColumn<int>("driveCount");
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("checked");
    // Three drives still give six marks, the third one set.
    QTest::newRow("slot 3 of 3") << 3 << 3 << true << "3"
                                 << "VENDOR3 - MODEL3"
                                 << "001000";
    QTest::newRow("slot 1 of 3") << 3 << 1 << true << "1"
                                 << "VENDOR1 - MODEL1"
                                 << "100000";
    QTest::newRow("slot 6 of 7") << 7 << 6 << true << "6"
                                 << "VENDOR6 - MODEL6"
                                 << "0000010";
    // Slot 4 is within the layout's six but past the last drive, so it is refused.
    QTest::newRow("slot 4 of 3") << 3 << 4 << false << ""
                                 << ""
                                 << "";
    QTest::newRow("slot 1, no drive") << 0 << 1 << false << ""
                                      << ""
                                      << "";
    // The lower limit: without it, a step from slot to list index would give -1.
    QTest::newRow("slot 0") << 3 << 0 << false << ""
                            << ""
                            << "";
    // The last drive can be chosen past the sixth slot too, and the marks grow to seven.
    QTest::newRow("slot 7 of 7") << 7 << 7 << true << "7"
                                 << "VENDOR7 - MODEL7"
                                 << "0000001";
    QTest::newRow("slot 11 of 12") << 12 << 11 << true << "11"
                                   << "VENDOR11 - MODEL11"
                                   << "000000000010";
    QTest::newRow("slot 8 of 7") << 7 << 8 << false << ""
                                 << ""
                                 << "";
}

void DriveListingTest::slotChoice()
{
    QFETCH(int, driveCount);
    QFETCH(int, slot);
    QFETCH(bool, chosen);
    QFETCH(QString, current);
    QFETCH(QString, stored);
    QFETCH(QString, checked);

    const std::optional<SlotChoice> choice = chooseSlot(drivesNumbered(driveCount), slot);
    QCOMPARE(choice.has_value(), chosen);
    // A refused choice holds no value, so the reads through choice-> below would be undefined.
    if (!chosen)
        return;
    QCOMPARE(choice->selectedDrive, current);
    QCOMPARE(choice->storedDisplayText, stored);
    // Built from the left in slot order, like flagsOf, so the marks can be compared with the same
    // kind of digit string.
    QString marks;
    for (bool on : choice->checked)
        marks += on ? u'1' : u'0';
    QCOMPARE(marks, checked);
}

// Nothing here needs a window, so a QCoreApplication is enough and the test runs without a
// display.
QTEST_GUILESS_MAIN(DriveListingTest)
#include "tst_drive_listing.moc"
