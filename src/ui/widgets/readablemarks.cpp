// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "widgets/readablemarks.h"

#include "widgets/drawnicons.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QStyleOption>
#include <cmath>

namespace corvanta {

namespace {

// The wrapping style carries this object name, so useReadableMarks can tell its own style from any
// other and never wraps it a second time.
const char kStyleName[] = "corvantaReadableMarks";

// A line colour halfway between the window's text and the window: about 4:1
// against a dark window and against the darker boxes drawn on it, and
// softer than the text itself.
QColor markColour(const QPalette& palette)
{
    const QColor text = palette.color(QPalette::Active, QPalette::WindowText);
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    // Each channel is the mean of text and window, so white text (255) on a window of 48 gives 151
    // in every channel.
    return QColor((text.red() + window.red()) / 2, (text.green() + window.green()) / 2,
                  (text.blue() + window.blue()) / 2);
}

// Relative luminance: each sRGB channel is made linear, then the channels are weighted, green most
// and blue least, giving 0 for black and 1 for white.
qreal luminance(const QColor& colour)
{
    const auto channel = [](qreal v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

// The focused box's line: the palette's highlight, lightened where it is
// too dark to reach 3:1 against the window (the contrast ratio of the web's
// accessibility guidelines).
QColor focusColour(const QPalette& palette)
{
    const qreal window = luminance(palette.color(QPalette::Active, QPalette::Window));
    QColor colour = palette.color(QPalette::Active, QPalette::Highlight);
    // Lightens by 15% at a time until the contrast ratio (lighter + 0.05) / (darker + 0.05)
    // reaches 3. After 12 steps the colour is returned as it is, even if it still falls short.
    // Only dark palettes get this far, so the highlight is taken to be the lighter of the two.
    for (int step = 0; step < 12 && (luminance(colour) + 0.05) / (window + 0.05) < 3.0; ++step)
        colour = colour.lighter(115);
    return colour;
}

class ReadableMarksStyle : public QProxyStyle
{
public:
    explicit ReadableMarksStyle(const QString& baseKey) : QProxyStyle(baseKey)
    {
        setObjectName(QLatin1String(kStyleName));
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        // The base style draws the control first; the outline is then drawn over its edge.
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (!isDarkPalette(option->palette))
            return;
        switch (element) {
        case PE_IndicatorCheckBox:
            // The half-pixel inset puts a one-pixel line on pixel centres, so it covers whole
            // pixels instead of smearing over two.
            outline(painter, option, QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5), 1);
            break;
        case PE_IndicatorRadioButton: {
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(QPen(markColour(option->palette), 1));
            painter->setBrush(Qt::NoBrush);
            // The radio circle is always drawn in the mark colour, even when the button has focus,
            // and is inset a pixel further than the boxes.
            painter->drawEllipse(QRectF(option->rect).adjusted(1.5, 1.5, -1.5, -1.5));
            painter->restore();
            break;
        }
        case PE_FrameLineEdit:
        case PE_FrameGroupBox:
        case PE_PanelButtonCommand:
            outline(painter, option, QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5), 2);
            break;
        case PE_Frame:
            // Plain frames get square corners. With a radius of 0, outline also turns antialiasing
            // off, so the straight line stays crisp.
            outline(painter, option, QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5), 0);
            break;
        default:
            break;
        }
    }

private:
    static void outline(QPainter* painter, const QStyleOption* option, const QRectF& rect,
                        qreal radius)
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, radius > 0);
        // A focused box keeps its focus showing, in a colour that reads.
        const bool focused = (option->state & State_HasFocus) && (option->state & State_Enabled);
        painter->setPen(
            QPen(focused ? focusColour(option->palette) : markColour(option->palette), 1));
        painter->setBrush(Qt::NoBrush);
        if (radius > 0)
            painter->drawRoundedRect(rect, radius, radius);
        else
            painter->drawRect(rect);
        painter->restore();
    }
};

} // namespace

void useReadableMarks()
{
    QStyle* current = QApplication::style();
    // Returns when there is no style or the style is already this wrapper, so later calls do
    // nothing.
    if (!current || current->objectName() == QLatin1String(kStyleName))
        return;
    // The proxy builds a fresh base style from the current style's name, and QApplication takes
    // ownership of the wrapper.
    QApplication::setStyle(new ReadableMarksStyle(current->name()));
}

} // namespace corvanta
