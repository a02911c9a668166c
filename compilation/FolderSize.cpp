#include "compilation/FolderSize.h"

#include <QByteArray>
#include <QFile>

#include <dirent.h>
#include <sys/stat.h>

#include <utility>
#include <vector>

namespace {

using Identity = std::pair<dev_t, ino_t>;

quint64 walk(const QByteArray& folder, std::vector<Identity>& enclosing)
{
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return 0;
    quint64 sum = 0;
    std::vector<QByteArray> subfolders;
    while (const dirent* e = ::readdir(dir)) {
        const char* name = e->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        const QByteArray path = folder + '/' + name;
        struct stat st;
        if (::stat(path.constData(), &st) != 0) {
            // A dangling link has no target to count: its own entry stands in.
            if (::lstat(path.constData(), &st) != 0)
                continue;
        }
        sum += quint64(st.st_size);
        if (S_ISDIR(st.st_mode)) {
            const Identity id{st.st_dev, st.st_ino};
            bool loops = false;
            for (const Identity& up : enclosing)
                loops = loops || up == id;
            if (!loops)
                subfolders.push_back(path);
        }
    }
    ::closedir(dir);
    // Descend after closing, so that deep trees do not hold one open folder per level.
    for (const QByteArray& sub : subfolders) {
        struct stat st;
        if (::stat(sub.constData(), &st) != 0)
            continue;
        enclosing.push_back({st.st_dev, st.st_ino});
        sum += walk(sub, enclosing);
        enclosing.pop_back();
    }
    return sum;
}

}  // namespace

quint64 folderSize(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    struct stat st;
    if (::stat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return 0;
    std::vector<Identity> enclosing{{st.st_dev, st.st_ino}};
    return walk(path, enclosing);
}
