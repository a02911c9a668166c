/*
 * Builds four sheets to one pattern: the constructor lays out the generated form, applies the
 * shared window settings, copies out the pointers to the widgets that callers update, and then
 * calls windowDidLoad. The sheets hold no progress logic of their own. The finished sheet passes
 * its button click to AppDelegate, which closes it.
 */
#include "ui/OperationWindows.h"

#include "app/AppDelegate.h"
#include "ui_Window_Operation_Terminated.h"
#include "ui_Window_Performing_Operation.h"
#include "ui_Window_Progress.h"
#include "ui_Window_Unique_Progress.h"

namespace {
// Sheets on the main window: window-modal, no close button of their own.
void makeSheet(QDialog* d)
{
    d->setWindowModality(Qt::WindowModal);
    // Set while the sheet is still hidden: changing window flags on a visible widget hides it.
    d->setWindowFlag(Qt::WindowCloseButtonHint, false);
    d->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}
}  // namespace

Window_Progress::Window_Progress(QWidget* parent) : QDialog(parent), ui(new Ui::Window_Progress)
{
    ui->setupUi(this);
    makeSheet(this);
    // Borrowed from the form: the dialog owns these widgets, and the QPointers turn null when they
    // go.
    labelDescription = ui->labelDescription;
    progressBar = ui->progressBar;
    progressOverall = ui->progressOverall;
    windowDidLoad();
}
// Frees only the form's struct of pointers; the widgets are deleted as children of the dialog.
Window_Progress::~Window_Progress() { delete ui; }
void Window_Progress::windowDidLoad() {}

Window_Unique_Progress::Window_Unique_Progress(QWidget* parent) : QDialog(parent), ui(new Ui::Window_Unique_Progress)
{
    ui->setupUi(this);
    makeSheet(this);
    progressBar = ui->progressBar;
    windowDidLoad();
}
Window_Unique_Progress::~Window_Unique_Progress() { delete ui; }
void Window_Unique_Progress::windowDidLoad() {}

Window_Performing_Operation::Window_Performing_Operation(QWidget* parent)
    : QDialog(parent), ui(new Ui::Window_Performing_Operation)
{
    ui->setupUi(this);
    makeSheet(this);
    pgAnimation = ui->pgAnimation;
    // Must follow the assignment of pgAnimation, which windowDidLoad dereferences.
    windowDidLoad();
}
Window_Performing_Operation::~Window_Performing_Operation() { delete ui; }
void Window_Performing_Operation::windowDidLoad()
{
    // A bar with no known end turns by itself; it is busy from its first drawing on.
    pgAnimation->setRange(0, 0);
    pgAnimation->setValue(0);
}

Window_Operation_Terminated::Window_Operation_Terminated(QWidget* parent)
    : QDialog(parent), ui(new Ui::Window_Operation_Terminated)
{
    ui->setupUi(this);
    makeSheet(this);
    connect(ui->btnOK, &QPushButton::clicked, this, &Window_Operation_Terminated::OnOK);
    windowDidLoad();
}
Window_Operation_Terminated::~Window_Operation_Terminated() { delete ui; }
void Window_Operation_Terminated::windowDidLoad() {}
void Window_Operation_Terminated::OnOK() { AppDelegate::instance()->Close_Window_Operation_Complete(); }
