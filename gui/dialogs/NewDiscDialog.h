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

    void OnRadio1() { onRadio(1); }
    void OnRadio2() { onRadio(2); }
    void OnRadio3() { onRadio(3); }
    void OnRadio4() { onRadio(4); }
    void OnRadio5() { onRadio(5); }
    void OnRadio6() { onRadio(6); }
    void OnRadio7() { onRadio(7); }
    void OnRadio8() { onRadio(8); }
    void OnOK();
    void OnCancel();
    // Escape and the title bar's close cancel.
    void reject() override { OnCancel(); }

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
