#include "core/compilation/DiscKinds.h"

#include "core/compilation/SizeText.h"

#include "utilities/audio/CdSectors.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace {
constexpr bool tableInKindOrder()
{
    for (std::size_t i = 0; i < discKinds.size(); ++i)
        if (discKinds[i].code() != int(i + 1))
            return false;
    return true;
}
static_assert(tableInKindOrder(), "discKinds rows must follow the order of DiscKindId");
}  // namespace

const DiscKind* discKindByCode(qint64 code)
{
    if (code < 1 || code > qint64(discKinds.size()))
        return nullptr;
    return &discKind(DiscKindId(code));
}

MainTab tabOf(DiscTypeField field)
{
    switch (field) {
    case DiscTypeField::Audio: return MainTab::Audio;
    case DiscTypeField::Video: return MainTab::Video;
    case DiscTypeField::Data: break;
    }
    return MainTab::Data;
}

std::optional<DiscTypeField> typeFieldOf(MainTab tab)
{
    switch (tab) {
    case MainTab::Audio: return DiscTypeField::Audio;
    case MainTab::Video: return DiscTypeField::Video;
    case MainTab::Data: return DiscTypeField::Data;
    case MainTab::Image:
    case MainTab::Tools: break;
    }
    return std::nullopt;
}

std::optional<MainTab> mainTabAt(int index)
{
    if (index < 0 || index >= mainTabCount)
        return std::nullopt;
    return MainTab(index);
}

const DiscKind* discKindByTab(MainTab tab, qint64 typeValue)
{
    for (const DiscKind& kind : discKinds) {
        if (kind.tab == tab && kind.typeValue == typeValue)
            return &kind;
    }
    return nullptr;
}

quint64 usualDiscBlocks(const DiscKind& kind)
{
    // The data kind of the same medium counts the usual disc's blocks.
    for (const DiscKind& data : discKinds)
        if (data.typeField == DiscTypeField::Data && QLatin1String(data.medium) == QLatin1String(kind.medium))
            return data.capacity;
    return 0;
}

DiscInDrive discInDrive(const DriveStatus& status)
{
    DiscInDrive disc;
    if (!status.present)
        return disc;
    disc.typeName = status.type;
    disc.freeBlocks = status.freeBlocks;
    return disc;
}

DiscRoom discRoom(const DiscKind& kind, const DiscInDrive& disc)
{
    // A disc of another medium (a CD on the Data DVD tab), a full or closed one, or none:
    // the usual disc of the kind.
    if (disc.freeBlocks == 0 || !disc.typeName.startsWith(QLatin1String(kind.medium)))
        return {kind.capacity, true, {}};
    const quint64 capacity =
        kind.unit == CapacityUnit::Seconds ? kind.capacity * disc.freeBlocks / usualDiscBlocks(kind) : disc.freeBlocks;
    return {capacity, false, disc.typeName};
}

quint64 audioCdSectors(const QList<qint64>& trackMilliseconds)
{
    if (trackMilliseconds.isEmpty())
        return 0;
    quint64 sectors = tarnovix::platform::kFirstPregapSectors;
    for (qint64 ms : trackMilliseconds)
        sectors += tarnovix::platform::cdTrackSectorsOfMilliseconds(quint64(std::max<qint64>(0, ms)));
    return sectors;
}

quint64 totalOf(const DiscKind& kind, const ListTotals& totals)
{
    switch (kind.typeField) {
    case DiscTypeField::Audio:
        return kind.unit == CapacityUnit::CdSectors ? totals.audioCdSectors : totals.audioSeconds;
    case DiscTypeField::Video: return kind.unit == CapacityUnit::Blocks ? totals.videoBlocks : totals.videoSeconds;
    case DiscTypeField::Data: break;
    }
    return totals.dataBlocks;
}

quint64 blocksOfBytes(quint64 bytes) { return bytes / 2048 + (bytes % 2048 != 0); }

std::optional<DataSize> parseDataSize(const QString& output)
{
    // "Size: 123456 blocks of 2295104 free", or "Size: 123456 blocks" without a disc.
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("Size: ")))
            continue;
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        bool ok = false;
        DataSize size;
        size.blocks = words.value(1).toULongLong(&ok);
        if (!ok || words.value(2) != QLatin1String("blocks"))
            return std::nullopt;
        if (words.size() >= 6 && words[3] == QLatin1String("of") && words[5] == QLatin1String("free")) {
            const quint64 free = words[4].toULongLong(&ok);
            if (!ok)
                return std::nullopt;
            size.freeBlocks = free;
        }
        return size;
    }
    return std::nullopt;
}

SpaceOccupied spaceOccupied(std::optional<MainTab> tab, qint64 audioType, qint64 videoType, qint64 dataType,
                            const ListTotals& totals, const DiscInDrive& disc)
{
    // Each tab reads its own type field and its own total; the table row gives the unit and
    // the usual capacity, the disc in the drive its own.
    const std::optional<DiscTypeField> field = tab ? typeFieldOf(*tab) : std::nullopt;
    if (!field)
        return {};
    const qint64 typeValue = *field == DiscTypeField::Audio   ? audioType
                             : *field == DiscTypeField::Video ? videoType
                                                              : dataType;
    SpaceOccupied measured;
    measured.kind = discKindByTab(*tab, typeValue);
    if (!measured.kind)
        return {};
    measured.total = totalOf(*measured.kind, totals);
    if (measured.kind->typeField == DiscTypeField::Audio)
        measured.playedSeconds = totals.audioSeconds;
    measured.room = discRoom(*measured.kind, disc);
    measured.percentage = measured.room.capacity ? qint64(measured.total * 100u / measured.room.capacity) : 0;
    return measured;
}

QString playingTimeText(quint64 seconds)
{
    if (seconds >= 6000)
        return QStringLiteral("%1:%2:%3")
            .arg(seconds / 3600)
            .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
            .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

namespace {

QString translated(const char* text) { return QCoreApplication::translate("DiscKinds", text); }

// The figure of an amount in the kind's unit: a playing time, or the lists' size text. A
// list's total counts a started second whole, a disc's room only whole seconds.
QString figureOf(const DiscKind& kind, quint64 amount, bool isRoom)
{
    switch (kind.unit) {
    case CapacityUnit::Seconds: return playingTimeText(amount);
    case CapacityUnit::CdSectors: return playingTimeText(isRoom ? amount / 75 : (amount + 74) / 75);
    case CapacityUnit::Blocks: break;
    }
    return sizeText(amount * 2048);
}

// "a CD", "a DVD", "a Blu-ray disc": the usual medium of the kind; "the CD-R" for the disc.
QString mediumOf(const DiscKind& kind, const DiscRoom& room)
{
    if (!room.usualSize)
        return translated(QT_TRANSLATE_NOOP("DiscKinds", "the %1")).arg(room.typeName);
    const QLatin1String medium(kind.medium);
    if (medium == QLatin1String("BD"))
        return translated(QT_TRANSLATE_NOOP("DiscKinds", "a Blu-ray disc"));
    if (medium == QLatin1String("DVD"))
        return translated(QT_TRANSLATE_NOOP("DiscKinds", "a DVD"));
    return translated(QT_TRANSLATE_NOOP("DiscKinds", "a CD"));
}

}  // namespace

std::optional<QString> overCapacityText(const DiscKind& kind, quint64 total, const DiscRoom& room)
{
    if (total <= room.capacity)
        return std::nullopt;
    QString list = figureOf(kind, total, false);
    QString holds = figureOf(kind, room.capacity, true);
    // Sizes a few blocks apart read alike: the blocks tell them apart.
    if (kind.unit == CapacityUnit::Blocks && list == holds) {
        const char* blocks = QT_TRANSLATE_NOOP("DiscKinds", "%1 (%2 blocks)");
        list = translated(blocks).arg(list).arg(total);
        holds = translated(blocks).arg(holds).arg(room.capacity);
    }
    // An Audio CD's sectors count the pregap and the padding too: what the list takes.
    const char* sentence =
        kind.unit == CapacityUnit::Blocks      ? QT_TRANSLATE_NOOP("DiscKinds", "The list holds %1; %2 holds %3.")
        : kind.unit == CapacityUnit::CdSectors ? QT_TRANSLATE_NOOP("DiscKinds", "The list takes %1; %2 holds %3.")
                                               : QT_TRANSLATE_NOOP("DiscKinds", "The list plays %1; %2 holds %3.");
    return translated(sentence).arg(list, mediumOf(kind, room), holds);
}

std::optional<QString> dataListRefusal(const DiscKind& kind, const DriveStatus& status, const QString& sizeOutput)
{
    const std::optional<DataSize> size = parseDataSize(sizeOutput);
    if (!size)
        return std::nullopt;
    DiscInDrive disc = discInDrive(status);
    // The burn checks the session against the room from where it starts, which drutil size
    // reported; the status's free space may differ by the alignment of an appended session.
    if (size->freeBlocks)
        disc.freeBlocks = *size->freeBlocks;
    return overCapacityText(kind, size->blocks, discRoom(kind, disc));
}

QString capacityTotalsText(const DiscKind& kind, quint64 total, const DiscRoom& room,
                           std::optional<quint64> playedSeconds)
{
    const QString list = kind.unit == CapacityUnit::CdSectors && playedSeconds ? playingTimeText(*playedSeconds)
                                                                               : figureOf(kind, total, false);
    return translated(room.usualSize ? QT_TRANSLATE_NOOP("DiscKinds", "%1 of %2 (usual size)")
                                     : QT_TRANSLATE_NOOP("DiscKinds", "%1 of %2"))
        .arg(list, figureOf(kind, room.capacity, true));
}
