#include "compilation/DiscKinds.h"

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
