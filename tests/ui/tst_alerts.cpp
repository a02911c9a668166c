// The message boxes as runAlert builds and runs them, offscreen: the icon of each style, a text
// column wide enough for a one-line message, long texts kept within bounds, and the answer of
// the button pressed.

#include "gui/dialogs/Alert.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(AlertStyle)

namespace {
QLabel* labelOf(QMessageBox* box, const char* name) { return box->findChild<QLabel*>(QLatin1String(name)); }

// Lines a label takes at the width it was given.
int linesOf(const QLabel* label)
{
    const QMargins margins = label->contentsMargins();
    return (label->heightForWidth(label->width()) - margins.top() - margins.bottom()) /
           label->fontMetrics().lineSpacing();
}

// Answers the next box that comes up with the button of that title, or with Escape when the
// title is empty.
void answerNextBox(const QString& title)
{
    QTimer::singleShot(0, [title] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        if (title.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        for (QAbstractButton* b : box->buttons())
            if (b->text() == title)
                return b->click();
        QFAIL("no such button");
    });
}
}  // namespace

class TestAlerts : public QObject {
    Q_OBJECT
private slots:
    void oneLineMessagesStayOnOneLine_data();
    void oneLineMessagesStayOnOneLine();
    void longTextsWrapWithinBounds();
    void answersAreThePlaceInTheRequest();
};

void TestAlerts::oneLineMessagesStayOnOneLine_data()
{
    QTest::addColumn<AlertStyle>("style");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("informative");
    QTest::addColumn<int>("icon");
    QTest::newRow("start-up failure") << AlertStyle::Critical << "Error"
                                      << "Error #0008. Application will exit." << int(QMessageBox::Critical);
    QTest::newRow("stop writing") << AlertStyle::Warning << "Stop writing the disc?"
                                  << "A DVD+R that is cancelled while it is written cannot be used again."
                                  << int(QMessageBox::Warning);
    QTest::newRow("refusal") << AlertStyle::Warning << "Media not CD"
                             << "The media on the drive is not a CD. Insert a writable CD on the drive and try again."
                             << int(QMessageBox::Warning);
    QTest::newRow("information") << AlertStyle::Informational << "Disc Information"
                                 << "No Media Inserted" << int(QMessageBox::Information);
}

void TestAlerts::oneLineMessagesStayOnOneLine()
{
    QFETCH(AlertStyle, style);
    QFETCH(QString, message);
    QFETCH(QString, informative);
    QFETCH(int, icon);
    const std::unique_ptr<QMessageBox> box(buildAlertBox({message, informative, {"Close"}, style}));
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));

    QCOMPARE(int(box->icon()), icon);
    QCOMPARE(int(alertIcon(style)), icon);
    QLabel* text = labelOf(box.get(), "qt_msgbox_label");
    QLabel* info = labelOf(box.get(), "qt_msgbox_informativelabel");
    QVERIFY(text && info);
    QVERIFY(text->width() >= alertMinimumTextWidth(box->fontMetrics()));
    QVERIFY(box->width() > alertMinimumTextWidth(box->fontMetrics()));
    QCOMPARE(linesOf(text), 1);
    // A line that fits the widest column is never broken.
    QVERIFY(info->fontMetrics().horizontalAdvance(informative) <= alertMaximumTextWidth(box->fontMetrics()));
    QCOMPARE(linesOf(info), 1);
}

void TestAlerts::longTextsWrapWithinBounds()
{
    const QString sentence = "The folder could not be read for the disc because it is not there any more. ";
    const std::unique_ptr<QMessageBox> box(buildAlertBox(
        {"The folder Music could not be read for the disc.", sentence.repeated(4), {"Close"}, AlertStyle::Critical}));
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    QLabel* info = labelOf(box.get(), "qt_msgbox_informativelabel");
    QVERIFY(linesOf(info) >= 3);
    QVERIFY(info->width() <= alertMaximumTextWidth(box->fontMetrics()) + 2 * info->fontMetrics().averageCharWidth());
}

void TestAlerts::answersAreThePlaceInTheRequest()
{
    // The box shows its buttons by role, "Cancel" apart; the answer is still the request's order.
    answerNextBox("Yes");
    QCOMPARE(showAlert("Stop writing the disc?", "The disc will be left blank or unreadable.", {"No", "Yes"},
                       AlertStyle::Warning),
             1);
    answerNextBox("Cancel");
    QCOMPARE(showAlert("Insert a blank disc and click OK.", "", {"OK", "Cancel"}), 1);
    answerNextBox(QString());
    QCOMPARE(showAlert("Erase?", "", {"Erase", "Keep", "Cancel"}), 2);

    const std::unique_ptr<QMessageBox> box(buildAlertBox({"Stop writing the disc?", "", {"No", "Yes"}}));
    QCOMPARE(box->defaultButton()->text(), QStringLiteral("No"));
}

QTEST_MAIN(TestAlerts)
#include "tst_alerts.moc"
