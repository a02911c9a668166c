#pragma once
// A desktop notification (org.freedesktop.Notifications) when a job ends unseen.

#include <QString>

// Sent without waiting for an answer; nothing happens when no notification service runs.
void notifyDesktop(const QString& summary, const QString& body, bool urgent);
