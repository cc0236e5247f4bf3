/*
 * Runs one tank calibration on a table view and model lent by a page through bind().
 * addFirstSensor() starts the table with a start row, addSecondSensor() adds a column,
 * addPortion() appends rows, and loadRows() replaces the whole table with rows read from a file.
 * Cell edits reach writeMirror() through saveTempTarTable() once addPortion() or loadRows() has
 * connected the model's dataChanged signal. writeMirror() appends the newest line or rewrites the
 * whole file through tarfile. The mirror fields record what the file held after the run's last
 * write, so a file changed by another program is left alone and reported. Card widths set the
 * column widths, and updateTableSize() grows the view with its rows while it fits the window.
 */
#include "calibration/tarrun.h"

#include "calibration/cellnumber.h"
#include "calibration/myitemdelegateforcell.h"
#include "ui/switch.h"
#include "ui/widgettar.h"

#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

namespace {

// The unit switch's fixed place on the page, in page coordinates: it is not laid out.
constexpr QRect kUnitSwitchPlace(655, 260, 50, 25);
// Space between the table's last column and the row delete button.
constexpr int kDeleteButtonGap = 20;
// The start row's volume: an empty tank when filling, a full one of this
// many units when draining.
constexpr double kFillStart = 0;
constexpr double kDrainStart = 1000;

} // namespace

// Both widgets are children of the page, so the page owns and deletes them; the delete button
// stays hidden until a row is clicked.
TarRun::TarRun(QWidget *page, QObject *parent) : QObject(parent), page(page)
{
    deleteButton = new QPushButton(page);
    deleteButton->setObjectName("pushButtonForDeleteRows");
    deleteButton->setCursor(Qt::PointingHandCursor);
    deleteButton->hide();

    unit = new Switch(page);
    unit->setMinimumSize(kUnitSwitchPlace.size());
    unit->setGeometry(kUnitSwitchPlace);
    unit->setCheckable(true);
    unit->setVisible(true);
    unit->setFlag(true);
}

TarRun::~TarRun() = default;

void TarRun::bind(const TarBinding &binding)
{
    if (!binding.view || !binding.model)
        return;
    held = binding;
    QTableView *view = held.view;
    // With no delegate from the page, one is made as a child of the view and reused while it is
    // still that view's child; binding another view makes a new one.
    if (!held.delegate) {
        if (!ownDelegate || ownDelegate->parent() != view)
            ownDelegate = new MyItemDelegateForCell(view);
        held.delegate = ownDelegate;
    }
    // UniqueConnection: binding the same view again neither doubles the click handler nor the
    // scroll bar handler.
    connect(view, &QTableView::clicked, this, &TarRun::createButtonForDeleteRow, Qt::UniqueConnection);
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, &TarRun::setUnvisibleuttonForDeleteRows,
            Qt::UniqueConnection);
    // Until the first sensor is added there is nothing to show.
    if (sensors == 0) {
        if (held.volumeCard)
            held.volumeCard->hide();
        view->hide();
    }
}

bool TarRun::hasTable() const
{
    return held.view && held.model;
}

void TarRun::setCards(WidgetTar *volume, WidgetTar *sensor1, WidgetTar *sensor2)
{
    held.volumeCard = volume;
    held.sensor1Card = sensor1;
    held.sensor2Card = sensor2;
}

void TarRun::setGallons(bool value)
{
    gallons = value;
    setVolumeTitle();
}

void TarRun::setVolumeTitle()
{
    if (held.volumeCard)
        held.volumeCard->setLabel1Text(gallons ? tr("Галлоны") : tr("Литры"));
}

// A missing card has no width.
int TarRun::cardWidth(WidgetTar *card) const
{
    return card ? card->width() : 0;
}

int TarRun::rowCount() const
{
    return held.model ? held.model->rowCount() : 0;
}

// Each cell's display text, volume first, in column order; a model must be bound and `r` must be
// one of its rows.
tarfile::Row TarRun::row(int r) const
{
    tarfile::Row out;
    const QStandardItemModel *model = held.model;
    for (int c = 0; c < model->columnCount(); ++c)
        out.append(cells::text(model->index(r, c).data(Qt::DisplayRole)));
    return out;
}

QList<tarfile::Row> TarRun::rows() const
{
    QList<tarfile::Row> out;
    if (!held.model)
        return out;
    for (int r = 0; r < held.model->rowCount(); ++r)
        out.append(row(r));
    return out;
}

// Each cell becomes a centred item, and the model takes ownership of the items.
void TarRun::appendRow(const tarfile::Row &row)
{
    QList<QStandardItem *> items;
    for (const QString &cell : row)
        items.append(cells::centredItem(cell));
    held.model->appendRow(items);
}

bool TarRun::addFirstSensor(int level, const QString &device)
{
    // Only on a bound table with no sensor yet: a second call adds nothing.
    if (!hasTable() || sensors != 0)
        return false;
    QTableView *view = held.view;
    QStandardItemModel *model = held.model;
    view->setItemDelegate(held.delegate);
    for (QWidget *w : {static_cast<QWidget *>(held.volumeCard), static_cast<QWidget *>(held.sensor1Card),
                       static_cast<QWidget *>(view)}) {
        if (w)
            w->show();
    }
    // Example: cards 200 and 150 wide give columns 199 and 149 and a view at most 349 wide.
    const int w0 = cardWidth(held.volumeCard);
    const int w1 = cardWidth(held.sensor1Card);
    view->setColumnWidth(0, w0 - 1);
    view->setColumnWidth(1, w1 - 1);
    view->setMaximumWidth(w0 + w1 - 1);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    setVolumeTitle();

    // A table left by another run of the page starts afresh.
    releaseMirror();
    model->setRowCount(0);
    model->setColumnCount(2);
    // The start row: the filling or draining start volume, with sensor 1's level beside it.
    appendRow({cells::numberText(drain ? kDrainStart : kFillStart), QString::number(level)});
    view->setModel(model);
    view->setRowHeight(0, kRowHeight);
    sensors = 1;
    // An empty device name leaves the run without names, and runDevices() is then empty.
    runIds = device.isEmpty() ? QStringList() : QStringList{device};
    updateTableSize();
    return true;
}

bool TarRun::addSecondSensor(int level, const QString &device)
{
    // Needs exactly one sensor and the start row; only the start row gets a cell in the new
    // column, and later rows have no item in it.
    if (!hasTable() || sensors != 1 || held.model->rowCount() < 1)
        return false;
    QTableView *view = held.view;
    held.model->setItem(0, 2, cells::centredItem(QString::number(level)));
    held.model->setColumnCount(3);
    if (held.sensor2Card && held.sensor1Card) {
        held.sensor2Card->show();
        // Card 2 is placed right after card 1, at its own height.
        held.sensor2Card->move(held.sensor1Card->x() + held.sensor1Card->width(), held.sensor2Card->y());
    }
    const int w0 = cardWidth(held.volumeCard);
    const int w1 = cardWidth(held.sensor1Card);
    const int w2 = cardWidth(held.sensor2Card);
    view->setMaximumWidth(QWIDGETSIZE_MAX);
    view->setGeometry(held.volumeCard ? held.volumeCard->x() : view->x(), view->y(), w0 + w1 + w2, kRowHeight);
    view->setColumnWidth(0, w0 - 1);
    view->setColumnWidth(1, w1 - 1);
    view->setColumnWidth(2, w2 - 1);
    view->setMinimumWidth(w0 + w1 + w2 - 2);
    view->setRowHeight(0, kRowHeight);
    sensors = 2;
    // Names are kept only when sensor 1 had one and sensor 2 has one, so the names never go out of
    // step with the columns.
    runIds = runIds.size() == 1 && !device.isEmpty() ? QStringList{runIds.first(), device} : QStringList();
    updateTableSize();
    return true;
}

void TarRun::deleteSensor()
{
    if (!hasTable() || sensors == 0)
        return;
    QTableView *view = held.view;
    if (sensors >= 2) {
        if (held.sensor2Card)
            held.sensor2Card->hide();
        held.model->removeColumn(2);
        // The lines mirrored so far carry the removed reading: the next
        // write rewrites them all.
        forgetMirror();
        const int w0 = cardWidth(held.volumeCard);
        const int w1 = cardWidth(held.sensor1Card);
        const QRect card = held.volumeCard ? held.volumeCard->geometry() : view->geometry();
        view->setMinimumWidth(0);
        view->setGeometry(card.x(), card.y() + card.height() + 1, w0 + w1, kRowHeight);
        view->setColumnWidth(0, w0);
        view->setColumnWidth(1, w1);
        view->setMinimumWidth(w0 + w1);
        sensors = 1;
        // Keeps sensor 1's name, if it has one.
        runIds = runIds.mid(0, 1);
        updateTableSize();
        return;
    }
    // Removing the only sensor hides the cards and the view and empties the table.
    sensors = 0;
    runIds.clear();
    for (QWidget *w : {static_cast<QWidget *>(held.sensor1Card), static_cast<QWidget *>(held.volumeCard),
                       static_cast<QWidget *>(view)}) {
        if (w)
            w->hide();
    }
    // The run is put aside: its mirror stays for the next launch to offer.
    releaseMirror();
    held.model->setRowCount(0);
    // Not started: the unit switch can be changed again.
    started = false;
    if (unit)
        unit->setEnabled(true);
}

std::optional<double> TarRun::nextVolume(double step) const
{
    // The last row's volume, read back from its text; a missing table or an unreadable cell counts
    // as 0.
    double last = 0;
    if (held.model && held.model->rowCount() > 0) {
        const QModelIndex cell = held.model->index(held.model->rowCount() - 1, 0);
        last = cells::number(cells::text(cell.data(Qt::DisplayRole))).value_or(0.0);
    }
    // Example: filling from 40 by a step of 10 gives 50; draining from 15 gives 5, and draining
    // from 10 gives nothing.
    if (!drain)
        return last + step;
    // What is left is recorded as it is, however little; only an empty tank
    // ends the draining.
    const double rest = last - step;
    if (rest <= 0)
        return std::nullopt;
    return rest;
}

bool TarRun::addPortion(double volume, const int levels[tarfile::kMaxSensors])
{
    if (!hasTable() || sensors == 0)
        return false;
    started = true;
    // Volume first, then sensor 1's level, and sensor 2's level only when the run has two columns;
    // further levels are ignored.
    tarfile::Row row{cells::numberText(volume), QString::number(levels[0])};
    if (sensors > 1)
        row.append(QString::number(levels[1]));
    appendRow(row);
    // Only one line was added, so the next writeMirror() may append it instead of rewriting the
    // file.
    portionPending = true;
    held.view->verticalScrollBar()->setPageStep(1);
    // From the first portion on, each cell edit triggers a mirror write; UniqueConnection keeps it
    // to one write per change.
    connect(held.model, &QStandardItemModel::dataChanged, this, &TarRun::saveTempTarTable, Qt::UniqueConnection);
    updateTableSize();
    // The unit belongs to the whole table: once portions are recorded in it,
    // it stays until the run ends.
    if (held.model->rowCount() <= 2 && unit)
        unit->setEnabled(false);
    return true;
}

bool TarRun::deletePortion()
{
    // The button hides in any case: the row it was placed beside may be gone.
    deleteButton->hide();
    // The table must hold at least two rows before a removal, so it is never emptied this way.
    // rowToDelete, set by the last click, is checked against the current row count.
    if (!hasTable() || held.model->columnCount() < 2 || held.model->rowCount() < 2 || rowToDelete < 0 ||
        rowToDelete >= held.model->rowCount())
        return false;
    held.model->removeRow(rowToDelete);
    updateTableSize();
    return true;
}

bool TarRun::loadRows(const QList<tarfile::Row> &rows, int sensorCount, const QStringList &devices)
{
    // Rows longer than the volume plus `sensorCount` readings are cut to that length.
    if (!hasTable() || sensorCount < 1 || sensorCount > tarfile::kMaxSensors)
        return false;
    QTableView *view = held.view;
    QStandardItemModel *model = held.model;
    // Until adoptMirror() is called, the loaded table owns no mirror, and writeMirror() writes
    // nothing.
    releaseMirror();
    model->setRowCount(0);
    model->setColumnCount(sensorCount + 1);
    for (const tarfile::Row &row : rows)
        appendRow(row.mid(0, sensorCount + 1));

    const int w0 = cardWidth(held.volumeCard);
    const int w1 = cardWidth(held.sensor1Card);
    const int w2 = cardWidth(held.sensor2Card);
    view->setModel(model);
    view->setItemDelegate(held.delegate);
    if (held.volumeCard) {
        const int top = held.volumeCard->y() + (held.sensor1Card ? held.sensor1Card->height() : 0);
        view->setGeometry(held.volumeCard->x(), top, w0 + w1, kRowHeight);
    }
    view->setMaximumWidth(QWIDGETSIZE_MAX);
    view->setMinimumWidth(sensorCount > 1 ? w0 + w1 + w2 : 0);
    view->setColumnWidth(0, w0);
    view->setColumnWidth(1, w1);
    if (sensorCount > 1)
        view->setColumnWidth(2, w2);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->show();
    if (held.volumeCard)
        held.volumeCard->show();
    if (held.sensor1Card)
        held.sensor1Card->show();
    if (sensorCount > 1 && held.sensor2Card && held.sensor1Card) {
        held.sensor2Card->show();
        held.sensor2Card->move(held.sensor1Card->x() + held.sensor1Card->width(), held.sensor2Card->y());
    }
    setVolumeTitle();

    sensors = sensorCount;
    // Names are kept only when there is one per column.
    runIds = devices.size() == sensorCount ? devices : QStringList();
    // A loaded table counts as started and its unit is locked, as after a first portion.
    started = true;
    if (unit)
        unit->setEnabled(false);
    connect(model, &QStandardItemModel::dataChanged, this, &TarRun::saveTempTarTable, Qt::UniqueConnection);
    updateTableSize();
    return true;
}

void TarRun::reset()
{
    deleteButton->hide();
    // The scroll bar stops hiding the button; bind() connects it again.
    if (held.view)
        disconnect(held.view->verticalScrollBar(), &QScrollBar::valueChanged, this,
                   &TarRun::setUnvisibleuttonForDeleteRows);
    // Removes the columns one by one, sensor 2 before sensor 1, so each removal's layout and
    // mirror steps run.
    while (sensors > 0 && hasTable())
        deleteSensor();
    sensors = 0;
    runIds.clear();
    started = false;
    unfinishedFound = false;
    releaseMirror();
    if (unit)
        unit->setEnabled(true);
}

void TarRun::forgetMirror()
{
    // No table has -1 rows, so the next write rewrites the whole mirror.
    mirroredRows = -1;
    portionPending = false;
}

void TarRun::releaseMirror()
{
    forgetMirror();
    mirrorOwned = false;
}

void TarRun::adoptMirror(const QString &mirrorName, const QString &finishedName, const QStringList &devices,
                         const std::optional<QByteArray> &read, bool allRead)
{
    // What a mirror holds is known only while the run owns it: one taken
    // anew is written whole first, once it is found to hold what was read.
    if (mirrorName != mirror || !mirrorOwned) {
        // A mirror new to the run, or one it did not own, starts unknown: `read` holds its bytes
        // as read, and holdsUnread marks that some of its lines could not be read.
        mirroredRows = -1;
        mirroredText = read;
        mirroredName = mirrorName;
        holdsUnread = !allRead;
    }
    mirror = mirrorName;
    finishedCopy = finishedName;
    // Cut to the run's current columns: two names for a run with one sensor keep only the first.
    runIds = devices.mid(0, sensors);
    mirrorOwned = true;
}

bool TarRun::writeMirror()
{
    // Taken and cleared at once: a pending portion counts for this write only.
    const bool portionOnly = portionPending;
    portionPending = false;
    changedElsewhere = false;
    if (!mirrorOwned || mirror.isEmpty() || !hasTable())
        return false;
    // The mirror is the run's own: one that holds something else than the
    // run last wrote was written by another program, whatever its size. It
    // is neither added to nor written over, however often asked; the caller
    // decides what becomes of it.
    if (mirrorChangedSinceWritten()) {
        changedElsewhere = true;
        mirroredRows = -1;
        return false;
    }
    // The run knows the file's bytes only when it last wrote or read this same name.
    const bool known = mirroredName == mirror && mirroredText;
    const int n = rowCount();
    bool written = false;
    QByteArray text;
    // A new portion alone adds its line to the mirror as it was last
    // written; anything else rewrites it whole.
    if (portionOnly && n > 0 && known && mirroredRows == n - 1 && QFile::exists(mirror)) {
        const QByteArray line = tarfile::runText({row(n - 1)});
        written = tarfile::appendToMirror(mirror, line);
        text = *mirroredText + line;
    } else {
        text = tarfile::runText(rows());
        written = tarfile::writeMirror(mirror, text);
    }
    mirroredName = mirror;
    // After a failed write nothing is known, so the next write is whole and no check compares
    // against the file.
    mirroredRows = written ? n : -1;
    mirroredText = written ? std::optional<QByteArray>(text) : std::nullopt;
    // Once a write succeeds, the lines the run could not read are no longer there to lose.
    holdsUnread = holdsUnread && !written;
    return written;
}

bool TarRun::mirrorChangedSinceWritten() const
{
    // Checks only a mirror whose bytes the run knows under this same name. A missing file is not
    // counted as changed, and a file with unread lines always is.
    return mirroredName == mirror && mirroredText && QFile::exists(mirror) &&
           (holdsUnread || !tarfile::holds(mirror, *mirroredText));
}

void TarRun::saveTempTarTable()
{
    // Nothing is reported before the run is started, nor when the write succeeds.
    if (!writeMirror() && started)
        emit cellNotMirrored();
}

QSize TarRun::getTableViewSize(const QTableView *view)
{
    if (!view || !view->model())
        return QSize();
    const QHeaderView *rowsHeader = view->verticalHeader();
    const QHeaderView *columnsHeader = view->horizontalHeader();
    // Hidden headers add nothing. Example: columns of 199 and 149 and three rows of 35 give 348 by
    // 105.
    int width = rowsHeader->isHidden() ? 0 : rowsHeader->width();
    int height = columnsHeader->isHidden() ? 0 : columnsHeader->height();
    for (int c = 0; c < view->model()->columnCount(); ++c)
        width += view->columnWidth(c);
    for (int r = 0; r < view->model()->rowCount(); ++r)
        height += view->rowHeight(r);
    return QSize(width, height);
}

void TarRun::updateTableSize()
{
    if (!held.view)
        return;
    QTableView *view = held.view;
    // Example: with a window 800 high, the view grows while its rows fit in 590.
    const int limit = (page ? page->window()->height() : view->window()->height()) - kWindowRoom;
    // Past the limit, the view keeps its size and scroll policy, and it is still scrolled to its
    // last row.
    if (getTableViewSize(view).height() <= limit) {
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->resize(getTableViewSize(view));
    }
    view->scrollToBottom();
}

void TarRun::createButtonForDeleteRow(const QModelIndex &index)
{
    if (!held.view || !index.isValid())
        return;
    QTableView *view = held.view;
    view->verticalScrollBar()->setPageStep(1);
    rowToDelete = index.row();
    // The button sits to the right of all columns, a quarter row below the row's top. Example:
    // columns 199 and 149 with no third put it at x 368; a row at 70 in a view at y 100 with a
    // height of 35 puts it at y 178.
    const int extra = view->model() && view->model()->columnCount() > 2 ? view->columnWidth(2) : 0;
    const int top = view->y() + view->rowViewportPosition(rowToDelete) + view->rowHeight(rowToDelete) / 4;
    const int left = view->columnWidth(0) + view->columnWidth(1) + extra + kDeleteButtonGap;
    deleteButton->setGeometry(left, top, kDeleteButtonSize, kDeleteButtonSize);
    deleteButton->show();
    deleteButton->raise();
}

void TarRun::setUnvisibleuttonForDeleteRows()
{
    // The button is hidden on scroll, as its place no longer matches the row it was put beside.
    deleteButton->hide();
}
