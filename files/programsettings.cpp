// The program's settings file: Qt's own INI reader and writer, the new file
// checked and made sure of on the disk before it replaces the old one.
#include "files/programsettings.h"

#include "files/filereplace.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>
#include <optional>

namespace {

// Choices of this run that the file did not take.
QVariantMap &unstoredChoices()
{
    static QVariantMap choices;
    return choices;
}

QString settingsFile()
{
    // Where the native format keeps it: the program keeps the file it had.
    static const QString path = QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Mirvel"),
                                          QStringLiteral("Reriruvozive-Mirvel"))
                                    .fileName();
    return path;
}

// The file the settings are written to: a link is followed.
QString targetFile()
{
    const QString canonical = QFileInfo(settingsFile()).canonicalFilePath();
    return canonical.isEmpty() ? settingsFile() : canonical;
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The character Qt's reader makes of the escape whose backslash is at `i`,
// with `i` moved past it; -1 for one it drops (a joined line, a letter it
// does not know, "\x" without a digit).
int escapeAt(const QByteArray &bytes, int &i)
{
    static const char letters[] = "abfnrtv\"?'\\";
    static const char made[] = "\a\b\f\n\r\t\v\"?'\\";
    const int n = bytes.size();
    if (++i >= n)
        return -1;
    const char first = bytes.at(i++);
    if (const char *letter = first == '\0' ? nullptr : std::strchr(letters, first))
        return uchar(made[letter - letters]);
    const bool hex = first == 'x';
    const uint base = hex ? 16 : 8;
    if (!hex && (first < '0' || first > '7'))
        return -1;
    const auto digit = [base](char c) {
        return c >= '0' && c <= '9'   ? uint(c - '0')
               : c >= 'a' && c <= 'f' ? uint(c - 'a' + 10)
               : c >= 'A' && c <= 'F' ? uint(c - 'A' + 10)
                                      : base;
    };
    uint code = hex ? 0 : uint(first - '0');
    bool anyDigit = !hex;
    // As many digits as follow: the character is the last sixteen bits.
    for (; i < n && digit(bytes.at(i)) < base; ++i, anyDigit = true)
        code = code * base + digit(bytes.at(i));
    return anyDigit ? int(code & 0xFFFF) : -1;
}

// Where an item of a value in these bytes may begin with an '@' of a kind
// the program never writes: the offset of each such '@', or of the
// backslash of an escape that makes one. Read byte by byte, pairing a
// backslash with what follows it as Qt's reader does, and no more of its
// rules: an '@' is passed over only when a plain character came before it
// since the last ',', '=', ';' or line end, whatever quotes, comments or
// lines Qt's reader makes of them. So more may count than Qt would turn
// into a value, never less.
QVector<int> foreignValuesIn(const QByteArray &bytes)
{
    // A text beginning with '@' Qt's writer writes "@@"; no value, or an
    // empty list, "@Invalid()". Bytes, rectangles, sizes and points, which
    // people put in the file, Qt reads as text, not through its stream.
    static const QByteArray own[] = {"@@", "@Invalid()", "@ByteArray(", "@Rect(", "@Size(", "@Point("};
    QVector<int> found;
    // The item holds a character before this byte.
    bool begun = false;
    for (int i = 0; i < bytes.size();) {
        const char c = bytes.at(i);
        if (c == '\\') {
            const int at = i;
            const int made = escapeAt(bytes, i);
            if (made == '@' && !begun)
                found << at;
            begun = begun || made >= 0;
        } else if (c == '@' && !begun) {
            const auto form = std::find_if(std::begin(own), std::end(own),
                                           [&](const QByteArray &f) { return bytes.mid(i, f.size()) == f; });
            if (form == std::end(own))
                found << i;
            i += form == std::end(own) ? 1 : form->size();
            // Behind a refused one, in the copy Qt's reader is given, comes
            // a ';': what follows is a comment, or a text within quotes.
            begun = true;
        } else {
            if (c == ',' || c == '=' || c == ';' || c == '\n' || c == '\r')
                begun = false;
            // Blanks and quotes may be dropped, and a byte beyond ASCII may
            // begin a mark the codec drops.
            else if (c > ' ' && c < 0x7F && c != '"')
                begun = true;
            ++i;
        }
    }
    return found;
}

// What the program and people put in the file (texts, lists of texts,
// bytes, rectangles, sizes, points) reads back as it was written. Values of
// other kinds, as a damaged file or another program may leave, Qt's writer
// writes as well as it can (an empty list as no value, a NaN unequal to
// itself), and Qt's reader may give back another kind: of those, only the
// key is looked for.
bool readsBackAs(const QVariant &meant, const QVariant &read)
{
    switch (meant.userType()) {
    case QMetaType::UnknownType:
    case QMetaType::QString:
    case QMetaType::QStringList:
    case QMetaType::QByteArray:
    case QMetaType::QRect:
    case QMetaType::QSize:
    case QMetaType::QPoint:
        return meant == read;
    default:
        return true;
    }
}

bool sameEntries(const QVariantMap &meant, const QVariantMap &read)
{
    return meant.keys() == read.keys() && std::all_of(meant.keyBegin(), meant.keyEnd(), [&](const QString &key) {
               return readsBackAs(meant.value(key), read.value(key));
           });
}

QVariantMap entriesOf(const QSettings &settings)
{
    QVariantMap map;
    for (const QString &key : settings.allKeys())
        map.insert(key, settings.value(key));
    return map;
}

// A name beside `target` that no settings object of this run has seen: Qt
// keeps what it read or wrote of a file in memory, and would give that
// instead of what the disk holds. Named after the file, the writing process
// and a count, so that the staging files are known as the program's own.
QString freshNameBeside(const QString &target)
{
    static quint64 count = 0;
    const QString name =
        QStringLiteral("%1.%2-%3.new").arg(target).arg(QCoreApplication::applicationPid()).arg(++count);
    // One a killed run left would be read into the new file.
    QFile::remove(name);
    return name;
}

// Removes the staging files a write that was killed left beside `target`,
// and what Qt's writer had begun of them (a lock, a file of six random
// letters more). Only one copy of the program runs: none of them is still
// being written.
void removeLeftStaging(const QString &target)
{
    const QFileInfo info(target);
    const QRegularExpression staging(QStringLiteral("^%1\\.\\d+-\\d+\\.new(\\.lock|\\.[A-Za-z0-9]{6})?$")
                                         .arg(QRegularExpression::escape(info.fileName())));
    const QDir folder = info.absoluteDir();
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (staging.match(name).hasMatch())
            QFile::remove(folder.filePath(name));
    }
}

// The old file's bytes under a name of the program's own: a copy Qt makes
// is begun under a name of Qt's, which a killed write would leave behind.
bool copyAs(const QString &source, const QString &copy)
{
    QFile from(source);
    QFile to(copy);
    if (!from.open(QIODevice::ReadOnly) || !to.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = from.readAll();
    // Open to no one the file itself is not open to.
    return from.error() == QFileDevice::NoError && to.setPermissions(from.permissions()) &&
           to.write(bytes) == bytes.size() && to.flush();
}

// A file the user made read-only is theirs to keep so, whoever runs the
// program (the system lets its administrator write any file).
bool keptReadOnly(const QFileInfo &old)
{
    return old.exists() && (!old.isWritable() || !(old.permissions() & QFileDevice::WriteOwner));
}

// The entries of the file `target`, read whole under the name `copy`: what
// Qt read of a file before it gave up on one of its values stays in its
// memory as if it were all. None for a file that cannot be read whole, which
// is not replaced by one without its keys; no entries for no file.
std::optional<QVariantMap> entriesReadWhole(const QString &target, const QString &copy)
{
    QVariantMap entries;
    if (!QFileInfo::exists(target))
        return entries;
    if (!copyAs(target, copy))
        return std::nullopt;
    // A file holding a value of a kind the program never writes is kept.
    if (!foreignValuesIn(contentsOf(copy)).isEmpty()) {
        QFile::remove(copy);
        return std::nullopt;
    }
    try {
        entries = entriesOf(QSettings(copy, QSettings::IniFormat));
    } catch (const std::bad_alloc &) {
        // Qt's reader asks for as much room as a damaged value says it
        // needs: a file that asks for more than there is is kept.
        return std::nullopt;
    }
    QFile::remove(copy);
    return entries;
}

// The file's entries with the choices set in them.
QVariantMap withChoices(QVariantMap entries, const QVariantMap &choices)
{
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        // Written as no value: Qt's writer would crash on the date-time.
        if (ProgramSettings::hasUnknownZone(*it))
            *it = QVariant();
    }
    for (auto it = choices.cbegin(); it != choices.cend(); ++it)
        entries.insert(it.key(), it.value());
    return entries;
}

// Writes `meant` to the file `written` as Qt's writer writes a file of its
// own, the choices last, and gives what Qt's writer took; none when it did
// not take a choice as it was meant, or could not write the file. May throw
// std::bad_alloc.
std::optional<QVariantMap> writeAsQtWrites(const QString &written, const QVariantMap &meant, const QVariantMap &choices)
{
    // What Qt's writer took: a key it cannot write (an empty one, as a
    // damaged file may give) it leaves out, as its own writes of the file
    // do. A new settings object writes as Qt writes a file of its own: one
    // that read a file with a UTF-8 mark would write its texts unescaped, in
    // UTF-8 without the mark, which Qt reads back otherwise.
    QVariantMap taken;
    bool took = true;
    {
        QSettings staged(written, QSettings::IniFormat);
        for (auto it = meant.cbegin(); it != meant.cend(); ++it)
            staged.setValue(it.key(), it.value());
        // The choices last: a key a damaged file holds as Qt would not write
        // it ("theme/") is the choice's own key to Qt's writer, and would
        // write its old value over the choice.
        for (auto it = choices.cbegin(); it != choices.cend(); ++it)
            staged.setValue(it.key(), it.value());
        taken = entriesOf(staged);
        for (auto it = choices.cbegin(); it != choices.cend(); ++it)
            took = took && readsBackAs(it.value(), staged.value(it.key()));
        staged.sync();
        took = took && staged.status() == QSettings::NoError;
    }
    // Only once the settings object is gone: it writes what it has not yet
    // written as it goes, which the caller's clean-up would miss.
    if (!took)
        return std::nullopt;
    return taken;
}

// The file `readBack` gives Qt's reader the entries `taken`. May throw
// std::bad_alloc.
bool readsBackTheSame(const QString &readBack, const QVariantMap &taken)
{
    const QSettings check(readBack, QSettings::IniFormat);
    return check.status() == QSettings::NoError && sameEntries(taken, entriesOf(check));
}

// Puts the new file on the disk with what the old one, `old`, had of it that
// the program keeps: who may read it, and a time Qt sees as a change.
bool putOnDisk(const QString &path, const QFileInfo &old)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !syncToDisk(file))
        return false;
    // Qt takes a file for unchanged while its size and time are: one of the
    // same size written within the same tick of the clock would not be read
    // again by the settings objects of this run.
    if (old.exists() && old.size() == file.size() &&
        old.lastModified() == file.fileTime(QFileDevice::FileModificationTime))
        file.setFileTime(old.lastModified().addMSecs(1), QFileDevice::FileModificationTime);
    // The file keeps who may read it.
    return !old.exists() || file.setPermissions(old.permissions());
}

// Writes the settings `target` holds, with `choices` set, to a file beside
// it as Qt's own writer writes them, reads that back, puts it on the disk
// and only then in `target`'s place.
bool writeStaged(const QString &target, const QVariantMap &choices)
{
    removeLeftStaging(target);
    const QFileInfo old(target);
    if (keptReadOnly(old))
        return false;
    const QString copy = freshNameBeside(target);
    const QString written = freshNameBeside(target);
    const QString readBack = freshNameBeside(target);
    const auto fail = [&] {
        for (const QString &name : {copy, written, readBack})
            QFile::remove(name);
        return false;
    };
    const std::optional<QVariantMap> held = entriesReadWhole(target, copy);
    if (!held)
        return fail();
    const QVariantMap meant = withChoices(*held, choices);
    if (!std::all_of(meant.cbegin(), meant.cend(), ProgramSettings::fitsTheFile))
        return fail();
    // Qt's writer puts a damaged date-time or variant into its stream as
    // the reader gave it, and may ask for as much room as that claims; its
    // reader may ask again: a file it cannot write so is kept.
    try {
        const std::optional<QVariantMap> taken = writeAsQtWrites(written, meant, choices);
        // Read under a name of its own: what Qt wrote of the file is not
        // taken for what it reads. A text Qt's writer puts in quotes may
        // hold what the program's reading takes for a value of another kind:
        // such a file would be kept from the next write.
        if (!taken || !replaceFile(written, readBack) || !foreignValuesIn(contentsOf(readBack)).isEmpty() ||
            !readsBackTheSame(readBack, *taken))
            return fail();
    } catch (const std::bad_alloc &) {
        return fail();
    }
    if (!putOnDisk(readBack, old) || !replaceFile(readBack, target))
        return fail();
    syncFolder(QFileInfo(target).absolutePath());
    return true;
}

// The value of `key` as Qt's reader gives it of the settings file. Of a
// file holding values of kinds the program never writes, Qt's reader is
// given a copy in which such a value ends before the '@' as no value (a ';'
// there begins a comment), and the rest is as it was; within quotes it
// stays a text.
QVariant readValue(const QString &key, const QVariant &defaultValue)
{
    // The settings objects of the file share what Qt last read of it: they
    // are brought what the disk holds now, which is what is looked through.
    const QSettings file(settingsFile(), QSettings::IniFormat);
    QByteArray bytes = contentsOf(settingsFile());
    const QVector<int> foreign = foreignValuesIn(bytes);
    if (foreign.isEmpty())
        return file.value(key, defaultValue);
    for (auto at = foreign.crbegin(); at != foreign.crend(); ++at)
        bytes.insert(*at, "@Invalid();");
    const QString copy = freshNameBeside(targetFile());
    QFile written(copy);
    QVariant value = defaultValue;
    if (written.open(QIODevice::WriteOnly) && written.write(bytes) == bytes.size() && written.flush())
        value = QSettings(copy, QSettings::IniFormat).value(key, defaultValue);
    QFile::remove(copy);
    return value;
}

// Takes what is written up to the largest value and refuses the rest,
// keeping none of it.
class CountingDevice : public QIODevice
{
protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 size) override
    {
        if (size > ProgramSettings::kLargestValueBytes - written)
            return -1;
        written += size;
        return size;
    }

private:
    qint64 written = 0;
};

} // namespace

ProgramSettings::ProgramSettings(QObject *parent) : QSettings(settingsFile(), IniFormat, parent) {}

QVariant ProgramSettings::value(const QString &key, const QVariant &defaultValue) const
{
    const QVariantMap &unstored = unstoredChoices();
    const auto choice = unstored.constFind(key);
    if (choice != unstored.cend())
        return *choice;
    try {
        return readValue(key, defaultValue);
    } catch (const std::bad_alloc &) {
        // Qt's reader asks for as much room as a damaged value says it
        // needs: a file that asks for more than there is gives no more.
        return defaultValue;
    }
}

bool ProgramSettings::store(const QString &key, const QVariant &value)
{
    QVariantMap &unstored = unstoredChoices();
    unstored.insert(key, value);
    if (!writeStaged(targetFile(), unstored))
        return false;
    unstored.clear();
    // The settings objects of this file share what Qt last read of it: one
    // read brings them all the new file.
    ProgramSettings().sync();
    return true;
}

bool ProgramSettings::hasUnknownZone(const QVariant &value)
{
    const auto anyIn = [](const auto &values) { return std::any_of(values.cbegin(), values.cend(), hasUnknownZone); };
    switch (value.userType()) {
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        return dateTime.timeSpec() == Qt::TimeZone && !dateTime.timeZone().isValid();
    }
    case QMetaType::QVariantList:
        return anyIn(value.toList());
    case QMetaType::QVariantMap:
        return anyIn(value.toMap());
    case QMetaType::QVariantHash:
        return anyIn(value.toHash());
    default:
        return false;
    }
}

bool ProgramSettings::fitsTheFile(const QVariant &value)
{
    // Texts, lists of texts and bytes come from the file or the program, no
    // longer than the file was; the kinds Qt streams are measured as written.
    switch (value.userType()) {
    case QMetaType::UnknownType:
    case QMetaType::QString:
    case QMetaType::QStringList:
    case QMetaType::QByteArray:
        return true;
    default:
        break;
    }
    CountingDevice device;
    device.open(QIODevice::WriteOnly);
    QDataStream stream(&device);
    stream << value;
    return stream.status() == QDataStream::Ok;
}

bool ProgramSettings::holdsForeignValues(const QByteArray &bytes)
{
    return !foreignValuesIn(bytes).isEmpty();
}

QString ProgramSettings::shownFileName()
{
    return QDir::toNativeSeparators(settingsFile());
}
