/*
 * Plays a user answering dialogs. A 20 ms timer looks for a visible dialog on top, counts how many
 * ticks in a row each window has been seen while shown, and keeps its label texts the first time.
 * The answer itself runs from a zero-delay single shot, so that windows opened by a clicked
 * button's slot are answered by later ticks meanwhile. answer chooses by window kind and sighting
 * count. startPress must be called before each press so that the first window of that press gets
 * the round's button.
 */
#include "walkdialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

namespace {

QString shown(const QString &text)
{
    // Line breaks become spaces so that a button's text stays on one entry line in done.
    return QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// A visible dialog on top: the modal one, or one opened without blocking.
QWidget *windowOnTop()
{
    // A modal widget that is hidden blocks the search: nothing counts as on top then, even when
    // another dialog shows.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal->isVisible() ? modal : nullptr;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog *>(top) && top->isVisible())
            return top;
    }
    return nullptr;
}

QList<QPushButton *> buttonsOf(QWidget *window)
{
    QList<QPushButton *> buttons;
    for (QPushButton *button : window->findChildren<QPushButton *>()) {
        // Only visible, enabled buttons count, in findChildren order; that order is what `round`
        // indexes.
        if (button->isVisibleTo(window) && button->isEnabled())
            buttons << button;
    }
    return buttons;
}

void fillDigits(QWidget *window)
{
    int field = 0;
    for (QLineEdit *edit : window->findChildren<QLineEdit *>()) {
        // Empty editable fields get 40, 30, 20, 10 and then 40 again: the fifth such field gets
        // 40.
        if (edit->isVisibleTo(window) && edit->isEnabled() && !edit->isReadOnly() && edit->text().isEmpty())
            edit->setText(QString::number(40 - 10 * (field++ % 4)));
    }
}

} // namespace

WalkDialogs::WalkDialogs(QString firmwareFile, QString tableFile, QString saveFolder)
    : firmwareFile(std::move(firmwareFile)), tableFile(std::move(tableFile)), saveFolder(std::move(saveFolder))
{
    connect(&timer, &QTimer::timeout, this, &WalkDialogs::poll);
    timer.start(20);
}

void WalkDialogs::startPress(int pressRound)
{
    round = pressRound;
    firstOfPress = true;
    firstButtons = 0;
    done.clear();
}

void WalkDialogs::poll()
{
    QWidget *window = windowOnTop();
    if (!window)
        return;
    // A window whose answer is still running is left alone, so it is not answered twice while its
    // button's slot runs.
    for (const QPointer<QWidget> &w : qAsConst(working)) {
        if (w == window)
            return;
    }
    // A window is counted while it shows: one shown again starts afresh.
    for (int i = sightings.size() - 1; i >= 0; --i) {
        // Entries whose window was deleted or hidden are dropped, walking backward so removal
        // keeps the remaining indexes valid.
        if (!sightings.at(i).first || !sightings.at(i).first->isVisible())
            sightings.removeAt(i);
    }
    // A new window gets sighting 1; each later tick that still finds the same shown window raises
    // its count to 2, 3 and so on.
    int sighting = 1;
    for (auto &s : sightings) {
        if (s.first == window)
            sighting = ++s.second;
    }
    if (sighting == 1) {
        sightings.append({QPointer<QWidget>(window), 1});
        for (const QLabel *label : window->findChildren<QLabel *>()) {
            if (label->isVisibleTo(window) && !label->text().isEmpty())
                texts << label->text();
        }
    }
    // Answered outside this tick: a button's slot may open windows of its
    // own, which the next ticks answer meanwhile.
    QPointer<QWidget> target(window);
    working << target;
    QTimer::singleShot(0, this, [this, target, sighting] {
        if (target)
            answer(target, sighting);
        working.removeAll(target);
        // Pointers to windows deleted meanwhile turn null and are cleared here.
        working.removeAll(nullptr);
    });
}

void WalkDialogs::answer(QWidget *window, int sighting)
{
    auto *dialog = qobject_cast<QDialog *>(window);
    auto *files = qobject_cast<QFileDialog *>(window);
    // Only a file dialog's first sighting picks a file. Later sightings fall to the dialog branch
    // below, where a file dialog is rejected rather than accepted.
    if (files && sighting == 1) {
        QString path;
        if (files->acceptMode() == QFileDialog::AcceptSave) {
            // A default suffix of "csv" gives saveFolder + "/saved.csv"; no suffix gives "/saved".
            const QString suffix = files->defaultSuffix().isEmpty() ? QString() : "." + files->defaultSuffix();
            path = saveFolder + "/saved" + suffix;
        } else {
            // Any name filter mentioning csv, in either case, gets the table file; every other
            // open dialog gets the firmware file.
            path = files->nameFilters().join(' ').contains("csv", Qt::CaseInsensitive) ? tableFile : firmwareFile;
        }
        done << "file " + path.section('/', -1);
        files->selectFile(path);
        // The name field keeps what it shows while it has the focus.
        if (auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            name->setText(path);
        static_cast<QDialog *>(files)->accept();
        return;
    }
    if (!dialog) {
        window->close();
        return;
    }
    if (sighting == 1) {
        fillDigits(window);
        const QList<QPushButton *> buttons = buttonsOf(window);
        // Only the first dialog of a press takes the round's button; firstButtons keeps that
        // dialog's button count.
        const bool first = std::exchange(firstOfPress, false);
        if (first)
            firstButtons = buttons.size();
        // A round past the last button accepts instead: round 2 with OK and Cancel shown is
        // accepted.
        if (first && round < buttons.size()) {
            done << "«" + shown(buttons.at(round)->text()) + "»";
            buttons.at(round)->click();
            return;
        }
        done << "accepted";
        dialog->accept();
    } else if (sighting == 2 && !files) {
        dialog->accept();
    } else {
        dialog->reject();
        if (dialog->isVisible())
            dialog->close();
    }
}
