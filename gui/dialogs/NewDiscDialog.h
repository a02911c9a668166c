#pragma once

#include "core/compilation/DiscKinds.h"

#include <QDialog>
#include <QPointer>
#include <QRadioButton>

#include <array>

namespace Ui {
class NewDiscDialog;
}

// The New Disc window: the eight disc kinds as radios, radio N for the kind numbered N. It opens
// on the kind it is given and answers by its signals.
class NewDiscDialog : public QDialog {
    Q_OBJECT
public:
    NewDiscDialog(QWidget* parent, DiscKindId initialKind);
    ~NewDiscDialog() override;

    QPointer<QRadioButton> radio1, radio2, radio3, radio4, radio5, radio6, radio7, radio8;

    void onOK();
    void onCancel();
    // Escape and the title bar's close cancel.
    void reject() override { onCancel(); }

signals:
    // OK: the kind whose radio is on (the one it opened on, should none be).
    void chosen(DiscKindId kind);
    void cancelled();

private:
    void showKind(DiscKindId kind);
    void onRadio(int n);
    std::array<QRadioButton*, 8> radios() const;
    Ui::NewDiscDialog* m_ui;
    DiscKindId m_initialKind;
};
