#include "gui/dialogs/ColorsDialog.h"

#include "gui/widgets/ColorWell.h"
#include "ui_ColorsDialog.h"

namespace {
// Each theme colour and its well, in the order the colours are stored.
struct WellOfColour {
    QPointer<ColorWell> ColorsDialog::*well;
    ColorRGBA ThemeChoice::*field;
};
const WellOfColour wells[] = {
    {&ColorsDialog::colorListBackground, &ThemeChoice::tableBackground},
    {&ColorsDialog::colorListForeground, &ThemeChoice::tableForeground},
    {&ColorsDialog::colorToolbar, &ThemeChoice::toolbar},
    {&ColorsDialog::colorBottomBar, &ThemeChoice::bottomBar},
    {&ColorsDialog::colorSpaceOccupied, &ThemeChoice::spaceOccupiedBar},
};
}  // namespace

ColorsDialog::ColorsDialog(QWidget* parent, const ThemeChoice& shown)
    : QDialog(parent), ui(new Ui::ColorsDialog)
{
    ui->setupUi(this);
    setWindowModality(Qt::WindowModal);
    colorListBackground = ui->colorListBackground;
    colorListForeground = ui->colorListForeground;
    btnOK = ui->btnOK;
    btnCancel = ui->btnCancel;
    labelBG = ui->labelBG;
    labelFR = ui->labelFR;
    btnOriginal = ui->btnOriginal;
    check_Alternating_Rows = ui->check_Alternating_Rows;
    colorToolbar = ui->colorToolbar;
    colorBottomBar = ui->colorBottomBar;
    colorSpaceOccupied = ui->colorSpaceOccupied;
    connect(ui->btnOK, &QPushButton::clicked, this, &ColorsDialog::OnOK);
    connect(ui->btnCancel, &QPushButton::clicked, this, &ColorsDialog::OnCancel);
    connect(ui->btnOriginal, &QPushButton::clicked, this, &ColorsDialog::OnOriginal);
    showChoice(shown);
}

ColorsDialog::~ColorsDialog() { delete ui; }

void ColorsDialog::showChoice(const ThemeChoice& choice)
{
    check_Alternating_Rows->setChecked(choice.alternatingRows);
    for (const WellOfColour& w : wells)
        (this->*w.well)->setColor(choice.*w.field);
}

void ColorsDialog::OnOK()
{
    ThemeChoice choice;
    choice.alternatingRows = check_Alternating_Rows->isChecked();
    for (const WellOfColour& w : wells)
        choice.*w.field = (this->*w.well)->color();
    emit chosen(choice);
}

void ColorsDialog::OnCancel() { emit cancelled(); }

void ColorsDialog::OnOriginal() { emit originalRequested(); }
