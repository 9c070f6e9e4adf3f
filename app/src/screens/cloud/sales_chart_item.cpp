/*
 * Draws a line chart of monthly sales and works out its axes. SalesChartScale holds the pure
 * arithmetic: the axis top, which month labels to keep and the shortest compact number that still
 * places every point on the right side of a grid line. SalesChartItem keeps the months' labels and
 * target values in step, animates the line from where it was drawn towards the new targets, and
 * maps between indexes and plot coordinates. Painting, hit-testing and label placement all go
 * through plotRect and position, so they agree on where each month lies.
 */
#include "sales_chart_item.h"

#include "theme/app_tokens.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVariantMap>

#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace quelmar {

namespace {
constexpr QRgb lineStart = 0xFF60A5FA;
constexpr QRgb gridColour = 0xFFE4E5E7;
} // namespace

// Leaves a fifth of headroom above the highest month, rounded up to a whole number: a top of 7
// gives ceil(8.4) = 9. A top of zero or below gives 1, so dividing by the axis never divides by
// zero.
double SalesChartScale::axisMaximum(double topValue)
{
    return topValue > 0 ? std::ceil(topValue * 1.2) : 1;
}

// Only a mobile window thins the labels. (months + 5) / 6 is months / 6 rounded up, so at most
// about six labels remain: 12 months give a step of 2, 13 give 3.
int SalesChartScale::labelStep(int months, bool mobileWindow)
{
    if (!mobileWindow || months <= 0)
        return 1;
    return std::clamp((months + 5) / 6, 1, months);
}

// Keeps every step-th month and always the last one: 12 months at step 2 keep 0, 2, 4, 6, 8, 10
// and 11. A step below 1 is taken as 1.
bool SalesChartScale::showsLabel(int index, int months, int step)
{
    if (index < 0 || index >= months)
        return false;
    return index % qMax(1, step) == 0 || index == months - 1;
}

QString SalesChartScale::compactText(double value, int minDigits)
{
    using namespace icu::number;
    const LocalizedNumberFormatter format = NumberFormatter::withLocale(icu::Locale::getUS())
                                                .notation(Notation::compactShort())
                                                .precision(Precision::integer().withMinDigits(minDigits));
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text = format.formatDouble(value, status).toString(status);
    // When ICU reports a failure, the plain number text is shown instead of a compact one.
    if (U_FAILURE(status))
        return QString::number(value);
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

namespace {

// The value a compact text stands for: "1.35M" is 1,350,000.
double valueOfCompact(QString text)
{
    text.remove(u',');
    double scale = 1;
    if (!text.isEmpty()) {
        switch (text.back().unicode()) {
        case u'K': scale = 1e3; break;
        case u'M': scale = 1e6; break;
        case u'B': scale = 1e9; break;
        case u'T': scale = 1e12; break;
        default: break;
        }
        if (scale != 1)
            text.chop(1);
    }
    return text.toDouble() * scale;
}

} // namespace

namespace {

// A label names its line truly when every point stands on the same side of both: above,
// below, or (only when the line itself is at the point) on them.
bool tellsPointsApart(double line, double label, const std::vector<double> &points)
{
    // A point that is over, under or on the true value must be over, under or on the label's value
    // too. A label of 2M for 1,500,000 fails for a point of 1,800,000, which sits under the label
    // but over the line.
    for (double point : points) {
        const bool overLine = point > line, underLine = point < line;
        const bool overLabel = point > label, underLabel = point < label;
        if (overLine != overLabel || underLine != underLabel)
            return false;
    }
    return true;
}

} // namespace

QString SalesChartScale::axisText(double value, const std::vector<double> &points)
{
    // The first try uses compactText's default digits; each retry asks for one more digit,
    // starting at 3, until no point ends up on the wrong side of the label.
    QString text = compactText(value);
    // 17 digits name any double exactly; the loop ends well before.
    for (int digits = 3; digits <= 17 && !tellsPointsApart(value, valueOfCompact(text), points); ++digits)
        text = compactText(value, digits);
    return text;
}

SalesChartItem::SalesChartItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // One 150 ms linear run of m_progress from 0 to 1; each step repaints, and paint blends m_from
    // into m_to by it.
    m_animation.setDuration(150);
    m_animation.setEasingCurve(QEasingCurve::Linear);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toDouble();
        update();
    });
}

void SalesChartItem::setMonths(const QVariantList &months)
{
    // The values on screen at this moment, taken before m_to is replaced, so a change in the
    // middle of an animation carries on from the drawn line without a jump.
    std::vector<double> shown(m_to.size());
    for (size_t i = 0; i < m_to.size(); ++i)
        shown[i] = i < m_from.size() ? m_from[i] + (m_to[i] - m_from[i]) * m_progress : m_to[i];
    m_months = months;
    m_labels.clear();
    m_to.clear();
    // m_labels and m_to are filled together and always have the same length; paint and drawnLabels
    // index one by the other. A missing "sales" entry counts as 0.
    for (const QVariant &month : months) {
        const QVariantMap map = month.toMap();
        m_labels.append(map.value(QStringLiteral("month")).toString());
        m_to.push_back(map.value(QStringLiteral("sales")).toDouble());
    }
    // The line moves from where it stands; a list of another length grows from the floor.
    m_from = shown.size() == m_to.size() ? shown : std::vector<double>(m_to.size(), 0.0);
    m_progress = 0;
    m_animation.stop();
    m_animation.start();
    Q_EMIT monthsChanged();
    update();
}

// Sums the targets, not the animated values, so the total is final at once.
double SalesChartItem::total() const
{
    double sum = 0;
    for (double sales : m_to)
        sum += sales;
    return sum;
}

void SalesChartItem::setMobileWindow(bool mobile)
{
    if (m_mobile == mobile)
        return;
    m_mobile = mobile;
    Q_EMIT mobileWindowChanged();
    update();
}

// Width and height never go below 1, since position and indexAt divide by them.
QRectF SalesChartItem::plotRect() const
{
    // Room at the top and the right for the last dot and the top label.
    return QRectF(leftRoom, 8, qMax(1.0, width() - leftRoom - 12), qMax(1.0, height() - bottomRoom - 8));
}

QPointF SalesChartItem::position(int index, double value, double axisMax) const
{
    const QRectF plot = plotRect();
    const int n = int(m_to.size());
    // Months are spread evenly from the plot's left to its right edge; a single month stands in
    // the middle.
    const double x = n > 1 ? plot.left() + plot.width() * index / (n - 1) : plot.center().x();
    return {x, plot.bottom() - plot.height() * value / axisMax};
}

int SalesChartItem::indexAt(double x) const
{
    const int n = int(m_to.size());
    if (n == 0)
        return -1;
    if (n == 1)
        return 0;
    const QRectF plot = plotRect();
    // The inverse of position's x, rounded to the nearest month: with the plot's left at 40, a
    // width of 200 and 5 months, x = 95 gives 55 / 200 × 4 = 1.1, so month 1.
    const double at = (x - plot.left()) / plot.width() * (n - 1);
    return std::clamp(int(std::lround(at)), 0, n - 1);
}

QPointF SalesChartItem::pointAt(int index) const
{
    if (index < 0 || index >= int(m_to.size()))
        return {};
    // Uses the target values, not the animated ones, so a point looked up during the animation is
    // where the line will end.
    const double top = *std::max_element(m_to.begin(), m_to.end());
    return position(index, m_to[size_t(index)], SalesChartScale::axisMaximum(top));
}

double SalesChartItem::salesAt(int index) const
{
    return index >= 0 && index < int(m_to.size()) ? m_to[size_t(index)] : 0;
}

QStringList SalesChartItem::bottomLabels() const
{
    const int n = int(m_labels.size());
    const int step = SalesChartScale::labelStep(n, m_mobile);
    QStringList out;
    for (int i = 0; i < n; ++i)
        out.append(SalesChartScale::showsLabel(i, n, step) ? m_labels[i] : QString());
    return out;
}

QStringList SalesChartItem::drawnLabels() const
{
    QStringList labels = bottomLabels();
    const int last = int(labels.size()) - 1;
    if (last < 1)
        return labels;
    // The last label is always kept; an earlier one is dropped when it overlaps the previous kept
    // label or reaches into the last one's box.
    const QRectF lastBox = labelBox(last);
    double drawnUpTo = -std::numeric_limits<double>::infinity();
    for (int i = 0; i < last; ++i) {
        if (labels[i].isEmpty())
            continue;
        const QRectF box = labelBox(i);
        if (box.left() < drawnUpTo || box.right() > lastBox.left()) {
            labels[i].clear();
            continue;
        }
        drawnUpTo = box.right();
    }
    return labels;
}

QRectF SalesChartItem::labelBox(int index) const
{
    if (index < 0 || index >= int(m_labels.size()))
        return {};
    const QFontMetricsF metrics(AppTokens::font(AppTokens::caption));
    const double w = metrics.horizontalAdvance(m_labels[index]) + 4;
    const double x = position(index, 0, 1).x();
    // Centred under its month but shifted inwards so it stays within the item's width.
    const double left = std::clamp(x - w / 2, 0.0, qMax(0.0, width() - w));
    return QRectF(left, plotRect().bottom() + 4, w, bottomRoom - 4);
}

void SalesChartItem::paint(QPainter *painter)
{
    const int n = int(m_to.size());
    if (n == 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    const double top = *std::max_element(m_to.begin(), m_to.end());
    // The axis follows the targets, so it does not change scale while the line moves.
    const double axisMax = SalesChartScale::axisMaximum(top);
    const double interval = SalesChartScale::gridInterval(axisMax);
    const QRectF plot = plotRect();
    const QFont font = AppTokens::font(AppTokens::caption);
    const QFontMetricsF metrics(font);
    painter->setFont(font);

    // Grid lines and the left labels.
    for (int band = 0; band <= 4; ++band) {
        // Five grid lines, at 0 through 4 intervals; each one's label is chosen by axisText
        // against all the target values.
        const double value = interval * band;
        const double y = plot.bottom() - plot.height() * value / axisMax;
        painter->setPen(QPen(QColor::fromRgba(gridColour), 1));
        painter->drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter->setPen(QColor::fromRgba(AppTokens::muted));
        const QRectF box(0, y - metrics.height() / 2, leftRoom - 6, metrics.height());
        painter->drawText(box, Qt::AlignRight | Qt::AlignVCenter, SalesChartScale::axisText(value, m_to));
    }

    // Month labels.
    const QStringList labels = drawnLabels();
    painter->setPen(QColor::fromRgba(AppTokens::muted));
    for (int i = 0; i < n; ++i) {
        if (!labels[i].isEmpty())
            painter->drawText(labelBox(i), Qt::AlignHCenter | Qt::AlignTop, labels[i]);
    }

    std::vector<QPointF> points;
    for (int i = 0; i < n; ++i) {
        // The same blend as in setMonths: from m_from towards m_to by m_progress.
        const double from = size_t(i) < m_from.size() ? m_from[size_t(i)] : m_to[size_t(i)];
        points.push_back(position(i, from + (m_to[size_t(i)] - from) * m_progress, axisMax));
    }
    const QColor ink = QColor::fromRgba(AppTokens::ink);

    // The area under the line, ink at 20 % fading out downwards.
    QPainterPath area;
    // The area runs down to the plot's floor at both ends so the gradient fills only beneath the
    // line.
    area.moveTo(points.front().x(), plot.bottom());
    for (const QPointF &p : points)
        area.lineTo(p);
    area.lineTo(points.back().x(), plot.bottom());
    area.closeSubpath();
    QLinearGradient fill(0, plot.top(), 0, plot.bottom());
    QColor shade = ink;
    shade.setAlphaF(0.2);
    fill.setColorAt(0, shade);
    shade.setAlphaF(0);
    fill.setColorAt(1, shade);
    painter->fillPath(area, fill);

    // The line, blue on the left to ink on the right.
    QLinearGradient stroke(plot.left(), 0, plot.right(), 0);
    stroke.setColorAt(0, QColor::fromRgba(lineStart));
    stroke.setColorAt(1, ink);
    QPainterPath line;
    line.moveTo(points.front());
    for (size_t i = 1; i < points.size(); ++i)
        line.lineTo(points[i]);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(QBrush(stroke), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->drawPath(line);

    // The last month's dot: ink with a white rim.
    painter->setPen(QPen(Qt::white, 2));
    painter->setBrush(ink);
    // The dot marks the last month at its animated height.
    painter->drawEllipse(points.back(), 4, 4);
}

} // namespace quelmar
