#pragma once
// What a DVD player's reader makes of a written Video DVD: lsdvd's titles, and the volume
// descriptors that tell a player the image holds UDF beside ISO 9660.

#include <QList>
#include <QString>
#include <QStringList>

namespace testsupport {

struct DvdTitle {
    double seconds = 0;
    QString standard;   // "PAL", "NTSC"
    QString aspect;     // "4/3", "16/9"
    QStringList audio;  // lsdvd's formats: "mpeg1" (MP2), "ac3"
    int chapters = 0;
};

struct DvdReading {
    bool read = false;  // lsdvd ran and gave its description
    QString volume;     // the disc's title as lsdvd reads it
    QList<DvdTitle> titles;
    QString output;  // everything lsdvd said, for a failure message
};

// lsdvd takes an image or a folder that holds VIDEO_TS.
DvdReading readDvd(const QString& imageOrFolder);

// The identifiers of the volume descriptors from block 16 on, up to the first that is none
// of ISO 9660's or ECMA-167's: "CD001", ..., "BEA01", "NSR02", "TEA01".
QStringList volumeDescriptors(const QString& image);

}  // namespace testsupport
