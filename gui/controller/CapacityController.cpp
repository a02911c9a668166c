// The room of the disc in the current drive against the list on view: the gauge, its figures,
// and the data list's measured size, read on a worker and kept, so that the gauge and the fit
// check measure against the disc without the window waiting for the drive.

#include "gui/controller/CapacityController.h"

#include "gui/controller/DrivesController.h"
#include "gui/controller/Session.h"
#include "gui/controller/TabsController.h"
#include "gui/controller/ThemeController.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/theme/ThemeOnScreen.h"
#include "gui/widgets/CapacityGauge.h"
#include "core/compilation/DataCompilation.h"
#include "core/compilation/MediaCompilation.h"
#include "core/compilation/PathBytes.h"
#include "core/compilation/SizeText.h"
#include "core/tools/CommandLines.h"
#include "core/tools/ToolRunner.h"
#include "core/tools/VideoFormats.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>
#include <QtConcurrent>

namespace {
// The data list is measured once the user has stopped changing it for this long.
constexpr int kMeasureAfterMs = 400;

QStringList dataItemsOf(const QList<DataItem>& folders)
{
    QStringList items;
    for (const DataItem& f : folders)
        items << f.path;
    return items;
}
}  // namespace

CapacityController::CapacityController(MainWindow* window, const Session& session, const MediaCompilation& media,
                                       const DataCompilation& data, DrivesController& drives,
                                       const TabsController& tabs, const ThemeController& theme, QObject* parent)
    : QObject(parent), m_window(window), m_session(session), m_media(media), m_data(data), m_drives(drives),
      m_tabs(tabs), m_theme(theme)
{
    // The totals are the lists' own; the gauge measures them again after every change, and the
    // data list is measured on the disc once it rests.
    connect(&media, &MediaCompilation::changed, this, &CapacityController::paint);
    connect(&data, &DataCompilation::changed, this, [this] {
        paint();
        if (!m_data.isEmpty())
            scheduleDataMeasurement();
    });
    // Another disc holds other sessions and another room: the data list is measured again.
    connect(&drives, &DrivesController::discStatusChanged, this, [this] {
        paint();
        if (!m_data.isEmpty())
            scheduleDataMeasurement();
    });
    connect(&tabs, &TabsController::tabShown, this, &CapacityController::paint);
    connect(&tabs, &TabsController::kindChanged, this, [this](DiscTypeField field) {
        paint();
        // The file system's own size follows once the list rests.
        if (field == DiscTypeField::Data && !m_data.isEmpty())
            scheduleDataMeasurement();
    });
}

void CapacityController::paint()
{
    const std::optional<MainTab> tab = m_tabs.tabOnView();
    const QString& drive = m_drives.currentDrive();
    const DriveStatus& status = m_drives.discStatus();
    // The disc in the current drive as last read (nothing before it answered); a data list
    // measured on it is measured against the room drutil size found, which the burn checks.
    DiscInDrive disc = m_drives.discStatusDrive() == drive ? discInDrive(status) : DiscInDrive{};
    if (tab == MainTab::Data && m_measuredData && m_measuredData->status == status && m_measuredData->drive == drive &&
        m_measuredData->size.freeBlocks)
        disc.freeBlocks = *m_measuredData->size.freeBlocks;
    const SpaceOccupied measured =
        spaceOccupied(tab, m_tabs.kindOf(DiscTypeField::Audio).typeValue, m_tabs.kindOf(DiscTypeField::Video).typeValue,
                      m_tabs.kindOf(DiscTypeField::Data).typeValue, listTotals(), disc);
    CapacityGauge* gauge = m_window->gauge();
    gauge->setPercentage(measured.percentage);

    // The figures the gauge measures, beside it and for assistive technology; red once the
    // list no longer fits, the same limit the burn refuses at.
    QString totals = tr("Disc space");
    QString description;
    if (measured.kind) {
        totals = capacityTotalsText(*measured.kind, measured.total, measured.room, measured.playedSeconds);
        description = overCapacityText(*measured.kind, measured.total, measured.room)
                          .value_or(tr("%1 % of the %2's capacity")
                                        .arg(measured.percentage)
                                        .arg(QCoreApplication::translate("DiscKinds", measured.kind->name)));
    }
    gauge->setAccessibleName(totals);
    gauge->setAccessibleDescription(description);
    // Rich text carries the red, so that the label's palette stays the bottom bar's; the red is
    // the one that reads on the bar's colour, in bold.
    QLabel* label = m_window->capacityLabel();
    const QColor red = overCapacityTextColour(m_theme.shownBottomBarColour());
    label->setTextFormat(Qt::RichText);
    label->setText(measured.overCapacity() ? QStringLiteral("<span style=\"color:%1; font-weight:bold\">%2</span>")
                                                 .arg(red.name(), totals.toHtmlEscaped())
                                           : totals.toHtmlEscaped());
}

void CapacityController::scheduleDataMeasurement()
{
    if (!m_measurementTimer) {
        m_measurementTimer = new QTimer(this);
        m_measurementTimer->setSingleShot(true);
        connect(m_measurementTimer, &QTimer::timeout, this, [this] {
            // A burn on its way measures the list itself, and a running job holds the drive,
            // which a measurement would hold too; the job's end reads the disc again, and
            // that measures.
            if ((!m_mayMeasure || m_mayMeasure()) && !m_data.isEmpty())
                measureDataList();
        });
    }
    m_measurementTimer->start(kMeasureAfterMs);
}

void CapacityController::cancelScheduledMeasurement()
{
    if (m_measurementTimer)
        m_measurementTimer->stop();
}

void CapacityController::measureDataList(const std::function<void(const QString& output)>& then)
{
    const QStringList items = dataItemsOf(m_data.folders());
    const QString drive = m_drives.currentDrive();
    const DriveStatus status = m_drives.discStatus();
    (void)QtConcurrent::run(&m_drives.queries(), [this, items, drive, status, then] {
        // Each item as the burn hands it over: a name of any bytes through a link to it.
        QStringList given;
        for (const QString& item : items)
            given << pathForPrograms(item);
        const QString output = ToolRunner::query(DriveUtility::measureFolders(given, drive));
        QMetaObject::invokeMethod(
            this,
            [this, items, drive, status, output, then] {
                const std::optional<DataSize> size = parseDataSize(output);
                if (size && items == dataItemsOf(m_data.folders()) && drive == m_drives.currentDrive()) {
                    m_measuredData = MeasuredDataList{items, drive, status, *size};
                    paint();
                }
                if (then)
                    then(output);
            },
            Qt::QueuedConnection);
    });
}

ListTotals CapacityController::listTotals() const
{
    ListTotals totals;
    QList<qint64> tracks;
    for (const MediaFile& f : m_media.files())
        tracks << (f.durationMilliseconds > 0 ? f.durationMilliseconds : f.durationSeconds * 1000);
    totals.audioCdSectors = audioCdSectors(tracks);
    totals.audioSeconds = m_media.totalSeconds();
    totals.videoSeconds = m_media.totalSeconds();
    // A Video Blu-ray holds its files copied or converted at their own size: their bytes.
    quint64 videoBytes = 0;
    for (const MediaFile& f : m_media.files())
        videoBytes += VideoFormats::blurayFileBytes(f.picture, f.sizeInBytes, f.durationMilliseconds,
                                                    m_session.video.ntsc(), m_session.video.ac3());
    totals.videoBlocks = blocksOfBytes(videoBytes);
    // The file system's own blocks once the list as it is was measured on this drive, else the
    // estimate from the files' sizes.
    const bool measured = m_measuredData && m_measuredData->drive == m_drives.currentDrive() &&
                          m_measuredData->items == dataItemsOf(m_data.folders());
    totals.dataBlocks = measured ? m_measuredData->size.blocks : blocksOfBytes(m_data.totalBytes());
    return totals;
}
