#ifndef BASEDEVICE_H
#define BASEDEVICE_H

#include "devices/base/answerednumbers.h"
#include "devices/base/bootloaderwatch.h"
#include "devices/base/bussearch.h"
#include "devices/base/cutanswer.h"
#include "devices/base/frameoutcome.h"
#include "devices/base/heardkinds.h"
#include "devices/base/linedoor.h"
#include "devices/base/pagesession.h"
#include "devices/base/readingages.h"
#include "devices/base/sensorstatus.h"
#include "devices/base/sessionboxes.h"
#include "devices/base/sessionwaits.h"
#include "link/openedsensors.h"
#include "link/portconnection.h"
#include "ui/sensorprotection.h"
#include "ui/statuslines.h"

#include <QByteArray>
#include <QList>
#include <QWidget>

#include <limits>
#include <memory>
#include <vector>

class FrameExchange;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QSerialPort;
class QTimer;
class Ui_Deruvivuriri;

// The base of every device page: the bus session a page needs, composed of
// the parts beside it (docs/design.md lists them). It keeps the answer intake
// (a received chunk cut into answers, each handed to the page) and the hooks
// a page overrides; a page keeps only its own answers, widgets and
// procedures. No timer runs until the page's port opens (connectDevice()).
class BaseDevice : public QWidget
{
    Q_OBJECT
public:
    // The check period while several numbers are listed: they answer a
    // search in turn, so their answers take longer to come in.
    static constexpr int kCheckSeveralNumbersMs = 600;
    class Procedure;
    using Intervals = PageSession::Intervals;
    using AnswerKind = ::AnswerKind; // see heardkinds.h

    BaseDevice(Ui_Deruvivuriri *form, QSerialPort *port);
    ~BaseDevice() override;

    // --- set by the main window ---
    // Drops what the line brought and no page took yet: a session's start
    // and every search request do, since it answers nothing of them.
    void setInputDropper(std::function<void()> drop) { dropInput = std::move(drop); }
    // The line the page's door hands its frames to (LineDoor).
    void setLine(LineDoor::Line line);
    // What BootloaderWatch, BusSearch and SensorStatus ask of the window.
    void setBootloaderWatch(std::function<bool()> held, std::function<void(quint8)> answered);
    void setAnswerAwaited(std::function<std::optional<qint64>()> since);
    void setRefusalElsewhere(std::function<bool(const QString &)> tell);
    // The sensors a password may have left open when the last run ended,
    // and where those that may be open now are kept for the next run
    // (OpenedSensors::setKept()).
    void keepOpenedSensors(const QStringList &earlier, std::function<void(const QStringList &)> keep)
    {
        openedSensors.setKept(earlier, std::move(keep));
    }

    static QString powerCycleText() { return SensorStatus::powerCycleText(); }
    static QString otherKindText(AnswerKind kind) { return SensorStatus::otherKindText(kind); }
    // The families of device the page serves (devices/answerkinds.h), and
    // what an answer shows of its device by the one table of every
    // family's forms: Own in one of the page's forms, another family in
    // one of that family's, Unknown in a form no family has.
    virtual QList<AnswerKind> ownKinds() const = 0;
    AnswerKind answerKind(const QByteArray &answer) const;
    // The number the page works with answered a frame of its own kind since
    // it was listed, in this session, and no search runs (on a fixed address:
    // its device answered), and it did not fall silent since its last answer
    // of that kind. Until then every write, procedure and download is refused.
    bool hasOwnSensorAnswered() const;
    // Where the page's writes go: by default the number it works with, or 0.
    virtual quint8 writeNetNum() const;
    // The one way a frame of the page reaches its line (LineDoor), its own
    // and those the main window builds for it. A read goes in its turn;
    // any other frame only while the page's device answers now as its kind
    // at the frame's number (takesWritesAt()): else nothing goes, and a
    // procedure the user started that sent it ends, told why (outside a
    // session every write is refused). False when it was refused.
    // `outcomeAwaited`: what its answer says is told to the user (LineDoor).
    bool send(const QByteArray &frame, bool outcomeAwaited = false);
    // The bytes of a firmware download, at once, while the page's line is
    // lent to it (lendLine()); nothing otherwise.
    bool sendDownload(const QByteArray &bytes);
    void showNoSensorHeard() { sensorStatus.showNoSensorHeard(); }
    // What the lower line says while the page's own sensor is not heard
    // (another kind answering is named there).
    QString noSensorHeardText() const { return sensorStatus.noSensorHeardText(); }
    // Another family's device answers at `place` of the page's list (on a
    // fixed address: as the page's device); its kind, else none.
    std::optional<AnswerKind> otherKindAtPlace(int place) const;
    virtual void tellNoSensorHeard() { sensorStatus.tellNoSensorHeard(); }
    // A procedure stopped for want of its sensor before a frame went:
    // told as tellNoSensorHeard() does, or, `afterBox` the user answered,
    // in a box that says nothing was sent (the line may have said so for a
    // while, and the user looks where the box was).
    void tellNotSent(bool afterBox);

    const Intervals &intervals() const { return session->intervals(); }
    void setIntervals(const Intervals &value); // from each timer's next start

    // What the receive buffer held: the search answer while a search runs,
    // else answers to takeAnswers(). 0 when an answer stopped the intake.
    virtual int run(int len, char *buf);

    bool isDeviceConnected() const { return deviceConnected; }
    // The sensor's password state as it told; not known at a session's start.
    const SensorProtection *sensorProtection() const { return &protection; }
    bool isDeviceInSession() const { return deviceConnected && session->running(); }
    bool isSearchActive() const { return search->active(); }
    bool isSessionRunning() const { return session->running(); }
    // A procedure the user started runs in the page's session (none from the
    // moment the page was left), or the page's line is lent.
    bool isProcedureRunning() const
    {
        return lineLent || (procedureSession != 0 && procedureSession == session->current());
    }
    // The line lent to the firmware download: until taken back, a start is
    // refused as a second one is, `tell` saying why. Lent only while the
    // page's device answers now as its kind (false, told, otherwise): the
    // download's first frame restarts that device.
    bool lendLine(std::function<void()> tell = {});
    void takeLineBack();

    QLabel *getLabelStatusMessage() const { return status.lower(); }
    QLabel *getLabelStatusMessageUp() const { return status.upper(); }

    // `dialog` run modally as a box of `page`'s session (SessionBoxes), or
    // plainly without a page: Rejected when that session ended meanwhile.
    int execBox(QDialog &dialog);
    static int execBox(BaseDevice *page, QDialog &dialog);
    // A box shown without waiting for it, closed with the session.
    void keepBox(QDialog *dialog);
    // The project's message box over `parent` (else the page), as a box of
    // the session; false when the session ended meanwhile.
    bool showMessage(const QString &upperText, const QString &lowerText, QWidget *parent = nullptr);
    bool showWrongPassword(QWidget *parent = nullptr);
    // False, told, when another sensor listed (asked first if unheard) or
    // still looked for holds `net`; untold when the session ended meanwhile.
    bool netNumFree(Procedure &run, quint8 net, QWidget *parent = nullptr);
    // The page's sensor is to take the number `net`: refused as netNumFree()
    // refuses it; taken, the search after the write goes on with the sensor
    // under `net`, or under the number it has now when it kept that one.
    bool claimNetNum(Procedure &run, quint8 net, QWidget *parent = nullptr);
    // The user picks the number at `place` of the page's list (its
    // combo): taken while it is listed within the page's reach and no
    // procedure runs, then the page shows and asks it (listedPlaceTaken());
    // a number of another kind, one that never answers, or a sensor beyond
    // the page's reach is refused and told; the combo shows the number the
    // page still works with.
    void pickListed(int place);

    // --- what the main window asks of the active page ---
    virtual bool settingsEdited() const { return false; } // edits not sent yet
    virtual void discardEdits() {}                        // the widgets show the device's values
    virtual void loadFactorySettings() {}                 // into the widgets, for the user to write
    // A page that knows no factory values of its device says so at once,
    // before any question, and gives true.
    virtual bool refuseFactorySettings() { return false; }
    // Edits of a session are its own: its start and its end forget them,
    // their marks with them, so that no mark stands for an edit that a
    // write would no longer send.
    virtual void forgetEdits() {}
    // The user leaves the device: its session ends, and whatever the page runs stops.
    virtual void switchOff() { disconnectDevice(); }
    // The sensor at `place` (0: the first one read) has a reading of now
    // (ReadingAges); or awaits one: its next answer is still to come.
    bool hasCurrentReading(int place) const;
    bool awaitsReading(int place) const;
    // Waits inside `run` while one of `places` awaits its reading; false when
    // the session ended meanwhile.
    bool awaitReadings(Procedure &run, const std::vector<int> &places);
    // Ends the session and wakes its waits, nothing else (the window closes).
    void endSession();

public slots:
    // The session on the page's port (PageSession, BusSearch).
    virtual void connectDevice();
    virtual void disconnectDevice();
    // `askNow` false: the first request a period later. Every search request
    // goes through requestSearch().
    void startSearchDevices(bool askNow = true);
    // `found`: the new list, whose numbers keep the kind they showed last.
    void stopSearchDevices(const QByteArray &found = QByteArray());
    void requestSearch() { search->request(); }
    // The watchdog: heard and unmuted; stopped and muted; started as it is.
    void restoreTimerDeviceConnected() { session->restoreWatchdog(); }
    void resetAndStopTimerDeviceConnected() { session->stopWatchdog(); }
    void resetTimerDeviceConnected() { session->resetWatchdog(); }
    void timerIntervalGetDataStop() { session->stopData(); }
    void checkIncommingData() { emit signalCheckIncommingData(); }
    // The lower line, shown too on a page whose messageRevealsLowerLine().
    bool showStatusMessage(QString message) { return sensorStatus.show(message); }
    bool showStatusMessageUp(QString message) { return status.setUpper(message); }
    bool setVisibleStatusLabels(bool visible) { return status.setVisible(visible); }

signals:
    void signalCheckIncommingData();
    void signalRequestForSearchDevices();
    void signalRequestForGetAllDataFromDevice();
    void signalRequestForGetSerNumAndFirmWareVersion();
    void copyNetNumToParent(QByteArray data);
    void copyQueueSurveyDevice(int data);
    void writeData(QByteArray data);
    void copyLevelValueToMain(int level, int device);
    void signalWriteLog(QString message);

protected:
    // --- what a page supplies ---
    // The lengths its answers to `command` come in (frame::splitAnswers);
    // empty: such an answer is never cut off a chunk.
    virtual std::vector<int> answerLengths(quint8 command) const;
    // A received chunk cut into answers; by default at answerLengths().
    virtual QList<QByteArray> splitChunk(const QByteArray &chunk) const;
    virtual void takeFrame(const QByteArray &frame);
    virtual void takeSearchAnswer(const QByteArray &chunk);
    // False for a device on a fixed address: no search, requests at once.
    virtual bool searchesTheBus() const { return true; }
    // What the page starts goes only to a device that answered
    // (hasOwnSensorAnswered()); a base that relays sensors asks per command.
    virtual bool gatesOnItsDevice() const { return true; }
    // False: the session's first search request goes a period later.
    virtual bool searchesAtOnce() const { return true; }
    // True: the watchdog starts at the first answer, not with the session.
    virtual bool watchdogFromFirstAnswer() const { return false; }
    virtual void searchStarting() {} // what the last search found may go
    // A status message must be seen even while the page's widgets are hidden.
    virtual bool messageRevealsLowerLine() const { return false; }
    // Forgets the answer taken last, as sendForAnswer()'s frame goes.
    virtual void forgetLastAnswer() {}
    // The numbers an earlier search found and the page still asks for.
    virtual QByteArray stillProbedNetNums() const { return {}; }
    // How many listed sensors the page may work with (reachedNetNums()).
    virtual int listReach() const { return std::numeric_limits<int>::max(); }
    // The numbers within the page's reach changed while the list stands
    // (what a number answered put it in or out, sensors joined): the page
    // follows them. A page that takes a new list follows it itself.
    virtual void reachChanged() {}
    // The page's combo of listed numbers, which the base fills and names.
    virtual QComboBox *listCombo() const { return nullptr; }
    // Sensors that joined the bus were listed after the others, from `from`
    // on (lookAround()): the page names them where it lists its numbers.
    virtual void listedJoined(int from) { Q_UNUSED(from) }
    // The page moved to the number at its place: the user picked it inside
    // `run`, which may wait, or (null) the base took it for a number of
    // another kind or one that never answers. The page shows and asks it.
    virtual void listedPlaceTaken(Procedure *run) { Q_UNUSED(run) }
    // The listed numbers the page asks in turn (by default its own); one
    // unheard a watchdog period after the list sends it searching again.
    virtual QByteArray polledNetNums() const;
    // A poll tick: by default the data request, or askUnheardListed().
    virtual void pollTick();
    // An unpolled listed number asked once for its serial in a poll's
    // place, to be heard or found nobody; true when one was asked now.
    bool askUnheardListed();
    bool hasAnswered(quint8 net) const { return numbers->hasAnswered(char(net)); }
    // The page's read requests, which may go to whatever answers; every
    // other frame is a write. By default the requests every wired family
    // takes (bus::isReadRequest).
    virtual bool isRead(const QByteArray &frame) const;
    // A write may go to `net` now: the number the page works with, whose
    // latest answer showed the page's own kind (on a fixed address: the
    // page's device answered, and what answered last was of its kind).
    virtual bool takesWritesAt(quint8 net) const;
    // What `net` showed since it was listed (HeardKinds).
    bool isOwnKind(quint8 net) const { return kinds.isOwn(net); }
    bool isOtherKind(quint8 net) const { return kinds.isOther(net); }
    AnswerKind heardKind(quint8 net) const { return kinds.of(net); }
    // How long until the page reads `place` again: by default a poll period.
    virtual int readingRoundMs(int place) const;
    // The page's own sensor is silent while others keep the page's line
    // alive (a bus of several sensors): it takes nothing the page would send.
    virtual bool sensorSilent() const { return false; }
    virtual void watchdogRanOut();
    // The lower line's word on the page's sensor once it answers.
    virtual QString heardStatusText() const { return {}; }
    // The session ended: what the page keeps of it ends too.
    virtual void sessionEnded() {}
    // Two devices at `net` answered one serial question in one chunk, with
    // serials that differ: neither serial was handed to takeFrame(), yet
    // the number answered (an advertising base names itself at every
    // number, say).
    virtual void serialsCrossed(quint8 net) { Q_UNUSED(net) }

    // --- what the base gives a page ---
    // The last search's list, each number once, and the page's place in it.
    // Every page that searches lists what answered; it works only with a
    // number of its own kind, one that answered before one that never did,
    // and names the others in its combo (basedevice_search.cpp).
    const QByteArray &listedNetNums() const { return listed; }
    // The listed numbers the page may work with: the first listReach() of
    // those not known as another kind, in list order. A number that shows
    // another kind leaves them, and one that shows the page's kind again
    // comes back.
    QByteArray reachedNetNums() const;
    const int &ownListPlace() const { return place; }
    // The numbers the user chose the page's sensor by, the likeliest first
    // (a write's new number, then its old one); kept while the page is off.
    const QByteArray &chosenNetNums() const { return chosen; }
    void chooseNetNums(const QByteArray &nets) { chosen = nets; }
    // A search answer's numbers become the list and the search ends: the
    // page goes on with the first chosen number listed within its reach,
    // else with the first (the choice is then forgotten); its combo shows
    // the list.
    void takeList(const QByteArray &found);
    void forgetList()
    {
        listed.clear();
        reached.clear();
    }
    // The numbers a search answer named, as the page's protocol decoded
    // them, become the list (takeList()), all of them shown as joined
    // (listedJoined(0)), and the page's place is taken; false when the
    // answer named none.
    bool takeFoundList(const std::optional<QByteArray> &found);
    // The list shown by a page on its own list label: its numbers in
    // `label` ("5,7,9"), the check period `oneMs` for one number and a
    // longer one for several, whose answers take longer to come in, and
    // the window's copy of the list (`copied`, when the page polls fewer).
    void showListIn(QLabel *label, int oneMs) { showListIn(label, oneMs, listed); }
    void showListIn(QLabel *label, int oneMs, const QByteArray &copied);
    // The page's settings fields, each with its mark: typing in one shows
    // its mark with the picture of an edit not written yet, and runs
    // `edited` with the field's place in the list.
    void markEditsOf(const QList<QPair<QLineEdit *, QLabel *>> &fields, const std::function<void(int)> &edited);
    // The page works with the number at `at` from now on; a listed one is
    // the user's choice.
    void setListPlace(int at);
    // The combo lists the numbers, each named by its kind, and shows the
    // page's place.
    void showList();
    // `net` was asked and never answered since the list (AnsweredNumbers).
    bool isSilent(quint8 net) const { return numbers->isSilent(char(net)); }
    // A reading of `place` taken now; forgotten when its sensor is gone.
    void stampReading(int place);
    void forgetReading(int place) { readings.forget(place); }
    void forgetReadings() { readings.forgetAll(); }
    // A chunk's answers to takeFrame() in turn, until one stops the intake.
    // An answer whose rest is still coming is taken with it (CutAnswer).
    bool takeAnswers(const QByteArray &chunk);
    // A chunk no page takes, save that a cut answer's start at its end is
    // kept: the door lets no question go until its rest came.
    void keepCutStart(const QByteArray &chunk);
    bool answerRestComing() const { return cutAnswer.restOnItsWay(); }
    void stopIntake() { intakeStopped = true; }
    bool isIntakeStopped() const { return intakeStopped; }
    void setConnected(bool value) { deviceConnected = value; }
    // A page that sets the search going itself sent what the answer answers.
    void setSearchActive(bool value) { search->setActive(value); }
    void createStatusLines(QWidget *page, const QString &lowerText) { status.create(page, lowerText); }
    // The check alone, for pages whose answers take longer; only in a session.
    void setCheckInterval(int ms) { session->setCheckInterval(ms); }
    void pausePolling() { session->pausePolling(); }
    void resumePolling() { session->resumePolling(); }
    QTimer *pollTimer() const { return session->pollTimer(); }
    QTimer *watchdogTimer() const { return session->watchdogTimer(); }

    // A procedure's frame whose answer decides its next step, and what
    // became of it (FrameExchange): exchange() holds the line, then
    // sendForAnswer(); outcomeSaid() from the intake; passwordExchange()
    // records the password in openedSensors.
    using Outcome = FrameOutcome::Outcome;
    bool exchange(Procedure &run, const QByteArray &frame);
    bool sendForAnswer(Procedure &run, const QByteArray &frame);
    std::optional<Outcome> sendForOutcome(Procedure &run, const QByteArray &frame);
    // Waits inside `run` until the line is free for the page's next
    // question (LineDoor); false when the session ended meanwhile.
    bool awaitLineTurn(Procedure &run);
    // Waits inside `run` until the turn of the frame with `ticket` is over
    // (LineDoor::settled()), taking what the line brings meanwhile; false
    // when the session ended. Procedure::awaitAnswer() is the way pages wait.
    bool awaitAnswer(Procedure &run, quint64 ticket);
    // The ticket of the last frame the page handed its door, and whether
    // the frame of a ticket left it (LineDoor::hasLeft()).
    quint64 lastTicket() const { return lastHanded; }
    bool hasLeftDoor(quint64 ticket) const;
    void outcomeSaid(Outcome said);
    std::optional<Outcome> passwordExchange(Procedure &run, const OpenedSensors::Sensor &to, quint32 password,
                                            bool sets, const QByteArray &frame);
    // An answer handler's box: shown once the running procedure ended.
    void tellAfterProcedure(std::function<void()> tell);
    // A second start while a procedure runs: by default the lower line says so.
    virtual void tellProcedureRunning() { sensorStatus.tellProcedureRunning(); }
    static QString procedureRunningText() { return SensorStatus::procedureRunningText(); }
    // A refusal told where the user looks; false: the page tells it.
    bool toldElsewhere(const QString &text) const { return sensorStatus.toldElsewhere(text); }

    Ui_Deruvivuriri *ui = nullptr;
    QSerialPort *serialPort = nullptr; // shared with the main window, not owned
    StatusLines status;
    // The sensors a password went to from this page in this run.
    OpenedSensors openedSensors;
    SensorProtection protection;
    // The lock picture goes while the sensor has reported no password state.
    void setProtection(SensorProtection::State state);
    virtual QLabel *lockLabel() const { return nullptr; }

    // An answer's way: the device's turnaround, the bytes, the closing
    // silence. An unanswered question holds the line this long at least.
    static constexpr int kAnswerOnLineMs = PortConnection::kAnswerWayMs;
    // How long the line's answers are awaited now: an answer's way, longer
    // on a line whose answers came later than that (LineDoor).
    int answerWayMs() const;

private:
    PageSession *session = nullptr;
    BusSearch *search = nullptr;
    // A look around the bus while the list stands (lookAround()).
    BusSearch *look = nullptr;
    AnsweredNumbers *numbers = nullptr;
    HeardKinds kinds; // on a fixed address: the last kind any answer showed
    BootloaderWatch bootloader;
    SensorStatus sensorStatus;
    ReadingAges readings;
    SessionWaits waits;
    SessionBoxes boxes;
    std::unique_ptr<FrameExchange> exchanges;
    LineDoor *door = nullptr;
    CutAnswer cutAnswer{kAnswerOnLineMs};
    bool deviceConnected = false;
    // The watchdog judged the page's device silent, and no answer of its
    // kind came from it since.
    bool ownSilent = false;
    bool intakeStopped = false;
    quint64 procedureSession = 0; // the session a started procedure runs in
    Procedure *running = nullptr; // the started procedure of procedureSession
    bool lineLent = false;
    std::function<void()> lentTell;
    QByteArray listed;
    QByteArray reached; // reachedNetNums() as the page last followed it
    int place = 0;
    int turnsSinceSilentAsk = 0;
    int silentAsked = 0; // which silent number is asked next
    QByteArray chosen;
    std::function<void()> dropInput;
    // The ticket of the last frame the page handed its door.
    quint64 lastHanded = 0;

    void dropUnreadInput();
    // One read tick of a wait for the line, what lies unread taken first.
    bool takeWhileWaiting(Procedure &run);
    // A write the door did not let go: told, and its procedure ends.
    void writeRefused(const QByteArray &frame);
    // What answered at `net` last (on a fixed address: at the page's
    // address) showed another kind: a write that waited its turn goes no
    // more.
    bool otherKindAt(quint8 net) const;
    // The number at the page's place in the list, if the list reaches it.
    std::optional<quint8> ownNetNum() const;
    // A valid answer proves a listed number a sensor, of the kind it shows.
    void noteAnswer(const QByteArray &answer);
    void noteKind(quint8 net, AnswerKind kind);
    // Another family's kind that answered as the page's device, if one did.
    std::optional<AnswerKind> foreignKind() const;
    // The watch over the list is due: a number the page asks never answered.
    void listUnanswered();
    // Now and then at a poll turn while the page's own device does not
    // answer: a listed number named silent, or one of the page's kind that
    // answered before, is asked again beside the poll, so that a sensor that
    // starts answering (or answers again) is found.
    void askSilentAgain();
    // Now and then while the list stands, has room or names a number
    // silent, and the page's own device answers: one search request in its
    // turn, whose answer adds the numbers not listed yet to the list's end
    // and has a silent one it names asked again (takeLookAround()).
    void lookAround();
    void askLookAround();
    void takeLookAround(const QByteArray &answer);
    // Numbers added to the list's end, shown and asked (listedJoined()).
    void joinListed(const QByteArray &joined);
    // A search's gathered answer, the bootloader's bytes among it left in
    // doubt (BootloaderWatch::doubt()) and asked after the page took the
    // rest (askDoubted()).
    void takeGatheredSearch(const QByteArray &whole);
    void askDoubted(const QByteArray &doubts);
    // A number in doubt answered a frame: it is listed.
    void listConfirmed(quint8 net);
    // Nothing else may have the line: a search, a procedure, a quiet page.
    bool mayLookAround() const;
    // After an answer or at a poll turn: the combo names what each number
    // showed, and a page whose number showed another kind, or never
    // answered, takes the first number of its own kind that answered.
    void followListed();
    void followReach();
    void nameListed();
    void showListPlace();
    void takeListedPlace(int at);
    // What the combo calls a listed number that is no sensor of the page's.
    QString listedName(quint8 net) const;
    // A question written to a listed number counts for its silence.
    void noteAsked(const QByteArray &frame);
    void pollTurn();
    // A reading's whole age: its round, the check period, an answer's way.
    int readingAgeMs(int place) const;
    int execMessage(QWidget *parent, const QString &upperText, const QString &lowerText, bool withCancel);
};

// Pages name their procedures BaseDevice::Procedure.
#include "devices/base/procedure.h"

#endif // BASEDEVICE_H
