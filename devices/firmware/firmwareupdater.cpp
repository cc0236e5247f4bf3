// Firmware download into the serial bootloader of a wired device: the file
// choice, the timers and waits around the step machine (DownloadSteps), the
// completion and the failure display.
#include "devices/firmware/firmwareupdater.h"

#include "deruvivuriri_form.h"

#include "devices/fls/flsprotocol.h"
#include "files/programsettings.h"
#include "link/serialline.h"
#include "ui/dynamicqdialog.h"
#include "ui/filedialogs.h"

#include <QDateTime>
#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QSerialPort>
#include <QTimer>

#include <algorithm>

namespace {

// The step timer starts slow, so that a bootloader already running has
// time to answer the first sync byte, and ticks fast from its first tick on.
constexpr int kStepStartMs = 200;
constexpr int kStepMs = 50;
constexpr int kReadStartMs = 40;
// The bootloader's one-byte answers are fetched often: a step runs as soon as
// its acknowledge is read.
constexpr int kReadMs = 10;
// A step unanswered this long is late: a refused one has failed, a silent one
// is waited for with the time left shown.
constexpr int kAnswerTimeoutMs = 2000;
constexpr int kErrorDisplayMs = 2000;
constexpr int kTimeLeftMs = 1000;
// Time the device takes to restart after the reset request, and to start the
// new firmware after the last frame.
constexpr int kResetWaitMs = 500;
constexpr int kEndWaitMs = 500;
// The updater's own status lines sit under the progress bar and keep the
// last text this long after the download.
constexpr int kOwnLineGap = 6;
constexpr int kOwnLineHeight = 20;
constexpr int kOwnLinesKeptMs = 5000;
constexpr int kBarGap = 4;

// The last firmware file's whole path. The calibration files' dialogs start
// in the folder of "default_dir"; earlier versions kept the firmware file
// there, which is still read while this key holds nothing.
const char *const kFirmwareFileKey = "firmware_file";
const char *const kDefaultDirKey = "default_dir";

QString lastFirmwareFile()
{
    const ProgramSettings settings;
    const QString file = settings.value(kFirmwareFileKey).toString();
    return file.isEmpty() ? settings.value(kDefaultDirKey).toString() : file;
}

qint64 nowSecs()
{
    return QDateTime::currentSecsSinceEpoch();
}

// Runs while a step runs; the timers' ticks that come during the step's
// nested waits find it set and do nothing.
class StepGuard
{
public:
    explicit StepGuard(bool &flag) : running(flag) { running = true; }
    ~StepGuard() { running = false; }
    StepGuard(const StepGuard &) = delete;
    StepGuard &operator=(const StepGuard &) = delete;

private:
    bool &running;
};

// Stops a timer and lets it go. It may be running its own slot right now
// (the download ends from its step), so it goes once control is back in the
// event loop.
void dropTimer(QTimer *&timer)
{
    if (!timer)
        return;
    timer->stop();
    QObject::disconnect(timer, nullptr, nullptr, nullptr);
    timer->deleteLater();
    timer = nullptr;
}

} // namespace

FirmwareUpdater::FirmwareUpdater(Ui_Deruvivuriri *form, QObject *parent)
    : QObject(parent), ui(form),
      steps({[this](const QByteArray &frame) { return sendFrame(frame); },
             [this](const PortConnection::Mark &mark) {
                 return line ? line->writtenAt(mark) : std::optional<PortConnection::Written>();
             },
             [this] { return line && line->isGathering(); }, [this] { emit signalCheckIncommingDataWhileUpdate(); },
             [this](int ms) { return pause(ms); },
             [this](qint64 place) { return line ? line->msSinceArrival(place) : std::optional<qint64>(); }})
{
    qRegisterMetaType<FirmwareUpdater::Page>();
}

FirmwareUpdater::~FirmwareUpdater()
{
    // The timers have no parent: a download may still run when the window goes.
    delete timerStepUpdate;
    delete timerReadUpdate;
}

std::optional<FirmwareUpdater::File> FirmwareUpdater::chooseFirmwareFile(const Request &asker,
                                                                         const std::function<int(QDialog &)> &run)
{
    // The settings keep the last file's whole path; the dialog opens in its
    // folder. A name that is no file is told where the user is looking.
    const QString path = askOpenFileName(nullptr, tr("Выберете файл прошивки"), lastFirmwareFile(), "*.cri *.bin", run,
                                         [this, &asker](const QString &refused) { tellOver(asker.formPage, refused); });
    // A cancel is no wrong file: nothing is said.
    if (path.isEmpty())
        return std::nullopt;
    const QString notStored = keepChosenPath(path);
    const std::optional<File> file = usableFile(asker, path);
    if (!file) {
        tellOver(asker.formPage, mismatchText() + (notStored.isEmpty() ? QString() : "\n\n" + notStored));
        return std::nullopt;
    }
    if (!notStored.isEmpty())
        tellOver(asker.formPage, notStored);
    return file;
}

QString FirmwareUpdater::keepChosenPath(const QString &path)
{
    // The dialog opens there next time. A settings file that does not take
    // it is told with the message that follows the choice, once, until it
    // takes it again.
    QString notStored;
    const bool stored = ProgramSettings::store(kFirmwareFileKey, QFileInfo(path).absoluteFilePath());
    if (!stored && !settingsFailureTold)
        notStored = tr("Не удалось сохранить файл") + '\n' + ProgramSettings::shownFileName();
    settingsFailureTold = !stored;
    return notStored;
}

std::optional<FirmwareUpdater::File> FirmwareUpdater::usableFile(const Request &asker, const QString &path)
{
    // Everything is judged before a byte goes out, so that a wrong file never
    // leaves the device in its bootloader.
    File file;
    file.model = fwimage::modelOfPath(path);
    if (!takesModel(asker, file.model))
        return std::nullopt;
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly))
        return std::nullopt;
    file.bytes = input.readAll();
    if (input.error() != QFileDevice::NoError)
        return std::nullopt;
    const fwimage::RomLayout layout = fwimage::romLayoutOf(file.model).value_or(fwimage::RomLayout());
    if (!fwimage::isUsableFile(file.bytes, blockDialectOf(asker, file), layout))
        return std::nullopt;
    return file;
}

bool FirmwareUpdater::blockDialectOf(const Request &asker, const File &file)
{
    // The online unit's bootloader speaks the block dialect whatever the file.
    return fwimage::isBlockModel(file.model) || asker.page == Page::Online;
}

bool FirmwareUpdater::takesModel(const Request &asker, fwimage::Model model)
{
    // Each page's devices take only their own family's firmware: another
    // family's file would be written with the wrong layout, or in a dialect
    // the bootloader does not speak, and leave the device in its bootloader.
    switch (asker.page) {
    case Page::AngleSensor:
        return model == fwimage::Model::AngleMeter;
    case Page::PLM300:
        return model == fwimage::Model::PLM300;
    case Page::Online:
        return model == fwimage::Model::Online;
    case Page::WiredSensor:
        break;
    }
    // The sensor takes only the firmware of the model it reported: a file of
    // the other dialect would fail once the device sits in its bootloader,
    // and a device that reported no fuel sensor's model (another device
    // answering on the line, say) is no fuel sensor to write one into.
    return fwimage::isWiredSensorModel(model) && model == asker.reportedModel;
}

QString FirmwareUpdater::refusal(const Request &asker, fwimage::Model model)
{
    if (asker.page == Page::WiredSensor && asker.reportedModel == fwimage::Model::None)
        return unknownModelText();
    return takesModel(asker, model) ? QString() : mismatchText();
}

QString FirmwareUpdater::unknownModelText()
{
    return tr("Датчик не сообщил свою модель\nОбновление прошивки невозможно");
}

QString FirmwareUpdater::mismatchText()
{
    return tr("Файл прошивки должен соответствовать модели датчика\nВозможно, файл повреждён\nВыберите другой файл");
}

void FirmwareUpdater::tellOver(QWidget *over, const QString &text)
{
    auto *dialog = new DynamicQDialog(over, QString(), text, false);
    dialog->exec();
    dialog->deleteLater();
}

bool FirmwareUpdater::startUpdateFirmware(const Request &asker, const File &file)
{
    if (running)
        return false;
    qDebug() << "Start update firmware";
    beginRun(asker);
    emit signalWriteLog("Starting update firmware");
    timeStartUpdate = nowSecs();
    // The sensor's answers tell how long this line's answers take: the
    // bootloader's, whose bytes are no other than noise's, are judged by it.
    const std::optional<PortConnection::AnswerWay> way = line ? line->answerWay() : std::nullopt;
    steps.setLineWay(way);
    if (way)
        emit signalWriteLog(
            QString("The line's answers take %1 ms, %2 ms at the shortest").arg(way->middleMs).arg(way->shortestMs));

    sendFrame(fls::resetRequest(request.netNum));
    if (!pause(kResetWaitMs))
        return false; // interrupted during the restart
    beginSync(file);
    return true;
}

void FirmwareUpdater::beginRun(const Request &asker)
{
    running = true;
    request = asker;
    closingMark.reset();
    closingWritten = false;
    interrupted = false;
    outcome.clear();
    advice.clear();
    downloadLine = openLine();
    emit started(request.page);
    ++updateGeneration;
    deInitAfterUpdate();
    steps.restart();
}

void FirmwareUpdater::beginSync(const File &file)
{
    // What the device sent before its restart is no answer of the bootloader;
    // left in the buffer it would hide the acknowledge of the sync byte.
    emit signalCheckIncommingDataWhileUpdate();
    const bool blockDialect = blockDialectOf(request, file);
    const fwimage::RomLayout layout = fwimage::romLayoutOf(file.model).value_or(fwimage::RomLayout());
    steps.begin(file.bytes, blockDialect, layout);
    createUpdateErrorTimers();
    placeUpdateWidgets();
    showStatus(tr("Переподключите питание датчика"));
    if (ui) {
        ui->progressBarFirmwareDUT->setMinimum(0);
        ui->progressBarFirmwareDUT->setMaximum(fwimage::progressSteps(file.bytes, blockDialect, layout));
        showProgressFromStart();
    }
    initForUpdateFirmware();
    // The user switches the device's power off and on now, which takes a
    // while; the sync byte is offered until its bootloader answers.
    syncClock.start();
    waitClock.start();
    startWaiting(tr("Осталось %1 с"));
}

void FirmwareUpdater::waitForSyncAgain()
{
    emit signalWriteLog("The bootloader did not answer the erase: the sync byte is offered again");
    showStatus(tr("Переподключите питание датчика"));
    showProgressFromStart();
    // The time the user has to switch the power off and on runs from the sync's start.
    waitClock = syncClock;
    startWaiting(tr("Осталось %1 с"));
}

void FirmwareUpdater::showProgressFromStart()
{
    if (!ui)
        return;
    ui->progressBarFirmwareDUT->setValue(0);
    ui->progressBarFirmwareDUT->show();
}

std::optional<PortConnection::Mark> FirmwareUpdater::sendFrame(const QByteArray &frame)
{
    // writeData reaches the port at once: the frame ends this far into the
    // port's stream, unless the port could not take it. A stream ended
    // meanwhile (the port closed) tells whether it went out.
    const PortConnection::Mark before = line ? line->handedMark() : PortConnection::Mark();
    emit writeData(frame);
    if (!line)
        return std::nullopt;
    const PortConnection::Mark end{before.stream, before.handed + frame.size()};
    const PortConnection::Mark now = line->handedMark();
    if (now.stream == before.stream && now.handed != end.handed)
        return std::nullopt;
    return end;
}

bool FirmwareUpdater::pause(int ms)
{
    const quint32 generation = updateGeneration;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    waits.push_back(&loop);
    loop.exec();
    waits.erase(std::find(waits.begin(), waits.end(), &loop));
    return generation == updateGeneration;
}

bool FirmwareUpdater::interrupt()
{
    if (!running)
        return false;
    // The port wrote the closing frame: only the wait for the new firmware
    // is cut. Until then the download is cut short, and what of it waits to
    // be written never goes out.
    const bool completed = !updateFailed && closingFrameWritten();
    cutShort(!completed);
    setInVisibleLabelBadFirmW();
    if (completed) {
        noteClosingFrameWritten();
        outcome = tr("Прошивка успешно обновлена");
        end(true);
        showStatus(outcome);
        return false;
    }
    emit signalWriteLog(QString("Interrupted update firmware %1 sec").arg(nowSecs() - timeStartUpdate));
    interrupted = true;
    advice = tr("Датчик остаётся в режиме загрузчика до выключения и включения его питания");
    showErrorUpdateFirmware();
    end(false);
    return true;
}

void FirmwareUpdater::createUpdateErrorTimers()
{
    timerAnswerTimeout = new QTimer(this);
    // One late step leads to one wait, or to one failure.
    timerAnswerTimeout->setSingleShot(true);
    timerAnswerTimeout->setInterval(kAnswerTimeoutMs);
    connect(timerAnswerTimeout, &QTimer::timeout, this, [this] {
        // A refused step gets no acknowledge later; a silent one may. An
        // erase that went unanswered followed noise, not the bootloader.
        if (steps.refused())
            startFailure(tr("Загрузчик датчика не принял данные"));
        else if (steps.syncAgain())
            waitForSyncAgain();
        else
            startWaiting(tr("Ожидаем ответа от датчика, осталось %1 с"));
    });

    timerErrorDisplay = new QTimer(this);
    timerErrorDisplay->setInterval(kErrorDisplayMs);
    connect(timerErrorDisplay, &QTimer::timeout, this, &FirmwareUpdater::setInVisibleLabelBadFirmW);
    connect(timerErrorDisplay, &QTimer::timeout, this, [this] { timerErrorDisplay->stop(); });
    connect(timerErrorDisplay, &QTimer::timeout, this, &FirmwareUpdater::showErrorUpdateFirmware);
    connect(timerErrorDisplay, &QTimer::timeout, this, &FirmwareUpdater::leaveFailedUpdate);

    timerTimeLeft = new QTimer(this);
    timerTimeLeft->setInterval(kTimeLeftMs);
    connect(timerTimeLeft, &QTimer::timeout, this, &FirmwareUpdater::showTimeLeft);
}

// The progress bar and the error line go onto the page the user started the
// download from, so that they are seen there.
void FirmwareUpdater::placeUpdateWidgets()
{
    if (!ui || !request.formPage)
        return;
    QWidget *page = request.formPage;
    QProgressBar *progress = ui->progressBarFirmwareDUT;
    if (!barPlace.isValid())
        barPlace = progress->geometry();
    if (progress->parentWidget() != page)
        progress->setParent(page);
    // Where the form puts it, unless the page's own status lines are there:
    // then just above them.
    QRect place = barPlace;
    if (request.remarkLine && request.remarkLine->geometry().top() - kBarGap < place.bottom())
        place.moveBottom(request.remarkLine->geometry().top() - kBarGap);
    progress->setGeometry(place);
    if (!labelBadFirmware)
        labelBadFirmware = new QLabel(tr("Ошибка в обновлении"), page);
    else if (labelBadFirmware->parentWidget() != page)
        labelBadFirmware->setParent(page);
    // The error shows where the progress was watched: the bar is hidden then.
    const QRect bar = ui->progressBarFirmwareDUT->geometry();
    labelBadFirmware->setGeometry(bar.x(), bar.y(), 300, 25);
    labelBadFirmware->hide();
}

void FirmwareUpdater::initForUpdateFirmware()
{
    dropTimer(timerReadUpdate);
    dropTimer(timerStepUpdate);
    timerReadUpdate = new QTimer();
    timerStepUpdate = new QTimer();
    // The pacing is the download's speed: coarse timers would stretch it.
    timerReadUpdate->setTimerType(Qt::PreciseTimer);
    timerStepUpdate->setTimerType(Qt::PreciseTimer);
    connect(timerReadUpdate, &QTimer::timeout, this, &FirmwareUpdater::checkIncommingDataWhileUpdate);
    connect(timerStepUpdate, &QTimer::timeout, this, &FirmwareUpdater::processUpdatePolling);
    timerStepUpdate->start(kStepStartMs);
    timerReadUpdate->start(kReadStartMs);
    sinceLastStep.start();
}

void FirmwareUpdater::setAnswerUpdateFirmware(const QByteArray &bytes, qint64 end)
{
    if (!running)
        return;
    switch (steps.take(bytes, end)) {
    case DownloadSteps::Heard::NotAtStart:
        stopForPowerCycle("bootloader not at its start", tr("Загрузчик датчика не в начале загрузки прошивки"));
        break;
    case DownloadSteps::Heard::Refusal:
        // A step refused while its late answer was waited for has failed.
        if (timerTimeLeft && timerTimeLeft->isActive()) {
            stopWaiting();
            startFailure(tr("Загрузчик датчика не принял данные"));
        }
        break;
    case DownloadSteps::Heard::Acknowledge:
    case DownloadSteps::Heard::Nothing:
        break;
    }
}

void FirmwareUpdater::checkIncommingDataWhileUpdate()
{
    emit signalCheckIncommingDataWhileUpdate();
    // An acknowledge read once a whole step interval has passed runs the next
    // step at once rather than at the timer's next tick: the line is then
    // never left idle for most of a tick.
    if (timerStepUpdate && !stepRunning && !updateFailed && steps.readyForNextStep() &&
        sinceLastStep.elapsed() >= timerStepUpdate->interval())
        processUpdatePolling();
}

void FirmwareUpdater::processUpdatePolling()
{
    if (stepRunning || updateFailed || !timerStepUpdate || steps.over())
        return;
    StepGuard guard(stepRunning);
    const quint32 generation = updateGeneration;
    if (ui && !ui->progressBarFirmwareDUT->isHidden())
        ui->progressBarFirmwareDUT->setValue(steps.progress());
    runAtFullPace();
    const DownloadSteps::Turn turn = steps.nextTurn();
    // What the line brought, taken first, may have ended the download.
    if (generation != updateGeneration || !timerStepUpdate)
        return;
    switch (turn) {
    case DownloadSteps::Turn::Wait:
        return;
    case DownloadSteps::Turn::SentSync:
        showProgressFromStart();
        return;
    case DownloadSteps::Turn::Finish:
        stepAnswered();
        finishUpdate();
        return;
    case DownloadSteps::Turn::SyncUnproven:
        // Nothing told the bootloader's own answer from noise: it may be
        // waiting for its sync still, and would take the first block's last
        // byte for it.
        stopForPowerCycle("sync not proven before a sync-valued first block",
                          tr("Загрузчик датчика не подтвердил готовность принять прошивку"));
        return;
    case DownloadSteps::Turn::Step:
        break;
    }
    stepAnswered();
    if (!steps.runStep() || generation != updateGeneration || !timerStepUpdate)
        return;
    showStatus(tr("Идёт обновление прошивки датчика"));
    // The next step comes one whole interval after this one ended, and the
    // bootloader's answer to it is waited for from now.
    timerStepUpdate->start(kStepMs);
    sinceLastStep.restart();
    waitClock.restart();
}

void FirmwareUpdater::runAtFullPace()
{
    // From the first tick on the machine runs at full pace, whether or not
    // the bootloader already answered the sync byte of the start.
    if (timerStepUpdate->interval() == kStepMs)
        return;
    timerStepUpdate->setInterval(kStepMs);
    timerReadUpdate->start(kReadMs);
}

void FirmwareUpdater::stepAnswered()
{
    stopWaiting();
    if (timerAnswerTimeout)
        timerAnswerTimeout->start(kAnswerTimeoutMs);
}

void FirmwareUpdater::finishUpdate()
{
    const QByteArray endFrame = steps.closingFrame();
    // No step follows and no answer is awaited: the download is done once
    // its closing frame is on the line.
    steps.stop();
    if (timerAnswerTimeout)
        timerAnswerTimeout->stop();
    stopWaiting();
    if (!sendClosingFrame(endFrame))
        return;
    deInitAfterUpdate();
    if (!pause(kEndWaitMs))
        return;
    // What the bootloader said last is no answer for the page.
    emit signalCheckIncommingDataWhileUpdate();
    if (ui)
        ui->progressBarFirmwareDUT->hide();
    outcome = tr("Прошивка успешно обновлена");
    end(true);
    showStatus(outcome);
}

bool FirmwareUpdater::sendClosingFrame(const QByteArray &frame)
{
    const quint32 generation = updateGeneration;
    closingMark = sendFrame(frame);
    // A line that takes no byte for the whole patience fails the download;
    // the frame it holds goes no more.
    QTimer patience;
    patience.setSingleShot(true);
    patience.start(patienceMs);
    while (!closingFrameWritten()) {
        if (generation != updateGeneration)
            return false;
        if (!patience.isActive()) {
            if (line)
                line->dropUnwritten();
            startFailure(tr("Порт не передал данные датчику"));
            return false;
        }
        awaitWrite(patience);
    }
    if (generation != updateGeneration)
        return false;
    noteClosingFrameWritten();
    return true;
}

void FirmwareUpdater::awaitWrite(QTimer &patience)
{
    QEventLoop loop;
    if (line)
        connect(line, &PortConnection::signalWritten, &loop, &QEventLoop::quit);
    connect(&patience, &QTimer::timeout, &loop, &QEventLoop::quit);
    waits.push_back(&loop);
    loop.exec();
    waits.erase(std::find(waits.begin(), waits.end(), &loop));
}

bool FirmwareUpdater::closingFrameWritten() const
{
    return closingWritten || (closingMark && line && line->isWritten(*closingMark));
}

void FirmwareUpdater::noteClosingFrameWritten()
{
    if (closingWritten)
        return;
    closingWritten = true;
    emit signalWriteLog(QString("End update firmware %1 sec").arg(nowSecs() - timeStartUpdate));
}

bool FirmwareUpdater::isSeen() const
{
    return request.formPage && request.formPage->isVisibleTo(request.formPage->window());
}

void FirmwareUpdater::deInitAfterUpdate()
{
    qDebug() << "deinitAfterUpdate";
    dropTimer(timerReadUpdate);
    dropTimer(timerStepUpdate);
    dropTimer(timerErrorDisplay);
    dropTimer(timerAnswerTimeout);
    dropTimer(timerTimeLeft);
    clearUpdateState();
}

void FirmwareUpdater::clearUpdateState()
{
    steps.clear();
    updateFailed = false;
}

void FirmwareUpdater::end(bool ok)
{
    running = false;
    // Past its reset, a download that did not complete leaves the sensor in
    // its bootloader until its power is switched off and on; one that did
    // leaves it running its new firmware.
    leftLines.remove(downloadLine);
    if (!ok && !downloadLine.isEmpty())
        leftLines.insert(downloadLine, request.page == Page::WiredSensor ? request.netNum : -1);
    showRemark(QString());
    if (!request.statusLine) {
        const quint32 generation = updateGeneration;
        QTimer::singleShot(kOwnLinesKeptMs, this, [this, generation] {
            if (!running && generation == updateGeneration)
                ownLines.setVisible(false);
        });
    }
    emit finished(request.page, ok);
}

QString FirmwareUpdater::openLine() const
{
    const QSerialPort *port = line ? line->getSerialPort() : nullptr;
    return port && port->isOpen() ? serialline::ofHandle(port->handle()) : QString();
}

bool FirmwareUpdater::leftOnLine() const
{
    const QString now = openLine();
    return !now.isEmpty() && leftLines.contains(now);
}

void FirmwareUpdater::sensorAnsweredOnLine(quint8 netNum)
{
    // While a download runs the line is the bootloader's.
    if (running)
        return;
    const auto left = leftLines.find(openLine());
    if (left != leftLines.end() && (left.value() < 0 || left.value() == netNum))
        leftLines.erase(left);
}

QString FirmwareUpdater::powerCycleQuestion()
{
    return tr("Обновление прошивки через этот преобразователь не было завершено, датчик может оставаться в режиме "
              "загрузчика\nВыключите и включите питание датчика, затем нажмите OK");
}

void FirmwareUpdater::startWaiting(const QString &remark)
{
    if (!timerTimeLeft)
        return;
    waitRemark = remark;
    showTimeLeft();
    timerTimeLeft->start();
}

void FirmwareUpdater::stopWaiting()
{
    if (!timerTimeLeft || !timerTimeLeft->isActive())
        return;
    timerTimeLeft->stop();
    showRemark(QString());
}

void FirmwareUpdater::showTimeLeft()
{
    const qint64 leftMs = patienceMs - waitClock.elapsed();
    if (leftMs <= 0) {
        stopWaiting();
        // A bootloader that never answered for sure did not stop answering.
        startFailure(steps.bootloaderHeard() ? tr("Загрузчик датчика перестал отвечать")
                                             : tr("Загрузчик датчика не ответил"));
        return;
    }
    showRemark(waitRemark.arg((leftMs + 999) / 1000));
}

// The error display of a download given up: the progress goes, the error
// line shows for a while, then the status says the firmware was not updated.
void FirmwareUpdater::startFailure(const QString &cause)
{
    if (updateFailed || !timerErrorDisplay)
        return;
    // Told with the outcome, and what the user is to do: whatever failed,
    // the sensor waits in its bootloader.
    advice = cause + '\n' + powerCycleAdvice();
    setInvisibleProgressBarFirmware();
    timerErrorDisplay->start(kErrorDisplayMs);
    setVisibleLabelBadFirmW();
}

void FirmwareUpdater::setInvisibleProgressBarFirmware()
{
    // The download counts as failed: no further step runs, even on a late answer.
    updateFailed = true;
    if (timerStepUpdate)
        timerStepUpdate->stop();
    if (ui)
        ui->progressBarFirmwareDUT->hide();
}

void FirmwareUpdater::setVisibleLabelBadFirmW()
{
    if (labelBadFirmware)
        labelBadFirmware->show();
    emit signalWriteLog(QString("Error update firmware %1 sec").arg(nowSecs() - timeStartUpdate));
}

void FirmwareUpdater::setInVisibleLabelBadFirmW()
{
    if (labelBadFirmware)
        labelBadFirmware->hide();
}

void FirmwareUpdater::showErrorUpdateFirmware()
{
    outcome = tr("Прошивка не обновлена");
    showStatus(outcome);
}

void FirmwareUpdater::cutShort(bool dropUnwritten)
{
    ++updateGeneration;
    // The download's waits end now: the step that waits returns at once.
    for (QEventLoop *loop : waits)
        loop->quit();
    if (dropUnwritten && line)
        line->dropUnwritten();
    deInitAfterUpdate();
    steps.stop();
    if (ui)
        ui->progressBarFirmwareDUT->hide();
}

QString FirmwareUpdater::powerCycleAdvice()
{
    return tr("Выключите и включите питание датчика, затем начните обновление снова");
}

void FirmwareUpdater::stopForPowerCycle(const char *why, const QString &cause)
{
    // Not even a sync byte more goes out.
    cutShort(true);
    emit signalWriteLog(QString("Error update firmware %1 sec, %2").arg(nowSecs() - timeStartUpdate).arg(why));
    advice = cause + '\n' + powerCycleAdvice();
    showErrorUpdateFirmware();
    end(false);
}

void FirmwareUpdater::leaveFailedUpdate()
{
    deInitAfterUpdate();
    steps.stop();
    end(false);
}

QLabel *FirmwareUpdater::statusLine()
{
    if (request.statusLine)
        return request.statusLine;
    if (!request.formPage || !ui)
        return nullptr;
    if (!ownLines.lower())
        ownLines.create(request.formPage, QString());
    // Under the progress bar, wherever the window has put it.
    const QRect bar = ui->progressBarFirmwareDUT->geometry();
    const int top = bar.bottom() + 1 + kOwnLineGap;
    for (QLabel *line : {ownLines.upper(), ownLines.lower()}) {
        if (line->parentWidget() != request.formPage)
            line->setParent(request.formPage);
    }
    ownLines.upper()->setGeometry(bar.x(), top, ownLines.upper()->width(), kOwnLineHeight);
    ownLines.lower()->setGeometry(bar.x(), top + kOwnLineHeight, ownLines.lower()->width(), kOwnLineHeight);
    return ownLines.lower();
}

QLabel *FirmwareUpdater::remarkLine()
{
    if (request.remarkLine)
        return request.remarkLine;
    statusLine();
    return ownLines.upper();
}

void FirmwareUpdater::showStatus(const QString &text)
{
    if (QLabel *line = statusLine()) {
        line->show();
        line->setText(text);
    }
}

void FirmwareUpdater::showRemark(const QString &text)
{
    if (QLabel *line = remarkLine()) {
        line->show();
        line->setText(text);
    }
}
