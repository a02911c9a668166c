#pragma once
// The whole application as main builds it, with the areas tests drive and the windows they
// look at.

#include "app/Application.h"
#include "gui/controller/AddingController.h"
#include "gui/controller/BurnController.h"
#include "gui/controller/CapacityController.h"
#include "gui/controller/DiscToolsController.h"
#include "gui/controller/DrivesController.h"
#include "gui/controller/ImagesController.h"
#include "gui/controller/JobPresenter.h"
#include "gui/controller/ListsController.h"
#include "gui/controller/TabsController.h"
#include "gui/controller/Termination.h"
#include "gui/controller/ThemeController.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/widgets/BackgroundViews.h"
#include "gui/widgets/CapacityGauge.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <QTest>

// Waits until the drives' worker has nothing left to run and its answers have been taken on the
// window's thread (a command asks the drive there and goes on from the event loop).
inline bool waitForTheDrive(Application& app)
{
    const auto idle = [&app] { return !app.drives()->isAsking() && !app.drives()->isQuerying(); };
    for (int round = 0; round < 20; ++round) {
        if (!QTest::qWaitFor(idle, 60000))
            return false;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (idle())
            return true;
    }
    return idle();
}
