#pragma once
// The gauge as assistive technology sees it: a progress bar whose name and description are
// the gauge's own (the totals text the bottom bar shows), with the percentage as its value.

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

class CapacityGauge;

class CapacityGaugeAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit CapacityGaugeAccessible(CapacityGauge* gauge);

    // Makes Qt hand out this interface for every gauge; installing it again changes nothing.
    static void install();

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;

    // The percentage, which may pass 100; read only.
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    const CapacityGauge* gauge() const;
};
