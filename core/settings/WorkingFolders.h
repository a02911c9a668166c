#pragma once
// The four working folders under Documents and how they are emptied.

#include <QString>

#include <optional>

// The user's Documents folder; the home folder when none can be determined.
QString documentsFolder();
// Appends a path component the way paths are joined everywhere here: one separator between
// the parts, none at the end ("/home/u/Documents" + "/Tarnovix/" gives ".../Documents/Tarnovix").
QString appendPathComponent(const QString& base, const QString& component);
// Any kind of entry counts (file, folder, a link to either); a dangling link does not.
bool entryExists(const QString& path);
// Removes everything inside the folder, at any depth; the folder itself stays. Nothing is
// followed: a link inside is removed itself, and a folder that is itself a link is left
// alone with what it leads to. An entry that cannot be removed is logged as "oops: <why>"
// and left; the rest goes on.
void removeAllContentInFolder(const QString& folder);
// Makes the folder and the folders above it that are missing (links are followed, as
// QDir::mkpath does). Nothing when the folder is there afterwards; otherwise why not, in a
// line: "Could not make /home/u/Documents/TarnovixAudio: Permission denied", naming the folder
// above it where that is the one that failed.
std::optional<QString> makeFolder(const QString& path);
// The entry at path is a symbolic link (whatever it leads to, or nothing).
bool isSymbolicLink(const QString& path);
