#pragma once
// Disc images as the image tab takes them: which files are images (.iso, .img, .cue in either
// case), the SHA-256 sums a download comes with, and what the window checks of a CUE sheet
// before it asks the drive utility to burn one (which checks it again, whole).

#include <QString>
#include <QStringList>

#include <optional>

// The extensions of the files the image tab burns.
extern const QStringList imageExtensions;
bool isImageFile(const QString& path);
bool isCueSheet(const QString& path);

// A sum as a user pastes it or sha256sum prints it: 64 hexadecimal digits in either case,
// spaces around them and a file name after them ("<sum>  image.iso", "<sum> *image.iso")
// allowed. The digits in lower case, or nothing when the text holds no such sum.
std::optional<QString> parseSha256Text(const QString& text);

// The sum that a file beside the image gives for it: image.iso.sha256, image.sha256 (the sum
// alone or a sha256sum line for the image), or a line of SHA256SUMS naming the image. The
// file's name goes into fromFile.
std::optional<QString> sha256BesideImage(const QString& imagePath, QString* fromFile = nullptr);

// The file a CUE sheet's first FILE line names, beside the sheet; empty when it names none.
// Its sectors are the image: its sum is the one a download gives.
QString fileOfCueSheet(const QString& cuePath);

// What the window checks of a CUE sheet: it reads, names BINARY files beside it that exist
// and are whole numbers of their tracks' sectors, and holds tracks drutil burns (AUDIO, one
// MODE1/2048 or MODE1/2352 data track, or that data track first and AUDIO tracks after it: a
// mixed-mode CD, written track at once).
struct CueSheetCheck {
    QString problem;      // empty when the sheet passes
    bool data = false;    // a data track, which checksums verify
    bool mixed = false;   // and audio tracks after it
    quint64 sectors = 0;  // on the disc (a mixed-mode CD's gaps before its audio tracks included)
    quint64 bytes = 0;    // of the files it names
};
CueSheetCheck checkCueSheet(const QString& cuePath);
