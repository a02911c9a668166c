#pragma once
// Paths of any bytes. A Linux name is bytes, not always UTF-8; Qt's own decoding
// (QFile::decodeName, QUrl::toLocalFile, QCoreApplication::arguments) turns a byte that is not
// UTF-8 into U+FFFD, and the file can no longer be found. Here such a byte b becomes the lone
// surrogate U+DC00 + b instead (b is 0x80..0xFF), which valid UTF-8 never decodes to, so the
// text always goes back to the very bytes it came from. The lists keep paths in this form;
// whatever reaches the file system or another program goes through the functions below.

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QtGlobal>

QString pathFromBytes(const QByteArray& bytes);
QByteArray bytesOfPath(const QString& path);
// True when the path holds a byte that is not UTF-8, so that Qt's file functions cannot reach it.
bool hasForeignBytes(const QString& path);

// A file: address of the path, its bytes percent-encoded; and the path of a local address,
// its percent-encoded bytes kept. Empty for an address that is not a local file.
QUrl urlOfPath(const QString& path);
QString pathOfUrl(const QUrl& url);

// What is at a path, links followed, read by its bytes.
struct PathState {
    bool exists = false;
    bool isFile = false;  // a regular file
    bool isFolder = false;
    qint64 size = 0;
    bool readable = false;  // a file that can be read, a folder that can be listed and entered
};
PathState pathState(const QString& path);

// The path to hand to another program (ffmpeg, the drive utility): the path itself when Qt
// passes its bytes unchanged, else a symbolic link to it under a plain name that keeps the
// extension, in a folder of this process's own that goes when it ends. The link leads to the
// file's bytes, so ffmpeg reads the file and the drive utility names the item by what the link
// leads to. Safe on any thread.
QString pathForPrograms(const QString& path);
