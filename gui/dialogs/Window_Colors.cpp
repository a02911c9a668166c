/*
 * Edits the theme's colours and the alternating rows setting in one sheet. A table pairs each
 * colour well with the ThemeChoice field it edits; showChoice walks it to fill the wells and OnOK
 * walks it to read them back, so the two directions cannot drift apart. The buttons only emit
 * signals, and closing the sheet or applying the colours is left to the listener.
 */
#include "gui/dialogs/Window_Colors.h"

#include "gui/widgets/ColorWell.h"
#include "ui_Window_Colors.h"

namespace {
// Each theme colour and its well, in the order the colours are stored.
struct WellOfColour {
    // Pointers to members, so one constant table serves every instance; they are resolved against
    // a window and a choice when used.
    QPointer<ColorWell> Window_Colors::*well;
    ColorRGBA ThemeChoice::*field;
};
// A further colour needs a row here and its well assigned in the constructor; the loops then pick
// it up without change.
const WellOfColour wells[] = {
    {&Window_Colors::colorListBackground, &ThemeChoice::tableBackground},
    {&Window_Colors::colorListForeground, &ThemeChoice::tableForeground},
    {&Window_Colors::colorToolbar, &ThemeChoice::toolbar},
    {&Window_Colors::colorBottomBar, &ThemeChoice::bottomBar},
    {&Window_Colors::colorSpaceOccupied, &ThemeChoice::spaceOccupiedBar},
};
}  // namespace

Window_Colors::Window_Colors(QWidget* parent, const ThemeChoice& shown)
    : QDialog(parent), ui(new Ui::Window_Colors)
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
    connect(ui->btnOK, &QPushButton::clicked, this, &Window_Colors::OnOK);
    connect(ui->btnCancel, &QPushButton::clicked, this, &Window_Colors::OnCancel);
    connect(ui->btnOriginal, &QPushButton::clicked, this, &Window_Colors::OnOriginal);
    // Has to come last, because it goes through the well pointers assigned above.
    showChoice(shown);
}

Window_Colors::~Window_Colors() { delete ui; }

void Window_Colors::showChoice(const ThemeChoice& choice)
{
    check_Alternating_Rows->setChecked(choice.alternatingRows);
    for (const WellOfColour& w : wells)
        (this->*w.well)->setColor(choice.*w.field);
}

void Window_Colors::OnOK()
{
    // Starts from a fresh ThemeChoice, not from the one shown at opening, so a field without a row
    // in the table does not carry its earlier value through OK.
    ThemeChoice choice;
    choice.alternatingRows = check_Alternating_Rows->isChecked();
    for (const WellOfColour& w : wells)
        choice.*w.field = (this->*w.well)->color();
    emit chosen(choice);
}

void Window_Colors::OnCancel() { emit cancelled(); }

// Leaves the wells as they are; the original colours appear only if the listener brings them in.
void Window_Colors::OnOriginal() { emit originalRequested(); }
