/*
 * Creates the two status labels on a page and keeps each sized to its text. Setting either text
 * refits both: fitTexts first adopts any place a page has moved a line to as its new home, then
 * fits the lower line, then fits the upper one raised by however much the lower one grew, but only
 * when the upper one stands just above it. fit widens a label toward the page's right edge, wraps
 * it past that, and keeps its bottom where it was.
 */
#include "ui/statuslines.h"

#include "ui/formfonts.h"

#include <QLabel>

#include <utility>

namespace {

constexpr int kStatusX = 5;
constexpr int kUpperStatusY = 550;
constexpr int kLowerStatusY = 573;
constexpr int kStatusWidth = 500;
constexpr int kStatusHeight = 20;
constexpr int kStatusFontPixels = 16;
// Where a page's own room ends: the device column stands right of it.
constexpr int kPageRight = 690;

} // namespace

void StatusLines::create(QWidget *page, const QString &lowerText)
{
    lowerLabel = new QLabel(lowerText, page);
    upperLabel = new QLabel(QString(), page);
    upperLabel->setGeometry(kStatusX, kUpperStatusY, kStatusWidth, kStatusHeight);
    lowerLabel->setGeometry(kStatusX, kLowerStatusY, kStatusWidth, kStatusHeight);
    // The registered light family is used only when registration returns one; otherwise the
    // default family stays.
    const QString family = formfonts::registerFormFonts().light;
    if (!family.isEmpty())
        font.setFamily(family);
    font.setPixelSize(kStatusFontPixels);
    for (QLabel *label : {lowerLabel, upperLabel}) {
        label->setFont(font);
        label->show();
    }
}

bool StatusLines::setLower(const QString &text)
{
    // Before create() the label is null, so the call reports false and changes nothing.
    if (!lowerLabel)
        return false;
    lowerLabel->setText(text);
    fitTexts();
    return true;
}

bool StatusLines::setUpper(const QString &text)
{
    if (!upperLabel)
        return false;
    upperLabel->setText(text);
    fitTexts();
    return true;
}

bool StatusLines::setVisible(bool visible)
{
    if (!lowerLabel || !upperLabel)
        return false;
    lowerLabel->setVisible(visible);
    upperLabel->setVisible(visible);
    return true;
}

void StatusLines::fitTexts()
{
    // A page may have put its lines elsewhere since they were last fitted.
    for (auto [label, place] : {std::pair{lowerLabel, &lowerPlace}, std::pair{upperLabel, &upperPlace}}) {
        // A geometry that differs from the one fit last set means the page moved the line, so that
        // becomes its home.
        if (label->geometry() != place->set)
            place->home = place->set = label->geometry();
    }
    const int grown = fit(lowerLabel, lowerPlace, 0);
    const QRect lowerHome = lowerPlace.home;
    const QRect upperHome = upperPlace.home;
    // For example, an upper bottom of 569 and a lower top of 573 leave a gap of 4, which is within
    // the lower height of 20, so the upper line counts as just above.
    const bool justAbove =
        upperHome.bottom() < lowerHome.top() && lowerHome.top() - upperHome.bottom() <= lowerHome.height();
    fit(upperLabel, upperPlace, justAbove ? grown : 0);
}

int StatusLines::fit(QLabel *label, Place &place, int raise)
{
    const QRect home = place.home;
    label->setWordWrap(false);
    const int wanted = label->sizeHint().width();
    const QWidget *page = label->parentWidget();
    const int right = page ? qMin(page->width(), kPageRight) : kPageRight;
    // The room is never less than the home width, so the qBound below always has its minimum at or
    // below its maximum.
    const int room = qMax(home.width(), right - home.x());
    // With x 5, width 500 and a page wider than 690, the room is 685: a wanted width of 600 gives
    // 600, and 900 gives 685 and wraps.
    const int width = qBound(home.width(), wanted, room);
    int height = home.height();
    if (wanted > width) {
        label->setWordWrap(true);
        height = qMax(height, label->heightForWidth(width));
    }
    // The bottom stays at home.bottom() minus raise: a home at y 573 with height 20 that wraps to
    // 40 moves to y 553, and fit returns 20.
    place.set = QRect(home.x(), home.bottom() + 1 - height - raise, width, height);
    label->setGeometry(place.set);
    return height - home.height();
}
