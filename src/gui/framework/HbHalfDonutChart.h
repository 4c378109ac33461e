// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFrame>
#include <QList>
#include <QString>

// A half ring of coloured bands (ranges, in percent) with value markers, a caption below
// and a text in the middle. Colours and sizes come from the style sheet.
class HbHalfDonutChart : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QColor BackgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(QColor TextColor READ textColor WRITE setTextColor)
    Q_PROPERTY(QColor CaptionColor READ captionColor WRITE setCaptionColor)
    Q_PROPERTY(QColor CaptionBackgroundColor READ captionBackgroundColor WRITE setCaptionBackgroundColor)
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(int BarWidth READ barWidth WRITE setBarWidth)
    Q_PROPERTY(int SegmentWidth READ segmentWidth WRITE setSegmentWidth)
    Q_PROPERTY(int BarSize READ barSize WRITE setBarSize)
public:
    explicit HbHalfDonutChart(QWidget *parent = nullptr);
    ~HbHalfDonutChart() override;

    // Entries; the owner repaints after changing them. Percentages are clamped to 0..100.
    int addValue(const QColor &color, int percent);
    // -1 (and nothing added) unless from is below to.
    int addRange(const QColor &color, int from, int to);
    void clearValues();
    void clearRanges();

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color) { m_backgroundColor = color; }
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color) { m_textColor = color; }
    QColor captionColor() const { return m_captionColor; }
    void setCaptionColor(const QColor &color) { m_captionColor = color; }
    QColor captionBackgroundColor() const { return m_captionBackgroundColor; }
    void setCaptionBackgroundColor(const QColor &color) { m_captionBackgroundColor = color; }
    QString text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    int barWidth() const { return m_barWidth; }
    void setBarWidth(int width);
    int segmentWidth() const { return m_segmentWidth; }
    void setSegmentWidth(int width);
    int barSize() const { return m_barSize; }
    void setBarSize(int size);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Value
    {
        QColor color;
        int percent = 0;
    };
    struct Range
    {
        QColor color;
        int from = 0;
        int to = 0;
    };

    QList<Value> m_values;                // markers, in insertion order
    QList<Range> m_ranges;                // bands, in insertion order
    QColor m_backgroundColor;             // kept for the style sheet, not painted
    QColor m_textColor;
    QColor m_captionColor;
    QColor m_captionBackgroundColor;
    QString m_text;                       // in the middle of the ring
    QString m_caption;                    // in the box below it
    int m_barWidth = 18;                  // marker pen, 1..100
    int m_segmentWidth = 30;              // band pen, 1..100
    int m_barSize = 112;                  // ring diameter, 50..300
};
