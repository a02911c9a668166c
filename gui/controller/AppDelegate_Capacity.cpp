// The room of the disc in the current drive: its status and the data list's measured size,
// read on a worker and kept, so that the gauge and the fit check measure against the disc
// without the window waiting for the drive.

#include "gui/controller/AppDelegate.h"

#include "core/compilation/PathBytes.h"
#include "core/tools/CommandLines.h"
#include "core/tools/VideoFormats.h"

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

// The queries run one after another on one worker: a burn that follows a measurement finds
// the drive free of it, and a later answer is never overtaken by an earlier one.
void AppDelegate::readDiscRoom()
{
    const QString drive = st.selectedDrive;
    const quint64 round = ++m_discStatusRound;
    if (drive.isEmpty()) {
        keepDiscStatus(drive, DriveStatus());
        return;
    }
    (void)QtConcurrent::run(&m_roomQueries, [this, drive, round] {
        const DriveStatus status = parseDriveStatus(ToolRunner::query(DriveUtility::mediumFacts(drive)));
        QMetaObject::invokeMethod(
            this,
            [this, drive, round, status] {
                // A later read, or another drive chosen since, has the say.
                if (round == m_discStatusRound && drive == st.selectedDrive)
                    keepDiscStatus(drive, status);
            },
            Qt::QueuedConnection);
    });
}

void AppDelegate::keepDiscStatus(const QString& drive, const DriveStatus& status)
{
    const bool changed = drive != m_discStatusDrive || status != m_discStatus;
    m_discStatusDrive = drive;
    m_discStatus = status;
    if (!changed)
        return;
    PaintSpaceOccupiedControl();
    // Another disc holds other sessions and another room: the data list is measured again.
    if (!m_dataList.isEmpty())
        scheduleDataMeasurement();
}

void AppDelegate::scheduleDataMeasurement()
{
    if (!m_dataMeasurementTimer) {
        m_dataMeasurementTimer = new QTimer(this);
        m_dataMeasurementTimer->setSingleShot(true);
        connect(m_dataMeasurementTimer, &QTimer::timeout, this, [this] {
            // A burn on its way measures the list itself, and a running job holds the drive,
            // which a measurement would hold too; the job's end reads the disc again, and
            // that measures.
            if (!m_burnInProgress && !isJobRunning() && !m_dataList.isEmpty())
                measureDataList();
        });
    }
    m_dataMeasurementTimer->start(kMeasureAfterMs);
}

void AppDelegate::measureDataList(std::function<void(const QString& output)> then)
{
    const QStringList items = dataItemsOf(m_dataList.folders());
    const QString drive = st.selectedDrive;
    const DriveStatus status = m_discStatus;
    (void)QtConcurrent::run(&m_roomQueries, [this, items, drive, status, then] {
        // Each item as the burn hands it over: a name of any bytes through a link to it.
        QStringList given;
        for (const QString& item : items)
            given << pathForPrograms(item);
        const QString output = ToolRunner::query(DriveUtility::measureFolders(given, drive));
        QMetaObject::invokeMethod(
            this,
            [this, items, drive, status, output, then] {
                const std::optional<DataSize> size = parseDataSize(output);
                if (size && items == dataItemsOf(m_dataList.folders()) && drive == st.selectedDrive) {
                    m_measuredData = MeasuredDataList{items, drive, status, *size};
                    PaintSpaceOccupiedControl();
                }
                if (then)
                    then(output);
            },
            Qt::QueuedConnection);
    });
}

ListTotals AppDelegate::listTotals() const
{
    ListTotals totals;
    QList<qint64> tracks;
    for (const MediaFile& f : m_mediaList.files())
        tracks << (f.durationMilliseconds > 0 ? f.durationMilliseconds : f.durationSeconds * 1000);
    totals.audioCdSectors = audioCdSectors(tracks);
    totals.audioSeconds = m_mediaList.totalSeconds();
    totals.videoSeconds = m_mediaList.totalSeconds();
    // A Video Blu-ray holds its files copied or converted at their own size: their bytes.
    const bool ntsc = st.videoOutputFormat == QLatin1String("0");
    const bool ac3 = st.audioOutputFormat == QLatin1String("0");
    quint64 videoBytes = 0;
    for (const MediaFile& f : m_mediaList.files())
        videoBytes += VideoFormats::blurayFileBytes(f.picture, f.sizeInBytes, f.durationMilliseconds, ntsc, ac3);
    totals.videoBlocks = blocksOfBytes(videoBytes);
    // The file system's own blocks once the list as it is was measured on this drive, else the
    // estimate from the files' sizes.
    const bool measured = m_measuredData && m_measuredData->drive == st.selectedDrive &&
                          m_measuredData->items == dataItemsOf(m_dataList.folders());
    totals.dataBlocks = measured ? m_measuredData->size.blocks : blocksOfBytes(m_dataList.totalBytes());
    return totals;
}
