#pragma once
// One program a session: the first start owns the application's name on the session bus and
// answers the desktop's org.freedesktop.Application calls (Activate, Open, ActivateAction); a
// later start hands its files to it there and ends. A session without a bus, or a name that
// cannot be had, leaves every start running on its own.

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

class RunningInstance : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
public:
    // The application's id (the metainfo's and the bus name) and the object path made of it.
    static const char* const serviceName;
    static const char* const objectPath;

    enum class Start {
        First,   // this start owns the name: it serves the later ones
        Handed,  // a running program took the files (or was brought up): this start ends
        Alone,   // no bus, or the name could not be had: this start runs on its own
    };

    explicit RunningInstance(QObject* parent = nullptr);
    ~RunningInstance() override;

    // Owns the name, or hands the addresses (file:// ones keep any byte percent-encoded) to the
    // program that does: Open with them, Activate without.
    Start claimOrHandOver(const QStringList& uris);

    // Where the calls go from now on: open takes the addresses as the command line's files,
    // activate brings the window up. Calls that came before wait for this.
    void serve(std::function<void(const QStringList& uris)> open, std::function<void()> activate);

    // The addresses of files given to a start, for Open: paths made absolute from workingFolder.
    static QStringList urisOf(const QStringList& files, const QString& workingFolder);

public slots:
    // The interface's methods, as the desktop and later starts call them.
    // NOLINTBEGIN(readability-identifier-naming): the D-Bus methods Activate, Open, ActivateAction
    void Activate(const QVariantMap& platformData);
    void Open(const QStringList& uris, const QVariantMap& platformData);
    void ActivateAction(const QString& actionName, const QVariantList& parameter, const QVariantMap& platformData);
    // NOLINTEND(readability-identifier-naming)

private:
    void deliver(const QStringList& uris);

    bool m_registered = false;
    std::function<void(const QStringList&)> m_open;
    std::function<void()> m_activate;
    QList<QStringList> m_waiting;  // Open's addresses (empty for Activate) before serve()
};
