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
#include "gui/dialogs/BurnOptionsDialog.h"
#include "gui/dialogs/FolderCheckDialog.h"
#include "gui/dialogs/NewDiscDialog.h"
#include "gui/dialogs/OperationWindows.h"
#include "gui/dialogs/VideoSettingsDialog.h"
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

// Waits until the command's question to the drive has been answered on the window's thread
// (the commands ask it on a worker and go on from the event loop).
inline bool waitForTheDrive(Application& app)
{
    return QTest::qWaitFor([&app] { return !app.drives()->isAsking(); }, 60000);
}
