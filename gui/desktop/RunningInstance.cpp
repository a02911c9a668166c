#include "gui/desktop/RunningInstance.h"

#include "core/compilation/OpenedItems.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QTimer>
#include <QUrl>
#include <QtDebug>

const char* const RunningInstance::serviceName = "io.github.quillanbrook.Tarnovix";
const char* const RunningInstance::objectPath = "/io/github/quillanbrook/Tarnovix";

namespace {
const QString interfaceName = QStringLiteral("org.freedesktop.Application");

// What the desktop gave this start to pass on, so that the running program may take the focus.
QVariantMap platformDataOfThisStart()
{
    QVariantMap data;
    if (const QString id = qEnvironmentVariable("DESKTOP_STARTUP_ID"); !id.isEmpty())
        data.insert(QStringLiteral("desktop-startup-id"), id);
    if (const QString token = qEnvironmentVariable("XDG_ACTIVATION_TOKEN"); !token.isEmpty())
        data.insert(QStringLiteral("activation-token"), token);
    return data;
}
}  // namespace

RunningInstance::RunningInstance(QObject* parent) : QObject(parent) {}

RunningInstance::~RunningInstance()
{
    if (!m_registered)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(QLatin1String(serviceName));
    bus.unregisterObject(QLatin1String(objectPath));
}

RunningInstance::Start RunningInstance::claimOrHandOver(const QStringList& uris)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return Start::Alone;
    // The object is there before the name, so that a start that sees the name can call it.
    if (!bus.registerObject(QLatin1String(objectPath), this, QDBusConnection::ExportAllSlots))
        return Start::Alone;
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        bus.interface()->registerService(QLatin1String(serviceName), QDBusConnectionInterface::DontQueueService,
                                         QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
        m_registered = true;
        return Start::First;
    }
    bus.unregisterObject(QLatin1String(objectPath));
    if (!reply.isValid())
        return Start::Alone;

    QDBusMessage call =
        QDBusMessage::createMethodCall(QLatin1String(serviceName), QLatin1String(objectPath), interfaceName,
                                       uris.isEmpty() ? QStringLiteral("Activate") : QStringLiteral("Open"));
    if (uris.isEmpty())
        call << platformDataOfThisStart();
    else
        call << uris << platformDataOfThisStart();
    // The running program answers from its event loop; one busy starting up answers once it is up.
    const QDBusMessage answer = bus.call(call, QDBus::Block, 60000);
    if (answer.type() == QDBusMessage::ReplyMessage)
        return Start::Handed;
    qWarning().noquote() << "The running Tarnovix did not take the request:" << answer.errorMessage();
    return Start::Alone;
}

void RunningInstance::serve(std::function<void(const QStringList&)> open, std::function<void()> activate)
{
    m_open = std::move(open);
    m_activate = std::move(activate);
    if (m_waiting.isEmpty())
        return;
    QTimer::singleShot(0, this, [this] {
        const QList<QStringList> waiting = std::exchange(m_waiting, {});
        for (const QStringList& uris : waiting)
            deliver(uris);
    });
}

QStringList RunningInstance::urisOf(const QStringList& files, const QString& workingFolder)
{
    QStringList uris;
    for (const QString& file : files)
        uris << QString::fromLatin1(urlOfArgument(file, workingFolder).toEncoded());
    return uris;
}

void RunningInstance::Activate(const QVariantMap& /*platformData*/) { deliver({}); }

void RunningInstance::Open(const QStringList& uris, const QVariantMap& /*platformData*/)
{
    // An empty Open still brings the window up.
    deliver(uris);
}

void RunningInstance::ActivateAction(const QString& /*actionName*/, const QVariantList& /*parameter*/,
                                     const QVariantMap& /*platformData*/)
{
    // The program offers no actions of its own: an action only brings the window up.
    deliver({});
}

void RunningInstance::deliver(const QStringList& uris)
{
    if (!m_activate) {
        m_waiting << uris;
        return;
    }
    // The window comes up first: what the opening has to say is said over it.
    m_activate();
    if (!uris.isEmpty())
        m_open(uris);
}
