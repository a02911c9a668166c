#pragma once
// Which medium tests each command runs before it touches anything, in which order, and the
// message box that refuses it at the first test that fails. One table read by one check
// routine, so that every caller refuses in the same way.

#include "core/drives/MediumStatus.h"

#include <QString>

#include <array>

// The commands that check the disc before they go on, each with its own refusal steps.
enum class Command {
    BurnAudioCd,
    BurnMp3Cd,
    BurnMp3Dvd,
    BurnVideoDvd,
    BurnVideoBluray,
    BurnDataCd,
    BurnDataDvd,
    BurnDataBluray,
    BurnImage,
    WriteCopy,
    CopyDisc,
    EraseFull,
    EraseQuick,
    DiscInformation,
    EjectTray,
    CloseTray,
};

// The compilation a burn workflow needs filled: the media list (audio and video workflows
// share it) or the data list.
enum class ListKind { MediaFiles, DataFolders };

enum class MediumTest {
    None,           // marks the end of a caller's steps
    ListEmpty,      // refused when the caller's list is empty
    DriveEmpty,     // refused when isDriveEmpty
    NotWritable,    // refused unless isMediaOneTimeWritable or, only then, isMediaReWritable
    NotReWritable,  // refused unless isMediaReWritable
    WrongKind,      // refused when typeOfMediaInTheDrive is not the caller's kind
};

struct RefusalStep {
    MediumTest test = MediumTest::None;
    const char* message = nullptr;
    const char* informative = nullptr;
};

struct CommandChecks {
    Command caller;
    const char* name;
    ListKind list;                     // tested by a ListEmpty step
    const char* kind;                  // wanted by a WrongKind step
    const char* warningCode;           // informative text of the debug box after a wrong kind
    std::array<RefusalStep, 4> steps;  // in order; the unused ones are MediumTest::None
};

namespace refusal_text {
inline constexpr char noDisc[] = QT_TRANSLATE_NOOP("Refusals", "No disc");
inline constexpr char noDiscForBurn[] =
    QT_TRANSLATE_NOOP("Refusals", "There is no disc on the drive. Insert a writable media on the drive and try again.");
inline constexpr char noDiscToCopy[] =
    QT_TRANSLATE_NOOP("Refusals", "There is no disc on the drive. Insert a media on the drive to copy and try again.");
inline constexpr char noDiscToErase[] = QT_TRANSLATE_NOOP(
    "Refusals", "There is no disc on the drive. Insert a rewritable media on the drive and try again.");
inline constexpr char noDiscForInfo[] =
    QT_TRANSLATE_NOOP("Refusals", "There is no disc on the drive. Insert a media on the drive and try again.");
inline constexpr char notWritable[] = QT_TRANSLATE_NOOP("Refusals", "Media not writable");
inline constexpr char notWritableInfo[] = QT_TRANSLATE_NOOP(
    "Refusals", "The media on the drive is not writable. Insert a writable media on the drive and try again.");
inline constexpr char notReWritable[] = QT_TRANSLATE_NOOP("Refusals", "Media not rewritable");
inline constexpr char notReWritableInfo[] = QT_TRANSLATE_NOOP(
    "Refusals", "The media on the drive is not rewritable. Insert a rewritable media on the drive and try again.");

inline constexpr char noAudioFiles[] = QT_TRANSLATE_NOOP("Refusals", "No audio files on the list");
inline constexpr char noAudioFilesInfo[] =
    QT_TRANSLATE_NOOP("Refusals", "There are no audio files on the list. Add audio files to the list and try again.");
inline constexpr char noVideoFiles[] = QT_TRANSLATE_NOOP("Refusals", "No video files on the list");
inline constexpr char noVideoFilesInfo[] =
    QT_TRANSLATE_NOOP("Refusals", "There are no video files on the list. Add video files to the list and try again.");
inline constexpr char noFolders[] = QT_TRANSLATE_NOOP("Refusals", "No folders on the list");
inline constexpr char noFoldersInfo[] =
    QT_TRANSLATE_NOOP("Refusals", "There are no folders on the list. Add folders to the list and try again.");

inline constexpr char notCD[] = QT_TRANSLATE_NOOP("Refusals", "Media not CD");
inline constexpr char notCDInfo[] = QT_TRANSLATE_NOOP(
    "Refusals", "The media on the drive is not a CD. Insert a writable CD on the drive and try again.");
inline constexpr char notDVD[] = QT_TRANSLATE_NOOP("Refusals", "Media not DVD");
inline constexpr char notDVDInfo[] = QT_TRANSLATE_NOOP(
    "Refusals", "The media on the drive is not a DVD. Insert a writable DVD on the drive and try again.");
inline constexpr char notBluray[] = QT_TRANSLATE_NOOP("Refusals", "Media not Blu-ray");
inline constexpr char notBlurayInfo[] = QT_TRANSLATE_NOOP(
    "Refusals", "The media on the drive is not a Blu-ray. Insert a writable Blu-ray on the drive and try again.");
}  // namespace refusal_text

namespace refusal_detail {
using namespace refusal_text;
inline constexpr RefusalStep discForBurn{MediumTest::DriveEmpty, noDisc, noDiscForBurn};
inline constexpr RefusalStep writable{MediumTest::NotWritable, notWritable, notWritableInfo};
inline constexpr RefusalStep audioList{MediumTest::ListEmpty, noAudioFiles, noAudioFilesInfo};
inline constexpr RefusalStep videoList{MediumTest::ListEmpty, noVideoFiles, noVideoFilesInfo};
inline constexpr RefusalStep folderList{MediumTest::ListEmpty, noFolders, noFoldersInfo};
inline constexpr RefusalStep kindCD{MediumTest::WrongKind, notCD, notCDInfo};
inline constexpr RefusalStep kindDVD{MediumTest::WrongKind, notDVD, notDVDInfo};
inline constexpr RefusalStep kindBluray{MediumTest::WrongKind, notBluray, notBlurayInfo};
inline constexpr RefusalStep none{};
}  // namespace refusal_detail

inline constexpr std::array<CommandChecks, 16> refusalTable{{
    {Command::BurnAudioCd,
     "Burn_Audio_CD",
     ListKind::MediaFiles,
     mediumKindCD,
     QT_TRANSLATE_NOOP("Refusals", "Warning 0060."),
     {refusal_detail::audioList, refusal_detail::discForBurn, refusal_detail::writable, refusal_detail::kindCD}},
    {Command::BurnMp3Cd,
     "Burn_Audio_MP3_CD",
     ListKind::MediaFiles,
     mediumKindCD,
     QT_TRANSLATE_NOOP("Refusals", "Warning 0050."),
     {refusal_detail::audioList, refusal_detail::discForBurn, refusal_detail::writable, refusal_detail::kindCD}},
    {Command::BurnMp3Dvd,
     "Burn_Audio_MP3_DVD",
     ListKind::MediaFiles,
     mediumKindDVD,
     QT_TRANSLATE_NOOP("Refusals", "Warning 0010."),
     {refusal_detail::audioList, refusal_detail::discForBurn, refusal_detail::writable, refusal_detail::kindDVD}},
    {Command::BurnVideoDvd,
     "Burn_Video_DVD",
     ListKind::MediaFiles,
     mediumKindDVD,
     QT_TRANSLATE_NOOP("Refusals", "Warning 0000."),
     {refusal_detail::videoList, refusal_detail::discForBurn, refusal_detail::writable, refusal_detail::kindDVD}},
    {Command::BurnVideoBluray,
     "Burn_Video_Bluray",
     ListKind::MediaFiles,
     mediumKindBD,
     QT_TRANSLATE_NOOP("Refusals", "Warning 0090."),
     {refusal_detail::videoList, refusal_detail::discForBurn, refusal_detail::writable, refusal_detail::kindBluray}},
    {Command::BurnDataCd,
     "Burn_Data_CD",
     ListKind::DataFolders,
     mediumKindCD,
     QT_TRANSLATE_NOOP("Refusals", "Warning 0070."),
     {refusal_detail::folderList, refusal_detail::discForBurn, refusal_detail::writable, refusal_detail::kindCD}},
    {Command::BurnDataDvd,
     "Burn_Data_DVD",
     ListKind::DataFolders,
     mediumKindDVD,
     QT_TRANSLATE_NOOP("Refusals", "Warning 0020."),
     {refusal_detail::folderList, refusal_detail::discForBurn, refusal_detail::writable, refusal_detail::kindDVD}},
    {Command::BurnDataBluray,
     "Burn_Data_Bluray",
     ListKind::DataFolders,
     mediumKindBD,
     QT_TRANSLATE_NOOP("Refusals", "Warning 0090."),
     {refusal_detail::folderList, refusal_detail::discForBurn, refusal_detail::writable, refusal_detail::kindBluray}},
    {Command::BurnImage,
     "OnActionISOBurn",
     ListKind::MediaFiles,
     nullptr,
     nullptr,
     {refusal_detail::discForBurn, refusal_detail::writable, refusal_detail::none, refusal_detail::none}},
    // After a refusal the copy's caller prompts for a blank again instead of returning.
    {Command::WriteCopy,
     "TimerDuplicateMediaCopy",
     ListKind::MediaFiles,
     nullptr,
     nullptr,
     {refusal_detail::discForBurn, refusal_detail::writable, refusal_detail::none, refusal_detail::none}},
    {Command::CopyDisc,
     "DuplicateMedia",
     ListKind::MediaFiles,
     nullptr,
     nullptr,
     {RefusalStep{MediumTest::DriveEmpty, refusal_text::noDisc, refusal_text::noDiscToCopy}}},
    {Command::EraseFull,
     "OnToolsFormatFull",
     ListKind::MediaFiles,
     nullptr,
     nullptr,
     {RefusalStep{MediumTest::DriveEmpty, refusal_text::noDisc, refusal_text::noDiscToErase},
      RefusalStep{MediumTest::NotReWritable, refusal_text::notReWritable, refusal_text::notReWritableInfo}}},
    {Command::EraseQuick,
     "OnToolsFormatQuick",
     ListKind::MediaFiles,
     nullptr,
     nullptr,
     {RefusalStep{MediumTest::DriveEmpty, refusal_text::noDisc, refusal_text::noDiscToErase},
      RefusalStep{MediumTest::NotReWritable, refusal_text::notReWritable, refusal_text::notReWritableInfo}}},
    {Command::DiscInformation,
     "OnToolsDiscInfo",
     ListKind::MediaFiles,
     nullptr,
     nullptr,
     {RefusalStep{MediumTest::DriveEmpty, refusal_text::noDisc, refusal_text::noDiscForInfo}}},
    {Command::EjectTray, "OnToolsEjectDisc", ListKind::MediaFiles, nullptr, nullptr, {}},
    {Command::CloseTray, "OnToolsLoadDisc", ListKind::MediaFiles, nullptr, nullptr, {}},
}};

// The row of a caller.
const CommandChecks& checksOf(Command caller);

// The controller's side of the checks: each medium test runs its own status query; a
// refusal is a modal warning box with the one button "Close".
struct MediumChecks {
    virtual ~MediumChecks() = default;
    virtual bool listIsEmpty(ListKind list) = 0;
    virtual bool isDriveEmpty() = 0;
    virtual bool isMediaOneTimeWritable() = 0;
    virtual bool isMediaReWritable() = 0;
    virtual QString typeOfMediaInTheDrive() = 0;
    // "Drive 2 holds a blank CD-R.": what a refusal about the medium adds to its informative
    // text; empty when the drive cannot say.
    virtual QString whatTheDriveHolds() { return {}; }
    virtual void showRefusal(const QString& message, const QString& informative) = 0;
    // Debug mode's box after a wrong kind: the kind found and the caller's warning code. Not a
    // refusal of its own; shown as one unless the controller says otherwise.
    virtual void showDebugNote(const QString& message, const QString& informative)
    {
        showRefusal(message, informative);
    }
    virtual bool debugMode() const = 0;
};

// A refusal's informative text with what the drive holds after it ("Drive 2 holds a blank
// CD-R."), when that is known.
QString withWhatTheDriveHolds(const QString& informative, const QString& held);

// Runs the caller's steps in order, asking each question at most once. At the first step
// that fails it shows that step's box, whose informative text ends with what the drive holds
// when the step is about the medium (and, after a wrong kind in debug mode, a second box with
// the kind found and the caller's warning code) and answers false; the caller then returns
// without having changed anything. True when every step passed.
bool passesChecks(Command caller, MediumChecks& checks);
