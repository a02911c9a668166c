/*
 * Fills a sheet from a request and turns its widgets back into choices when the user answers. The
 * constructor binds the form's widgets to the public pointers first, because setUpContents() works
 * through them. accept() and reject() share m_answered, so the first of them to run decides which
 * signal goes out.
 */
#include "gui/dialogs/BurnOptionsDialog.h"

#include "gui/dialogs/Sheet.h"
#include "ui_BurnOptionsDialog.h"

#include <algorithm>
#include <cmath>

namespace {

// Two figures name one speed when they agree to the tenth shown ("2.4x" and 2.43).
bool sameSpeed(double a, double b) { return std::abs(a - b) < 0.05; }

// An ISO 9660 volume id holds 32 characters.
constexpr int discNameLength = 32;

}  // namespace

BurnOptionsDialog::BurnOptionsDialog(QWidget* parent, const BurnOptionsRequest& request)
    : QDialog(parent), m_ui(new Ui::BurnOptionsDialog)
{
    m_ui->setupUi(this);
    makeSheet(this);
    labelSummary = m_ui->labelSummary;
    comboSpeed = m_ui->comboSpeed;
    checkSimulate = m_ui->checkSimulate;
    checkVerify = m_ui->checkVerify;
    checkLeaveOpen = m_ui->checkLeaveOpen;
    labelDiscName = m_ui->labelDiscName;
    editDiscName = m_ui->editDiscName;
    spinCopies = m_ui->spinCopies;
    btnStart = m_ui->btnStart;
    btnCancel = m_ui->btnCancel;
    connect(btnStart, &QPushButton::clicked, this, &BurnOptionsDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &BurnOptionsDialog::reject);
    setUpContents(request);
}

// Frees only the form's struct of pointers; the widgets are children of the dialog and go with it.
BurnOptionsDialog::~BurnOptionsDialog() { delete m_ui; }

void BurnOptionsDialog::setUpContents(const BurnOptionsRequest& request)
{
    labelSummary->setText(request.summary);

    QList<double> speeds;
    // Zero, negative and near-equal figures are dropped, the first listed winning: 4, 2.4, 2.43
    // and 0 leave 4 and 2.4.
    for (double x : request.speeds)
        if (x > 0 && std::none_of(speeds.begin(), speeds.end(), [x](double s) { return sameSpeed(s, x); }))
            speeds << x;
    std::sort(speeds.begin(), speeds.end(), std::greater<>());
    // This entry carries no data, unlike the speeds below; choices() relies on that to leave
    // speedX unset.
    comboSpeed->addItem(speedChoiceText(std::nullopt));
    for (double x : speeds)
        comboSpeed->addItem(speedChoiceText(x), x);
    // A stored speed this drive does not list reads as Fastest.
    comboSpeed->setCurrentIndex(0);
    if (request.initial.speedX)
        for (int i = 1; i < comboSpeed->count(); ++i)
            if (sameSpeed(comboSpeed->itemData(i).toDouble(), *request.initial.speedX))
                comboSpeed->setCurrentIndex(i);

    checkSimulate->setVisible(request.canSimulate);
    // An option that is not offered is unchecked as well as hidden, whatever the initial choices
    // say.
    checkSimulate->setChecked(request.canSimulate && request.initial.simulate);
    checkVerify->setChecked(request.initial.verify);
    checkLeaveOpen->setVisible(request.canLeaveOpen);
    checkLeaveOpen->setChecked(request.canLeaveOpen && request.initial.leaveOpen);

    m_defaultDiscName = request.defaultDiscName;
    labelDiscName->setVisible(request.hasDiscName);
    editDiscName->setVisible(request.hasDiscName);
    editDiscName->setMaxLength(discNameLength);
    editDiscName->setPlaceholderText(request.defaultDiscName);
    editDiscName->setText(request.initial.discName.isEmpty() ? request.defaultDiscName : request.initial.discName);

    spinCopies->setRange(1, maximumCopies);
    spinCopies->setValue(std::clamp(request.initial.copies, 1, maximumCopies));

    // Enter starts; the focus rests on Start, so no stray key changes a choice first.
    btnStart->setDefault(true);
    // An auto-default button takes over Enter while it has the focus; with that off, Enter still
    // means Start even when Cancel is focused.
    btnCancel->setAutoDefault(false);
    btnStart->setFocus(Qt::OtherFocusReason);
    adjustSize();
}

BurnChoices BurnOptionsDialog::choices() const
{
    BurnChoices c;
    const QVariant speed = comboSpeed->currentData();
    if (speed.isValid())
        c.speedX = speed.toDouble();
    // isHidden() is true only for a widget hidden explicitly, whereas isVisible() would also be
    // false for an offered option while the sheet itself is not on screen.
    c.simulate = !checkSimulate->isHidden() && checkSimulate->isChecked();
    c.verify = checkVerify->isChecked();
    c.leaveOpen = !checkLeaveOpen->isHidden() && checkLeaveOpen->isChecked();
    const QString name = editDiscName->text().trimmed();
    // The default name is not passed on as a choice; when discName comes back empty,
    // setUpContents() fills in the default of that request.
    if (!editDiscName->isHidden() && name != m_defaultDiscName)
        c.discName = name;
    c.copies = spinCopies->value();
    return c;
}

void BurnOptionsDialog::accept()
{
    if (m_answered)
        return;
    // Set before closing, so that a call arriving while QDialog::accept() runs finds the sheet
    // already answered.
    m_answered = true;
    const BurnChoices chosen = choices();
    QDialog::accept();
    // Last: the controller may delete the sheet from here on.
    emit started(chosen);
}

void BurnOptionsDialog::reject()
{
    if (m_answered)
        return;
    m_answered = true;
    QDialog::reject();
    emit cancelled();
}
