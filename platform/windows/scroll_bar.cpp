// The scroll bars of the program's windows, drawn as raised buttons on a light track in
// the palette's colours. The parts' places come from the style, which also places them
// for the mouse, so what is drawn is what a click meets.
#include "platform/windows/scroll_bar_qt.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

namespace {

struct Colours {
    QColor face, track, pressedTrack, light, hilight, shadow, darkShadow, ink, greyInk;
};

Colours ColoursOf(const QPalette& pal)
{
    Colours c;
    c.face = pal.color(QPalette::Active, QPalette::Button);
    c.hilight = pal.color(QPalette::Active, QPalette::Light);
    c.light = pal.color(QPalette::Active, QPalette::Midlight);
    c.shadow = pal.color(QPalette::Active, QPalette::Dark);
    c.darkShadow = pal.color(QPalette::Active, QPalette::Shadow);
    c.ink = pal.color(QPalette::Active, QPalette::ButtonText);
    c.greyInk = pal.color(QPalette::Disabled, QPalette::Text);
    // Halfway between the face and its highlight, as the dotted track reads from afar.
    c.track = QColor((c.face.red() + c.hilight.red()) / 2, (c.face.green() + c.hilight.green()) / 2,
                     (c.face.blue() + c.hilight.blue()) / 2);
    c.pressedTrack = c.darkShadow;
    return c;
}

// A raised button: light top and left edges, dark bottom and right ones, two pixels
// each; pressed, a flat face with a single shadow line round it.
void Button(QPainter& p, const QRect& r, const Colours& c, bool pressed)
{
    if (r.isEmpty())
        return;
    if (pressed) {
        p.fillRect(r, c.shadow);
        if (r.width() > 2 && r.height() > 2)
            p.fillRect(r.adjusted(1, 1, -1, -1), c.face);
        return;
    }
    p.fillRect(r, c.darkShadow);
    if (r.width() < 2 || r.height() < 2)
        return;
    const QRect outer = r.adjusted(0, 0, -1, -1);
    p.fillRect(outer, c.light);
    if (outer.width() < 2 || outer.height() < 2)
        return;
    const QRect shadowed = outer.adjusted(1, 1, 0, 0);
    p.fillRect(shadowed, c.shadow);
    const QRect inner = shadowed.adjusted(0, 0, -1, -1);
    if (inner.isEmpty())
        return;
    p.fillRect(inner, c.hilight);
    const QRect face = inner.adjusted(1, 1, 0, 0);
    if (!face.isEmpty())
        p.fillRect(face, c.face);
}

// A solid triangle as stacked lines, pointing up, down, left or right.
void Arrow(QPainter& p, const QRect& r, QStyle::SubControl part, Qt::Orientation orientation, const QColor& ink)
{
    const int size = std::max(2, std::min(r.width(), r.height()) / 4);
    const QPoint centre = r.center();
    const bool towardsStart = part == QStyle::SC_ScrollBarSubLine;
    for (int i = 0; i < size; ++i) {
        // Line i runs from the tip (length 1) to the base (length 2 * size - 1).
        const int half = i;
        const int offset = towardsStart ? i - size / 2 : size / 2 - i;
        if (orientation == Qt::Vertical)
            p.fillRect(QRect(centre.x() - half, centre.y() + offset, 2 * half + 1, 1), ink);
        else
            p.fillRect(QRect(centre.x() + offset, centre.y() - half, 1, 2 * half + 1), ink);
    }
}

} // namespace

VlScrollBar::VlScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void VlScrollBar::paintEvent(QPaintEvent* event)
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    QPainter p(this);
    p.setClipRect(event->rect());
    const Colours c = ColoursOf(palette());
    const bool enabled = isEnabled() && maximum() > minimum();
    auto rectOf = [&](QStyle::SubControl part) {
        return style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, this);
    };
    auto pressed = [&](QStyle::SubControl part) {
        return enabled && (opt.state & QStyle::State_Sunken) && (opt.activeSubControls & part);
    };
    // The track first, under everything, so that no pixel is left unpainted.
    p.fillRect(rect(), c.track);
    if (enabled) {
        for (QStyle::SubControl page : {QStyle::SC_ScrollBarSubPage, QStyle::SC_ScrollBarAddPage})
            if (pressed(page))
                p.fillRect(rectOf(page), c.pressedTrack);
    }
    for (QStyle::SubControl line : {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine}) {
        const QRect r = rectOf(line);
        const bool down = pressed(line);
        Button(p, r, c, down);
        Arrow(p, down ? r.translated(1, 1) : r, line, orientation(), enabled ? c.ink : c.greyInk);
    }
    if (enabled)
        Button(p, rectOf(QStyle::SC_ScrollBarSlider), c, false);
}
