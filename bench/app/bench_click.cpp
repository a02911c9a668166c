// Figures, not a test. The time from a press of the Data DVD burn button to its options sheet
// being up, with the real window offscreen on a folder drive holding a blank DVD+R: once with
// the project's drive utility, once with a slow one (a stand-in in a copy of the resource
// folder that answers each status query after 2 s and hands every other command to the real
// utility). Also how many status queries each press made, and whether the window's event loop
// went on meanwhile (the longest gap between two turns of a 10 ms timer).
// Run: cmake --build build --target bench_click && build/bench/app/bench_click [runs, at least 5]

#include "tests/support/WholeApplication.h"
#include "gui/dialogs/BurnOptionsDialog.h"
#include "core/tools/ResourcePaths.h"
#include "gui/dialogs/Alert.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void writeText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text);
    f.close();
}

// A resource folder whose drutil notes each command and, with delay > 0, sleeps that long
// before it answers a status query.
QString standInResources(const QString& folder, const QString& real, int delaySeconds)
{
    QDir().mkpath(folder);
    for (const QString& name : QDir(real).entryList(QDir::Files | QDir::NoDotAndDotDot))
        if (name != "drutil")
            QFile::link(real + "/" + name, folder + "/" + name);
    const QByteArray sleep = delaySeconds > 0 ? "  sleep " + QByteArray::number(delaySeconds) + "\n" : "";
    writeText(folder + "/drutil", "#!/bin/sh\n"
                                  "echo \"$*\" >> \"$(dirname \"$0\")/asked\"\n"
                                  "if [ \"$1\" = status ]; then\n" +
                                      sleep + "  :\nfi\nexec \"" + real.toUtf8() + "/drutil\" \"$@\"\n");
    QFile::setPermissions(folder + "/drutil", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

void printFigures(const char* what, std::vector<double> s, std::vector<int> queries, std::vector<double> gaps,
                  const char* goal)
{
    std::sort(s.begin(), s.end());
    std::sort(gaps.begin(), gaps.end());
    std::printf("click to sheet, %s: min %.3f s, median %.3f s, max %.3f s over %zu runs; "
                "status queries a click %d..%d; longest event-loop gap %.3f s%s\n",
                what, s.front(), s[s.size() / 2], s.back(), s.size(), *std::min_element(queries.begin(), queries.end()),
                *std::max_element(queries.begin(), queries.end()), gaps.back(), goal);
}

void benchClicks(Application& d, const char* what, const QString& resources, int runs, const char* goal = "")
{
    setResourceFolder(resources);
    std::vector<double> seconds, gaps;
    std::vector<int> queries;
    for (int i = 0; i < runs; ++i) {
        (void)QTest::qWaitFor([&] { return !d.drives()->isQuerying() && !d.burning()->isBusy(); }, 120000);
        QFile::remove(resources + "/asked");
        // The longest wait between two turns of the window's event loop while the press is answered.
        QElapsedTimer sinceTurn;
        double longestGap = 0;
        QTimer turns;
        QObject::connect(&turns, &QTimer::timeout, [&] {
            longestGap = std::max(longestGap, double(sinceTurn.nsecsElapsed()) / 1e9);
            sinceTurn.restart();
        });
        turns.start(10);
        QElapsedTimer t;
        t.start();
        sinceTurn.start();
        d.mainWindow()->burnButton()->click();
        longestGap = std::max(longestGap, double(sinceTurn.nsecsElapsed()) / 1e9);
        (void)QTest::qWaitFor([&] { return d.burning()->optionsSheet() && d.burning()->optionsSheet()->isVisible(); },
                              120000);
        seconds.push_back(double(t.nsecsElapsed()) / 1e9);
        turns.stop();
        gaps.push_back(longestGap);
        const QStringList asked = QString::fromUtf8([&] {
                                      QFile f(resources + "/asked");
                                      f.open(QIODevice::ReadOnly);
                                      return f.readAll();
                                  }())
                                      .split('\n', Qt::SkipEmptyParts);
        queries.push_back(
            int(std::count_if(asked.begin(), asked.end(), [](const QString& l) { return l.startsWith("status"); })));
        if (d.burning()->optionsSheet())
            d.burning()->optionsSheet()->reject();
    }
    printFigures(what, seconds, queries, gaps, goal);
}

}  // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString drive = home.path() + "/drive";
    QDir().mkpath(drive);
    writeText(drive + "/medium", "DVD+R blank\n");
    qputenv("TARNOVIX_VIRTUAL_DRIVES", drive.toUtf8());
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(5, QString(argv[1]).toInt()) : 5;
    const QString real = QStringLiteral(TARNOVIX_BUILD_RESOURCES);
    const QString counted = standInResources(home.path() + "/Resources", real, 0);
    const QString slow = standInResources(home.path() + "/SlowResources", real, 2);
    setResourceFolder(counted);
    setAlertHandler([](const AlertRequest& r) {
        std::printf("box: %s %s\n", qPrintable(r.message), qPrintable(r.informative));
        return 0;
    });

    Application d;
    d.startUp();
    d.mainWindow()->tabAction(MainTab::Data)->trigger();
    d.mainWindow()->kindButton(DiscKindId::DataDVD)->click();
    const QString listed = home.path() + "/Photos";
    QDir().mkpath(listed);
    writeText(listed + "/one.jpg", QByteArray(100000, 'a'));
    d.dataList().setFolders({{listed, 98, "97.66 KB"}});
    // The window settles first: its first paint and the theme's follow-ups belong to the start,
    // not to a press.
    (void)QTest::qWaitForWindowExposed(d.mainWindow());
    (void)QTest::qWaitFor([&] { return !d.theme()->followUpsPending(); }, 30000);

    benchClicks(d, "folder drive", counted, runs, " (goal: a median of at most 0.1 s)");
    benchClicks(d, "drutil answering status after 2 s", slow, runs);
    return 0;
}
