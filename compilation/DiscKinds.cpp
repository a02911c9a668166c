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

qint64 spaceOccupiedPercentage(const QString& tabIdentifier, qint64 audioType, qint64 videoType, qint64 dataType,
                               quint64 audioTotalSeconds, quint64 videoTotalSeconds, quint64 dataTotalKBytes)
{
    // Each tab reads its own type field and its own total; the table row gives the capacity.
    qint64 typeValue = 0;
    quint64 total = 0;
    if (tabIdentifier == QLatin1String("1")) {
        typeValue = audioType;
        total = audioTotalSeconds;
    } else if (tabIdentifier == QLatin1String("2")) {
        typeValue = videoType;
        total = videoTotalSeconds;
    } else if (tabIdentifier == QLatin1String("3")) {
        typeValue = dataType;
        total = dataTotalKBytes;
    } else {
        return 0;
    }
    const DiscKind* kind = discKindByTab(tabIdentifier, typeValue);
    if (!kind)
        return 0;
    return qint64(total * 100u / kind->capacity);
}

const DiscKind* discKindByJob(QStringView job)
{
    for (const DiscKind& kind : discKinds)
        if (job == QLatin1String(kind.job))
            return &kind;
    return nullptr;
}

namespace {

// Minutes and seconds as a CD player counts them ("74:00"); hours from 100 minutes on.
QString playingTime(quint64 seconds)
{
    if (seconds >= 6000)
        return QStringLiteral("%1:%2:%3")
            .arg(seconds / 3600)
            .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
            .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// "a CD", "an MP3 DVD"... the medium the kind is burnt on.
QString mediumOf(const DiscKind& kind)
{
    const QString name = QString::fromLatin1(kind.name);
    if (name.endsWith(QLatin1String("Blu-ray")))
        return QStringLiteral("a Blu-ray disc");
    if (name.endsWith(QLatin1String("DVD")))
        return QStringLiteral("a DVD");
    return QStringLiteral("a CD");
}

}  // namespace

std::optional<QString> overCapacityText(const DiscKind& kind, quint64 total)
{
    if (total <= kind.capacity)
        return std::nullopt;
    if (kind.unit == CapacityUnit::Seconds)
        return QStringLiteral("The list plays %1; %2 holds %3.")
            .arg(playingTime(total), mediumOf(kind), playingTime(kind.capacity));
    return QStringLiteral("The list holds %1; %2 holds %3.")
        .arg(sizeText(total * 1024), mediumOf(kind), sizeText(kind.capacity * 1024));
}
