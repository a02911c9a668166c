#include "gui/dialogs/NewDiscDialog.h"

#include "ui_NewDiscDialog.h"

NewDiscDialog::NewDiscDialog(QWidget* parent, DiscKindId initialKind)
    : QDialog(parent), m_ui(new Ui::NewDiscDialog), m_initialKind(initialKind)
{
    m_ui->setupUi(this);
    setWindowModality(Qt::WindowModal);
    radio1 = m_ui->radio1;
    radio2 = m_ui->radio2;
    radio3 = m_ui->radio3;
    radio4 = m_ui->radio4;
    radio5 = m_ui->radio5;
    radio6 = m_ui->radio6;
    radio7 = m_ui->radio7;
    radio8 = m_ui->radio8;
    // The layout puts the eight radios in one exclusive group, groupKinds: one stays on, a
    // click on it keeps it on, and the arrow keys move across the three boxes.
    for (int i = 0; i < 8; ++i)
        connect(radios()[size_t(i)], &QRadioButton::clicked, this, [this, i] { onRadio(i + 1); });
    connect(m_ui->btnOK, &QPushButton::clicked, this, &NewDiscDialog::onOK);
    connect(m_ui->btnCancel, &QPushButton::clicked, this, &NewDiscDialog::onCancel);
    showKind(initialKind);
}

NewDiscDialog::~NewDiscDialog() { delete m_ui; }

std::array<QRadioButton*, 8> NewDiscDialog::radios() const
{
    return {radio1, radio2, radio3, radio4, radio5, radio6, radio7, radio8};
}

void NewDiscDialog::showKind(DiscKindId kind)
{
    const int code = int(kind);
    // The group refuses to turn its last radio off; it lets go while all are set off.
    m_ui->groupKinds->setExclusive(false);
    for (QRadioButton* r : radios())
        r->setChecked(false);
    m_ui->groupKinds->setExclusive(true);
    if (code >= 1 && code <= 8)
        radios()[size_t(code - 1)]->setChecked(true);
}

void NewDiscDialog::onRadio(int n)
{
    const auto all = radios();
    if (!all[size_t(n - 1)]->isChecked())
        return;
    for (int i = 0; i < 8; ++i)
        if (i != n - 1)
            all[size_t(i)]->setChecked(false);
}

void NewDiscDialog::onOK()
{
    DiscKindId kind = m_initialKind;
    const auto all = radios();
    for (int i = 0; i < 8; ++i)
        if (all[size_t(i)]->isChecked())
            kind = DiscKindId(i + 1);
    emit chosen(kind);
}

void NewDiscDialog::onCancel() { emit cancelled(); }
