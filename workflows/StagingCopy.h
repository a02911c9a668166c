#pragma once
// The staging copy of a data disc: every listed folder copied whole into the data working
// folder under its own name, before anything is burnt.

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <functional>
#include <optional>

// Where a listed folder goes in the working folder: under its own last component when that
// name is free, else inside a container "<name> 1", "<name> 2", ... (Photos, Photos 1/Photos,
// Photos 2/Photos). Returns the container to make (the working folder itself when the name is
// free); the copy is then container + "/" + name.
QString stagingContainerFor(const QString& workingFolder, const QString& folderName);

struct CopyProgress {
    quint64 bytesDone = 0;
};

// Copies the folder source into target (which must not exist yet) with everything below it:
// files with their permissions and times, holes of sparse files kept, links followed so that
// the copy holds what the user sees (a link back into an enclosing folder is skipped, since
// it never ends; a dangling link holds nothing and is skipped). The kernel copies the data
// itself where the file system allows it. Returns nothing on success, else a sentence that
// says what could not be copied and why. progress is called now and then with the bytes done.
std::optional<QString> copyFolderTree(const QString& source, const QString& target,
                                      const std::function<void(quint64 bytesDone)>& progress = {},
                                      const std::atomic<bool>* cancelled = nullptr);
