#include "gui/dialogs/Window_Colors.h"

#include "gui/controller/AppDelegate.h"
#include "core/settings/Settings.h"
#include "gui/widgets/ColorWell.h"
#include "ui_Window_Colors.h"

namespace {
// Each theme colour, its well and its default, in the order the colours are stored.
struct WellOfColour {
    QPointer<ColorWell> Window_Colors::*well;
    ColorRGBA AppState::*field;
    ColorRGBA fallback;
};
const WellOfColour wells[] = {
    {&Window_Colors::colorListBackground, &AppState::colorTableBackground, ThemeDefaults::tableBackground},
    {&Window_Colors::colorListForeground, &AppState::colorTableForeground, ThemeDefaults::tableForeground},
    {&Window_Colors::colorToolbar, &AppState::colorToolbar, ThemeDefaults::toolbar},
    {&Window_Colors::colorBottomBar, &AppState::colorBottomBar, ThemeDefaults::bottomBar},
    {&Window_Colors::colorSpaceOccupied, &AppState::colorSpaceOccupiedBar, ThemeDefaults::spaceOccupiedBar},
};
}  // namespace

Window_Colors::Window_Colors(QWidget* parent) : QDialog(parent), ui(new Ui::Window_Colors)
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
    windowDidLoad();
}

Window_Colors::~Window_Colors() { delete ui; }

void Window_Colors::showThemeInWells()
{
    const AppState& st = AppDelegate::instance()->st;
    for (const WellOfColour& w : wells)
        (this->*w.well)->setColor(st.*w.field);
}

void Window_Colors::windowDidLoad()
{
    check_Alternating_Rows->setChecked(AppDelegate::instance()->b_List_Alternating_Rows() == 1);
    showThemeInWells();
}

void Window_Colors::OnOK()
{
    AppDelegate* d = AppDelegate::instance();
    d->setB_List_Alternating_Rows(check_Alternating_Rows->isChecked() ? 1 : 0);
    for (const WellOfColour& w : wells)
        d->st.*w.field = (this->*w.well)->color();
    d->OK_Window_Colors();
}

void Window_Colors::OnCancel() { AppDelegate::instance()->Cancel_Window_Colors(); }

void Window_Colors::OnOriginal()
{
    AppDelegate* d = AppDelegate::instance();
    for (const WellOfColour& w : wells)
        d->st.*w.field = w.fallback;
    d->storeThemeColours();
    Settings::storeText(SettingsKeys::AlternatingRows, QStringLiteral("1"));
    // The defaults are stored at once and Cancel cannot take them back, so the main window
    // takes them at once as well: otherwise its lists could keep a background that the new
    // text colour cannot be read on until the next start.
    d->setB_List_Alternating_Rows(1);
    d->applyThemeToMainWindow();
    showThemeInWells();
    check_Alternating_Rows->setChecked(true);
}
