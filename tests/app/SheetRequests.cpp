// The requests, once the sheet is up:
//   escape       Escape pressed on the sheet
//   quit-key     the Quit keys (Ctrl+Q) pressed on the sheet
//   close-sheet  the window system's close request (WM_DELETE_WINDOW) sent to the sheet
//   close-main   the same request sent to the main window
// The close requests come from a connection of their own to the X server, as a window manager
// sends them when its close button or Alt+F4 is used. Printed: "SHEET UP" when the request is
// made; for the requests that must leave the program running, "sheetStayed=0|1" once the request
// has been handled, then "workDone=1|0" and what the work left ("listed=N").
// While the busy window's disc is being written, close-main and quit-key bring a question: it is
// printed ("QUESTION\t<message>\t<informative>\t<buttons>", new lines as "\n"), answered with
// Escape ("keptWriting=1|0" once it has gone), the request is made again and the question
// answered with a click on Stop and Quit, after "utilityPid=N" names the utility then writing.

#include "SheetRequests.h"
#include "gui/dialogs/OperationWindows.h"
#include "gui/dialogs/BurnOptionsDialog.h"

#include "support/WholeApplication.h"
#include "core/compilation/FolderSize.h"
#include "core/compilation/MediaFiles.h"
#include "core/compilation/SizeText.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/dialogs/Alert.h"
#include "gui/dialogs/Panel.h"
#include "core/jobs/DiscJob.h"
#include "gui/dialogs/FolderCheckDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QEventLoop>
#include <QPointer>
#include <QSemaphore>
#include <QTest>
#include <QTimer>

#include <xcb/xcb.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>

namespace {

void say(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

void sendCloseRequest(WId window)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        say("no connection to the X server");
        xcb_disconnect(c);
        return;
    }
    xcb_client_message_event_t e;
    std::memset(&e, 0, sizeof e);
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = xcb_window_t(window);
    e.type = atom(c, "WM_PROTOCOLS");
    e.data.data32[0] = atom(c, "WM_DELETE_WINDOW");
    e.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, e.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
    // A round trip: the server has handled the request before the connection goes.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    xcb_disconnect(c);
}

// Runs the event loop until `done` holds, or for `ms` at most.
bool turnUntil(const std::function<bool()>& done, int ms)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(10);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    if (!done())
        loop.exec();
    return done();
}

// Notes the close event that reaches a widget.
class CloseSeen : public QObject {
public:
    explicit CloseSeen(QWidget* w) { w->installEventFilter(this); }
    bool seen = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            seen = true;
        return false;
    }
};

// The data sheet's work starts from the sheet's own timer, armed when it loads; this holds the
// timer from the moment the sheet shows until release().
// Holds the conversion: the program's ffmpeg becomes a script that waits for a file before it
// runs the real one, so that the converting sheet is certainly still up when the request comes
// (four short tones are otherwise converted before a loaded machine delivers the key press).
// The script gives up when the program has gone, as it does at once on Quit; it lives in the
// case's home, which the test removes.
class ConversionHold {
public:
    explicit ConversionHold(Application& d) : m_folder(QDir::homePath() + QStringLiteral("/conversion-hold"))
    {
        QDir().mkpath(m_folder);
        const QString script = m_folder + QStringLiteral("/ffmpeg");
        QFile f(script);
        f.open(QIODevice::WriteOnly);
        f.write(QStringLiteral("#!/bin/sh\n"
                               "while [ ! -e '%1' ]; do kill -0 $PPID 2>/dev/null || exit 1; sleep 0.05; done\n"
                               "exec '%2' \"$@\"\n")
                    .arg(goFile(), d.session().ffmpegPath)
                    .toUtf8());
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        d.setFfmpegPath(script);
    }
    void release()
    {
        QFile go(goFile());
        go.open(QIODevice::WriteOnly);
    }

private:
    QString goFile() const { return m_folder + QStringLiteral("/go"); }
    QString m_folder;
};

class DataSheetHold : public QObject {
public:
    DataSheetHold() { qApp->installEventFilter(this); }
    void release()
    {
        if (m_held)
            m_held->start();
        m_held = nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* sheet = qobject_cast<FolderCheckDialog*>(watched); sheet && sheet->timerCloseWindow) {
                m_held = sheet->timerCloseWindow;
                m_held->stop();
            }
        return false;
    }

private:
    QPointer<QTimer> m_held;
};

// The drive utility this process started, from /proc; 0 when there is none.
qint64 childUtilityPid()
{
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        QFile stat("/proc/" + entry + "/stat");
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (comm) state ppid ...": the name in brackets may hold blanks.
        const QString line = QString::fromUtf8(stat.readAll());
        const qsizetype close = line.lastIndexOf(')');
        const QString name = line.mid(line.indexOf('(') + 1, close - line.indexOf('(') - 1);
        const QStringList rest = line.mid(close + 2).split(' ');
        if (name == "drutil" && rest.size() > 1 && rest[1].toLongLong() == ::getpid())
            return pid;
    }
    return 0;
}

QMessageBox* questionUp()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box && box->isVisible() && box->windowHandle() && box->windowHandle()->isExposed() ? box : nullptr;
}

QStringList audioFiles(const QString& folder)
{
    QStringList paths;
    for (const QString& name : QDir(folder).entryList({"*.wav"}, QDir::Files, QDir::Name))
        paths << folder + "/" + name;
    return paths;
}

// The Data tab's burn of one folder as a Data CD.
void burnDataCD(Application& d, const QString& folder)
{
    d.mainWindow()->tabAction(MainTab::Data)->trigger();
    d.mainWindow()->kindButton(DiscKindId::DataCD)->click();
    const quint64 bytes = folderSize(folder);
    d.dataList().setFolders({{folder, kilobytesOf(bytes), sizeText(bytes)}});
    d.burning()->burnKind(DiscKindId::DataCD);
}

}  // namespace

int runSheetRequest(Application& d, const SheetRequest& r)
{
    const QStringList files = audioFiles(r.media);
    std::function<QWidget*()> sheet;
    std::function<bool()> workDone = [&d] { return d.jobs()->endWindow() != nullptr; };
    // The work of the adding and the data sheet is held back until the request has been handled,
    // so that the sheet is certainly up when the request arrives: the adding waits for the
    // controller's worker, which is kept busy, the data sheet for its own timer.
    QSemaphore workerFree;
    const bool holdWorker = r.sheet == "adding";
    if (holdWorker)
        d.adding()->workers().start([&workerFree] { workerFree.acquire(); });
    std::optional<DataSheetHold> dataSheetHold;
    if (r.sheet == "data")
        dataSheetHold.emplace();
    std::optional<ConversionHold> conversionHold;

    const bool endRequest = r.request == "close-main" || r.request == "quit-key";
    // The busy window's end requests come while the disc is written, and are asked about.
    const bool asked = r.sheet == "busy" && endRequest;
    // The question is a real box, answered with the keys and the mouse.
    if (asked)
        setAlertHandler({});
    bool requested = false;
    QTimer watch;
    std::function<void(QWidget*)> makeRequest;
    // The question's answers run from a timer of their own: a Quit key press returns only once
    // the question it brought has been answered.
    int questionsAnswered = 0;
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [&] {
        QWidget* up = sheet ? sheet() : nullptr;
        QMessageBox* box = questionUp();
        if (questionsAnswered == 0 && box) {
            say(QString("QUESTION\t%1\t%2\t%3").arg(box->text(), box->informativeText().replace('\n', "\\n"), [box] {
                QStringList titles;
                for (QAbstractButton* b : box->buttons())
                    titles << b->text();
                return titles.join('|');
            }()));
            questionsAnswered = 1;
            QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
        } else if (questionsAnswered == 1 && !box) {
            say(QString("keptWriting=%1")
                    .arg(d.jobs()->currentJob() && d.jobs()->currentJob()->isWritingTheDisc() && up &&
                         up->isVisible()));
            questionsAnswered = 2;
            if (up)
                QTimer::singleShot(0, [&makeRequest, up] { makeRequest(up); });
        } else if (questionsAnswered == 2 && box) {
            questionsAnswered = 3;
            say(QString("utilityPid=%1").arg(childUtilityPid()));
            for (QAbstractButton* b : box->buttons())
                if (b->text() == "Stop and Quit")
                    QTest::mouseClick(b, Qt::LeftButton);
        }
    });
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* up = sheet ? sheet() : nullptr;
        if (requested || !up || !up->isVisible() || !up->windowHandle() || !up->windowHandle()->isExposed())
            return;
        if (asked && !(d.jobs()->currentJob() && d.jobs()->currentJob()->isWritingTheDisc()))
            return;
        requested = true;
        say("SHEET UP");
        if (asked) {
            answering.start(20);
            QTimer::singleShot(0, [&makeRequest, up] { makeRequest(up); });
            return;
        }
        makeRequest(up);
        if (endRequest) {
            // The program ends at once; this is reached only if it did not.
            turnUntil([] { return false; }, 5000);
            say("STILL RUNNING");
            std::_Exit(3);
        }
        say(QString("sheetStayed=%1").arg(up->isVisible() && sheet() == up));
        if (holdWorker)
            workerFree.release();
        if (dataSheetHold)
            dataSheetHold->release();
        if (conversionHold)
            conversionHold->release();
    });
    makeRequest = [&](QWidget* up) {
        if (r.request == "escape") {
            QTest::keyClick(up->windowHandle(), Qt::Key_Escape);
        } else if (r.request == "quit-key") {
            // The keys go where the keyboard's focus is, as a real key press does: after the
            // question has gone, that must be the sheet again, not the main window it blocks.
            // The window system hands the focus over in its own time.
            turnUntil([up] { return QGuiApplication::focusWindow() == up->windowHandle(); }, 5000);
            if (QWindow* keys = QGuiApplication::focusWindow())
                QTest::keyClick(keys, Qt::Key_Q, Qt::ControlModifier);
            else
                say("no window has the keys");
        } else if (r.request == "close-sheet") {
            CloseSeen close(up);
            sendCloseRequest(up->winId());
            if (!turnUntil([&close] { return close.seen; }, 10000))
                say("the close request never reached the sheet");
        } else if (r.request == "close-main") {
            sendCloseRequest(d.mainWindow()->winId());
        }
    };
    watch.start(20);

    d.mainWindow()->driveSlot(0)->trigger();
    if (r.sheet == "busy") {
        // A data disc of 1.2 MB written at 1x: some eight seconds under the busy window, long
        // enough for a request to arrive on a loaded machine while the write still runs. The
        // question and its two answers get 6 MB, some forty seconds.
        sheet = [&d] { return d.jobs()->busyWindow(); };
        const QString busyFolder = QDir::homePath() + "/busy-data";
        QDir().mkpath(busyFolder);
        QFile big(busyFolder + "/data.bin");
        big.open(QIODevice::WriteOnly);
        big.write(QByteArray(qsizetype(asked ? 6000 : 1200) * 1000, 'x'));
        big.close();
        BurnController::setOptionsHandler([](const BurnOptionsRequest& o) {
            BurnChoices c = o.initial;
            c.speedX = 1;
            c.verify = false;
            return std::optional<BurnChoices>(c);
        });
        burnDataCD(d, busyFolder);
    } else if (r.sheet == "converting") {
        sheet = [&d] { return d.jobs()->convertingWindow(); };
        d.mainWindow()->tabAction(MainTab::Audio)->trigger();
        d.mainWindow()->kindButton(DiscKindId::AudioCD)->click();
        QList<MediaFile> records;
        for (const QString& f : files) {
            const auto examined = examineMediaFile(QUrl::fromLocalFile(f), d.session().ffmpegPath);
            if (!examined) {
                say("ffmpeg cannot read " + f);
                return 2;
            }
            records << *examined;
        }
        d.mediaList().setFiles(records);
        conversionHold.emplace(d);
        d.burning()->burnKind(DiscKindId::AudioCD);
    } else if (r.sheet == "adding") {
        sheet = [&d] { return d.adding()->progressWindow(); };
        workDone = [&d, &files, &requested] {
            return requested && !d.adding()->progressWindow() && d.mediaList().files().size() == files.size();
        };
        setPanelHandler([&files](const PanelRequest&) {
            PanelResult chosen{true, {}};
            for (const QString& f : files)
                chosen.urls << QUrl::fromLocalFile(f);
            return chosen;
        });
        d.mainWindow()->tabAction(MainTab::Audio)->trigger();
        d.adding()->addFiles(MainTab::Audio);
    } else if (r.sheet == "data") {
        sheet = [&d] { return d.burning()->folderCheckWindow(); };
        burnDataCD(d, r.folder);
    } else {
        say("no such sheet: " + r.sheet);
        return 2;
    }

    const bool done = turnUntil(workDone, 120000);
    say(QString("workDone=%1").arg(done));
    say(QString("listed=%1").arg(r.sheet == "data" ? d.dataList().folders().size() : d.mediaList().files().size()));
    if (!requested && holdWorker)
        workerFree.release();
    return 0;
}
