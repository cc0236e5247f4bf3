/*
 * A dialog holding a two-column table of level against litres or percent, which it reads from and
 * writes to a sensor through signals and loads from or saves to CSV. The constructor builds the
 * buttons, unit switches, titles and view, lays them on a grid, then fills a starting table and
 * attaches the model to the view. Reading clears the rows and emits a signal, after which the
 * owner feeds the answer in cell by cell through setTable. Writing only emits a signal, and the
 * owner then pulls the cells through getTable.
 */
#include "calibration/litertopercent.h"

#include "calibration/calibrationdialogs.h"
#include "calibration/cellnumber.h"
#include "calibration/myitemdelegateforcell.h"
#include "calibration/sensortable.h"
#include "files/textfile.h"
#include "ui/filedialogs.h"
#include "ui/switch.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr QSize kSwitchSize(50, 25);
constexpr int kLabelWidth = 90;
constexpr int kLevelStep = 20; // the rows a new dialog starts with
constexpr int kValueStep = 30;

QPushButton *pointingButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

LiterToPercent::LiterToPercent(QWidget *parent, bool withCancel) : QDialog(parent)
{
    // Built in this order, the order the widgets take the focus in.
    QVBoxLayout *tableButtons = buildTableButtons();
    buildUnitSwitches();
    // unitRow puts the switch into a row, so buildUnitSwitches has to run first or a null switch
    // would be placed.
    QHBoxLayout *litresRow = unitRow(tr("Литры"), switchLitres, QStringLiteral("л"));
    QHBoxLayout *percentRow = unitRow(tr("Проценты"), switchPercent, QStringLiteral("%"));
    QLabel *levelTitle = columnTitle(tr("Уровень"));
    valueTitle = columnTitle(tr("Литры"));

    // The view and delegate exist before showModel, which does nothing while there is no view.
    view = new QTableView(this);
    delegate = new MyItemDelegateForCell(this);

    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint);

    QHBoxLayout *bottom = buildDialogButtons(withCancel);

    // Level and value titles span columns 0–5 and 6–11, and the table spans rows 1–10 of those
    // twelve columns. The table buttons, both switch rows and the OK row stack in columns 14
    // onward.
    auto *grid = new QGridLayout(this);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
    grid->addWidget(levelTitle, 0, 0, 1, 6, Qt::AlignCenter);
    grid->addWidget(valueTitle, 0, 6, 1, 6, Qt::AlignCenter);
    grid->addWidget(view, 1, 0, 10, 12);
    grid->addLayout(tableButtons, 0, 14, 2, 4, Qt::AlignRight | Qt::AlignTop);
    grid->addLayout(litresRow, 6, 14, 1, 3, Qt::AlignHCenter);
    grid->addLayout(percentRow, 8, 14, 1, 3, Qt::AlignHCenter);
    grid->addLayout(bottom, 11, 14, 2, 4, Qt::AlignRight | Qt::AlignBottom);

    // The model has to exist before showModel attaches it, sets the column widths and installs the
    // delegate.
    fillStartingTable();
    showModel();
}

QVBoxLayout *LiterToPercent::buildTableButtons()
{
    QPushButton *write = pointingButton(tr("Записать\nв датчик"), this);
    QPushButton *read = pointingButton(tr("Считать\nиз датчика"), this);
    QPushButton *load = pointingButton(tr("Загрузить"), this);
    QPushButton *save = pointingButton(tr("Выгрузить"), this);
    connect(load, &QPushButton::clicked, this, &LiterToPercent::loadFile);
    connect(read, &QPushButton::clicked, this, &LiterToPercent::readTable);
    connect(write, &QPushButton::clicked, this, &LiterToPercent::writeTable);
    connect(save, &QPushButton::clicked, this, &LiterToPercent::saveToFile);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(read);
    buttons->addWidget(write);
    buttons->addWidget(load);
    buttons->addWidget(save);
    buttons->setSpacing(20);
    buttons->setContentsMargins(50, 10, 50, 10);
    return buttons;
}

void LiterToPercent::buildUnitSwitches()
{
    switchLitres = new Switch(this);
    switchPercent = new Switch(this);
    for (Switch *sw : {switchLitres, switchPercent}) {
        sw->setMinimumSize(kSwitchSize);
        sw->setFixedSize(kSwitchSize);
        sw->setCheckable(true);
        sw->setCursor(Qt::PointingHandCursor);
    }
    // Toggling litres also sets whether the percent switch is enabled, so percent can be toggled
    // only while litres is on.
    connect(switchLitres, &Switch::toggled, this, [this] {
        emit signalSwitchLitres();
        setDisableOrEnableSwitchPercent();
    });
    connect(switchPercent, &Switch::toggled, this, &LiterToPercent::signalSwitchPercents);
}

QHBoxLayout *LiterToPercent::unitRow(const QString &caption, Switch *unitSwitch, const QString &unit)
{
    auto *label = new QLabel(caption, this);
    label->setMinimumWidth(kLabelWidth);
    auto *unitLabel = new QLabel(unit, this);
    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(unitSwitch);
    row->addWidget(unitLabel);
    row->setSpacing(10);
    row->setContentsMargins(5, 5, 5, 5);
    return row;
}

QLabel *LiterToPercent::columnTitle(const QString &text)
{
    auto *title = new QLabel(text, this);
    title->setMinimumWidth(columnWidth);
    title->setMinimumHeight(titleHeight);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return title;
}

QHBoxLayout *LiterToPercent::buildDialogButtons(bool withCancel)
{
    auto *bottom = new QHBoxLayout;
    if (withCancel) {
        QPushButton *cancel = pointingButton(tr("Отмена"), this);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        bottom->addWidget(cancel);
        bottom->addSpacing(10);
    }
    QPushButton *ok = pointingButton(tr("OK"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    bottom->addWidget(ok);
    bottom->setContentsMargins(20, 10, 20, 10);
    return bottom;
}

void LiterToPercent::fillStartingTable()
{
    model = new QStandardItemModel(0, sensortable::kColumns, this);
    // Row i gets level 20·i and value 30·i. For example, row 3 holds 60 and 90.
    for (int i = 0; i < sensortable::kRows; ++i)
        model->appendRow(
            {cells::centredItem(QString::number(kLevelStep * i)), cells::centredItem(QString::number(kValueStep * i))});
}

LiterToPercent::~LiterToPercent() = default;

QStandardItemModel *LiterToPercent::tableModel() const
{
    return model;
}

void LiterToPercent::showModel()
{
    // The early return makes the call harmless before the view is built.
    if (!view)
        return;
    view->setModel(model);
    for (int c = 0; c < sensortable::kColumns; ++c)
        view->setColumnWidth(c, columnWidth);
    // With scroll bars and headers hidden, the view shows only the rows its height allows.
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setItemDelegate(delegate);
}

void LiterToPercent::clearRows()
{
    // Only rows are removed and the columns stay, so setTable and loadFromPath refill from row 0.
    if (model)
        model->removeRows(0, model->rowCount());
}

void LiterToPercent::readTable()
{
    // Clearing first means the answer arriving through setTable rebuilds the table from empty
    // rather than over the old rows.
    clearRows();
    emit signalReadTable();
}

void LiterToPercent::writeTable()
{
    emit signalWriteTable();
}

bool LiterToPercent::setTable(int val, int row, int column)
{
    // The sensor's answer fills the emptied table column by column: the
    // level column builds the rows, the value column finds them there.
    if (!model || row < 0 || row >= sensortable::kRows || column < 0 || column >= sensortable::kColumns)
        return true;
    // Missing rows are padded with empty items up to the one asked for. A first write to row 4 of
    // an empty table appends rows 0–4, so later writes to rows 0–3 land in place.
    while (model->rowCount() <= row) {
        QList<QStandardItem *> empty;
        for (int c = 0; c < sensortable::kColumns; ++c)
            empty.append(new QStandardItem);
        model->appendRow(empty);
    }
    // setItem replaces the item the cell held, so a cell written twice keeps the last value.
    model->setItem(row, column, cells::centredItem(QString::number(val)));
    return true;
}

QString LiterToPercent::getTable(int row, int column)
{
    // A missing model, an out-of-range cell or an empty cell answers the text "error" instead of a
    // value, so callers must check for it.
    if (!model || row < 0 || column < 0 || row >= model->rowCount() || column >= model->columnCount() ||
        !model->item(row, column))
        return QStringLiteral("error");
    return cells::text(model->item(row, column)->data(Qt::DisplayRole));
}

void LiterToPercent::statusMessage(QString text)
{
    calibrationdialogs::tell(this, text);
}

void LiterToPercent::setDisableOrEnableSwitchPercent()
{
    if (switchLitres && switchPercent)
        switchPercent->setEnabled(switchLitres->getState());
}

int LiterToPercent::loadFile()
{
    // Over this dialog, which the sensor's session closes with every dialog
    // over it: a file picked after that is no table of the sensor's.
    const QString path =
        askOpenFileName(this, tr("Выберете файл для пересчёта"), QStringLiteral("/"), QStringLiteral("*.csv"));
    // A cancelled picker returns 0 just like a failed load, and the table is left as it was.
    if (path.isEmpty())
        return 0;
    return loadFromPath(path) ? 1 : 0;
}

bool LiterToPercent::loadFromPath(const QString &path)
{
    if (!model)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        statusMessage(tr("Не удалось открыть файл"));
        return false;
    }
    // Every check comes before clearRows, so a file with an unreadable line, too many rows or no
    // rows at all leaves the current table unchanged.
    const sensortable::ParsedCsv parsed = sensortable::parseCsv(file.readAll());
    if (parsed.badLine) {
        statusMessage(tr("Строка %1 файла не прочитана.\nТаблица не изменена").arg(parsed.badLine));
        return false;
    }
    if (parsed.tooManyRows) {
        statusMessage(tr("В файле больше 20 строк.\nТаблица не изменена"));
        return false;
    }
    if (parsed.rows.isEmpty()) {
        statusMessage(tr("Файл пуст.\nТаблица не изменена"));
        return false;
    }
    clearRows();
    for (const QStringList &row : parsed.rows) {
        QList<QStandardItem *> items;
        for (const QString &cell : row)
            items.append(cells::centredItem(cell));
        model->appendRow(items);
    }
    // After the rebuild, the model is attached again and the column widths and delegate are
    // reapplied.
    showModel();
    return true;
}

int LiterToPercent::saveToFile()
{
    // The result is 1 whether or not a file was written, and a failed write shows up only as
    // saveToPath's message.
    if (!view || !model)
        return 1;
    const QString path = calibrationdialogs::askCsvSaveName(this);
    if (!path.isEmpty())
        saveToPath(path);
    return 1;
}

bool LiterToPercent::saveToPath(const QString &path)
{
    if (!model)
        return false;
    QList<QStringList> rows;
    // Rows are gathered for the model's current size, with a missing cell written as an empty
    // string, so the file keeps the table's gaps in place.
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < model->columnCount(); ++c) {
            const QStandardItem *item = model->item(r, c);
            row.append(item ? cells::text(item->data(Qt::DisplayRole)) : QString());
        }
        rows.append(row);
    }
    // On failure, the message names the path with the platform's native separators.
    if (!textfile::writeWhole(path, sensortable::csvText(rows))) {
        statusMessage(tr("Не удалось сохранить файл") + QLatin1Char('\n') + QDir::toNativeSeparators(path));
        return false;
    }
    return true;
}
