#pragma once

#include <QDialog>
#include <QPointer>
#include <QRadioButton>

#include <array>

namespace Ui {
class NewDiscDialog;
}

// The New Disc window: the eight disc kinds as radios, radio N for kind code N. It opens on
// the kind it is given and answers by its signals.
class NewDiscDialog : public QDialog {
    Q_OBJECT
public:
    NewDiscDialog(QWidget* parent, qint64 initialKind);
    ~NewDiscDialog() override;

    QPointer<QRadioButton> radio1, radio2, radio3, radio4, radio5, radio6, radio7, radio8;

    void onRadio1() { onRadio(1); }
    void onRadio2() { onRadio(2); }
    void onRadio3() { onRadio(3); }
    void onRadio4() { onRadio(4); }
    void onRadio5() { onRadio(5); }
    void onRadio6() { onRadio(6); }
    void onRadio7() { onRadio(7); }
    void onRadio8() { onRadio(8); }
    void onOK();
    void onCancel();
    // Escape and the title bar's close cancel.
    void reject() override { onCancel(); }

signals:
    // OK: the code of the kind whose radio is on, 0 when none is.
    void chosen(int kind);
    void cancelled();

private:
    void showKind(qint64 kind);
    void onRadio(int n);
    std::array<QRadioButton*, 8> radios() const;
    Ui::NewDiscDialog* m_ui;
};
