#pragma once

#include <QString>
#include <QStringList>

// A program and its arguments, passed as they are: no shell, no quoting.
struct ToolCommand {
    QString program;
    QStringList arguments;

    bool operator==(const ToolCommand&) const = default;
};
