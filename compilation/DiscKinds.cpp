/*
 * Finds rows of the discKinds table and measures a list's total against a row's capacity, as a
 * percentage or as text. The lookups return a pointer into the table, or null when no row matches,
 * so callers must check. spaceOccupied picks the type and total that belong to the tab and finds
 * the row through discKindByTab. The text functions take a row already found, with the total in
 * that row's own unit.
 */
#include "compilation/DiscKinds.h"

#include "compilation/SizeText.h"

const DiscKind* discKindByCode(qint64 code)
{
    for (const DiscKind& kind : discKinds) {
        if (kind.code == code)
            return &kind;
    }
    return nullptr;
}

const DiscKind* discKindByTab(QStringView tabIdentifier, qint64 typeValue)
{
    // The tab alone does not settle the kind; the type value chosen within it must match as well.
    for (const DiscKind& kind : discKinds) {
        if (tabIdentifier == QLatin1String(kind.tabIdentifier) && kind.typeValue == typeValue)
            return &kind;
    }
    return nullptr;
}

const DiscKind* discKindByBurnTitle(QStringView burnTitle)
{
    for (const DiscKind& kind : discKinds) {
        if (burnTitle == QLatin1String(kind.burnTitle))
            return &kind;
    }
    return nullptr;
}

SpaceOccupied spaceOccupied(const QString& tabIdentifier, qint64 audioType, qint64 videoType, qint64 dataType,
                            quint64 audioTotalSeconds, quint64 videoTotalSeconds, quint64 dataTotalKBytes)
{
    // Each tab reads its own type field and its own total; the table row gives the capacity.
    qint64 typeValue = 0;
    SpaceOccupied measured;
    if (tabIdentifier == QLatin1String("1")) {
        typeValue = audioType;
        measured.total = audioTotalSeconds;
    } else if (tabIdentifier == QLatin1String("2")) {
        typeValue = videoType;
        measured.total = videoTotalSeconds;
    } else if (tabIdentifier == QLatin1String("3")) {
        typeValue = dataType;
        measured.total = dataTotalKBytes;
    } else {
        // An unknown tab yields a default result, and so does a type without a row below, even
        // though a total was already picked.
        return {};
    }
    measured.kind = discKindByTab(tabIdentifier, typeValue);
    if (!measured.kind)
        return {};
    // Rounded down and not capped: with a capacity of 4800, a total of 4799 gives 99 and 5000
    // gives 104.
    measured.percentage = qint64(measured.total * 100u / measured.kind->capacity);
    return measured;
}

qint64 spaceOccupiedPercentage(const QString& tabIdentifier, qint64 audioType, qint64 videoType, qint64 dataType,
                               quint64 audioTotalSeconds, quint64 videoTotalSeconds, quint64 dataTotalKBytes)
{
    return spaceOccupied(tabIdentifier, audioType, videoType, dataType, audioTotalSeconds, videoTotalSeconds,
                         dataTotalKBytes)
        .percentage;
}

const DiscKind* discKindByJob(QStringView job)
{
    for (const DiscKind& kind : discKinds)
        if (job == QLatin1String(kind.job))
            return &kind;
    return nullptr;
}

QString playingTimeText(quint64 seconds)
{
    // From 100 minutes on, hours are split off: 5999 gives 99:59, 6000 gives 1:40:00.
    if (seconds >= 6000)
        return QStringLiteral("%1:%2:%3")
            .arg(seconds / 3600)
            .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
            .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

namespace {

// The figure of a total in the kind's unit: a playing time, or the lists' size text.
QString figureOf(const DiscKind& kind, quint64 total)
{
    // Totals that are not seconds count units of 1024 bytes, hence the factor.
    return kind.unit == CapacityUnit::Seconds ? playingTimeText(total) : sizeText(total * 1024);
}

// "a CD", "an MP3 DVD"... the medium the kind is burnt on.
QString mediumOf(const DiscKind& kind)
{
    const QString name = QString::fromLatin1(kind.name);
    if (name.endsWith(QLatin1String("Blu-ray")))
        return QStringLiteral("a Blu-ray disc");
    if (name.endsWith(QLatin1String("DVD")))
        return QStringLiteral("a DVD");
    // Whatever ends in neither name counts as a CD.
    return QStringLiteral("a CD");
}

}  // namespace

std::optional<QString> overCapacityText(const DiscKind& kind, quint64 total)
{
    // A list that fills the disc exactly still fits, so no text is returned.
    if (total <= kind.capacity)
        return std::nullopt;
    // For a CD kind of 4800 seconds, a total of 5000 reads: The list plays 83:20; a CD holds
    // 80:00.
    return QStringLiteral("The list %1 %2; %3 holds %4.")
        .arg(kind.unit == CapacityUnit::Seconds ? QStringLiteral("plays") : QStringLiteral("holds"), figureOf(kind, total),
             mediumOf(kind), figureOf(kind, kind.capacity));
}

QString capacityTotalsText(const DiscKind& kind, quint64 total)
{
    return QStringLiteral("%1 of %2").arg(figureOf(kind, total), figureOf(kind, kind.capacity));
}
