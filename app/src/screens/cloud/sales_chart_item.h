#pragma once

#include <QQuickPaintedItem>
#include <QVariantAnimation>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace quelmar {

/** @brief The scale of the sales chart: vertical range, grid, month-label step and axis texts. */
class SalesChartScale
{
public:
    /** The top of the vertical range: 1.2 times the top value rounded up, 1 when it is 0 or below. */
    static double axisMaximum(double topValue);
    /** Four bands. */
    static double gridInterval(double axisMaximum) { return axisMaximum / 4; }
    /** Every month on a wide window; on a mobile one about six labels at most. */
    static int labelStep(int months, bool mobileWindow);
    static bool showsLabel(int index, int months, int step);
    /**
     * A value in the compact form of en_US ("1.2K", "3M"): the mantissa rounded to a whole
     * number, yet with at least @p minDigits significant digits (2 is the form's own default).
     */
    static QString compactText(double value, int minDigits = 2);
    /**
     * The left-axis label of a grid line: the compact form, with more digits where the form's own
     * would put a month's point on the wrong side of the line ("1.4M" for a line at 1,350,000
     * under a point of 1,375,250 reads "1.35M").
     */
    static QString axisText(double value, const std::vector<double> &points);
};

/**
 * @brief The sales line of the dashboard, painted: straight segments with a left-to-right
 * gradient, the area below shaded, a dot on the last month, horizontal grid lines and the
 * two axes' labels. A new list animates into place in 150 ms.
 */
class SalesChartItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SalesChart)

    /** Maps of "month" (text) and "sales" (number), leftmost first. */
    Q_PROPERTY(QVariantList months READ months WRITE setMonths NOTIFY monthsChanged)
    Q_PROPERTY(bool mobileWindow READ mobileWindow WRITE setMobileWindow NOTIFY mobileWindowChanged)
    /** The sum of every month's sales. */
    Q_PROPERTY(double total READ total NOTIFY monthsChanged)

public:
    static constexpr double leftRoom = 44;
    static constexpr double bottomRoom = 22;

    explicit SalesChartItem(QQuickItem *parent = nullptr);

    const QVariantList &months() const { return m_months; }
    void setMonths(const QVariantList &months);
    bool mobileWindow() const { return m_mobile; }
    double total() const;
    void setMobileWindow(bool mobile);

    /** The month nearest to a position across the plot; -1 without months. */
    Q_INVOKABLE int indexAt(double x) const;
    /** Where a month's point is drawn, once the animation has finished. */
    Q_INVOKABLE QPointF pointAt(int index) const;
    Q_INVOKABLE double salesAt(int index) const;
    /** The months that get a label under the plot, by index (empty where none is chosen). */
    QStringList bottomLabels() const;
    /**
     * The labels drawn: those chosen, less any that would run into the one drawn before it or
     * into the last month's, which is always drawn.
     */
    QStringList drawnLabels() const;
    /**
     * Where the label of month @p index is drawn: centred under its point, but kept inside the
     * chart, so the first and the last month's labels are never cut at its edges.
     */
    QRectF labelBox(int index) const;

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void monthsChanged();
    void mobileWindowChanged();

private:
    QRectF plotRect() const;
    QPointF position(int index, double value, double axisMax) const;

    QVariantList m_months;
    QStringList m_labels;
    std::vector<double> m_from;
    std::vector<double> m_to;
    double m_progress = 1;
    bool m_mobile = false;
    QVariantAnimation m_animation;
};

} // namespace quelmar
