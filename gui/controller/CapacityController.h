#pragma once
// The gauge under the compilation tabs and the figures beside it: the list on view measured
// against the disc in the current drive. The data list is measured on the disc as the burn
// would build it (drutil size), on the drives' worker, once it rests.

#include "core/compilation/DiscKinds.h"
#include "core/drives/DriveStatus.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

class DataCompilation;
class DrivesController;
class MainWindow;
class MediaCompilation;
class QTimer;
class TabsController;
class ThemeController;
struct Session;

class CapacityController : public QObject {
    Q_OBJECT
public:
    CapacityController(MainWindow* window, const Session& session, const MediaCompilation& media,
                       const DataCompilation& data, DrivesController& drives, const TabsController& tabs,
                       const ThemeController& theme, QObject* parent = nullptr);

    // The gauge and its figures for the tab on view, as the lists and the disc stand.
    void paint();
    // What the lists take, in each kind's unit: the data list as measured on this drive once
    // it has been, else its files' sizes.
    ListTotals listTotals() const;
    // Measures the data list on the current drive on the drives' worker; then, on the window's
    // thread, keeps the answer when the list and drive are still those it measured.
    void measureDataList(const std::function<void(const QString& output)>& then = {});
    // A burn measures the list itself: the one waiting to run is not needed.
    void cancelScheduledMeasurement();
    // Whether a measurement may take the drive now (no burn or job holds it).
    void setMayMeasure(std::function<bool()> mayMeasure) { m_mayMeasure = std::move(mayMeasure); }

private:
    void scheduleDataMeasurement();

    MainWindow* m_window;
    const Session& m_session;
    const MediaCompilation& m_media;
    const DataCompilation& m_data;
    DrivesController& m_drives;
    const TabsController& m_tabs;
    const ThemeController& m_theme;
    struct MeasuredDataList {
        QStringList items;
        QString drive;
        DriveStatus status;  // what the drive said when the list was measured
        DataSize size;
    };
    std::optional<MeasuredDataList> m_measuredData;
    QTimer* m_measurementTimer = nullptr;
    std::function<bool()> m_mayMeasure;
};
