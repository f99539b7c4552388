// CInspectorStyle: field heights and the painted value field.
#include "cinspectorstyle.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

// Supplies the sizes, colours and field drawing that painted rows share. PaintValueField has
// PaintFieldPanel draw the frame, then writes the text with the palette it gets back, so that text
// and panel agree. The frame comes from DrawPrimitiveCached, which keeps finished pixmaps in
// QPixmapCache, and the edge is laid over it by PaintEdge. Edge colours are searched for once per
// palette and kept in a static map. Both stores belong to painting on the GUI thread.
int CInspectorStyle::FieldHeight(const QWidget* widget)
{
    // A font 14 high gives 18 and is raised to 20; one 18 high gives 22. RowHeight then makes 24
    // and 26 of these.
    return std::max(20, widget->fontMetrics().height() + 4);
}

int CInspectorStyle::RowHeight(const QWidget* widget)
{
    return FieldHeight(widget) + 4;
}

QRect CInspectorStyle::FieldTextRect(const QWidget* widget)
{
    // With a frame of 1, a field of 100 x 20 has its text area at (3, 1), 94 wide and 18 high.
    const int frame = widget->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, widget);
    // QLineEdit keeps 2 px between its frame and its text; so do we, so that
    // the in-place editor opens with its text exactly where the field had it.
    return widget->rect().adjusted(frame + 2, frame, -(frame + 2), -frame);
}

void CInspectorStyle::PaintValueField(QPainter& painter, const QWidget* widget, const QString& text, bool readOnly)
{
    const QPalette palette = PaintFieldPanel(painter, widget, readOnly);
    const QRect textRect = FieldTextRect(widget);
    // Line breaks are replaced before the text is measured, so the width that decides on eliding
    // is that of the text actually drawn.
    const QString shown = widget->fontMetrics().elidedText(SingleLine(text), Qt::ElideRight, textRect.width());
    painter.setPen(palette.color(QPalette::Text));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

QPalette CInspectorStyle::PaintFieldPanel(QPainter& painter, const QWidget* widget, bool readOnly)
{
    QStyleOptionFrame option;
    // This sets the option's state, palette and direction from the widget, so it has to run before
    // the changes below or it would overwrite them.
    option.initFrom(widget);
    option.rect = widget->rect();
    option.lineWidth = widget->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, widget);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    // Only the option's copy of the palette changes. The state flag must be set along with the
    // brush: the cache key below holds the state but not this changed palette, and without the
    // flag read-only and editable fields would share a pixmap.
    if (readOnly) {
        option.state |= QStyle::State_ReadOnly;
        option.palette.setBrush(QPalette::Base, option.palette.brush(QPalette::Window));
    }
    DrawPrimitiveCached(painter, QStyle::PE_PanelLineEdit, option, widget);
    // The edge follows the focus of the row or of its open editor.
    PaintEdge(painter, option.rect, widget->palette(), widget->hasFocus() || widget->isAncestorOf(QApplication::focusWidget()));
    return option.palette;
}

void CInspectorStyle::DrawPrimitiveCached(QPainter& painter, QStyle::PrimitiveElement element, QStyleOption& option,
                                          const QWidget* widget)
{
    QStyle* style = widget->style();
    const QRect place = option.rect;
    // Very large frames are drawn directly, since their pixmaps would crowd out the small ones:
    // 4096 x 512 at ratio 1 takes about 8 MB at 4 bytes a pixel.
    if (place.isEmpty() || place.width() > 4096 || place.height() > 512) {
        style->drawPrimitive(element, &option, &painter, widget);
        return;
    }
    // The key takes the widget's palette: a copy changed for this paint (a
    // read-only field's background) is a new palette every time, and the
    // change follows from the state, which the key holds too.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Whatever can change the picture has to be part of the key, or one field would show another's
    // frame. The position is left out on purpose, so equal fields in different places share a
    // pixmap.
    const QString key = QString::asprintf("torvo-inspector:%d:%llx:%llx:%d:%x:%d:%dx%d@%g", static_cast<int>(element),
                                          static_cast<unsigned long long>(reinterpret_cast<quintptr>(style)),
                                          static_cast<unsigned long long>(widget->palette().cacheKey()),
                                          static_cast<int>(option.palette.currentColorGroup()),
                                          static_cast<unsigned>(option.state), static_cast<int>(option.direction),
                                          place.width(), place.height(), ratio);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        // The pixmap is sized in device pixels: 100 x 20 at ratio 1.5 becomes 150 x 30. Setting
        // the ratio lets the style go on drawing in logical units.
        pixmap = QPixmap(place.size() * ratio);
        pixmap.setDevicePixelRatio(ratio);
        // A new pixmap has undefined content, and places the style leaves unpainted, such as
        // rounded corners, must let the row's background through.
        pixmap.fill(Qt::transparent);
        QPainter cache(&pixmap);
        // Inside the pixmap the frame starts at the origin. The rect is put back afterwards
        // because PaintFieldPanel still uses it to place the edge.
        option.rect = QRect(QPoint(0, 0), place.size());
        style->drawPrimitive(element, &option, &cache, widget);
        option.rect = place;
        // Painting has to end before the pixmap is shared with the cache.
        cache.end();
        QPixmapCache::insert(key, pixmap);
    }
    painter.drawPixmap(place.topLeft(), pixmap);
}

QString CInspectorStyle::SingleLine(const QString& text)
{
    QString line = text;
    for (QChar& c : line) {
        // Each character is replaced by one space, so the length stays the same and "\r\n" becomes
        // two spaces.
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    }
    return line;
}

QColor CInspectorStyle::Blend(const QColor& a, const QColor& b, double t)
{
    // Alpha is mixed like the colours. t is not clamped and should stay within 0 to 1, or channels
    // can leave the range fromRgbF accepts.
    const double s = 1.0 - t;
    return QColor::fromRgbF(static_cast<float>(a.redF() * s + b.redF() * t),
                            static_cast<float>(a.greenF() * s + b.greenF() * t),
                            static_cast<float>(a.blueF() * s + b.blueF() * t),
                            static_cast<float>(a.alphaF() * s + b.alphaF() * t));
}

static double Luminance(const QColor& colour)
{
    // This is the relative luminance of WCAG: each sRGB channel is made linear before weighting,
    // giving 0 for black and 1 for white. Alpha plays no part.
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double CInspectorStyle::Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // Dividing the lighter by the darker makes the order of the arguments irrelevant, and the 0.05
    // keeps the divisor above zero. Black and white give 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

namespace {

const double kMinimumContrast = 3.0;

// The backgrounds a field's edge lies on: the rows' base, their shading and
// focus tint (see the view's painting), a read-only field's window colour.
bool StandsOut(const QColor& edge, const QPalette& palette)
{
    const QColor base = palette.color(QPalette::Base);
    // The weights 0.035 and 0.2 stand for the view's shading and focus tint. They have to change
    // together with the view's painting, or edges are tested against colours no row shows.
    const QColor backgrounds[] = {base, palette.color(QPalette::AlternateBase),
                                  CInspectorStyle::Blend(base, palette.color(QPalette::Text), 0.035),
                                  CInspectorStyle::Blend(base, palette.color(QPalette::Highlight), 0.2),
                                  palette.color(QPalette::Window)};
    for (const QColor& background : backgrounds) {
        if (CInspectorStyle::Contrast(edge, background) < kMinimumContrast)
            return false;
    }
    return true;
}

// from moved towards the text colour until it stands out.
QColor TowardsText(const QColor& from, const QPalette& palette, double start)
{
    const QColor text = palette.color(QPalette::Text);
    // Takes the first mix that passes, so the edge stays as faint as the contrast allows. In
    // DarkPalette, base 35 and text 232 give grey 94 at 0.3, which has only about 1.9 against the
    // window's 53; the search ends at 0.5 with about grey 134.
    for (double t = start; t < 1.0; t += 0.05) {
        const QColor edge = CInspectorStyle::Blend(from, text, t);
        if (StandsOut(edge, palette))
            return edge;
    }
    // When no mix passes, the text colour is the end of the scale and is returned without a test.
    return text;
}

// Edges are asked for on every paint of every field: kept per palette.
std::pair<QColor, QColor> Edges(const QPalette& palette)
{
    static std::unordered_map<qint64, std::pair<QColor, QColor>> cache;
    // Changing a palette gives it a new key, so stored entries never need updating; they only
    // become unused.
    const qint64 key = palette.cacheKey();
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second;
    // Unused entries would otherwise pile up as palettes change. Clearing everything is harmless
    // because colours are handed out by value and can be worked out again.
    if (cache.size() > 64)
        cache.clear();
    const QColor edge = TowardsText(palette.color(QPalette::Base), palette, 0.3);
    const QColor highlight = palette.color(QPalette::Highlight);
    // The plain highlight is preferred, and mixing starts at 0.05 to keep as much of its hue as
    // possible. The normal edge starts at 0.3 since the base itself is one of the backgrounds.
    const QColor focus = StandsOut(highlight, palette) ? highlight : TowardsText(highlight, palette, 0.05);
    return cache[key] = {edge, focus};
}

} // namespace

QColor CInspectorStyle::EdgeColor(const QPalette& palette)
{
    return Edges(palette).first;
}

QColor CInspectorStyle::FocusEdgeColor(const QPalette& palette)
{
    return Edges(palette).second;
}

void CInspectorStyle::PaintEdge(QPainter& painter, const QRect& rect, const QPalette& palette, bool focused)
{
    // Shrinking a rectangle this thin by half a pixel on each side would leave no outline to draw.
    if (rect.width() < 2 || rect.height() < 2)
        return;
    // The painter is the caller's, so pen, brush and render hint are restored at the end.
    painter.save();
    QPen pen(focused ? FocusEdgeColor(palette) : EdgeColor(palette), 1);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The line is centred on its path, so moving in by half a pixel keeps it within rect: for 100
    // x 20 at the origin it runs from 0.5 to 99.5 and from 0.5 to 19.5.
    painter.drawRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
}

QPalette CInspectorStyle::DarkPalette()
{
    QPalette dark;
    const QColor window(53, 53, 53);
    const QColor base(35, 35, 35);
    const QColor text(232, 232, 232);
    const QColor disabledText(127, 127, 127);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, QColor(44, 44, 44));
    dark.setColor(QPalette::ToolTipBase, window);
    dark.setColor(QPalette::ToolTipText, text);
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::BrightText, Qt::red);
    dark.setColor(QPalette::Link, QColor(66, 150, 250));
    dark.setColor(QPalette::Highlight, QColor(66, 140, 220));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Light, QColor(80, 80, 80));
    dark.setColor(QPalette::Midlight, QColor(66, 66, 66));
    dark.setColor(QPalette::Mid, QColor(40, 40, 40));
    dark.setColor(QPalette::Dark, QColor(25, 25, 25));
    dark.setColor(QPalette::Shadow, QColor(10, 10, 10));
    dark.setColor(QPalette::PlaceholderText, disabledText);
    // Setting a colour without naming a group sets it for all groups, so the disabled colours have
    // to come after the general ones or they would be overwritten.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, disabledText);
    dark.setColor(QPalette::Disabled, QPalette::Highlight, QColor(80, 80, 80));
    return dark;
}
