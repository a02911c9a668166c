#pragma once
// The sheet that asks how to burn, after the checks pass and before any work starts. It only
// asks: Start hands the choices over, Cancel says nothing is to be done; the controller stores
// the choices and runs the job.

#include "core/jobs/BurnChoices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>

namespace Ui {
class BurnOptionsDialog;
}

struct BurnOptionsRequest {
    QString summary;       // "Audio CD, 12 tracks, 58:21, on Virtual CD-R (drive 2)"
    QList<double> speeds;  // the x figures the drive lists, in any order
    bool canSimulate = false;
    bool canLeaveOpen = false;
    bool hasDiscName = false;
    QString defaultDiscName;
    BurnChoices initial;
};

class BurnOptionsDialog : public QDialog {
    Q_OBJECT
public:
    BurnOptionsDialog(QWidget* parent, const BurnOptionsRequest& request);
    ~BurnOptionsDialog() override;

    // The choices as the sheet shows them now.
    BurnChoices choices() const;

    // Start, Return and Enter.
    void accept() override;
    // Cancel, Escape and the window manager's close: nothing runs yet, so each means Cancel.
    void reject() override;

    QPointer<QLabel> labelSummary;
    QPointer<QComboBox> comboSpeed;  // "Fastest", then the drive's speeds, fastest first
    QPointer<QCheckBox> checkSimulate, checkVerify, checkLeaveOpen;
    QPointer<QLabel> labelDiscName;
    QPointer<QLineEdit> editDiscName;
    QPointer<QSpinBox> spinCopies;
    QPointer<QPushButton> btnStart, btnCancel;

signals:
    // Exactly one of the two, once; the sheet has closed itself when either comes.
    void started(const BurnChoices& choices);
    void cancelled();

private:
    void setUpContents(const BurnOptionsRequest& request);
    Ui::BurnOptionsDialog* m_ui;
    QString m_defaultDiscName;
    bool m_answered = false;
};
