/*
 * Presents the gauge to assistive technology as a progress bar. Once the factory is registered, Qt
 * calls it with an object, and the interface it returns reads the percentage from the gauge at
 * each query, so no copy can go stale.
 */
#include "gui/widgets/CapacityGaugeAccessible.h"

#include "gui/widgets/CapacityGauge.h"

namespace {
QAccessibleInterface* gaugeFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("CapacityGauge"))
        if (auto* gauge = qobject_cast<CapacityGauge*>(object))
            return new CapacityGaugeAccessible(gauge);
    // Null leaves the object to Qt's other factories.
    return nullptr;
}
}  // namespace

CapacityGaugeAccessible::CapacityGaugeAccessible(CapacityGauge* gauge)
    : QAccessibleWidget(gauge, QAccessible::ProgressBar)
{
}

void CapacityGaugeAccessible::install()
{
    // The static's initialiser runs once, so every gauge's constructor can call this and one
    // factory is registered.
    static const bool installed = [] {
        QAccessible::installFactory(gaugeFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void* CapacityGaugeAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString CapacityGaugeAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return QStringLiteral("%1 %").arg(gauge()->percentage());
    return QAccessibleWidget::text(t);
}

QVariant CapacityGaugeAccessible::currentValue() const { return gauge()->percentage(); }
void CapacityGaugeAccessible::setCurrentValue(const QVariant&) {}
// The value is not held to this maximum: at 120 percent, 120 is reported against 100.
QVariant CapacityGaugeAccessible::maximumValue() const { return 100; }
QVariant CapacityGaugeAccessible::minimumValue() const { return 0; }
QVariant CapacityGaugeAccessible::minimumStepSize() const { return 1; }

const CapacityGauge* CapacityGaugeAccessible::gauge() const { return static_cast<const CapacityGauge*>(object()); }
