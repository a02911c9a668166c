#include "core/settings/WorkingFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QtDebug>

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

QString documentsFolder()
{
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return docs.isEmpty() ? QDir::homePath() : docs;
}

QString appendPathComponent(const QString& base, const QString& component)
{
    QString b = base;
    while (b.size() > 1 && b.endsWith('/'))
        b.chop(1);
    QString c = component;
    while (c.startsWith('/'))
        c.remove(0, 1);
    while (c.endsWith('/'))
        c.chop(1);
    if (c.isEmpty())
        return b;
    return b.endsWith('/') ? b + c : b + '/' + c;
}

bool entryExists(const QString& path) { return QFileInfo::exists(path); }

namespace {

void logOops(const QString& path, int error)
{
    qWarning().noquote() << QStringLiteral("oops: %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(error)));
}

// Removes every entry inside the folder open at dirFd, at any depth. Each step works relative
// to a folder already opened without following links, so neither a link inside nor a folder
// swapped for a link meanwhile leads the removal outside: a link is removed, never followed.
void removeEntriesBelow(int dirFd, const QString& shownPath)
{
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        logOops(shownPath, errno);
        ::close(dirFd);
        return;
    }
    // The names are read first: removing while reading could skip entries.
    std::vector<std::string> names;
    errno = 0;
    while (const dirent* e = ::readdir(dir)) {
        const char* n = e->d_name;
        if (!(n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))))
            names.emplace_back(n);
        errno = 0;
    }
    if (errno)
        logOops(shownPath, errno);
    const int fd = ::dirfd(dir);
    for (const std::string& name : names) {
        const QString shown = shownPath + '/' + QFile::decodeName(name.c_str());
        struct stat st {};
        if (::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                logOops(shown, errno);
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            const int child = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child < 0) {
                logOops(shown, errno);
                continue;
            }
            removeEntriesBelow(child, shown);
            if (::unlinkat(fd, name.c_str(), AT_REMOVEDIR) != 0)
                logOops(shown, errno);
        } else if (::unlinkat(fd, name.c_str(), 0) != 0) {
            logOops(shown, errno);
        }
    }
    ::closedir(dir);
}

}  // namespace

bool isSymbolicLink(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

void removeAllContentInFolder(const QString& folder)
{
    // The folder itself is not followed either: a working folder that is a link leads
    // elsewhere, and what is there is not ours to remove.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP)
            qWarning().noquote()
                << QStringLiteral("oops: %1 is a symbolic link; nothing was removed there").arg(folder);
        return;
    }
    removeEntriesBelow(fd, folder);
}

std::optional<QString> makeFolder(const QString& path)
{
    // Each folder from the top down: the first that can be neither found nor made says why.
    QStringList steps;
    for (qsizetype at = path.indexOf('/', 1); at > 0; at = path.indexOf('/', at + 1))
        steps << path.left(at);
    steps << path;
    for (const QString& step : std::as_const(steps)) {
        const QByteArray name = QFile::encodeName(step);
        if (::mkdir(name.constData(), 0777) == 0)
            continue;
        int error = errno;
        if (error == EEXIST) {
            struct stat st {};
            if (::stat(name.constData(), &st) == 0 && S_ISDIR(st.st_mode))
                continue;
            // A file in the way, or a link that leads nowhere a folder can be.
            error = ::stat(name.constData(), &st) == 0 ? ENOTDIR : errno;
        }
        const QString why = QString::fromLocal8Bit(std::strerror(error));
        return step == path
                   ? QCoreApplication::translate("WorkingFolders", "Could not make %1: %2").arg(path, why)
                   : QCoreApplication::translate("WorkingFolders", "Could not make %1: %2 (%3)").arg(path, why, step);
    }
    return std::nullopt;
}
