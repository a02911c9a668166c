#pragma once
// The eight disc kinds: which tab a compilation lives on, which type field and value select
// the kind there, the kind buttons and the burn button, and the usual capacity the
// gauge and the fit check measure against when the drive holds no disc of the kind. One table
// read by every caller.

#include "core/drives/DriveStatus.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <array>
#include <optional>

// The main window's tabs, in their order in the tab view; the first three hold the
// compilations of the kinds.
enum class MainTab { Audio, Video, Data, Image, Tools };
inline constexpr int mainTabCount = 5;

// The eight kinds, numbered as the New Disc window's choice is stored (typeOfNewDisc).
enum class DiscKindId { AudioCD = 1, MP3CD, MP3DVD, VideoDVD, VideoBluray, DataCD, DataDVD, DataBluray };

// Which compilation tab's kind a kind is: the Audio, Video or Data tab chooses one kind each.
enum class DiscTypeField { Audio, Video, Data };
// What the capacity counts: playing time (an estimate, for the kinds that convert first),
// the sectors of an Audio CD (75 a second) or the 2048-byte blocks of a data disc.
enum class CapacityUnit { Seconds, CdSectors, Blocks };

struct DiscKind {
    DiscKindId id;
    const char* radio;  // the New Disc window's radio for the kind
    const char* name;   // "Audio CD" ...
    MainTab tab;        // the tab its compilation lives on
    DiscTypeField typeField;
    qint64 typeValue;
    const char* burnTitle;  // the title of btnBurn while the kind is chosen
    quint64 capacity;       // of the usual disc of the kind, in unit
    CapacityUnit unit;
    const char* medium;  // what it is burnt on: "CD", "DVD", "BD"
    // The code the kind is stored under.
    constexpr int code() const { return int(id); }
};

// In the order of DiscKindId, so that a kind's row is found by its number.
inline constexpr std::array<DiscKind, 8> discKinds{{
    {DiscKindId::AudioCD, "radio1", QT_TRANSLATE_NOOP("DiscKinds", "Audio CD"), MainTab::Audio, DiscTypeField::Audio, 0,
     QT_TRANSLATE_NOOP("DiscKinds", "Burn Audio CD"), 360000, CapacityUnit::CdSectors, "CD"},
    {DiscKindId::MP3CD, "radio2", QT_TRANSLATE_NOOP("DiscKinds", "MP3 CD"), MainTab::Audio, DiscTypeField::Audio, 1,
     QT_TRANSLATE_NOOP("DiscKinds", "Burn MP3 CD"), 34200, CapacityUnit::Seconds, "CD"},
    {DiscKindId::MP3DVD, "radio3", QT_TRANSLATE_NOOP("DiscKinds", "MP3 DVD"), MainTab::Audio, DiscTypeField::Audio, 2,
     QT_TRANSLATE_NOOP("DiscKinds", "Burn MP3 DVD"), 136800, CapacityUnit::Seconds, "DVD"},
    {DiscKindId::VideoDVD, "radio4", QT_TRANSLATE_NOOP("DiscKinds", "Video DVD"), MainTab::Video, DiscTypeField::Video,
     0, QT_TRANSLATE_NOOP("DiscKinds", "Burn Video DVD"), 9000, CapacityUnit::Seconds, "DVD"},
    {DiscKindId::VideoBluray, "radio5", QT_TRANSLATE_NOOP("DiscKinds", "Video Blu-ray"), MainTab::Video,
     DiscTypeField::Video, 1, QT_TRANSLATE_NOOP("DiscKinds", "Burn Video Blu-ray"), 12219392, CapacityUnit::Blocks,
     "BD"},
    {DiscKindId::DataCD, "radio6", QT_TRANSLATE_NOOP("DiscKinds", "Data CD"), MainTab::Data, DiscTypeField::Data, 0,
     QT_TRANSLATE_NOOP("DiscKinds", "Burn Data CD"), 360000, CapacityUnit::Blocks, "CD"},
    {DiscKindId::DataDVD, "radio7", QT_TRANSLATE_NOOP("DiscKinds", "Data DVD"), MainTab::Data, DiscTypeField::Data, 1,
     QT_TRANSLATE_NOOP("DiscKinds", "Burn Data DVD"), 2295104, CapacityUnit::Blocks, "DVD"},
    {DiscKindId::DataBluray, "radio8", QT_TRANSLATE_NOOP("DiscKinds", "Data Blu-ray"), MainTab::Data,
     DiscTypeField::Data, 2, QT_TRANSLATE_NOOP("DiscKinds", "Burn Data Blu-ray"), 12219392, CapacityUnit::Blocks, "BD"},
}};

// The row of a kind.
constexpr const DiscKind& discKind(DiscKindId id) { return discKinds[std::size_t(id) - 1]; }
// The type field a compilation tab reads; nothing for the image and tools tabs.
std::optional<DiscTypeField> typeFieldOf(MainTab tab);
// The compilation tab whose kind a type field chooses.
MainTab tabOf(DiscTypeField field);
// The tab at an index of the tab view; nothing outside it.
std::optional<MainTab> mainTabAt(int index);

// The row of a kind code, or nullptr for a code outside 1..8.
const DiscKind* discKindByCode(qint64 code);
// The row a tab's type field selects, or nullptr for another tab or a value outside the table.
const DiscKind* discKindByTab(MainTab tab, qint64 typeValue);

// The blocks of the usual disc a kind is burnt on: an 80-minute CD (360000, 737 MB), a
// single-layer DVD (2295104, 4.70 GB), a single-layer BD (12219392, 25.0 GB).
quint64 usualDiscBlocks(const DiscKind& kind);

// What the current drive's disc offers, as its status says: its type ("DVD+R") and its free
// 2048-byte blocks. Empty: no disc, or not known yet.
struct DiscInDrive {
    QString typeName;
    quint64 freeBlocks = 0;
};
DiscInDrive discInDrive(const DriveStatus& status);

// The room a kind's list is measured against, in the kind's unit: the disc's free space when
// the drive holds a disc of the kind's medium with room on it, else the usual disc's capacity.
// The playing-time kinds scale their usual time by the disc's blocks.
struct DiscRoom {
    quint64 capacity = 0;
    bool usualSize = true;
    QString typeName;  // the disc's ("CD-R") when the room is the disc's
};
DiscRoom discRoom(const DiscKind& kind, const DiscInDrive& disc);

// The totals of the lists, each in the unit of the kinds that read it: the Audio CD's
// sectors (pregap and padding counted), the playing times of the converting kinds, and the
// data list's blocks (the file system's own once measured, else an estimate from the sizes).
struct ListTotals {
    quint64 audioCdSectors = 0;
    quint64 audioSeconds = 0;
    quint64 videoSeconds = 0;
    quint64 dataBlocks = 0;
    quint64 videoBlocks = 0;  // the Video Blu-ray's files as the disc will hold them
};
// The total a kind measures, in its unit.
quint64 totalOf(const DiscKind& kind, const ListTotals& totals);

// The sectors of an Audio CD of tracks that play so many milliseconds each, as the burn lays
// them out: each track's started sectors, at least four seconds, and the two seconds before
// the first. No tracks: 0.
quint64 audioCdSectors(const QList<qint64>& trackMilliseconds);
// A data list's blocks of 2048 bytes from the bytes of its files, rounded up, before the file
// system was measured.
quint64 blocksOfBytes(quint64 bytes);

// What drutil size says of a data list: the session's blocks, and the room the burn checks it
// against when the drive holds a disc that can take it.
struct DataSize {
    quint64 blocks = 0;
    std::optional<quint64> freeBlocks;
};
std::optional<DataSize> parseDataSize(const QString& output);

// What the gauge measures for the selected tab: the kind its type field selects (nullptr for
// another tab or a type value outside the table), the tab's total and its room in that kind's
// unit, and the percentage below.
struct SpaceOccupied {
    const DiscKind* kind = nullptr;
    quint64 total = 0;
    quint64 playedSeconds = 0;  // what the listed tracks play, for the playing-time kinds
    DiscRoom room;
    qint64 percentage = 0;  // total times 100 over the room, rounded down and not capped
    bool overCapacity() const { return kind && total > room.capacity; }
};
SpaceOccupied spaceOccupied(std::optional<MainTab> tab, qint64 audioType, qint64 videoType, qint64 dataType,
                            const ListTotals& totals, const DiscInDrive& disc = {});

// Why a list does not fit on its disc, with the figures ("The list takes 90:02; a CD holds
// 80:00.", "The list holds 4.75 GB; the DVD+R holds 4.70 GB."), or nothing when it fits.
// total and room in the kind's unit.
std::optional<QString> overCapacityText(const DiscKind& kind, quint64 total, const DiscRoom& room);
// The fit check of a data list before its burn, over the drive's status and drutil size's
// answer for the list on that drive: drutil's own blocks against drutil's own room, so that
// what passes here the burn takes. Without an answer, nothing is refused here.
std::optional<QString> dataListRefusal(const DiscKind& kind, const DriveStatus& status, const QString& sizeOutput);

// Minutes and seconds as a CD player counts them ("74:00"); hours from 100 minutes on
// ("1:52:30").
QString playingTimeText(quint64 seconds);
// A total beside its room, as the bottom bar shows them: "52:10 of 80:00" for the
// playing-time kinds, "3.20 GB of 4.70 GB" (the size text of the lists) for the data kinds,
// followed by " (usual size)" when the room is the usual disc's rather than the one in the
// drive. total in the kind's unit. An Audio CD's total counts its sectors with the pregap and
// the padding, for the room and the gauge; the text shows what its tracks play
// (playedSeconds, the exact sum rounded down once) when that is given.
QString capacityTotalsText(const DiscKind& kind, quint64 total, const DiscRoom& room,
                           std::optional<quint64> playedSeconds = std::nullopt);
