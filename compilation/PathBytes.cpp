/*
 * Lets paths whose bytes are not valid UTF-8 travel as QString and QUrl. pathFromBytes turns each
 * byte it cannot decode into one UTF-16 unit, 0xDC00 plus the byte, and bytesOfPath turns such
 * units back into bytes. URLs carry them percent-encoded, system calls get the bytes themselves,
 * and pathForPrograms gives other programs a plainly named link instead.
 */
#include "compilation/PathBytes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The code point of the valid UTF-8 sequence at bytes[i] and its length, or a length of 0.
int validSequenceAt(const QByteArray& bytes, qsizetype i, char32_t& cp)
{
    const auto lead = static_cast<unsigned char>(bytes[i]);
    int extra = 0;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        return 0;
    }
    // Refuses a sequence cut short by the end of the bytes, which also keeps the reads below in
    // range.
    if (i + extra >= bytes.size())
        return 0;
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(bytes[i + k]);
        if ((c & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Indexed by the number of continuation bytes, this refuses overlong forms: C0 AF decodes to
    // 0x2F, below 0x80. Surrogates must be refused as well: ED B2 80 would decode to 0xDC80, which
    // bytesOfPath would write back as the single byte 0x80.
    static const char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return extra + 1;
}

bool isEscape(char16_t c) { return c >= 0xDC80 && c <= 0xDCFF; }

}  // namespace

QString pathFromBytes(const QByteArray& bytes)
{
    QString path;
    path.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        char32_t cp = 0;
        const int n = validSequenceAt(bytes, i, cp);
        if (n == 0) {
            // Byte 0xE9 becomes 0xDCE9. Only one byte is consumed, so decoding resumes at the very
            // next one and a valid character after a stray byte is still read. Bytes below 0x80
            // always decode, so the units made here lie in 0xDC80..0xDCFF.
            path += QChar(char16_t(0xDC00 + static_cast<unsigned char>(bytes[i])));
            ++i;
            continue;
        }
        path += QChar::fromUcs4(cp);
        i += n;
    }
    return path;
}

QByteArray bytesOfPath(const QString& path)
{
    if (!hasForeignBytes(path))
        return path.toUtf8();
    QByteArray bytes;
    qsizetype from = 0;
    // The extra pass at i == size writes out the text after the last escape.
    for (qsizetype i = 0; i <= path.size(); ++i) {
        if (i < path.size() && !isEscape(path[i].unicode()))
            continue;
        bytes += QStringView(path).mid(from, i - from).toUtf8();
        if (i < path.size())
            bytes += char(path[i].unicode() - 0xDC00);
        from = i + 1;
    }
    return bytes;
}

bool hasForeignBytes(const QString& path)
{
    for (const QChar c : path)
        if (isEscape(c.unicode()))
            return true;
    return false;
}

QUrl urlOfPath(const QString& path)
{
    if (!hasForeignBytes(path))
        return QUrl::fromLocalFile(path);
    // Slashes stay as separators and a foreign byte becomes its own code, 0xE9 as "%E9", which
    // pathOfUrl decodes back to that byte.
    return QUrl::fromEncoded("file://" + bytesOfPath(path).toPercentEncoding("/"), QUrl::StrictMode);
}

QString pathOfUrl(const QUrl& url)
{
    if (!url.isLocalFile())
        return {};
    // The local file's path, its percent-encoded bytes decoded as bytes; a host names another
    // machine's share and is kept as toLocalFile keeps it.
    if (!url.host().isEmpty())
        return url.toLocalFile();
    return pathFromBytes(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

PathState pathState(const QString& path)
{
    PathState state;
    const QByteArray bytes = bytesOfPath(path);
    struct stat st {};
    // stat follows links, so a link that leads nowhere is reported as not existing.
    if (bytes.isEmpty() || ::stat(bytes.constData(), &st) != 0)
        return state;
    state.exists = true;
    state.isFile = S_ISREG(st.st_mode);
    state.isFolder = S_ISDIR(st.st_mode);
    state.size = qint64(st.st_size);
    // A folder must allow both listing (R_OK) and entering (X_OK) to count as readable.
    state.readable = ::access(bytes.constData(), state.isFolder ? R_OK | X_OK : R_OK) == 0;
    return state;
}

QString pathForPrograms(const QString& path)
{
    if (!hasForeignBytes(path))
        return path;
    // One directory serves the whole process: it is made at the first foreign path and removed
    // with its links at exit, so a returned link must not be stored for a later run.
    static const QTemporaryDir links(QDir::tempPath() + QStringLiteral("/tarnovix-names-XXXXXX"));
    const QByteArray bytes = bytesOfPath(path);
    // The hash in hex gives a plain ASCII name that depends only on the path's bytes.
    const QString name = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
    const qsizetype slash = path.lastIndexOf('/');
    const qsizetype dot = path.lastIndexOf('.');
    // The extension, when it is plain text: ffmpeg picks some formats by it.
    QString extension = dot > slash + 1 ? path.mid(dot) : QString();
    if (hasForeignBytes(extension))
        extension.clear();
    const QString link = links.path() + '/' + name + extension;
    // The same bytes always give the same link; one made before, by this or another thread, stays.
    if (::symlink(bytes.constData(), QFile::encodeName(link).constData()) != 0 && errno != EEXIST)
        return path;
    return link;
}
