/*
 * Converts file names between raw bytes and QString, holding each byte that fails to decode as one
 * code unit, 0xDC00 plus the byte. URLs, file checks and links for other programs build on that
 * pair: hasForeignBytes picks Qt's plain route or the byte route, and the system calls get the
 * result of bytesOfPath.
 */
#include "core/compilation/PathBytes.h"

#include "utilities/common/Text.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

bool isEscape(char16_t c) { return c >= 0xDC80 && c <= 0xDCFF; }

}  // namespace

QString pathFromBytes(const QByteArray& bytes)
{
    QString path;
    path.reserve(bytes.size());
    const std::string_view text(bytes.constData(), std::size_t(bytes.size()));
    // The loop has no step of its own: utf8CodePointAt moves i on. start keeps the place of a byte
    // that fails, so 0xE9 becomes U+DCE9.
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const long cp = tarnovix::platform::utf8CodePointAt(text, i);
        if (cp < 0)
            path += QChar(char16_t(0xDC00 + static_cast<unsigned char>(text[start])));
        else
            path += QChar::fromUcs4(char32_t(cp));
    }
    return path;
}

QByteArray bytesOfPath(const QString& path)
{
    if (!hasForeignBytes(path))
        return path.toUtf8();
    QByteArray bytes;
    qsizetype from = 0;
    // Runs one past the end so that the text after the last escape is written too. For "a",
    // U+DCE9, "b": i = 1 writes "a" and 0xE9, i = 3 writes "b".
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
    // An empty path or a failed stat leaves the defaults: nothing exists, size 0.
    if (bytes.isEmpty() || ::stat(bytes.constData(), &st) != 0)
        return state;
    state.exists = true;
    state.isFile = S_ISREG(st.st_mode);
    state.isFolder = S_ISDIR(st.st_mode);
    state.size = qint64(st.st_size);
    state.readable = ::access(bytes.constData(), state.isFolder ? R_OK | X_OK : R_OK) == 0;
    return state;
}

QString pathForPrograms(const QString& path)
{
    if (!hasForeignBytes(path))
        return path;
    // Made on the first call that needs a link, then shared by all later ones.
    static const QTemporaryDir links(QDir::tempPath() + QStringLiteral("/tarnovix-names-XXXXXX"));
    const QByteArray bytes = bytesOfPath(path);
    const QString name = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
    const qsizetype slash = path.lastIndexOf('/');
    // The dot must come after the name's first character: "/a/.b" and "/a.b/c" have no extension.
    const qsizetype dot = path.lastIndexOf('.');
    // The extension, when it is plain text: ffmpeg picks some formats by it.
    QString extension = dot > slash + 1 ? path.mid(dot) : QString();
    if (hasForeignBytes(extension))
        extension.clear();
    QString link = links.path() + '/' + name + extension;
    // The same bytes always give the same link; one made before, by this or another thread, stays.
    if (::symlink(bytes.constData(), QFile::encodeName(link).constData()) != 0 && errno != EEXIST)
        return path;
    return link;
}
