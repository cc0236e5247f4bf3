/*
 * A small frameless dialog for entering two non-negative counts, one labelled full and one
 * labelled empty. Each row has an edit field next to a label showing the last value.
 * updateValueLevel pushes a new pair into both the labels and the edit fields. getFullValue and
 * getEmptyValue read back what is typed, falling back to 0. OK and Cancel accept or reject the
 * dialog. setTimerUpdateVal asks a given widget to refresh itself by name 50 ms later.
 */
#include "ui/customdialoginput.h"

#include "ui/boundedintvalidator.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <limits>

namespace {

constexpr int kNameWidth = 80;
constexpr int kFieldWidth = 100;
constexpr int kFontPixels = 14;
constexpr int kRefreshMs = 50;

// The sensors take a count as a signed 32-bit number, and the levels are
// compared as such: a field holds one from 0 to its largest.
constexpr int kLargestCount = std::numeric_limits<qint32>::max();

// Parses the field as a base-10 integer. Empty, unreadable or negative text all give 0. For
// example, "42" gives 42, while "abc" and "-5" both give 0.
int typedNumber(const QLineEdit *field)
{
    bool ok = false;
    const int value = field->text().toInt(&ok, 10);
    return ok && value >= 0 ? value : 0;
}

} // namespace

CustomDialogInput::CustomDialogInput(QWidget *parent) : QDialog(parent)
{
    grid = new QGridLayout;
    fullRow = new QHBoxLayout;
    emptyRow = new QHBoxLayout;
    spareRow = new QHBoxLayout;
    fullName = new QLabel(this);
    emptyName = new QLabel(this);
    fullValue = new QLabel(this);
    emptyValue = new QLabel(this);
    fullEdit = new QLineEdit(this);
    emptyEdit = new QLineEdit(this);
    okButton = new QPushButton(tr("OK"), this);
    auto *cancelButton = new QPushButton(tr("Отмена"), this);

    // Both fields get the same bounds, 0 to kLargestCount, which match the range typedNumber
    // accepts.
    BoundedIntValidator::install(fullEdit, 0, kLargestCount);
    BoundedIntValidator::install(emptyEdit, 0, kLargestCount);

    QFont font = emptyName->font();
    font.setPixelSize(kFontPixels);
    for (QWidget *w : std::initializer_list<QWidget *>{fullName, emptyName, fullValue, emptyValue, fullEdit, emptyEdit,
                                                       okButton, cancelButton})
        w->setFont(font);

    fullName->setText(tr("Полный"));
    emptyName->setText(tr("Пустой"));
    fullName->setFixedWidth(kNameWidth);
    emptyName->setFixedWidth(kNameWidth);
    fullEdit->setFixedWidth(kFieldWidth);
    emptyEdit->setFixedWidth(kFieldWidth);
    // The labels show the initial values until updateValueLevel replaces them.
    fullValue->setText(QString::number(initialFullValue));
    emptyValue->setText(QString::number(initialEmptyValue));

    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint);

    fullRow->addWidget(fullName);
    fullRow->addWidget(fullEdit);
    fullRow->addWidget(fullValue);
    emptyRow->addWidget(emptyName);
    emptyRow->addWidget(emptyEdit);
    emptyRow->addWidget(emptyValue);
    grid->addLayout(fullRow, 0, 0, Qt::AlignTop);
    grid->addLayout(emptyRow, 1, 0, Qt::AlignTop);
    // spareRow is given no widgets here.
    grid->addLayout(spareRow, 2, 0);

    // Both buttons get one shared object name, so anything that selects widgets by that name
    // treats them alike.
    for (QPushButton *button : {okButton, cancelButton}) {
        button->setObjectName("btnManualInput");
        button->setCursor(Qt::PointingHandCursor);
    }
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cancelButton);
    buttons->addWidget(okButton);
    grid->addLayout(buttons, 4, 0, Qt::AlignRight | Qt::AlignBottom);

    setLayout(grid);
}

CustomDialogInput::~CustomDialogInput() = default;

// This also overwrites the edit fields, so anything the user has typed is discarded. A negative
// value is shown as it is, but the getters read it back as 0.
void CustomDialogInput::updateValueLevel(int full, int empty)
{
    fullValue->setText(QStringLiteral("%1").arg(full));
    fullEdit->setText(QStringLiteral("%1").arg(full));
    emptyValue->setText(QStringLiteral("%1").arg(empty));
    emptyEdit->setText(QStringLiteral("%1").arg(empty));
}

int CustomDialogInput::getFullValue()
{
    return typedNumber(fullEdit);
}

int CustomDialogInput::getEmptyValue()
{
    return typedNumber(emptyEdit);
}

void CustomDialogInput::setTimerUpdateVal(QWidget *parent)
{
    // The dialog is the timer's context: a dialog closed within the 50 ms
    // asks for nothing.
    QPointer<QWidget> target(parent);
    // The method is invoked by name at run time. If the widget has no invokable UpdataValEngMenu,
    // the call does nothing.
    QTimer::singleShot(kRefreshMs, this, [target] {
        if (target)
            QMetaObject::invokeMethod(target, "UpdataValEngMenu");
    });
}
