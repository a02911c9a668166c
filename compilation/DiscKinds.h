#pragma once
// The eight disc kinds: which tab a compilation lives on, which type field and value select
// the kind there, the kind buttons and the burn button, the job, and the capacity the gauge
// measures against. One table read by every caller.

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <array>
#include <optional>

// Which of AppDelegate's type fields a kind sets: i_Audio_Type, i_Video_Type or i_Data_Type.
enum class DiscTypeField { Audio, Video, Data };
// What the capacity counts: playing time or data size.
enum class CapacityUnit { Seconds, Kilobytes };

struct DiscKind {
    int code;                  // i_Type_of_New_Disc, 1..8
    const char* radio;         // the New Disc window's radio for the code
    const char* name;          // "Audio CD" ...
    int tabPosition;           // index in tabviewMain
    const char* tabIdentifier; // "1" Audio, "2" Video, "3" Data
    DiscTypeField typeField;
    qint64 typeValue;
    const char* borderedButton;
    const char* burnTitle;     // the title of btnBurn, which picks the job
    const char* job;
    quint64 capacity;
    CapacityUnit unit;
};

inline constexpr std::array<DiscKind, 8> discKinds{{
    {1, "radio1", "Audio CD", 0, "1", DiscTypeField::Audio, 0, "btnAudioCD", "Burn Audio CD", "Burn_Audio_CD", 4440,
     CapacityUnit::Seconds},
    {2, "radio2", "MP3 CD", 0, "1", DiscTypeField::Audio, 1, "btnMP3CD", "Burn MP3 CD", "Burn_Audio_MP3_CD", 34200,
     CapacityUnit::Seconds},
    {3, "radio3", "MP3 DVD", 0, "1", DiscTypeField::Audio, 2, "btnMP3DVD", "Burn MP3 DVD", "Burn_Audio_MP3_DVD",
     136800, CapacityUnit::Seconds},
    {4, "radio4", "Video DVD", 1, "2", DiscTypeField::Video, 0, "btnVideoDVD", "Burn Video DVD", "Burn_Video_DVD",
     9000, CapacityUnit::Seconds},
    {5, "radio5", "Video Blu-ray", 1, "2", DiscTypeField::Video, 1, "btnVideoBluray", "Burn Video Blu-ray",
     "Burn_Video_Bluray", 84230, CapacityUnit::Seconds},
    {6, "radio6", "Data CD", 2, "3", DiscTypeField::Data, 0, "btnDataCD", "Burn Data CD", "Burn_Data_CD", 683593,
     CapacityUnit::Kilobytes},
    {7, "radio7", "Data DVD", 2, "3", DiscTypeField::Data, 1, "btnDataDVD", "Burn Data DVD", "Burn_Data_DVD", 4928307,
     CapacityUnit::Kilobytes},
    {8, "radio8", "Data Blu-ray", 2, "3", DiscTypeField::Data, 2, "btnDataBluray", "Burn Data Blu-ray",
     "Burn_Data_Bluray", 26214400, CapacityUnit::Kilobytes},
}};

// The row of a kind code, or nullptr for a code outside 1..8.
const DiscKind* discKindByCode(qint64 code);
// The row a tab's type field selects, or nullptr for another tab or a value outside the table.
const DiscKind* discKindByTab(QStringView tabIdentifier, qint64 typeValue);
// The first row, in table order, whose burn title is the given one; nullptr when none is.
const DiscKind* discKindByBurnTitle(QStringView burnTitle);

// What the gauge measures for the selected tab: the kind its type field selects (nullptr for
// another tab or a type value outside the table), the tab's total in that kind's unit, and
// the percentage below.
struct SpaceOccupied {
    const DiscKind* kind = nullptr;
    quint64 total = 0;
    qint64 percentage = 0;
    bool overCapacity() const { return kind && total > kind->capacity; }
};
SpaceOccupied spaceOccupied(const QString& tabIdentifier, qint64 audioType, qint64 videoType, qint64 dataType,
                            quint64 audioTotalSeconds, quint64 videoTotalSeconds, quint64 dataTotalKBytes);

// PaintSpaceOccupiedControl's percentage: the selected tab's total times 100, divided by
// the capacity of the kind its type field selects, in unsigned 64-bit arithmetic, rounded
// down and not capped. Another tab, or a type value outside the table, gives 0.
qint64 spaceOccupiedPercentage(const QString& tabIdentifier, qint64 audioType, qint64 videoType, qint64 dataType,
                               quint64 audioTotalSeconds, quint64 videoTotalSeconds, quint64 dataTotalKBytes);

// The row whose job is the given burn command's name ("Burn_Data_DVD"); nullptr when none is.
const DiscKind* discKindByJob(QStringView job);
// Why a list does not fit on its disc, with the figures ("The list plays 90:00; a CD holds
// 74:00."), or nothing when it fits. total is in the kind's unit.
std::optional<QString> overCapacityText(const DiscKind& kind, quint64 total);

// Minutes and seconds as a CD player counts them ("74:00"); hours from 100 minutes on
// ("1:52:30").
QString playingTimeText(quint64 seconds);
// A total beside the kind's capacity, as the bottom bar shows them: "52:10 of 74:00" for the
// playing-time kinds, "3.20 GB of 4.70 GB" (the size text of the lists) for the data kinds.
// total is in the kind's unit.
QString capacityTotalsText(const DiscKind& kind, quint64 total);
