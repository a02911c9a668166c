/*
 * Presents a SpaceOccupiedView to assistive technology as a progress bar: install registers the
 * factory, Qt calls it with an object, and the interface made for a view asks that view for
 * i_Percentage whenever the value or its text is wanted.
 */
#include "gui/widgets/SpaceOccupiedAccessible.h"

#include "gui/widgets/SpaceOccupiedView.h"

namespace {
QAccessibleInterface* gaugeFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("SpaceOccupiedView"))
        if (auto* gauge = qobject_cast<SpaceOccupiedView*>(object))
            return new SpaceOccupiedAccessible(gauge);
    // Any other object gets null, which lets Qt try its remaining factories.
    return nullptr;
}
}  // namespace

SpaceOccupiedAccessible::SpaceOccupiedAccessible(SpaceOccupiedView* gauge)
    : QAccessibleWidget(gauge, QAccessible::ProgressBar)
{
}

void SpaceOccupiedAccessible::install()
{
    // Initialised on the first call only, so repeated calls do not register the factory twice.
    static const bool installed = [] {
        QAccessible::installFactory(gaugeFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void* SpaceOccupiedAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The value interface is a second base class, so its pointer must come from this cast for
    // callers to reach currentValue and the limits.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString SpaceOccupiedAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return QStringLiteral("%1 %").arg(gauge()->i_Percentage());
    return QAccessibleWidget::text(t);
}

QVariant SpaceOccupiedAccessible::currentValue() const { return gauge()->i_Percentage(); }
void SpaceOccupiedAccessible::setCurrentValue(const QVariant&) {}
QVariant SpaceOccupiedAccessible::maximumValue() const { return 100; }
QVariant SpaceOccupiedAccessible::minimumValue() const { return 0; }
QVariant SpaceOccupiedAccessible::minimumStepSize() const { return 1; }

const SpaceOccupiedView* SpaceOccupiedAccessible::gauge() const { return static_cast<const SpaceOccupiedView*>(object()); }
