/*
 * Lets the user edit a ThemeChoice and answers by signal, leaving storage and closing to the
 * listener. Colours travel both ways through the wells table: showChoice() copies fields into
 * wells, onOK() copies them back. The alternating rows box is handled beside it.
 */
#include "gui/dialogs/ColorsDialog.h"

#include "gui/widgets/ColorWell.h"
#include "ui_ColorsDialog.h"

namespace {
// Each theme colour and its well, in the order the colours are stored.
struct WellOfColour {
    QPointer<ColorWell> ColorsDialog::*well;
    ColorRGBA ThemeChoice::*field;
};
// The constructor must bind every well named here before it calls showChoice(), which dereferences
// them all.
const WellOfColour wells[] = {
    {&ColorsDialog::colorListBackground, &ThemeChoice::tableBackground},
    {&ColorsDialog::colorListForeground, &ThemeChoice::tableForeground},
    {&ColorsDialog::colorToolbar, &ThemeChoice::toolbar},
    {&ColorsDialog::colorBottomBar, &ThemeChoice::bottomBar},
    {&ColorsDialog::colorSpaceOccupied, &ThemeChoice::spaceOccupiedBar},
};
}  // namespace

ColorsDialog::ColorsDialog(QWidget* parent, const ThemeChoice& shown) : QDialog(parent), m_ui(new Ui::ColorsDialog)
{
    m_ui->setupUi(this);
    setWindowModality(Qt::WindowModal);
    colorListBackground = m_ui->colorListBackground;
    colorListForeground = m_ui->colorListForeground;
    btnOK = m_ui->btnOK;
    btnCancel = m_ui->btnCancel;
    labelBG = m_ui->labelBG;
    labelFR = m_ui->labelFR;
    btnOriginal = m_ui->btnOriginal;
    checkAlternatingRows = m_ui->check_Alternating_Rows;
    colorToolbar = m_ui->colorToolbar;
    colorBottomBar = m_ui->colorBottomBar;
    colorSpaceOccupied = m_ui->colorSpaceOccupied;
    connect(m_ui->btnOK, &QPushButton::clicked, this, &ColorsDialog::onOK);
    connect(m_ui->btnCancel, &QPushButton::clicked, this, &ColorsDialog::onCancel);
    connect(m_ui->btnOriginal, &QPushButton::clicked, this, &ColorsDialog::onOriginal);
    showChoice(shown);
}

ColorsDialog::~ColorsDialog() { delete m_ui; }

void ColorsDialog::showChoice(const ThemeChoice& choice)
{
    checkAlternatingRows->setChecked(choice.alternatingRows);
    for (const WellOfColour& w : wells)
        (this->*w.well)->setColor(choice.*w.field);
}

void ColorsDialog::onOK()
{
    // Starts from a fresh ThemeChoice, not the one shown, so a field without a control here goes
    // out with its default value.
    ThemeChoice choice;
    choice.alternatingRows = checkAlternatingRows->isChecked();
    for (const WellOfColour& w : wells)
        choice.*w.field = (this->*w.well)->color();
    emit chosen(choice);
}

// reject() ends here too and does not reach QDialog::reject(), so the sheet stays up until its
// owner takes it down.
void ColorsDialog::onCancel() { emit cancelled(); }

void ColorsDialog::onOriginal() { emit originalRequested(); }
